// The flat main contact list: its model life cycle with the store, the gathering of repaints
// (counted as calls of the list view's own change handling), hover selection, keys, settings
// and the context menu, with contacts in a real per-user store.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactactionlist.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactmainlistdelegate.h"
#include "vcontactmainlistview.h"
#include "vcontactmenu.h"
#include "vsettings.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VContactMainListView : public QObject
{
    Q_OBJECT

public:
    // Records every repaint of a gathered range: first and last row.
    class RecordingView : public VContactMainListView
    {
    public:
        QList<QPair<int, int>> repaints;

    protected:
        void deferedDataChange() override
        {
            repaints.append({ m_deferredTopLeft.row(), m_deferredBottomRight.row() });
            VContactMainListView::deferedDataChange();
        }
    };

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modelFollowsTheStore();
    void changesAreGatheredIntoOneRepaint_data();
    void changesAreGatheredIntoOneRepaint();
    void currentRowKeepsItsRepaintsAfterUnrelatedChanges();
    void viewportWaitsForTheGatheredRepaint();
    void pictureChangeInTheStoreRepaintsTheRow();
    void mouseMoveMakesRowsCurrent_data();
    void mouseMoveMakesRowsCurrent();
    void keysActOnTheCurrentContact_data();
    void keysActOnTheCurrentContact();
    void sortingComesFromTheSettings_data();
    void sortingComesFromTheSettings();
    void statusOptionReachesTheModel();
    void contextMenuServesThisView();

private:
    VContact addContact(const QString &nickname, bool listed = true);
    QModelIndex rowOf(const VContact &contact) const;
    // Starts a change of the roles on the rows as the store's change signal does.
    void change(const QList<int> &rows, const QSet<int> &roles);
    // Waits for the next repaint and returns the repaints recorded so far.
    QList<QPair<int, int>> settle();

    QString m_user;
    QList<VContact> m_contacts;
    std::unique_ptr<RecordingView> m_view;
};

void tst_VContactMainListView::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactMainListView::init()
{
    static int user = 9300;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    {
        // Sorted by nickname, the rows keep their order when statuses change.
        VSettings settings(QStringLiteral("contactlist"), UserScope);
        settings.setValue(QStringLiteral("sorting"), int(Vo::SortByNickname));
    }
    m_contacts.clear();
    for (int i = 0; i < 12; ++i)
        m_contacts << addContact(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
    addContact(QStringLiteral("Hidden"), false);
    VContactMainListView::setDeferredRepaintInterval(20);
    m_view = std::make_unique<RecordingView>();
    m_view->resize(300, 800);
    QVERIFY(m_view->model());
    // The model narrows itself to the contact list in its worker.
    QTRY_COMPARE(m_view->model()->rowCount(), 12);
}

void tst_VContactMainListView::cleanup()
{
    VComponentLauncher::instance()->disconnect(this);
    VComponentCommunication::instance()->disconnect(this);
    m_view.reset();
    delete VContactMenu::instance();
    VBaseUserModel::cleanup();
}

VContact tst_VContactMainListView::addContact(const QString &nickname, bool listed)
{
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), system);
    if (listed)
        contact.addTag(QStringLiteral("contactlist"), system);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(5000 + contact.toLocalId()));
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

QModelIndex tst_VContactMainListView::rowOf(const VContact &contact) const
{
    auto *contacts = qobject_cast<VContactDynamicListModel *>(m_view->model());
    return contacts ? contacts->index(contact) : QModelIndex();
}

void tst_VContactMainListView::change(const QList<int> &rows, const QSet<int> &roles)
{
    auto *contacts = qobject_cast<VContactDynamicListModel *>(m_view->model());
    QVERIFY(contacts);
    for (int row : rows)
        contacts->updateContact(
            VContactList { vModelIndexToContact(contacts->index(row, 0)) }, roles);
}

