// The program itself, started as a process on a virtual X server with a window manager: the
// hand-over of a second start, two instances with --nosingleapp, the refusal without usable
// cryptography.
#include "vdir.h"
#include "vloginuserdatamodel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

using namespace vorlyn;

namespace programtest {

QString programPath()
{
    return qEnvironmentVariable("VORLYN_BINARY_DIR") + QStringLiteral("/bin/vorlyn");
}

// Runs an X tool and answers its standard output, trimmed.
QString xTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The visible windows of a process, waiting for one up to timeout.
QStringList windowsOf(qint64 pid, int timeout)
{
    QDeadlineTimer deadline(timeout);
    do {
        const QString out = xTool(QStringLiteral("xdotool"),
            { "search", "--onlyvisible", "--pid", QString::number(pid) });
        if (!out.isEmpty())
            return out.split(QLatin1Char('\n'));
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return {};
}

QString windowNamed(const QString &name, int timeout)
{
    QDeadlineTimer deadline(timeout);
    do {
        const QString out = xTool(QStringLiteral("xdotool"),
            { "search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(name) });
        if (!out.isEmpty())
            return out.section(QLatin1Char('\n'), 0, 0);
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return QString();
}

bool isHidden(const QString &window)
{
    return xTool(QStringLiteral("xprop"), { "-id", window, "_NET_WM_STATE" })
        .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

QString activeWindow()
{
    return xTool(QStringLiteral("xdotool"), { "getactivewindow" });
}

// A private copy of the program, with a call process (a copy of sleep) and a crash reporter
// that writes its arguments, one a line, beside itself.
struct PrivateProgramFolder
{
    QTemporaryDir folder;
    QString program;
    QString callProgram;

    PrivateProgramFolder()
    {
        program = folder.path() + QStringLiteral("/vorlyn");
        callProgram = folder.path() + QStringLiteral("/vorlynVoip");
        QFile::copy(programPath(), program);
        QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), callProgram);
        QFile reporter(folder.path() + QStringLiteral("/crashSender"));
        reporter.open(QIODevice::WriteOnly);
        reporter.write("#!/bin/sh\n"
                       "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done"
                       " > \"$(dirname \"$0\")/crashSender.args\"\n");
        reporter.close();
        const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        for (const QString &file : { program, callProgram, reporter.fileName() })
            QFile::setPermissions(file, executable);
    }
    QStringList reporterArguments() const
    {
        QFile file(folder.path() + QStringLiteral("/crashSender.args"));
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<no reporter run>") };
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }
};

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

} // namespace programtest

using namespace programtest;

class tst_VorlynProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void secondStartHandsOverAndRaisesTheFirst();
    void secondStartWithNoSingleAppRunsToo();
    void endsWithOneWithoutRsa();
    void debugLogFollowsTheParameters_data();
    void debugLogFollowsTheParameters();
    void endsACallProcessLeftBehind();
    void keepsTheCallProcessOfARunningInstance();
    void crashRunsTheReporterWithTheUser();

private:
    void startFirst();

    QProcess m_windowManager;
    QProcess m_first;
    QProcess m_second;
};

void tst_VorlynProgram::initTestCase()
{
    QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        QSKIP("xdotool and openbox are needed");
    m_windowManager.start(QStringLiteral("openbox"), { "--sm-disable" });
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !xTool(QStringLiteral("xprop"), { "-root", "_NET_SUPPORTING_WM_CHECK" })
             .contains(QLatin1String("not found")),
        20000);

    // A saved login, so that the program opens with its login view.
    VLoginUserDataModel::instance()->addUser(4711);
}

void tst_VorlynProgram::cleanupTestCase()
{
    stop(m_windowManager);
}

void tst_VorlynProgram::init()
{
    m_first.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_first.setProcessChannelMode(QProcess::ForwardedChannels);
    m_second.setProcessChannelMode(QProcess::ForwardedChannels);
}

void tst_VorlynProgram::cleanup()
{
    stop(m_second);
    stop(m_first);
}

void tst_VorlynProgram::startFirst()
{
    m_first.start(programPath(), { "--loginserver", "127.0.0.1" });
    QVERIFY(m_first.waitForStarted());
    QVERIFY2(!windowsOf(m_first.processId(), 60000).isEmpty(), "the first start shows no window");
}

void tst_VorlynProgram::secondStartHandsOverAndRaisesTheFirst()
{
    startFirst();
    if (QTest::currentTestFailed())
        return;
    const QString window = windowsOf(m_first.processId(), 1000).value(0);
    xTool(QStringLiteral("xdotool"), { "windowminimize", "--sync", window });
    QTRY_VERIFY_WITH_TIMEOUT(isHidden(window), 10000);

    QElapsedTimer clock;
    clock.start();
    m_second.start(programPath(), { "--loginserver", "127.0.0.1" });
    QVERIFY(m_second.waitForFinished(30000));
    qInfo("The second start ended after %lld ms", clock.elapsed());
    QCOMPARE(m_second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_second.exitCode(), 0);

    // The first one comes to the front and keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(!isHidden(window), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window, 10000);
    QCOMPARE(m_first.state(), QProcess::Running);
}

void tst_VorlynProgram::secondStartWithNoSingleAppRunsToo()
{
    startFirst();
    if (QTest::currentTestFailed())
        return;
    m_second.start(programPath(), { "--loginserver", "127.0.0.1", "--nosingleapp" });
    QVERIFY(m_second.waitForStarted());
    QVERIFY2(!windowsOf(m_second.processId(), 60000).isEmpty(), "the second start shows no window");
    QCOMPARE(m_first.state(), QProcess::Running);
    QCOMPARE(m_second.state(), QProcess::Running);
}

void tst_VorlynProgram::endsWithOneWithoutRsa()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OPENSSL_CONF"),
        qEnvironmentVariable("VORLYN_SOURCE_DIR")
            + QStringLiteral("/app/tests/data/openssl-null-provider.cnf"));
    m_first.setProcessEnvironment(environment);
    m_first.start(programPath(), { "--loginserver", "127.0.0.1" });
    QVERIFY(m_first.waitForStarted());

    const QString box = windowNamed(QStringLiteral("Application Error"), 60000);
    QVERIFY2(!box.isEmpty(), "no error box");
    // The box is the only window: no main window was made.
    QCOMPARE(windowsOf(m_first.processId(), 1000), QStringList { box });
    xTool(QStringLiteral("xdotool"), { "windowactivate", "--sync", box });
    xTool(QStringLiteral("xdotool"), { "key", "Return" });
    QVERIFY(m_first.waitForFinished(30000));
    QCOMPARE(m_first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first.exitCode(), 1);
}

