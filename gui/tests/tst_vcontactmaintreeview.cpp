// The main contact tree: tag rows with counter, bold rule and branch indicator, the saved open
// branches and their restore, the left-edge toggle, hover selection, keys, the model life
// cycle and the context menu, with contacts in a real per-user store.

#include "recordingstyle.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactactionlist.h"
#include "vcontactdynamictreemodel.h"
#include "vcontactmaintreedelegate.h"
#include "vcontactmaintreeview.h"
#include "vcontactmenu.h"
#include "vsettings.h"

#include <QListView>
#include <QPaintEngine>
#include <QtTest>

using namespace vorlyn;

namespace {

// A paint device that keeps the texts drawn on it, with their boldness.
class TextEngine : public QPaintEngine
{
public:
    TextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    struct Text
    {
        QString text;
        bool bold = false;
    };
    QList<Text> texts;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath &) override { }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        texts.append({ item.text(), item.font().bold() });
    }
    Type type() const override { return QPaintEngine::User; }
};

class TextDevice : public QPaintDevice
{
public:
    TextEngine engine;
    QPaintEngine *paintEngine() const override { return const_cast<TextEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 40;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 100;
        }
    }
};

} // namespace

class tst_VContactMainTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tagRowShowsNameAndCounter_data();
    void tagRowShowsNameAndCounter();
    void tagRowIsBoldForItsOwnCurrentRow_data();
    void tagRowIsBoldForItsOwnCurrentRow();
    void savedBranchesOpenAndTheListIsRewritten();
    void branchAddedLaterOpensWhenItWasSaved();
    void retryOpensWhatStillWaits();
    void brokenSavedListOpensNothing();
    void savingWithoutModelKeepsTheSavedList();
    void leftEdgeTogglesTagRows_data();
    void leftEdgeTogglesTagRows();
    void mouseMoveSelectsContactsOnly_data();
    void mouseMoveSelectsContactsOnly();
    void keysActOnContactsAndOpenTags_data();
    void keysActOnContactsAndOpenTags();
    void logoutSavesAndLoginRestores();
    void contextMenuServesThisView();

private:
    VContact addContact(const QString &nickname, const QStringList &tags,
        Vo::CommunicationChannelStatus status = Vo::ChannelOnline);
    void makeView();
    QModelIndex tagRow(const QString &tag) const;
    static QStringList savedBranches();
    static void saveBranches(const QVariant &value);
    TextEngine::Text paintTag(const QString &tag, QStyle *style = nullptr);

    QString m_user;
    std::unique_ptr<VContactMainTreeView> m_view;
};

void tst_VContactMainTreeView::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactMainTreeView::init()
{
    static int user = 9600;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    VContactMainTreeView::setBranchRestoreRetryInterval(1000);
}

void tst_VContactMainTreeView::cleanup()
{
    VComponentLauncher::instance()->disconnect(this);
    VComponentCommunication::instance()->disconnect(this);
    m_view.reset();
    delete VContactMenu::instance();
    VBaseUserModel::cleanup();
}

VContact tst_VContactMainTreeView::addContact(
    const QString &nickname, const QStringList &tags, Vo::CommunicationChannelStatus status)
{
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), system);
    contact.addTag(QStringLiteral("contactlist"), system);
    for (const QString &tag : tags)
        contact.addTag(tag, {});
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(6000 + contact.toLocalId()));
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

void tst_VContactMainTreeView::makeView()
{
    m_view = std::make_unique<VContactMainTreeView>();
    m_view->resize(300, 600);
    QVERIFY(m_view->model());
}

QModelIndex tst_VContactMainTreeView::tagRow(const QString &tag) const
{
    QAbstractItemModel *model = m_view->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == tag)
            return index;
    }
    return QModelIndex();
}

QStringList tst_VContactMainTreeView::savedBranches()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    return settings.value(QStringLiteral("treeview_expandedtabs")).toStringList();
}

void tst_VContactMainTreeView::saveBranches(const QVariant &value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(QStringLiteral("treeview_expandedtabs"), value);
}

