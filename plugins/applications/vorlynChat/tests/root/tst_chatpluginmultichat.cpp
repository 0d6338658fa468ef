// Multichats of the chat plug-in's root object against the local test service's multichat
// server through the real server connection: creating one from a chat tab, a failed creation,
// invitations, joining with the earlier messages, and the members' events in the session's
// tab, with the real history file in the test's own folders.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "debuglinecapture.h"
#include "modaltestutil.h"
#include "multichatjoin.h"
#include "multichatopen.h"
#include "multichatstart.h"
#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchattab.h"
#include "vcolorpicker.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlogger.h"
#include "vmultimessagechat.h"
#include "vtestmultichat.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtextbrowser.h"
#include "vtoolbar.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 MultiOwnId = 100001;
constexpr quint32 MultiBobId = 100002;
constexpr quint32 MultiCleoId = 100003;
constexpr quint32 MultiStrangerId = 100099;

VContact multiServiceContact(const QString &nickname, quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    contact.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(id), VBaseUserModel::currentUserVorlynId());
    return contact;
}

QString multiOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

bool multiReadOnly(const VChatTab *tab)
{
    return tab->inputWidget() && tab->inputWidget()->isReadOnly();
}

QByteArray multiPng()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A push of the multichat server about a session: the multichat id, then the values.
VTestMessage multiPush(quint16 command, quint32 multiChatId, const QList<quint32> &values = {})
{
    VTestMessage push(ts::APPL_CHAT, command);
    push.applicationServerId = 12;
    push.add(ts::DT_UINT32, ts::DF_MULTICHATID, multiChatId);
    for (quint32 value : values)
        push.add(ts::DT_UINT32, ts::DF_USERID, value);
    return push;
}

VTestMessage multiMessagePush(quint32 multiChatId, quint32 sender, const QByteArray &html)
{
    VTestMessage push = multiPush(VTestMultiChat::PushMessage, multiChatId);
    push.add(ts::DT_TEXT, ts::DF_MULTICHATTOPIC, QByteArray("topic"));
    push.add(ts::DT_UINT32, ts::DF_USERID, sender);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, html);
    return push;
}

// A request of another member, as his client would send it.
VTestMessage multiRequest(quint16 command, quint32 multiChatId)
{
    VTestMessage request(ts::APPL_CHAT, command);
    request.applicationServerId = 12;
    request.add(ts::DT_UINT32, ts::DF_MULTICHATID, multiChatId);
    return request;
}

QList<quint32> multiInvitees(const VTestService &service)
{
    QList<quint32> invitees;
    for (const VTestMessage &invite :
        service.received(ts::APPL_CHAT, ts::CMD_CL_CH_INVITETOMULTICHAT))
        invitees.append(invite.find(ts::DF_TOUSERID)->value.toUInt());
    std::sort(invitees.begin(), invitees.end());
    return invitees;
}

// The latest line of the history file.
struct MultiLogged
{
    QString channel;
    QString message;
    int chatType = -1;
    int direction = -1;
    QString sessionId;
};

MultiLogged multiLastLogged()
{
    QMutexLocker lock(VLogger::mutex());
    QSqlQuery query(QSqlDatabase::database(VLogger::databaseConnectionName()));
    MultiLogged logged;
    if (!query.exec(QStringLiteral("SELECT channel, message, chatType, direction, sessionId "
                                   "FROM chat2 ORDER BY rowid DESC LIMIT 1"))
        || !query.next())
        return logged;
    logged.channel = query.value(0).toString();
    logged.message = query.value(1).toString();
    logged.chatType = query.value(2).toInt();
    logged.direction = query.value(3).toInt();
    logged.sessionId = query.value(4).toString();
    return logged;
}

} // namespace

