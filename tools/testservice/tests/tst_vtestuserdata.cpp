#include "commtestsupport.h"
#include "vcommmain.h"
#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtestuserdata.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 AnnaId = 100001;
constexpr quint32 BenId = 100002;

QByteArray digestOf(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
}

// One argument as "field/type=value"; byte values read as UTF-8 text.
QString argText(int field, int type, const QVariant &value)
{
    const QString text = value.typeId() == QMetaType::QByteArray
        ? QString::fromUtf8(value.toByteArray())
        : value.toString();
    return QStringLiteral("%1/%2=%3").arg(field).arg(type).arg(text);
}

VProtocolMessage *readRequest(const QList<quint16> &fields)
{
    auto *message = new VProtocolMessage(ts::APPL_USERDATA, ts::CMD_CL_UD_GETUSERDATA);
    message->addArg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, int(fields.size()));
    for (const quint16 field : fields)
        message->addArg(ts::DT_UINT16, ts::DF_USERDATAFIELD, field);
    return message;
}

} // namespace

struct SaveValue
{
    quint8 type = 0;
    quint16 field = 0;
    QVariant value;
};
Q_DECLARE_METATYPE(SaveValue)

namespace {

VProtocolMessage *saveRequest(const QList<SaveValue> &values)
{
    auto *message = new VProtocolMessage(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA);
    message->addArg(ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, int(values.size()));
    for (const SaveValue &value : values)
        message->addArg(value.type, value.field, value.value);
    return message;
}

VProtocolMessage *mailChangeRequest(const QString &address)
{
    auto *message = new VProtocolMessage(ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail);
    message->addArg(ts::DT_TEXT, ts::DF_EMAIL, address);
    message->addArg(ts::DT_UINT16, ts::DF_LANGUAGEID, 7);
    return message;
}

} // namespace

// Collects the answers of the requests it sent and releases the requests.
class TstUserDataClient : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        bool succeeded = false;
        quint32 errorCode = 0;
        QStringList args;
    };

    std::optional<Result> ask(VProtocolMessage *message)
    {
        m_result.reset();
        if (!VCommMain::instance().sendMessage(
                message, nullptr, this, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *))))
            return std::nullopt;
        if (!QTest::qWaitFor([this] { return m_result.has_value(); }, 15000))
            return std::nullopt;
        return m_result;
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
        m_result = result;
        VCommMain::instance().freeRequest(request);
    }

    std::optional<Result> m_result;
};

// The account's own user data at the test service, asked through the real server connection:
// the public-page fields, the password change and the change of the login e-mail address.
class tst_VTestUserData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void answersPublicPageFieldsWithStartValues_data();
    void answersPublicPageFieldsWithStartValues();
    void storesPublicPageFieldsForTheNextRead_data();
    void storesPublicPageFieldsForTheNextRead();
    void webNameSetterReachesTheRead();
    void refusesMalformedAccountSavesAndKeepsEverything_data();
    void refusesMalformedAccountSavesAndKeepsEverything();
    void mixedRequestsStayWithTheirOwners();
    void savedPasswordIsNeededForTheNextLogin();
    void changesTheLoginAddress_data();
    void changesTheLoginAddress();
    void newLoginAddressLogsIn();
    void scriptedFailureComesFirst();

private:
    bool login(const QString &name, const QByteArray &credential);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<TstUserDataClient> m_client;
};

void tst_VTestUserData::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account anna;
    anna.userId = AnnaId;
    anna.email = QStringLiteral("anna@example.org");
    anna.password = digestOf(QStringLiteral("secret"));
    m_service->addAccount(anna);
    VTestService::Account ben;
    ben.userId = BenId;
    ben.email = QStringLiteral("ben@example.org");
    ben.password = digestOf(QStringLiteral("bens secret"));
    m_service->addAccount(ben);
    useShortIntervals(*m_service);
    m_client = std::make_unique<TstUserDataClient>();
}

void tst_VTestUserData::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    m_client.reset();
    m_service.reset();
    VCommParameters::reset();
}

