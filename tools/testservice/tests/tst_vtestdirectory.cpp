#include "commtestsupport.h"
#include "vbinarylist.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vsynchronizerprotocolmessage.h"
#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestseed.h"
#include "vtestservice.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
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

VProtocolMessage *wire(const VTestMessage &request)
{
    auto *message = new VProtocolMessage(request.applicationId, request.command);
    for (const VTestArg &a : request.args)
        message->addArg(a.type, a.field, a.value);
    return message;
}

VTestArg userArg(quint32 id)
{
    return arg(ts::DT_UINT32, ts::DF_USERID, id);
}

VTestArg countArg(int count)
{
    return arg(ts::DT_UINT16, ts::DF_USERCOUNT, count);
}

// A condition of a search by conditions: field, comparator and values.
QList<VTestArg> condition(
    quint16 field, quint8 comparator, quint8 valueType, const QList<QVariant> &values)
{
    QList<VTestArg> args { arg(ts::DT_UINT16, ts::DF_USERDATAFIELD, field),
        arg(ts::DT_UINT8, ts::DF_SEARCHTYPE, comparator) };
    for (const QVariant &value : values)
        args.append(arg(valueType, ts::DF_SEARCHVALUE, value));
    return args;
}

// The VorlynIds of the hits of a search answer, which must hold a count and seven arguments a
// hit; "malformed" when it does not.
QString hitsOf(const QStringList &answer)
{
    if (answer.isEmpty() || !answer.first().startsWith(QStringLiteral("31/4=")))
        return QStringLiteral("malformed");
    const int count = answer.first().mid(5).toInt();
    if (answer.size() != 1 + 7 * count)
        return QStringLiteral("malformed");
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        const QString id = answer.at(1 + 7 * i);
        if (!id.startsWith(QStringLiteral("1/6=")))
            return QStringLiteral("malformed");
        ids.append(id.mid(4));
    }
    return ids.join(QLatin1Char(' '));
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
    return qEnvironmentVariable("VORLYN_SOURCE_DIR") + QStringLiteral("/tools/testservice/")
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

    void keepsEachChangeForTheNextDownload_data();
    void keepsEachChangeForTheNextDownload();
    void readsThePushesTheSynchronizerBuilds_data();
    void readsThePushesTheSynchronizerBuilds();
    void authorizationExchangeReachesBothUsers();
    void changesSurviveANewLogin();
    void refusesMalformedChangesAndChangesNothing_data();
    void refusesMalformedChangesAndChangesNothing();
    void changeAboutAnUnknownUserGetsUnknownUser_data();
    void changeAboutAnUnknownUserGetsUnknownUser();
    void failSwitchRefusesEachChangeAndKeepsTheDirectory_data();
    void failSwitchRefusesEachChangeAndKeepsTheDirectory();
    void silenceSwitchLeavesEachChangeUnansweredAndUnmade_data();
    void silenceSwitchLeavesEachChangeUnansweredAndUnmade();
    void recordsTheArgumentsOfAChange();
    void answersTargetSearches_data();
    void answersTargetSearches();
    void answersSearchesByConditions_data();
    void answersSearchesByConditions();
    void readsTheSearchTheSynchronizerBuilds();

private:
    bool login();
    void fillDirectory();
    QStringList directoryState() const;
    static void addChangeRows();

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
    // A new session numbers its requests anew: answers of an earlier one must not count.
    m_client->results.clear();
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
    QVERIFY(d.setPicture(100001,
        QByteArrayLiteral("\xff\xd8"
                          "ada")));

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

    auto fieldCount = [](int n) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, n); };
    QTest::newRow("search without condition count")
        << request(ts::APPL_USERDATA, 4, condition(ts::DF_USERNAME, 6, ts::DT_TEXT, { "ada" }));
    QTest::newRow("search count below the conditions") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(0) } + condition(ts::DF_USERNAME, 6, ts::DT_TEXT, { "ada" }));
    QTest::newRow("search with an unknown comparator") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(1) } + condition(ts::DF_USERNAME, 5, ts::DT_TEXT, { "ada" }));
    QTest::newRow("search on a field that cannot be searched") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(1) } + condition(813, 1, ts::DT_TEXT, { "hi" }));
    QTest::newRow("range with one value") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(1) } + condition(ts::DF_AGE, 4, ts::DT_UINT8, { 20 }));
    QTest::newRow("age as text") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(1) } + condition(ts::DF_AGE, 1, ts::DT_TEXT, { "30" }));
    QTest::newRow("search with an argument behind the flag") << request(ts::APPL_USERDATA, 4,
        QList<VTestArg> { fieldCount(1) } + condition(ts::DF_GENDER, 1, ts::DT_UINT8, { 2 })
            + QList<VTestArg> { arg(ts::DT_UINT8, ts::DF_FLAGS, 1), userArg(1) });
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

