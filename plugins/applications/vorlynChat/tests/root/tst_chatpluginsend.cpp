// The chat plug-in's sending side against the local test service through the real server
// connection: messages typed in a one-to-one tab, their forms, size limit and history lines, the
// answers of the service's chat router, typing notices in both directions of other networks, the
// messages other components send, and the telephone and file links of chat messages.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "recordingopener.h"
#include "vbasedata.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcountry.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vlogger.h"
#include "vsettings.h"
#include "vtestchatrouter.h"
#include "vtestprotocol.h"
#include "vtestresultset.h"
#include "vtestservice.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 SendOwnId = 100001;
constexpr quint32 SendBobId = 100002;
const QString SendOfflineNote = QStringLiteral(
    "The user is currently offline and will receive your message as soon as they go online again.");
const QString SendFailedNote = QStringLiteral("The message could not be transmitted.");

// One table of the service's reference data, as its views send it.
QByteArray sendReferenceTable(const QList<QByteArray> &columns, const QList<QByteArrayList> &rows)
{
    VTestResultSet set(columns);
    for (const QByteArrayList &row : rows)
        set.addRow(row);
    return set.toBytes();
}

VContact sendServiceContact(const QString &nickname, quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    contact.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(id), VBaseUserModel::currentUserVorlynId());
    return contact;
}

// A contact of another network, in the user's default account there.
VContact sendContactWithChannel(
    const QString &nickname, Vo::CommunicationChannelType type, const QString &id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    return VBaseUserModel::addOrUpdateCommunicationChannel(channel) ? contact : VContact(-1);
}

// Counts the moves of a window.
class SendMoveCounter : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            ++moves;
        return QObject::eventFilter(watched, event);
    }
};

QString sendOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

// Records the texts of every modal box that opens and closes it, for as long as it lives.
class SendBoxRecorder
{
public:
    SendBoxRecorder()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            QStringList texts;
            for (const QLabel *label : box->findChildren<QLabel *>())
                texts << label->text();
            m_boxes << texts.join(QLatin1Char('|'));
            box->reject();
        });
        m_poll.start();
    }
    QStringList boxes() const { return m_boxes; }

private:
    QTimer m_poll;
    QStringList m_boxes;
};

} // namespace

class tst_ChatPluginSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typedMessageGoesOutAndIntoTheHistory();
    void sizeLimit_data();
    void sizeLimit();
    void formFollowsThePeersClient_data();
    void formFollowsThePeersClient();
    void correctionReplacesTheLastHistoryLine();
    void historyIsKeptOnlyWhenWanted_data();
    void historyIsKeptOnlyWhenWanted();
    void offlineRecipientIsToldOnce_data();
    void offlineRecipientIsToldOnce();
    void sendingWhileOfflineShowsTheFailure();
    void typingNoticeGoesToTheService();
    void multichatTabSendsToItsSession();
    void icqTypingStopsOnceAfterTheDelay();
    void thirdShakeInARowIsIgnored();
    void otherNetworkMessageIsRelayedUnescaped();
    void otherComponentsMessageIsSentQuietly_data();
    void otherComponentsMessageIsSentQuietly();
    void fileLinkRevealsOnlyAnExistingLocalFile_data();
    void fileLinkRevealsOnlyAnExistingLocalFile();
    void telephoneLinkCallsTheMatchingPhoneChannel_data();
    void telephoneLinkCallsTheMatchingPhoneChannel();

private:
    bool login(quint32 userId);
    bool logout();
    VChatTab *openBobTab();
    QList<VTestMessage> waitForSent(int count);
    void setBobClient(Vo::ClientSystem client, Vo::CommunicationChannelStatus status);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<ChatPlugin> m_plugin;
    RecordingOpener m_opener;
    VContact m_bob;
    VContact m_carla;
};

