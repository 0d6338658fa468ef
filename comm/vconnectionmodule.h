#ifndef VORLYN_VCONNECTIONMODULE_H
#define VORLYN_VCONNECTIONMODULE_H

#include "vcomm_export.h"

#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace vorlyn {

class VCommMsgInterface;
class VCommNetInterface;
class VConnectionData;

/*
 * Base of the short-lived workers on the road to a logged-in connection: a thread whose loop
 * runs one step of the module's work (process) per pass and processes the thread's events in
 * between. The module object itself belongs to the thread that created it (the facade's), so
 * its slots run there.
 *
 * Failure codes of onFailed: 0 connection lost or missing, 1 time-out, 3 refused by the server,
 * 4 credentials refused by the login server.
 */
class VCOMM_EXPORT VConnectionModule : public QThread
{
    Q_OBJECT

public:
    VConnectionModule(VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, QObject *parent = nullptr);
    ~VConnectionModule() override;

    virtual void startModule();
    // Blocks until the loop has ended; never call it from inside process().
    virtual void stopModule();

Q_SIGNALS:
    void onSuccess();
    void onFailed(quint32 code);
    void onStateChanged(int extState);

protected:
    void run() override;
    virtual void process() = 0;
    // Writes the extended connection state and reports it.
    void setExtState(int state);

    QPointer<VConnectionData> m_connectionData;
    VCommNetInterface *m_network;
    VCommMsgInterface *m_messages;
    std::atomic<bool> m_stopRequested { false };

private:
    QMutex m_runMutex;
};

} // namespace vorlyn

#endif