// What a refused or unmade change must leave alone: the lists of the owner and of the users
// an authorization touches, the owner's profile, revision and picture, and his records.
QStringList tst_VTestDirectory::directoryState() const
{
    const VTestDirectory &d = m_service->directory();
    QStringList state;
    for (const quint32 owner : { 100001u, 100002u, 100004u, 100005u }) {
        for (int kind = VTestDirectory::KnownUsers; kind <= VTestDirectory::AutoAcceptList;
             ++kind) {
            QStringList ids;
            for (const quint32 id : d.list(owner, VTestDirectory::ListKind(kind)))
                ids.append(QString::number(id));
            state.append(QStringLiteral("%1 list %2: %3").arg(owner).arg(kind).arg(ids.join(' ')));
        }
    }
    const auto ada = d.user(100001);
    if (ada) {
        state.append(QStringLiteral("revision %1 picture %2")
                         .arg(ada->revision)
                         .arg(QString::fromLatin1(ada->pictureHash.toHex())));
        for (const VTestArg &field : ada->fields)
            state.append(argText(field.field, field.type, field.value));
    }
    for (const VTestDirectory::OtherUserData &record : d.otherUserData(100001)) {
        QStringList fields;
        for (const VTestArg &field : record.fields)
            fields.append(argText(field.field, field.type, field.value));
        state.append(QStringLiteral("record %1/%2 revision %3: %4")
                         .arg(record.storageType)
                         .arg(record.id)
                         .arg(record.revision)
                         .arg(fields.join(' ')));
    }
    return state;
}