TextEngine::Text tst_VContactMainTreeView::paintTag(const QString &tag, QStyle *style)
{
    if (style)
        m_view->setStyle(style);
    TextDevice device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    option.initFrom(m_view.get());
    option.rect = QRect(0, 0, 300, 20);
    m_view->itemDelegate()->paint(&painter, option, tagRow(tag));
    painter.end();
    TextEngine::Text joined;
    for (const TextEngine::Text &text : std::as_const(device.engine.texts)) {
        joined.text += text.text + QLatin1Char('|');
        joined.bold = joined.bold || text.bold;
    }
    return joined;
}

void tst_VContactMainTreeView::tagRowShowsNameAndCounter_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<bool>("children");
    QTest::newRow("online, away, offline")
        << QList<int> { Vo::ChannelOnline, Vo::ChannelAway, Vo::ChannelOffline }
        << "Friends|[2/3] |" << true;
    QTest::newRow("offline only") << QList<int> { Vo::ChannelOffline } << "Friends|[0/1] |" << true;
    QTest::newRow("no contacts") << QList<int>() << "Friends|[0/0] |" << false;
}

void tst_VContactMainTreeView::tagRowShowsNameAndCounter()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, texts);
    QFETCH(bool, children);
    int n = 0;
    for (int status : statuses)
        addContact(QStringLiteral("P%1").arg(n++), { QStringLiteral("Friends") },
            Vo::CommunicationChannelStatus(status));
    addContact(QStringLiteral("Other"), { QStringLiteral("Work") });
    makeView();
    auto *tree = qobject_cast<VContactDynamicTreeModel *>(m_view->model());
    tree->addTag(QStringLiteral("Friends"));
    QTRY_COMPARE(tree->rowCount(tagRow(QStringLiteral("Friends"))), int(statuses.size()));
    // The current row lies in another branch: the name is not bold.
    m_view->setCurrentIndex(tagRow(QStringLiteral("Work")));
    RecordingStyle style;
    const TextEngine::Text painted = paintTag(QStringLiteral("Friends"), &style);
    QCOMPARE(painted.text, texts);
    QVERIFY(!painted.bold);
    const auto branches = style.primitives(QStyle::PE_IndicatorBranch);
    QCOMPARE(branches.size(), 1);
    QCOMPARE(branches.constFirst().rect, QRect(QPoint(2, 0), QPoint(19, 19)));
    QCOMPARE(bool(branches.constFirst().state & QStyle::State_Children), children);
    QCOMPARE(branches.constFirst().widget, m_view.get());
    m_view->setStyle(nullptr);
    // Tag rows are 20 pixels high; contact rows are laid out by the row layouts.
    QStyleOptionViewItem option;
    QCOMPARE(m_view->itemDelegate()->sizeHint(option, tagRow(QStringLiteral("Friends"))),
        QSize(100, 20));
    QCOMPARE(m_view->itemDelegate()->sizeHint(option, QModelIndex()), QSize(-1, -1));
    QCOMPARE(static_cast<VAreaBasedDelegate *>(m_view->itemDelegate())->itemMargins(),
        QRect(QPoint(15, 0), QPoint(0, 0)));
}

void tst_VContactMainTreeView::tagRowIsBoldForItsOwnCurrentRow_data()
{
    QTest::addColumn<QString>("current"); // "tag", "contact" or "other"
    QTest::addColumn<bool>("bold");
    QTest::newRow("the tag itself") << "tag" << true;
    QTest::newRow("one of its contacts") << "contact" << true;
    QTest::newRow("a contact of another tag") << "other" << false;
}

void tst_VContactMainTreeView::tagRowIsBoldForItsOwnCurrentRow()
{
    QFETCH(QString, current);
    QFETCH(bool, bold);
    addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    makeView();
    const QModelIndex friends = tagRow(QStringLiteral("Friends"));
    const QModelIndex work = tagRow(QStringLiteral("Work"));
    QTRY_COMPARE(m_view->model()->rowCount(friends), 1);
    QTRY_COMPARE(m_view->model()->rowCount(work), 1);
    const QModelIndex row = current == QLatin1String("tag") ? friends
        : current == QLatin1String("contact")               ? m_view->model()->index(0, 0, friends)
                                                            : m_view->model()->index(0, 0, work);
    m_view->setCurrentIndex(row);
    QCOMPARE(paintTag(QStringLiteral("Friends")).bold, bold);
}

