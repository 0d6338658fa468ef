// The chat plug-in's windows and tabs offscreen: which window a new chat goes to, the history
// lines of a new tab, tabs moved into windows of their own and between windows, the first
// window handed on, the chat settings and emoticons spread to open tabs, and the actions of the
// windows' tool bars, with the requests they send to the local test service.
#include "chatwindowstestsupport.h"
#include "modaltestutil.h"
#include "vaddcontactdialog.h"
#include "vchatprotocolmessage.h"
#include "vchatsettings.h"
#include "vcomponentlauncher.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"
#include "vmultimessagechat.h"
#include "vtoolbar.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

using namespace vorlyn;
using namespace chatwindowstest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 AnnaId = 100011;
constexpr quint32 BertId = 100012;
constexpr quint32 CarlId = 100013;
constexpr quint32 DoraId = 100014;

void answerBox(VMessageBox *box, QDialogButtonBox::StandardButton which)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    QPushButton *button = buttons ? buttons->button(which) : nullptr;
    if (button)
        button->click();
    else
        box->close();
}

} // namespace

class tst_ChatPluginWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newChatsShareOneWindowOnlyWhenTabbed_data();
    void newChatsShareOneWindowOnlyWhenTabbed();
    void newTabShowsTheLatestHistory_data();
    void newTabShowsTheLatestHistory();
    void blockedAndStealthContactsGetTheirNotes();
    void allChatsInOwnWindowCascade_data();
    void allChatsInOwnWindowCascade();
    void tabInOwnWindowIsPlacedBesideTheOld_data();
    void tabInOwnWindowIsPlacedBesideTheOld();
    void droppedTabMovesToTheReceivingWindow();
    void droppedMultichatTabMovesWhateverTheSetting();
    void unknownDroppedTabIsIgnored();
    void moveIntoTheFirstWindow();
    void closingTheFirstWindowHandsItOn();
    void closedTabLeavesItsTable();
    void settingsChangeReachesEveryOpenTab();
    void droppedContactsOpenTheirChats();
    void activatingClearsTheUnreadMark();
    void emoticonsChangedInOneTabReachTheOthers();
    void actionsSendTheirRequests_data();
    void actionsSendTheirRequests();
    void actionsReachTheLauncher();
    void conferenceActionsChooseContactsFirst_data();
    void conferenceActionsChooseContactsFirst();
    void profileAuthorisationSendsRequestAndNote();
    void privateSessionAsksFirst_data();
    void privateSessionAsksFirst();
    void privateSessionNeedsAnOnlineContact();
    void exitClosesTheWindowAndUnknownActionsDoNothing();

private:
    VChat *windowWithTabs(const QList<VContact> &contacts, QPoint at = QPoint(0, 0));

    Fixture m_fixture;
    ChatPlugin *m_plugin = nullptr;
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
    VContact m_dora;
};

void tst_ChatPluginWindows::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(m_fixture.start());
    m_anna = serviceContact(QStringLiteral("Anna"), AnnaId);
    m_bert = serviceContact(QStringLiteral("Bert"), BertId);
    m_carl = serviceContact(QStringLiteral("Carl"), CarlId);
    m_dora = serviceContact(QStringLiteral("Dora"), DoraId, false);
}

void tst_ChatPluginWindows::cleanupTestCase()
{
    m_fixture.stop();
}

void tst_ChatPluginWindows::init()
{
    setChatSetting(QStringLiteral("tabbedchat"), true);
    setChatSetting(QStringLiteral("savehistory"), true);
    m_plugin = m_fixture.newPlugin();
}

void tst_ChatPluginWindows::cleanup()
{
    m_fixture.unloadPlugin();
    m_plugin = nullptr;
}

// A window of the plug-in holding a tab for each contact, placed and shown.
VChat *tst_ChatPluginWindows::windowWithTabs(const QList<VContact> &contacts, QPoint at)
{
    VChat *window = m_plugin->createChatWindow();
    for (const VContact &contact : contacts)
        m_plugin->openChatTab(contact, false, window);
    window->resize(300, 250);
    window->move(at);
    window->show();
    return window;
}