class tst_ChatPluginMultiChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneToOneTabBecomesAMultichat();
    void cancelledTopicSendsNothing();
    void failedCreationKeepsTheOneToOneTab();
    void addingToAMultichatInvitesOnlyNewcomers_data();
    void addingToAMultichatInvitesOnlyNewcomers();
    void membersEventsReachTheTab();
    void messagesOfStrangersAreNeitherShownNorLogged();
    void kickAndCloseEndTheSession();
    void pushesOfUnknownSessionsAreAnsweredAndDropped_data();
    void pushesOfUnknownSessionsAreAnsweredAndDropped();
    void invitationOfAStrangerShowsNothing();
    void joiningShowsMembersAndEarlierMessages();
    void failedJoinOpensNothing();
    void debugLinesCarryNoMessageText();
    void launcherOpensAMultichatWithSeveralContacts();
    void multichatChoiceStartsTheVoiceChatOnceCreated();
    void videoConferenceChoiceAddsTheUser();
    void cancelledPickStartsNothing();
    void multiCommunicationDialogIsOneAndLeadsOn();
    void noMultichatOpensWhileOffline();

private:
    bool login(quint32 userId);
    quint32 pushAndWait(const VTestMessage &push);
    // Answers the topic dialog that the next start opens, with the topic or cancelled.
    void answerTopic(const QString &topic, bool accept = true);
    // Turns Bob's one-to-one tab into a multichat with Cleo invited; returns the tab once the
    // session began.
    VChatTab *createWithBobAndCleo();

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<ChatPlugin> m_plugin;
    VContact m_bob;
    VContact m_cleo;
};

void tst_ChatPluginMultiChat::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(VBaseUserModel::initialize(QString::number(MultiOwnId)));
    VLogger::initialize(QString::number(MultiOwnId));
    m_bob = multiServiceContact(QStringLiteral("Bob"), MultiBobId);
    m_cleo = multiServiceContact(QStringLiteral("Cleo"), MultiCleoId);

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = MultiOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    m_service->multiChat().setEnabled(true);
    useShortIntervals(*m_service);
    QVERIFY(login(MultiOwnId));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

