#include "commtestsupport.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vchatprotocolmessage.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vconfig.h"
#include "vconfigitemstr.h"
#include "vconfigsection.h"
#include "vcontact.h"
#include "vlanguage.h"
#include "vo.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vwidgetcontainer.h"
#include "vwidgetinfo.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 ChatReqOwnId = 100001;
// French: the service knows it as language 3.
constexpr unsigned int ChatReqLanguage = 1036;
constexpr quint16 ChatReqLanguageServerId = 3;
constexpr quint16 ChatReqWidgetServerId = 7;

// One decoded argument as the service saw it: "field:type=value", byte values as UTF-8 text in
// quotes, so that a table row reads like the wire.
QString chatReqArgText(const VTestArg &arg)
{
    const QString value = arg.value.typeId() == QMetaType::QByteArray
        ? QLatin1Char('"') + QString::fromUtf8(arg.value.toByteArray()) + QLatin1Char('"')
        : arg.value.toString();
    return QStringLiteral("%1:%2=%3").arg(arg.field).arg(arg.type).arg(value);
}

QStringList chatReqArgTexts(const VTestMessage &message)
{
    QStringList texts;
    for (const VTestArg &arg : message.args)
        texts.append(chatReqArgText(arg));
    return texts;
}

VTestMessage chatReqWidgetPush(quint16 command, const QList<QByteArray> &values)
{
    VTestMessage push(ts::APPL_WEBWIDGET, command);
    push.applicationServerId = ChatReqWidgetServerId;
    for (const QByteArray &value : values)
        push.add(ts::DT_TEXT, 100, value);
    return push;
}

} // namespace

// Takes the completions of the requests the test sends: whether each succeeded, its error code
// and a copy of the answer.
class TstChatRequestReceiver : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        bool succeeded = false;
        quint32 errorCode = 0;
        VProtocolMessage response;
    };
    QList<Outcome> outcomes;
    int held = 0;

public Q_SLOTS:
    void onSuccess(Request *request) { complete(request, true); }
    void onFailed(Request *request) { complete(request, false); }
    void onHold(Request *) { ++held; }

private:
    void complete(Request *request, bool succeeded)
    {
        Outcome outcome;
        outcome.succeeded = succeeded;
        if (const VProtocolMessage *response = request->responseMessage()) {
            outcome.response = *response;
            outcome.errorCode = response->command().errorCode();
        } else {
            outcome.errorCode = 0xFFFFFFFF;
        }
        outcomes.append(outcome);
        VCommMain::instance().freeRequest(request);
    }
};

// The chat requests sent through the real server connection to the local test service, which
// decodes them with its own codec and answers them as the chat servers would.
class tst_VChatProtocolMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void eachBuilderArrivesInItsLayout_data();
    void eachBuilderArrivesInItsLayout();
    void invitationMailTextTravelsAsLatin1_data();
    void invitationMailTextTravelsAsLatin1();
    void multiChatRequestsReachOnlyTheirServer_data();
    void multiChatRequestsReachOnlyTheirServer();
    void profileChatRequestsReachOnlyTheirSession_data();
    void profileChatRequestsReachOnlyTheirSession();
    void cachedRequestsWaitForTheNextLogin();

private:
    bool loginAndWait();
    // Sends the message and waits for its completion.
    TstChatRequestReceiver::Outcome send(VChatProtocolMessage *message);
    // Sends the message and returns what the service decoded of it.
    VTestMessage sendAndDecode(VChatProtocolMessage *message);
    VChatProtocolMessage *build(const QString &builder);

    std::unique_ptr<VTestService> m_service;
    VContact m_bob;
    VContact m_noChannel;
    VContact m_cleo;
    VContact m_dee;
    VWidgetInfo *m_widget = nullptr;
};

