#include "vcmrequestmodule.h"

#include "vcommmsginterface.h"
#include "vdebug.h"

namespace vorlyn {

VCMRequestModule::VCMRequestModule(const char *name, VConnectionData *connectionData,
    VCommNetInterface *network, VCommMsgInterface *messages, QObject *parent)
    : VConnectionModule(connectionData, network, messages, parent)
    , m_name(name)
{
}

void VCMRequestModule::startModule()
{
    if (m_active)
        return;
    VDEBUG("vcomm") << m_name << ">>Started!";
    m_state = 1;
    m_active = true;
    m_pendingRequest = nullptr;
    VConnectionModule::startModule();
}

void VCMRequestModule::stopModule()
{
    VDEBUG("vcomm") << m_name << ">>Stopped!";
    VConnectionModule::stopModule();
    QMutexLocker locker(&m_stateMutex);
    if (m_active) {
        if (m_pendingRequest && m_messages)
            m_messages->cancelRequest(m_pendingRequest);
        m_pendingRequest = nullptr;
        m_state = 0;
        m_active = false;
    }
}

} // namespace vorlyn