void tst_ChatPluginMultiChat::cleanupTestCase()
{
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginMultiChat::init()
{
    m_service->clearReceived();
    m_service->clearReplies();
    m_service->multiChat().clear();
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginMultiChat::cleanup()
{
    if (m_plugin) {
        m_plugin->unload();
        m_plugin.reset();
    }
}

bool tst_ChatPluginMultiChat::login(quint32 userId)
{
    return loginOnlineAndWait(*m_service, userId, QByteArrayLiteral("secret"));
}

quint32 tst_ChatPluginMultiChat::pushAndWait(const VTestMessage &push)
{
    const quint32 id = m_service->sendPush(push);
    if (id == 0 || !QTest::qWaitFor([&] { return m_service->answerTo(id).has_value(); }, 10000))
        return 0xFFFFFFFF;
    return m_service->answerTo(id)->errorCode;
}

void tst_ChatPluginMultiChat::answerTopic(const QString &topic, bool accept)
{
    whenModalShows<MultichatOpen>([topic, accept](MultichatOpen *dialog) {
        dialog->inputName->setPlainText(topic);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

VChatTab *tst_ChatPluginMultiChat::createWithBobAndCleo()
{
    VChatTab *tab = m_plugin->openChatTab(m_bob, false);
    if (!tab || !tab->chat())
        return nullptr;
    answerTopic(QStringLiteral("Ausflug <b>Samstag</b>"));
    VContactList contacts { m_cleo };
    Q_EMIT tab->chat()->sendContactsToMultiChat(contacts);
    if (!QTest::qWaitFor([&] { return tab->multiChatId() != 0; }, 10000))
        return nullptr;
    if (!QTest::qWaitFor([&] { return multiInvitees(*m_service).size() == 2; }, 10000))
        return nullptr;
    return tab;
}

void tst_ChatPluginMultiChat::oneToOneTabBecomesAMultichat()
{
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    const auto session = m_service->multiChat().session(tab->multiChatId());
    QVERIFY(session);
    // The topic is the dialog's plain text, mark-up characters and all.
    QCOMPARE(session->topic, QStringLiteral("Ausflug <b>Samstag</b>"));
    QCOMPARE(session->owner, MultiOwnId);
    QCOMPARE(tab->multiChatText(), QStringLiteral("Ausflug <b>Samstag</b>"));
    QCOMPARE(tab->applicationServerId(), quint16(12));
    QCOMPARE(tab->chatKind(), 4);
    QVERIFY(tab->isMultiChatOwner());
    QCOMPARE(m_plugin->multichatTab(tab->multiChatId()), tab);
    // The tab stands for the session now: its contact is a new one, gone after logout.
    QVERIFY(tab->contact() != m_bob);
    QVERIFY(tab->contact().value(Vo::InternalDeleteAfterLogoutRole).toBool());
    QVERIFY(tab->contact().nickname().isEmpty());
    // Waiting for the others: input read-only, the note shown, the window says so.
    QVERIFY(multiReadOnly(tab));
    QVERIFY(multiOutput(tab).contains(QStringLiteral("Waiting for other contact(s) to join.")));
    QCOMPARE(tab->chat()->windowTitle(), QStringLiteral("Waiting for other contact(s) to join."));
    // The former partner's slot is free: a chat with Bob opens a tab of its own.
    QCOMPARE(m_plugin->chatTab(m_bob), nullptr);
    VChatTab *own = m_plugin->openChatTab(m_bob, false);
    QVERIFY(own && own != tab);
    // The former partner and the added contact are invited, on the session's server.
    QCOMPARE(multiInvitees(*m_service), (QList<quint32> { MultiBobId, MultiCleoId }));
    for (const VTestMessage &invite :
        m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_INVITETOMULTICHAT)) {
        QCOMPARE(invite.applicationServerId, quint16(12));
        QCOMPARE(invite.find(ts::DF_MULTICHATID)->value.toUInt(), tab->multiChatId());
    }

    // The first member to join unlocks the input; a second join changes nothing more.
    QCOMPARE(
        pushAndWait(multiPush(VTestMultiChat::PushJoined, tab->multiChatId(), { MultiBobId })), 0u);
    QVERIFY(tab->isMember(m_bob));
    QVERIFY(!multiReadOnly(tab));
    tab->inputWidget()->setReadOnly(true);
    QCOMPARE(
        pushAndWait(multiPush(VTestMultiChat::PushJoined, tab->multiChatId(), { MultiBobId })), 0u);
    QVERIFY(multiReadOnly(tab));
    QCOMPARE(tab->memberList().size(), 1);
}

void tst_ChatPluginMultiChat::cancelledTopicSendsNothing()
{
    VChatTab *tab = m_plugin->openChatTab(m_bob, false);
    answerTopic(QStringLiteral("egal"), false);
    VContactList contacts { m_cleo };
    Q_EMIT tab->chat()->sendContactsToMultiChat(contacts);
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 0);
    QCOMPARE(m_plugin->chatTab(m_bob), tab);
    QCOMPARE(tab->chatKind(), 0);
}

void tst_ChatPluginMultiChat::failedCreationKeepsTheOneToOneTab()
{
    m_service->failNext(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT, ts::REQERR_COMMANDFAILED);
    VChatTab *tab = m_plugin->openChatTab(m_bob, false);
    const QPointer<VChatTab> guard(tab);
    answerTopic(QStringLiteral("Scheitern"));
    VContactList contacts { m_cleo };
    Q_EMIT tab->chat()->sendContactsToMultiChat(contacts);
    QTRY_VERIFY(multiOutput(tab).contains(QStringLiteral("could not be opened")));
    QVERIFY(guard);
    QCOMPARE(m_plugin->chatTab(m_bob), tab);
    QCOMPARE(tab->contact(), m_bob);
    QCOMPARE(tab->chatKind(), 0);
    QCOMPARE(tab->multiChatId(), 0u);
    QVERIFY(tab->multiChatText().isEmpty());
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_INVITETOMULTICHAT), 0);

    // A tab closed before the answer comes is no harm either.
    m_service->setReply(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT,
        VTestService::Reply { ts::REQERR_COMMANDFAILED, false, std::nullopt }, 1);
    answerTopic(QStringLiteral("nochmal"));
    Q_EMIT tab->chat()->sendContactsToMultiChat(contacts);
    delete tab;
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 2);
    QTest::qWait(200);
    QCOMPARE(m_plugin->chatTab(m_bob), nullptr);
}

