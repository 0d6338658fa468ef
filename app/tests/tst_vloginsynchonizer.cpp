#include "modaltestutil.h"
#include "vloginsynchonizer.h"
#include "vmessagebox.h"

#include <QMetaEnum>
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace loginsynchonizertest {

using Step = VLoginSynchonizer::loginStep;

// Plays the main controller: records every signal of the sequencer and, for the signals whose
// work the controller does, calls step() again from inside the signal, as the controller does.
class ControllerStandIn : public QObject
{
public:
    explicit ControllerStandIn(VLoginSynchonizer *sequencer)
        : m_sequencer(sequencer)
    {
        const auto working = [this](const char *name) {
            return [this, name] {
                log.append(QString::fromLatin1(name));
                m_sequencer->step();
            };
        };
        connect(sequencer, &VLoginSynchonizer::initUserDB, this, working("initUserDB"));
        connect(sequencer, &VLoginSynchonizer::loadUserSettings, this, working("loadUserSettings"));
        connect(sequencer, &VLoginSynchonizer::prepareForLogin, this, working("prepareForLogin"));
        connect(sequencer, &VLoginSynchonizer::loginToServer, this, working("loginToServer"));
        connect(sequencer, &VLoginSynchonizer::loadPlugins, this, working("loadPlugins"));
        connect(sequencer, &VLoginSynchonizer::changeToContactList, this,
            [this] { log.append(QStringLiteral("changeToContactList")); });
        connect(sequencer, &VLoginSynchonizer::showActivationDialog, this,
            [this] { log.append(QStringLiteral("showActivationDialog")); });
        connect(sequencer, &VLoginSynchonizer::error, this,
            [this](const QString &text) { log.append(QStringLiteral("error:") + text); });
    }

    // One event of the login, as the controller forwards it: the event slot, then step().
    void forward(const QString &event)
    {
        const QString name = event.section(QLatin1Char(':'), 0, 0);
        const QString value = event.section(QLatin1Char(':'), 1);
        if (name == QLatin1String("step"))
            ; // only the step below
        else if (name == QLatin1String("loginSucceeded"))
            m_sequencer->loginSucceeded();
        else if (name == QLatin1String("userActivated"))
            m_sequencer->userActivated();
        else if (name == QLatin1String("userDBIsReady"))
            m_sequencer->userDBIsReady();
        else if (name == QLatin1String("moduleBlacklistReceived"))
            m_sequencer->moduleBlacklistReceived();
        else if (name == QLatin1String("gotUserId"))
            m_sequencer->gotUserId(value);
        else if (name == QLatin1String("teamData"))
            m_sequencer->vorlynTeamDataReceived();
        else if (name == QLatin1String("gotError"))
            m_sequencer->gotError(value);
        else
            qFatal("unknown event %s", qPrintable(event));
        m_sequencer->step();
    }

    QStringList log;

private:
    VLoginSynchonizer *m_sequencer;
};

// A clock the test moves by hand; it counts how often the sequencer reads it, which tells the
// test that watchdog ticks have passed.
struct ManualClock
{
    qint64 now = 1000000;
    int reads = 0;
    std::function<qint64()> source()
    {
        return [this] {
            ++reads;
            return now;
        };
    }
};

// Collects the process's debug and warning lines while it lives.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines(QtMsgType type) const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines.value(type);
    }
    bool has(QtMsgType type, const QString &part) const
    {
        const QStringList all = lines(type);
        return std::any_of(
            all.begin(), all.end(), [&part](const QString &line) { return line.contains(part); });
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_current) {
            QMutexLocker locker(&s_current->m_mutex);
            s_current->m_lines[type].append(text);
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    static inline MessageCatcher *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QHash<int, QStringList> m_lines;
};

struct LoginStart
{
    QString login;
    int status = VProtocolDef::US_ONLINE;
    bool passwordChanged = false;
    bool userDbExists = true;
    bool activated = true;
    bool teamDataRequired = false;
};

} // namespace loginsynchonizertest

Q_DECLARE_METATYPE(loginsynchonizertest::LoginStart)

using namespace loginsynchonizertest;