void tst_ChatPluginWindows::newChatsShareOneWindowOnlyWhenTabbed_data()
{
    QTest::addColumn<bool>("tabbed");
    QTest::newRow("tabbed") << true;
    QTest::newRow("untabbed") << false;
}

void tst_ChatPluginWindows::newChatsShareOneWindowOnlyWhenTabbed()
{
    QFETCH(bool, tabbed);
    setChatSetting(QStringLiteral("tabbedchat"), tabbed);
    m_plugin = m_fixture.newPlugin();
    for (quint32 id : { AnnaId, BertId, CarlId })
        QVERIFY(m_fixture.push(chatPush(id, "Hallo")));
    QList<VChat *> windows;
    for (const VContact &contact : { m_anna, m_bert, m_carl }) {
        VChatTab *tab = m_plugin->chatTab(contact);
        QVERIFY(tab && tab->chat());
        if (!windows.contains(tab->chat()))
            windows.append(tab->chat());
        // No tab offers the move: each lies in the first window, or chats are not tabbed.
        QVERIFY(!tab->showsMoveToFirstChatAction());
    }
    QCOMPARE(windows.size(), tabbed ? 1 : 3);
    QCOMPARE(windows.first(), m_plugin->firstChat());
    if (tabbed)
        QCOMPARE(windows.first()->chatTabCount(), 3);
}

void tst_ChatPluginWindows::newTabShowsTheLatestHistory_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("saveHistory");
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("firstShown");
    QTest::newRow("twelve") << 12 << true << true << 3;
    QTest::newRow("eleven") << 11 << true << true << 2;
    QTest::newRow("ten") << 10 << true << false << 1;
    QTest::newRow("history off") << 11 << false << false << 0;
}

void tst_ChatPluginWindows::newTabShowsTheLatestHistory()
{
    QFETCH(int, stored);
    QFETCH(bool, saveHistory);
    QFETCH(bool, link);
    QFETCH(int, firstShown);
    static quint32 nextId = 100100;
    const quint32 id = ++nextId;
    const VContact contact = serviceContact(QStringLiteral("Hist%1").arg(id), id);
    const VCommunicationChannel channel = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 1; i <= stored; ++i) {
        VLogger::appendChatMessage(channel, QStringLiteral("Zeile-%1-").arg(i),
            i % 2 ? Vo::IncomingCommunication : Vo::OutgoingCommunication, Vo::SingleChatType,
            start.addSecs(i * 60), QUuid());
    }
    setChatSetting(QStringLiteral("savehistory"), saveHistory);
    m_plugin = m_fixture.newPlugin();

    VChatTab *tab = m_plugin->openChatTab(contact, true);
    QVERIFY(tab);
    const QString shown = output(tab);
    QCOMPARE(shown.contains(QStringLiteral("Show the previous chat messages")), link);
    for (int i = 1; i <= stored; ++i) {
        const bool expected = firstShown > 0 && i >= firstShown;
        QVERIFY2(shown.contains(QStringLiteral("Zeile-%1-").arg(i)) == expected,
            qPrintable(QString::number(i)));
    }
    // The newest line is in sight.
    QScrollBar *bar = tab->outputView()->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
}

void tst_ChatPluginWindows::blockedAndStealthContactsGetTheirNotes()
{
    const VContact blocked = serviceContact(QStringLiteral("Blocky"), 100201);
    QVERIFY(blocked.addTag(QStringLiteral("block"), Vo::TagOption(1)));
    QVERIFY(blocked.addTag(QStringLiteral("stealth"), Vo::TagOption(1)));
    const QString blockedText = output(m_plugin->openChatTab(blocked, false));
    QVERIFY(blockedText.contains(QStringLiteral(
        "This contact is blocked and will not be able to send you further messages.")));
    QVERIFY(blockedText.contains(QStringLiteral(
        "This contact will not be able to see your status. You are invisible for him.")));
    const QString plainText = output(m_plugin->openChatTab(m_anna, false));
    QVERIFY(!plainText.contains(QStringLiteral("blocked")));
    QVERIFY(!plainText.contains(QStringLiteral("invisible")));
}