void tst_ChatPluginMultiChat::addingToAMultichatInvitesOnlyNewcomers_data()
{
    QTest::addColumn<bool>("withCleo");
    QTest::addColumn<QList<quint32>>("invited");
    QTest::addRow("present member only") << false << QList<quint32> {};
    QTest::addRow("member and newcomer") << true << QList<quint32> { MultiCleoId };
}

void tst_ChatPluginMultiChat::addingToAMultichatInvitesOnlyNewcomers()
{
    QFETCH(bool, withCleo);
    QFETCH(QList<quint32>, invited);
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    QCOMPARE(
        pushAndWait(multiPush(VTestMultiChat::PushJoined, tab->multiChatId(), { MultiBobId })), 0u);
    m_service->clearReceived();
    VContactList contacts { m_bob };
    if (withCleo)
        contacts.append(m_cleo);
    tab->chat()->setCurrentChatTab(tab);
    Q_EMIT tab->chat()->sendContactsToMultiChat(contacts);
    QTest::qWait(300);
    QCOMPARE(multiInvitees(*m_service), invited);
    // No second session and no topic dialog.
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 0);
}

void tst_ChatPluginMultiChat::membersEventsReachTheTab()
{
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    const quint32 id = tab->multiChatId();
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushJoined, id, { MultiBobId })), 0u);
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushJoined, id, { MultiCleoId })), 0u);

    // Typing marks the member with the tab's id; his message clears the mark.
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushTyping, id, { MultiBobId })), 0u);
    QCOMPARE(m_bob.value(Vo::InternalIsTypingRole).toString(), tab->typingId().toString());
    const QByteArray png = multiPng();
    VTestMessage message = multiMessagePush(id, MultiBobId,
        "<img src=\"%1\"> <span style=\"font-size:16px\">Treffpunkt</span> 100%1 "
        "<a href=\"https://example.org/t\">Karte</a> <img src=\"%1\">");
    message.add(ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 1);
    message.add(ts::DT_BINARY, 0, png);
    QCOMPARE(pushAndWait(message), 0u);
    QVERIFY(m_bob.value(Vo::InternalIsTypingRole).isNull());
    QVERIFY(multiOutput(tab).contains(QStringLiteral("Treffpunkt")));
    QVERIFY(!tab->outputView()->toHtml().contains(QStringLiteral("example.org")));

    // Written to the history as a multichat line of the session; both picture sources became
    // the attachment's file, the sender's own "100%1" stays.
    const MultiLogged logged = multiLastLogged();
    QCOMPARE(logged.chatType, int(Vo::MultiChatType));
    QCOMPARE(logged.direction, int(Vo::IncomingCommunication));
    QVERIFY(!QUuid(logged.sessionId).isNull());
    QVERIFY(logged.channel.contains(QString::number(MultiBobId)));
    QVERIFY(logged.message.contains(QStringLiteral("Treffpunkt")));
    QVERIFY(logged.message.contains(QStringLiteral("100%1")));
    QVERIFY(!logged.message.contains(QStringLiteral("src=\"%1\"")));
    const QRegularExpression source(QStringLiteral("src=\"file://([^\"]+)\""));
    const QRegularExpressionMatch match = source.match(logged.message);
    QVERIFY2(match.hasMatch(), qPrintable(logged.message));
    QFile file(match.captured(1));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), png);

    // A member who is not a contact joins and stays in the store.
    QVERIFY(!VContact::fromVorlynId(MultiStrangerId).isValid());
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushJoined, id, { MultiStrangerId })), 0u);
    const VContact stranger = VContact::fromVorlynId(MultiStrangerId);
    QVERIFY(stranger.isValid());
    QVERIFY(!stranger.value(Vo::InternalDeleteAfterLogoutRole).toBool());
    QVERIFY(tab->isMember(stranger));

    // Leaving: the member goes, with the note, and the bus hears the new list.
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atMultiChatChanged);
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushLeft, id, { MultiCleoId })), 0u);
    QVERIFY(!tab->isMember(m_cleo));
    QVERIFY(tab->isMember(m_bob));
    QVERIFY(multiOutput(tab).contains(QStringLiteral("Cleo has left the Multi Chat.")));
    QCOMPARE(changed.count(), 1);
    // Typing of somebody who is no member shows nothing.
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushTyping, id, { MultiCleoId })), 0u);
    QVERIFY(m_cleo.value(Vo::InternalIsTypingRole).isNull());
    // A leaving user who is not in the store changes nothing.
    const int members = tab->memberList().size();
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushLeft, id, { 100555 })), 0u);
    QCOMPARE(tab->memberList().size(), members);
    QVERIFY(!VContact::fromVorlynId(100555).isValid());
}

