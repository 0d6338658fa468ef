#include "commtestsupport.h"
#include "vbinarylist.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vsynchronizerprotocolmessage.h"
#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestseed.h"
#include "vtestservice.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(vorlyn::VProtocolMessage)

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

// One argument as "field/type=value": byte values that are printable text read as that text,
// other bytes as 0x and their hex digits.
QString argText(int field, int type, const QVariant &value)
{
    QString text;
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        const bool printable = std::all_of(
            bytes.cbegin(), bytes.cend(), [](char c) { return c >= 0x20 && c < 0x7f; });
        text = printable ? QString::fromLatin1(bytes)
                         : QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
    } else {
        text = value.toString();
    }
    return QStringLiteral("%1/%2=%3").arg(field).arg(type).arg(text);
}

VTestArg arg(quint8 type, quint16 field, const QVariant &value)
{
    return VTestArg { type, field, value };
}

VTestMessage request(quint16 application, quint16 command, const QList<VTestArg> &args = {})
{
    VTestMessage message(application, command);
    message.args = args;
    return message;
}

VCommunicationChannel serviceChannel(quint32 id)
{
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(id));
    channel.setAccountId(QStringLiteral("100001"));
    return channel;
}

QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("VORLYN_SOURCE_DIR") + QStringLiteral("/comm/tests/testservice/")
        + relative;
}

} // namespace

// Collects the answers of the requests it sent, by request id, and releases the requests.
class TstDirectoryClient : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        bool succeeded = false;
        quint32 errorCode = 0;
        QStringList args;
    };
    QHash<quint32, Result> results;

    // Sends the message through the logged-in facade; nothing when no answer came.
    std::optional<Result> ask(VProtocolMessage *message)
    {
        const std::optional<quint32> id = send(message);
        if (!id || !QTest::qWaitFor([this, id] { return results.contains(*id); }, 15000))
            return std::nullopt;
        return results.take(*id);
    }

    std::optional<quint32> send(VProtocolMessage *message)
    {
        Request *request = VCommMain::instance().sendMessage(
            message, nullptr, this, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
        if (!request)
            return std::nullopt;
        return request->requestId();
    }

public Q_SLOTS:
    void onSuccess(Request *request) { record(request, true); }
    void onFailed(Request *request) { record(request, false); }

private:
    void record(Request *request, bool succeeded)
    {
        Result result;
        result.succeeded = succeeded;
        if (const VProtocolMessage *response = request->responseMessage()) {
            result.errorCode = response->command().errorCode();
            for (const vprotocol::ProtocolArg &a : response->args())
                result.args.append(argText(a.field(), a.type(), a.variant()));
        }
        results.insert(request->requestId(), result);
        VCommMain::instance().freeRequest(request);
    }
};

// The user directory of the test service, asked through the real server connection: the
// facade logs in at the service on 127.0.0.1 and sends each download the way the contact
// synchronizer does; the answers are checked argument by argument against the wire layout.
class tst_VTestDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void answersEachDownloadFromTheDirectory_data();
    void answersEachDownloadFromTheDirectory();
    void readsTheRequestsTheSynchronizerBuilds_data();
    void readsTheRequestsTheSynchronizerBuilds();
    void refusesMalformedRequests_data();
    void refusesMalformedRequests();
    void unknownUserOrRecordGetsUnknownUser_data();
    void unknownUserOrRecordGetsUnknownUser();
    void failSwitchAnswersWithTheErrorPerCommand_data();
    void failSwitchAnswersWithTheErrorPerCommand();
    void silenceSwitchLeavesTheCommandUnanswered_data();
    void silenceSwitchLeavesTheCommandUnanswered();
    void directoryChangesReachTheNextAnswer();
    void ownerUnknownToTheDirectoryGetsThePlainAnswer();
    void recordsArgumentOrderAndTypes();
    void seededServiceAnswersTheSeedAccount();

private:
    bool login();
    void fillDirectory();

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<TstDirectoryClient> m_client;
};

// One session serves all tests; each test starts from the same directory and scripts.
void tst_VTestDirectory::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    m_client = std::make_unique<TstDirectoryClient>();
}

