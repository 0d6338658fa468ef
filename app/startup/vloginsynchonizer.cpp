#include "vloginsynchonizer.h"

#include "vdebug.h"
#include "vmessagebox.h"

#include <QPointer>
#include <QStringList>
#include <QTimerEvent>

#include <chrono>

// Warnings of the sequencer, in the fields of the program's debug lines.
#define VLOGIN_WARNING                                                                             \
    qWarning().noquote() << "VDEBUG"                                                               \
                         << "VLoginSynchonizer" << ::vorlyn::vdebug::baseName(__FILE__)            \
                         << ::vorlyn::vdebug::functionName(Q_FUNC_INFO).constData() << __LINE__

namespace vorlyn {

namespace {

QPointer<VLoginSynchonizer> s_loginSynchonizer;

qint64 monotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

VLoginSynchonizer *VLoginSynchonizer::instance(QObject *parent)
{
    if (!s_loginSynchonizer)
        new VLoginSynchonizer(parent);
    return s_loginSynchonizer;
}

bool VLoginSynchonizer::exists()
{
    return !s_loginSynchonizer.isNull();
}

void VLoginSynchonizer::destroy()
{
    delete s_loginSynchonizer.data();
}

VLoginSynchonizer::VLoginSynchonizer(QObject *parent)
    : QObject(parent)
    , m_clockSource(&monotonicMilliseconds)
{
    s_loginSynchonizer = this;
}

VLoginSynchonizer::~VLoginSynchonizer()
{
    if (s_loginSynchonizer == this)
        s_loginSynchonizer = nullptr;
    stopWatchdog();
}

void VLoginSynchonizer::setWatchdogLimits(
    qint64 warnAfterMilliseconds, qint64 timeoutAfterMilliseconds)
{
    m_warnAfter = warnAfterMilliseconds;
    m_timeoutAfter = timeoutAfterMilliseconds;
}

void VLoginSynchonizer::setClockSource(std::function<qint64()> clock)
{
    m_clockSource = clock ? std::move(clock) : std::function<qint64()>(&monotonicMilliseconds);
}

bool VLoginSynchonizer::isEMailLogin() const
{
    return m_login.contains(QLatin1Char('@'), Qt::CaseSensitive);
}

bool VLoginSynchonizer::isComplete() const
{
    return m_activated && m_userDbReady && m_blacklistReceived
        && (!m_teamDataRequired || m_teamDataReceived);
}

bool VLoginSynchonizer::initialize(const QString &login, const QByteArray &password,
    const QString &plainPassword, VProtocolDef::UserStatus status, const QNetworkProxy &proxy,
    bool passwordChanged, bool userDbExists, bool activated, bool teamDataRequired)
{
    if (m_step != lsUndefined) {
        VLOGIN_WARNING << "Wrong login step!";
        emit error(tr("Login error"));
        return false;
    }
    reset();
    m_step = lsInitialize;
    m_login = login;
    m_password = password;
    m_plainPassword = plainPassword;
    m_status = status;
    m_proxy = proxy;
    // An e-mail login learns its user id from the server.
    if (!isEMailLogin())
        m_userIdText = login;
    m_passwordChanged = passwordChanged;
    m_userDbExists = userDbExists;
    m_activated = activated;
    m_teamDataRequired = teamDataRequired;
    return true;
}

bool VLoginSynchonizer::initialize(const QString &userId, bool activated)
{
    if (m_step != lsUndefined) {
        VLOGIN_WARNING << "Wrong login step!";
        emit error(tr("Login error"));
        return false;
    }
    reset();
    // A freshly registered account is already logged in and has its store and black list.
    m_step = lsWait;
    m_login = userId;
    m_userIdText = userId;
    m_status = VProtocolDef::US_ONLINE;
    m_userDbExists = true;
    m_passwordChanged = false;
    m_activated = activated;
    m_userDbReady = true;
    m_blacklistReceived = true;
    m_loggedIn = true;
    m_teamDataRequired = false;
    m_teamDataReceived = false;
    return true;
}

void VLoginSynchonizer::reset()
{
    m_step = lsUndefined;
    m_login.clear();
    m_password.clear();
    m_plainPassword.clear();
    m_userIdText.clear();
    m_status = VProtocolDef::US_OFFLINE;
    m_proxy = QNetworkProxy();
    m_userDbExists = false;
    m_passwordChanged = false;
    m_activated = false;
    m_userDbReady = false;
    m_blacklistReceived = false;
    m_gotUserId = false;
    m_loggedIn = false;
    m_teamDataRequired = false;
    m_teamDataReceived = false;
    stopWatchdog();
}

void VLoginSynchonizer::startWatchdog()
{
    if (m_watchdogTimerId != -1)
        return;
    m_watchdogTimerId = startTimer(m_watchdogInterval);
    m_watchdogClock = m_clockSource();
}

void VLoginSynchonizer::stopWatchdog()
{
    if (m_watchdogTimerId != -1)
        killTimer(m_watchdogTimerId);
    m_watchdogTimerId = -1;
}

qint64 VLoginSynchonizer::watchdogElapsed() const
{
    return m_watchdogClock < 0 ? 0 : m_clockSource() - m_watchdogClock;
}

void VLoginSynchonizer::finish()
{
    m_step = lsDone;
    emit loadPlugins();
    emit changeToContactList();
}

void VLoginSynchonizer::refuseOffline()
{
    VMessageBox::critical(nullptr, tr("Application Error"),
        tr("Using vorlyn in offline-mode is right now not possible, please try to login in "
           "online-mode."),
        QMessageBox::Ok, QMessageBox::Ok);
    emit error(tr("Login failed"));
}

void VLoginSynchonizer::step()
{
    const bool offline = m_status == VProtocolDef::US_OFFLINE;
    switch (m_step) {
    case lsInitialize:
        if (isEMailLogin()) {
            if (offline) {
                refuseOffline();
            } else {
                m_step = lsPrepareForLogin;
                emit prepareForLogin();
            }
        } else if (!offline || (m_userDbExists && !m_passwordChanged && m_activated)) {
            // Offline only with what a former online login left: the store, the saved
            // credential and the activation.
            m_step = lsInitializeUserDB;
            emit initUserDB();
        } else {
            refuseOffline();
        }
        break;
    case lsLoginToServerAndWaitForUserId:
        if (m_gotUserId) {
            m_step = lsInitializeUserDB;
            emit initUserDB();
        }
        break;
    case lsInitializeUserDB:
        m_step = lsUserSettings;
        emit loadUserSettings();
        break;
    case lsUserSettings:
        if (isEMailLogin()) {
            // The e-mail login is already sent: wait for its success and the rest.
            m_step = lsWait;
            startWatchdog();
        } else {
            m_step = lsPrepareForLogin;
            emit prepareForLogin();
        }
        break;
    case lsPrepareForLogin:
        if (offline) {
            finish();
        } else if (isEMailLogin()) {
            m_step = lsLoginToServerAndWaitForUserId;
            emit loginToServer();
        } else {
            m_step = lsLoginToServer;
            emit loginToServer();
        }
        break;
    case lsLoginToServer:
        if (m_loggedIn) {
            m_step = lsWait;
            startWatchdog();
            if (!m_activated)
                emit showActivationDialog();
        }
        break;
    case lsWait:
        if (m_loggedIn && isComplete())
            finish();
        else if (m_loggedIn && !m_activated)
            emit showActivationDialog();
        break;
    case lsDone:
        stopWatchdog();
        break;
    default:
        break;
    }
}

bool VLoginSynchonizer::acceptEvent(std::initializer_list<loginStep> steps)
{
    for (const loginStep accepted : steps) {
        if (m_step == accepted)
            return true;
    }
    VLOGIN_WARNING << "Wrong login step!";
    VDEBUG("VLoginSynchonizer") << qPrintable(QStringLiteral("Current login step %1").arg(m_step));
    emit error(tr("Login failed"));
    return false;
}

void VLoginSynchonizer::gotError(const QString &reason)
{
    if (!reason.isEmpty())
        VLOGIN_WARNING << QStringLiteral("Login synchonizer error: '%1'").arg(reason);
    emit error(tr("Login error"));
}

void VLoginSynchonizer::loginSucceeded()
{
    if (acceptEvent({ lsLoginToServer, lsWait }))
        m_loggedIn = true;
}

void VLoginSynchonizer::userActivated()
{
    if (acceptEvent({ lsLoginToServerAndWaitForUserId, lsLoginToServer, lsWait }))
        m_activated = true;
}

void VLoginSynchonizer::userDBIsReady()
{
    if (acceptEvent({ lsWait }))
        m_userDbReady = true;
}

void VLoginSynchonizer::moduleBlacklistReceived()
{
    if (acceptEvent({ lsWait }))
        m_blacklistReceived = true;
}

void VLoginSynchonizer::gotUserId(const QString &userId)
{
    if (acceptEvent({ lsLoginToServerAndWaitForUserId })) {
        m_gotUserId = true;
        m_userIdText = userId;
    }
}

void VLoginSynchonizer::vorlynTeamDataReceived()
{
    if (acceptEvent({ lsWait }))
        m_teamDataReceived = true;
}

void VLoginSynchonizer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_watchdogTimerId || m_watchdogTimerId == -1)
        return;
    if (m_step != lsWait) {
        stopWatchdog();
        return;
    }
    // While the account waits for its activation the watchdog never runs out.
    if (m_loggedIn && !m_activated) {
        m_watchdogClock = m_clockSource();
        return;
    }
    const qint64 elapsed = watchdogElapsed();
    if (elapsed > m_timeoutAfter) {
        VLOGIN_WARNING << "Login cycle take to long, call time out!";
        const auto state = [](const char *what, bool ok) {
            return QStringLiteral("%1 (%2)").arg(
                QLatin1String(what), ok ? QStringLiteral("ok") : QStringLiteral("not ok"));
        };
        QStringList states { state("Login success", m_loggedIn),
            state("User activation", m_activated),
            state("User database (synchonizer)", m_userDbReady),
            state("Module black list", m_blacklistReceived) };
        if (m_teamDataRequired)
            states.append(state("Vorlyn team data", m_teamDataReceived));
        VLOGIN_WARNING << QStringLiteral("Synchonizer states status: (%1)")
                              .arg(states.join(QStringLiteral(", ")));
        // The receiver resets the sequence; until then the error comes again at every tick.
        emit error(tr("Login timeout"));
    } else if (elapsed > m_warnAfter) {
        VLOGIN_WARNING << QStringLiteral(
            "Somethings is wrong in login cycle, takes to long time. Current time: %1")
                              .arg(elapsed);
    }
}

} // namespace vorlyn
