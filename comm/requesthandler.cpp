#include "requesthandler.h"

#include "request.h"

namespace vorlyn {

RequestHandler::RequestHandler(
    quint16 applicationId, quint16 commandId, void *userData, QObject *receiver, const char *slot)
    : m_applicationId(applicationId)
    , m_commandId(commandId)
    , m_userData(userData)
    , m_slot(slot)
    , m_receiver(receiver)
{
    if (receiver && slot)
        connect(this, SIGNAL(onInvoke(Request *)), receiver, slot);
}

RequestHandler::~RequestHandler() = default;

bool RequestHandler::setOnInvoke(QObject *receiver, const char *slot, void *userData)
{
    m_receiver = receiver;
    m_slot = slot;
    m_userData = userData;
    if (!receiver || !slot)
        return false;
    return bool(connect(this, SIGNAL(onInvoke(Request *)), receiver, slot));
}

void RequestHandler::callOnInvoke(Request *request)
{
    if (request)
        request->handOff();
    Q_EMIT onInvoke(request);
}

} // namespace vorlyn