void tst_VTestDirectory::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    m_client.reset();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VTestDirectory::init()
{
    m_service->directory().clear();
    m_service->clearReplies();
    m_service->clearReceived();
    fillDirectory();
    if (!VCommMain::instance().isOnline())
        QVERIFY(login());
}

void tst_VTestDirectory::cleanup()
{
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
}

bool tst_VTestDirectory::login()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return success.wait(15000) || success.count() == 1;
}

// Owner 100001 (Ada) with three contacts: Bea (100002, online, with a picture), Cem (100003,
// offline, blocked and hidden) and 100009, whom the directory does not hold.
void tst_VTestDirectory::fillDirectory()
{
    VTestDirectory &d = m_service->directory();
    VTestDirectory::User ada;
    ada.id = 100001;
    ada.revision = 9;
    ada.status = 1;
    d.addUser(ada);
    QVERIFY(d.setField(100001, ts::DT_TEXT, ts::DF_USERNAME, QByteArrayLiteral("ada")));
    QVERIFY(d.setField(100001, ts::DT_TEXT, ts::DF_FIRSTNAME, QStringLiteral("Ada")));
    QVERIFY(d.setField(100001, ts::DT_TEXT, ts::DF_EMAIL, QByteArrayLiteral("ada@example.org")));
    QVERIFY(d.setField(100001, ts::DT_DOUBLE, 59, 36000.5));
    QVERIFY(d.setField(100001, ts::DT_UINT16, ts::DF_COUNTRYID, 49));

    VTestDirectory::User bea;
    bea.id = 100002;
    bea.revision = 5;
    bea.status = 1;
    bea.clientType = 2;
    bea.clientVersion = 0x05020000;
    bea.temporaryFlag = 7;
    bea.temporaryDataCount = 1;
    bea.fields.insert(ts::DF_USERNAME, arg(ts::DT_TEXT, ts::DF_USERNAME, QByteArrayLiteral("bea")));
    bea.fields.insert(ts::DF_FIRSTNAME, arg(ts::DT_TEXT, ts::DF_FIRSTNAME, QStringLiteral("Bea")));
    bea.fields.insert(ts::DF_LASTNAME, arg(ts::DT_TEXT, ts::DF_LASTNAME, QStringLiteral("Berg")));
    bea.fields.insert(ts::DF_GENDER, arg(ts::DT_UINT8, ts::DF_GENDER, 2));
    bea.fields.insert(ts::DF_AGE, arg(ts::DT_UINT8, ts::DF_AGE, 30));
    bea.fields.insert(813, arg(ts::DT_TEXT, 813, QStringLiteral("hi")));
    d.addUser(bea);
    QVERIFY(d.setLanguages(100002, { 49, 44 }));
    QVERIFY(d.setPicture(100002, QByteArrayLiteral("\xff\xd8picture"), QByteArrayLiteral("h2")));

    VTestDirectory::User cem;
    cem.id = 100003;
    d.addUser(cem);
    QVERIFY(d.setField(100003, ts::DT_TEXT, ts::DF_USERNAME, QByteArrayLiteral("cem")));
    for (const quint32 id : { 100004u, 100005u }) {
        VTestDirectory::User other;
        other.id = id;
        other.status = 3;
        d.addUser(other);
    }
    QVERIFY(!d.setField(100009, ts::DT_TEXT, ts::DF_USERNAME, QByteArrayLiteral("nobody")));

    d.setList(100001, VTestDirectory::KnownUsers, { 100002, 100003, 100009 });
    d.setList(100001, VTestDirectory::AuthWaiting, { 100004 });
    d.setList(100001, VTestDirectory::AuthRequested, { 100005 });
    d.setList(100001, VTestDirectory::BlockList, { 100003, 100006 });
    d.setList(100001, VTestDirectory::VisibleList, { 100002 });
    d.setList(100001, VTestDirectory::HiddenList, { 100003 });
    d.setList(100001, VTestDirectory::AutoAcceptList, { 100002, 100003 });

    d.addOtherUserData(100001,
        { VTestDirectory::VorlynUsers, 100002, 2,
            { arg(ts::DT_TEXT, 65, QByteArrayLiteral("555-1")) } });
    d.addOtherUserData(100001,
        { VTestDirectory::PersonalUsers, 7, 4,
            { arg(ts::DT_UINT32, ts::DF_OTHERUSERTYPE, 30),
                arg(ts::DT_TEXT, ts::DF_OTHERUSERSTRINGID, QByteArrayLiteral("4711")),
                arg(ts::DT_BINARY, ts::DF_TAGS,
                    VTestDirectory::tagList({ { QStringLiteral("ab"), 5 } })) } });
    d.addOtherUserData(100001,
        { VTestDirectory::PersonalUsers, 8, 1,
            { arg(ts::DT_TEXT, ts::DF_EMAIL, QByteArrayLiteral("x@example.org")) } });
}