QList<QPair<int, int>> tst_VContactMainListView::settle()
{
    // A change of a shown role on the last row, made now, ends up in the next repaint; every
    // change started before it is in the same one.
    const qsizetype before = m_view->repaints.size();
    change({ 11 }, { Vo::StatusRole });
    [&] { QTRY_VERIFY(m_view->repaints.size() > before); }();
    return m_view->repaints;
}

void tst_VContactMainListView::modelFollowsTheStore()
{
    // Logged in before the view was made: the model holds the contact list only.
    auto *contacts = qobject_cast<VContactDynamicListModel *>(m_view->model());
    QVERIFY(contacts);
    QCOMPARE(static_cast<QObject *>(contacts)->parent(), m_view.get());
    QCOMPARE(contacts->persistentTagList(), QStringList { QStringLiteral("contactlist") });
    QVERIFY(!contacts->dropOnInValidIndex());
    QVERIFY(qobject_cast<VContactMainListDelegate *>(m_view->itemDelegate()));
    QCOMPARE(m_view->currentIndex().row(), 0);

    QPointer<QAbstractItemModel> oldModel = contacts;
    QPointer<QAbstractItemDelegate> oldDelegate = m_view->itemDelegate();
    QVERIFY(VBaseUserModel::cleanup());
    QVERIFY(!m_view->model());
    QVERIFY(!m_view->itemDelegate());
    QVERIFY(!oldModel);
    QVERIFY(!oldDelegate);
    // Without a model the status option reads as "all" and setting it does nothing.
    QCOMPARE(m_view->showContactByStatus(), Vo::ShowAllContacts);
    m_view->setShowContactByStatus(Vo::ShowOnlyOnlineContacts);
    m_view->loadSettings();

    // The next login makes a new model and a new delegate.
    static int user = 9900;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    QVERIFY(qobject_cast<VContactDynamicListModel *>(m_view->model()));
    QVERIFY(qobject_cast<VContactMainListDelegate *>(m_view->itemDelegate()));
    QCOMPARE(m_view->model()->rowCount(), 0);
}

void tst_VContactMainListView::changesAreGatheredIntoOneRepaint_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("first"); // -1: no repaint of its own
    QTest::addColumn<int>("last");
    const QList<int> fiveAndNine { 5, 9 };
    const QList<int> five { 5 };
    const QList<int> current { 0 };
    QTest::newRow("status of rows 5 and 9: one repaint of 5 to 9")
        << fiveAndNine << int(Vo::StatusRole) << 5 << 9;
    QTest::newRow("status of row 5 alone: row 5") << five << int(Vo::StatusRole) << 5 << 5;
    QTest::newRow("nickname") << five << int(Vo::UserNameRole) << 5 << 5;
    QTest::newRow("new chat") << five << int(Vo::InternalNewChatRole) << 5 << 5;
    QTest::newRow("new file") << five << int(Vo::InternalNewFileRole) << 5 << 5;
    QTest::newRow("blink") << fiveAndNine << int(Vo::InternalBlinkRole) << 5 << 9;
    QTest::newRow("small picture") << five << int(Vo::SmallPictureRole) << 5 << 5;
    QTest::newRow("middle picture") << five << int(Vo::MiddlePictureRole) << 5 << 5;
    QTest::newRow("picture") << fiveAndNine << int(Vo::PictureRole) << 5 << 9;
    QTest::newRow("full name of the current row") << current << int(Vo::FullNameRole) << 0 << 0;
    QTest::newRow("status text of the current row") << current << int(Vo::StatusTextRole) << 0 << 0;
    QTest::newRow("full name of another row: nothing") << five << int(Vo::FullNameRole) << -1 << -1;
    QTest::newRow("status text of another row: nothing")
        << five << int(Vo::StatusTextRole) << -1 << -1;
    QTest::newRow("a role the rows do not show: nothing")
        << current << int(Vo::EmailRole) << -1 << -1;
}