void tst_ChatPluginSend::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    // The desktop's opener records what it is given; no file manager answers on a bus.
    QVERIFY(m_opener.install());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    QVERIFY(VBaseUserModel::initialize(QString::number(SendOwnId)));
    VLogger::initialize(QString::number(SendOwnId));
    m_bob = sendServiceContact(QStringLiteral("Bob"), SendBobId);

    // Carla has a landline and a mobile number, in the store's normalised form.
    m_carla = VBaseUserModel::createContact(QStringLiteral("Carla"), QString());
    m_carla.addCommunicationChannel(
        Vo::LandlinePhone, QStringLiteral("+49301234567"), QStringLiteral("local"));
    m_carla.addCommunicationChannel(
        Vo::MobilePhone, QStringLiteral("+491702223333"), QStringLiteral("local"));

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account own;
    own.userId = SendOwnId;
    own.password = QByteArrayLiteral("secret");
    own.country = QStringLiteral("DE");
    m_service->addAccount(own);
    m_service->addAccounts({ SendBobId }, QByteArrayLiteral("secret"));
    // The reference data that telephone numbers are read with: the country tables and the user's
    // country, fetched after the login as in the program.
    VTestService::Reply versions;
    versions.args = QList<VTestArg> { { 32, 100,
        sendReferenceTable({ "VIEWNAME", "VERSION" },
            { { "languages", "1" }, { "COUNTRIES", "1" }, { "CALLPLAN", "1" } }) } };
    m_service->setReply(21, 4, versions);
    VTestService::Reply views;
    views.args = QList<VTestArg> { { 32, 100,
        sendReferenceTable(
            { "ID", "COMM_GEN_ID", "CAPTION", "ISOCODE", "ISO", "CODE", "NPREFIX", "IPREFIX" },
            { { "80", "2", "Deutschland", "de", "DE", "49", "0", "00" },
                { "14", "3", "Oesterreich", "AT", "AT", "43", "0", "00" } }) } };
    m_service->setReply(21, 2, views);
    VBaseData::instance()->init();
    useShortIntervals(*m_service);
    QVERIFY(login(SendOwnId));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

void tst_ChatPluginSend::cleanupTestCase()
{
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginSend::init()
{
    setBobClient(Vo::Windows, Vo::ChannelOnline);
    m_service->clearReceived();
    m_service->chatRouter().setEnabled(false);
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginSend::cleanup()
{
    if (m_plugin) {
        m_plugin->unload();
        m_plugin.reset();
    }
    m_service->chatRouter().setEnabled(false);
    m_service->chatRouter().clear();
    if (!VCommMain::instance().isOnline())
        QVERIFY(login(SendOwnId));
}

bool tst_ChatPluginSend::login(quint32 userId)
{
    return loginOnlineAndWait(*m_service, userId, QByteArrayLiteral("secret"));
}

bool tst_ChatPluginSend::logout()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    return comm.logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

VChatTab *tst_ChatPluginSend::openBobTab()
{
    Q_EMIT VComponentLauncher::instance()->openChat(
        m_bob.defaultCommunicationChannel(Vo::VorlynRovedavov));
    return m_plugin->chatTab(m_bob);
}

QList<VTestMessage> tst_ChatPluginSend::waitForSent(int count)
{
    (void)QTest::qWaitFor(
        [&] { return m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE) >= count; },
        10000);
    return m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
}

void tst_ChatPluginSend::setBobClient(
    Vo::ClientSystem client, Vo::CommunicationChannelStatus status)
{
    VCommunicationChannel channel = m_bob.defaultCommunicationChannel(Vo::VorlynRovedavov);
    channel.setClientType(client);
    channel.setStatus(status);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    QCOMPARE(m_bob.defaultCommunicationChannel(Vo::VorlynRovedavov).clientType(),
        status == Vo::ChannelOffline ? Vo::UnknownClientSystem : client);
    m_bob.setValue(int(status), Vo::StatusRole);
}

void tst_ChatPluginSend::typedMessageGoesOutAndIntoTheHistory()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    const int before = VLogger::lastMessages(m_bob, 100).size();
    tab->slotMessage(QStringLiteral("<b>Guten Morgen</b>"), QStringLiteral("Guten Morgen"));
    const QList<VTestMessage> sent = waitForSent(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().find(ts::DF_TOUSERID)->value.toUInt(), SendBobId);
    QVERIFY(sent.first().find(ts::DF_MESSAGE)->text().contains(QStringLiteral("Guten Morgen")));
    QVERIFY(!sent.first().find(VProtocolDef::DF_FLAGS));

    const QList<MessageStruct> history = VLogger::lastMessages(m_bob, 100);
    QCOMPARE(history.size(), before + 1);
    QCOMPARE(history.last().direction, Vo::OutgoingCommunication);
    QVERIFY(history.last().message.contains(QStringLiteral("<b>Guten Morgen</b>")));
    QVERIFY(sendOutput(tab).contains(QStringLiteral("Guten Morgen")));
    QVERIFY(!sendOutput(tab).contains(SendFailedNote));
    QVERIFY(!sendOutput(tab).contains(SendOfflineNote));
}

