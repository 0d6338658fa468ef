#include "voperatingsystem.h"
#include "vregistryreader.h"
#include "vtestdaemon.h"

#include <QApplication>
#include <QWidget>
#include <QtDBus>
#include <QtTest>

#include <unistd.h>

using namespace vorlyn;

// The operating-system layer against the real thing: processes found in /proc and ended with
// signals, sleep notices sent by a stand-in login manager over a private D-Bus daemon, the
// autostart file, nice values and the system time zone. Child modes of this executable serve as
// second processes.
class tst_VOperatingSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void readsRegistryValues_data();
    void readsRegistryValues();

    void findsAndEndsRenamedProcesses();
    void endsProcessThatIgnoresTerm();
    void ownProcessCountsOnlyWhenAsked();
    void matchesExecutedNames_data();
    void matchesExecutedNames();

    void announcesSleepOnlyOnChange();
    void announcesLogoutBeforeShutdown();

    void writesAndRemovesAutostartEntry();
    void quotesAutostartPath();

    void mapsProcessPriority_data();
    void mapsProcessPriority();

    void givesStandardTimezoneOffset_data();
    void givesStandardTimezoneOffset();

    void showsFileThroughFileManager();
    void opensFolderWhenNoFileManager();

    void givesKeySequences_data();
    void givesKeySequences();
    void hidesWindowFromTaskBar();
    void namesNativeLibraries();

private:
    QString m_busAddress;
    VTestDaemon m_bus;
    QString m_sleeper;
};

namespace {

// Starts a private session-type bus; returns its address or an empty text.
QString startPrivateBus(VTestDaemon &daemon)
{
    daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
    if (!daemon.waitForStarted(10000))
        return QString();
    for (int i = 0; i < 100 && !daemon.canReadLine(); ++i)
        daemon.waitForReadyRead(100);
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

// Waits until a child that runs this executable again has written a line, or has ended. No
// time limit of its own: a sanitizer build starts such a child many times slower, and QtTest's
// watchdog ends a test whose child hangs. Start the child with its error output forwarded, so
// that a report of its sanitizer shows in the test's output.
bool waitForChildLine(QProcess &child)
{
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(-1))
            return false;
    }
    return true;
}

QString copyExecutable(const QString &from, const QString &name)
{
    const QString to = QDir::tempPath() + QLatin1Char('/') + name;
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return QString();
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return to;
}

} // namespace

void tst_VOperatingSystem::initTestCase()
{
    m_busAddress = startPrivateBus(m_bus);
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    // The layer listens on the system bus and finds the file manager on the session bus; here
    // both are the private bus. libdbus reads the addresses once, on its first connection.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_busAddress.toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    QDBusConnection logind
        = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fakelogind"));
    QVERIFY(logind.isConnected());
    QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    VOperatingSystem::instance();

    m_sleeper = copyExecutable(QStringLiteral("/bin/sleep"), QStringLiteral("vorlynsleeper"));
    QVERIFY(!m_sleeper.isEmpty());
}

void tst_VOperatingSystem::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("fakelogind"));
    m_bus.stop();
}

void tst_VOperatingSystem::readsRegistryValues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("value with slashes")
        << "HKEY_CURRENT_USER/Software/Microsoft/Windows/Shell/Associations/"
           "UrlAssociations/mailto/UserChoice/Progid"
        << "Thunderbird.Url.mailto";
    QTest::newRow("value with backslashes")
        << "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Associations\\"
           "UrlAssociations\\mailto\\UserChoice\\Progid"
        << "Thunderbird.Url.mailto";
    QTest::newRow("root in lower case, leading slashes")
        << "//hkey_current_user/Software/Microsoft/Windows/Shell/Associations/UrlAssociations/"
           "mailto/UserChoice/Progid"
        << "Thunderbird.Url.mailto";
    QTest::newRow("key letter case ignored")
        << "HKEY_CURRENT_USER/software/microsoft/windows/shell/associations/"
           "urlassociations/MAILTO/userchoice/PROGID"
        << "Thunderbird.Url.mailto";
    QTest::newRow("default value") << "HKEY_CLASSES_ROOT/mailto/Shell/Open/Command/"
                                   << "mail --compose %1";
    QTest::newRow("unknown root reads the machine") << "HKEY_OTHER/SOFTWARE/Vorlyn/Path"
                                                    << "machine";
    QTest::newRow("machine root") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Path"
                                  << "machine";
    QTest::newRow("root key itself") << "HKEY_USERS/RootValue"
                                     << "in root";
    QTest::newRow("expandable string unexpanded") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Expand"
                                                  << "%TEMP%\\x";
    QTest::newRow("number gives default") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Number"
                                          << "default";
    QTest::newRow("binary gives default") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Binary"
                                          << "default";
    QTest::newRow("no closing NUL") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Unterminated"
                                    << "abc";
    QTest::newRow("odd byte count") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Odd"
                                    << "ab";
    QTest::newRow("stops at first NUL") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/TwoStrings"
                                        << "first";
    QTest::newRow("empty string") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Empty"
                                  << "";
    QTest::newRow("missing value") << "HKEY_LOCAL_MACHINE/SOFTWARE/Vorlyn/Missing"
                                   << "default";
    QTest::newRow("missing key") << "HKEY_LOCAL_MACHINE/SOFTWARE/Nothing/Path"
                                 << "default";
    QTest::newRow("no separator") << "HKEY_LOCAL_MACHINE"
                                  << "default";
    QTest::newRow("only separators") << "///"
                                     << "default";
    QTest::newRow("only a root after separators") << "\\\\HKEY_USERS"
                                                  << "default";
    QTest::newRow("empty") << ""
                           << "default";
}

