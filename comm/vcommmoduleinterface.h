#ifndef VORLYN_VCOMMMODULEINTERFACE_H
#define VORLYN_VCOMMMODULEINTERFACE_H

#include "vcomm_export.h"

#include <QBasicTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>

namespace vorlyn {

class Request;
class RequestHandler;
class VConnectionData;
class VProtocolMessage;

/*
 * The in-process module bus: carries requests between components of the same process that do
 * not link each other. A sender addresses an (application id, command) pair, the handler
 * registered for it answers the same Request, and the sender gets its completion signal. A
 * timer in the owner's thread dispatches one waiting request per tick.
 *
 * Threads: lives in the facade's thread. Callers in other threads are allowed: m_mutex guards
 * the waiting queue, the handler table and the set of live requests; no signal is emitted while
 * it is held.
 */
class VCOMM_EXPORT VCommModuleInterface : public QObject
{
    Q_OBJECT

public:
    explicit VCommModuleInterface(VConnectionData *connectionData, QObject *parent = nullptr);
    ~VCommModuleInterface() override;

    Request *sendRequest(VProtocolMessage *message, void *userData, QObject *successReceiver,
        const char *successSlot, QObject *failureReceiver, const char *failureSlot,
        Qt::ConnectionType type = Qt::AutoConnection);
    bool setRequestHandler(
        quint16 appId, quint16 command, QObject *receiver, const char *slot, void *userData);
    void requestSucceeded(Request *request, VProtocolMessage *response);
    void requestFailed(Request *request, quint32 errorCode, VProtocolMessage *response);
    void freeRequest(Request *request);
    void dropAllRequests();

public Q_SLOTS:
    void defaultOnSuccess(Request *request);
    void defaultOnFailed(Request *request);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void answer(Request *request, quint32 errorCode, VProtocolMessage *response);

    QPointer<VConnectionData> m_connectionData;
    int m_requestCounter = 1;
    QBasicTimer m_timer;
    QMutex m_mutex;
    QMap<quint16, QMap<quint16, QPointer<RequestHandler>>> m_handlerTable;
    QList<QPointer<RequestHandler>> m_handlers;
    QList<Request *> m_waiting;
    QList<Request *> m_live;
    bool m_busy = false;
};

} // namespace vorlyn

#endif
