// The address list: one line per contact, a card for the current row, links that ask the feature
// launcher for calls, SMS and e-mail, the delete menu, and the back and forward history of the
// current row. Contacts live in a real per-user store; the view runs offscreen.

#include "recordingstyle.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactadresslistdelegate.h"
#include "vcontactadresslistview.h"
#include "vcontactdynamiclistmodel.h"
#include "vfont.h"
#include "vstyle.h"

#include <QAbstractItemModelTester>
#include <QMenu>
#include <QPaintEngine>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

// What a painter drew: every text with its font, pen colour and place, every pixmap.
struct AdressPainted
{
    struct Text
    {
        QString text;
        QFont font;
        QColor color;
        QPointF at;
    };

    QStringList textList() const
    {
        QStringList list;
        for (const Text &text : texts)
            list << text.text;
        return list;
    }
    const Text *find(const QString &text) const
    {
        for (const Text &t : texts) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }

    QList<Text> texts;
    QList<QRect> pixmaps;
};

class AdressPaintRecorder : public QPaintEngine
{
public:
    AdressPaintRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        painted.pixmaps.append(rect.toRect());
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        painted.texts.append({ item.text(), item.font(), painter()->pen().color(), at });
    }
    // Lines (underlines among them), shapes and fills leave no record.
    void drawLines(const QLineF *, int) override { }
    void drawRects(const QRectF *, int) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

    AdressPainted painted;
};

class AdressPaintDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const AdressPainted &painted() const { return m_engine.painted; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // An image's resolution, so that text measures as it does on the offscreen screen.
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 800;
        case PdmWidthMM:
        case PdmHeightMM:
            return 800 * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_image.logicalDpiX();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable AdressPaintRecorder m_engine;
    QImage m_image { 1, 1, QImage::Format_ARGB32 };
};

// Answers the next popup menu from the event loop its exec() runs: records its entries, then
// triggers the entry with the given text or, without one, closes the menu.
class AdressPopupAnswer : public QObject
{
public:
    explicit AdressPopupAnswer(QString choose = QString())
        : m_choose(std::move(choose))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &AdressPopupAnswer::poll);
        m_poll.start();
    }
    bool seen = false;
    QStringList entries;

private:
    void poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        m_poll.stop();
        seen = true;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (!action->isSeparator())
                entries << action->text();
        }
        for (QAction *action : actions) {
            if (!m_choose.isEmpty() && action->text() == m_choose) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    }

    QString m_choose;
    QTimer m_poll;
};

// Collects the debug lines written while it lives.
class AdressDebugLines
{
public:
    AdressDebugLines()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&AdressDebugLines::handle);
        s_previous = m_previous;
    }
    ~AdressDebugLines() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        s_lines << text;
        if (s_previous)
            s_previous(type, context, text);
    }

    QtMessageHandler m_previous = nullptr;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

const QString s_adressLandline = QStringLiteral("030 1234567");
const QString s_adressMobile = QStringLiteral("0171 7654321");
const QString s_adressEmail = QStringLiteral("anna@example.org");

} // namespace

class tst_VContactAdressListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void constructionSetsUpAnAddressList();
    void singleContactBecomesCurrentWhenLaidOut_data();
    void singleContactBecomesCurrentWhenLaidOut();
    void historyFollowsTheCurrentRow_data();
    void historyFollowsTheCurrentRow();
    void historyFindsItsContactAfterRowsMoved();
    void stepToAContactThatLeftTheListIsPassedOver_data();
    void stepToAContactThatLeftTheListIsPassedOver();
    void clearDropsTheHistory();
    void onlyTheCurrentRowIsACard_data();
    void onlyTheCurrentRowIsACard();
    void cardShowsTheContactsDetails_data();
    void cardShowsTheContactsDetails();
    void plainRowShowsTheNicknameElided();
    void skinBackgroundsUnderTheProgramStyle_data();
    void skinBackgroundsUnderTheProgramStyle();
    void hoverOverALinkShowsTheHandAndUnderlines_data();
    void hoverOverALinkShowsTheHandAndUnderlines();
    void pressOnALinkAsksTheLauncher_data();
    void pressOnALinkAsksTheLauncher();
    void linkPlaceOfACardScrolledAwayStartsNothing();
    void rightClickOffersDeleteForThatRow_data();
    void rightClickOffersDeleteForThatRow();
    void doubleClickAsksForTheActionMenu();