void tst_VorlynProgram::debugLogFollowsTheParameters_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("debugWindow");
    QTest::newRow("default") << QStringList() << true << false;
    QTest::newRow("--no-debuglog") << QStringList { "--no-debuglog" } << false << false;
    QTest::newRow("--nodebuglog") << QStringList { "--nodebuglog" } << false << false;
    QTest::newRow("--debug") << QStringList { "--debug" } << true << true;
    QTest::newRow("--debug beats --no-debuglog")
        << QStringList { "--no-debuglog", "--debug" } << true << true;
}

void tst_VorlynProgram::debugLogFollowsTheParameters()
{
    QFETCH(QStringList, parameters);
    QFETCH(bool, log);
    QFETCH(bool, debugWindow);
    const QString logFile = VDir::logDataPath(false) + QStringLiteral("/vorlyn.log.xml");
    QFile::remove(logFile);

    // A host name is not taken as the login server, and the log says so: the log file is made
    // with its first line.
    m_first.start(programPath(), QStringList { "--loginserver", "login.example.org" } + parameters);
    QVERIFY(m_first.waitForStarted());
    QVERIFY(!windowsOf(m_first.processId(), 60000).isEmpty());
    const auto logged = [&logFile] {
        QFile file(logFile);
        return file.open(QIODevice::ReadOnly)
            && file.readAll().contains("--loginserver takes an IP address");
    };
    if (log)
        QTRY_VERIFY_WITH_TIMEOUT(logged(), 20000);
    else
        QVERIFY(!QFileInfo::exists(logFile));
    QCOMPARE(
        !windowNamed(QStringLiteral("Debug Message Viewer"), debugWindow ? 30000 : 0).isEmpty(),
        debugWindow);
}

void tst_VorlynProgram::endsACallProcessLeftBehind()
{
    PrivateProgramFolder programs;
    QProcess call;
    call.start(programs.callProgram, { "600" });
    QVERIFY(call.waitForStarted());

    m_first.start(programs.program, { "--loginserver", "127.0.0.1" });
    QVERIFY(m_first.waitForStarted());
    QVERIFY(call.waitForFinished(60000));
    stop(call);
}

void tst_VorlynProgram::keepsTheCallProcessOfARunningInstance()
{
    PrivateProgramFolder programs;
    m_first.start(programs.program, { "--loginserver", "127.0.0.1" });
    QVERIFY(m_first.waitForStarted());
    QVERIFY(!windowsOf(m_first.processId(), 60000).isEmpty());
    QProcess call;
    call.start(programs.callProgram, { "600" });
    QVERIFY(call.waitForStarted());

    // A second start hands over; the running instance's call process stays.
    m_second.start(programs.program, { "--loginserver", "127.0.0.1" });
    QVERIFY(m_second.waitForFinished(30000));
    QCOMPARE(m_second.exitCode(), 0);
    QCOMPARE(call.state(), QProcess::Running);
    stop(call);
}

void tst_VorlynProgram::crashRunsTheReporterWithTheUser()
{
    PrivateProgramFolder programs;
    const QString dumps = VDir::applicationDataPath(QStringLiteral("vorlyndumps"), true);
    QDir(dumps).removeRecursively();
    m_first.start(programs.program, { "--loginserver", "127.0.0.1" });
    QVERIFY(m_first.waitForStarted());
    QVERIFY(!windowsOf(m_first.processId(), 60000).isEmpty());

    ::kill(pid_t(m_first.processId()), SIGSEGV);
    QVERIFY(m_first.waitForFinished(60000));
    QCOMPARE(m_first.exitStatus(), QProcess::CrashExit);
    const QStringList reports = QDir(dumps).entryList({ QStringLiteral("*.txt") }, QDir::Files);
    QCOMPARE(reports.size(), 1);
    // Dump folder, dump id, build tag (a setting of the build) and, as nobody signed in, 0.
    const QStringList arguments = programs.reporterArguments();
    QCOMPARE(arguments.size(), 4);
    QCOMPARE(arguments.at(0), QDir(dumps).absolutePath());
    QCOMPARE(arguments.at(1), QFileInfo(reports.at(0)).completeBaseName());
    QCOMPARE(arguments.at(3), QStringLiteral("0"));
}

QTEST_MAIN(tst_VorlynProgram)
#include "tst_vorlynprogram.moc"
