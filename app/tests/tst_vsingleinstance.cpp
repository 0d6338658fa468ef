#include "vsingleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace vorlyn;

namespace singleinstancetest {

// Sets an environment variable for the lifetime of the object (unset when value is null).
class EnvironmentOverride
{
public:
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

int singleInstanceFileMode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

} // namespace singleinstancetest

using namespace singleinstancetest;

class tst_VSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartIsPrimaryAndSecondFindsIt();
    void handsAMessageToThePrimaryInstance_data();
    void handsAMessageToThePrimaryInstance();
    void primaryInstanceSendsNothing();
    void keysAreSeparate();
    void namesDoNotShowTheKey();
    void takesOverTheLockOfAnEndedProcess();
    void silentPeerDoesNotBlockTheNextMessage();
    void noPrimaryGivesUpInTime();
    void runtimeFolderIsPrivate_data();
    void runtimeFolderIsPrivate();
    void socketIsTheUsersAlone();
};

void tst_VSingleInstance::firstStartIsPrimaryAndSecondFindsIt()
{
    const QString key = QStringLiteral("vorlyn") + QDir::homePath();
    auto first = std::make_unique<VSingleInstance>(key);
    QVERIFY(!first->isRunning());
    VSingleInstance second(key);
    QVERIFY(second.isRunning());
    // When the first one ends, the next start is primary again.
    first.reset();
    VSingleInstance third(key);
    QVERIFY(!third.isRunning());
}

void tst_VSingleInstance::handsAMessageToThePrimaryInstance_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("received");
    QTest::newRow("hand-over") << "opencontactlist"
                               << "opencontactlist";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not ASCII") << QStringLiteral("grüße ✓") << QStringLiteral("grüße ✓");
    const QString longMessage(5000, QLatin1Char('x'));
    QTest::newRow("longer than a message")
        << longMessage << longMessage.left(VSingleInstance::MaximumMessageSize);
}

void tst_VSingleInstance::handsAMessageToThePrimaryInstance()
{
    QFETCH(QString, message);
    QFETCH(QString, received);
    VSingleInstance primary(QStringLiteral("hand-over"));
    VSingleInstance second(QStringLiteral("hand-over"));
    QSignalSpy messages(&primary, &VSingleInstance::messageReceived);
    QVERIFY(second.sendMessage(message, 2000));
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), received);
}

void tst_VSingleInstance::primaryInstanceSendsNothing()
{
    VSingleInstance primary(QStringLiteral("alone"));
    QSignalSpy messages(&primary, &VSingleInstance::messageReceived);
    QVERIFY(!primary.sendMessage(QStringLiteral("opencontactlist"), 500));
    QTest::qWait(50);
    QCOMPARE(messages.count(), 0);
}

void tst_VSingleInstance::keysAreSeparate()
{
    VSingleInstance one(QStringLiteral("vorlyn/home/one"));
    VSingleInstance two(QStringLiteral("vorlyn/home/two"));
    QVERIFY(!one.isRunning());
    QVERIFY(!two.isRunning());
    QVERIFY(one.socketPath() != two.socketPath());
}

void tst_VSingleInstance::namesDoNotShowTheKey()
{
    const QString key = QStringLiteral("vorlyn/home/someone-secret");
    VSingleInstance instance(key);
    QVERIFY(QFileInfo::exists(instance.lockFilePath()));
    QVERIFY(QFileInfo::exists(instance.socketPath()));
    QVERIFY(!instance.lockFilePath().contains(QLatin1String("someone-secret")));
    QVERIFY(!instance.socketPath().contains(QLatin1String("someone-secret")));
    QCOMPARE(QFileInfo(instance.socketPath()).absolutePath(),
        QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).absolutePath());
}

void tst_VSingleInstance::takesOverTheLockOfAnEndedProcess()
{
    const QString key = QStringLiteral("stale");
    const QString folder = VSingleInstance::runtimeFolder();
    const QString lockPath = folder + QLatin1Char('/') + VSingleInstance::baseNameForKey(key)
        + QStringLiteral(".lock");

    // The lock of a process that has ended, on this machine.
    QProcess ended;
    ended.start(QStandardPaths::findExecutable(QStringLiteral("true")));
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nvorlyn\n" + QSysInfo::machineHostName().toUtf8() + "\n"
        + QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n");
    lock.close();

    VSingleInstance instance(key);
    QVERIFY(!instance.isRunning());
    VSingleInstance second(key);
    QSignalSpy messages(&instance, &VSingleInstance::messageReceived);
    QVERIFY(second.sendMessage(QStringLiteral("opencontactlist"), 2000));
    QTRY_COMPARE(messages.count(), 1);
}

void tst_VSingleInstance::silentPeerDoesNotBlockTheNextMessage()
{
    VSingleInstance primary(QStringLiteral("silent"));
    QSignalSpy messages(&primary, &VSingleInstance::messageReceived);
    QLocalSocket silent;
    silent.connectToServer(primary.socketPath());
    QVERIFY(silent.waitForConnected(2000));

    VSingleInstance second(QStringLiteral("silent"));
    QVERIFY(second.sendMessage(QStringLiteral("opencontactlist"), 2000));
    QTRY_VERIFY(messages.count() >= 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("opencontactlist"));
    // The silent peer is dropped without a message.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
    QCOMPARE(messages.count(), 1);
}

void tst_VSingleInstance::noPrimaryGivesUpInTime()
{
    // A lock held with no one listening: the hand-over gives up at its time-out.
    VSingleInstance primary(QStringLiteral("deaf"));
    QLocalServer::removeServer(primary.socketPath());
    QFile::remove(primary.socketPath());
    VSingleInstance second(QStringLiteral("deaf"));
    QVERIFY(second.isRunning());
    QVERIFY(!second.sendMessage(QStringLiteral("opencontactlist"), 300));
}

void tst_VSingleInstance::runtimeFolderIsPrivate_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("used");
    QTest::newRow("private runtime folder") << "private" << true;
    QTest::newRow("no runtime folder") << "" << false;
    QTest::newRow("runtime folder open to others") << "open" << false;
}

void tst_VSingleInstance::runtimeFolderIsPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(bool, used);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.path() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), runtime == QLatin1String("open") ? 0755 : 0700);
    EnvironmentOverride override(
        "XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(folder));

    VSingleInstance instance(QStringLiteral("runtime"));
    const QString expected = used
        ? folder
        : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
            + QStringLiteral("/vorlyn-runtime");
    QCOMPARE(instance.folder(), expected);
    QCOMPARE(singleInstanceFileMode(instance.folder()), 0700);
    QVERIFY(!instance.folder().startsWith(QDir::tempPath() + QStringLiteral("/vorlyn")));
    QVERIFY(QFileInfo::exists(instance.socketPath()));
}

void tst_VSingleInstance::socketIsTheUsersAlone()
{
    VSingleInstance instance(QStringLiteral("permissions"));
    const int mode = singleInstanceFileMode(instance.socketPath());
    QVERIFY(mode >= 0);
    QCOMPARE(mode & 077, 0);
}

QTEST_MAIN(tst_VSingleInstance)
#include "tst_vsingleinstance.moc"