private:
    VContact addContact(const QString &nickname, bool details = false);
    void addChannel(const VContact &contact, Vo::CommunicationChannelType type, const QString &id);
    // A shown view over the store's contacts, with its model under the model tester.
    std::unique_ptr<VContactAdressListView> makeView(int rows, QSize size = QSize(320, 400));
    static QPoint plainPoint(VContactAdressListView *view, const VContact &contact);
    static void click(VContactAdressListView *view, const VContact &contact);
    // Lays the rows out and paints the view, so the card's links have their places.
    static void settle(VContactAdressListView *view);
    static VContactAdressListDelegate *delegateOf(VContactAdressListView *view);
    static QString currentName(VContactAdressListView *view);
    static AdressPainted paintRow(
        VContactAdressListView *view, const VContact &contact, QStyle::State state = {});

    QHash<QString, VContact> m_contacts;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VContactAdressListView::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    // The program's fonts, as the style's start-up sets them.
    VFont::init();
}

void tst_VContactAdressListView::init()
{
    static int user = 9100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_contacts.clear();
}

void tst_VContactAdressListView::cleanup()
{
    m_tester.reset();
    VComponentLauncher::instance()->disconnect(this);
    VBaseUserModel::cleanup();
}

VContact tst_VContactAdressListView::addContact(const QString &nickname, bool details)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QStringLiteral("all"));
    m_contacts.insert(nickname, contact);
    if (details) {
        contact.setValue(QStringLiteral("Anna"), Vo::ForenameRole);
        contact.setValue(QStringLiteral("Bell"), Vo::SurnameRole);
        contact.setValue(QStringLiteral("Bell & Partner"), Vo::OfficeNameRole);
    }
    return contact;
}

void tst_VContactAdressListView::addChannel(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &id)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
}

std::unique_ptr<VContactAdressListView> tst_VContactAdressListView::makeView(int rows, QSize size)
{
    auto view = std::make_unique<VContactAdressListView>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view->resize(size);
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return view->model()->rowCount() == rows; }))
        return nullptr;
    // Taking the focus made the first row current; every test starts from no row and no history.
    view->setCurrentIndex(QModelIndex());
    view->clear();
    return view;
}

QPoint tst_VContactAdressListView::plainPoint(VContactAdressListView *view, const VContact &contact)
{
    // The top left corner of a row is neither a link nor its text.
    return view->visualRect(view->model()->index(contact)).topLeft() + QPoint(4, 2);
}

void tst_VContactAdressListView::click(VContactAdressListView *view, const VContact &contact)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, plainPoint(view, contact));
}

void tst_VContactAdressListView::settle(VContactAdressListView *view)
{
    view->doItemsLayout();
    view->viewport()->repaint();
}

VContactAdressListDelegate *tst_VContactAdressListView::delegateOf(VContactAdressListView *view)
{
    return qobject_cast<VContactAdressListDelegate *>(view->itemDelegate());
}

QString tst_VContactAdressListView::currentName(VContactAdressListView *view)
{
    const QModelIndex index = view->currentIndex();
    return index.isValid() ? index.data(Vo::UserNameRole).toString() : QStringLiteral("-");
}

AdressPainted tst_VContactAdressListView::paintRow(
    VContactAdressListView *view, const VContact &contact, QStyle::State state)
{
    const QModelIndex index = view->model()->index(contact);
    QStyleOptionViewItem option;
    // Only the given state: the mouse of an earlier test may still rest on the view.
    option.state = QStyle::State_Enabled | state;
    option.palette = view->palette();
    option.widget = view;
    option.rect = view->visualRect(index);
    option.fontMetrics = QFontMetrics(view->font());
    option.font = view->font();
    AdressPaintDevice device;
    QPainter painter(&device);
    painter.setFont(view->font());
    delegateOf(view)->paint(&painter, option, index);
    painter.end();
    return device.painted();
}