void tst_VOperatingSystem::readsRegistryValues()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    VMemoryRegistry registry;
    registry.setString(VRegistryReader::CurrentUser,
        QStringLiteral(
            "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\mailto\\"
            "UserChoice"),
        QStringLiteral("Progid"), QStringLiteral("Thunderbird.Url.mailto"));
    registry.setString(VRegistryReader::ClassesRoot, QStringLiteral("mailto\\Shell\\Open\\Command"),
        QString(), QStringLiteral("mail --compose %1"));
    const QString vorlyn = QStringLiteral("SOFTWARE\\Vorlyn");
    registry.setString(
        VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Path"), QStringLiteral("machine"));
    registry.setString(
        VRegistryReader::Users, QString(), QStringLiteral("RootValue"), QStringLiteral("in root"));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Expand"),
        VRegistryReader::TypeExpandString, QByteArray("%\0T\0E\0M\0P\0%\0\\\0x\0\0\0", 18));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Number"),
        VRegistryReader::TypeDword, QByteArray("a\0\0\0", 4));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Binary"),
        VRegistryReader::TypeBinary, QByteArray("a\0b\0\0\0", 6));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Unterminated"),
        VRegistryReader::TypeString, QByteArray("a\0b\0c\0", 6));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Odd"),
        VRegistryReader::TypeString, QByteArray("a\0b", 3));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("TwoStrings"),
        VRegistryReader::TypeString, QByteArray("f\0i\0r\0s\0t\0\0\0x\0\0\0", 16));
    registry.setValue(VRegistryReader::LocalMachine, vorlyn, QStringLiteral("Empty"),
        VRegistryReader::TypeString, QByteArray());
    VRegistryReader::setCurrent(&registry);
    const QString value = VOperatingSystem::readRegistryValue(path, QStringLiteral("default"));
    VRegistryReader::setCurrent(nullptr);
    QCOMPARE(value, expected);

    // Without a reader of its own the layer knows no registry at all.
    QCOMPARE(VOperatingSystem::readRegistryValue(path, QStringLiteral("default")),
        QStringLiteral("default"));
}

void tst_VOperatingSystem::findsAndEndsRenamedProcesses()
{
    QProcess first;
    QProcess second;
    first.start(m_sleeper, { QStringLiteral("60") });
    second.start(m_sleeper, { QStringLiteral("60") });
    QVERIFY(first.waitForStarted());
    QVERIFY(second.waitForStarted());

    const QString link = QDir::tempPath() + QStringLiteral("/vorlynlink");
    QFile::remove(link);
    QVERIFY(QFile::link(m_sleeper, link));

    QVERIFY(VOperatingSystem::isProcessRunning(QStringLiteral("vorlynsleeper"), true));
    QVERIFY(VOperatingSystem::isProcessRunning(m_sleeper, false));
    QVERIFY(VOperatingSystem::isProcessRunning(link, false)); // the link's target runs
    QVERIFY(!VOperatingSystem::isProcessRunning(QStringLiteral("VorlynSleeper"), false));
    QVERIFY(!VOperatingSystem::isProcessRunning(QStringLiteral("vorlynsleep"), false));
    QVERIFY(!VOperatingSystem::isProcessRunning(QString(), false));
    QVERIFY(!VOperatingSystem::isProcessRunning(
        QDir::tempPath() + QStringLiteral("/nothing/vorlynsleeper"), false));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(VOperatingSystem::killProcess(QStringLiteral("vorlynsleeper"), true));
    QVERIFY(first.waitForFinished(5000));
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    QCOMPARE(second.exitStatus(), QProcess::CrashExit);
    QVERIFY(!VOperatingSystem::isProcessRunning(QStringLiteral("vorlynsleeper"), false));
    QVERIFY(!VOperatingSystem::killProcess(QStringLiteral("vorlynsleeper"), true));
}