void tst_ChatPluginWindows::allChatsInOwnWindowCascade_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QList<QPoint>>("expected");
    // The offscreen screen is 800 x 800.
    QTest::newRow("top left") << QPoint(0, 0) << 4
                              << QList<QPoint> { { 50, 50 }, { 100, 100 }, { 150, 150 } };
    // Up and left; the room left is 300 pixels, six steps, and later windows share the last.
    QTest::newRow("bottom right") << QPoint(450, 450) << 9
                                  << QList<QPoint> { { 400, 400 }, { 350, 350 }, { 300, 300 },
                                         { 250, 250 }, { 200, 200 }, { 150, 150 }, { 150, 150 },
                                         { 150, 150 } };
    // Right and up: the room upwards is the smaller.
    QTest::newRow("bottom left") << QPoint(0, 450) << 9
                                 << QList<QPoint> { { 50, 400 }, { 100, 350 }, { 150, 300 },
                                        { 200, 250 }, { 250, 200 }, { 300, 150 }, { 300, 150 },
                                        { 300, 150 } };
}

void tst_ChatPluginWindows::allChatsInOwnWindowCascade()
{
    QFETCH(QPoint, start);
    QFETCH(int, tabs);
    QFETCH(QList<QPoint>, expected);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.size() != QSize(800, 800))
        QSKIP("the rows are worked out for the offscreen screen of 800 x 800");

    QList<VContact> contacts;
    for (int i = 0; i < tabs; ++i)
        contacts.append(serviceContact(QStringLiteral("Casc%1").arg(i), 100300 + i));
    VChat *window = windowWithTabs(contacts, start);
    QCOMPARE(window->chatTabCount(), tabs);
    Q_EMIT window->sendCollapsChat();

    QCOMPARE(window->chatTabCount(), 1);
    QCOMPARE(window->windowTitle(), window->chatTab(0)->title());
    QCOMPARE(window->pos(), start);
    for (int i = 1; i < tabs; ++i) {
        VChatTab *tab = m_plugin->chatTab(contacts.at(i));
        QVERIFY(tab && tab->chat() && tab->chat() != window);
        QCOMPARE(tab->chat()->chatTabCount(), 1);
        QCOMPARE(tab->chat()->pos(), expected.at(i - 1));
        QCOMPARE(tab->chat()->size(), window->size());
        QVERIFY(tab->chat()->isVisible());
        // Tabbed: every new window is not the first, so its tab offers the move back.
        QVERIFY(tab->showsMoveToFirstChatAction());
    }
}

void tst_ChatPluginWindows::tabInOwnWindowIsPlacedBesideTheOld_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("menu, room enough") << QPoint(100, 100) << QPoint(0, 0) << QPoint(150, 150);
    QTest::newRow("menu, crowded corner") << QPoint(650, 650) << QPoint(0, 0) << QPoint(600, 600);
    QTest::newRow("menu, crowded bottom left")
        << QPoint(100, 650) << QPoint(0, 0) << QPoint(150, 600);
    QTest::newRow("dragged out") << QPoint(100, 100) << QPoint(420, 230) << QPoint(420, 230);
}

void tst_ChatPluginWindows::tabInOwnWindowIsPlacedBesideTheOld()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, drop);
    QFETCH(QPoint, expected);
    if (QGuiApplication::primaryScreen()->geometry().size() != QSize(800, 800))
        QSKIP("the rows are worked out for the offscreen screen of 800 x 800");
    VChat *window = windowWithTabs({ m_anna, m_bert, m_carl }, start);
    window->setCurrentChatTab(m_plugin->chatTab(m_carl));
    Q_EMIT window->sendCollapsChat(1, drop);

    VChatTab *bert = m_plugin->chatTab(m_bert);
    QVERIFY(bert->chat() != window);
    QCOMPARE(bert->chat()->pos(), expected);
    QCOMPARE(bert->chat()->size(), window->size());
    QVERIFY(bert->chat()->isVisible());
    QCOMPARE(window->chatTabCount(), 2);
    QCOMPARE(window->windowTitle(), window->currentChatTab()->title());
    QCOMPARE(window->pos(), start);
}