// One valid request for each change the directory keeps, with a download that reads the
// change back and that download's answer.
void tst_VTestDirectory::addChangeRows()
{
    QTest::addColumn<VTestMessage>("change");
    QTest::addColumn<VTestMessage>("check");
    QTest::addColumn<QStringList>("answer");
    auto fieldCount = [](int n) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, n); };
    auto field = [](int f) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELD, f); };
    auto knownUser = [](quint32 id) {
        return QStringList { QStringLiteral("20/6=%1").arg(id), "21/2=0", "153/4=0", "154/6=0" };
    };
    const QByteArray picture = QByteArrayLiteral("\xff\xd8new picture");

    QTest::newRow("own profile fields, revision one up")
        << request(ts::APPL_USERDATA, 1,
               { fieldCount(2), arg(ts::DT_TEXT, ts::DF_USERNAME, QByteArrayLiteral("ada2")),
                   arg(ts::DT_TEXT, 813, QByteArrayLiteral("busy")) })
        << request(
               ts::APPL_USERDATA, 2, { fieldCount(4), field(2), field(32), field(813), field(271) })
        << QStringList { "12/4=4", "2/32=ada2", "32/32=Ada", "813/32=busy", "271/6=10" };
    QTest::newRow("own birthday and languages")
        << request(ts::APPL_USERDATA, 1,
               { fieldCount(2), arg(ts::DT_DOUBLE, 59, 40000.25),
                   arg(ts::DT_BINARY, ts::DF_LANGUAGES, VTestDirectory::languageList({ 44 })) })
        << request(ts::APPL_USERDATA, 2, { fieldCount(2), field(59), field(345) })
        << QStringList { "12/4=2", "59/17=40000.25", "345/32=0x01000000a20004a2002c00" };
    QTest::newRow("own picture")
        << request(ts::APPL_USERDATA, 20, { arg(ts::DT_BINARY, ts::DF_IMAGEDATA, picture) })
        << request(ts::APPL_USERDATA, 18, { countArg(1), userArg(100001) })
        << QStringList { "31/4=1", "1/6=100001",
               argText(159, 32, QCryptographicHash::hash(picture, QCryptographicHash::Md5)) };
    QTest::newRow("own picture removed")
        << request(ts::APPL_USERDATA, 20, { arg(ts::DT_BINARY, ts::DF_IMAGEDATA, QByteArray()) })
        << request(ts::APPL_USERDATA, 18, { countArg(1), userArg(100001) })
        << QStringList { "31/4=0" };
    QTest::newRow("block") << request(ts::APPL_USERDATA, 8, { userArg(100002) })
                           << request(ts::APPL_USERDATA, 12)
                           << QStringList { "41/4=3", "1/6=100003", "1/6=100006", "1/6=100002" };
    QTest::newRow("block a blocked user: listed once")
        << request(ts::APPL_USERDATA, 8, { userArg(100003) }) << request(ts::APPL_USERDATA, 12)
        << QStringList { "41/4=2", "1/6=100003", "1/6=100006" };
    QTest::newRow("unblock") << request(ts::APPL_USERDATA, 9, { userArg(100003) })
                             << request(ts::APPL_USERDATA, 12)
                             << QStringList { "41/4=1", "1/6=100006" };
    QTest::newRow("visible list replaced")
        << request(ts::APPL_USERDATA, 13, { countArg(2), userArg(100003), userArg(100004) })
        << request(ts::APPL_USERDATA, 14) << QStringList { "31/4=2", "1/6=100003", "1/6=100004" };
    QTest::newRow("invisible list")
        << request(ts::APPL_USERDATA, 24, { countArg(1), userArg(100002) })
        << request(ts::APPL_USERDATA, 25) << QStringList { "31/4=1", "1/6=100002" };
    QTest::newRow("auto-accept list emptied")
        << request(ts::APPL_USERDATA, 35, { countArg(0) }) << request(ts::APPL_USERDATA, 36)
        << QStringList { "31/4=0" };
    QTest::newRow("hidden list") << request(
        ts::APPL_USERDATA, 22, { countArg(2), userArg(100002), userArg(100003) })
                                 << request(ts::APPL_USERDATA, 23)
                                 << QStringList { "31/4=2", "1/6=100002", "1/6=100003" };
    QTest::newRow("contact deleted with a message")
        << request(ts::APPL_USERDATA, 11,
               { userArg(100002), arg(ts::DT_TEXT, ts::DF_MESSAGE, QByteArrayLiteral("bye")) })
        << request(ts::APPL_GENERAL, 0x4002, { arg(ts::DT_UINT16, 155, 3) })
        << QStringList { "19/4=2" } + knownUser(100003) + knownUser(100009);
    QTest::newRow("authorization asked")
        << request(ts::APPL_USERDATA, 5,
               { arg(ts::DT_UINT32, ts::DF_TOUSERID, 100002),
                   arg(ts::DT_TEXT, ts::DF_AUTHINFOTEXT, QByteArrayLiteral("hello")) })
        << request(ts::APPL_USERDATA, 46) << QStringList { "31/4=2", "1/6=100004", "1/6=100002" };
    QTest::newRow("authorization request taken back")
        << request(ts::APPL_USERDATA, 57, { userArg(100004) }) << request(ts::APPL_USERDATA, 46)
        << QStringList { "31/4=0" };
    QTest::newRow("authorization allowed")
        << request(ts::APPL_USERDATA, 6, { userArg(100005) })
        << request(ts::APPL_GENERAL, 0x4002, { arg(ts::DT_UINT16, 155, 3) })
        << QStringList { "19/4=4", "20/6=100002", "21/2=1", "153/4=2", "154/6=84017152", "986/6=7",
               "987/4=1" }
            + knownUser(100003) + knownUser(100009)
            + QStringList { "20/6=100005", "21/2=3", "153/4=0", "154/6=0" };
    QTest::newRow("authorization rejected")
        << request(ts::APPL_USERDATA, 7,
               { userArg(100005), arg(ts::DT_TEXT, ts::DF_MESSAGE, QByteArrayLiteral("no")) })
        << request(ts::APPL_USERDATA, 56) << QStringList { "31/4=0" };
    QTest::newRow("record saved under the next revision")
        << request(ts::APPL_USERDATA, 37,
               { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 828, 9),
                   arg(ts::DT_UINT16, ts::DF_FIELDCOUNT, 1),
                   arg(ts::DT_TEXT, ts::DF_EMAIL, QByteArrayLiteral("z@example.org")) })
        << request(
               ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 825, 4) })
        << QStringList { "830/4=1", "828/6=9" };
    QTest::newRow("record replaced")
        << request(ts::APPL_USERDATA, 37,
               { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 100002),
                   arg(ts::DT_UINT16, ts::DF_FIELDCOUNT, 2),
                   arg(ts::DT_TEXT, 65, QByteArrayLiteral("555-2")),
                   arg(ts::DT_TEXT, 67, QByteArrayLiteral("0170")) })
        << request(ts::APPL_USERDATA, 38,
               { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 100002) })
        << QStringList { "151/4=2", "65/32=555-2", "67/32=0170" };
    QTest::newRow("record deleted")
        << request(
               ts::APPL_USERDATA, 49, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 828, 7) })
        << request(
               ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 825, 0) })
        << QStringList { "830/4=1", "828/6=8" };
}