void tst_VOperatingSystem::endsProcessThatIgnoresTerm()
{
    const QString shell
        = copyExecutable(QStringLiteral("/bin/sh"), QStringLiteral("vorlynstubborn"));
    QVERIFY(!shell.isEmpty());
    QProcess stubborn;
    stubborn.start(
        shell, { QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; read line") });
    QVERIFY(stubborn.waitForReadyRead(5000));
    QVERIFY(VOperatingSystem::killProcess(shell, true));
    QVERIFY(stubborn.waitForFinished(5000));
    QCOMPARE(stubborn.exitStatus(), QProcess::CrashExit);
}

void tst_VOperatingSystem::ownProcessCountsOnlyWhenAsked()
{
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(!VOperatingSystem::isProcessRunning(own, true));
    QVERIFY(VOperatingSystem::isProcessRunning(own, false));

    QProcess twin;
    twin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    twin.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child-wait") });
    QVERIFY(waitForChildLine(twin));
    QVERIFY(VOperatingSystem::isProcessRunning(own, true));
    // Sparing the own process ends only the twin, and this test goes on running.
    QVERIFY(VOperatingSystem::killProcess(QCoreApplication::applicationFilePath(), true));
    QVERIFY(twin.waitForFinished(5000));
    QVERIFY(!VOperatingSystem::isProcessRunning(own, true));
}

void tst_VOperatingSystem::matchesExecutedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact") << "vorlynsleeper" << true << false << true;
    QTest::newRow("other case, sensitive") << "VORLYNSLEEPER" << true << false << false;
    QTest::newRow("other case, insensitive") << "VORLYNSLEEPER" << false << false << true;
    QTest::newRow("part, not partial") << "lynsleep" << true << false << false;
    QTest::newRow("part, partial") << "lynsleep" << true << true << true;
    QTest::newRow("part, other case, partial") << "LYNSLEEP" << false << true << true;
    QTest::newRow("folder is not part of the name") << "tmp" << false << true << false;
}

void tst_VOperatingSystem::matchesExecutedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, partial);
    QFETCH(bool, expected);
    QProcess sleeper;
    sleeper.start(m_sleeper, { QStringLiteral("60") });
    QVERIFY(sleeper.waitForStarted());
    QCOMPARE(VOperatingSystem::isProcessExecuted(
                 name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, partial),
        expected);
    sleeper.kill();
    sleeper.waitForFinished();
}

