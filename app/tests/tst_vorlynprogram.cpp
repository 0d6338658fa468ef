// The program itself, started as a process on a virtual X server with a window manager: the
// hand-over of a second start, two instances with --nosingleapp, the refusal without usable
// cryptography.
#include "vloginuserdatamodel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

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

QTEST_MAIN(tst_VorlynProgram)
#include "tst_vorlynprogram.moc"