void tst_VContactMainTreeView::savedBranchesOpenAndTheListIsRewritten()
{
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    addContact(QStringLiteral("Cleo"), { QStringLiteral("Sport") });
    saveBranches(QStringList { QStringLiteral("Friends"), QStringLiteral("Work") });
    makeView();
    QVERIFY(m_view->isExpanded(tagRow(QStringLiteral("Work"))));
    QVERIFY(!m_view->isExpanded(tagRow(QStringLiteral("Sport"))));
    // The opening rewrote the list; Friends waits for a branch of its own.
    QCOMPARE(savedBranches(), QStringList { QStringLiteral("Work") });
    QCOMPARE(m_view->m_expandedTags, QSet<QString> { QStringLiteral("Friends") });
    // Opening and closing by hand is saved at once, in row order.
    m_view->expand(tagRow(QStringLiteral("Sport")));
    QVERIFY(tagRow(QStringLiteral("Sport")).row() < tagRow(QStringLiteral("Work")).row());
    QCOMPARE(savedBranches(), (QStringList { QStringLiteral("Sport"), QStringLiteral("Work") }));
    m_view->collapse(tagRow(QStringLiteral("Work")));
    QCOMPARE(savedBranches(), QStringList { QStringLiteral("Sport") });
}

void tst_VContactMainTreeView::branchAddedLaterOpensWhenItWasSaved()
{
    const VContact bert = addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    saveBranches(QStringList { QStringLiteral("Friends"), QStringLiteral("Work") });
    makeView();
    QVERIFY(!tagRow(QStringLiteral("Friends")).isValid());
    // While the user stays logged in, a contact gets the tag: its branch shows up and opens.
    QVERIFY(bert.addTag(QStringLiteral("Friends"), {}));
    QTRY_VERIFY(tagRow(QStringLiteral("Friends")).isValid());
    QTRY_VERIFY(m_view->isExpanded(tagRow(QStringLiteral("Friends"))));
    QVERIFY(m_view->m_expandedTags.isEmpty());
    QCOMPARE(savedBranches(), (QStringList { QStringLiteral("Work"), QStringLiteral("Friends") }));
}

void tst_VContactMainTreeView::retryOpensWhatStillWaits()
{
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    VContactMainTreeView::setBranchRestoreRetryInterval(50);
    makeView();
    QVERIFY(!m_view->isExpanded(tagRow(QStringLiteral("Work"))));
    // A tag still waiting when the retry comes is opened by it.
    m_view->m_expandedTags.insert(QStringLiteral("Work"));
    QTRY_VERIFY(m_view->isExpanded(tagRow(QStringLiteral("Work"))));
    QVERIFY(m_view->m_expandedTags.isEmpty());
}

void tst_VContactMainTreeView::brokenSavedListOpensNothing()
{
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    saveBranches(QVariant(42));
    makeView();
    QVERIFY(!m_view->isExpanded(tagRow(QStringLiteral("Work"))));
    QVERIFY(m_view->m_expandedTags.isEmpty());
}

void tst_VContactMainTreeView::savingWithoutModelKeepsTheSavedList()
{
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    makeView();
    m_view->expand(tagRow(QStringLiteral("Work")));
    QVERIFY(VBaseUserModel::cleanup());
    QVERIFY(!m_view->model());
    // The main window saves its settings while nobody is logged in.
    QVERIFY(VBaseUserModel::initialize(m_user));
    QCOMPARE(savedBranches(), QStringList { QStringLiteral("Work") });
    VBaseUserModel::cleanup();
    {
        // Signed out, the per-user settings are those of the last account: this user's.
        VSettings core(QStringLiteral("core"), ProgramScope);
        core.setValue(QStringLiteral("login/lastAccount"), m_user);
    }
    m_view->saveSettings();
    m_view.reset();
    QVERIFY(VBaseUserModel::initialize(m_user));
    QCOMPARE(savedBranches(), QStringList { QStringLiteral("Work") });
}