void tst_ChatPluginSend::sizeLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("sent");
    QTest::newRow("just below 99 KiB") << 101375 << true;
    QTest::newRow("99 KiB") << 101376 << false;
    QTest::newRow("far above") << 300000 << false;
}

void tst_ChatPluginSend::sizeLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, sent);
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    const int before = VLogger::lastMessages(m_bob, 1000).size();
    const QString text(bytes, QLatin1Char('x'));
    SendBoxRecorder boxes;
    Q_EMIT tab->sendHtml(text, text, false);

    if (sent) {
        const QList<VTestMessage> messages = waitForSent(1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().find(ts::DF_MESSAGE)->value.toByteArray().size(), bytes);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(VLogger::lastMessages(m_bob, 1000).size(), before + 1);
    } else {
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().contains(
            QStringLiteral("Your message is larger than 100kb and cannot be send.")));
        QVERIFY(boxes.boxes().first().contains(QStringLiteral("Error")));
        // A refused message is neither sent nor written to the history.
        QTest::qWait(200);
        QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
        QCOMPARE(VLogger::lastMessages(m_bob, 1000).size(), before);
    }
}

void tst_ChatPluginSend::formFollowsThePeersClient_data()
{
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("desktop client") << int(Vo::Windows) << int(Vo::ChannelOnline) << true;
    QTest::newRow("mobile phone") << int(Vo::Mobile) << int(Vo::ChannelOnline) << false;
    QTest::newRow("short-message client") << int(Vo::VorlynMe) << int(Vo::ChannelOnline) << false;
    QTest::newRow("android") << int(Vo::Android) << int(Vo::ChannelOnline) << false;
    QTest::newRow("desktop client, offline")
        << int(Vo::Windows) << int(Vo::ChannelOffline) << false;
}

void tst_ChatPluginSend::formFollowsThePeersClient()
{
    QFETCH(int, client);
    QFETCH(int, status);
    QFETCH(bool, withPicture);
    setBobClient(Vo::ClientSystem(client), Vo::CommunicationChannelStatus(status));
    QTemporaryDir dir;
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = dir.filePath(QStringLiteral("punkt.png"));
    QVERIFY(image.save(picture, "PNG"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    const QString html = QStringLiteral("Sieh mal <img src=\"%1\"> hier").arg(picture);
    Q_EMIT tab->sendHtml(QStringLiteral("Sieh mal  hier"), html, false);
    const QList<VTestMessage> sent = waitForSent(1);
    QCOMPARE(sent.size(), 1);
    const VTestMessage &message = sent.first();
    const QString text = message.find(ts::DF_MESSAGE)->text();
    QVERIFY(text.contains(QStringLiteral("Sieh mal")));
    QVERIFY2(!text.contains(picture), qPrintable(text));
    bool carriesPicture = false;
    for (const VTestArg &arg : message.args)
        carriesPicture = carriesPicture || arg.value.toByteArray() == bytes;
    QCOMPARE(carriesPicture, withPicture);
    QCOMPARE(text.contains(QStringLiteral("%1")), withPicture);
    // The history keeps the message as the user wrote it.
    QVERIFY(VLogger::lastMessages(m_bob, 1).first().message.contains(picture));
}

void tst_ChatPluginSend::correctionReplacesTheLastHistoryLine()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    Q_EMIT tab->sendHtml(QStringLiteral("Treffen um 5"), QStringLiteral("Treffen um 5"), false);
    QCOMPARE(waitForSent(1).size(), 1);
    const int lines = VLogger::lastMessages(m_bob, 1000).size();
    Q_EMIT tab->sendHtml(QStringLiteral("Treffen um 6"), QStringLiteral("Treffen um 6"), true);
    const QList<VTestMessage> sent = waitForSent(2);
    QCOMPARE(sent.size(), 2);
    QVERIFY(sent.at(1).find(VProtocolDef::DF_FLAGS));
    QCOMPARE(sent.at(1).find(VProtocolDef::DF_FLAGS)->value.toUInt(), 1u);

    const QList<MessageStruct> history = VLogger::lastMessages(m_bob, 1000);
    QCOMPARE(history.size(), lines);
    QVERIFY(history.last().message.startsWith(QStringLiteral("Treffen um 6")));
    QVERIFY(history.last().message.contains(QStringLiteral(":/textalteration-12x12.png")));
}

void tst_ChatPluginSend::historyIsKeptOnlyWhenWanted_data()
{
    QTest::addColumn<bool>("privateSession");
    QTest::addColumn<bool>("saveHistory");
    QTest::addColumn<bool>("logged");
    QTest::newRow("usual") << false << true << true;
    QTest::newRow("private session") << true << true << false;
    QTest::newRow("history off") << false << false << false;
}

void tst_ChatPluginSend::historyIsKeptOnlyWhenWanted()
{
    QFETCH(bool, privateSession);
    QFETCH(bool, saveHistory);
    QFETCH(bool, logged);
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("chat/savehistory"), saveHistory);
    }
    m_plugin->unload();
    m_plugin = std::make_unique<ChatPlugin>();
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    tab->setPrivateSession(privateSession);
    const int before = VLogger::lastMessages(m_bob, 1000).size();
    Q_EMIT tab->sendHtml(QStringLiteral("Unter uns"), QStringLiteral("Unter uns"), false);
    QCOMPARE(waitForSent(1).size(), 1);
    QCOMPARE(VLogger::lastMessages(m_bob, 1000).size(), before + (logged ? 1 : 0));
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QStringLiteral("chat/savehistory"), true);
}