void tst_VChatProtocolMessage::initTestCase()
{
    // The branding file beside the program names the mandator and the webmaster of the mails.
    {
        VConfig branding(QCoreApplication::applicationDirPath() + QStringLiteral("/vorlyn.config"));
        VConfigSection *global = branding.addSection(QStringLiteral("Global"));
        global->addItem(new VConfigItemStr(QStringLiteral("Mandator"), QStringLiteral("acme")));
        global->addItem(
            new VConfigItemStr(QStringLiteral("Webmaster"), QStringLiteral("web@acme.example")));
        branding.save();
    }
    VLanguage::setCurrent(ChatReqLanguage, true);

    QVERIFY(VBaseUserModel::initialize(QString::number(ChatReqOwnId)));
    m_bob = VBaseUserModel::createContact(QStringLiteral("Bob"), QString());
    QVERIFY(m_bob.addCommunicationChannel(Vo::VorlynRovedavov, QStringLiteral("100002"), {}));
    m_noChannel = VBaseUserModel::createContact(QStringLiteral("Nobody"), QString());
    m_cleo = VBaseUserModel::createContact(QStringLiteral("Cleo"), QString());
    QVERIFY(m_cleo.setForename(QStringLiteral("Cleo")));
    QVERIFY(m_cleo.setLastName(QStringLiteral("Berg")));
    QVERIFY(m_cleo.addCommunicationChannel(Vo::Email, QStringLiteral("cleo@example.org"), {}));
    m_dee = VBaseUserModel::createContact(QStringLiteral("Dee"), QString());
    QVERIFY(m_dee.addCommunicationChannel(Vo::Email, QStringLiteral("dee@example.org"), {}));

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = ChatReqOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    VWidgetContainer *widgets = VWidgetContainer::instance();
    QVERIFY(loginAndWait());

    // A visitor of the user's web widget, announced by the widget server with its id.
    const quint32 init
        = m_service->sendPush(chatReqWidgetPush(0x8010, { "w1", "s1", "Shop", "Welcome" }));
    QTRY_VERIFY(m_service->answerTo(init).has_value());
    const quint32 visitor
        = m_service->sendPush(chatReqWidgetPush(0x8012, { "w1", "s1", "Eve", "eve@example.org" }));
    QTRY_VERIFY(m_service->answerTo(visitor).has_value());
    m_widget = widgets->widgetInfo(QStringLiteral("w1"));
    QVERIFY(m_widget);
    QVERIFY(m_widget->setCurrentSession(QStringLiteral("s1")));
    QCOMPARE(m_widget->currentServerId(), ChatReqWidgetServerId);
}

void tst_VChatProtocolMessage::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VChatProtocolMessage::init()
{
    m_service->clearReceived();
}

bool tst_VChatProtocolMessage::loginAndWait()
{
    return commtest::loginOnlineAndWait(*m_service, ChatReqOwnId, QByteArrayLiteral("secret"));
}