class tst_VLoginSynchonizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void runsTheLoginRoads_data();
    void runsTheLoginRoads();
    void refusesOfflineLoginsThatNeedTheServer_data();
    void refusesOfflineLoginsThatNeedTheServer();
    void registeredAccountFinishesFromTheWaitingStep_data();
    void registeredAccountFinishesFromTheWaitingStep();
    void initializeWhileASequenceRunsIsRefused_data();
    void initializeWhileASequenceRunsIsRefused();
    void keepsTheLoginData();
    void resetForgetsEverything();
    void eventInAWrongStepWritesTheStep();
    void errorWithoutReasonWritesNoWarning();
    void watchdogRunsOnlyWhileWaiting();
    void watchdogWarnsAfterThirtySeconds();
    void watchdogTimesOutWithTheStateList_data();
    void watchdogTimesOutWithTheStateList();
    void watchdogWaitsForTheActivation();
    void timeoutEndsWhenTheReceiverResets();
    void stepKeysExistAtRunTime();
    void instanceIsOneAndCleared();

private:
    VLoginSynchonizer *m_sequencer = nullptr;
    bool start(const LoginStart &start);
};

void tst_VLoginSynchonizer::init()
{
    VLoginSynchonizer::destroy();
    m_sequencer = VLoginSynchonizer::instance();
}

void tst_VLoginSynchonizer::cleanup()
{
    VLoginSynchonizer::destroy();
    m_sequencer = nullptr;
}

bool tst_VLoginSynchonizer::start(const LoginStart &start)
{
    return m_sequencer->initialize(start.login, QByteArray("\x01\x02\x03", 3),
        QStringLiteral("secret"), static_cast<VProtocolDef::UserStatus>(start.status),
        QNetworkProxy(), start.passwordChanged, start.userDbExists, start.activated,
        start.teamDataRequired);
}

