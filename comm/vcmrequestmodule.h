#ifndef VORLYN_VCMREQUESTMODULE_H
#define VORLYN_VCMREQUESTMODULE_H

#include "vconnectionmodule.h"

#include <QMutex>

#include <atomic>

namespace vorlyn {

class Request;

/*
 * Base of the connection modules that walk a numbered sequence of steps around one request in
 * flight (login, registration). Starting enters step 1; stopping cancels the request still in
 * flight and goes back to step 0. m_stateMutex guards m_pendingRequest between the module
 * thread and the facade's thread.
 */
class VCOMM_EXPORT VCMRequestModule : public VConnectionModule
{
    Q_OBJECT

public:
    void startModule() override;
    void stopModule() override;

protected:
    VCMRequestModule(const char *name, VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, QObject *parent);

    std::atomic<bool> m_active { false };
    std::atomic<int> m_state { 0 };
    Request *m_pendingRequest = nullptr;
    mutable QMutex m_stateMutex;

private:
    const char *m_name;
};

} // namespace vorlyn

#endif