void tst_ChatPluginWindows::droppedTabMovesToTheReceivingWindow()
{
    VChat *first = windowWithTabs({ m_anna, m_bert });
    VChat *second = windowWithTabs({ m_carl }, QPoint(400, 0));
    QCOMPARE(m_plugin->firstChat(), first);
    Q_EMIT second->sendLoadInChat(2, m_bert.toLocalId());
    VChatTab *bert = m_plugin->chatTab(m_bert);
    QCOMPARE(bert->chat(), second);
    QVERIFY(second->isCurrentChatTab(bert));
    QVERIFY(bert->showsMoveToFirstChatAction());
    QCOMPARE(first->chatTabCount(), 1);

    // Back into the first window: the move is no longer offered there.
    Q_EMIT first->sendLoadInChat(2, m_bert.toLocalId());
    QCOMPARE(bert->chat(), first);
    QVERIFY(!bert->showsMoveToFirstChatAction());

    // A window that gives away its last tab closes.
    const QPointer<VChat> emptied = second;
    Q_EMIT first->sendLoadInChat(2, m_carl.toLocalId());
    QCOMPARE(m_plugin->chatTab(m_carl)->chat(), first);
    QTRY_VERIFY(!emptied);
}

void tst_ChatPluginWindows::droppedMultichatTabMovesWhateverTheSetting()
{
    setChatSetting(QStringLiteral("tabbedchat"), false);
    m_plugin = m_fixture.newPlugin();
    VChat *first = windowWithTabs({ m_anna });
    VChat *second = windowWithTabs({ m_bert }, QPoint(400, 0));
    VChatTab *multichat = m_plugin->createChatTab(first);
    multichat->setMultiChatId(4711);
    multichat->setChatType(4);
    first->addChatTab(multichat);
    m_plugin->m_multichatTabs.insert(QStringLiteral("4711"), multichat);

    Q_EMIT second->sendLoadInChat(1, 4711);
    QCOMPARE(multichat->chat(), second);
    QVERIFY(second->isCurrentChatTab(multichat));
    // Untabbed: no tab offers the move.
    QVERIFY(!multichat->showsMoveToFirstChatAction());
}

void tst_ChatPluginWindows::unknownDroppedTabIsIgnored()
{
    VChat *first = windowWithTabs({ m_anna });
    VChat *second = windowWithTabs({ m_bert }, QPoint(400, 0));
    Q_EMIT second->sendLoadInChat(2, m_carl.toLocalId());
    Q_EMIT second->sendLoadInChat(1, 999);
    Q_EMIT second->sendLoadInChat(2, -5);
    QCOMPARE(first->chatTabCount(), 1);
    QCOMPARE(second->chatTabCount(), 1);
}

void tst_ChatPluginWindows::moveIntoTheFirstWindow()
{
    VChat *first = windowWithTabs({ m_anna, m_bert });
    Q_EMIT first->sendCollapsChat(1, QPoint(0, 0));
    VChatTab *bert = m_plugin->chatTab(m_bert);
    const QPointer<VChat> own = bert->chat();
    QVERIFY(own && own != first);
    QVERIFY(bert->showsMoveToFirstChatAction());

    Q_EMIT bert->sendMoveTabToFirstChat();
    QCOMPARE(bert->chat(), first);
    QCOMPARE(first->chatTabCount(), 2);
    QVERIFY(!bert->showsMoveToFirstChatAction());
    QTRY_VERIFY(!own);
}

void tst_ChatPluginWindows::closingTheFirstWindowHandsItOn()
{
    VChat *first = windowWithTabs({ m_anna });
    VChat *second = windowWithTabs({ m_bert, m_carl }, QPoint(400, 0));
    const QPointer<VChat> firstGuard = first;
    QCOMPARE(m_plugin->firstChat(), first);
    QVERIFY(m_plugin->chatTab(m_bert)->showsMoveToFirstChatAction());

    QVERIFY(first->close());
    QTRY_VERIFY(!firstGuard);
    QCOMPARE(m_plugin->firstChat(), second);
    QVERIFY(!m_plugin->chatTab(m_anna));
    QVERIFY(!m_plugin->chatTab(m_bert)->showsMoveToFirstChatAction());
    QVERIFY(!m_plugin->chatTab(m_carl)->showsMoveToFirstChatAction());

    // The last window goes too: no first window is left, and the next chat makes one.
    whenModalShows<VMessageBox>([](VMessageBox *box) { answerBox(box, QDialogButtonBox::Yes); });
    QVERIFY(second->close());
    QTRY_VERIFY(!m_plugin->firstChat());
    VChatTab *tab = m_plugin->openChatTab(m_dora, false);
    QCOMPARE(m_plugin->firstChat(), tab->chat());
}