TstChatRequestReceiver::Outcome tst_VChatProtocolMessage::send(VChatProtocolMessage *message)
{
    TstChatRequestReceiver receiver;
    VCommMain::instance().sendMessage(
        message, nullptr, &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    if (!QTest::qWaitFor([&receiver] { return !receiver.outcomes.isEmpty(); }, 10000))
        return {};
    return receiver.outcomes.first();
}

VTestMessage tst_VChatProtocolMessage::sendAndDecode(VChatProtocolMessage *message)
{
    const quint16 application = message->command().applicationId();
    const quint16 command = message->command().command();
    const int before = m_service->receivedCount(application, command);
    VCommMain::instance().sendMessage(message);
    if (!QTest::qWaitFor(
            [&] { return m_service->receivedCount(application, command) > before; }, 10000))
        return {};
    return m_service->received(application, command).last();
}

VChatProtocolMessage *tst_VChatProtocolMessage::build(const QString &builder)
{
    using M = VChatProtocolMessage;
    const VCommunicationChannel cleoMail = m_cleo.defaultCommunicationChannel(Vo::Email);
    const VCommunicationChannel deeMail = m_dee.defaultCommunicationChannel(Vo::Email);
    const QHash<QString, std::function<M *()>> builders {
        { "message", [&] { return M::createMessageRequest(m_bob, "<b>Hi</b>", false, {}); } },
        { "message cyrillic",
            [&] {
                return M::createMessageRequest(m_bob, QString::fromUtf8("Привет"), false, {});
            } },
        { "correction", [&] { return M::createMessageRequest(m_bob, "fix", true, {}); } },
        { "pictures and correction",
            [&] {
                return M::createMessageRequest(m_bob, "%1 %2", true, { "P1", "P2" });
            } },
        { "picture", [&] { return M::createMessageRequest(m_bob, "%1", false, { "P1" }); } },
        { "message without channel",
            [&] { return M::createMessageRequest(m_noChannel, "x", false, {}); } },
        { "typing", [&] { return M::createTypingRequest(m_bob); } },
        { "private session request", [&] { return M::createNoLogRequest(m_bob); } },
        { "private session agreed", [] { return M::createNoLogResponse("100003", true); } },
        { "private session ended", [] { return M::createNoLogResponse("100003", false); } },
        { "private session bad id", [] { return M::createNoLogResponse("abc", true); } },
        { "multichat", [] { return M::createMultiChatRequest(QString::fromUtf8("Topic ü")); } },
        { "join", [] { return M::createJoinMultiChatRequest("12", "key-1", "7001"); } },
        { "join bad server", [] { return M::createJoinMultiChatRequest("x12", "k", "5"); } },
        { "join wide server", [] { return M::createJoinMultiChatRequest("70000", "k", "5"); } },
        { "join bad id", [] { return M::createJoinMultiChatRequest("12", "k", "id"); } },
        { "leave", [] { return M::createLeaveMultiChatRequest(12, 7001); } },
        { "close", [] { return M::createCloseMultiChatRequest(12, 7001); } },
        { "invite", [&] { return M::createInviteToMultiChatRequest(m_bob, 12, 7001); } },
        { "multichat message",
            [] { return M::createMultiChatMessageRequest(12, 7001, "hi", {}); } },
        { "multichat pictures",
            [] {
                return M::createMultiChatMessageRequest(12, 7001, "p", { "A", "B", "C" });
            } },
        { "multichat typing", [] { return M::createMultiChatTypingRequest(12, 7001); } },
        { "shake", [&] { return M::createChatActionRequest(m_bob); } },
        { "profile chat invitation",
            [] { return M::createProfileChatInvitationRequest(1, 5000000001LL); } },
        { "profile chat join", [] { return M::createProfileChatJoinRequest(21, "pc-1"); } },
        { "profile chat message",
            [] {
                return M::createProfileChatMessageRequest(21, "pc-1", QString::fromUtf8("Привет"));
            } },
        { "profile chat close", [] { return M::createProfileChatCloseRequest(21, "pc-1"); } },
        { "profile chat authorization",
            [] { return M::createProfileChatAuthorizationRequest(4, 42, "please"); } },
        { "profile chat resume", [] { return M::createProfileChatResumeRequest(21, "pc-1"); } },
        { "profile data", [] { return M::createProfileDataRequest(-42); } },
        { "own profile", [] { return M::createOwnProfileRequest(4); } },
        { "widget message",
            [&] { return M::createWidgetMessageRequest(*m_widget, "<b>bold</b> &amp; co"); } },
        { "chat link", [&] { return M::createChatLinkRequest(cleoMail); } },
        { "invitation mail", [&] { return M::createInvitationMailRequest(cleoMail, "Join us"); } },
        { "invitation mail nickname",
            [&] { return M::createInvitationMailRequest(deeMail, "Join us"); } },
        { "invitation mail no contact",
            [] { return M::createInvitationMailRequest(VCommunicationChannel(), "Join us"); } },
        { "invitation mail address",
            [] {
                return M::createInvitationMailRequest(QStringLiteral("eve@example.org"), "Hi");
            } },
    };
    const auto found = builders.constFind(builder);
    return found == builders.constEnd() ? nullptr : (*found)();
}

void tst_VChatProtocolMessage::eachBuilderArrivesInItsLayout_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QStringList>("args");

    const QString bob = QStringLiteral("9:6=100002");
    const QStringList head { "795:32=\"acme\"", "800:32=\"web@acme.example\"",
        QStringLiteral("162:4=%1").arg(ChatReqLanguageServerId) };
    auto row = [](const char *name, int application, int command, int serverId, bool cached,
                   const QStringList &args) {
        QTest::newRow(name) << QString::fromLatin1(name) << application << command << serverId
                            << cached << args;
    };
    row("message", 4, 1, 0xFFFF, true, { bob, "10:32=\"<b>Hi</b>\"" });
    row("message cyrillic", 4, 1, 0xFFFF, true, { bob, QString::fromUtf8("10:32=\"Привет\"") });
    row("correction", 4, 1, 0xFFFF, true, { bob, "10:32=\"fix\"", "637:4=1", "621:6=1" });
    row("pictures and correction", 4, 1, 0xFFFF, true,
        { bob, "10:32=\"%1 %2\"", "637:4=3", "0:32=\"P1\"", "0:32=\"P2\"", "621:6=1" });
    row("picture", 4, 1, 0xFFFF, true, { bob, "10:32=\"%1\"", "637:4=1", "0:32=\"P1\"" });
    row("message without channel", 4, 1, 0xFFFF, true, { "9:6=0", "10:32=\"x\"" });
    row("typing", 4, 3, 0xFFFF, false, { bob });
    row("private session request", 4, 4, 0xFFFF, false, { bob });
    row("private session agreed", 4, 5, 0xFFFF, false, { "9:6=100003", "631:2=1" });
    row("private session ended", 4, 5, 0xFFFF, false, { "9:6=100003", "631:2=0" });
    row("private session bad id", 4, 5, 0xFFFF, false, { "9:6=0", "631:2=1" });
    row("multichat", 4, 6, 0xFFFF, false, { QString::fromUtf8("632:32=\"Topic ü\""), "633:2=1" });
    row("join", 4, 7, 12, false, { "634:6=7001", "635:32=\"key-1\"", "636:6=0" });
    row("join bad server", 4, 7, 0, false, { "634:6=5", "635:32=\"k\"", "636:6=0" });
    row("join wide server", 4, 7, 70000 & 0xFFFF, false, { "634:6=5", "635:32=\"k\"", "636:6=0" });
    row("join bad id", 4, 7, 12, false, { "634:6=0", "635:32=\"k\"", "636:6=0" });
    row("leave", 4, 8, 12, false, { "634:6=7001" });
    row("close", 4, 9, 12, false, { "634:6=7001" });
    row("invite", 4, 11, 12, false, { bob, "634:6=7001" });
    row("multichat message", 4, 12, 12, true, { "634:6=7001", "10:32=\"hi\"" });
    row("multichat pictures", 4, 12, 12, true,
        { "634:6=7001", "10:32=\"p\"", "637:4=3", "0:32=\"A\"", "0:32=\"B\"", "0:32=\"C\"" });
    row("multichat typing", 4, 13, 12, false, { "634:6=7001" });
    row("shake", 4, 21, 0xFFFF, false, { bob, "673:6=1" });
    row("profile chat invitation", 62, 1, 0xFFFF, false, { "841:6=1", "847:7=5000000001" });
    row("profile chat join", 62, 2, 21, false, { "868:32=\"pc-1\"" });
    row("profile chat message", 62, 4, 21, true,
        { "868:32=\"pc-1\"", QString::fromUtf8("10:32=\"Привет\"") });
    row("profile chat close", 62, 5, 21, false, { "868:32=\"pc-1\"" });
    row("profile chat authorization", 62, 6, 0xFFFF, false,
        { "841:6=4", "847:7=42", "87:32=\"please\"" });
    row("profile chat resume", 62, 7, 21, false, { "868:32=\"pc-1\"" });
    row("profile data", 61, 5, 0xFFFF, false, { "847:7=-42", "621:6=1" });
    row("own profile", 61, 1, 0xFFFF, true,
        { QStringLiteral("1:6=%1").arg(ChatReqOwnId), "621:6=0", "841:6=4" });
    row("widget message", 64, 5, ChatReqWidgetServerId, true,
        { "861:32=\"w1\"", "862:32=\"s1\"", "10:32=\"bold & co\"" });
    row("chat link", 76, 16, 0xFFFF, false,
        head + QStringList { "55:32=\"cleo@example.org\"", "32:32=\"Cleo\"", "33:32=\"Berg\"" });
    row("invitation mail", 76, 1, 0xFFFF, false,
        head
            + QStringList { "55:32=\"cleo@example.org\"", "966:32=\"Join us\"", "32:32=\"Cleo\"",
                "33:32=\"Berg\"" });
    row("invitation mail nickname", 76, 1, 0xFFFF, false,
        head
            + QStringList {
                "55:32=\"dee@example.org\"", "966:32=\"Join us\"", "32:32=\"Dee\"", "33:32=\"\"" });
    row("invitation mail no contact", 76, 1, 0xFFFF, false,
        head + QStringList { "55:32=\"\"", "966:32=\"Join us\"", "32:32=\"\"", "33:32=\"\"" });
    row("invitation mail address", 76, 1, 0xFFFF, false,
        head
            + QStringList {
                "55:32=\"eve@example.org\"", "966:32=\"Hi\"", "32:32=\"\"", "33:32=\"\"" });
}

