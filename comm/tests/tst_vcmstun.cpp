#include "stunclient.h"
#include "vcmstun.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vtestdaemon.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstring>

using namespace vorlyn;

namespace {

QByteArray s_stunAnswer;
QByteArray s_stunServerSeen;
int s_stunType = 0;

int tstStunNatTest(
    const char *server, bool &preservesPort, bool &hairpin, int, char *mapped, const char *)
{
    s_stunServerSeen = server;
    preservesPort = true;
    hairpin = false;
    std::memcpy(mapped, s_stunAnswer.constData(), size_t(qMin(int(s_stunAnswer.size()), 21)));
    return s_stunType;
}

// A UDP port on 127.0.0.1 that is free now, together with the one above it.
quint16 tstFreeUdpPort()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QUdpSocket probe;
        if (!probe.bind(QHostAddress::LocalHost, 0))
            continue;
        const quint16 port = probe.localPort();
        QUdpSocket next;
        if (port < 65000 && next.bind(QHostAddress::LocalHost, port + 1))
            return port;
    }
    return 0;
}

// coturn as a plain STUN server on 127.0.0.1, in the foreground, with a configuration file of
// its own in a temporary folder; stopped when the object goes.
class TstCoturn
{
public:
    bool start(const QString &program)
    {
        m_port = tstFreeUdpPort();
        if (!m_port || !m_dir.isValid())
            return false;
        QFile config(m_dir.filePath(QStringLiteral("turnserver.conf")));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        config.write(QStringLiteral("listening-ip=127.0.0.1\n"
                                    "listening-port=%1\n"
                                    "stun-only\n"
                                    "no-cli\n"
                                    "no-tls\n"
                                    "no-dtls\n"
                                    "no-rfc5780\n"
                                    "simple-log\n"
                                    "log-file=%2\n"
                                    "pidfile=%3\n")
                         .arg(m_port)
                         .arg(m_dir.filePath(QStringLiteral("turn.log")),
                             m_dir.filePath(QStringLiteral("turn.pid")))
                         .toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, { QStringLiteral("-c"), config.fileName() });
        return m_process.waitForStarted() && waitUntilAnswering();
    }

    quint16 port() const { return m_port; }
    QByteArray output() { return m_process.readAll(); }

private:
    // Ready once it answers a binding request.
    bool waitUntilAnswering()
    {
        QUdpSocket probe;
        if (!probe.bind(QHostAddress::LocalHost, 0))
            return false;
        const uint8_t id[16] = { stun::TestI, 7, 7, 7 };
        char bytes[64];
        const size_t length = stun::encodeStunMessage(
            stun::buildBindingRequest(stun::TestI, id), bytes, sizeof bytes);
        for (int i = 0; i < 100; ++i) {
            if (m_process.state() == QProcess::NotRunning)
                return false;
            probe.writeDatagram(bytes, qint64(length), QHostAddress::LocalHost, m_port);
            if (probe.waitForReadyRead(100))
                return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    VTestDaemon m_process;
    quint16 m_port = 0;
};

} // namespace

// The STUN module turns the STUN client's answer into the facade's results.
class tst_VCMStun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void mappedAddressText_data();
    void mappedAddressText();
    void facadeTakesTheResult();
    void secondTestWhileOneRunsIsRefused();
    void emptyServerPicksFromTheTable();
    void builtInClientAnswersTheFacade_data();
    void builtInClientAnswersTheFacade();
};

void tst_VCMStun::cleanup()
{
    VCMStun::setNatTest(&stunNatTypeTest);
    if (VCommMain *facade = VCommMain::instancePtr()) {
        QPointer<VCommMain> guard(facade);
        facade->quitComm();
        QTRY_VERIFY(guard.isNull());
    }
}

void tst_VCMStun::mappedAddressText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::newRow("address and port") << "192.0.2.7:40000"
                                      << "192.0.2.7" << 40000;
    QTest::newRow("no colon") << "192.0.2.7"
                              << "192.0.2.7" << 0;
    QTest::newRow("nothing mapped") << "0.0.0.0:0"
                                    << "0.0.0.0" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("port not a number") << " 192.0.2.7:x "
                                       << "192.0.2.7" << 0;
}

void tst_VCMStun::mappedAddressText()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    QString gotAddress;
    int gotPort = -1;
    VCMStun::parseMappedAddress(text, &gotAddress, &gotPort);
    QCOMPARE(gotAddress, address);
    QCOMPARE(gotPort, port);
}