void tst_ChatPluginMultiChat::messagesOfStrangersAreNeitherShownNorLogged()
{
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    const quint32 id = tab->multiChatId();
    // Exactly five arguments: position 4 is no attachment count.
    VTestMessage five = multiMessagePush(id, MultiBobId, "fuenf Argumente");
    five.add(ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 3);
    QCOMPARE(pushAndWait(five), 0u);
    QVERIFY(multiOutput(tab).contains(QStringLiteral("fuenf Argumente")));

    QCOMPARE(pushAndWait(multiMessagePush(id, 100777, "Fremdtext")), 0u);
    QVERIFY(!multiOutput(tab).contains(QStringLiteral("Fremdtext")));
    QVERIFY(!multiLastLogged().message.contains(QStringLiteral("Fremdtext")));
    QVERIFY(!VContact::fromVorlynId(100777).isValid());
    // An empty message adds no line.
    const int lines = multiOutput(tab).size();
    QCOMPARE(pushAndWait(multiMessagePush(id, MultiCleoId, QByteArray())), 0u);
    QCOMPARE(multiOutput(tab).size(), lines);
    QVERIFY(multiLastLogged().channel.contains(QString::number(MultiCleoId)));
}

void tst_ChatPluginMultiChat::kickAndCloseEndTheSession()
{
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    const quint32 id = tab->multiChatId();
    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushJoined, id, { MultiBobId })), 0u);
    QVERIFY(!multiReadOnly(tab));
    QCOMPARE(pushAndWait(m_service->multiChat().kickPush(id)), 0u);
    QVERIFY(multiReadOnly(tab));
    QVERIFY(multiOutput(tab).contains(QStringLiteral(
        "You have been kicked out of the Multi Chat. New messages will not be delivered.")));

    QCOMPARE(pushAndWait(multiPush(VTestMultiChat::PushClosed, id)), 0u);
    QVERIFY(multiOutput(tab).contains(QStringLiteral(
        "The Multi Chat session has been cancelled. New messages will not be delivered.")));
    // The tab stays until the user closes it.
    QCOMPARE(m_plugin->multichatTab(id), tab);
    QVERIFY(tab->chat());
}

void tst_ChatPluginMultiChat::pushesOfUnknownSessionsAreAnsweredAndDropped_data()
{
    QTest::addColumn<quint16>("command");
    for (quint16 command :
        { VTestMultiChat::PushJoined, VTestMultiChat::PushLeft, VTestMultiChat::PushTyping,
            VTestMultiChat::PushMessage, VTestMultiChat::PushKicked, VTestMultiChat::PushClosed })
        QTest::addRow("%x", command) << command;
}

void tst_ChatPluginMultiChat::pushesOfUnknownSessionsAreAnsweredAndDropped()
{
    QFETCH(quint16, command);
    VTestMessage push = command == VTestMultiChat::PushMessage
        ? multiMessagePush(4242, MultiBobId, "verloren")
        : multiPush(command, 4242, { MultiBobId });
    QCOMPARE(pushAndWait(push), 0u);
    QCOMPARE(m_plugin->multichatTab(4242), nullptr);
    QCOMPARE(m_plugin->firstChat(), nullptr);
    QVERIFY(m_bob.value(Vo::InternalIsTypingRole).isNull());
}

