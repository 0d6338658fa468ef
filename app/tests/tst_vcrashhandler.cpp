#include "vcrashhandler.h"
#include "vdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace vorlyn;

namespace crashhandlertest {

int crashFileMode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// A private program folder with a copy of the crashing program and, when asked, a crash
// reporter that writes its arguments, one a line, beside itself.
struct ProgramFolder
{
    QTemporaryDir folder;
    QString probe;

    explicit ProgramFolder(bool withReporter)
    {
        probe = folder.path() + QStringLiteral("/vcrashprobe");
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/vcrashprobe"), probe);
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withReporter) {
            QFile reporter(folder.path() + QStringLiteral("/crashSender"));
            reporter.open(QIODevice::WriteOnly);
            reporter.write("#!/bin/sh\n"
                           "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done"
                           " > \"$(dirname \"$0\")/crashSender.args\"\n");
            reporter.close();
            reporter.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QStringList reporterArguments() const
    {
        QFile file(folder.path() + QStringLiteral("/crashSender.args"));
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<no reporter run>") };
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (lines.value(lines.size() - 1).isEmpty())
            lines.removeLast();
        return lines;
    }
};

struct ProbeRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QString out;
    QString err;
    QString reportPath() const
    {
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("report ")))
                return line.mid(7);
        }
        return QString();
    }
    qulonglong coreLimit() const
    {
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("core-limit ")))
                return line.mid(11).toULongLong();
        }
        return ~0ULL;
    }
};

ProbeRun runProbe(const QString &probe, const QStringList &arguments)
{
    ProbeRun run;
    QProcess process;
    // A sanitizer build catches the fatal signals itself before the program's handler: let
    // them through to the handler under test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS"))
            + QStringLiteral(":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0"
                             ":allow_user_segv_handler=1"));
    process.setProcessEnvironment(env);
    process.start(probe, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace crashhandlertest

using namespace crashhandlertest;

class tst_VCrashHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashRunsTheReporter_data();
    void crashRunsTheReporter();
    void missingReporterIsLoggedAndTheProcessStillDies();
    void coreFilesOnlyWithFullMemoryDump_data();
    void coreFilesOnlyWithFullMemoryDump();
    void normalEndLeavesNoReport();
};

void tst_VCrashHandler::crashRunsTheReporter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("userId");
    QTest::newRow("bad access, nobody signed in") << "segv" << QStringList() << "11 (SIGSEGV)"
                                                  << "0";
    QTest::newRow("bad access, signed in")
        << "segv" << QStringList { "--userid", "4294967295" } << "11 (SIGSEGV)"
        << "4294967295";
    QTest::newRow("abort") << "abort" << QStringList { "--userid", "4711" } << "6 (SIGABRT)"
                           << "4711";
    QTest::newRow("uncaught exception") << "exception" << QStringList() << "6 (SIGABRT)"
                                        << "0";
    QTest::newRow("another thread")
        << "thread" << QStringList { "--userid", "12345" } << "11 (SIGSEGV)"
        << "12345";
    QTest::newRow("several threads at once") << "threads" << QStringList() << "11 (SIGSEGV)"
                                             << "0";
    QTest::newRow("while a lock taken for fork() is held")
        << "forklock" << QStringList { "--userid", "7" } << "11 (SIGSEGV)"
        << "7";
}

void tst_VCrashHandler::crashRunsTheReporter()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, extra);
    QFETCH(QString, signal);
    QFETCH(QString, userId);
    ProgramFolder programs(true);
    const ProbeRun run = runProbe(programs.probe, QStringList { mode } + extra);

    // The process still dies of its crash.
    QCOMPARE(run.status, QProcess::CrashExit);
    QVERIFY2(run.err.contains(QLatin1String("vorlyn crashed here (panic)!!!!!!!!")),
        qPrintable(run.err));

    const QString dumps = VDir::applicationDataPath(QStringLiteral("vorlyndumps"), false);
    const QString report = run.reportPath();
    QCOMPARE(QFileInfo(report).absolutePath(), QDir(dumps).absolutePath());
    QCOMPARE(crashFileMode(dumps), 0700);
    QCOMPARE(crashFileMode(report), 0600);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("signal: ") + signal), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("build: probe-build")));
    QVERIFY(text.contains(QLatin1String("backtrace:\n")));

    const QString dumpId = QFileInfo(report).completeBaseName();
    QCOMPARE(programs.reporterArguments(),
        (QStringList {
            QDir(dumps).absolutePath(), dumpId, QStringLiteral("probe-build"), userId }));
}

void tst_VCrashHandler::missingReporterIsLoggedAndTheProcessStillDies()
{
    ProgramFolder programs(false);
    const ProbeRun run = runProbe(programs.probe, { QStringLiteral("segv") });
    QCOMPARE(run.status, QProcess::CrashExit);
    QVERIFY2(run.err.contains(QLatin1String("The crash reporter is missing")), qPrintable(run.err));
    QVERIFY(run.err.contains(QLatin1String("Can not start the crash reporter")));
    QVERIFY(QFileInfo::exists(run.reportPath()));
}

void tst_VCrashHandler::coreFilesOnlyWithFullMemoryDump_data()
{
    struct rlimit core;
    QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qulonglong>("limit");
    QTest::newRow("normal") << QStringList { "none" } << qulonglong(0);
    QTest::newRow("full memory dump")
        << QStringList { "none", "--fullmemdump" } << qulonglong(core.rlim_max);
}

void tst_VCrashHandler::coreFilesOnlyWithFullMemoryDump()
{
    QFETCH(QStringList, arguments);
    QFETCH(qulonglong, limit);
    ProgramFolder programs(true);
    const ProbeRun run = runProbe(programs.probe, arguments);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.coreLimit(), limit);
}

void tst_VCrashHandler::normalEndLeavesNoReport()
{
    ProgramFolder programs(true);
    const ProbeRun run = runProbe(programs.probe, { QStringLiteral("none") });
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(run.reportPath()));
    QCOMPARE(programs.reporterArguments(), QStringList { QStringLiteral("<no reporter run>") });
}

QTEST_MAIN(tst_VCrashHandler)
#include "tst_vcrashhandler.moc"
