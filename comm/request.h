#ifndef VORLYN_REQUEST_H
#define VORLYN_REQUEST_H

#include "vcomm_export.h"
#include "vhandoff.h"
// Complete, so that the signals' message pointers can be queued between threads.
#include "vprotocolmessage.h"

#include <QObject>

namespace vorlyn {

/*
 * The handle of one exchange: a request this client sent and that waits for its answer
 * (kind 0), or a request that arrived from the server and waits for its handler (kind 1). It
 * owns its request and response messages once they are set, and reports the answer through
 * its completion signals in the receivers' threads.
 *
 * Threads: created in the sender's thread and completed in the message thread; one thread at
 * a time uses it. Nobody deletes a request but the server connection (freeRequest), which calls
 * freeMessages() first: the destructor leaves the messages alone.
 */
class VCOMM_EXPORT Request : public QObject
{
    Q_OBJECT

public:
    // Slots are signatures as SLOT() gives them; a null slot leaves that signal unconnected.
    Request(quint32 requestId, quint32 kind, void *userData, QObject *successReceiver,
        const char *successSlot, QObject *failedReceiver, const char *failedSlot,
        QObject *holdReceiver, const char *holdSlot, Qt::ConnectionType type = Qt::AutoConnection);
    ~Request() override;

    // The getters acquire the request: it reaches its receivers through queued signals (see
    // vhandoff.h).
    quint32 requestId() const { return (handOffAcquire(this), m_requestId); }
    quint32 requestKind() const { return (handOffAcquire(this), m_kind); }
    // 0 when created; the error code of the answer once it arrived.
    quint32 requestFlag() const { return (handOffAcquire(this), m_flag); }
    bool isModuleRequest() const { return (handOffAcquire(this), m_moduleRequest); }
    void *userData() const { return (handOffAcquire(this), m_userData); }
    VProtocolMessage *requestMessage() const { return (handOffAcquire(this), m_requestMessage); }
    VProtocolMessage *responseMessage() const { return (handOffAcquire(this), m_responseMessage); }

    // Deletes both messages (either may be null).
    void freeMessages();
    // Marks the request and its messages as handed to another thread; called just before a
    // queued signal or call carries the request away (see vhandoff.h).
    void handOff(const VProtocolMessage *alsoMessage = nullptr) const;

Q_SIGNALS:
    void onSuccess(Request *request = nullptr, VProtocolMessage *requestMessage = nullptr,
        VProtocolMessage *responseMessage = nullptr);
    void onFailed(Request *request = nullptr, VProtocolMessage *requestMessage = nullptr,
        VProtocolMessage *responseMessage = nullptr);
    void onHold(Request *request = nullptr);

protected:
    // For the server connection and the module link. The setters take ownership and delete
    // nothing.
    void setRequestMessage(VProtocolMessage *message);
    void setResponseMessage(VProtocolMessage *message);
    void setRequestFlag(quint32 flag)
    {
        handOffAcquire(this);
        m_flag = flag;
    }
    void setModuleRequest(bool module)
    {
        handOffAcquire(this);
        m_moduleRequest = module;
    }
    void callOnSuccess();
    void callOnFailed();
    void callOnHold();

private:
    friend class VCommMsgInterface;
    friend class VCommModuleInterface;

    // Whether anyone is still connected to onSuccess (true) or onFailed (false).
    bool isCompletionConnected(bool success) const;

    // The constructor's connections to the success and failure slots: void when the slot was
    // null or the connection failed, and void again once the receiver is destroyed.
    QMetaObject::Connection m_successConnection;
    QMetaObject::Connection m_failedConnection;
    // Set by the message thread when it watches the receivers (see VCommMsgInterface); 0
    // otherwise. The serial tells this request apart from a later one at the same address.
    quint64 m_serial = 0;
    int m_watchedCompletions = 0;

    quint32 m_requestId;
    quint32 m_flag = 0;
    quint32 m_kind;
    VProtocolMessage *m_requestMessage = nullptr;
    VProtocolMessage *m_responseMessage = nullptr;
    void *m_userData;
    bool m_moduleRequest = false;
};

// "Request(" id, kind and status word, then the dumps of its messages (secrets redacted).
VCOMM_EXPORT QDebug operator<<(QDebug debug, const Request &request);

} // namespace vorlyn

#endif