void tst_VLoginSynchonizer::runsTheLoginRoads_data()
{
    // Each event is forwarded as the controller does (event slot, then step()); the log lists
    // what the sequencer emitted during that event, the step what it is in afterwards.
    QTest::addColumn<LoginStart>("start");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<QStringList>>("logs");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("userIdText");

    const QStringList toLogin { "initUserDB", "loadUserSettings", "prepareForLogin",
        "loginToServer" };
    const QStringList done { "loadPlugins", "changeToContactList" };
    const QStringList none;
    const QStringList activation { "showActivationDialog" };
    const QStringList failed { "error:Login failed" };

    LoginStart id;
    id.login = QStringLiteral("4711");
    QTest::newRow("id, online, store ready before black list")
        << id
        << QStringList { "step", "loginSucceeded", "userDBIsReady", "moduleBlacklistReceived" }
        << QList<QStringList> { toLogin, none, none, done }
        << QList<int> { Step::lsLoginToServer, Step::lsWait, Step::lsWait, Step::lsDone } << "4711";
    QTest::newRow("id, online, black list before store ready")
        << id
        << QStringList { "step", "loginSucceeded", "moduleBlacklistReceived", "userDBIsReady" }
        << QList<QStringList> { toLogin, none, none, done }
        << QList<int> { Step::lsLoginToServer, Step::lsWait, Step::lsWait, Step::lsDone } << "4711";
    QTest::newRow("id, online, no login success yet")
        << id << QStringList { "step", "step" } << QList<QStringList> { toLogin, none }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";

    LoginStart notActivated = id;
    notActivated.activated = false;
    QTest::newRow("id, online, not activated: asks at every step until activated")
        << notActivated
        << QStringList { "step", "loginSucceeded", "userDBIsReady", "moduleBlacklistReceived",
               "step", "userActivated" }
        << QList<QStringList> { toLogin, activation, activation, activation, activation, done }
        << QList<int> { Step::lsLoginToServer, Step::lsWait, Step::lsWait, Step::lsWait,
               Step::lsWait, Step::lsDone }
        << "4711";
    QTest::newRow("id, online, activated before the login success")
        << notActivated
        << QStringList { "step", "userActivated", "loginSucceeded", "userDBIsReady",
               "moduleBlacklistReceived" }
        << QList<QStringList> { toLogin, none, none, none, done }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer, Step::lsWait, Step::lsWait,
               Step::lsDone }
        << "4711";

    LoginStart team = id;
    team.teamDataRequired = true;
    QTest::newRow("team data required: waits for it")
        << team
        << QStringList { "step", "loginSucceeded", "userDBIsReady", "moduleBlacklistReceived",
               "teamData" }
        << QList<QStringList> { toLogin, none, none, none, done }
        << QList<int> { Step::lsLoginToServer, Step::lsWait, Step::lsWait, Step::lsWait,
               Step::lsDone }
        << "4711";
    QTest::newRow("team data not required: accepted, not awaited")
        << id
        << QStringList { "step", "loginSucceeded", "teamData", "userDBIsReady",
               "moduleBlacklistReceived" }
        << QList<QStringList> { toLogin, none, none, none, done }
        << QList<int> { Step::lsLoginToServer, Step::lsWait, Step::lsWait, Step::lsWait,
               Step::lsDone }
        << "4711";

    LoginStart offline = id;
    offline.status = VProtocolDef::US_OFFLINE;
    QTest::newRow("id, offline, saved login: done without the server")
        << offline << QStringList { "step" }
        << QList<QStringList> { { "initUserDB", "loadUserSettings", "prepareForLogin",
               "loadPlugins", "changeToContactList" } }
        << QList<int> { Step::lsDone } << "4711";

    LoginStart mail;
    mail.login = QStringLiteral("someone@example.org");
    mail.userDbExists = false;
    QTest::newRow("e-mail login") << mail
                                  << QStringList { "step", "gotUserId:4711", "loginSucceeded",
                                         "userDBIsReady", "moduleBlacklistReceived" }
                                  << QList<QStringList> { { "prepareForLogin", "loginToServer" },
                                         { "initUserDB", "loadUserSettings" }, none, none, done }
                                  << QList<int> { Step::lsLoginToServerAndWaitForUserId,
                                         Step::lsWait, Step::lsWait, Step::lsWait, Step::lsDone }
                                  << "4711";
    QTest::newRow("e-mail login: success before the user id fails")
        << mail << QStringList { "step", "loginSucceeded" }
        << QList<QStringList> { { "prepareForLogin", "loginToServer" }, failed }
        << QList<int> { Step::lsLoginToServerAndWaitForUserId,
               Step::lsLoginToServerAndWaitForUserId }
        << "";
    QTest::newRow("e-mail login: activation while waiting for the user id")
        << mail << QStringList { "step", "userActivated" }
        << QList<QStringList> { { "prepareForLogin", "loginToServer" }, none }
        << QList<int> { Step::lsLoginToServerAndWaitForUserId,
               Step::lsLoginToServerAndWaitForUserId }
        << "";

    QTest::newRow("black list before the login success fails")
        << id << QStringList { "step", "moduleBlacklistReceived" }
        << QList<QStringList> { toLogin, failed }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";
    QTest::newRow("store ready before the login success fails")
        << id << QStringList { "step", "userDBIsReady" } << QList<QStringList> { toLogin, failed }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";
    QTest::newRow("team data before the login success fails")
        << id << QStringList { "step", "teamData" } << QList<QStringList> { toLogin, failed }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";
    QTest::newRow("user id on an id login fails")
        << id << QStringList { "step", "gotUserId:99" } << QList<QStringList> { toLogin, failed }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";
    QTest::newRow("events after the end fail")
        << offline << QStringList { "step", "loginSucceeded" }
        << QList<QStringList> { { "initUserDB", "loadUserSettings", "prepareForLogin",
                                    "loadPlugins", "changeToContactList" },
               failed }
        << QList<int> { Step::lsDone, Step::lsDone } << "4711";
    QTest::newRow("an error keeps the step")
        << id << QStringList { "step", "gotError:connection refused" }
        << QList<QStringList> { toLogin, { "error:Login error" } }
        << QList<int> { Step::lsLoginToServer, Step::lsLoginToServer } << "4711";
}