void tst_VChatProtocolMessage::eachBuilderArrivesInItsLayout()
{
    QFETCH(QString, builder);
    QFETCH(int, application);
    QFETCH(int, command);
    QFETCH(int, serverId);
    QFETCH(bool, cached);
    QFETCH(QStringList, args);

    VChatProtocolMessage *message = build(builder);
    QVERIFY(message);
    QCOMPARE(message->isMessageCachingEnabled(), cached);
    const VTestMessage decoded = sendAndDecode(message);
    QCOMPARE(int(decoded.applicationId), application);
    QCOMPARE(int(decoded.command), command);
    QCOMPARE(int(decoded.applicationServerId), serverId);
    QCOMPARE(chatReqArgTexts(decoded), args);
}

void tst_VChatProtocolMessage::invitationMailTextTravelsAsLatin1_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("ascii") << QStringLiteral("Come chat") << QByteArray("Come chat");
    QTest::newRow("latin-1") << QString::fromUtf8("Grüße, café")
                             << QByteArray("Gr\xFC\xDF"
                                           "e, caf\xE9");
    QTest::newRow("cyrillic") << QString::fromUtf8("Привет!") << (QByteArray(6, '?') + '!');
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_VChatProtocolMessage::invitationMailTextTravelsAsLatin1()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    const VTestMessage decoded = sendAndDecode(
        VChatProtocolMessage::createInvitationMailRequest(QStringLiteral("eve@example.org"), text));
    const VTestArg *mailText = decoded.find(ts::DF_INVITATIONMAILTEXT);
    QVERIFY(mailText);
    QCOMPARE(mailText->value.toByteArray(), expected);
}

