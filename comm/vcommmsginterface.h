#ifndef VORLYN_VCOMMMSGINTERFACE_H
#define VORLYN_VCOMMMSGINTERFACE_H

#include "vcomm_export.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vorlyn {

class Request;
class RequestHandler;
class VConnectionData;
class VProtocolMessage;

// Registers the types that the server connection's signals carry across threads.
VCOMM_EXPORT void registerCommMetaTypes();

/*
 * The message thread of the server connection: a thread without an event loop that keeps the
 * table of open requests, holds requests made while the client cannot send, routes each
 * decoded message to the request it answers or, for a push, to the handler registered for its
 * application id and command, and reports pushes that their handlers leave unanswered.
 *
 * A sent request whose receiver is gone is freed here: at completion when nobody is connected to
 * the signal it would emit, and when the receiver is destroyed after its completion was queued
 * but before the slot ran (the queued call dies with the receiver). A completion that reached
 * its slot belongs to the receiver, as before.
 *
 * The thread waits for work instead of sleeping: the incoming and failed-to-send queues wake
 * it, and it looks again after one pass at the latest. It still handles at most one incoming
 * message per pass of messagePassMs.
 *
 * Threads: sendRequest, setRequestHandler, the answers, freeRequest, cancelRequest,
 * cacheRequests and dropAllRequests run in the callers' threads, run in the message thread.
 * m_tableMutex guards the request table, the held list, the handler list and the set of live
 * requests; m_pushMutex guards the push time table. No signal is emitted while either is held.
 * Deliveries::mutex guards the completions on their way to a receiver; it may be held while
 * m_tableMutex is taken, never the other way round. m_wakeMutex guards m_woken. Released
 * requests are deleted in their own thread; the pushes this thread creates are deleted on its
 * next pass.
 */
class VCOMM_EXPORT VCommMsgInterface : public QThread
{
    Q_OBJECT

public:
    // The error code of a request that failed locally, without an answer from the server.
    static const quint32 LocalFailure = 0xFFFFFFFF;

    explicit VCommMsgInterface(VConnectionData *connectionData, QObject *parent = nullptr);
    ~VCommMsgInterface() override;

    Request *sendRequest(VProtocolMessage *message, void *userData, QObject *successReceiver,
        const char *successSlot, QObject *failureReceiver, const char *failureSlot,
        QObject *holdReceiver, const char *holdSlot, Qt::ConnectionType type = Qt::AutoConnection);
    bool setRequestHandler(
        quint16 appId, quint16 command, QObject *receiver, const char *slot, void *userData);

    void requestSucceeded(Request *push, VProtocolMessage *response);
    void requestFailed(Request *push, quint32 errorCode, VProtocolMessage *response);
    void freeRequest(Request *request);
    void cancelRequest(Request *request);
    void cacheRequests();
    void dropAllRequests();
    void shutdownAndWait();
    void resetRequestCounter();

    // Open requests in the table and held requests.
    int openRequestCount();
    int heldRequestCount();

Q_SIGNALS:
    void onUnknownRequest(Request *request);
    void onRequestTimeouted(Request *request);

public Q_SLOTS:
    void defaultOnSuccess(Request *request);
    void defaultOnFailed(Request *request);

protected:
    void run() override;

private:
    struct Deliveries;

    void answerPush(Request *push, quint32 errorCode, VProtocolMessage *response);
    void release(Request *request, bool cancel);
    static void giveLocalFailure(Request *request);
    void watchReceivers(Request *request, QObject *successReceiver, QObject *failureReceiver,
        Qt::ConnectionType type);
    void complete(Request *request, bool success);
    void forgetDelivery(Request *request);
    static void noteDelivered(Deliveries *deliveries, const Request *request, quint64 serial);
    static void noteReceiverGone(
        Deliveries *deliveries, Request *request, quint64 serial, int completions);
    void wake();
    void waitForWork(qint64 timeoutMs);
    void handleFailedSends();
    void resendHeldRequests(QElapsedTimer &idleTimer);
    void handleIncoming();
    void reportLatePushes();

    QPointer<VConnectionData> m_connectionData;
    std::atomic<quint32> m_requestCounter { 1 };
    std::atomic<quint64> m_serialCounter { 0 };
    // Shared with the connections that watch the receivers, which may outlive this object.
    std::shared_ptr<Deliveries> m_deliveries;

    QMutex m_tableMutex;
    QMap<quint32, Request *> m_table;
    QList<Request *> m_held;
    QList<RequestHandler *> m_handlers;
    QSet<Request *> m_live;

    QMutex m_pushMutex;
    QHash<Request *, QElapsedTimer> m_pushTimes;

    std::atomic<bool> m_stop { false };
    QMutex m_runMutex;

    // Standard primitives, so that ThreadSanitizer sees the hand-over.
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCondition;
    bool m_woken = false;
};

} // namespace vorlyn

#endif