void tst_VContactMainListView::changesAreGatheredIntoOneRepaint()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, role);
    QFETCH(int, first);
    QFETCH(int, last);
    change(rows, { role });
    // Only after the first repaint the last row is changed: its repaint stands alone.
    const QList<QPair<int, int>> expected = first < 0
        ? QList<QPair<int, int>> { { 11, 11 } }
        : QList<QPair<int, int>> { { first, last }, { 11, 11 } };
    if (first >= 0)
        QTRY_COMPARE(m_view->repaints.size(), 1);
    QCOMPARE(settle(), expected);
}

void tst_VContactMainListView::currentRowKeepsItsRepaintsAfterUnrelatedChanges()
{
    for (int i = 0; i < 5; ++i)
        change({ 0 }, { Vo::EmailRole, Vo::OfficeNameRole });
    change({ 0 }, { Vo::FullNameRole });
    QTRY_COMPARE(m_view->repaints.size(), 1);
    QCOMPARE(m_view->repaints.constFirst(), qMakePair(0, 0));
    QCOMPARE(m_view->m_deferredRoles.size(), 7);
    QVERIFY(!m_view->m_deferredTopLeft.isValid());
    QCOMPARE(m_view->m_deferredTimerId, 0);
}

void tst_VContactMainListView::viewportWaitsForTheGatheredRepaint()
{
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QCoreApplication::processEvents();
    // An interval that does not run out while the test looks.
    VContactMainListView::setDeferredRepaintInterval(600000);
    m_view->viewport()->installEventFilter(&counter);
    // The news blink of six rows (the model re-sorts on status changes, which repaints anyway).
    for (int row = 2; row < 8; ++row) {
        change({ row }, { Vo::InternalBlinkRole });
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 0);
    QVERIFY(m_view->m_deferredTimerId != 0);
    // The gathered changes are repainted once, when the interval is over.
    static_cast<VContactMainListView *>(m_view.get())->deferedDataChange();
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(m_view->repaints, (QList<QPair<int, int>> { { 2, 7 } }));
    QCOMPARE(m_view->m_deferredTimerId, 0);
}

void tst_VContactMainListView::pictureChangeInTheStoreRepaintsTheRow()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    const VContact contact = m_contacts.at(7);
    QVERIFY(contact.setPicture(bytes));
    QTRY_VERIFY(!m_view->repaints.isEmpty());
    const QPair<int, int> range = m_view->repaints.constFirst();
    QVERIFY2(range.first <= 7 && 7 <= range.second, "the picture's row is repainted");
}

void tst_VContactMainListView::mouseMoveMakesRowsCurrent_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("follows");
    QTest::newRow("no modifier") << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << false;
}

void tst_VContactMainListView::mouseMoveMakesRowsCurrent()
{
    QFETCH(int, modifiers);
    QFETCH(bool, follows);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    for (int row : { 3, 4, 1 }) {
        const QPoint at = m_view->visualRect(m_view->model()->index(row, 0)).center();
        const QPoint left(4, at.y());
        QMouseEvent move(QEvent::MouseMove, left, m_view->viewport()->mapToGlobal(left),
            Qt::NoButton, Qt::NoButton, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(m_view->viewport(), &move);
        QCOMPARE(m_view->currentIndex().row(), follows ? row : 0);
        if (follows)
            QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
    }
}

void tst_VContactMainListView::keysActOnTheCurrentContact_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row"); // -1: no current row
    QTest::addColumn<bool>("opens"); // the default action (a chat for a service user)
    QTest::addColumn<bool>("actionMenu");
    QTest::newRow("Return") << int(Qt::Key_Return) << 2 << true << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 2 << true << false;
    QTest::newRow("Right") << int(Qt::Key_Right) << 2 << false << true;
    QTest::newRow("Return, no current row") << int(Qt::Key_Return) << -1 << false << false;
    QTest::newRow("Right, no current row") << int(Qt::Key_Right) << -1 << false << false;
    QTest::newRow("Down moves on") << int(Qt::Key_Down) << 2 << false << false;
}