void tst_VContactMainTreeView::leftEdgeTogglesTagRows_data()
{
    QTest::addColumn<bool>("onTag");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("tag, x 0") << true << 0 << true;
    QTest::newRow("tag, x 19") << true << 19 << true;
    QTest::newRow("tag, x 20: a normal press") << true << 20 << false;
    QTest::newRow("contact, x 5: a normal press") << false << 5 << false;
}

void tst_VContactMainTreeView::leftEdgeTogglesTagRows()
{
    QFETCH(bool, onTag);
    QFETCH(int, x);
    QFETCH(bool, toggles);
    addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    makeView();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    const QModelIndex friends = tagRow(QStringLiteral("Friends"));
    m_view->expand(friends);
    QTRY_COMPARE(m_view->model()->rowCount(friends), 1);
    m_view->setCurrentIndex(tagRow(QStringLiteral("Work")));
    const QModelIndex target = onTag ? friends : m_view->model()->index(0, 0, friends);
    const QPersistentModelIndex before = m_view->currentIndex();
    const QPoint at(x, m_view->visualRect(target).center().y());
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at);
    if (toggles) {
        QVERIFY(!m_view->isExpanded(friends));
        QCOMPARE(m_view->currentIndex(), QModelIndex(before));
        QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(m_view->isExpanded(friends));
    } else {
        QVERIFY(m_view->isExpanded(friends));
        QCOMPARE(m_view->currentIndex(), target);
    }
}

void tst_VContactMainTreeView::mouseMoveSelectsContactsOnly_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("follows");
    QTest::newRow("no modifier") << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << false;
}

void tst_VContactMainTreeView::mouseMoveSelectsContactsOnly()
{
    QFETCH(int, modifiers);
    QFETCH(bool, follows);
    addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    addContact(QStringLiteral("Bert"), { QStringLiteral("Friends") });
    makeView();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    const QModelIndex friends = tagRow(QStringLiteral("Friends"));
    m_view->expand(friends);
    QTRY_COMPARE(m_view->model()->rowCount(friends), 2);
    m_view->setCurrentIndex(friends);
    const auto moveTo = [&](const QModelIndex &index) {
        const QPoint at = m_view->visualRect(index).center();
        QMouseEvent move(QEvent::MouseMove, at, m_view->viewport()->mapToGlobal(at), Qt::NoButton,
            Qt::NoButton, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(m_view->viewport(), &move);
    };
    for (int row : { 1, 0 }) {
        const QModelIndex contact = m_view->model()->index(row, 0, friends);
        moveTo(contact);
        QCOMPARE(m_view->currentIndex(), follows ? contact : friends);
    }
    // Over a tag row nothing changes.
    const QModelIndex before = m_view->currentIndex();
    moveTo(tagRow(QStringLiteral("untagged")));
    QCOMPARE(m_view->currentIndex(), before);
}

void tst_VContactMainTreeView::keysActOnContactsAndOpenTags_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onTag");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("actionMenu");
    QTest::newRow("Return on a contact") << int(Qt::Key_Return) << false << true << false;
    QTest::newRow("Enter on a contact") << int(Qt::Key_Enter) << false << true << false;
    QTest::newRow("Right on a contact") << int(Qt::Key_Right) << false << false << true;
    QTest::newRow("Return on a tag") << int(Qt::Key_Return) << true << false << false;
    QTest::newRow("Right on a tag opens it") << int(Qt::Key_Right) << true << false << false;
}

