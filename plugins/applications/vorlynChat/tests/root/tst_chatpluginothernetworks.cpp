// Chats with contacts of other networks: messages and typing notices that the IM accounts hand
// to the chat plug-in through the process-wide relay, shown in the contact's tab and written to
// the real history file of the test's own folders.
#include "chatplugin.h"
#include "debuglinecapture.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vimccommunication.h"
#include "vlogger.h"
#include "vsettings.h"
#include "vstatusbar.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

constexpr quint32 ImcOwnId = 100001;
const QString ImcOwnAccount = QStringLiteral("me@jabber.example.org");

// A buddy on another network as the IM accounts store one: its address in the user's account.
VCommunicationChannel imcBuddy(const QString &nickname, Vo::CommunicationChannelType type)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    const QString id = nickname.toLower() + QStringLiteral("@jabber.example.org");
    contact.addCommunicationChannel(type, id, ImcOwnAccount);
    return contact.communicationChannel(type, id);
}

VCommunicationChannel imcAccount(Vo::CommunicationChannelType type, const QString &id)
{
    VCommunicationChannel account;
    account.setType(type);
    account.setId(id);
    account.setAccountId(id);
    return account;
}

QString imcOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

void imcSay(
    const VCommunicationChannel &account, const VCommunicationChannel &buddy, const QString &text)
{
    // The IM accounts pass a single space as the message's second form.
    Q_EMIT VImcCommunication::instance()->signalImcMessage(
        account, buddy, QStringLiteral(" "), text);
}

} // namespace

class tst_ChatPluginOtherNetworks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstMessageOpensAnAlertingTabWithHistory();
    void messageIsPlainTextAndLogged();
    void messageInTheShownTabIsNotMarkedNew_data();
    void messageInTheShownTabIsNotMarkedNew();
    void laterMessagesGoToTheOpenTab();
    void privateTabShowsButDoesNotLog();
    void historySettingOffLogsNothing();
    void buddyWithoutAContactIsDropped();
    void typingShowsOnlyInTheCurrentTab_data();
    void typingShowsOnlyInTheCurrentTab();
    void debugLinesCarryNoMessageText();

private:
    std::unique_ptr<ChatPlugin> m_plugin;
    VCommunicationChannel m_account;
};

void tst_ChatPluginOtherNetworks::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(VBaseUserModel::initialize(QString::number(ImcOwnId)));
    VLogger::initialize(QString::number(ImcOwnId));
    m_account = imcAccount(Vo::JabberRovedavov, ImcOwnAccount);
}

void tst_ChatPluginOtherNetworks::cleanupTestCase()
{
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginOtherNetworks::init()
{
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginOtherNetworks::cleanup()
{
    m_plugin->unload();
    m_plugin.reset();
}

void tst_ChatPluginOtherNetworks::firstMessageOpensAnAlertingTabWithHistory()
{
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Anna"), Vo::JabberRovedavov);
    const VContact anna = buddy.contact();
    VLogger::appendChatMessage(buddy, QStringLiteral("Letzte Woche"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::currentDateTime().addDays(-7), QUuid());

    imcSay(m_account, buddy, QStringLiteral("Hallo von Jabber"));
    VChatTab *tab = m_plugin->chatTab(anna);
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), 1);
    const QString output = imcOutput(tab);
    QVERIFY(output.indexOf(QStringLiteral("Letzte Woche")) >= 0);
    QVERIFY(output.indexOf(QStringLiteral("Hallo von Jabber"))
        > output.indexOf(QStringLiteral("Letzte Woche")));
    // Its own window, there but minimised and without taking the focus.
    VChat *window = tab->chat();
    QVERIFY(window);
    QCOMPARE(window->chatTabCount(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMinimized());
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!anna.newChatMessage().isNull());
    QCOMPARE(m_plugin->imcAccount(buddy), m_account);
}

void tst_ChatPluginOtherNetworks::messageIsPlainTextAndLogged()
{
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Bert"), Vo::IcqRovedavov);
    const QString text = QStringLiteral("<b>1 < 2 & 3</b> <a href=\"https://evil.example\">x</a>\n"
                                        "zweite Zeile");
    imcSay(m_account, buddy, text);
    VChatTab *tab = m_plugin->chatTab(buddy.contact());
    QVERIFY(tab);
    // What looks like mark-up is shown as it was typed, its line break kept.
    const QString output = imcOutput(tab);
    QVERIFY2(
        output.contains(QStringLiteral("<b>1 < 2 & 3</b> <a href=\"https://evil.example\">x</a>")),
        qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("\nzweite Zeile")));
    QVERIFY(!tab->outputView()->toHtml().contains(QStringLiteral("href=\"https://evil.example")));

    const QList<MessageStruct> history = VLogger::lastMessages(buddy.contact(), 5);
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().direction, Vo::IncomingCommunication);
    QCOMPARE(history.first().chatType, Vo::SingleChatType);
    QCOMPARE(history.first().channelType, Vo::IcqRovedavov);
    QVERIFY2(
        history.first().message.contains(QStringLiteral("&lt;b&gt;1 &lt; 2 &amp; 3&lt;/b&gt;")),
        qPrintable(history.first().message));
    QVERIFY(history.first().message.contains(QStringLiteral("<br>zweite Zeile")));
    QVERIFY(qAbs(history.first().created.secsTo(QDateTime::currentDateTime())) < 60);
}