void tst_VLoginSynchonizer::runsTheLoginRoads()
{
    QFETCH(LoginStart, start);
    QFETCH(QStringList, events);
    QFETCH(QList<QStringList>, logs);
    QFETCH(QList<int>, steps);
    QFETCH(QString, userIdText);
    QCOMPARE(events.size(), logs.size());
    QCOMPARE(events.size(), steps.size());

    ControllerStandIn controller(m_sequencer);
    QVERIFY(this->start(start));
    QCOMPARE(m_sequencer->currentStep(), Step::lsInitialize);
    QVERIFY(controller.log.isEmpty());
    for (int i = 0; i < events.size(); ++i) {
        controller.log.clear();
        controller.forward(events.at(i));
        QCOMPARE(controller.log, logs.at(i));
        QCOMPARE(int(m_sequencer->currentStep()), steps.at(i));
    }
    QCOMPARE(m_sequencer->userIdText(), userIdText);
    // The watchdog runs only while the sequence waits.
    QCOMPARE(m_sequencer->isWatchdogRunning(), m_sequencer->currentStep() == Step::lsWait);
    QCOMPARE(m_sequencer->isDone(), m_sequencer->currentStep() == Step::lsDone);
}

void tst_VLoginSynchonizer::refusesOfflineLoginsThatNeedTheServer_data()
{
    QTest::addColumn<LoginStart>("start");

    LoginStart offline;
    offline.login = QStringLiteral("4711");
    offline.status = VProtocolDef::US_OFFLINE;

    LoginStart mail = offline;
    mail.login = QStringLiteral("someone@example.org");
    QTest::newRow("e-mail address") << mail;
    LoginStart noStore = offline;
    noStore.userDbExists = false;
    QTest::newRow("no store") << noStore;
    LoginStart changed = offline;
    changed.passwordChanged = true;
    QTest::newRow("changed credential") << changed;
    LoginStart notActivated = offline;
    notActivated.activated = false;
    QTest::newRow("not activated") << notActivated;
}

void tst_VLoginSynchonizer::refusesOfflineLoginsThatNeedTheServer()
{
    QFETCH(LoginStart, start);
    ControllerStandIn controller(m_sequencer);
    QVERIFY(this->start(start));

    QString title;
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        box->accept();
    });
    m_sequencer->step();

    QCOMPARE(title, QStringLiteral("Application Error"));
    QCOMPARE(text,
        QStringLiteral("Using vorlyn in offline-mode is right now not possible, please try to "
                       "login in online-mode."));
    // The box comes before the error, and nothing of the login has started.
    QCOMPARE(controller.log, QStringList { "error:Login failed" });
    QCOMPARE(m_sequencer->currentStep(), Step::lsInitialize);
}

void tst_VLoginSynchonizer::registeredAccountFinishesFromTheWaitingStep_data()
{
    QTest::addColumn<bool>("activated");
    QTest::addColumn<QStringList>("firstStep");
    QTest::newRow("activated") << true << QStringList { "loadPlugins", "changeToContactList" };
    QTest::newRow("not activated") << false << QStringList { "showActivationDialog" };
}

void tst_VLoginSynchonizer::registeredAccountFinishesFromTheWaitingStep()
{
    QFETCH(bool, activated);
    QFETCH(QStringList, firstStep);
    ControllerStandIn controller(m_sequencer);

    QVERIFY(m_sequencer->initialize(QStringLiteral("90210"), activated));
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
    QCOMPARE(m_sequencer->loginName(), QStringLiteral("90210"));
    QCOMPARE(m_sequencer->userIdText(), QStringLiteral("90210"));
    QCOMPARE(m_sequencer->userStatus(), VProtocolDef::US_ONLINE);
    QVERIFY(m_sequencer->isLoggedIn());
    QVERIFY(m_sequencer->userDbExists());
    QVERIFY(m_sequencer->isUserDbReady());
    QVERIFY(m_sequencer->isBlacklistReceived());
    QVERIFY(!m_sequencer->isWatchdogRunning());

    m_sequencer->step();
    QCOMPARE(controller.log, firstStep);
    if (!activated) {
        controller.log.clear();
        controller.forward(QStringLiteral("userActivated"));
        QCOMPARE(controller.log, (QStringList { "loadPlugins", "changeToContactList" }));
    }
    QVERIFY(m_sequencer->isDone());
}

void tst_VLoginSynchonizer::initializeWhileASequenceRunsIsRefused_data()
{
    QTest::addColumn<bool>("registration");
    QTest::newRow("login") << false;
    QTest::newRow("registration") << true;
}