void tst_VTestDirectory::answersEachDownloadFromTheDirectory_data()
{
    QTest::addColumn<VTestMessage>("request");
    QTest::addColumn<QStringList>("answer");

    const VTestArg count1 = arg(ts::DT_UINT16, ts::DF_USERCOUNT, 1);
    const VTestArg count2 = arg(ts::DT_UINT16, ts::DF_USERCOUNT, 2);
    auto user = [](quint32 id) { return arg(ts::DT_UINT32, ts::DF_USERID, id); };
    auto fieldCount = [](int n) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, n); };
    auto field = [](int f) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELD, f); };

    QTest::newRow("known users") << request(
        ts::APPL_GENERAL, 0x4002, { arg(ts::DT_UINT16, 155, 3) })
                                 << QStringList { "19/4=3", "20/6=100002", "21/2=1", "153/4=2",
                                        "154/6=84017152", "986/6=7", "987/4=1", "20/6=100003",
                                        "21/2=0", "153/4=0", "154/6=0", "20/6=100009", "21/2=0",
                                        "153/4=0", "154/6=0" };
    QTest::newRow("authorization waiting (requests sent)")
        << request(ts::APPL_USERDATA, 46) << QStringList { "31/4=1", "1/6=100004" };
    QTest::newRow("authorization requested (requests received)")
        << request(ts::APPL_USERDATA, 56) << QStringList { "31/4=1", "1/6=100005" };
    QTest::newRow("block list counts with 41")
        << request(ts::APPL_USERDATA, 12) << QStringList { "41/4=2", "1/6=100003", "1/6=100006" };
    QTest::newRow("visible list") << request(ts::APPL_USERDATA, 14)
                                  << QStringList { "31/4=1", "1/6=100002" };
    QTest::newRow("empty invisible list")
        << request(ts::APPL_USERDATA, 25) << QStringList { "31/4=0" };
    QTest::newRow("hidden list") << request(ts::APPL_USERDATA, 23)
                                 << QStringList { "31/4=1", "1/6=100003" };
    QTest::newRow("auto-accept list")
        << request(ts::APPL_USERDATA, 36) << QStringList { "31/4=2", "1/6=100002", "1/6=100003" };
    QTest::newRow("profile revisions leave out unknown users")
        << request(ts::APPL_USERDATA, 21,
               { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 3), user(100002), user(100003), user(100009),
                   fieldCount(1), field(271) })
        << QStringList { "31/4=2", "1/6=100002", "12/4=1", "271/6=5", "1/6=100003", "12/4=1",
               "271/6=0" };
    QTest::newRow("basic data: seven arguments a user")
        << request(ts::APPL_USERDATA, 3, { count2, user(100002), user(100003) })
        << QStringList { "31/4=2", "1/6=100002", "2/32=bea", "32/32=Bea", "33/32=Berg", "57/2=2",
               "58/2=30", "826/2=1", "1/6=100003", "2/32=cem", "32/32=", "33/32=", "57/2=0",
               "58/2=0", "826/2=0" };
    QTest::newRow("own profile revision") << request(ts::APPL_USERDATA, 2,
        { fieldCount(1), field(271) }) << QStringList { "12/4=1", "271/6=9" };
    QTest::newRow("own profile in the asked order, missing fields left out")
        << request(ts::APPL_USERDATA, 2,
               { fieldCount(6), field(64), field(2), field(33), field(55), field(59), field(271) })
        << QStringList { "12/4=5", "64/4=49", "2/32=ada", "55/32=ada@example.org", "59/17=36000.5",
               "271/6=9" };
    QTest::newRow("extended profile of a contact")
        << request(ts::APPL_USERDATA, 27,
               { user(100002), fieldCount(4), field(271), field(345), field(344), field(813) })
        << QStringList { "12/4=3", "271/6=5", "345/32=0x01000000a20004a2003100a2002c00",
               "813/32=hi" };
    QTest::newRow("picture hashes of users with a picture")
        << request(ts::APPL_USERDATA, 18, { count2, user(100002), user(100003) })
        << QStringList { "31/4=1", "1/6=100002", "159/32=h2" };
    QTest::newRow("picture") << request(ts::APPL_USERDATA, 19, { user(100002) })
                             << QStringList { "307/32=0xffd870696374757265" };
    QTest::newRow("no picture: empty bytes")
        << request(ts::APPL_USERDATA, 19, { user(100003) }) << QStringList { "307/32=" };
    QTest::newRow("status") << request(
        ts::APPL_USERDATA, 44, { count2, user(100003), user(100002) })
                            << QStringList { "31/4=2", "1/6=100003", "21/2=0", "1/6=100002",
                                   "21/2=1" };
    QTest::newRow("status of nobody")
        << request(ts::APPL_USERDATA, 44, { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 0) })
        << QStringList { "31/4=0" };
    QTest::newRow("record ids of type 1") << request(
        ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 825, 0) })
                                          << QStringList { "830/4=1", "828/6=100002" };
    QTest::newRow("record ids of type 2 newer than revision 0")
        << request(
               ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 825, 0) })
        << QStringList { "830/4=2", "828/6=7", "828/6=8" };
    QTest::newRow("record ids of type 2 newer than revision 3")
        << request(
               ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 825, 3) })
        << QStringList { "830/4=1", "828/6=7" };
    QTest::newRow("address-book record with its tags")
        << request(
               ts::APPL_USERDATA, 38, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 828, 7) })
        << QStringList { "151/4=3", "1105/6=30", "1106/32=4711",
               "831/32=0x020000000100200200020100020000006162020005" };
    QTest::newRow("record about a user of the service") << request(
        ts::APPL_USERDATA, 38, { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 100002) })
                                                        << QStringList { "151/4=1", "65/32=555-1" };
}