void tst_ChatPluginOtherNetworks::messageInTheShownTabIsNotMarkedNew_data()
{
    QTest::addColumn<bool>("activeWindow");
    QTest::addColumn<bool>("currentTab");
    QTest::addColumn<bool>("marked");
    QTest::newRow("current tab of the active window") << true << true << false;
    QTest::newRow("other tab of the active window") << true << false << true;
    QTest::newRow("current tab of an inactive window") << false << true << true;
}

void tst_ChatPluginOtherNetworks::messageInTheShownTabIsNotMarkedNew()
{
    QFETCH(bool, activeWindow);
    QFETCH(bool, currentTab);
    QFETCH(bool, marked);
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Carla"), Vo::AimRovedavov);
    const VCommunicationChannel other = imcBuddy(QStringLiteral("Dirk"), Vo::AimRovedavov);
    VChatTab *tab = m_plugin->openChatTab(buddy.contact(), false);
    VChatTab *otherTab = m_plugin->openChatTab(other.contact(), false);
    QVERIFY(tab && otherTab);
    QCOMPARE(tab->chat(), otherTab->chat());
    VChat *window = tab->chat();
    window->setCurrentChatTab(currentTab ? tab : otherTab);
    QWidget focus;
    if (activeWindow) {
        window->show();
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
    } else {
        focus.show();
        QApplication::setActiveWindow(&focus);
        QTRY_VERIFY(!window->isActiveWindow());
    }
    buddy.contact().setNewChatMessage(false);
    imcSay(m_account, buddy, QStringLiteral("Siehst du das?"));
    QVERIFY(imcOutput(tab).contains(QStringLiteral("Siehst du das?")));
    QCOMPARE(!buddy.contact().newChatMessage().isNull(), marked);
    // The blinking of an active window ends on its own.
    window->hide();
}

void tst_ChatPluginOtherNetworks::laterMessagesGoToTheOpenTab()
{
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Emma"), Vo::MsnRovedavov);
    imcSay(m_account, buddy, QStringLiteral("eins"));
    const QPointer<VChatTab> tab = m_plugin->chatTab(buddy.contact());
    QVERIFY(tab);
    // The second message comes through another of the user's accounts: the answer goes back
    // through that one.
    const VCommunicationChannel second = imcAccount(Vo::MsnRovedavov, QStringLiteral("me2"));
    imcSay(second, buddy, QStringLiteral("zwei"));
    QCOMPARE(m_plugin->chatTab(buddy.contact()), tab.data());
    QCOMPARE(tab->chat()->chatTabCount(), 1);
    QCOMPARE(imcOutput(tab).count(QStringLiteral("eins")), 1);
    QVERIFY(imcOutput(tab).contains(QStringLiteral("zwei")));
    QCOMPARE(m_plugin->imcAccount(buddy), second);
    QCOMPARE(VLogger::lastMessages(buddy.contact(), 5).size(), 2);
}

void tst_ChatPluginOtherNetworks::privateTabShowsButDoesNotLog()
{
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Fritz"), Vo::YahooRovedavov);
    VChatTab *tab = m_plugin->openChatTab(buddy.contact(), false);
    QVERIFY(tab);
    tab->setPrivateSession(true);
    imcSay(m_account, buddy, QStringLiteral("unter uns"));
    QVERIFY(imcOutput(tab).contains(QStringLiteral("unter uns")));
    QVERIFY(VLogger::lastMessages(buddy.contact(), 5).isEmpty());
}