void tst_VContactAdressListView::constructionSetsUpAnAddressList()
{
    VContactAdressListView view;
    QVERIFY(view.model());
    QCOMPARE(static_cast<QObject *>(view.model())->parent(), &view);
    QCOMPARE(static_cast<QAbstractItemView &>(view).model(), view.model());
    QVERIFY(delegateOf(&view));
    QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!view.isSelectionRectVisible());
    QCOMPARE(view.dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(view.viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(view.viewport()->hasMouseTracking());
    QVERIFY(!view.viewport()->autoFillBackground());
}

void tst_VContactAdressListView::singleContactBecomesCurrentWhenLaidOut_data()
{
    QTest::addColumn<int>("contacts");
    QTest::addColumn<bool>("current");
    QTest::newRow("no contact") << 0 << false;
    QTest::newRow("one contact") << 1 << true;
    QTest::newRow("two contacts") << 2 << false;
}

void tst_VContactAdressListView::singleContactBecomesCurrentWhenLaidOut()
{
    QFETCH(int, contacts);
    QFETCH(bool, current);
    for (int i = 0; i < contacts; ++i)
        addContact(QStringLiteral("c%1").arg(i));
    auto view = makeView(contacts);
    QVERIFY(view);
    QVERIFY(!view->currentIndex().isValid());
    QSignalSpy laidOut(view->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy canUndo(view.get(), &VContactAdressListView::canUndoChanged);
    // A contact outside the list still makes the model lay its rows out again.
    VBaseUserModel::createContact(QStringLiteral("not listed"), QString());
    QTRY_VERIFY(!laidOut.isEmpty());
    QCOMPARE(view->model()->rowCount(), contacts);
    QCOMPARE(view->currentIndex().isValid(), current);
    if (current) {
        QCOMPARE(view->currentIndex().row(), 0);
        // The selection counts as a step: back leads to no current row.
        QCOMPARE(canUndo.size(), 1);
        view->undo();
        QVERIFY(!view->currentIndex().isValid());
    } else {
        QVERIFY(canUndo.isEmpty());
    }
}

void tst_VContactAdressListView::historyFollowsTheCurrentRow_data()
{
    QTest::addColumn<QString>("script"); // a letter clicks that contact, < steps back, > forward
    QTest::addColumn<QString>("currents"); // the current row after each step, - for none
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");

    QTest::newRow("back and forth") << "ABC<<>"
                                    << "ABCBAB" << true << true;
    QTest::newRow("back to no row") << "AB<<"
                                    << "ABA-" << false << true;
    QTest::newRow("forward to the end") << "ABC<<>>"
                                        << "ABCBABC" << true << false;
    QTest::newRow("a click after back drops the forward steps") << "ABC<A<<<"
                                                                << "ABCBABA-" << false << true;
    QTest::newRow("a click on the current row is no step") << "AA<"
                                                           << "AA-" << false << true;
    QTest::newRow("back with nothing to undo still records the next click")
        << "<A<>"
        << "-A-A" << true << false;
    QTest::newRow("forward with nothing to redo still records the next click")
        << "A>B<"
        << "AABA" << true << true;
}

void tst_VContactAdressListView::historyFollowsTheCurrentRow()
{
    QFETCH(QString, script);
    QFETCH(QString, currents);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    for (const char *name : { "A", "B", "C" })
        addContact(QLatin1String(name));
    auto view = makeView(3);
    QVERIFY(view);
    QSignalSpy undoState(view.get(), &VContactAdressListView::canUndoChanged);
    QSignalSpy redoState(view.get(), &VContactAdressListView::canRedoChanged);

    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar step = script.at(i);
        if (step == u'<')
            view->undo();
        else if (step == u'>')
            view->redo();
        else
            click(view.get(), m_contacts.value(step));
        QCOMPARE(currentName(view.get()), QString(currents.at(i)));
    }
    QCOMPARE(undoState.isEmpty() ? false : undoState.last().at(0).toBool(), canUndo);
    QCOMPARE(redoState.isEmpty() ? false : redoState.last().at(0).toBool(), canRedo);
}

void tst_VContactAdressListView::historyFindsItsContactAfterRowsMoved()
{
    for (const char *name : { "Anna", "Bert", "Carl", "Dora" })
        addContact(QLatin1String(name));
    auto view = makeView(4);
    QVERIFY(view);
    for (const char *name : { "Bert", "Carl", "Dora" })
        click(view.get(), m_contacts.value(QLatin1String(name)));
    // Renamed, Anna sorts last: every other row moves up by one.
    QVERIFY(m_contacts.value(QStringLiteral("Anna")).setNickname(QStringLiteral("Zora")));
    QTRY_COMPARE(
        view->model()->index(3, 0).data(Vo::UserNameRole).toString(), QStringLiteral("Zora"));
    view->undo();
    QCOMPARE(currentName(view.get()), QStringLiteral("Carl"));
    view->undo();
    QCOMPARE(currentName(view.get()), QStringLiteral("Bert"));
    view->redo();
    QCOMPARE(currentName(view.get()), QStringLiteral("Carl"));
}

void tst_VContactAdressListView::stepToAContactThatLeftTheListIsPassedOver_data()
{
    QTest::addColumn<bool>("removed"); // else blocked, which takes it out of the list
    QTest::newRow("removed from the store") << true;
    QTest::newRow("blocked") << false;
}

void tst_VContactAdressListView::stepToAContactThatLeftTheListIsPassedOver()
{
    QFETCH(bool, removed);
    for (const char *name : { "A", "B", "C", "D" })
        addContact(QLatin1String(name));
    auto view = makeView(4);
    QVERIFY(view);
    for (const char *name : { "A", "B", "C" })
        click(view.get(), m_contacts.value(QLatin1String(name)));
    const VContact b = m_contacts.value(QStringLiteral("B"));
    if (removed)
        VBaseUserModel::removeContact(b, QString());
    else
        QVERIFY(VBaseUserModel::setBlock(VContactList(b), true));
    QTRY_COMPARE(view->model()->rowCount(), 3);
    // Back from C passes over B; no step lands on the row that now holds D.
    view->undo();
    QCOMPARE(currentName(view.get()), QStringLiteral("A"));
    view->redo();
    QCOMPARE(currentName(view.get()), QStringLiteral("C"));
    // Recording is on again: a click is a new step.
    click(view.get(), m_contacts.value(QStringLiteral("D")));
    view->undo();
    QCOMPARE(currentName(view.get()), QStringLiteral("C"));
}

void tst_VContactAdressListView::clearDropsTheHistory()
{
    for (const char *name : { "A", "B" })
        addContact(QLatin1String(name));
    auto view = makeView(2);
    QVERIFY(view);
    click(view.get(), m_contacts.value(QStringLiteral("A")));
    click(view.get(), m_contacts.value(QStringLiteral("B")));
    view->undo();
    QSignalSpy canUndo(view.get(), &VContactAdressListView::canUndoChanged);
    QSignalSpy canRedo(view.get(), &VContactAdressListView::canRedoChanged);
    view->clear();
    QCOMPARE(canUndo.size(), 1);
    QCOMPARE(canUndo.first().at(0).toBool(), false);
    QCOMPARE(canRedo.size(), 1);
    QCOMPARE(canRedo.first().at(0).toBool(), false);
    view->undo();
    view->redo();
    QCOMPARE(currentName(view.get()), QStringLiteral("A"));
}

void tst_VContactAdressListView::onlyTheCurrentRowIsACard_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("down") << "A"
                          << "C";
    QTest::newRow("up") << "C"
                        << "B";
}