void tst_VChatProtocolMessage::multiChatRequestsReachOnlyTheirServer_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("serverShift");
    QTest::addColumn<int>("idShift");
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<quint32>("errorCode");

    const quint32 none = ts::REQERR_NONE;
    const quint32 unknown = ts::REQERR_MULTICHATNOTEXISTS;
    for (const char *request : { "join", "leave", "close", "invite", "message", "typing" }) {
        const QString name = QString::fromLatin1(request);
        QTest::newRow(qPrintable(name + QStringLiteral(" on its server")))
            << name << 0 << 0 << false << none;
        QTest::newRow(qPrintable(name + QStringLiteral(" on another server")))
            << name << 1 << 0 << false << unknown;
        QTest::newRow(qPrintable(name + QStringLiteral(" with another id")))
            << name << 0 << 1 << false << unknown;
        QTest::newRow(qPrintable(name + QStringLiteral(" after close")))
            << name << 0 << 0 << true << unknown;
    }
    QTest::newRow("join with a wrong key") << "join wrong key" << 0 << 0 << false << unknown;
}

void tst_VChatProtocolMessage::multiChatRequestsReachOnlyTheirServer()
{
    QFETCH(QString, request);
    QFETCH(int, serverShift);
    QFETCH(int, idShift);
    QFETCH(bool, closedBefore);
    QFETCH(quint32, errorCode);

    // The answer that creates the multichat names its server; every later request goes there.
    const auto created = send(VChatProtocolMessage::createMultiChatRequest("Plans"));
    QVERIFY(created.succeeded);
    const quint16 server = created.response.command().applicationServerId();
    QCOMPARE(server, m_service->chatServers().multiChatServerId());
    VProtocolMessage answer = created.response;
    const quint32 id = answer.nextArg(ts::DF_MULTICHATID, ts::DT_UINT32).toUInt();
    const QString key = answer.nextArg(ts::DF_ACCESSKEY, ts::DT_TEXT).toString();
    QVERIFY(m_service->chatServers().multiChat(id).has_value());
    if (closedBefore)
        QVERIFY(send(VChatProtocolMessage::createCloseMultiChatRequest(server, id)).succeeded);

    const quint16 to = quint16(server + serverShift);
    const quint32 which = id + quint32(idShift);
    VChatProtocolMessage *message = nullptr;
    if (request == QLatin1String("join"))
        message = VChatProtocolMessage::createJoinMultiChatRequest(
            QString::number(to), key, QString::number(which));
    else if (request == QLatin1String("join wrong key"))
        message = VChatProtocolMessage::createJoinMultiChatRequest(
            QString::number(to), key + QLatin1Char('x'), QString::number(which));
    else if (request == QLatin1String("leave"))
        message = VChatProtocolMessage::createLeaveMultiChatRequest(to, which);
    else if (request == QLatin1String("close"))
        message = VChatProtocolMessage::createCloseMultiChatRequest(to, which);
    else if (request == QLatin1String("invite"))
        message = VChatProtocolMessage::createInviteToMultiChatRequest(m_bob, to, which);
    else if (request == QLatin1String("message"))
        message = VChatProtocolMessage::createMultiChatMessageRequest(to, which, "hello", {});
    else if (request == QLatin1String("typing"))
        message = VChatProtocolMessage::createMultiChatTypingRequest(to, which);
    QVERIFY(message);

    const auto outcome = send(message);
    QCOMPARE(outcome.errorCode, errorCode);
    QCOMPARE(outcome.succeeded, errorCode == ts::REQERR_NONE);
    if (!outcome.succeeded)
        return;
    QCOMPARE(outcome.response.command().applicationServerId(), server);
    // What reached the multichat's server took effect there.
    const auto chat = m_service->chatServers().multiChat(id);
    if (request == QLatin1String("close")) {
        QVERIFY(!chat.has_value());
        return;
    }
    QVERIFY(chat.has_value());
    if (request == QLatin1String("leave"))
        QVERIFY(!chat->members.contains(ChatReqOwnId));
    if (request == QLatin1String("invite"))
        QCOMPARE(chat->invited, QList<quint32> { 100002 });
    if (request == QLatin1String("message"))
        QCOMPARE(chat->messages, QList<QByteArray> { "hello" });
}