void tst_ChatPluginWindows::closedTabLeavesItsTable()
{
    VChat *window = windowWithTabs({ m_anna, m_bert });
    VChatTab *bert = m_plugin->chatTab(m_bert);
    QVERIFY(bert);
    // Escape closes the current tab of a window with several.
    window->setCurrentChatTab(bert);
    QVERIFY(QMetaObject::invokeMethod(window, "slotKickSomeShit"));
    QTRY_VERIFY(!m_plugin->chatTab(m_bert));
    QVERIFY(m_plugin->chatTab(m_anna));
    // A new chat with the contact opens a new tab.
    VChatTab *again = m_plugin->openChatTab(m_bert, false);
    QVERIFY(again);
    QCOMPARE(again->chat(), window);
}

void tst_ChatPluginWindows::settingsChangeReachesEveryOpenTab()
{
    VChat *first = windowWithTabs({ m_anna });
    VChat *second = windowWithTabs({ m_bert }, QPoint(400, 0));
    VChatTab *multichat = m_plugin->createChatTab(second);
    multichat->setMultiChatId(12);
    multichat->setChatType(4);
    second->addChatTab(multichat);
    m_plugin->m_multichatTabs.insert(QStringLiteral("12"), multichat);
    auto *page = qobject_cast<VChatSettings *>(m_plugin->settingsWidgets().value(0).data());
    QVERIFY(page);

    setChatSetting(QStringLiteral("tabbedchat"), true);
    Q_EMIT page->sendSettingsChanged();
    QVERIFY(m_plugin->chatTab(m_bert)->showsMoveToFirstChatAction());
    QVERIFY(multichat->showsMoveToFirstChatAction());
    QVERIFY(!m_plugin->chatTab(m_anna)->showsMoveToFirstChatAction());

    setChatSetting(QStringLiteral("tabbedchat"), false);
    Q_EMIT page->sendSettingsChanged();
    QVERIFY(!m_plugin->chatTab(m_bert)->showsMoveToFirstChatAction());
    QVERIFY(!multichat->showsMoveToFirstChatAction());

    // The next chat follows the setting too: a window of its own.
    VChatTab *carl = m_plugin->openChatTab(m_carl, false);
    QVERIFY(carl->chat() != first && carl->chat() != second);
}

void tst_ChatPluginWindows::droppedContactsOpenTheirChats()
{
    VChat *window = windowWithTabs({ m_anna });
    VChat *other = windowWithTabs({ m_bert }, QPoint(400, 0));
    VContactList dropped { m_bert, m_carl, m_dora };
    Q_EMIT window->sendOpenChat(dropped);
    // Bert keeps his tab where it was; the others open here, the last one current.
    QCOMPARE(m_plugin->chatTab(m_bert)->chat(), other);
    QCOMPARE(m_plugin->chatTab(m_carl)->chat(), window);
    QCOMPARE(m_plugin->chatTab(m_dora)->chat(), window);
    QCOMPARE(m_plugin->chatTab(m_carl)->chatKind(), 0);
    QCOMPARE(window->chatTabCount(), 3);
    QVERIFY(window->isCurrentChatTab(m_plugin->chatTab(m_dora)));
}