void tst_VContactAdressListView::onlyTheCurrentRowIsACard()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    for (const char *name : { "A", "B", "C" })
        addContact(QLatin1String(name), true);
    auto view = makeView(3);
    QVERIFY(view);
    const int line = view->fontMetrics().lineSpacing() + 4;
    const int smallLine = QFontMetrics(VFont::font(VFont::Tab_Bodytext)).lineSpacing();
    for (const QString &name : { first, second }) {
        click(view.get(), m_contacts.value(name));
        view->doItemsLayout();
        for (const char *other : { "A", "B", "C" }) {
            const QRect rect = view->visualRect(view->model()->index(m_contacts.value(other)));
            QCOMPARE(rect.width(), view->viewport()->width());
            if (name == QLatin1String(other)) {
                // Nickname, full name, office name and the three links.
                QVERIFY2(rect.height() > 3 * view->fontMetrics().lineSpacing() + 3 * smallLine,
                    qPrintable(QString::number(rect.height())));
            } else {
                QCOMPARE(rect.height(), line);
            }
        }
    }
}

void tst_VContactAdressListView::cardShowsTheContactsDetails_data()
{
    QTest::addColumn<QStringList>("channels"); // which of landline, mobile, email the contact has

    QTest::newRow("all three") << QStringList { "landline", "mobile", "email" };
    QTest::newRow("no landline") << QStringList { "mobile", "email" };
    QTest::newRow("nothing to reach") << QStringList {};
}