void tst_VTestDirectory::keepsEachChangeForTheNextDownload_data()
{
    addChangeRows();
}

void tst_VTestDirectory::keepsEachChangeForTheNextDownload()
{
    QFETCH(VTestMessage, change);
    QFETCH(VTestMessage, check);
    QFETCH(QStringList, answer);
    const auto pushed = m_client->ask(wire(change));
    QVERIFY(pushed);
    QVERIFY(pushed->succeeded);
    QCOMPARE(pushed->errorCode, 0u);
    QVERIFY(pushed->args.isEmpty());
    const auto result = m_client->ask(wire(check));
    QVERIFY(result && result->succeeded);
    QCOMPARE(result->args, answer);
}

void tst_VTestDirectory::readsThePushesTheSynchronizerBuilds_data()
{
    using Sync = VSynchronizerProtocolMessage;
    QTest::addColumn<VProtocolMessage>("message");
    QTest::addColumn<VTestMessage>("check");
    QTest::addColumn<QStringList>("answer");

    QTest::newRow("block") << VProtocolMessage(Sync::createBlockPush(serviceChannel(100005)))
                           << request(ts::APPL_USERDATA, 12)
                           << QStringList { "41/4=3", "1/6=100003", "1/6=100006", "1/6=100005" };
    QTest::newRow("unblock") << VProtocolMessage(Sync::createUnblockPush(serviceChannel(100003)))
                             << request(ts::APPL_USERDATA, 12)
                             << QStringList { "41/4=1", "1/6=100006" };
    QTest::newRow("record deletion")
        << VProtocolMessage(Sync::createOtherUserDataDeletePush(Sync::OUD_PERSONALUSERS, 8))
        << request(
               ts::APPL_USERDATA, 43, { arg(ts::DT_UINT16, 829, 2), arg(ts::DT_UINT32, 825, 0) })
        << QStringList { "830/4=1", "828/6=7" };

    const QPair<VContact, Vo::ContactModelRoles> nick(VContact(), Vo::UserNameRole);
    QTest::newRow("own profile") << VProtocolMessage(
        Sync::createUserDataPush({ { nick, QStringLiteral("neo") } }))
                                 << request(ts::APPL_USERDATA, 2,
                                        { arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, 1),
                                            arg(ts::DT_UINT16, ts::DF_USERDATAFIELD, 2) })
                                 << QStringList { "12/4=1", "2/32=neo" };
    const QPair<VContact, Vo::ContactModelRoles> mail(VContact(), Vo::EmailRole);
    QTest::newRow("record about a user of the service")
        << VProtocolMessage(Sync::createOtherUserDataPush(
               { { mail, QStringLiteral("c@example.org") } }, Sync::OUD_VORLYNUSERS, 100003))
        << request(ts::APPL_USERDATA, 38,
               { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 100003) })
        << QStringList { "151/4=1", "55/32=c@example.org" };

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTest::newRow("own picture") << VProtocolMessage(Sync::createImagePush(image))
                                 << request(ts::APPL_USERDATA, 18, { countArg(1), userArg(100001) })
                                 << QStringList();
}

void tst_VTestDirectory::readsThePushesTheSynchronizerBuilds()
{
    QFETCH(VProtocolMessage, message);
    QFETCH(VTestMessage, check);
    QFETCH(QStringList, answer);
    const QByteArray pictureBefore = m_service->directory().user(100001)->pictureHash;
    const auto pushed = m_client->ask(new VProtocolMessage(message));
    QVERIFY(pushed);
    QVERIFY(pushed->succeeded);
    const auto result = m_client->ask(wire(check));
    QVERIFY(result && result->succeeded);
    if (answer.isEmpty()) {
        // The picture: what the client encoded is what the directory answers.
        const QList<VTestMessage> sent = m_service->received(ts::APPL_USERDATA, 20);
        QCOMPARE(sent.size(), 1);
        const QByteArray jpeg = sent.first().args.value(0).value.toByteArray();
        QVERIFY(jpeg.startsWith("\xff\xd8"));
        QCOMPARE(m_service->directory().user(100001)->picture, jpeg);
        QVERIFY(m_service->directory().user(100001)->pictureHash != pictureBefore);
        QCOMPARE(result->args.value(2),
            argText(159, 32, QCryptographicHash::hash(jpeg, QCryptographicHash::Md5)));
        return;
    }
    QCOMPARE(result->args, answer);
}