void tst_VChatProtocolMessage::profileChatRequestsReachOnlyTheirSession_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("serverShift");
    QTest::addColumn<QString>("sessionSuffix");
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<quint32>("errorCode");

    const quint32 none = ts::REQERR_NONE;
    const quint32 unknown = ts::REQERR_DISTSESSIONIDUNKNOWN;
    for (const char *request : { "join", "message", "close", "resume" }) {
        const QString name = QString::fromLatin1(request);
        QTest::newRow(qPrintable(name + QStringLiteral(" in its session")))
            << name << 0 << QString() << false << none;
        QTest::newRow(qPrintable(name + QStringLiteral(" on another server")))
            << name << 1 << QString() << false << unknown;
        QTest::newRow(qPrintable(name + QStringLiteral(" in another session")))
            << name << 0 << "x" << false << unknown;
        QTest::newRow(qPrintable(name + QStringLiteral(" after close")))
            << name << 0 << QString() << true << unknown;
    }
}

void tst_VChatProtocolMessage::profileChatRequestsReachOnlyTheirSession()
{
    QFETCH(QString, request);
    QFETCH(int, serverShift);
    QFETCH(QString, sessionSuffix);
    QFETCH(bool, closedBefore);
    QFETCH(quint32, errorCode);

    const auto created
        = send(VChatProtocolMessage::createProfileChatInvitationRequest(4, 5000000001LL));
    QVERIFY(created.succeeded);
    const quint16 server = created.response.command().applicationServerId();
    QCOMPARE(server, m_service->chatServers().profileChatServerId());
    VProtocolMessage answer = created.response;
    const QString session = answer.nextArg(ts::DF_PROFILECHATSESSION, ts::DT_TEXT).toString();
    const auto chat = m_service->chatServers().profileChat(session.toUtf8());
    QVERIFY(chat.has_value());
    QCOMPARE(chat->profileType, 4u);
    QCOMPARE(chat->profileId, 5000000001LL);
    if (closedBefore)
        QVERIFY(
            send(VChatProtocolMessage::createProfileChatCloseRequest(server, session)).succeeded);

    const quint16 to = quint16(server + serverShift);
    const QString which = session + sessionSuffix;
    VChatProtocolMessage *message = nullptr;
    if (request == QLatin1String("join"))
        message = VChatProtocolMessage::createProfileChatJoinRequest(to, which);
    else if (request == QLatin1String("message"))
        message = VChatProtocolMessage::createProfileChatMessageRequest(
            to, which, QString::fromUtf8("Hallo Ärger"));
    else if (request == QLatin1String("close"))
        message = VChatProtocolMessage::createProfileChatCloseRequest(to, which);
    else if (request == QLatin1String("resume"))
        message = VChatProtocolMessage::createProfileChatResumeRequest(to, which);
    QVERIFY(message);

    const auto outcome = send(message);
    QCOMPARE(outcome.errorCode, errorCode);
    QCOMPARE(outcome.succeeded, errorCode == ts::REQERR_NONE);
    if (!outcome.succeeded)
        return;
    QCOMPARE(outcome.response.command().applicationServerId(), server);
    const auto after = m_service->chatServers().profileChat(session.toUtf8());
    QCOMPARE(after.has_value(), request != QLatin1String("close"));
    if (request == QLatin1String("message"))
        QCOMPARE(after->messages, QList<QByteArray> { QString::fromUtf8("Hallo Ärger").toUtf8() });
}

