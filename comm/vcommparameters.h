#ifndef VORLYN_VCOMMPARAMETERS_H
#define VORLYN_VCOMMPARAMETERS_H

#include "vcomm_export.h"

#include <QStringList>

namespace vorlyn {

/*
 * The intervals, time limits, ports and server names of the server connection in one place.
 * The defaults are those the service expects; tests shorten the intervals and point the ports
 * at a local service so that nothing sleeps for long. Process-wide; change it only while no
 * thread of the server connection runs.
 */
struct VCOMM_EXPORT VCommParameters
{
    // Network thread: pause per pass, pause after a received frame, idle end, write wait.
    int networkPassMs = 30;
    int networkReceivePauseMs = 10;
    int networkIdleMs = 30000;
    int networkWriteWaitMs = 30000;

    // Message thread: pause per pass, gap between resent held requests, idle end, and the age
    // after which an unanswered push is reported.
    int messagePassMs = 10;
    int messageResendGapMs = 20;
    int messageIdleMs = 15000;
    int pushTimeoutMs = 19000;

    // Connection modules: the two pauses of a pass, the time limits of their steps and their
    // waits after failures.
    int modulePassFirstMs = 20;
    int modulePassSecondMs = 30;
    int loginServerConnectTimeoutMs = 5000;
    int keyExchangeTimeoutMs = 5000;
    int keyRetryPauseMs = 5000;
    int noInterfacePauseMs = 3000;
    int failurePauseMs = 100;
    // Whether the login waits for a network interface other than the loopback.
    bool requireNetworkInterface = true;
    int loginAnswerTimeoutMs = 30000;
    int messageServerConnectTimeoutMs = 10000;
    int registerAnswerTimeoutMs = 15000;

    // Facade: keep-alive, deferred disposal, delay of the relogin the server asks for.
    int keepAliveMs = 180000;
    int disposalMs = 100;
    int serverReloginDelayMs = 3000;

    // Module bus tick.
    int moduleBusTickMs = 100;

    // The direct ways to a login server.
    quint16 loginPortDirect = 7001;
    quint16 loginPortHttps = 443;
    quint16 loginPortHttp = 80;

    // The login servers used when none is configured: the base name and its numbered variants
    // ("%1" is replaced by 1 to 9).
    QString defaultLoginServer = QStringLiteral("login.vorlynnetworks.com");
    QString numberedLoginServer = QStringLiteral("login%1.vorlynnetworks.com");

    // The STUN servers a STUN test picks from when none is given; entry 6 is the service's own.
    QStringList stunServers = {
        QStringLiteral("stun.sipgate.net"),
        QStringLiteral("stun.sipgate.net"),
        QStringLiteral("stun.l.google.com:19302"),
        QStringLiteral("stun1.l.google.com:19302"),
        QStringLiteral("stun.ekiga.net"),
        QStringLiteral("stun.voipbuster.com"),
        QStringLiteral("stun.vorlynnetworks.com"),
        QStringLiteral("stun.voiparound.com"),
    };

    static VCommParameters &current();
    // Back to the defaults.
    static void reset();
};

} // namespace vorlyn

#endif