void tst_VTestDirectory::authorizationExchangeReachesBothUsers()
{
    VTestDirectory &d = m_service->directory();
    d.setList(100005, VTestDirectory::AuthWaiting, { 100001 });
    d.setList(100004, VTestDirectory::AuthRequested, { 100001 });
    auto send = [this](quint16 command, const QList<VTestArg> &args) {
        const auto result = m_client->ask(wire(request(ts::APPL_USERDATA, command, args)));
        return result && result->succeeded;
    };

    // Asking: the other user sees the request and its text.
    QVERIFY(send(5,
        { arg(ts::DT_UINT32, ts::DF_TOUSERID, 100002),
            arg(ts::DT_TEXT, ts::DF_AUTHINFOTEXT, QStringLiteral("Grüße").toUtf8()) }));
    QCOMPARE(d.list(100002, VTestDirectory::AuthRequested), QList<quint32> { 100001 });
    QCOMPARE(d.lastText(100002, 100001), std::optional<QString>(QStringLiteral("Grüße")));
    // An empty text is a text too.
    QVERIFY(send(5,
        { arg(ts::DT_UINT32, ts::DF_TOUSERID, 100003),
            arg(ts::DT_TEXT, ts::DF_AUTHINFOTEXT, QByteArray()) }));
    QCOMPARE(d.lastText(100003, 100001), std::optional<QString>(QString()));
    QCOMPARE(
        d.list(100001, VTestDirectory::AuthWaiting), (QList<quint32> { 100004, 100002, 100003 }));

    // Taking a request back clears it on both sides.
    QVERIFY(send(57, { userArg(100002) }));
    QVERIFY(d.list(100002, VTestDirectory::AuthRequested).isEmpty());
    QVERIFY(!d.lastText(100002, 100001));
    QCOMPARE(d.list(100001, VTestDirectory::AuthWaiting), (QList<quint32> { 100004, 100003 }));

    // Allowing: both become each other's contacts and the request is gone on both sides.
    QVERIFY(send(6, { userArg(100005) }));
    QVERIFY(d.list(100001, VTestDirectory::AuthRequested).isEmpty());
    QVERIFY(d.list(100005, VTestDirectory::AuthWaiting).isEmpty());
    QVERIFY(d.list(100001, VTestDirectory::KnownUsers).contains(100005));
    QCOMPARE(d.list(100005, VTestDirectory::KnownUsers), QList<quint32> { 100001 });

    // Rejecting keeps the message for the rejected user and makes no contacts.
    d.setList(100001, VTestDirectory::AuthRequested, { 100004 });
    d.setList(100004, VTestDirectory::AuthWaiting, { 100001 });
    QVERIFY(
        send(7, { userArg(100004), arg(ts::DT_TEXT, ts::DF_MESSAGE, QByteArrayLiteral("no")) }));
    QVERIFY(d.list(100001, VTestDirectory::AuthRequested).isEmpty());
    QVERIFY(d.list(100004, VTestDirectory::AuthWaiting).isEmpty());
    QVERIFY(!d.list(100001, VTestDirectory::KnownUsers).contains(100004));
    QVERIFY(d.list(100004, VTestDirectory::KnownUsers).isEmpty());
    QCOMPARE(d.lastText(100004, 100001), std::optional<QString>(QStringLiteral("no")));

    // Deleting keeps the message for the deleted user.
    QVERIFY(send(11, { userArg(100005) }));
    QVERIFY(!d.list(100001, VTestDirectory::KnownUsers).contains(100005));
    QCOMPARE(d.lastText(100005, 100001), std::optional<QString>(QString()));
}

void tst_VTestDirectory::changesSurviveANewLogin()
{
    using Sync = VSynchronizerProtocolMessage;
    const auto block
        = m_client->ask(new VProtocolMessage(Sync::createBlockPush(serviceChannel(100002))));
    QVERIFY(block && block->succeeded);
    auto *profile = new VProtocolMessage(ts::APPL_USERDATA, 1);
    profile->addArg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, 1);
    profile->addArg(ts::DT_TEXT, 813, QByteArrayLiteral("away for lunch"));
    const auto saved = m_client->ask(profile);
    QVERIFY(saved && saved->succeeded);

    QVERIFY(destroyFacade());
    QVERIFY(login());
    const auto blocked = m_client->ask(new VProtocolMessage(Sync::createBlockListRequest()));
    QVERIFY(blocked && blocked->succeeded);
    QCOMPARE(blocked->args, (QStringList { "41/4=3", "1/6=100003", "1/6=100006", "1/6=100002" }));
    const auto own = m_client->ask(new VProtocolMessage(Sync::createOwnUserDataRequest()));
    QVERIFY(own && own->succeeded);
    QVERIFY2(own->args.contains(QStringLiteral("813/32=away for lunch")),
        qPrintable(own->args.join(' ')));
    QVERIFY(own->args.contains(QStringLiteral("271/6=10")));
}

