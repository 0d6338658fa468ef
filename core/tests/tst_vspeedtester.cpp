#include "vspeedtester.h"

#include <QtTest>

using namespace vorlyn;

namespace {
QStringList s_lines;
void collectSpeedTesterLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_lines << message;
}
} // namespace

class tst_VSpeedTester : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void writesLineWhenSlowerThanThreshold();
    void staysSilentWithinThreshold_data();
    void staysSilentWithinThreshold();
};

void tst_VSpeedTester::init()
{
    s_lines.clear();
}

void tst_VSpeedTester::writesLineWhenSlowerThanThreshold()
{
    QtMessageHandler previous = qInstallMessageHandler(collectSpeedTesterLine);
    {
        VSpeedTester tester("login", "sequence done", 0);
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 2) { }
    }
    qInstallMessageHandler(previous);
    QCOMPARE(s_lines.size(), 1);
    const QStringList fields = s_lines.first().split(QLatin1Char(' '));
    QCOMPARE(fields.value(0), QStringLiteral("VDEBUG"));
    QCOMPARE(fields.value(1), QStringLiteral("login"));
    QCOMPARE(fields.value(2), QStringLiteral("vspeedtester.cpp"));
    QCOMPARE(fields.value(3), QStringLiteral("vorlyn::VSpeedTester::~VSpeedTester"));
    QVERIFY(fields.value(4).toInt() > 0);
    QVERIFY(s_lines.first().contains(
        QRegularExpression(QStringLiteral("\\d+ sequence done Time elapsed:  [1-9]\\d*  ms$"))));
}

void tst_VSpeedTester::staysSilentWithinThreshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::newRow("generous") << 100000;
    QTest::newRow("a minute") << 60000;
}

void tst_VSpeedTester::staysSilentWithinThreshold()
{
    QFETCH(int, threshold);
    QtMessageHandler previous = qInstallMessageHandler(collectSpeedTesterLine);
    {
        VSpeedTester tester("a", "b", threshold);
        VSpeedTester copy = tester; // copies carry the start time and threshold
    }
    qInstallMessageHandler(previous);
    QCOMPARE(s_lines, QStringList());
}

QTEST_GUILESS_MAIN(tst_VSpeedTester)

#include "tst_vspeedtester.moc"
