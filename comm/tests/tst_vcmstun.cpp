#include "vcmstun.h"
#include "vcommmain.h"
#include "vcommparameters.h"

#include <QSignalSpy>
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
};

void tst_VCMStun::cleanup()
{
    VCMStun::setNatTest(nullptr);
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

QTEST_GUILESS_MAIN(tst_VCMStun)
#include "tst_vcmstun.moc"