void tst_VTestDirectory::refusesMalformedChangesAndChangesNothing_data()
{
    QTest::addColumn<VTestMessage>("change");
    auto text = [](quint16 field, const char *value) {
        return arg(ts::DT_TEXT, field, QByteArray(value));
    };
    auto fieldCount = [](int n) { return arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, n); };
    auto u16 = [](quint16 field, int value) { return arg(ts::DT_UINT16, field, value); };
    auto u32 = [](quint16 field, quint32 value) { return arg(ts::DT_UINT32, field, value); };

    QTest::newRow("profile count above the values")
        << request(ts::APPL_USERDATA, 1, { fieldCount(2), text(ts::DF_USERNAME, "x") });
    QTest::newRow("profile count below the values") << request(
        ts::APPL_USERDATA, 1, { fieldCount(1), text(ts::DF_USERNAME, "x"), text(813, "y") });
    QTest::newRow("profile field of the wrong type")
        << request(ts::APPL_USERDATA, 1, { fieldCount(1), text(ts::DF_GENDER, "x") });
    QTest::newRow("picture without bytes") << request(ts::APPL_USERDATA, 20);
    QTest::newRow("picture as a number")
        << request(ts::APPL_USERDATA, 20, { u32(ts::DF_IMAGEDATA, 1) });
    QTest::newRow("authorization request without text")
        << request(ts::APPL_USERDATA, 5, { u32(ts::DF_TOUSERID, 100002) });
    QTest::newRow("authorization request to field 1")
        << request(ts::APPL_USERDATA, 5, { userArg(100002), text(ts::DF_AUTHINFOTEXT, "hi") });
    QTest::newRow("allowance with a message")
        << request(ts::APPL_USERDATA, 6, { userArg(100005), text(ts::DF_MESSAGE, "x") });
    QTest::newRow("block without a user") << request(ts::APPL_USERDATA, 8);
    QTest::newRow("unblock with a 16-bit user")
        << request(ts::APPL_USERDATA, 9, { u16(ts::DF_USERID, 3) });
    QTest::newRow("deletion with a numeric message")
        << request(ts::APPL_USERDATA, 11, { userArg(100002), u32(ts::DF_MESSAGE, 3) });
    QTest::newRow("withdrawal of two users")
        << request(ts::APPL_USERDATA, 57, { userArg(100004), userArg(100005) });
    QTest::newRow("list count above the ids")
        << request(ts::APPL_USERDATA, 13, { countArg(2), userArg(100002) });
    QTest::newRow("list without count") << request(ts::APPL_USERDATA, 22, { userArg(100002) });
    QTest::newRow("list of 32-bit count")
        << request(ts::APPL_USERDATA, 24, { u32(ts::DF_USERCOUNT, 0) });
    QTest::newRow("record of storage type 3")
        << request(ts::APPL_USERDATA, 37, { u16(829, 3), u32(828, 1), u16(ts::DF_FIELDCOUNT, 0) });
    QTest::newRow("record count above the fields") << request(ts::APPL_USERDATA, 37,
        { u16(829, 2), u32(828, 9), u16(ts::DF_FIELDCOUNT, 2), text(ts::DF_EMAIL, "x") });
    QTest::newRow("record deletion without id") << request(ts::APPL_USERDATA, 49, { u16(829, 2) });
}

