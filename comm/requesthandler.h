#ifndef VORLYN_REQUESTHANDLER_H
#define VORLYN_REQUESTHANDLER_H

#include "vcomm_export.h"

#include <QObject>

namespace vorlyn {

class Request;

/*
 * Binds an (application id, command) pair to the receiver slot that handles incoming requests
 * of that address. The slot is a signature as SLOT() gives it; the connection is automatic, so a
 * receiver in another thread gets the request queued in its own thread.
 */
class VCOMM_EXPORT RequestHandler : public QObject
{
    Q_OBJECT

public:
    RequestHandler(quint16 applicationId, quint16 commandId, void *userData, QObject *receiver,
        const char *slot);
    ~RequestHandler() override;

    quint16 appID() const { return m_applicationId; }
    quint16 commandID() const { return m_commandId; }
    void *userData() const { return m_userData; }

    // Connects one more receiver; the earlier connections stay.
    bool setOnInvoke(QObject *receiver, const char *slot, void *userData);

Q_SIGNALS:
    void onInvoke(Request *request);

protected:
    void callOnInvoke(Request *request);

private:
    quint16 m_applicationId;
    quint16 m_commandId;
    void *m_userData;
    const char *m_slot;
    QObject *m_receiver;
};

} // namespace vorlyn

#endif
