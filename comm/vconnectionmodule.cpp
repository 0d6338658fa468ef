#include "vconnectionmodule.h"

#include "vcommparameters.h"
#include "vconnectiondata.h"

#include <QEventLoop>

#include <memory>

namespace vorlyn {

VConnectionModule::VConnectionModule(VConnectionData *connectionData, VCommNetInterface *network,
    VCommMsgInterface *messages, QObject *parent)
    : QThread(parent)
    , m_connectionData(connectionData)
    , m_network(network)
    , m_messages(messages)
{ }

VConnectionModule::~VConnectionModule() = default;

void VConnectionModule::startModule()
{
    if (isRunning())
        return;
    m_stopRequested = false;
    start(QThread::InheritPriority);
}

void VConnectionModule::stopModule()
{
    if (m_stopRequested || !isRunning() || isFinished())
        return;
    m_stopRequested = true;
    QMutexLocker locker(&m_runMutex);
}

void VConnectionModule::run()
{
    QMutexLocker locker(&m_runMutex);
    auto loop = std::make_unique<QEventLoop>();
    const VCommParameters &parameters = VCommParameters::current();
    while (!m_stopRequested) {
        QThread::msleep(ulong(parameters.modulePassFirstMs));
        loop->processEvents(QEventLoop::AllEvents);
        QThread::msleep(ulong(parameters.modulePassSecondMs));
        if (m_stopRequested)
            break;
        process();
    }
}

void VConnectionModule::setExtState(int state)
{
    if (m_connectionData)
        m_connectionData->extConnectionState = state;
    Q_EMIT onStateChanged(state);
}

} // namespace vorlyn