void tst_ChatPluginMultiChat::invitationOfAStrangerShowsNothing()
{
    VTestMessage invitation(ts::APPL_CHAT, VTestMultiChat::PushInvitation);
    invitation.applicationServerId = 12;
    invitation.add(ts::DT_UINT32, ts::DF_USERID, MultiStrangerId + 1);
    invitation.add(ts::DT_UINT32, ts::DF_MULTICHATID, 77);
    invitation.add(ts::DT_TEXT, ts::DF_ACCESSKEY, QByteArray("k"));
    QCOMPARE(pushAndWait(invitation), 0u);
    QTest::qWait(100);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<MultichatJoin *>(widget) || !widget->isVisible());
    QVERIFY(!VContact::fromVorlynId(MultiStrangerId + 1).isValid());
}

void tst_ChatPluginMultiChat::joiningShowsMembersAndEarlierMessages()
{
    // Bob opened a session, invited Cleo and the user, and wrote two messages, one with a
    // picture; a stranger wrote one too.
    const auto online = [](quint32) { return false; };
    VTestMultiChat &server = m_service->multiChat();
    VTestMessage create(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT);
    create.add(ts::DT_TEXT, ts::DF_MULTICHATTOPIC, QByteArray("Spieleabend"));
    create.add(ts::DT_UINT8, ts::DF_MULTICHATCREATE, 1);
    const quint32 id = server.apply(MultiBobId, create, online)->args.value(0).value.toUInt();
    const QByteArray key = server.session(id)->accessKey;
    VTestMessage join = multiRequest(ts::CMD_CL_CH_JOINMULTICHAT, id);
    join.add(ts::DT_TEXT, ts::DF_ACCESSKEY, key);
    server.apply(MultiStrangerId + 2, join, online);
    const QByteArray png = multiPng();
    VTestMessage picture = multiRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    picture.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Bild: <img src=\"%1\">"));
    picture.add(ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 1);
    picture.add(ts::DT_BINARY, 0, png);
    server.apply(MultiBobId, picture, online);
    VTestMessage strangers = multiRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    strangers.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Unbekanntes"));
    server.apply(MultiStrangerId + 2, strangers, online);
    VTestMessage plain = multiRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    plain.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Wer kommt?"));
    server.apply(MultiBobId, plain, online);

    VTestMessage invitation(ts::APPL_CHAT, VTestMultiChat::PushInvitation);
    invitation.applicationServerId = 12;
    invitation.add(ts::DT_UINT32, ts::DF_USERID, MultiBobId);
    invitation.add(ts::DT_UINT32, ts::DF_MULTICHATID, id);
    invitation.add(ts::DT_TEXT, ts::DF_ACCESSKEY, key);
    QCOMPARE(pushAndWait(invitation), 0u);
    MultichatJoin *dialog = nullptr;
    QTRY_VERIFY([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *join = qobject_cast<MultichatJoin *>(widget); join && join->isVisible())
                dialog = join;
        }
        return dialog != nullptr;
    }());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->title(), QStringLiteral("Bob"));
    dialog->buttonBox()->buttons().value(0)->click();

    QTRY_VERIFY(m_plugin->multichatTab(id));
    VChatTab *tab = m_plugin->multichatTab(id);
    const QList<VTestMessage> joins
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_JOINMULTICHAT);
    QCOMPARE(joins.size(), 1);
    QCOMPARE(joins.first().applicationServerId, quint16(12));
    QVERIFY(server.session(id)->members.contains(MultiOwnId));

    QCOMPARE(tab->chatKind(), 4);
    QVERIFY(!tab->isMultiChatOwner());
    QCOMPARE(tab->multiChatText(), QStringLiteral("Spieleabend"));
    QCOMPARE(tab->applicationServerId(), quint16(12));
    QVERIFY(tab->contact().value(Vo::InternalDeleteAfterLogoutRole).toBool());
    // Bob and the stranger, who is now a contact that goes at logout.
    QVERIFY(tab->isMember(m_bob));
    const VContact stranger = VContact::fromVorlynId(MultiStrangerId + 2);
    QVERIFY(stranger.isValid());
    QVERIFY(stranger.value(Vo::InternalDeleteAfterLogoutRole).toBool());
    QVERIFY(tab->isMember(stranger));
    QCOMPARE(tab->memberList().size(), 2);
    // The earlier messages of contacts are shown, the picture as a private file.
    const QString output = multiOutput(tab);
    QVERIFY(output.contains(QStringLiteral("Wer kommt?")));
    QVERIFY(output.contains(QStringLiteral("Bild:")));
    const QString html = tab->outputView()->toHtml();
    QVERIFY2(!html.contains(QStringLiteral("src=\"%1\"")), qPrintable(html));
    QVERIFY(tab->chat());
    QVERIFY(tab->chat()->isVisible());
    QCOMPARE(tab->chat()->currentChatTab(), tab);
}