void tst_ChatPluginWindows::activatingClearsTheUnreadMark()
{
    VChat *window = windowWithTabs({ m_anna, m_bert });
    window->setCurrentChatTab(m_plugin->chatTab(m_bert));
    QVERIFY(m_anna.setNewChatMessage(true));
    QVERIFY(m_bert.setNewChatMessage(true));
    window->hide();
    Q_EMIT window->activated();
    QVERIFY(window->isVisible());
    QVERIFY(m_bert.newChatMessage().isNull());
    // Only the current tab's contact was read.
    QVERIFY(!m_anna.newChatMessage().isNull());
    QVERIFY(m_anna.setNewChatMessage(false));
}

void tst_ChatPluginWindows::emoticonsChangedInOneTabReachTheOthers()
{
    VChat *first = windowWithTabs({ m_anna, m_bert });
    VChat *second = windowWithTabs({ m_carl }, QPoint(400, 0));
    Q_UNUSED(first)
    Q_UNUSED(second)
    VInputTextWidget *source = m_plugin->chatTab(m_anna)->inputWidget();
    QVERIFY(source);
    const QString path = QStringLiteral(":/smileys/default/smile.png");
    auto shows = [&path](VInputTextWidget *input) {
        const QList<QAction *> actions = input->toolBar()->actions(VToolBar::LeftPart);
        return std::any_of(actions.cbegin(), actions.cend(),
            [&path](const QAction *action) { return action->data().toString() == path; });
    };
    QVERIFY(!shows(m_plugin->chatTab(m_carl)->inputWidget()));
    QVERIFY(QMetaObject::invokeMethod(
        source, "addSmileyToToolBar", Q_ARG(QString, path), Q_ARG(bool, true)));
    QVERIFY(shows(source));
    QVERIFY(shows(m_plugin->chatTab(m_bert)->inputWidget()));
    QVERIFY(shows(m_plugin->chatTab(m_carl)->inputWidget()));
    // The sender's own bar was not rebuilt: it holds the emoticon once.
    const QList<QAction *> own = source->toolBar()->actions(VToolBar::LeftPart);
    QCOMPARE(std::count_if(own.cbegin(), own.cend(),
                 [&path](const QAction *action) { return action->data().toString() == path; }),
        1);
}

void tst_ChatPluginWindows::actionsSendTheirRequests_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    const quint16 chat = ts::APPL_CHAT;
    const quint16 profile = VProtocolDef::APPL_PROFILECHAT;
    QTest::newRow("shake") << "shake" << 0 << false << chat << quint16(21);
    QTest::newRow("end private session") << "exitnolog" << 0 << false << chat << quint16(5);
    QTest::newRow("leave multichat") << "exitmc" << 4 << false << chat << quint16(8);
    QTest::newRow("close own multichat") << "exitmc" << 4 << true << chat << quint16(9);
    QTest::newRow("end profile chat") << "exitep" << 3 << false << profile << quint16(5);
}

void tst_ChatPluginWindows::actionsSendTheirRequests()
{
    QFETCH(QString, action);
    QFETCH(int, kind);
    QFETCH(bool, owner);
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    VChat *window = windowWithTabs({ m_anna });
    VChatTab *tab = m_plugin->chatTab(m_anna);
    tab->setApplicationServerId(7);
    tab->setMultiChatId(88);
    tab->setMultiChatOwner(owner);
    tab->setProfileChatInfo(QStringLiteral("sitzung-1"), 4, 555);
    if (kind == 4) {
        tab->addMember(m_bert);
        tab->addMember(m_carl);
    }
    tab->setChatType(kind);
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atMultiChatChanged);

    Q_EMIT window->action(action, 0);
    QTRY_COMPARE(m_fixture.service->receivedCount(application, command), 1);
    const VTestMessage sent = m_fixture.service->received(application, command).first();
    if (command == 21 || command == 5 && application == ts::APPL_CHAT)
        QCOMPARE(sent.valueAt(0).toString(), QString::number(AnnaId));
    if (command == 5 && application == ts::APPL_CHAT)
        QCOMPARE(sent.valueAt(1).toInt(), 0);
    if (kind == 4) {
        QCOMPARE(sent.applicationServerId, quint16(7));
        QCOMPARE(sent.valueAt(0).toUInt(), 88u);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(1).value<QList<VContact>>(), QList<VContact>());
        QCOMPARE(changed.first().at(0).value<QList<VContact>>().size(), 2);
    }
    if (kind == 3) {
        QCOMPARE(sent.applicationServerId, quint16(7));
        QVERIFY(sent.toString().contains(QStringLiteral("sitzung-1")));
    }
}