void tst_VChatProtocolMessage::cachedRequestsWaitForTheNextLogin()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.wait(10000) || loggedOut.count() == 1);
    QVERIFY(!comm.isOnline());

    TstChatRequestReceiver receiver;
    auto sendOffline = [&](VChatProtocolMessage *message) {
        comm.sendMessage(message, nullptr, &receiver, SLOT(onSuccess(Request *)),
            SLOT(onFailed(Request *)), SLOT(onHold(Request *)));
    };
    // A typing notice is worth nothing later: it fails at once.
    sendOffline(VChatProtocolMessage::createTypingRequest(m_bob));
    QTRY_COMPARE(receiver.outcomes.size(), 1);
    QVERIFY(!receiver.outcomes.first().succeeded);
    QCOMPARE(receiver.held, 0);

    sendOffline(VChatProtocolMessage::createMessageRequest(m_bob, "later", false, {}));
    sendOffline(VChatProtocolMessage::createMultiChatMessageRequest(12, 1, "later too", {}));
    sendOffline(VChatProtocolMessage::createProfileChatMessageRequest(21, "pc-0", "and this"));
    sendOffline(VChatProtocolMessage::createOwnProfileRequest(1));
    QTRY_COMPARE(receiver.held, 4);
    QCOMPARE(receiver.outcomes.size(), 1);

    QVERIFY(loginAndWait());
    QTRY_COMPARE(receiver.outcomes.size(), 5);
    const QList<VTestMessage> messages
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().find(ts::DF_MESSAGE)->value.toByteArray(), QByteArray("later"));
    const QList<VTestMessage> multi
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMULTICHATMESSAGE);
    QCOMPARE(multi.size(), 1);
    QCOMPARE(multi.first().applicationServerId, quint16(12));
    QCOMPARE(m_service->receivedCount(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_MESSAGE), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_EXPROFILES, ts::CMD_CL_EP_OWNPROFILE), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING), 0);
}

QTEST_MAIN(tst_VChatProtocolMessage)
#include "tst_vchatprotocolmessage.moc"