void tst_ChatPluginSend::offlineRecipientIsToldOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("believed online") << int(Vo::ChannelOnline);
    QTest::newRow("known offline") << int(Vo::ChannelOffline);
}

void tst_ChatPluginSend::offlineRecipientIsToldOnce()
{
    QFETCH(int, status);
    setBobClient(Vo::Windows, Vo::CommunicationChannelStatus(status));
    // Bob is not logged in: the router keeps the message and answers with code 2.
    m_service->chatRouter().setEnabled(true);
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    Q_EMIT tab->sendHtml(QStringLiteral("Bist du da?"), QStringLiteral("Bist du da?"), false);
    QTRY_COMPARE(m_service->chatRouter().kept(SendBobId).size(), 1);
    QTRY_COMPARE(sendOutput(tab).count(SendOfflineNote), 1);
    QTest::qWait(300);
    QCOMPARE(sendOutput(tab).count(SendOfflineNote), 1);
}

void tst_ChatPluginSend::sendingWhileOfflineShowsTheFailure()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    QVERIFY(logout());
    const int before = VLogger::lastMessages(m_bob, 1000).size();
    Q_EMIT tab->sendHtml(QStringLiteral("Hallo"), QStringLiteral("Hallo"), false);
    QCOMPARE(sendOutput(tab).count(SendFailedNote), 1);
    // Still handed over and written to the history: the connection holds the request and sends
    // it once the user is back.
    QCOMPARE(VLogger::lastMessages(m_bob, 1000).size(), before + 1);
    QVERIFY(login(SendOwnId));
    QCOMPARE(waitForSent(1).size(), 1);
}

void tst_ChatPluginSend::typingNoticeGoesToTheService()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    Q_EMIT tab->typing();
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING), 1);
    const VTestMessage typing = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING).first();
    QCOMPARE(typing.find(ts::DF_TOUSERID)->value.toUInt(), SendBobId);
}

void tst_ChatPluginSend::multichatTabSendsToItsSession()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    tab->setChatType(4);
    tab->setApplicationServerId(7);
    tab->setMultiChatId(4711);
    Q_EMIT tab->typing();
    Q_EMIT tab->sendHtml(QStringLiteral("Runde"), QStringLiteral("<i>Runde</i>"), false);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_MULTICHATTYPING), 1);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMULTICHATMESSAGE), 1);
    const VTestMessage message
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMULTICHATMESSAGE).first();
    QCOMPARE(message.applicationServerId, quint16(7));
    QVERIFY(message.find(ts::DF_MESSAGE)->text().contains(QStringLiteral("Runde")));
    // Nothing of it went to the one-to-one partner.
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING), 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
}

