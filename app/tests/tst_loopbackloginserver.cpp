#include "commtestsupport.h"

#include "vcommmain.h"
#include "vprotocolmessage.h"
#include "vtestservice.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace vorlyn;

// A login server on this machine (the program's "--loginserver 127.0.0.1") is reached at once
// on a machine whose only network interface is the loopback, where a login to a remote server
// first waits for another interface.
class tst_LoopbackLoginServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginNeedsNoOtherInterface();
};

void tst_LoopbackLoginServer::loginNeedsNoOtherInterface()
{
    if (qEnvironmentVariableIsEmpty("VORLYN_LOOPBACK_ONLY")) {
        // Run this test again in a network namespace that holds only the loopback interface.
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
            QSKIP("unshare or ip is not installed");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VORLYN_LOOPBACK_ONLY"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("unshare"),
            { QStringLiteral("-n"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("ip link set lo up || exit 77; exec \"$0\""),
                QCoreApplication::applicationFilePath() });
        QVERIFY(child.waitForStarted());
        if (!child.waitForFinished(90000)) {
            child.kill();
            child.waitForFinished();
            QFAIL("the login in the namespace did not end");
        }
        const QByteArray output = child.readAll();
        if (child.exitCode() == 77 || output.contains("unshare failed")
            || output.contains("Operation not permitted"))
            QSKIP("no network namespace can be made here");
        if (output.contains("SKIP   : tst_LoopbackLoginServer::loginNeedsNoOtherInterface()"))
            QSKIP("the namespace still offers an address other than the loopback");
        QVERIFY2(child.exitCode() == 0, output.right(3000).constData());
        return;
    }

    if (VProtocolMessage::gotValidInterface())
        QSKIP("an address other than the loopback is still known");
    VTestService service;
    QVERIFY(service.start());
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    service.addAccount(account);
    commtest::useShortIntervals(service);
    // As in the program: the wait for an interface is on, and long.
    VCommParameters::current().requireNetworkInterface = true;
    VCommParameters::current().noInterfacePauseMs = 60000;

    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, nullptr, QHostAddress(QStringLiteral("127.0.0.1"))));
    QVERIFY(success.wait(20000));
    QVERIFY(comm.isOnline());
    QVERIFY(commtest::destroyFacade());
}

QTEST_GUILESS_MAIN(tst_LoopbackLoginServer)
#include "tst_loopbackloginserver.moc"