void tst_VContactMainListView::keysActOnTheCurrentContact()
{
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(bool, opens);
    QFETCH(bool, actionMenu);
    QList<VCommunicationChannel> chats;
    QList<VCommunicationChannel> menus;
    connect(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat), this,
        [&](const VCommunicationChannel &channel) { chats << channel; });
    connect(VComponentCommunication::instance(), &VComponentCommunication::rippleOpenActionMenu,
        this, [&](const VCommunicationChannel &channel) { menus << channel; });
    if (row < 0)
        m_view->selectionModel()->clearCurrentIndex();
    else
        m_view->setCurrentIndex(m_view->model()->index(row, 0));
    const VContact contact = vModelIndexToContact(m_view->currentIndex());
    QTest::keyClick(m_view.get(), Qt::Key(key));
    QCOMPARE(chats.size(), opens ? 1 : 0);
    QCOMPARE(menus.size(), actionMenu ? 1 : 0);
    if (opens)
        QCOMPARE(chats.constFirst().contact(), contact);
    if (actionMenu)
        QCOMPARE(menus.constFirst().contact(), contact);
    if (key == Qt::Key_Down)
        QCOMPARE(m_view->currentIndex().row(), row + 1);
}

void tst_VContactMainListView::sortingComesFromTheSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("sorting");
    QTest::newRow("missing: by status") << QVariant() << int(Vo::SortByStatus);
    QTest::newRow("by nickname") << QVariant(0) << int(Vo::SortByNickname);
    QTest::newRow("by channel type") << QVariant(2) << int(Vo::SortByChannelType);
    QTest::newRow("not a number: by status")
        << QVariant(QStringLiteral("fast")) << int(Vo::SortByStatus);
}

void tst_VContactMainListView::sortingComesFromTheSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(int, sorting);
    {
        VSettings settings(QStringLiteral("contactlist"), UserScope);
        if (stored.isValid())
            settings.setValue(QStringLiteral("sorting"), stored);
        else
            settings.remove(QStringLiteral("sorting"));
    }
    VComponentCommunication::emitSettingsChanged();
    auto *contacts = qobject_cast<VAbstractContactDynamicModel *>(m_view->model());
    QCOMPARE(int(contacts->sortingMode()), sorting);
    // A new model reads the same value.
    QVERIFY(VBaseUserModel::initialize(m_user));
    contacts = qobject_cast<VAbstractContactDynamicModel *>(m_view->model());
    QVERIFY(contacts);
    QCOMPARE(int(contacts->sortingMode()), sorting);
}

void tst_VContactMainListView::statusOptionReachesTheModel()
{
    auto *contacts = qobject_cast<VAbstractContactDynamicModel *>(m_view->model());
    m_view->setShowContactByStatus(Vo::ShowOnlyOnlineContacts);
    QCOMPARE(contacts->showContactByStatus(), Vo::ShowOnlyOnlineContacts);
    QCOMPARE(m_view->showContactByStatus(), Vo::ShowOnlyOnlineContacts);
    m_view->setShowContactByStatus(Vo::ShowAllContacts);
    QCOMPARE(contacts->showContactByStatus(), Vo::ShowAllContacts);
}

void tst_VContactMainListView::contextMenuServesThisView()
{
    // Another view was named last; the list asks for the menu on its row 4.
    QListView other;
    VContactMenu::instance()->setContactView(&other);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->setCurrentIndex(m_view->model()->index(4, 0));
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
    const QPoint at = m_view->visualRect(m_view->model()->index(4, 0)).center();
    emit m_view->customContextMenuRequested(at);
    QTRY_VERIFY(seen);
    // For no contact the menu offers nothing: here it offers the row's actions.
    QVERIFY(enabled > 0);
}

QTEST_MAIN(tst_VContactMainListView)
#include "tst_vcontactmainlistview.moc"