void tst_VCMStun::facadeTakesTheResult()
{
    s_stunAnswer = "198.51.100.4:3479";
    s_stunType = VCommMain::ntPortRestrictedNat;
    VCMStun::setNatTest(&tstStunNatTest);
    VCommMain &comm = VCommMain::instance();
    QCOMPARE(comm.publicIp(), QStringLiteral("0.0.0.0"));
    QSignalSpy done(&comm, &VCommMain::onStunDone);
    QVERIFY(comm.stunTest(QStringLiteral("stun.example:3478"), 0, QStringLiteral("192.0.2.2")));
    QVERIFY(done.wait(5000));
    QCOMPARE(s_stunServerSeen, QByteArrayLiteral("stun.example:3478"));
    QCOMPARE(comm.publicIp(), QStringLiteral("198.51.100.4"));
    QCOMPARE(comm.publicPort(), 3479);
    QCOMPARE(comm.natType(), VCommMain::ntPortRestrictedNat);
}

void tst_VCMStun::secondTestWhileOneRunsIsRefused()
{
    VCMStun::setNatTest(nullptr);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy done(&comm, &VCommMain::onStunDone);
    QVERIFY(comm.stunTest(QStringLiteral("stun.example")));
    QVERIFY(!comm.stunTest(QStringLiteral("stun.example")));
    // Without a STUN client the test ends as a failure type with nothing mapped.
    QVERIFY(done.wait(5000));
    QCOMPARE(comm.natType(), VCommMain::ntFailure);
    QCOMPARE(comm.publicIp(), QString());
    QCOMPARE(comm.publicPort(), 0);
    QVERIFY(comm.stunTest(QStringLiteral("stun.example")));
}

void tst_VCMStun::emptyServerPicksFromTheTable()
{
    const QStringList table = VCommParameters::current().stunServers;
    QCOMPARE(table.size(), 8);
    QCOMPARE(table.at(0), table.at(1));
    QVERIFY(table.at(6).contains(QLatin1String("vorlyn")));
    VCMStun module(nullptr, nullptr, nullptr, QString(), 0, QString());
    QVERIFY(table.contains(module.stunServer()));
}

void tst_VCMStun::builtInClientAnswersTheFacade_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("natType");
    QTest::addColumn<QString>("publicIp");
    QTest::addColumn<bool>("mapped");
    // coturn on loopback maps the client to itself and cannot answer the change requests.
    QTest::newRow("coturn") << "coturn" << int(VCommMain::ntFirewall) << "127.0.0.1" << true;
    // Nothing answers: the local interface is reported with port 0.
    QTest::newRow("silent server") << "silent" << int(VCommMain::ntBlocked) << "127.0.0.1" << false;
    // A server text the client refuses: nothing is sent and nothing mapped.
    QTest::newRow("port out of range")
        << "127.0.0.1:65535" << int(VCommMain::ntFailure) << "" << false;
}

void tst_VCMStun::builtInClientAnswersTheFacade()
{
    QFETCH(QString, server);
    QFETCH(int, natType);
    QFETCH(QString, publicIp);
    QFETCH(bool, mapped);
    TstCoturn coturn;
    QUdpSocket silent;
    if (server == QLatin1String("coturn")) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("turnserver"));
        if (program.isEmpty())
            QSKIP("coturn's turnserver is not installed (scripts/install-deps.sh)");
        QVERIFY2(coturn.start(program), coturn.output().constData());
        server = QStringLiteral("127.0.0.1:%1").arg(coturn.port());
    } else if (server == QLatin1String("silent")) {
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        server = QStringLiteral("127.0.0.1:%1").arg(silent.localPort());
    }
    // The module uses the built-in client unless another one is installed.
    QVERIFY(VCMStun::natTest() == &stunNatTypeTest);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy done(&comm, &VCommMain::onStunDone);
    QVERIFY(comm.stunTest(server, 0, QStringLiteral("127.0.0.1")));
    QVERIFY(done.wait(10000));
    QCOMPARE(int(comm.natType()), natType);
    QCOMPARE(comm.publicIp(), publicIp);
    if (mapped) {
        // The client picks its local port, and the loopback server sees that one.
        QVERIFY2(comm.publicPort() >= 16384 && comm.publicPort() <= 32767,
            qPrintable(QString::number(comm.publicPort())));
    } else {
        QCOMPARE(comm.publicPort(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_VCMStun)
#include "tst_vcmstun.moc"
