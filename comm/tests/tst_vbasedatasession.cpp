// The reference data cache and the call service data in a session with the local test service:
// after login the versions, the views, the SMS prefixes and the account are requested through
// the server connection, and their answers reach VLanguage, VCountry, the cache file and the
// keyring-free account data.
#include "commtestsupport.h"
#include "vbasedata.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vlanguage.h"
#include "vserverdataresultset.h"

#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace {

QByteArray encodedTable(const QList<QByteArray> &columns, const QList<QByteArrayList> &rows)
{
    VServerDataResultSet set;
    set.AssignFrom(columns, 0);
    for (const QByteArrayList &row : rows) {
        set.addRow();
        for (int col = 0; col < row.size(); ++col)
            set.set(col, row.at(col));
    }
    return set.AsString();
}

QList<VTestArg> binaryArg(const QByteArray &bytes)
{
    return { VTestArg { 32, 100, bytes } };
}

} // namespace

class tst_VBaseDataSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void loginFetchesEverything();
    void failedVersionsFetchAllViewsWithoutRecording();
    void changeOfUserResetsCallServiceData();
    void signInOnTheBusChangesTheUser();

private:
    std::unique_ptr<VTestService> m_service;
};

void tst_VBaseDataSession::init()
{
    // The reply slots are connected by signature: a wrong one must not pass unnoticed.
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
}

void tst_VBaseDataSession::initTestCase()
{
    QFile::remove(VBaseData::settingsPath());
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    account.country = QStringLiteral("AT");
    m_service->addAccount(account);
    useShortIntervals(*m_service);

    VTestService::Reply versions;
    versions.args = binaryArg(encodedTable({ "VIEWNAME", "VERSION" },
        { { "languages", "3" }, { "COUNTRIES", "4" }, { "CALLPLAN", "5" }, { "OTHER", "9" } }));
    m_service->setReply(21, 4, versions);
    // One encodedTable serves all three views: each reads its own columns.
    VTestService::Reply view;
    view.args = binaryArg(
        encodedTable({ "ID", "COMM_GEN_ID", "CAPTION", "ISOCODE", "ISO", "CODE", "NPREFIX", "IPREFIX" },
            { { "80", "2", "Deutschland", "de", "DE", "49", "0", "00" },
                { "14", "3", "\xD6sterreich", "AT", "AT", "43", "0", "00" } }));
    m_service->setReply(21, 2, view);
    VTestService::Reply sms;
    sms.args = QList<VTestArg> { { 4, 1, 1 }, { 4, 2, 2 }, { 32, 3, QByteArray("PREFIX") },
        { 2, 4, 0 }, { 32, 5, QByteArray("49") }, { 32, 5, QByteArray("43") } };
    m_service->setReply(18, 2, sms);
    VTestService::Reply voip;
    voip.args = QList<VTestArg> { { 32, 1, QByteArray("ada-sip") }, { 32, 2, QByteArray("pw") },
        { 32, 3, QByteArray("+43123") }, { 6, 4, 2u }, { 32, 5, QByteArray("sip.test") },
        { 6, 6, 5070u }, { 32, 7, QByteArray("realm") }, { 32, 8, QByteArray("stun.test") },
        { 6, 9, 3479u } };
    m_service->setReply(37, 1, voip);
}

void tst_VBaseDataSession::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
}