void tst_VLoginSynchonizer::initializeWhileASequenceRunsIsRefused()
{
    QFETCH(bool, registration);
    ControllerStandIn controller(m_sequencer);
    LoginStart first;
    first.login = QStringLiteral("4711");
    QVERIFY(start(first));
    controller.forward(QStringLiteral("step"));
    controller.log.clear();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Wrong login step!$"));
    LoginStart second;
    second.login = QStringLiteral("1234");
    const bool accepted
        = registration ? m_sequencer->initialize(QStringLiteral("1234"), true) : start(second);
    QVERIFY(!accepted);
    QCOMPARE(controller.log, QStringList { "error:Login error" });
    // The running sequence goes on untouched.
    QCOMPARE(m_sequencer->currentStep(), Step::lsLoginToServer);
    QCOMPARE(m_sequencer->loginName(), QStringLiteral("4711"));
    controller.log.clear();
    controller.forward(QStringLiteral("loginSucceeded"));
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
}

void tst_VLoginSynchonizer::keepsTheLoginData()
{
    QNetworkProxy proxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1080);
    QVERIFY(m_sequencer->initialize(QStringLiteral("someone@example.org"), QByteArray("digest"),
        QStringLiteral("typed"), VProtocolDef::US_AWAY, proxy, true, false, false, true));
    QCOMPARE(m_sequencer->loginName(), QStringLiteral("someone@example.org"));
    QCOMPARE(m_sequencer->password(), QByteArray("digest"));
    QCOMPARE(m_sequencer->plainPassword(), QStringLiteral("typed"));
    QCOMPARE(m_sequencer->userStatus(), VProtocolDef::US_AWAY);
    QCOMPARE(m_sequencer->proxy(), proxy);
    QVERIFY(m_sequencer->isEMailLogin());
    QVERIFY(m_sequencer->userIdText().isEmpty());
    QVERIFY(m_sequencer->passwordChanged());
    QVERIFY(!m_sequencer->userDbExists());
    QVERIFY(!m_sequencer->isActivated());
    QVERIFY(m_sequencer->isTeamDataRequired());
    QVERIFY(m_sequencer->isRunning());
    QVERIFY(!m_sequencer->isWatchdogRunning());
}

void tst_VLoginSynchonizer::resetForgetsEverything()
{
    ControllerStandIn controller(m_sequencer);
    LoginStart start;
    start.login = QStringLiteral("4711");
    start.teamDataRequired = true;
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    controller.forward(QStringLiteral("loginSucceeded"));
    controller.forward(QStringLiteral("userDBIsReady"));
    QVERIFY(m_sequencer->isWatchdogRunning());

    m_sequencer->reset();
    QCOMPARE(m_sequencer->currentStep(), Step::lsUndefined);
    QVERIFY(!m_sequencer->isRunning());
    QVERIFY(m_sequencer->loginName().isEmpty());
    QVERIFY(m_sequencer->password().isEmpty());
    QVERIFY(m_sequencer->plainPassword().isEmpty());
    QVERIFY(m_sequencer->userIdText().isEmpty());
    QCOMPARE(m_sequencer->userStatus(), VProtocolDef::US_OFFLINE);
    QCOMPARE(m_sequencer->proxy(), QNetworkProxy());
    QVERIFY(!m_sequencer->userDbExists() && !m_sequencer->passwordChanged()
        && !m_sequencer->isActivated() && !m_sequencer->isUserDbReady()
        && !m_sequencer->isBlacklistReceived() && !m_sequencer->hasUserId()
        && !m_sequencer->isLoggedIn() && !m_sequencer->isTeamDataRequired()
        && !m_sequencer->isTeamDataReceived());
    QVERIFY(!m_sequencer->isWatchdogRunning());

    // Nothing happens without a sequence, and a new one may start.
    controller.log.clear();
    m_sequencer->step();
    QVERIFY(controller.log.isEmpty());
    QVERIFY(this->start(start));
}

void tst_VLoginSynchonizer::eventInAWrongStepWritesTheStep()
{
    MessageCatcher catcher;
    LoginStart start;
    start.login = QStringLiteral("4711");
    QVERIFY(this->start(start));
    QSignalSpy errors(m_sequencer, &VLoginSynchonizer::error);
    m_sequencer->moduleBlacklistReceived();
    QCOMPARE(errors.count(), 1);
    QVERIFY(catcher.has(QtWarningMsg, QStringLiteral("Wrong login step!")));
    QVERIFY(catcher.has(QtDebugMsg, QStringLiteral("Current login step 0")));
    QVERIFY(!m_sequencer->isBlacklistReceived());
}