void tst_VTestDirectory::answersEachDownloadFromTheDirectory()
{
    QFETCH(VTestMessage, request);
    QFETCH(QStringList, answer);
    auto *message = new VProtocolMessage(request.applicationId, request.command);
    for (const VTestArg &a : std::as_const(request.args))
        message->addArg(a.type, a.field, a.value);
    const auto result = m_client->ask(message);
    QVERIFY(result);
    QVERIFY(result->succeeded);
    QCOMPARE(result->errorCode, 0u);
    QCOMPARE(result->args, answer);
}

void tst_VTestDirectory::readsTheRequestsTheSynchronizerBuilds_data()
{
    using Sync = VSynchronizerProtocolMessage;
    QTest::addColumn<VProtocolMessage>("message");
    QTest::addColumn<QString>("firstArgument");

    const QList<VCommunicationChannel> channels { serviceChannel(100002), serviceChannel(100003) };
    QTest::newRow("known users") << VProtocolMessage(Sync::createKnownUsersRequest())
                                 << QStringLiteral("19/4=3");
    QTest::newRow("auth waiting") << VProtocolMessage(Sync::createAuthWaitingUsersRequest())
                                  << QStringLiteral("31/4=1");
    QTest::newRow("auth requested")
        << VProtocolMessage(Sync::createAuthRequestedUsersRequest()) << QStringLiteral("31/4=1");
    QTest::newRow("profile revisions")
        << VProtocolMessage(Sync::createUserDataRequest(channels, { Sync::DF_PROFILEID }))
        << QStringLiteral("31/4=2");
    QTest::newRow("basic data") << VProtocolMessage(Sync::createBasicUserDataRequest(channels))
                                << QStringLiteral("31/4=2");
    QTest::newRow("own profile id")
        << VProtocolMessage(Sync::createOwnProfileIdRequest()) << QStringLiteral("12/4=1");
    QTest::newRow("own profile") << VProtocolMessage(Sync::createOwnUserDataRequest())
                                 << QStringLiteral("12/4=6");
    QTest::newRow("extended profile") << VProtocolMessage(Sync::createExtendedUserDataRequest(
        serviceChannel(100002), Sync::generateExtendedDataFields()))
                                      << QStringLiteral("12/4=3");
    QTest::newRow("picture hashes")
        << VProtocolMessage(Sync::createImageHashRequest(channels)) << QStringLiteral("31/4=1");
    QTest::newRow("picture") << VProtocolMessage(Sync::createImageRequest(serviceChannel(100002)))
                             << QStringLiteral("307/32=0xffd870696374757265");
    QTest::newRow("status") << VProtocolMessage(Sync::createStatusRequest(channels))
                            << QStringLiteral("31/4=2");
    QTest::newRow("block list") << VProtocolMessage(Sync::createBlockListRequest())
                                << QStringLiteral("41/4=2");
    QTest::newRow("visible list") << VProtocolMessage(Sync::createVisibleListRequest())
                                  << QStringLiteral("31/4=1");
    QTest::newRow("invisible list")
        << VProtocolMessage(Sync::createInvisibleListRequest()) << QStringLiteral("31/4=0");
    QTest::newRow("hidden list") << VProtocolMessage(Sync::createHiddenListRequest())
                                 << QStringLiteral("31/4=1");
    QTest::newRow("auto-accept list")
        << VProtocolMessage(Sync::createAutoAcceptListRequest()) << QStringLiteral("31/4=2");
    QTest::newRow("record ids") << VProtocolMessage(
        Sync::createOtherUserDataIdRequest(Sync::OUD_PERSONALUSERS, 0))
                                << QStringLiteral("830/4=2");
    QTest::newRow("record") << VProtocolMessage(
        Sync::createOtherUserDataRequest(Sync::OUD_PERSONALUSERS, 8))
                            << QStringLiteral("151/4=1");
}