void tst_VOperatingSystem::announcesSleepOnlyOnChange()
{
    VOperatingSystem &os = VOperatingSystem::instance();
    QSignalSpy standBy(&os, &VOperatingSystem::atSwitchToStandBy);
    QSignalSpy wakeUp(&os, &VOperatingSystem::atWakeUpFromStandBy);
    QDBusConnection logind
        = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fakelogind"));
    const auto announce = [&logind](bool start) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << start;
        return logind.send(signal);
    };

    QVERIFY(announce(false)); // a resume without a suspend: nothing
    QVERIFY(announce(true));
    QTRY_COMPARE(standBy.size(), 1);
    QVERIFY(announce(true)); // a second suspend: nothing
    QVERIFY(announce(false));
    QTRY_COMPARE(wakeUp.size(), 1);
    QVERIFY(announce(false));
    QVERIFY(announce(true));
    QTRY_COMPARE(standBy.size(), 2);
    QVERIFY(announce(false));
    QTRY_COMPARE(wakeUp.size(), 2);
    QCOMPARE(standBy.size(), 2);

    // Another process on the bus cannot pretend to be the login manager.
    QDBusConnection intruder
        = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("intruder"));
    QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    fake << true;
    QVERIFY(intruder.send(fake));
    QVERIFY(announce(false)); // goes after the fake one on the bus
    QTest::qWait(200);
    QCOMPARE(standBy.size(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

void tst_VOperatingSystem::announcesLogoutBeforeShutdown()
{
    VOperatingSystem &os = VOperatingSystem::instance();
    QSignalSpy logout(&os, &VOperatingSystem::atUserLogout);
    QDBusConnection logind
        = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fakelogind"));
    for (const bool start : { false, true }) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForShutdown"));
        signal << start;
        QVERIFY(logind.send(signal));
    }
    QTRY_COMPARE(logout.size(), 1);
}

void tst_VOperatingSystem::writesAndRemovesAutostartEntry()
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/vorlyn.desktop");
    QVERIFY(!VOperatingSystem::isAutorunAtLogon());
    VOperatingSystem::changeAutorunAtLogon(true);
    QVERIFY(VOperatingSystem::isAutorunAtLogon());
    QFile entry(file);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray content = entry.readAll();
    QVERIFY(content.startsWith("[Desktop Entry]\n"));
    QVERIFY(content.contains(
        QByteArray("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n")));
    QCOMPARE(entry.permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
    entry.close();

    VOperatingSystem::changeAutorunAtLogon(false);
    QVERIFY(!QFile::exists(file));
    QVERIFY(!VOperatingSystem::isAutorunAtLogon());
    VOperatingSystem::changeAutorunAtLogon(false); // nothing to remove: no harm

    // An entry without a command does not count.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=\n");
    entry.close();
    QVERIFY(!VOperatingSystem::isAutorunAtLogon());
    QFile::remove(file);
}

void tst_VOperatingSystem::quotesAutostartPath()
{
    // A copy of this program in a folder whose name needs quoting writes the entry.
    const QString folder = QDir::tempPath() + QStringLiteral("/my \"odd\" $folder 100%");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/tst os");
    QFile::remove(program);
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QProcess child;
    child.start(program, { QStringLiteral("--child-autorun") });
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(VOperatingSystem::isAutorunAtLogon());

    QFile entry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/vorlyn.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray expected = "\nExec=\"" + QDir::tempPath().toUtf8()
        + "/my \\\\\"odd\\\\\" \\\\$folder 100%%/tst os\"\n";
    QVERIFY2(entry.readAll().contains(expected), expected.constData());
    entry.remove();
    QDir(folder).removeRecursively();
}

void tst_VOperatingSystem::mapsProcessPriority_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("idle") << int(QThread::IdlePriority) << int(QThread::IdlePriority);
    QTest::newRow("lowest reads low") << int(QThread::LowestPriority) << int(QThread::LowPriority);
    QTest::newRow("low") << int(QThread::LowPriority) << int(QThread::LowPriority);
    QTest::newRow("normal") << int(QThread::NormalPriority) << int(QThread::NormalPriority);
    // -1: whatever this process has, which the child inherits (the run may be niced).
    QTest::newRow("inherit changes nothing") << int(QThread::InheritPriority) << -1;
    // Raising the priority needs the right to do so; without it the class stays normal.
    const bool privileged = ::geteuid() == 0;
    QTest::newRow("high") << int(QThread::HighPriority)
                          << int(privileged ? QThread::HighPriority : QThread::NormalPriority);
    QTest::newRow("highest") << int(QThread::HighestPriority)
                             << int(privileged ? QThread::HighestPriority
                                               : QThread::NormalPriority);
    QTest::newRow("time critical")
        << int(QThread::TimeCriticalPriority)
        << int(privileged ? QThread::TimeCriticalPriority : QThread::NormalPriority);
}

void tst_VOperatingSystem::mapsProcessPriority()
{
    QFETCH(int, set);
    QFETCH(int, read);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--child-priority"), QString::number(set) });
    QVERIFY(child.waitForFinished(30000));
    if (read == -1)
        read = int(VOperatingSystem::processPriority());
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QString::number(read));
}

void tst_VOperatingSystem::givesStandardTimezoneOffset_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<double>("hours");
    QTest::newRow("UTC") << QByteArray("UTC") << 0.0;
    QTest::newRow("India, half hour") << QByteArray("Asia/Kolkata") << 5.5;
    QTest::newRow("New York, without daylight saving") << QByteArray("America/New_York") << -5.0;
    QTest::newRow("Adelaide") << QByteArray("Australia/Adelaide") << 9.5;
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << 1.0;
}

void tst_VOperatingSystem::givesStandardTimezoneOffset()
{
    QFETCH(QByteArray, zone);
    QFETCH(double, hours);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child-timezone") });
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble(), hours);
}