void tst_VContactMainTreeView::keysActOnContactsAndOpenTags()
{
    QFETCH(int, key);
    QFETCH(bool, onTag);
    QFETCH(bool, opens);
    QFETCH(bool, actionMenu);
    const VContact anna = addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    makeView();
    QList<VCommunicationChannel> chats;
    QList<VCommunicationChannel> menus;
    connect(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat), this,
        [&](const VCommunicationChannel &channel) { chats << channel; });
    connect(VComponentCommunication::instance(), &VComponentCommunication::rippleOpenActionMenu,
        this, [&](const VCommunicationChannel &channel) { menus << channel; });
    const QModelIndex friends = tagRow(QStringLiteral("Friends"));
    QTRY_COMPARE(m_view->model()->rowCount(friends), 1);
    m_view->setCurrentIndex(onTag ? friends : m_view->model()->index(0, 0, friends));
    QTest::keyClick(m_view.get(), Qt::Key(key));
    QCOMPARE(chats.size(), opens ? 1 : 0);
    QCOMPARE(menus.size(), actionMenu ? 1 : 0);
    if (opens)
        QCOMPARE(chats.constFirst().contact(), anna);
    if (actionMenu)
        QCOMPARE(menus.constFirst().contact(), anna);
    if (onTag && key == Qt::Key_Right)
        QVERIFY(m_view->isExpanded(friends));
}

void tst_VContactMainTreeView::logoutSavesAndLoginRestores()
{
    addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    addContact(QStringLiteral("Bert"), { QStringLiteral("Work") });
    makeView();
    QCOMPARE(m_view->model()->parent(), m_view.get());
    QVERIFY(qobject_cast<VContactMainTreeDelegate *>(m_view->itemDelegate()));
    QCOMPARE(m_view->currentIndex(), m_view->model()->index(0, 0));
    m_view->expand(tagRow(QStringLiteral("Work")));
    QPointer<QAbstractItemModel> oldModel = m_view->model();
    QPointer<QAbstractItemDelegate> oldDelegate = m_view->itemDelegate();
    QVERIFY(VBaseUserModel::cleanup());
    QVERIFY(!oldModel);
    QVERIFY(!m_view->model());
    QCOMPARE(m_view->itemDelegate(), oldDelegate.data());
    QCOMPARE(m_view->showContactByStatus(), Vo::ShowAllContacts);
    m_view->setShowContactByStatus(Vo::ShowOnlyOnlineContacts);
    m_view->loadSettings();

    QVERIFY(VBaseUserModel::initialize(m_user));
    QVERIFY(m_view->model());
    QVERIFY(!oldDelegate);
    QVERIFY(qobject_cast<VContactMainTreeDelegate *>(m_view->itemDelegate()));
    QVERIFY(m_view->isExpanded(tagRow(QStringLiteral("Work"))));
    QVERIFY(!m_view->isExpanded(tagRow(QStringLiteral("Friends"))));
    m_view->setShowContactByStatus(Vo::ShowOnlyOnlineContacts);
    QCOMPARE(m_view->showContactByStatus(), Vo::ShowOnlyOnlineContacts);
}

void tst_VContactMainTreeView::contextMenuServesThisView()
{
    addContact(QStringLiteral("Anna"), { QStringLiteral("Friends") });
    makeView();
    QListView other;
    VContactMenu::instance()->setContactView(&other);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    const QModelIndex friends = tagRow(QStringLiteral("Friends"));
    m_view->expand(friends);
    QTRY_COMPARE(m_view->model()->rowCount(friends), 1);
    const QModelIndex anna = m_view->model()->index(0, 0, friends);
    m_view->setCurrentIndex(anna);
    bool seen = false;
    int enabled = 0;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<VContactMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        seen = true;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (VContactActionList::typeOfAction(action) != VContactActionList::etUnknown
                && action->isEnabled() && action->isVisible())
                ++enabled;
        }
        menu->close();
    });
    poll.start();
    emit m_view->customContextMenuRequested(m_view->visualRect(anna).center());
    QTRY_VERIFY(seen);
    // For no contact the menu offers nothing: here it offers the row's actions.
    QVERIFY(enabled > 0);
    // Switched off, a request opens nothing.
    m_view->setContactMenuEnabled(false);
    QVERIFY(!m_view->isContactMenuEnabled());
}

QTEST_MAIN(tst_VContactMainTreeView)
#include "tst_vcontactmaintreeview.moc"