void tst_VContactAdressListView::cardShowsTheContactsDetails()
{
    QFETCH(QStringList, channels);
    const VContact anna = addContact(QStringLiteral("annabell"), true);
    if (channels.contains(QLatin1String("landline")))
        addChannel(anna, Vo::LandlinePhone, s_adressLandline);
    if (channels.contains(QLatin1String("mobile")))
        addChannel(anna, Vo::MobilePhone, s_adressMobile);
    if (channels.contains(QLatin1String("email")))
        addChannel(anna, Vo::Email, s_adressEmail);
    addContact(QStringLiteral("other"));
    auto view = makeView(2);
    QVERIFY(view);
    click(view.get(), anna);
    view->doItemsLayout();

    const AdressPainted drawn = paintRow(view.get(), anna);
    const QStringList texts = drawn.textList();
    for (const char *text : { "annabell", "Anna Bell", "Bell & Partner", "Tel", "Mobil", "eMail" })
        QVERIFY2(texts.contains(QLatin1String(text)), qPrintable(texts.join(u'|')));
    const QHash<QString, QString> ids { { QStringLiteral("landline"), s_adressLandline },
        { QStringLiteral("mobile"), s_adressMobile }, { QStringLiteral("email"), s_adressEmail } };
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QCOMPARE(texts.contains(it.value()), channels.contains(it.key()));
    // The nickname in large type, the links in the link colour.
    QCOMPARE(drawn.find(QStringLiteral("annabell"))->font.bold(), true);
    for (const QString &id : std::as_const(ids)) {
        if (const AdressPainted::Text *link = drawn.find(id)) {
            QCOMPARE(link->color.rgba(), VFont::color(VFont::Link).rgba());
            QVERIFY(!link->font.underline());
            // The links stand right of their labels.
            QVERIFY(link->at.x() > drawn.find(QStringLiteral("Mobil"))->at.x());
        }
    }
    // The channel icon beside the nickname.
    QVERIFY(!drawn.pixmaps.isEmpty());
}

void tst_VContactAdressListView::plainRowShowsTheNicknameElided()
{
    const QString longName = QString(60, u'w');
    addContact(longName);
    addContact(QStringLiteral("other"));
    auto view = makeView(2, QSize(160, 300));
    QVERIFY(view);
    QVERIFY(!view->currentIndex().isValid());
    const AdressPainted drawn = paintRow(view.get(), m_contacts.value(longName));
    QCOMPARE(drawn.texts.size(), 1);
    const QString text = drawn.texts.first().text;
    QVERIFY2(text.endsWith(QChar(0x2026)) && text.size() < longName.size(), qPrintable(text));
    QVERIFY(view->fontMetrics().horizontalAdvance(text) <= view->viewport()->width());
}

void tst_VContactAdressListView::skinBackgroundsUnderTheProgramStyle_data()
{
    QTest::addColumn<bool>("programStyle");
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("elements");

    const int hovered = int(QStyle::State_MouseOver);
    const int selected = int(QStyle::State_Selected);
    QTest::newRow("card") << true << true << 0 << QList<int> { VStyle::VPE_AddressCurrentBack };
    QTest::newRow("hovered card") << true << true << hovered
                                  << QList<int> { VStyle::VPE_AddressCurrentBack };
    QTest::newRow("plain row") << true << false << 0 << QList<int> {};
    QTest::newRow("hovered row") << true << false << hovered
                                 << QList<int> { VStyle::VPE_AddressHoveredBack };
    QTest::newRow("selected row") << true << false << selected
                                  << QList<int> { VStyle::VPE_AddressSelectedBack };
    QTest::newRow("hovered and selected row")
        << true << false << (hovered | selected)
        << QList<int> { VStyle::VPE_AddressHoveredBack, VStyle::VPE_AddressSelectedBack };
    QTest::newRow("other style: card") << false << true << hovered << QList<int> {};
    QTest::newRow("other style: row") << false << false << (hovered | selected) << QList<int> {};
}

void tst_VContactAdressListView::skinBackgroundsUnderTheProgramStyle()
{
    QFETCH(bool, programStyle);
    QFETCH(bool, current);
    QFETCH(int, state);
    QFETCH(QList<int>, elements);
    addContact(QStringLiteral("A"));
    addContact(QStringLiteral("B"));
    auto view = makeView(2);
    QVERIFY(view);
    if (current)
        click(view.get(), m_contacts.value(QStringLiteral("A")));
    ScopedRecordingStyle style(programStyle);
    QCOMPARE(VStyle::isStyleFitForVorlyn(), programStyle);
    paintRow(view.get(), m_contacts.value(QStringLiteral("A")), QStyle::State(state));
    QList<int> drawn;
    for (const RecordingStyle::Call &call : style->calls()) {
        if (call.kind == RecordingStyle::Primitive
            && call.element >= VStyle::VPE_StartOfPrimitiveElement) {
            drawn << call.element;
            QCOMPARE(call.widget, view.get());
        }
    }
    QCOMPARE(drawn, elements);
}