void tst_VLoginSynchonizer::errorWithoutReasonWritesNoWarning()
{
    MessageCatcher catcher;
    QSignalSpy errors(m_sequencer, &VLoginSynchonizer::error);
    m_sequencer->gotError();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Login error"));
    QVERIFY(catcher.lines(QtWarningMsg).isEmpty());

    m_sequencer->gotError(QStringLiteral("no route"));
    QCOMPARE(errors.count(), 2);
    QVERIFY(catcher.has(QtWarningMsg, QStringLiteral("Login synchonizer error: 'no route'")));
}

void tst_VLoginSynchonizer::watchdogRunsOnlyWhileWaiting()
{
    ControllerStandIn controller(m_sequencer);
    LoginStart start;
    start.login = QStringLiteral("someone@example.org");
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    QVERIFY(!m_sequencer->isWatchdogRunning());
    // The e-mail login waits in lsWait for its success.
    controller.forward(QStringLiteral("gotUserId:4711"));
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
    QVERIFY(m_sequencer->isWatchdogRunning());
    controller.forward(QStringLiteral("loginSucceeded"));
    controller.forward(QStringLiteral("userDBIsReady"));
    controller.forward(QStringLiteral("moduleBlacklistReceived"));
    QVERIFY(m_sequencer->isDone());
    QVERIFY(!m_sequencer->isWatchdogRunning());
}

void tst_VLoginSynchonizer::watchdogWarnsAfterThirtySeconds()
{
    MessageCatcher catcher;
    ManualClock clock;
    m_sequencer->setClockSource(clock.source());
    m_sequencer->setWatchdogInterval(1);
    ControllerStandIn controller(m_sequencer);
    LoginStart start;
    start.login = QStringLiteral("4711");
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    controller.forward(QStringLiteral("loginSucceeded"));
    const qint64 started = clock.now;

    // Up to 30 seconds: nothing.
    clock.now = started + 30000;
    const int reads = clock.reads;
    QTRY_VERIFY(clock.reads > reads + 3);
    QVERIFY(!catcher.has(QtWarningMsg, QStringLiteral("takes to long time")));

    clock.now = started + 30001;
    QTRY_VERIFY(catcher.has(QtWarningMsg,
        QStringLiteral("Somethings is wrong in login cycle, takes to long time. Current time: "
                       "30001")));
    QVERIFY(!controller.log.contains(QStringLiteral("error:Login timeout")));
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
}

void tst_VLoginSynchonizer::watchdogTimesOutWithTheStateList_data()
{
    QTest::addColumn<bool>("teamDataRequired");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("states");
    QTest::newRow("logged in, store missing")
        << false << QStringList { "loginSucceeded", "moduleBlacklistReceived" }
        << "(Login success (ok), User activation (ok), User database (synchonizer) (not ok), "
           "Module black list (ok))";
    QTest::newRow("not logged in")
        << false << QStringList {}
        << "(Login success (not ok), User activation (ok), User database (synchonizer) (not "
           "ok), Module black list (not ok))";
    QTest::newRow("team data missing")
        << true << QStringList { "loginSucceeded", "moduleBlacklistReceived", "userDBIsReady" }
        << "(Login success (ok), User activation (ok), User database (synchonizer) (ok), Module "
           "black list (ok), Vorlyn team data (not ok))";
}

void tst_VLoginSynchonizer::watchdogTimesOutWithTheStateList()
{
    QFETCH(bool, teamDataRequired);
    QFETCH(QStringList, events);
    QFETCH(QString, states);
    MessageCatcher catcher;
    ManualClock clock;
    m_sequencer->setClockSource(clock.source());
    m_sequencer->setWatchdogInterval(1);
    ControllerStandIn controller(m_sequencer);

    // An e-mail login reaches lsWait before its login success.
    LoginStart start;
    start.login = QStringLiteral("someone@example.org");
    start.teamDataRequired = teamDataRequired;
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    controller.forward(QStringLiteral("gotUserId:4711"));
    for (const QString &event : events)
        controller.forward(event);
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
    controller.log.clear();

    clock.now += 90001;
    // Once a tick until somebody resets the sequence.
    QTRY_VERIFY(controller.log.count(QStringLiteral("error:Login timeout")) >= 2);
    QVERIFY(catcher.has(QtWarningMsg, QStringLiteral("Login cycle take to long, call time out!")));
    QVERIFY(catcher.has(QtWarningMsg, QStringLiteral("Synchonizer states status: ") + states));
    QCOMPARE(m_sequencer->currentStep(), Step::lsWait);
}

