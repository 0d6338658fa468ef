#ifndef VORLYN_COMMSHORTINTERVALS_H
#define VORLYN_COMMSHORTINTERVALS_H

#include "vcommparameters.h"

#include <QString>

namespace vorlyn::commtest {

// Short intervals for a local service on that login port: nothing in a test waits for long.
// Also for programs that talk to the service without linking it (a second client).
inline void useShortIntervals(quint16 loginPort)
{
    VCommParameters::reset();
    VCommParameters &p = VCommParameters::current();
    p.networkPassMs = 3;
    p.networkReceivePauseMs = 0;
    p.networkIdleMs = 2000;
    p.messagePassMs = 2;
    p.messageResendGapMs = 2;
    p.messageIdleMs = 2000;
    p.pushTimeoutMs = 200;
    p.modulePassFirstMs = 2;
    p.modulePassSecondMs = 3;
    p.loginServerConnectTimeoutMs = 3000;
    p.keyExchangeTimeoutMs = 3000;
    p.keyRetryPauseMs = 50;
    p.noInterfacePauseMs = 50;
    p.failurePauseMs = 5;
    p.loginAnswerTimeoutMs = 3000;
    p.messageServerConnectTimeoutMs = 2000;
    p.registerAnswerTimeoutMs = 3000;
    p.disposalMs = 20;
    p.serverReloginDelayMs = 50;
    p.moduleBusTickMs = 10;
    p.loginPortDirect = loginPort;
    p.stunServers = { QStringLiteral("127.0.0.1") };
    p.requireNetworkInterface = false;
}

} // namespace vorlyn::commtest

#endif