void tst_VContactAdressListView::hoverOverALinkShowsTheHandAndUnderlines_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("landline") << s_adressLandline;
    QTest::newRow("mobile") << s_adressMobile;
    QTest::newRow("email") << s_adressEmail;
}

void tst_VContactAdressListView::hoverOverALinkShowsTheHandAndUnderlines()
{
    QFETCH(QString, link);
    const VContact anna = addContact(QStringLiteral("annabell"), true);
    addChannel(anna, Vo::LandlinePhone, s_adressLandline);
    addChannel(anna, Vo::MobilePhone, s_adressMobile);
    addChannel(anna, Vo::Email, s_adressEmail);
    addContact(QStringLiteral("other"));
    auto view = makeView(2);
    QVERIFY(view);
    click(view.get(), anna);
    settle(view.get());
    VContactAdressListDelegate *delegate = delegateOf(view.get());
    const QHash<QString, QRect> places { { s_adressLandline, delegate->m_landlineLinkRect },
        { s_adressMobile, delegate->m_mobileLinkRect },
        { s_adressEmail, delegate->m_emailLinkRect } };
    const QRect place = places.value(link);
    QVERIFY(place.isValid());
    QVERIFY(view->visualRect(view->model()->index(anna)).contains(place));

    WidgetTest::sendMouse(view->viewport(), QEvent::MouseMove, place.center());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    AdressPainted drawn = paintRow(view.get(), anna);
    for (const QString &id : places.keys())
        QCOMPARE(drawn.find(id)->font.underline(), id == link);

    // Off the link, but still on the card: the arrow, and no link underlined.
    WidgetTest::sendMouse(view->viewport(), QEvent::MouseMove, plainPoint(view.get(), anna));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    drawn = paintRow(view.get(), anna);
    for (const QString &id : places.keys())
        QVERIFY(!drawn.find(id)->font.underline());
}

void tst_VContactAdressListView::pressOnALinkAsksTheLauncher_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("menu"); // the launcher lets the user choose among the numbers

    QTest::newRow("landline: call") << s_adressLandline << true;
    QTest::newRow("mobile: SMS") << s_adressMobile << true;
    QTest::newRow("email: mail") << s_adressEmail << false;
}

void tst_VContactAdressListView::pressOnALinkAsksTheLauncher()
{
    QFETCH(QString, link);
    QFETCH(bool, menu);
    const VContact anna = addContact(QStringLiteral("annabell"), true);
    addChannel(anna, Vo::LandlinePhone, s_adressLandline);
    addChannel(anna, Vo::MobilePhone, s_adressMobile);
    addChannel(anna, Vo::Email, s_adressEmail);
    addContact(QStringLiteral("other"));
    auto view = makeView(2);
    QVERIFY(view);
    click(view.get(), anna);
    settle(view.get());
    VContactAdressListDelegate *delegate = delegateOf(view.get());
    const QHash<QString, QRect> places { { s_adressLandline, delegate->m_landlineLinkRect },
        { s_adressMobile, delegate->m_mobileLinkRect },
        { s_adressEmail, delegate->m_emailLinkRect } };

    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy phone(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    QSignalSpy sms(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms));
    QSignalSpy mail(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    QStringList lines;
    bool seen = false;
    {
        AdressDebugLines debug;
        AdressPopupAnswer answer(link);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, places.value(link).center());
        lines = debug.lines();
        seen = answer.seen;
    }
    QCOMPARE(seen, menu);
    const QHash<QString, QSignalSpy *> spies { { s_adressLandline, &phone },
        { s_adressMobile, &sms }, { s_adressEmail, &mail } };
    for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
        QCOMPARE(it.value()->size(), it.key() == link ? 1 : 0);
        if (it.key() == link)
            QCOMPARE(it.value()->first().at(0).value<VCommunicationChannel>().id(), link);
    }
    if (link == s_adressEmail) {
        QCOMPARE(mail.first().at(1).value<VComponentLauncher::EmailHandler>(),
            VComponentLauncher::SendEmail);
    } else {
        // A call and an SMS are logged, without the number.
        QStringList own;
        for (const QString &line : std::as_const(lines)) {
            if (line.contains(QLatin1String("vcontactadresslistdelegate")))
                own << line;
        }
        QCOMPARE(own.size(), 1);
        QVERIFY(own.first().startsWith(QLatin1String("VDEBUG core ")));
        for (const QString &number : { s_adressLandline, s_adressMobile }) {
            const QString digits = QString(number).remove(u' ');
            QVERIFY2(!own.first().contains(number) && !own.first().contains(digits),
                qPrintable(own.first()));
        }
    }
    // The press also makes nothing else current.
    QCOMPARE(currentName(view.get()), QStringLiteral("annabell"));
}