void tst_VOperatingSystem::showsFileThroughFileManager()
{
    QProcess manager;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    manager.setProcessEnvironment(env);
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--child-filemanager") });
    QVERIFY2(waitForChildLine(manager), "the stand-in file manager ended before it was ready");
    QCOMPARE(manager.readLine().trimmed(), QByteArray("ready"));

    const QString file = QDir::tempPath() + QStringLiteral("/a folder/ä file.txt");
    QVERIFY(VOperatingSystem::openFolderAndSelectFile(file));
    QTRY_VERIFY(manager.canReadLine());
    QCOMPARE(QString::fromUtf8(manager.readLine().trimmed()),
        QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    manager.kill();
    manager.waitForFinished();
}

void tst_VOperatingSystem::opensFolderWhenNoFileManager()
{
    // No file manager owns its name on the bus now: the folder goes to xdg-open, here a script
    // that records its arguments.
    const QString bin = QDir::tempPath() + QStringLiteral("/fakebin");
    QVERIFY(QDir().mkpath(bin));
    const QString record = QDir::tempPath() + QStringLiteral("/xdg-open.args");
    QFile script(bin + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + record.toUtf8() + ".part\"\nmv \""
        + record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + path);
    const QString file = QDir::tempPath() + QStringLiteral("/a folder/ä file.txt");
    const bool opened = VOperatingSystem::openFolderAndSelectFile(file);
    qputenv("PATH", path);
    QVERIFY(opened);
    QTRY_VERIFY(QFile::exists(record));
    QFile recorded(record);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    QCOMPARE(recorded.readAll(),
        "1\n" + QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/a folder")).toEncoded()
            + '\n');
}

void tst_VOperatingSystem::givesKeySequences_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("close window") << int(VOperatingSystem::CloseWindowKey)
                                  << QKeySequence(Qt::ALT | Qt::Key_F4);
    QTest::newRow("previous tab") << int(VOperatingSystem::PreviousTabKey)
                                  << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    QTest::newRow("next tab") << int(VOperatingSystem::NextTabKey)
                              << QKeySequence(Qt::CTRL | Qt::Key_Tab);
    QTest::newRow("unknown") << 10007 << QKeySequence();
}

void tst_VOperatingSystem::givesKeySequences()
{
    QFETCH(int, key);
    QFETCH(QKeySequence, expected);
    if (expected.isEmpty())
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("key sequence not issued")));
    QCOMPARE(VOperatingSystem::keySequence(VOperatingSystem::VOperatingSystemStandardKey(key)),
        expected);
}

void tst_VOperatingSystem::hidesWindowFromTaskBar()
{
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    VOperatingSystem::hideWindowFromTaskBar(&window);
    QCOMPARE(window.windowType(), Qt::SplashScreen);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    VOperatingSystem::hideWindowFromTaskBar(nullptr);
}

void tst_VOperatingSystem::namesNativeLibraries()
{
    QCOMPARE(VOperatingSystem::nativeLibraryName(QStringLiteral("vcore")),
        QStringLiteral("libvcore.so"));
    QVERIFY(!VOperatingSystem::isWindowsXpOrLater());
    QVERIFY(!VOperatingSystem::isWindowsVistaOrLater());
    QVERIFY(!VOperatingSystem::isMacosxLeopardOrLater());
    // Offscreen there is no X server to ask.
    QCOMPARE(VOperatingSystem::idleTime(), 0);
    QVERIFY(!VOperatingSystem::isCapsLockToggled());
}

// A stand-in file manager on the session bus that prints the items it is asked to show.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public Q_SLOTS:
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &)
    {
        QTextStream(stdout) << uris.join(QLatin1Char(' ')) << Qt::endl;
    }
};

static int runOperatingSystemChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argv[1];
    if (mode == "--child-wait") {
        QTextStream(stdout) << "running" << Qt::endl;
        QFile in;
        in.open(stdin, QIODevice::ReadOnly);
        in.readLine();
        return 0;
    }
    if (mode == "--child-autorun") {
        VOperatingSystem::changeAutorunAtLogon(true);
        return 0;
    }
    if (mode == "--child-priority") {
        VOperatingSystem::changeProcessPriority(QThread::Priority(QByteArray(argv[2]).toInt()));
        QTextStream(stdout) << int(VOperatingSystem::processPriority()) << Qt::endl;
        return 0;
    }
    if (mode == "--child-timezone") {
        QTextStream(stdout) << VOperatingSystem::timezoneDelta() << Qt::endl;
        return 0;
    }
    if (mode == "--child-filemanager") {
        FakeFileManager manager;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                QDBusConnection::ExportScriptableSlots)
            || !bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
            return 1;
        QTextStream(stdout) << "ready" << Qt::endl;
        return app.exec();
    }
    return 2;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 1 && qstrncmp(argv[1], "--child-", 8) == 0)
        return runOperatingSystemChild(argc, argv);
    QApplication app(argc, argv);
    tst_VOperatingSystem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_voperatingsystem.moc"