void tst_ChatPluginSend::icqTypingStopsOnceAfterTheDelay()
{
    const VContact icq = sendContactWithChannel(
        QStringLiteral("Ida"), Vo::IcqRovedavov, QStringLiteral("123456789"));
    const VCommunicationChannel channel = icq.defaultCommunicationChannel(Vo::IcqRovedavov);
    QVERIFY(channel.isValid());
    m_plugin->setTypingStopDelay(300);
    Q_EMIT VComponentLauncher::instance()->openChat(channel);
    VChatTab *tab = m_plugin->chatTab(icq);
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), 1);

    QList<bool> notices;
    const QMetaObject::Connection relay
        = connect(VImcCommunication::instance(), &VImcCommunication::signalChatTyping, this,
            [&notices, channel](VCommunicationChannel, VCommunicationChannel to, bool typing) {
                if (to == channel)
                    notices << typing;
            });
    QElapsedTimer clock;
    clock.start();
    Q_EMIT tab->typing();
    Q_EMIT tab->typing();
    QCOMPARE(notices, (QList<bool> { true, true }));
    QTRY_COMPARE(notices.size(), 3);
    QVERIFY(clock.elapsed() >= 290);
    QCOMPARE(notices.last(), false);
    QTest::qWait(500);
    QCOMPARE(notices.size(), 3);
    disconnect(relay);
    // Nothing went to the service for a contact of another network.
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING), 0);
}

void tst_ChatPluginSend::thirdShakeInARowIsIgnored()
{
    VTestMessage push(ts::APPL_CHAT, VTestChatRouter::PushMessage);
    push.add(ts::DT_UINT32, ts::DF_USERID, SendBobId);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArrayLiteral("Achtung"));
    m_service->sendPush(push);
    VChatTab *tab = nullptr;
    QTRY_VERIFY((tab = m_plugin->chatTab(m_bob)) && tab->chat());
    VChat *window = tab->chat();
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    SendMoveCounter counter;
    window->installEventFilter(&counter);

    VTestMessage shake(ts::APPL_CHAT, VTestChatRouter::PushChatAction);
    shake.add(ts::DT_UINT32, ts::DF_USERID, SendBobId);
    shake.add(ts::DT_UINT32, ts::DF_ACTION, 1u);
    // The first shake opens a window of ten seconds; the second inside it still shakes but
    // blocks the next ones for a minute.
    QList<int> moved;
    for (int i = 0; i < 3; ++i) {
        counter.moves = 0;
        const quint32 id = m_service->sendPush(shake);
        QTRY_VERIFY(m_service->answerTo(id).has_value());
        // Until the window is still again.
        QElapsedTimer clock;
        clock.start();
        int before = -1;
        while (counter.moves != before && clock.elapsed() < 10000) {
            before = counter.moves;
            QTest::qWait(400);
        }
        moved << counter.moves;
    }
    window->removeEventFilter(&counter);
    QVERIFY2(moved.at(0) > 0 && moved.at(1) > 0 && moved.at(2) == 0,
        qPrintable(QStringLiteral("%1 %2 %3").arg(moved.at(0)).arg(moved.at(1)).arg(moved.at(2))));
}

void tst_ChatPluginSend::otherNetworkMessageIsRelayedUnescaped()
{
    const VContact icq = sendContactWithChannel(
        QStringLiteral("Jan"), Vo::IcqRovedavov, QStringLiteral("987654321"));
    const VCommunicationChannel channel = icq.defaultCommunicationChannel(Vo::IcqRovedavov);
    Q_EMIT VComponentLauncher::instance()->openChat(channel);
    VChatTab *tab = m_plugin->chatTab(icq);
    QVERIFY(tab);
    QStringList relayed;
    const QMetaObject::Connection relay
        = connect(VImcCommunication::instance(), &VImcCommunication::signalChatMessage, this,
            [&relayed](VCommunicationChannel, VCommunicationChannel, QString text, QString) {
                relayed << text;
            });
    Q_EMIT tab->sendHtml(
        QStringLiteral("a &lt; b &amp;&gt; c"), QStringLiteral("a &lt; b &amp;&gt; c"), false);
    disconnect(relay);
    QCOMPARE(relayed, QStringList { QStringLiteral("a < b &> c") });
    QCOMPARE(VLogger::lastMessages(icq, 1).size(), 1);
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE), 0);
}

