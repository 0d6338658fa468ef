#ifndef VORLYN_VLOGINSYNCHONIZER_H
#define VORLYN_VLOGINSYNCHONIZER_H

#include "vorlynapp_export.h"
#include "vprotocoldef.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>

#include <functional>

namespace vorlyn {

/*
 * Orders the steps of a login: open the per-user store, load the user's settings, prepare the
 * server connection, log in, wait until the server and the contact synchronizer have delivered
 * what the contact list needs, then load the plug-ins and show the contact list. It decides
 * only: each step is a signal, whose receiver (the main controller) does the work and calls
 * step() again. Login events reach it through its event slots, each followed by step().
 *
 * A one-second watchdog guards the waiting step: a warning line after 30 seconds, the error
 * "Login timeout" after 90 seconds, not counting the time an account waits for its activation.
 *
 * A process-wide object of the GUI thread. Its signals are meant for direct connections, so a
 * receiver runs inside step() and may call step() again: every step is taken before the signal
 * that announces it is emitted.
 */
class VORLYNAPP_EXPORT VLoginSynchonizer : public QObject
{
    Q_OBJECT

public:
    enum loginStep {
        lsUndefined = -1,
        lsInitialize = 0,
        lsLoginToServerAndWaitForUserId = 1,
        lsInitializeUserDB = 2,
        lsUserSettings = 3,
        lsPrepareForLogin = 4,
        lsLoginToServer = 5,
        lsWait = 6,
        lsDone = 7,
    };
    Q_ENUM(loginStep)

    static VLoginSynchonizer *instance(QObject *parent = nullptr);
    static bool exists();
    static void destroy();
    ~VLoginSynchonizer() override;

    bool initialize(const QString &login, const QByteArray &password, const QString &plainPassword,
        VProtocolDef::UserStatus status, const QNetworkProxy &proxy, bool passwordChanged,
        bool userDbExists, bool activated, bool teamDataRequired);
    bool initialize(const QString &userId, bool activated);

    void step();
    void reset();

    QString loginName() const { return m_login; }
    QByteArray password() const { return m_password; }
    QString plainPassword() const { return m_plainPassword; }
    VProtocolDef::UserStatus userStatus() const
    {
        return static_cast<VProtocolDef::UserStatus>(m_status);
    }
    QNetworkProxy proxy() const { return m_proxy; }
    QString userIdText() const { return m_userIdText; }
    bool isEMailLogin() const;

    loginStep currentStep() const { return static_cast<loginStep>(m_step); }
    bool isRunning() const { return m_step != lsUndefined; }
    bool isDone() const { return m_step == lsDone; }

    bool userDbExists() const { return m_userDbExists; }
    bool passwordChanged() const { return m_passwordChanged; }
    bool isActivated() const { return m_activated; }
    bool isUserDbReady() const { return m_userDbReady; }
    bool isBlacklistReceived() const { return m_blacklistReceived; }
    bool hasUserId() const { return m_gotUserId; }
    bool isLoggedIn() const { return m_loggedIn; }
    bool isTeamDataRequired() const { return m_teamDataRequired; }
    bool isTeamDataReceived() const { return m_teamDataReceived; }
    bool isWatchdogRunning() const { return m_watchdogTimerId != -1; }

    // For tests: the watchdog's tick, its two limits (30 s warning, 90 s time-out) and the
    // millisecond clock it measures with (a monotonic clock by default). The interval takes
    // effect at the next start of the watchdog, the others at once.
    void setWatchdogInterval(int milliseconds) { m_watchdogInterval = milliseconds; }
    void setWatchdogLimits(qint64 warnAfterMilliseconds, qint64 timeoutAfterMilliseconds);
    void setClockSource(std::function<qint64()> clock);

Q_SIGNALS:
    void initUserDB();
    void loadUserSettings();
    void prepareForLogin();
    void loginToServer();
    void loadPlugins();
    void changeToContactList();
    void showActivationDialog();
    void error(const QString &text);

public Q_SLOTS:
    void gotError(const QString &reason = QString());
    void loginSucceeded();
    void userActivated();
    void userDBIsReady();
    void moduleBlacklistReceived();
    void gotUserId(const QString &userId);
    void vorlynTeamDataReceived();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    explicit VLoginSynchonizer(QObject *parent);

    bool isComplete() const;
    bool acceptEvent(std::initializer_list<loginStep> steps);
    void startWatchdog();
    void stopWatchdog();
    void finish();
    void refuseOffline();
    qint64 watchdogElapsed() const;

    int m_step = lsUndefined;
    QString m_login;
    QByteArray m_password;
    QString m_plainPassword;
    int m_status = VProtocolDef::US_OFFLINE;
    QNetworkProxy m_proxy;
    QString m_userIdText;
    bool m_userDbExists = false;
    bool m_passwordChanged = false;
    bool m_activated = false;
    bool m_userDbReady = false;
    bool m_blacklistReceived = false;
    bool m_gotUserId = false;
    bool m_loggedIn = false;
    bool m_teamDataRequired = false;
    bool m_teamDataReceived = false;
    int m_watchdogTimerId = -1;
    // Where the watchdog's clock started, on m_clockSource's scale; -1 while it is not started.
    qint64 m_watchdogClock = -1;

    int m_watchdogInterval = 1000;
    qint64 m_warnAfter = 30000;
    qint64 m_timeoutAfter = 90000;
    std::function<qint64()> m_clockSource;
};

} // namespace vorlyn

#endif