void tst_VTestDirectory::refusesMalformedChangesAndChangesNothing()
{
    QFETCH(VTestMessage, change);
    const QStringList before = directoryState();
    const auto result = m_client->ask(wire(change));
    QVERIFY(result);
    QVERIFY(!result->succeeded);
    QCOMPARE(result->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QCOMPARE(directoryState(), before);
}

void tst_VTestDirectory::changeAboutAnUnknownUserGetsUnknownUser_data()
{
    QTest::addColumn<VTestMessage>("change");
    QTest::newRow("authorization request") << request(ts::APPL_USERDATA, 5,
        { arg(ts::DT_UINT32, ts::DF_TOUSERID, 100009),
            arg(ts::DT_TEXT, ts::DF_AUTHINFOTEXT, QByteArrayLiteral("hi")) });
    QTest::newRow("allowance") << request(ts::APPL_USERDATA, 6, { userArg(100009) });
    QTest::newRow("rejection") << request(ts::APPL_USERDATA, 7, { userArg(100009) });
    QTest::newRow("block") << request(ts::APPL_USERDATA, 8, { userArg(100009) });
    QTest::newRow("unblock") << request(ts::APPL_USERDATA, 9, { userArg(100006) });
    QTest::newRow("deletion") << request(ts::APPL_USERDATA, 11, { userArg(100009) });
    QTest::newRow("withdrawal") << request(ts::APPL_USERDATA, 57, { userArg(100009) });
    QTest::newRow("record deletion") << request(
        ts::APPL_USERDATA, 49, { arg(ts::DT_UINT16, 829, 1), arg(ts::DT_UINT32, 828, 7) });
}

void tst_VTestDirectory::changeAboutAnUnknownUserGetsUnknownUser()
{
    QFETCH(VTestMessage, change);
    const QStringList before = directoryState();
    const auto result = m_client->ask(wire(change));
    QVERIFY(result);
    QVERIFY(!result->succeeded);
    QCOMPARE(result->errorCode, quint32(ts::REQERR_UNKNOWNUSER));
    QCOMPARE(directoryState(), before);
}

void tst_VTestDirectory::failSwitchRefusesEachChangeAndKeepsTheDirectory_data()
{
    addChangeRows();
}

void tst_VTestDirectory::failSwitchRefusesEachChangeAndKeepsTheDirectory()
{
    QFETCH(VTestMessage, change);
    QFETCH(VTestMessage, check);
    QFETCH(QStringList, answer);
    const QStringList before = directoryState();
    m_service->failNext(change.applicationId, change.command, 35);
    const auto failed = m_client->ask(wire(change));
    QVERIFY(failed);
    QVERIFY(!failed->succeeded);
    QCOMPARE(failed->errorCode, 35u);
    QCOMPARE(directoryState(), before);
    // The switch holds for one request: the next one is made.
    const auto made = m_client->ask(wire(change));
    QVERIFY(made && made->succeeded);
    const auto result = m_client->ask(wire(check));
    QVERIFY(result && result->succeeded);
    QCOMPARE(result->args, answer);
}

void tst_VTestDirectory::silenceSwitchLeavesEachChangeUnansweredAndUnmade_data()
{
    addChangeRows();
}

void tst_VTestDirectory::silenceSwitchLeavesEachChangeUnansweredAndUnmade()
{
    QFETCH(VTestMessage, change);
    const QStringList before = directoryState();
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(change.applicationId, change.command, silent);
    const std::optional<quint32> silenced = m_client->send(wire(change));
    QVERIFY(silenced);
    const auto later = m_client->ask(new VProtocolMessage(ts::APPL_USERDATA, 14));
    QVERIFY(later && later->succeeded);
    QCOMPARE(m_service->receivedCount(change.applicationId, change.command), 1);
    QVERIFY(!m_client->results.contains(*silenced));
    QCOMPARE(directoryState(), before);
    // The client would wait for the answer and send the request again: the next row starts
    // with a session of its own.
    QVERIFY(destroyFacade());
}

void tst_VTestDirectory::recordsTheArgumentsOfAChange()
{
    const auto result = m_client->ask(
        new VProtocolMessage(VSynchronizerProtocolMessage::createOtherUserDataDeletePush(
            VSynchronizerProtocolMessage::OUD_PERSONALUSERS, 7)));
    QVERIFY(result && result->succeeded);
    const QList<VTestMessage> sent = m_service->received(ts::APPL_USERDATA, 49);
    QCOMPARE(sent.size(), 1);
    QStringList args;
    for (const VTestArg &a : sent.first().args)
        args.append(argText(a.field, a.type, a.value));
    QCOMPARE(args, (QStringList { "829/4=2", "828/6=7" }));
}

void tst_VTestDirectory::answersTargetSearches_data()
{
    QTest::addColumn<QString>("text");
    // The hits of each request the client makes of the text, in its order.
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("digits: id, names, user name")
        << QStringLiteral("100002") << QStringList { "100002", "", "" };
    QTest::newRow("digits of nobody") << QStringLiteral("100009") << QStringList { "", "", "" };
    QTest::newRow("e-mail finds the own user, letter case aside")
        << QStringLiteral("ADA@example.org") << QStringList { "", "100001", "" };
    QTest::newRow("one word: a contact by user name")
        << QStringLiteral("bea") << QStringList { "", "100002" };
    QTest::newRow("three words: first and last")
        << QStringLiteral("Bea  van Berg") << QStringList { "100002", "" };
    QTest::newRow("pattern") << QStringLiteral("*e*") << QStringList { "100002", "100002 100003" };
    QTest::newRow("zero hits") << QStringLiteral("nobody") << QStringList { "", "" };
}

void tst_VTestDirectory::answersTargetSearches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    const QList<VSynchronizerProtocolMessage> messages
        = VSynchronizerProtocolMessage::createTargetSearchRequests(text, Vo::TargetSearch);
    QCOMPARE(messages.size(), hits.size());
    QStringList found;
    for (const VSynchronizerProtocolMessage &message : messages) {
        const auto result = m_client->ask(new VProtocolMessage(message));
        QVERIFY(result);
        QVERIFY(result->succeeded);
        found.append(hitsOf(result->args));
    }
    QCOMPARE(found, hits);
}