void tst_ChatPluginWindows::actionsReachTheLauncher()
{
    VChat *window = windowWithTabs({ m_anna });
    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy infoCenter(launcher, &VComponentLauncher::openInfoCenter);
    QSignalSpy fileTransfer(launcher, &VComponentLauncher::openFt);
    QSignalSpy slideshow(launcher, &VComponentLauncher::openSlideshow);
    QSignalSpy screenshot(launcher, &VComponentLauncher::openSlideshowWithScreenshot);
    QSignalSpy desktopSharing(launcher, &VComponentLauncher::startDesktopSharingSession);
    Q_EMIT window->action(QStringLiteral("infocenter"), 0);
    Q_EMIT window->action(QStringLiteral("filetransfer"), 0);
    Q_EMIT window->action(QStringLiteral("desktopsharing"), 0);
    Q_EMIT window->action(QStringLiteral("slideshow"), 0);
    Q_EMIT window->action(QStringLiteral("screenshot"), 0);
    QCOMPARE(infoCenter.size(), 1);
    QCOMPARE(infoCenter.first().at(0).value<VContact>(), m_anna);
    QCOMPARE(infoCenter.first().at(1).toInt(), 0);
    QCOMPARE(fileTransfer.size(), 1);
    QCOMPARE(desktopSharing.size(), 1);
    QCOMPARE(desktopSharing.first().at(0).value<VContactList>(), VContactList { m_anna });
    QCOMPARE(slideshow.size(), 1);
    QCOMPARE(slideshow.first().at(0).value<QList<VContact>>(), QList<VContact> { m_anna });
    QCOMPARE(screenshot.size(), 1);
}

void tst_ChatPluginWindows::conferenceActionsChooseContactsFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accept");
    QTest::newRow("video conference") << "videoconference" << true;
    QTest::newRow("video conference, cancelled") << "videoconference" << false;
    QTest::newRow("message to several") << "multimessage" << true;
    QTest::newRow("message to several, cancelled") << "multimessage" << false;
}

void tst_ChatPluginWindows::conferenceActionsChooseContactsFirst()
{
    QFETCH(QString, action);
    QFETCH(bool, accept);
    VChat *window = windowWithTabs({ m_anna });
    QSignalSpy conference(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    VContactList preset;
    QString title;
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        preset = dialog->contactList();
        title = dialog->windowTitle();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    Q_EMIT window->action(action, 0);
    // The chooser starts from the tab's contact.
    QCOMPARE(preset, VContactList { m_anna });
    QCOMPARE(title, QStringLiteral("Add Contact(s)"));
    if (action == QLatin1String("videoconference")) {
        QCOMPARE(conference.size(), accept ? 1 : 0);
        if (accept) {
            const auto contacts = conference.first().at(0).value<QList<VContact>>();
            QCOMPARE(contacts, (QList<VContact> { m_anna, VContact::currentUser() }));
            QCOMPARE(conference.first().at(1).toInt(), 3);
        }
        return;
    }
    // The message window opens either way, empty when nobody was chosen.
    auto *messages = m_plugin->m_multiMessageChat.data();
    QVERIFY(messages);
    QTRY_VERIFY(messages->isVisible());
}

void tst_ChatPluginWindows::profileAuthorisationSendsRequestAndNote()
{
    VChat *window = windowWithTabs({ m_anna });
    VChatTab *tab = m_plugin->chatTab(m_anna);
    tab->setApplicationServerId(3);
    tab->setProfileChatInfo(QStringLiteral("sitzung-9"), 4, 4242);
    tab->setChatType(3);
    Q_EMIT window->action(QStringLiteral("askToAuthUser"), 0);
    const quint16 profile = VProtocolDef::APPL_PROFILECHAT;
    QTRY_COMPARE(m_fixture.service->receivedCount(profile, 6), 1);
    QTRY_COMPARE(m_fixture.service->receivedCount(profile, 4), 1);
    auto carries = [](const VTestMessage &message, const QString &text) {
        return std::any_of(message.args.cbegin(), message.args.cend(),
            [&text](const VTestArg &arg) { return arg.text().contains(text); });
    };
    const VTestMessage asked = m_fixture.service->received(profile, 6).first();
    QVERIFY(carries(asked, QStringLiteral("4242")));
    QVERIFY(carries(asked, QStringLiteral(" moechte Sie auf der Kontaktliste ...")));
    const VTestMessage note = m_fixture.service->received(profile, 4).first();
    QCOMPARE(note.applicationServerId, quint16(3));
    QVERIFY(carries(note, QStringLiteral("sitzung-9")));
    QVERIFY(carries(note, QStringLiteral("Sie erhalten jetzt eine Authorisierungsanfrage.")));
}

void tst_ChatPluginWindows::privateSessionAsksFirst_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    const QString end = QStringLiteral("Would you like to cancel the private session?");
    const QString start = QStringLiteral("Would you like to send a request to all participants?");
    QTest::newRow("start, yes") << false << true << start;
    QTest::newRow("start, no") << false << false << start;
    QTest::newRow("end, yes") << true << true << end;
    QTest::newRow("end, no") << true << false << end;
}