void tst_VLoginSynchonizer::watchdogWaitsForTheActivation()
{
    ManualClock clock;
    m_sequencer->setClockSource(clock.source());
    m_sequencer->setWatchdogInterval(1);
    ControllerStandIn controller(m_sequencer);
    LoginStart start;
    start.login = QStringLiteral("4711");
    start.activated = false;
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    controller.forward(QStringLiteral("loginSucceeded"));
    QVERIFY(m_sequencer->isWatchdogRunning());

    // Far beyond the limit while the account waits for its activation: no time-out.
    clock.now += 1000000;
    int reads = clock.reads;
    QTRY_VERIFY(clock.reads > reads + 3);
    QVERIFY(!controller.log.contains(QStringLiteral("error:Login timeout")));

    // Activated, the waiting time counts from the last tick before it.
    controller.forward(QStringLiteral("userActivated"));
    reads = clock.reads;
    QTRY_VERIFY(clock.reads > reads + 3);
    QVERIFY(!controller.log.contains(QStringLiteral("error:Login timeout")));
    clock.now += 90001;
    QTRY_VERIFY(controller.log.contains(QStringLiteral("error:Login timeout")));
}

void tst_VLoginSynchonizer::timeoutEndsWhenTheReceiverResets()
{
    ManualClock clock;
    m_sequencer->setClockSource(clock.source());
    m_sequencer->setWatchdogInterval(1);
    QSignalSpy errors(m_sequencer, &VLoginSynchonizer::error);
    connect(m_sequencer, &VLoginSynchonizer::error, m_sequencer, &VLoginSynchonizer::reset);
    ControllerStandIn controller(m_sequencer);
    LoginStart start;
    start.login = QStringLiteral("4711");
    QVERIFY(this->start(start));
    controller.forward(QStringLiteral("step"));
    controller.forward(QStringLiteral("loginSucceeded"));

    clock.now += 90001;
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!m_sequencer->isRunning());
    QVERIFY(!m_sequencer->isWatchdogRunning());
    const int reads = clock.reads;
    QTest::qWait(20);
    QCOMPARE(clock.reads, reads);
    QCOMPARE(errors.count(), 1);
}

void tst_VLoginSynchonizer::stepKeysExistAtRunTime()
{
    const QMetaEnum steps = QMetaEnum::fromType<VLoginSynchonizer::loginStep>();
    const QStringList keys { "lsUndefined", "lsInitialize", "lsLoginToServerAndWaitForUserId",
        "lsInitializeUserDB", "lsUserSettings", "lsPrepareForLogin", "lsLoginToServer", "lsWait",
        "lsDone" };
    QCOMPARE(steps.keyCount(), keys.size());
    for (int value = -1; value <= 7; ++value)
        QCOMPARE(QString::fromLatin1(steps.valueToKey(value)), keys.at(value + 1));
}

void tst_VLoginSynchonizer::instanceIsOneAndCleared()
{
    VLoginSynchonizer::destroy();
    QVERIFY(!VLoginSynchonizer::exists());
    auto *owner = new QObject;
    VLoginSynchonizer *first = VLoginSynchonizer::instance(owner);
    QVERIFY(VLoginSynchonizer::exists());
    QCOMPARE(first->parent(), owner);
    QCOMPARE(VLoginSynchonizer::instance(), first);
    QCOMPARE(VLoginSynchonizer::instance(new QObject(owner)), first);
    delete owner;
    QVERIFY(!VLoginSynchonizer::exists());
    m_sequencer = VLoginSynchonizer::instance();
    QVERIFY(m_sequencer != nullptr);
    QVERIFY(!m_sequencer->isRunning());
}

QTEST_MAIN(tst_VLoginSynchonizer)
#include "tst_vloginsynchonizer.moc"