void tst_ChatPluginMultiChat::failedJoinOpensNothing()
{
    auto capture = std::make_unique<DebugLineCapture>();
    // The key is wrong: the server refuses.
    m_plugin->slotMultichatAccepted(
        QStringLiteral("12"), QStringLiteral("falsch"), QStringLiteral("31337"));
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_JOINMULTICHAT), 1);
    QTRY_VERIFY(capture->anyContains(QStringLiteral("Flag:")));
    capture.reset();
    QCOMPARE(m_plugin->multichatTab(31337), nullptr);
    QCOMPARE(m_plugin->firstChat(), nullptr);
}

void tst_ChatPluginMultiChat::debugLinesCarryNoMessageText()
{
    VChatTab *tab = createWithBobAndCleo();
    QVERIFY(tab);
    auto capture = std::make_unique<DebugLineCapture>();
    QCOMPARE(pushAndWait(multiMessagePush(tab->multiChatId(), MultiBobId, "Geheimnis-0815")), 0u);
    const QStringList captured = capture->lines();
    capture.reset();
    QVERIFY(multiOutput(tab).contains(QStringLiteral("Geheimnis-0815")));
    QVERIFY(std::any_of(captured.cbegin(), captured.cend(), [](const QString &line) {
        return line.contains(QStringLiteral("CMD_CH_CL_MULTICHATMESSAGE"));
    }));
    for (const QString &line : std::as_const(captured)) {
        QVERIFY2(!line.contains(QStringLiteral("Geheimnis")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("Bob")), qPrintable(line));
    }
}

void tst_ChatPluginMultiChat::launcherOpensAMultichatWithSeveralContacts()
{
    answerTopic(QStringLiteral("Alle zusammen"));
    VComponentLauncher::emitOpenMultiChat(QSet<VContact> { m_bob, m_cleo });
    QTRY_COMPARE(multiInvitees(*m_service), (QList<quint32> { MultiBobId, MultiCleoId }));
    VChatTab *tab = m_plugin->firstChat() ? m_plugin->firstChat()->currentChatTab() : nullptr;
    QVERIFY(tab);
    QTRY_VERIFY(tab->multiChatId() != 0);
    QCOMPARE(m_plugin->multichatTab(tab->multiChatId()), tab);
    QCOMPARE(tab->multiChatText(), QStringLiteral("Alle zusammen"));
    QVERIFY(tab->chat()->isVisible());
    QCOMPARE(m_plugin->chatTab(m_bob), nullptr);
    QCOMPARE(m_plugin->chatTab(m_cleo), nullptr);
}

