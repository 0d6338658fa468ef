#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdebuglauncher.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace vorlyn;

namespace {

const char childModeVariable[] = "TST_VDEBUGLAUNCHER_CHILD";

void faultHandler(int signal)
{
    // What a crash handler does first: say which fault it caught (async-signal-safe calls only).
    const char *text = signal == SIGSEGV ? "caught SIGSEGV\n" : "caught another signal\n";
    ssize_t written = write(STDOUT_FILENO, text, strlen(text));
    Q_UNUSED(written);
    _exit(42);
}

// Run as a child process: the debug menu's action, reached by name as the menu connects to it.
int crashChild(int argc, char **argv, const QByteArray &mode)
{
    const rlimit noCore = { 0, 0 };
    setrlimit(RLIMIT_CORE, &noCore);
    if (mode == "handler") {
        struct sigaction action = {};
        action.sa_handler = faultHandler;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, nullptr);
    }
    QCoreApplication app(argc, argv);
    QTimer trigger;
    trigger.setSingleShot(true);
    if (!QObject::connect(
            &trigger, SIGNAL(timeout()), VDebugLauncher::instance(), SLOT(crashApplication())))
        return 3;
    trigger.start(0);
    app.exec();
    return 0; // not reached while the action works
}

} // namespace

class tst_VDebugLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isMadeOnceAsChildOfApplication();
    void crashApplicationEndsProcessThroughFault_data();
    void crashApplicationEndsProcessThroughFault();
    void dumpAllContactsWritesOneLinePerContact();
    void dumpAllContactsWithoutStoreWritesNothing();
};

namespace {
QStringList s_dumped;
void collectDump(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(QLatin1String("VDEBUG VDebugLauncher ")))
        s_dumped << text;
}
} // namespace

void tst_VDebugLauncher::isMadeOnceAsChildOfApplication()
{
    QPointer<VDebugLauncher> launcher = VDebugLauncher::instance();
    QVERIFY(launcher);
    QCOMPARE(VDebugLauncher::instance(), launcher.data());
    QCOMPARE(launcher->parent(), QCoreApplication::instance());
    delete launcher;
    QVERIFY(VDebugLauncher::instance());
}

void tst_VDebugLauncher::crashApplicationEndsProcessThroughFault_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QProcess::ExitStatus>("status");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("crash handler installed")
        << QByteArray("handler") << QProcess::NormalExit << 42 << QByteArray("caught SIGSEGV\n");
    QTest::newRow("no crash handler")
        << QByteArray("plain") << QProcess::CrashExit << -1 << QByteArray();
}

void tst_VDebugLauncher::crashApplicationEndsProcessThroughFault()
{
    QFETCH(QByteArray, mode);
    QFETCH(QProcess::ExitStatus, status);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childModeVariable), QString::fromLatin1(mode));
    // In a sanitizer build the sanitizer catches SIGSEGV itself, reports it and leaves through
    // exit() (ThreadSanitizer with status 66): the child leaves the fault to the kernel or to its
    // own handler, as the program does without sanitizers. Other builds ignore these variables.
    for (const QString &variable :
        { QStringLiteral("TSAN_OPTIONS"), QStringLiteral("ASAN_OPTIONS") })
        environment.insert(
            variable, environment.value(variable) + QStringLiteral(":handle_segv=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), status);
    if (status == QProcess::NormalExit)
        QCOMPARE(child.exitCode(), exitCode);
    QCOMPARE(child.readAllStandardOutput(), output);
}

void tst_VDebugLauncher::dumpAllContactsWritesOneLinePerContact()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("4242")));
    const VContact anna = VContact::createNewContact(QStringLiteral("Anna"), QString());
    QVERIFY(anna.isValid());
    VCommunicationChannel channel;
    channel.setContact(anna);
    channel.setType(Vo::CommunicationChannelType(10));
    channel.setId(QStringLiteral("777"));
    channel.setAccountId(QStringLiteral("4242"));
    QVERIFY(anna.addOrUpdateCommunicationChannel(channel));
    // Every contact of the user's list carries the system tag "all".
    QVERIFY(VBaseUserModel::addTag(anna, QStringLiteral("all"), Vo::TagInvisible | Vo::TagSystem));
    QVERIFY(VBaseUserModel::addTag(anna, QStringLiteral("friends"), Vo::TagOptions()));
    QVERIFY(VBaseUserModel::addTag(anna, QStringLiteral("secret"), Vo::InvisibleTag));

    s_dumped.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDump);
    VDebugLauncher::instance()->dumpAllContacts();
    qInstallMessageHandler(previous);

    const VContactList all = VBaseUserModel::contactListByTagList({ QStringLiteral("all") });
    QVERIFY(all.contains(anna));
    QCOMPARE(s_dumped.size(), all.size());
    QString annasLine;
    for (const QString &line : std::as_const(s_dumped)) {
        if (line.contains(QLatin1String("\"Anna\"")))
            annasLine = line;
    }
    QVERIFY2(!annasLine.isEmpty(), qPrintable(s_dumped.join(QLatin1Char('|'))));
    const QStringList fields = annasLine.split(QLatin1Char(' '));
    QCOMPARE(fields.value(3), QStringLiteral("VDebugLauncher::dumpAllContacts"));
    const QStringList parts = annasLine.split(QLatin1Char('\n'));
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts.at(0).contains(
        QStringLiteral("VContact( localId: %1, \"Anna\" )").arg(anna.toLocalId())));
    QVERIFY(parts.at(1).contains(QLatin1String("777")));
    QVERIFY(parts.at(1).contains(QLatin1Char('(')) && parts.at(1).contains(QLatin1Char(')')));
    const QString tags = parts.at(2);
    const qsizetype hidden = tags.indexOf(QLatin1String("Hidden:"));
    QVERIFY(hidden > 0);
    QVERIFY(tags.left(hidden).contains(QLatin1String("friends")));
    QVERIFY(!tags.left(hidden).contains(QLatin1String("secret")));
    QVERIFY(tags.mid(hidden).contains(QLatin1String("secret")));
    VBaseUserModel::cleanup();
}

void tst_VDebugLauncher::dumpAllContactsWithoutStoreWritesNothing()
{
    s_dumped.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDump);
    VDebugLauncher::instance()->dumpAllContacts();
    qInstallMessageHandler(previous);
    QVERIFY(s_dumped.isEmpty());
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    const QByteArray mode = qgetenv(childModeVariable);
    if (!mode.isEmpty())
        return crashChild(argc, argv, mode);
    QCoreApplication app(argc, argv);
    tst_VDebugLauncher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vdebuglauncher.moc"