void tst_VTestDirectory::readsTheRequestsTheSynchronizerBuilds()
{
    QFETCH(VProtocolMessage, message);
    QFETCH(QString, firstArgument);
    const auto result = m_client->ask(new VProtocolMessage(message));
    QVERIFY(result);
    QCOMPARE(result->errorCode, 0u);
    QVERIFY(result->succeeded);
    QVERIFY(!result->args.isEmpty());
    QCOMPARE(result->args.first(), firstArgument);
}

void tst_VTestDirectory::refusesMalformedRequests_data()
{
    QTest::addColumn<VTestMessage>("request");
    auto user = [](quint32 id) { return arg(ts::DT_UINT32, ts::DF_USERID, id); };

    QTest::newRow("known users without the flag") << request(ts::APPL_GENERAL, 0x4002);
    QTest::newRow("known-users flag of the wrong type")
        << request(ts::APPL_GENERAL, 0x4002, { arg(ts::DT_UINT32, 155, 3) });
    QTest::newRow("list request with an argument")
        << request(ts::APPL_USERDATA, 12, { user(100002) });
    QTest::newRow("count above the ids that follow")
        << request(ts::APPL_USERDATA, 44, { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 3), user(1) });
    QTest::newRow("count below the ids that follow") << request(ts::APPL_USERDATA, 18,
        { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 1), user(100002), user(100003) });
    QTest::newRow("user id of 16 bits") << request(ts::APPL_USERDATA, 3,
        { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 1), arg(ts::DT_UINT16, ts::DF_USERID, 2) });
    QTest::newRow("profile request without field count")
        << request(ts::APPL_USERDATA, 27, { user(100002) });
    QTest::newRow("revisions without fields")
        << request(ts::APPL_USERDATA, 21, { arg(ts::DT_UINT16, ts::DF_USERCOUNT, 1), user(2) });
    QTest::newRow("picture without user") << request(ts::APPL_USERDATA, 19);
    QTest::newRow("record ids without revision")
        << request(ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 1) });
    QTest::newRow("record with swapped arguments") << request(
        ts::APPL_USERDATA, 38, { arg(ts::DT_UINT32, 828, 7), arg(ts::DT_UINT16, 829, 2) });
}