void tst_ChatPluginWindows::privateSessionAsksFirst()
{
    QFETCH(bool, running);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    VChat *window = windowWithTabs({ m_anna });
    m_plugin->chatTab(m_anna)->setPrivateSession(running);
    QString asked;
    QString title;
    QMessageBox::StandardButton preset = QMessageBox::NoButton;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        asked = box->text();
        title = box->title();
        preset = box->defaultButton();
        answerBox(box, yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    });
    Q_EMIT window->action(QStringLiteral("log"), 0);
    QVERIFY2(asked.contains(question), qPrintable(asked));
    QCOMPARE(title, QStringLiteral("Private Session"));
    QCOMPARE(preset, QMessageBox::No);
    const int expected = yes ? 1 : 0;
    if (expected)
        QTRY_COMPARE(m_fixture.service->receivedCount(ts::APPL_CHAT, 4), 1);
    QTest::qWait(100);
    QCOMPARE(m_fixture.service->receivedCount(ts::APPL_CHAT, 4), expected);
    if (expected) {
        const VTestMessage sent = m_fixture.service->received(ts::APPL_CHAT, 4).first();
        QCOMPARE(sent.valueAt(0).toString(), QString::number(AnnaId));
    }
}

void tst_ChatPluginWindows::privateSessionNeedsAnOnlineContact()
{
    VChat *window = windowWithTabs({ m_dora });
    QString told;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        told = box->text();
        answerBox(box, QDialogButtonBox::Ok);
    });
    Q_EMIT window->action(QStringLiteral("log"), 0);
    QVERIFY2(
        told.contains(QStringLiteral("A private session is only possible with online contacts.")),
        qPrintable(told));
    QTest::qWait(100);
    QCOMPARE(m_fixture.service->receivedCount(ts::APPL_CHAT, 4), 0);
}

void tst_ChatPluginWindows::exitClosesTheWindowAndUnknownActionsDoNothing()
{
    VChat *window = windowWithTabs({ m_anna, m_bert });
    const QPointer<VChat> guard = window;
    Q_EMIT window->action(QStringLiteral("nosuchaction"), 0);
    Q_EMIT window->action(QStringLiteral("shake"), 9);
    QTest::qWait(100);
    QCOMPARE(m_fixture.service->receivedCount(ts::APPL_CHAT, 21), 0);
    QCOMPARE(window->chatTabCount(), 2);

    // Two tabs: the window asks before it closes them all.
    whenModalShows<VMessageBox>([](VMessageBox *box) { answerBox(box, QDialogButtonBox::Yes); });
    Q_EMIT window->action(QStringLiteral("exit"), 0);
    QTRY_VERIFY(!guard);
    QVERIFY(!m_plugin->chatTab(m_anna));
    QVERIFY(!m_plugin->chatTab(m_bert));
}

QTEST_MAIN(tst_ChatPluginWindows)
#include "tst_chatpluginwindows.moc"