void tst_VBaseDataSession::loginFetchesEverything()
{
    VBaseData *data = VBaseData::instance();
    data->init();
    QVERIFY(VLanguage::current().isValid());
    const QString language = QString::number(VLanguage::current().id());

    VContact::setCurrentUser(VContact(5), QStringLiteral("100001"));
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), "secret", VProtocolDef::US_ONLINE, nullptr,
        QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(15000) || success.count() == 1);

    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(21, 2), 3, 10000);
    QTRY_COMPARE(VCountry::fromIsoCode("AT").id(), 14);
    QTRY_COMPARE(VLanguage(80).serverId(), quint16(2));
    QTRY_COMPARE(VCountry(80).countryCode(), QString("49"));
    QTRY_COMPARE(data->voipData().sipUserName(), QString("ada-sip"));
    QTRY_VERIFY(data->m_smsFetched);
    // The current country comes from the login answer.
    QTRY_COMPARE(VCountry::current().id(), 14);

    // The requests as the server saw them.
    QStringList views;
    for (const VTestMessage &request : m_service->received(21, 2)) {
        views << QString::fromLatin1(request.find(277)->value.toByteArray());
        QCOMPARE(request.find(281)->value.toUInt(), 0u);
    }
    QCOMPARE(views, QStringList({ "languages#" + language, "COUNTRIES#" + language, "CALLPLAN" }));
    QCOMPARE(m_service->received(37, 1).first().find(657)->value.toUInt(), 1u);

    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QCOMPARE(file.value("versions/LANGUAGES").toUInt(), 3u);
    QCOMPARE(file.value("versions/COUNTRIES").toUInt(), 4u);
    QCOMPARE(file.value("versions/CALLPLAN").toUInt(), 5u);
    QCOMPARE(file.value("smscc/cc_1").toString(), QString("43"));
    QCOMPARE(file.value("voip_100001/sipusername").toString(), QString("ada-sip"));
    QVERIFY(file.value("voip_100001/sippassword").toString() != QLatin1String("pw"));

    // Once checked, the versions are not asked again in this process.
    const int versionRequests = m_service->receivedCount(21, 4);
    QMetaObject::invokeMethod(data, "fetchData");
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(21, 4), versionRequests);
    QCOMPARE(m_service->receivedCount(37, 1), 1);
}

void tst_VBaseDataSession::failedVersionsFetchAllViewsWithoutRecording()
{
    QSettings(VBaseData::settingsPath(), QSettings::IniFormat).remove("versions");
    m_service->clearReceived();
    m_service->failNext(21, 4, 5);
    auto *data = new VBaseData();
    data->m_currentCountrySet = true;
    data->m_smsFetched = true;
    data->m_voipFetched = true;
    data->m_viewsLoaded = true;
    QMetaObject::invokeMethod(data, "fetchData");
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(21, 2), 3, 10000);
    QTest::qWait(300);
    QVERIFY(!data->m_versionsChecked);
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QVERIFY(!file.contains("versions/LANGUAGES"));
    QVERIFY(!file.contains("versions/COUNTRIES"));
    QVERIFY(!file.contains("versions/CALLPLAN"));
    delete data;
}

void tst_VBaseDataSession::changeOfUserResetsCallServiceData()
{
    VBaseData *data = VBaseData::instance();
    QCOMPARE(data->voipData().sipUserName(), QString("ada-sip"));
    VContact::setCurrentUser(VContact(6), QStringLiteral("bob"));
    QMetaObject::invokeMethod(data, "slotOnCurrentUserChanged");
    // The new user's request is on its way; the old user's account is gone meanwhile.
    QCOMPARE(data->voipData().sipUserName(), QString());
    QCOMPARE(data->voipData().sipPassword(), QString());
    QTRY_COMPARE(m_service->receivedCount(37, 1), 1);
    // The answer is the new user's and is kept in the new user's group.
    QTRY_COMPARE(data->voipData().sipUserName(), QString("ada-sip"));
    QTRY_VERIFY(data->m_voipFetched);
    QCOMPARE(data->m_voipFetchedFor, QString("bob"));
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QCOMPARE(file.value("voip_bob/sipusername").toString(), QString("ada-sip"));
}

void tst_VBaseDataSession::signInOnTheBusChangesTheUser()
{
    // init() in the first test wired the cache to the component bus.
    VBaseData *data = VBaseData::instance();
    QTRY_VERIFY(data->m_voipFetched);
    m_service->clearReceived();
    VContact::setCurrentUser(VContact(7), QStringLiteral("carol"));
    VComponentCommunication::emitSignIn(QStringLiteral("carol"));
    // The new user's call service data is requested at once and kept under the new user.
    QVERIFY(!data->m_voipFetched);
    QTRY_COMPARE(m_service->receivedCount(37, 1), 1);
    QTRY_VERIFY(data->m_voipFetched);
    QCOMPARE(data->m_voipFetchedFor, QString("carol"));
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QCOMPARE(file.value("voip_carol/sipusername").toString(), QString("ada-sip"));
    // The same user signing in again asks for nothing new.
    VComponentCommunication::emitSignIn(QStringLiteral("carol"));
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(37, 1), 1);
}

QTEST_GUILESS_MAIN(tst_VBaseDataSession)
#include "tst_vbasedatasession.moc"