void tst_VTestDirectory::refusesMalformedRequests()
{
    QFETCH(VTestMessage, request);
    auto *message = new VProtocolMessage(request.applicationId, request.command);
    for (const VTestArg &a : std::as_const(request.args))
        message->addArg(a.type, a.field, a.value);
    const auto result = m_client->ask(message);
    QVERIFY(result);
    QVERIFY(!result->succeeded);
    QCOMPARE(result->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    // The connection goes on: the next request is answered.
    const auto next = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 14));
    QVERIFY(next && next->succeeded);
}

void tst_VTestDirectory::unknownUserOrRecordGetsUnknownUser_data()
{
    QTest::addColumn<VTestMessage>("request");
    QTest::newRow("picture") << request(
        ts::APPL_USERDATA, 19, { arg(ts::DT_UINT32, ts::DF_USERID, 100009) });
    QTest::newRow("extended profile") << request(ts::APPL_USERDATA, 27,
        { arg(ts::DT_UINT32, ts::DF_USERID, 100009),
            arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, 1),
            arg(ts::DT_UINT16, ts::DF_USERDATAFIELD, 271) });
    QTest::newRow("record of another type") << request(
        ts::APPL_USERDATA, 38, { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 7) });
    QTest::newRow("record of another owner") << request(
        ts::APPL_USERDATA, 38, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 828, 9) });
}

void tst_VTestDirectory::unknownUserOrRecordGetsUnknownUser()
{
    QFETCH(VTestMessage, request);
    m_service->directory().addOtherUserData(100002, { VTestDirectory::PersonalUsers, 9, 1, {} });
    auto *message = new VProtocolMessage(request.applicationId, request.command);
    for (const VTestArg &a : std::as_const(request.args))
        message->addArg(a.type, a.field, a.value);
    const auto result = m_client->ask(message);
    QVERIFY(result);
    QVERIFY(!result->succeeded);
    QCOMPARE(result->errorCode, quint32(ts::REQERR_UNKNOWNUSER));
}

void tst_VTestDirectory::failSwitchAnswersWithTheErrorPerCommand_data()
{
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    QTest::newRow("known users") << quint16(ts::APPL_GENERAL) << quint16(0x4002);
    QTest::newRow("block list") << quint16(ts::APPL_USERDATA) << quint16(12);
    QTest::newRow("auth requested") << quint16(ts::APPL_USERDATA) << quint16(56);
}

void tst_VTestDirectory::failSwitchAnswersWithTheErrorPerCommand()
{
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    using Sync = VSynchronizerProtocolMessage;
    auto build = [application, command]() -> VProtocolMessage * {
        if (application == ts::APPL_GENERAL)
            return new VProtocolMessage(Sync::createKnownUsersRequest());
        return new VProtocolMessage(application, command);
    };
    m_service->failNext(application, command, 35);
    // Another command is not touched by the switch.
    const auto other = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 14));
    QVERIFY(other && other->succeeded);
    const auto failed = m_client->ask(build());
    QVERIFY(failed);
    QVERIFY(!failed->succeeded);
    QCOMPARE(failed->errorCode, 35u);
    QVERIFY(failed->args.isEmpty());
    const auto again = m_client->ask(build());
    QVERIFY(again);
    QVERIFY(again->succeeded);
    QVERIFY(!again->args.isEmpty());
}

void tst_VTestDirectory::silenceSwitchLeavesTheCommandUnanswered_data()
{
    QTest::addColumn<quint16>("command");
    QTest::newRow("status") << quint16(44);
    QTest::newRow("picture") << quint16(19);
    QTest::newRow("record ids") << quint16(43);
}

void tst_VTestDirectory::silenceSwitchLeavesTheCommandUnanswered()
{
    QFETCH(quint16, command);
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_USERDATA, command, silent);
    const std::optional<quint32> silenced
        = m_client->send(new VProtocolMessage(ts::APPL_USERDATA, command));
    QVERIFY(silenced);
    // The service answers in order: once a later request is answered, the silenced one was
    // received and passed over.
    const auto later = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 14));
    QVERIFY(later && later->succeeded);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, command), 1);
    QVERIFY(!m_client->results.contains(*silenced));
}

