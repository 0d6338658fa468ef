#include "vtestdaemon.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace vorlyn;

// The servers that tests start must never outlive the test: stopped with their whole process
// group, killed by the kernel when the test process dies, and swept by the test runner
// (cmake/run-isolated.sh) when the test died too suddenly to stop them. Child modes of this
// executable play the test that dies.
class tst_VTestDaemon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopEndsWholeGroup_data();
    void stopEndsWholeGroup();
    void diesWithTestProcess();
    void runnerEndsGroupLeftBehind();
    void runnerSparesReusedNumber_data();
    void runnerSparesReusedNumber();
};

namespace {

// A shell that starts a grandchild in the daemon's group and prints its number.
const char familyScript[] = "sleep 300 & echo $!; wait";

// Runs and is not a zombie, and is still the process that had this start time.
bool isAlive(qint64 pid, const QByteArray &started)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && VTestDaemon::startTime(pid) == started;
}

// The next count lines of output, fewer when the process stops writing.
QList<QByteArray> readLines(QProcess &process, int count)
{
    QList<QByteArray> lines;
    while (lines.size() < count && (process.canReadLine() || process.waitForReadyRead(30000))) {
        while (lines.size() < count && process.canReadLine())
            lines << process.readLine().trimmed();
    }
    return lines;
}

QString runner()
{
    return qEnvironmentVariable("VORLYN_SOURCE_DIR") + QStringLiteral("/cmake/run-isolated.sh");
}

// Child mode: starts the family as a daemon, prints the daemon's and the grandchild's numbers
// and start times, and then ends as the mode says, without stopping the daemon.
int hostFamily(const QByteArray &ending)
{
    VTestDaemon daemon;
    daemon.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QLatin1String(familyScript) });
    if (!daemon.waitForStarted())
        return 3;
    const qint64 grandchild = readLines(daemon, 1).value(0).toLongLong();
    std::printf("%lld\n%s\n%lld\n%s\n", daemon.processId(),
        VTestDaemon::startTime(daemon.processId()).constData(), grandchild,
        VTestDaemon::startTime(grandchild).constData());
    std::fflush(stdout);
    if (ending == "exit")
        ::_exit(1); // as a sanitizer halts: no destructor runs
    for (;;)
        ::pause(); // until killed
}

// Child mode: lists a group as a daemon of this test would, then ends.
int listGroup(const QByteArray &group, const QByteArray &started)
{
    QFile entry(qEnvironmentVariable("VORLYN_TEST_DAEMONS") + QLatin1Char('/')
        + QString::fromLatin1(group));
    if (!entry.open(QIODevice::WriteOnly) || entry.write(started) != started.size())
        return 3;
    return 0;
}

} // namespace

void tst_VTestDaemon::stopEndsWholeGroup_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("ends on TERM") << QString::fromLatin1(familyScript);
    QTest::newRow("ignores TERM") << QStringLiteral("trap '' TERM; ") + QLatin1String(familyScript);
}

void tst_VTestDaemon::stopEndsWholeGroup()
{
    QFETCH(QString, script);
    VTestDaemon daemon;
    daemon.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script });
    QVERIFY(daemon.waitForStarted());
    const qint64 pid = daemon.processId();
    const qint64 grandchild = readLines(daemon, 1).value(0).toLongLong();
    QVERIFY(grandchild > 0);
    const QByteArray started = VTestDaemon::startTime(pid);
    const QByteArray grandchildStarted = VTestDaemon::startTime(grandchild);

    QCOMPARE(daemon.processGroup(), pid);
    QCOMPARE(qint64(::getpgid(pid_t(pid))), pid);
    QCOMPARE(qint64(::getpgid(pid_t(grandchild))), pid);
    QVERIFY(::getpgrp() != pid);
    // Listed for the test runner while it runs.
    QFile entry(
        qEnvironmentVariable("VORLYN_TEST_DAEMONS") + QLatin1Char('/') + QString::number(pid));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(entry.readAll(), started);
    entry.close();

    daemon.stop(500);
    QCOMPARE(daemon.state(), QProcess::NotRunning);
    QCOMPARE(daemon.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY(!isAlive(grandchild, grandchildStarted));
    QVERIFY(!entry.exists());
    QCOMPARE(daemon.processGroup(), 0);
    daemon.stop(); // a second stop does nothing
}

void tst_VTestDaemon::diesWithTestProcess()
{
    QProcess host;
    host.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--host"), "wait" });
    QVERIFY(host.waitForStarted());
    const QList<QByteArray> family = readLines(host, 4);
    QCOMPARE(family.size(), 4);
    const qint64 daemon = family.at(0).toLongLong();
    const QByteArray started = family.at(1);
    QVERIFY(isAlive(daemon, started));

    // As ctest ends a test on its time-out: no chance to clean up.
    host.kill();
    QVERIFY(host.waitForFinished());
    QTRY_VERIFY(!isAlive(daemon, started));
    // The grandchild is the runner's to end; here the test does it.
    const qint64 grandchild = family.at(2).toLongLong();
    if (isAlive(grandchild, family.at(3)))
        ::kill(pid_t(grandchild), SIGKILL);
}

void tst_VTestDaemon::runnerEndsGroupLeftBehind()
{
    QProcess run;
    run.start(QStringLiteral("bash"),
        { runner(), QCoreApplication::applicationFilePath(), QStringLiteral("--host"), "exit" });
    QVERIFY(run.waitForStarted());
    const QList<QByteArray> family = readLines(run, 4);
    QCOMPARE(family.size(), 4);
    const qint64 daemon = family.at(0).toLongLong();
    const QByteArray started = family.at(1);
    const qint64 grandchild = family.at(2).toLongLong();
    const QByteArray grandchildStarted = family.at(3);
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 1);
    // The daemon went with the test; its grandchild only through the runner.
    QTRY_VERIFY(!isAlive(daemon, started));
    QTRY_VERIFY(!isAlive(grandchild, grandchildStarted));
}

void tst_VTestDaemon::runnerSparesReusedNumber_data()
{
    QTest::addColumn<bool>("sameStart");
    QTest::addColumn<bool>("survives");
    QTest::newRow("same process") << true << false;
    QTest::newRow("number taken by another process") << false << true;
}

void tst_VTestDaemon::runnerSparesReusedNumber()
{
    QFETCH(bool, sameStart);
    QFETCH(bool, survives);
    // It says so when it is stopped, and not when it was killed before.
    VTestDaemon other;
    other.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"),
            QStringLiteral("trap 'echo stopped; exit 0' TERM; sleep 300 & wait") });
    QVERIFY(other.waitForStarted());
    const QByteArray started = VTestDaemon::startTime(other.processId());
    const QByteArray listed = sameStart ? started : QByteArray("1");

    QProcess run;
    run.start(QStringLiteral("bash"),
        { runner(), QCoreApplication::applicationFilePath(), QStringLiteral("--list"),
            QString::number(other.processId()), QString::fromLatin1(listed) });
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    other.stop();
    QCOMPARE(other.readAllStandardOutput().contains("stopped"), survives);
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--host") == 0) {
        QCoreApplication app(argc, argv);
        return hostFamily(argv[2]);
    }
    if (argc == 4 && qstrcmp(argv[1], "--list") == 0)
        return listGroup(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    tst_VTestDaemon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vtestdaemon.moc"