void tst_ChatPluginMultiChat::multichatChoiceStartsTheVoiceChatOnceCreated()
{
    QSignalSpy conferences(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    whenModalShows<VAddContactDialog>([this](VAddContactDialog *dialog) {
        dialog->initContactList(VContactList { m_bob, m_cleo });
        dialog->accept();
    });
    answerTopic(QStringLiteral("Telefonkonferenz"));
    m_plugin->slotMultiCommunication(QStringLiteral("add"));
    QTRY_COMPARE(conferences.count(), 1);
    VChatTab *tab = m_plugin->firstChat()->currentChatTab();
    QVERIFY(tab->multiChatId() != 0);
    // The voice chat of the session: kind 1 with the session's id and server.
    QCOMPARE(conferences.first().at(1).toInt(), 1);
    const auto parameters
        = conferences.first().at(2).value<QList<VComponentCommunication::AdditionalParam>>();
    bool sessionNamed = false;
    for (const auto &parameter : parameters)
        sessionNamed |= parameter.second.toUInt() == tab->multiChatId();
    QVERIFY(sessionNamed);
    QTRY_COMPARE(multiInvitees(*m_service), (QList<quint32> { MultiBobId, MultiCleoId }));
}

void tst_ChatPluginMultiChat::videoConferenceChoiceAddsTheUser()
{
    QSignalSpy conferences(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    whenModalShows<VAddContactDialog>([this](VAddContactDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Contact(s)"));
        dialog->initContactList(VContactList { m_cleo });
        dialog->accept();
    });
    m_plugin->slotMultiCommunication(QStringLiteral("videoconference"));
    QCOMPARE(conferences.count(), 1);
    QCOMPARE(conferences.first().at(0).value<QList<VContact>>(),
        (QList<VContact> { m_cleo, VContact::currentUser() }));
    QCOMPARE(conferences.first().at(1).toInt(), 3);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 0);
}

void tst_ChatPluginMultiChat::cancelledPickStartsNothing()
{
    QSignalSpy conferences(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    for (const QString &kind : { QStringLiteral("add"), QStringLiteral("videoconference") }) {
        whenModalShows<VAddContactDialog>([this](VAddContactDialog *dialog) {
            dialog->initContactList(VContactList { m_bob });
            dialog->reject();
        });
        m_plugin->slotMultiCommunication(kind);
    }
    m_plugin->slotMultiCommunication(QStringLiteral("unbekannt"));
    QTest::qWait(100);
    QCOMPARE(conferences.count(), 0);
    QCOMPARE(m_plugin->firstChat(), nullptr);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 0);
}

void tst_ChatPluginMultiChat::multiCommunicationDialogIsOneAndLeadsOn()
{
    const auto dialogs = [] {
        QList<MultiChatStart *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<MultiChatStart *>(widget);
                dialog && dialog->isVisible())
                found.append(dialog);
        }
        return found;
    };
    Q_EMIT VComponentCommunication::instance()->openMultiCommunicationDialog();
    Q_EMIT VComponentCommunication::instance()->openMultiCommunicationDialog();
    QCOMPARE(dialogs().size(), 1);
    Q_EMIT dialogs().first()->sendStart(QStringLiteral("multimessage"), 0);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::any_of(windows.cbegin(), windows.cend(), [](QWidget *widget) {
        return qobject_cast<VMultiMessageChat *>(widget) && widget->isVisible();
    }));
    // Closing it deletes it; the next call makes a new one.
    const QPointer<MultiChatStart> first = dialogs().first();
    first->reject();
    QTRY_VERIFY(!first);
    Q_EMIT VComponentCommunication::instance()->openMultiCommunicationDialog();
    QCOMPARE(dialogs().size(), 1);
}

void tst_ChatPluginMultiChat::noMultichatOpensWhileOffline()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.count() > 0 || loggedOut.wait(10000));
    QStringList texts;
    whenModalShows<QDialog>([&texts](QDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts.append(label->text());
        box->reject();
    });
    VComponentLauncher::emitOpenMultiChat(QSet<VContact> { m_bob, m_cleo });
    const QString shown = texts.join(QLatin1Char('|'));
    QVERIFY2(shown.contains(QStringLiteral("Offline"))
            && shown.contains(QStringLiteral("To open a chat-window you need to go online.")),
        qPrintable(shown));
    QCOMPARE(m_plugin->chatTab(m_bob), nullptr);
    QCOMPARE(m_plugin->firstChat(), nullptr);
    QVERIFY(login(MultiOwnId));
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT), 0);
}

QTEST_MAIN(tst_ChatPluginMultiChat)
#include "tst_chatpluginmultichat.moc"