bool tst_VTestUserData::login(const QString &name, const QByteArray &credential)
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QSignalSpy failed(&comm, &VCommMain::onLoginFailed);
    if (!comm.login(name, credential, VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    if (!QTest::qWaitFor([&] { return !success.isEmpty() || !failed.isEmpty(); }, 15000))
        return false;
    return !success.isEmpty();
}

void tst_VTestUserData::init()
{
    m_service->userData().clear();
    m_service->directory().clear();
    m_service->clearReplies();
    m_service->clearReceived();
    if (!VCommMain::instance().isOnline()) {
        const auto anna = m_service->account(AnnaId);
        QVERIFY(anna);
        QVERIFY(login(QString::number(AnnaId), anna->password));
    }
}

void tst_VTestUserData::cleanup()
{
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
}

void tst_VTestUserData::answersPublicPageFieldsWithStartValues_data()
{
    QTest::addColumn<bool>("directoryKnowsOwner");
    QTest::addColumn<QList<quint16>>("asked");
    QTest::addColumn<QStringList>("expected");
    const QList<quint16> addressMode { 970, 971, 975, 976, 967 };
    const QStringList addressAnswer { "12/4=5", "970/2=0", "971/2=0", "975/2=0", "976/2=0",
        "967/32=" };
    QTest::newRow("address mode") << false << addressMode << addressAnswer;
    QTest::newRow("address mode, owner in the directory") << true << addressMode << addressAnswer;
    QTest::newRow("activation mode")
        << false << QList<quint16> { 970, 971, 975, 976, 969 }
        << QStringList { "12/4=5", "970/2=0", "971/2=0", "975/2=0", "976/2=0", "969/2=0" };
    QTest::newRow("asked order kept") << true << QList<quint16> { 976, 967, 970 }
                                      << QStringList { "12/4=3", "976/2=0", "967/32=", "970/2=0" };
}

void tst_VTestUserData::answersPublicPageFieldsWithStartValues()
{
    QFETCH(bool, directoryKnowsOwner);
    QFETCH(QList<quint16>, asked);
    QFETCH(QStringList, expected);
    if (directoryKnowsOwner) {
        VTestDirectory::User anna;
        anna.id = AnnaId;
        m_service->directory().addUser(anna);
    }
    const auto result = m_client->ask(readRequest(asked));
    QVERIFY(result);
    QVERIFY(result->succeeded);
    QCOMPARE(result->args, expected);
}

void tst_VTestUserData::storesPublicPageFieldsForTheNextRead_data()
{
    QTest::addColumn<bool>("directoryKnowsOwner");
    QTest::newRow("owner unknown to the directory") << false;
    QTest::newRow("owner in the directory") << true;
}

void tst_VTestUserData::storesPublicPageFieldsForTheNextRead()
{
    QFETCH(bool, directoryKnowsOwner);
    if (directoryKnowsOwner) {
        VTestDirectory::User anna;
        anna.id = AnnaId;
        m_service->directory().addUser(anna);
    }
    const auto saved
        = m_client->ask(saveRequest({ { ts::DT_UINT8, 969, 1 }, { ts::DT_UINT8, 970, 1 },
            { ts::DT_UINT8, 971, 0 }, { ts::DT_UINT8, 975, 2 }, { ts::DT_UINT8, 976, 1 } }));
    QVERIFY(saved);
    QVERIFY(saved->succeeded);
    QCOMPARE(saved->errorCode, 0u);

    const auto read = m_client->ask(readRequest({ 970, 971, 975, 976, 969, 967 }));
    QVERIFY(read);
    QCOMPARE(read->args,
        QStringList(
            { "12/4=6", "970/2=1", "971/2=0", "975/2=2", "976/2=1", "969/2=1", "967/32=" }));
    // Another account sees none of it.
    QVERIFY(!m_service->userData().field(BenId, 970));
    QCOMPARE(m_service->userData().field(AnnaId, 975)->value.toInt(), 2);

    // A later save changes only what it names.
    QVERIFY(m_client->ask(saveRequest({ { ts::DT_UINT8, 975, 0 } }))->succeeded);
    const auto again = m_client->ask(readRequest({ 975, 970 }));
    QVERIFY(again);
    QCOMPARE(again->args, QStringList({ "12/4=2", "975/2=0", "970/2=1" }));
}

void tst_VTestUserData::webNameSetterReachesTheRead()
{
    VTestUserData &data = m_service->userData();
    data.setWebName(AnnaId, QStringLiteral("anna.bölle"));
    QCOMPARE(data.webName(AnnaId), QStringLiteral("anna.bölle"));
    QCOMPARE(data.webNameOwner(QStringLiteral("ANNA.BÖLLE")), AnnaId);
    QCOMPARE(data.webNameOwner(QStringLiteral("ben")), 0u);
    QCOMPARE(data.webNameOwner(QString()), 0u);

    const auto read = m_client->ask(readRequest({ 970, 967 }));
    QVERIFY(read);
    QCOMPARE(read->args, QStringList({ "12/4=2", "970/2=0", "967/32=anna.bölle" }));

    data.setWebName(AnnaId, QString());
    QCOMPARE(data.webName(AnnaId), QString());
    QCOMPARE(data.webNameOwner(QStringLiteral("anna.bölle")), 0u);
    QCOMPARE(m_client->ask(readRequest({ 967 }))->args, QStringList({ "12/4=1", "967/32=" }));
}

void tst_VTestUserData::refusesMalformedAccountSavesAndKeepsEverything_data()
{
    QTest::addColumn<QList<SaveValue>>("values");
    QTest::newRow("password as a number") << QList<SaveValue> { { ts::DT_UINT32, 3, 12345 } };
    QTest::newRow("visibility as text")
        << QList<SaveValue> { { ts::DT_UINT8, 969, 1 }, { ts::DT_TEXT, 970, QStringLiteral("1") } };
    QTest::newRow("web name as a number") << QList<SaveValue> { { ts::DT_UINT32, 967, 5 } };
    QTest::newRow("good password, bad field")
        << QList<SaveValue> { { ts::DT_TEXT, 3, QStringLiteral("brand new") },
               { ts::DT_TEXT, 976, QStringLiteral("yes") } };
}

void tst_VTestUserData::refusesMalformedAccountSavesAndKeepsEverything()
{
    QFETCH(QList<SaveValue>, values);
    const QByteArray password = m_service->account(AnnaId)->password;
    const auto result = m_client->ask(saveRequest(values));
    QVERIFY(result);
    QVERIFY(!result->succeeded);
    QCOMPARE(result->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QCOMPARE(m_service->account(AnnaId)->password, password);
    for (const quint16 field : { 967, 969, 970, 971, 975, 976 })
        QVERIFY(!m_service->userData().field(AnnaId, field));
}

// A save or read that names other fields is not the account's own request: the directory or
// the plain user-data store answers it as before.
void tst_VTestUserData::mixedRequestsStayWithTheirOwners()
{
    const QByteArray password = m_service->account(AnnaId)->password;
    VTestDirectory::User anna;
    anna.id = AnnaId;
    m_service->directory().addUser(anna);
    const auto saved = m_client->ask(saveRequest(
        { { ts::DT_UINT8, 970, 1 }, { ts::DT_TEXT, 813, QStringLiteral("away for lunch") } }));
    QVERIFY(saved && saved->succeeded);
    QVERIFY(!m_service->userData().field(AnnaId, 970));
    QCOMPARE(m_service->account(AnnaId)->password, password);

    const auto read = m_client->ask(readRequest({ 813, 970 }));
    QVERIFY(read);
    QCOMPARE(read->args, QStringList({ "12/4=2", "813/32=away for lunch", "970/2=1" }));
}

void tst_VTestUserData::savedPasswordIsNeededForTheNextLogin()
{
    const QString newPassword = QStringLiteral("neues Pässwort");
    const auto result
        = m_client->ask(saveRequest({ { ts::DT_TEXT, ts::DF_PASSWORD, newPassword } }));
    QVERIFY(result);
    QVERIFY(result->succeeded);
    // The account now takes what the client signs in with: the digest of the UTF-8 bytes.
    QCOMPARE(m_service->account(AnnaId)->password, digestOf(newPassword));
    QCOMPARE(m_service->account(BenId)->password, digestOf(QStringLiteral("bens secret")));
    // The password itself is not kept as a user-data field.
    QVERIFY(!m_service->userData().field(AnnaId, ts::DF_PASSWORD));

    QVERIFY(destroyFacade());
    QVERIFY(!login(QString::number(AnnaId), digestOf(QStringLiteral("secret"))));
    QVERIFY(destroyFacade());
    QVERIFY(login(QString::number(AnnaId), digestOf(newPassword)));

    // Back to the start password for the other tests.
    QVERIFY(
        m_client->ask(saveRequest({ { ts::DT_TEXT, ts::DF_PASSWORD, QStringLiteral("secret") } }))
            ->succeeded);
    QCOMPARE(m_service->account(AnnaId)->password, digestOf(QStringLiteral("secret")));
}

void tst_VTestUserData::changesTheLoginAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<quint32>("errorCode");
    QTest::addColumn<QString>("annaAfter");
    const QString old = QStringLiteral("anna@example.org");
    QTest::newRow("free address") << "anna.new@example.org" << 0u << "anna.new@example.org";
    QTest::newRow("another account has it")
        << "ben@example.org" << quint32(VTestUserData::ErrorEmailInUse) << old;
    QTest::newRow("another account has it, other case")
        << "BEN@Example.org" << quint32(VTestUserData::ErrorEmailInUse) << old;
    QTest::newRow("her own address") << "Anna@example.org" << 0u << "Anna@example.org";
    QTest::newRow("no address") << "" << quint32(ts::REQERR_INVALIDMESSAGE) << old;
    QTest::newRow("not an address") << "anna" << quint32(ts::REQERR_INVALIDMESSAGE) << old;
}

void tst_VTestUserData::changesTheLoginAddress()
{
    QFETCH(QString, address);
    QFETCH(quint32, errorCode);
    QFETCH(QString, annaAfter);
    const auto result = m_client->ask(mailChangeRequest(address));
    QVERIFY(result);
    QCOMPARE(result->succeeded, errorCode == 0);
    QCOMPARE(result->errorCode, errorCode);
    QCOMPARE(m_service->account(AnnaId)->email, annaAfter);
    QCOMPARE(m_service->account(BenId)->email, QStringLiteral("ben@example.org"));

    const auto sent = m_service->received(ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().args.size(), 2);

    // Back to the start address.
    QVERIFY(m_client->ask(mailChangeRequest(QStringLiteral("anna@example.org")))->succeeded);
    QCOMPARE(m_service->account(AnnaId)->email, QStringLiteral("anna@example.org"));
}

void tst_VTestUserData::newLoginAddressLogsIn()
{
    QVERIFY(m_client->ask(mailChangeRequest(QStringLiteral("anna.neu@example.org")))->succeeded);
    const QByteArray credential = m_service->account(AnnaId)->password;
    QVERIFY(destroyFacade());
    QVERIFY(!login(QStringLiteral("anna@example.org"), credential));
    QVERIFY(destroyFacade());
    QVERIFY(login(QStringLiteral("anna.neu@example.org"), credential));
    QCOMPARE(m_service->loggedInUserId(), AnnaId);

    QVERIFY(m_client->ask(mailChangeRequest(QStringLiteral("anna@example.org")))->succeeded);
}

void tst_VTestUserData::scriptedFailureComesFirst()
{
    m_service->failNext(
        ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail, ts::REQERR_COMMANDFAILED);
    m_service->failNext(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA, ts::REQERR_COMMANDFAILED);
    const auto mail = m_client->ask(mailChangeRequest(QStringLiteral("anna.x@example.org")));
    QVERIFY(mail);
    QCOMPARE(mail->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    const auto save = m_client->ask(
        saveRequest({ { ts::DT_TEXT, ts::DF_PASSWORD, QStringLiteral("never used") } }));
    QVERIFY(save);
    QCOMPARE(save->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QCOMPARE(m_service->account(AnnaId)->email, QStringLiteral("anna@example.org"));
    QCOMPARE(m_service->account(AnnaId)->password, digestOf(QStringLiteral("secret")));
}

QTEST_GUILESS_MAIN(tst_VTestUserData)

#include "tst_vtestuserdata.moc"