void tst_VContactAdressListView::linkPlaceOfACardScrolledAwayStartsNothing()
{
    const VContact first = addContact(QStringLiteral("aaa"), true);
    addChannel(first, Vo::LandlinePhone, s_adressLandline);
    for (int i = 0; i < 40; ++i)
        addContact(QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0')));
    auto view = makeView(41, QSize(300, 200));
    QVERIFY(view);
    click(view.get(), first);
    settle(view.get());
    const QRect place = delegateOf(view.get())->m_landlineLinkRect;
    QVERIFY(place.isValid());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->repaint();
    const QModelIndex under = view->indexAt(place.center());
    QVERIFY(under.isValid());
    QVERIFY(under != view->currentIndex());

    QSignalSpy phone(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    bool seen = false;
    {
        AdressPopupAnswer answer(s_adressLandline);
        WidgetTest::sendMouse(view->viewport(), QEvent::MouseMove, place.center());
        QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        seen = answer.seen;
    }
    QVERIFY(!seen);
    QCOMPARE(phone.size(), 0);
    // The press made the row under the mouse current instead.
    QCOMPARE(view->currentIndex(), under);
}

void tst_VContactAdressListView::rightClickOffersDeleteForThatRow_data()
{
    QTest::addColumn<QString>("current"); // the current row before the right click
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("choose");

    QTest::newRow("the current row") << "A"
                                     << "A" << true;
    QTest::newRow("another row") << "A"
                                 << "B" << true;
    QTest::newRow("no current row") << ""
                                    << "B" << true;
    QTest::newRow("menu dismissed") << "A"
                                    << "B" << false;
}

void tst_VContactAdressListView::rightClickOffersDeleteForThatRow()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(bool, choose);
    for (const char *name : { "A", "B" })
        addContact(QLatin1String(name));
    auto view = makeView(2);
    QVERIFY(view);
    if (!current.isEmpty())
        click(view.get(), m_contacts.value(current));
    QSignalSpy removal(
        VComponentLauncher::instance(), &VComponentLauncher::openDeleteContactDialog);
    AdressPopupAnswer answer(choose ? QStringLiteral("Delete") : QString());
    QTest::mouseClick(
        view->viewport(), Qt::RightButton, {}, plainPoint(view.get(), m_contacts.value(target)));
    QVERIFY(answer.seen);
    QCOMPARE(answer.entries, QStringList { QStringLiteral("Delete") });
    QCOMPARE(removal.size(), choose ? 1 : 0);
    if (choose)
        QCOMPARE(removal.first().at(0).value<VContact>(), m_contacts.value(target));
    // The view's own press handling follows: the row becomes current.
    QCOMPARE(currentName(view.get()), target);
}

void tst_VContactAdressListView::doubleClickAsksForTheActionMenu()
{
    const VContact anna = addContact(QStringLiteral("anna"));
    addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
    addContact(QStringLiteral("other"));
    auto view = makeView(2);
    QVERIFY(view);
    QSignalSpy ripple(
        VComponentCommunication::instance(), &VComponentCommunication::rippleOpenActionMenu);
    // What the window system sends: press, release, double click, release.
    const QPoint at = plainPoint(view.get(), anna);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(ripple.size(), 1);
    const VCommunicationChannel channel = ripple.first().at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.contact(), anna);
    QCOMPARE(channel.id(), QStringLiteral("4711"));
}

QTEST_MAIN(tst_VContactAdressListView)
#include "tst_vcontactadresslistview.moc"