void tst_ChatPluginSend::otherComponentsMessageIsSentQuietly_data()
{
    QTest::addColumn<int>("client");
    QTest::addColumn<bool>("plain");
    QTest::newRow("desktop client") << int(Vo::Windows) << false;
    QTest::newRow("iPhone") << int(Vo::IPhone) << true;
}

void tst_ChatPluginSend::otherComponentsMessageIsSentQuietly()
{
    QFETCH(int, client);
    QFETCH(bool, plain);
    setBobClient(Vo::ClientSystem(client), Vo::ChannelOnline);
    const QString html = QStringLiteral("Einladung<br>f&uuml;r <img src=\":/unknown.png\"> morgen");
    VInputTextEdit edit;
    const QString offline = edit.makeOfflineMessage(html);
    QVERIFY(offline != html);
    const int before = VLogger::lastMessages(m_bob, 1000).size();
    VComponentCommunication::emitSendChatMessage(m_bob, html);
    const QList<VTestMessage> sent = waitForSent(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().find(ts::DF_TOUSERID)->value.toUInt(), SendBobId);
    QCOMPARE(sent.first().find(ts::DF_MESSAGE)->text(), plain ? offline : html);
    // No tab, no history line, nothing shown.
    QVERIFY(!m_plugin->chatTab(m_bob));
    QCOMPARE(VLogger::lastMessages(m_bob, 1000).size(), before);
}

void tst_ChatPluginSend::fileLinkRevealsOnlyAnExistingLocalFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("existing file") << "existing" << true;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("relative path") << "relative" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void tst_ChatPluginSend::fileLinkRevealsOnlyAnExistingLocalFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, revealed);
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("bericht.txt"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QString path = existing;
    if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("fehlt.txt"));
    else if (kind == QLatin1String("relative"))
        path = QStringLiteral("bericht.txt");
    else if (kind == QLatin1String("folder"))
        path = dir.path();
    m_opener.clear();
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("vorlyn://openFile#") + path)));
    if (revealed) {
        QTRY_COMPARE(m_opener.opened().size(), 1);
        QVERIFY2(
            m_opener.opened().first().contains(dir.path()), qPrintable(m_opener.opened().first()));
    } else {
        QTest::qWait(300);
        QVERIFY(m_opener.opened().isEmpty());
    }
}

void tst_ChatPluginSend::telephoneLinkCallsTheMatchingPhoneChannel_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::newRow("landline, national form")
        << "sip:030 123 4567" << int(Vo::LandlinePhone) << "+49301234567";
    QTest::newRow("second channel, national form")
        << "sip:0170 2223333" << int(Vo::MobilePhone) << "+491702223333";
    QTest::newRow("second channel, international form")
        << "sips:+491702223333" << int(Vo::MobilePhone) << "+491702223333";
    QTest::newRow("second channel, international prefix")
        << "sip:00491702223333" << int(Vo::MobilePhone) << "+491702223333";
    QTest::newRow("no telephone number") << "sip:hallo" << -1 << QString();
}

void tst_ChatPluginSend::telephoneLinkCallsTheMatchingPhoneChannel()
{
    QFETCH(QString, link);
    QFETCH(int, type);
    QFETCH(QString, number);
    // Numbers are read with the user's country from the service.
    QTRY_COMPARE_WITH_TIMEOUT(VCountry::current().id(), 80, 10000);
    QCOMPARE(VCountry(80).countryCode(), QStringLiteral("49"));

    QSignalSpy calls(VComponentLauncher::instance(), &VComponentLauncher::openPhone);
    QVERIFY(QDesktopServices::openUrl(QUrl(link)));
    if (type < 0) {
        QCOMPARE(calls.count(), 0);
        return;
    }
    QCOMPARE(calls.count(), 1);
    const auto channel = calls.first().first().value<VCommunicationChannel>();
    QCOMPARE(int(channel.type()), type);
    QCOMPARE(channel.id(), number);
    QCOMPARE(channel.contact(), m_carla);
}

QTEST_MAIN(tst_ChatPluginSend)
#include "tst_chatpluginsend.moc"
