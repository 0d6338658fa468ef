#include "commtestsupport.h"
#include "proxytestsupport.h"
#include "vcommmain.h"
#include "vtestdaemon.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

// The login through a user proxy: HTTP CONNECT through tinyproxy and SOCKS5 through microsocks,
// both started here on 127.0.0.1, with and without the credentials they demand. The message
// server sits on 127.0.0.2 on the login server's port, as a client behind a proxy keeps the port
// it reached the login server on.
class tst_VCommProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void logsInThroughProxy_data();
    void logsInThroughProxy();
    void proxyRefusingTheCredentialsGivesWayToTheDirectConnection_data();
    void proxyRefusingTheCredentialsGivesWayToTheDirectConnection();

private:
    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<VTestDaemon> m_proxy;
    QTemporaryDir m_dir;
};

void tst_VCommProxy::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("tinyproxy")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("microsocks")).isEmpty())
        QFAIL("tinyproxy and microsocks are needed (scripts/install-deps.sh)");
    QVERIFY(m_dir.isValid());
}

void tst_VCommProxy::init()
{
    m_service = std::make_unique<VTestService>();
    // The same port on both loopback addresses.
    const quint16 port = proxytest::portFreeOnBothLoopbacks();
    QVERIFY(port);
    m_service->setMessageServerAddress(QHostAddress(QStringLiteral("127.0.0.2")), port);
    QVERIFY(m_service->start(1, port));
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    // The proxy's target port is the login server's; the direct ways lead nowhere.
    VCommParameters &p = VCommParameters::current();
    p.loginPortHttps = port;
    p.loginPortDirect = proxytest::freePort(QHostAddress::LocalHost);
    p.loginPortHttp = p.loginPortDirect;
}

void tst_VCommProxy::cleanup()
{
    QVERIFY(destroyFacade());
    if (m_proxy) {
        m_proxy->stop();
        m_proxy.reset();
    }
    m_service.reset();
    VCommParameters::reset();
}

void tst_VCommProxy::logsInThroughProxy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withAuth");
    QTest::newRow("http") << QStringLiteral("http") << false;
    QTest::newRow("http with credentials") << QStringLiteral("http") << true;
    QTest::newRow("socks5") << QStringLiteral("socks5") << false;
    QTest::newRow("socks5 with credentials") << QStringLiteral("socks5") << true;
}

void tst_VCommProxy::logsInThroughProxy()
{
    QFETCH(QString, kind);
    QFETCH(bool, withAuth);
    quint16 proxyPort = 0;
    m_proxy = std::make_unique<VTestDaemon>();
    QVERIFY(proxytest::startProxy(*m_proxy, kind, withAuth, m_dir.path(), &proxyPort));
    QNetworkProxy proxy(
        kind == QLatin1String("http") ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy,
        QStringLiteral("127.0.0.1"), proxyPort);
    if (withAuth) {
        proxy.setUser(QStringLiteral("proxyuser"));
        proxy.setPassword(QStringLiteral("proxypass"));
    }
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, &proxy, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(20000));
    QVERIFY(comm.isOnline());
    QCOMPARE(comm.usingProxy().port(), proxyPort);
    QCOMPARE(comm.usingProxy().type(), proxy.type());
    QCOMPARE(m_service->loggedInUserId(), 100001u);
    // A request goes through the same proxied connection.
    CommTestReceiver receiver;
    comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr, &receiver,
        SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QTRY_COMPARE(receiver.succeeded.size(), 1);
}

void tst_VCommProxy::proxyRefusingTheCredentialsGivesWayToTheDirectConnection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("http") << QStringLiteral("http");
    QTest::newRow("socks5") << QStringLiteral("socks5");
}

void tst_VCommProxy::proxyRefusingTheCredentialsGivesWayToTheDirectConnection()
{
    QFETCH(QString, kind);
    quint16 proxyPort = 0;
    m_proxy = std::make_unique<VTestDaemon>();
    QVERIFY(proxytest::startProxy(*m_proxy, kind, true, m_dir.path(), &proxyPort));
    QNetworkProxy proxy(
        kind == QLatin1String("http") ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy,
        QStringLiteral("127.0.0.1"), proxyPort);
    proxy.setUser(QStringLiteral("proxyuser"));
    proxy.setPassword(QStringLiteral("wrong"));
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, &proxy, QHostAddress(QHostAddress::LocalHost)));
    // The proxy refuses; the client goes on with the direct ways (7001 and 443 here, the
    // second of which leads to the login server) and logs in without the proxy.
    QVERIFY(success.wait(20000));
    QVERIFY(comm.isOnline());
    QVERIFY(comm.usingProxy().port() != proxyPort);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 1);
}

QTEST_GUILESS_MAIN(tst_VCommProxy)
#include "tst_vcommproxy.moc"