void tst_VTestDirectory::answersSearchesByConditions_data()
{
    QTest::addColumn<VTestMessage>("search");
    QTest::addColumn<QString>("hits");
    auto counted = [](int n, const QList<VTestArg> &args) {
        return request(ts::APPL_USERDATA, 4,
            QList<VTestArg> { arg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, n) } + args);
    };
    QTest::newRow("age range") << counted(1, condition(ts::DF_AGE, 4, ts::DT_UINT8, { 25, 35 }))
                               << QStringLiteral("100002");
    QTest::newRow("age at least") << counted(1, condition(ts::DF_AGE, 2, ts::DT_UINT8, { 31 }))
                                  << QString();
    QTest::newRow("age less than") << counted(1, condition(ts::DF_AGE, 3, ts::DT_UINT8, { 30 }))
                                   << QStringLiteral("100001 100003 100004 100005");
    QTest::newRow("gender") << counted(1, condition(ts::DF_GENDER, 1, ts::DT_UINT8, { 2 }))
                            << QStringLiteral("100002");
    QTest::newRow("with a picture")
        << counted(1, condition(ts::DF_IMAGEEXISTS, 1, ts::DT_UINT8, { 1 }))
        << QStringLiteral("100001 100002");
    QTest::newRow("country") << counted(1, condition(ts::DF_COUNTRYID, 1, ts::DT_UINT16, { 49 }))
                             << QStringLiteral("100001");
    QTest::newRow("two conditions") << counted(2,
        condition(ts::DF_FIRSTNAME, 6, ts::DT_TEXT, { QByteArrayLiteral("bea") })
            + condition(ts::DF_LASTNAME, 1, ts::DT_TEXT, { QByteArrayLiteral("Berg") }))
                                    << QStringLiteral("100002");
    QTest::newRow("online only") << counted(1,
        condition(ts::DF_USERNAME, 6, ts::DT_TEXT, { QByteArrayLiteral("*") })
            + QList<VTestArg> { arg(ts::DT_UINT8, ts::DF_FLAGS, 1) })
                                 << QStringLiteral("100001 100002 100004 100005");
    QTest::newRow("a counted condition without arguments")
        << counted(2, condition(ts::DF_USERNAME, 1, ts::DT_TEXT, { QByteArrayLiteral("cem") }))
        << QStringLiteral("100003");
}

void tst_VTestDirectory::answersSearchesByConditions()
{
    QFETCH(VTestMessage, search);
    QFETCH(QString, hits);
    const auto result = m_client->ask(wire(search));
    QVERIFY(result);
    QVERIFY(result->succeeded);
    QCOMPARE(hitsOf(result->args), hits);
}

void tst_VTestDirectory::readsTheSearchTheSynchronizerBuilds()
{
    const QList<VContactSearchRequest> conditions {
        VContactSearchRequest(Vo::AgeRole, BetweenComparator, 20, 40, Vo::VorlynRovedavov),
        VContactSearchRequest(
            Vo::LastNameRole, BeginsWithComparator, QStringLiteral("b*"), Vo::VorlynRovedavov),
    };
    const auto result
        = m_client->ask(new VProtocolMessage(VSynchronizerProtocolMessage::createSearchRequest(
            conditions, Vo::SearchOptions(Vo::PictureOnlySearch | Vo::OnlineOnlySearch))));
    QVERIFY(result && result->succeeded);
    QCOMPARE(hitsOf(result->args), QStringLiteral("100002"));
    // Bea offline: the online flag leaves her out.
    QVERIFY(m_service->directory().setStatus(100002, 0));
    const auto offline = m_client->ask(new VProtocolMessage(
        VSynchronizerProtocolMessage::createSearchRequest(conditions, Vo::OnlineOnlySearch)));
    QVERIFY(offline && offline->succeeded);
    QCOMPARE(offline->args, QStringList { "31/4=0" });
}

QTEST_MAIN(tst_VTestDirectory)
#include "tst_vtestdirectory.moc"