void tst_ChatPluginOtherNetworks::historySettingOffLogsNothing()
{
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("chat/savehistory"), false);
    }
    m_plugin->unload();
    m_plugin = std::make_unique<ChatPlugin>();
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Gabi"), Vo::YahooRovedavov);
    imcSay(m_account, buddy, QStringLiteral("nicht aufschreiben"));
    QVERIFY(imcOutput(m_plugin->chatTab(buddy.contact()))
                .contains(QStringLiteral("nicht aufschreiben")));
    QVERIFY(VLogger::lastMessages(buddy.contact(), 5).isEmpty());
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QStringLiteral("chat/savehistory"), true);
}

void tst_ChatPluginOtherNetworks::buddyWithoutAContactIsDropped()
{
    VCommunicationChannel stranger;
    stranger.setType(Vo::JabberRovedavov);
    stranger.setId(QStringLiteral("stranger@jabber.example.org"));
    stranger.setAccountId(ImcOwnAccount);
    imcSay(m_account, stranger, QStringLiteral("wer bin ich"));
    QVERIFY(!m_plugin->firstChat());
    QCOMPARE(m_plugin->imcAccount(stranger), m_account);
}

void tst_ChatPluginOtherNetworks::typingShowsOnlyInTheCurrentTab_data()
{
    QTest::addColumn<bool>("tabOpen");
    QTest::addColumn<bool>("currentTab");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("current tab") << true << true << true << "&lt;Hanna&gt; is typing ...";
    QTest::newRow("stopped typing") << true << true << false << "";
    QTest::newRow("other tab current") << true << false << true << "";
    QTest::newRow("no tab") << false << false << true << "";
}

void tst_ChatPluginOtherNetworks::typingShowsOnlyInTheCurrentTab()
{
    QFETCH(bool, tabOpen);
    QFETCH(bool, currentTab);
    QFETCH(bool, typing);
    QFETCH(QString, shown);
    const VCommunicationChannel buddy
        = imcBuddy(QStringLiteral("<Hanna>"), Vo::GoogleTalkRovedavov);
    const VCommunicationChannel other = imcBuddy(QStringLiteral("Ida"), Vo::GoogleTalkRovedavov);
    VChat *window = nullptr;
    if (tabOpen) {
        VChatTab *tab = m_plugin->openChatTab(buddy.contact(), false);
        VChatTab *otherTab = m_plugin->openChatTab(other.contact(), false);
        window = tab->chat();
        window->setCurrentChatTab(currentTab ? tab : otherTab);
        window->statusBar()->clearMessage();
    }
    Q_EMIT VImcCommunication::instance()->signalImcTyping(m_account, buddy, typing);
    QCOMPARE(m_plugin->imcAccount(buddy), m_account);
    if (!tabOpen) {
        QVERIFY(!m_plugin->firstChat());
        return;
    }
    QCOMPARE(window->statusBar()->currentMessage(), shown);
    if (!shown.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(window->statusBar()->currentMessage().isEmpty(), 4000);
}

void tst_ChatPluginOtherNetworks::debugLinesCarryNoMessageText()
{
    auto capture = std::make_unique<DebugLineCapture>();
    const VCommunicationChannel buddy = imcBuddy(QStringLiteral("Geheimrat"), Vo::QQRovedavov);
    imcSay(m_account, buddy, QStringLiteral("Geheimnis-4711"));
    VCommunicationChannel stranger = buddy;
    stranger.setId(QStringLiteral("geheim@example.org"));
    stranger.setContact(VContact());
    imcSay(m_account, stranger, QStringLiteral("Geheimnis-4712"));
    const QStringList captured = capture->lines();
    capture.reset();
    QVERIFY(m_plugin->chatTab(buddy.contact()));
    for (const QString &line : std::as_const(captured))
        QVERIFY2(!line.contains(QStringLiteral("Geheim"), Qt::CaseInsensitive), qPrintable(line));
}

QTEST_MAIN(tst_ChatPluginOtherNetworks)
#include "tst_chatpluginothernetworks.moc"
