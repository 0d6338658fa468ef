#include "request.h"

#include "vprotocolmessage.h"

#include <QDebug>
#include <QMetaMethod>

namespace vorlyn {

Request::Request(quint32 requestId, quint32 kind, void *userData, QObject *successReceiver,
    const char *successSlot, QObject *failedReceiver, const char *failedSlot, QObject *holdReceiver,
    const char *holdSlot, Qt::ConnectionType type)
    : m_requestId(requestId)
    , m_kind(kind)
    , m_userData(userData)
{
    if (successSlot)
        m_successConnection
            = connect(this, SIGNAL(onSuccess(Request *, VProtocolMessage *, VProtocolMessage *)),
                successReceiver, successSlot, type);
    if (failedSlot)
        m_failedConnection
            = connect(this, SIGNAL(onFailed(Request *, VProtocolMessage *, VProtocolMessage *)),
                failedReceiver, failedSlot, type);
    if (holdSlot)
        connect(this, SIGNAL(onHold(Request *)), holdReceiver, holdSlot, type);
}

Request::~Request()
{
    handOffAcquire(this);
    // The messages belong to whoever deletes the request; see freeMessages().
    m_requestMessage = nullptr;
    m_responseMessage = nullptr;
}

void Request::freeMessages()
{
    handOffAcquire(this);
    delete m_requestMessage;
    delete m_responseMessage;
    m_requestMessage = nullptr;
    m_responseMessage = nullptr;
}

void Request::setRequestMessage(VProtocolMessage *message)
{
    handOffAcquire(this);
    m_requestMessage = message;
}

void Request::setResponseMessage(VProtocolMessage *message)
{
    handOffAcquire(this);
    m_responseMessage = message;
}

void Request::handOff(const VProtocolMessage *alsoMessage) const
{
    handOffAcquire(this);
    handOffRelease(m_requestMessage);
    handOffRelease(m_responseMessage);
    handOffRelease(alsoMessage);
    handOffRelease(this);
}

bool Request::isCompletionConnected(bool success) const
{
    return isSignalConnected(success ? QMetaMethod::fromSignal(&Request::onSuccess)
                                     : QMetaMethod::fromSignal(&Request::onFailed));
}

void Request::callOnSuccess()
{
    VProtocolMessage *const request = m_requestMessage;
    VProtocolMessage *const response = m_responseMessage;
    handOff();
    Q_EMIT onSuccess(this, request, response);
}

void Request::callOnFailed()
{
    VProtocolMessage *const request = m_requestMessage;
    VProtocolMessage *const response = m_responseMessage;
    handOff();
    Q_EMIT onFailed(this, request, response);
}

void Request::callOnHold()
{
    handOff();
    Q_EMIT onHold(this);
}

QDebug operator<<(QDebug debug, const Request &request)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Request(\n"
                    << "id: " << request.requestId() << ", kind: " << request.requestKind()
                    << ", flag: " << request.requestFlag() << "\n";
    if (request.requestMessage())
        debug << *request.requestMessage() << "\n";
    if (request.requestMessage() && request.responseMessage())
        debug << ", \n";
    if (request.responseMessage())
        debug << *request.responseMessage() << "\n";
    debug << ")\n\n";
    return debug;
}

} // namespace vorlyn