void tst_VTestDirectory::directoryChangesReachTheNextAnswer()
{
    auto status = [this] {
        auto *message = new VProtocolMessage(ts::APPL_USERDATA, 44);
        message->addArg(ts::DT_UINT16, ts::DF_USERCOUNT, 1);
        message->addArg(ts::DT_UINT32, ts::DF_USERID, 100003u);
        return m_client->ask(message);
    };
    const auto before = status();
    QVERIFY(before);
    QCOMPARE(before->args, (QStringList { "31/4=1", "1/6=100003", "21/2=0" }));
    QVERIFY(m_service->directory().setStatus(100003, 5));
    const auto after = status();
    QVERIFY(after);
    QCOMPARE(after->args, (QStringList { "31/4=1", "1/6=100003", "21/2=5" }));

    QVERIFY(m_service->directory().removeUser(100003));
    const auto gone = status();
    QVERIFY(gone);
    QCOMPARE(gone->args, QStringList { "31/4=0" });
}

void tst_VTestDirectory::ownerUnknownToTheDirectoryGetsThePlainAnswer()
{
    m_service->directory().clear();
    QVERIFY(!m_service->directory().knowsOwner(100001));
    const auto result = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 12));
    QVERIFY(result);
    QVERIFY(result->succeeded);
    QVERIFY(result->args.isEmpty());

    // Once the directory holds him, his (empty) lists are answered.
    m_service->directory().setList(100001, VTestDirectory::BlockList, {});
    const auto known = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 12));
    QVERIFY(known);
    QCOMPARE(known->args, QStringList { "41/4=0" });
    auto *own = new VProtocolMessage(VSynchronizerProtocolMessage::createOwnUserDataRequest());
    const auto profile = m_client->ask(own);
    QVERIFY(profile && profile->succeeded);
    QCOMPARE(profile->args, QStringList { "12/4=0" });
}

void tst_VTestDirectory::recordsArgumentOrderAndTypes()
{
    const auto result
        = m_client->ask(new VProtocolMessage(VSynchronizerProtocolMessage::createUserDataRequest(
            { serviceChannel(100003), serviceChannel(100002) },
            { VSynchronizerProtocolMessage::DF_PROFILEID })));
    QVERIFY(result && result->succeeded);
    const QList<VTestMessage> sent = m_service->received(ts::APPL_USERDATA, 21);
    QCOMPARE(sent.size(), 1);
    QStringList args;
    for (const VTestArg &a : sent.first().args)
        args.append(argText(a.field, a.type, a.value));
    QCOMPARE(args, (QStringList { "31/4=2", "1/6=100003", "1/6=100002", "12/4=1", "13/4=271" }));
}

void tst_VTestDirectory::seededServiceAnswersTheSeedAccount()
{
    // A session of its own at another service; the next test logs in here again.
    QVERIFY(destroyFacade());
    const auto restore = qScopeGuard([this] {
        destroyFacade();
        useShortIntervals(*m_service);
    });
    VTestSeed seed;
    QString error;
    QVERIFY2(VTestSeed::readFile(sourceFile(QStringLiteral("demo-seed.json")), &seed, &error),
        qPrintable(error));
    VTestService seeded;
    QVERIFY(seeded.start(1));
    seed.applyTo(seeded);
    useShortIntervals(seeded);
    QVERIFY(!seed.accounts.isEmpty());
    const VTestService::Account account = seed.accounts.first();
    QVERIFY(seeded.directory().knowsOwner(account.userId));

    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QString::number(account.userId), account.password, VProtocolDef::US_ONLINE,
        nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(15000) || success.count() == 1);
    const auto known = m_client->ask(
        new VProtocolMessage(VSynchronizerProtocolMessage::createKnownUsersRequest()));
    QVERIFY(known && known->succeeded);
    const QList<quint32> contacts
        = seeded.directory().list(account.userId, VTestDirectory::KnownUsers);
    QVERIFY(!contacts.isEmpty());
    QCOMPARE(known->args.first(), QStringLiteral("19/4=%1").arg(contacts.size()));
    QCOMPARE(known->args.value(1), QStringLiteral("20/6=%1").arg(contacts.first()));
}

QTEST_MAIN(tst_VTestDirectory)
#include "tst_vtestdirectory.moc"
