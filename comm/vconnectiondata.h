#ifndef VORLYN_VCONNECTIONDATA_H
#define VORLYN_VCONNECTIONDATA_H

#include "vcomm_export.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QNetworkProxy;

namespace vorlyn {

class VBasicKey;
class VCommMsgInterface;
class VProtocolMessage;

// The connection state other components see.
enum VMainConnectionState {
    mcsDisconnected = 0, // no session with the servers
    mcsConnecting = 1, // a key exchange with the login server has begun
    mcsConnected = 2, // logged in at the message server
};

// The step of the login road.
enum VExtConnectionState {
    ecsNone = 0,
    ecsConnectingLoginServer = 1,
    ecsLoginServerConnected = 2,
    ecsGeneratingKey = 3,
    ecsExchangingKeys = 4,
    ecsSendingLoginData = 5,
    ecsConnectingMessageServer = 6,
    ecsLoggedIn = 7,
    ecsLoggingOut = 8,
};

/*
 * A list of message pointers with a mutex of its own; every operation holds it for its whole
 * duration. The queue never deletes what it holds.
 *
 * The thread that consumes a queue may install a wake-up, which append() calls after adding a
 * message, still under the queue's mutex: once setWakeUp(nullptr) has returned it is never
 * called again. It must be quick and must not touch the queue.
 */
class VCOMM_EXPORT VMessageQueue
{
public:
    void append(VProtocolMessage *message);
    void setWakeUp(std::function<void()> wakeUp);
    VProtocolMessage *first();
    VProtocolMessage *takeFirst();
    bool contains(VProtocolMessage *message);
    void remove(VProtocolMessage *message);
    bool isEmpty();
    int count();

private:
    QMutex m_mutex;
    QList<VProtocolMessage *> m_messages;
    std::function<void()> m_wakeUp;
};

/*
 * The state the facade, the connection modules, the message thread, the network thread and the
 * module bus share: the four message queues, the connection states, the session key, the proxy
 * in use and a few facts about the logged-in user.
 *
 * Threads: the queues are guarded by their own mutexes. The states and flags are atomics written
 * by one party at a time along the login road; a reader may see the previous value for one pass.
 * The texts of the extended user data are written by the login module before it reports success
 * and read by the facade after that, under m_textMutex. The session key carries its own mutex.
 */
class VCOMM_EXPORT VConnectionData : public QObject
{
    Q_OBJECT

public:
    explicit VConnectionData(QObject *parent = nullptr);
    ~VConnectionData() override;

    VMessageQueue outgoing;
    VMessageQueue incoming;
    VMessageQueue disposal;
    VMessageQueue failedToSend;

    std::atomic<int> connectionState { mcsDisconnected };
    std::atomic<int> extConnectionState { ecsNone };
    std::atomic<int> connectionMethod { -1 };
    std::atomic<quint32> userId { 0 };
    std::atomic<quint32> userStatus { 0 };
    std::atomic<bool> incomingPaused { false };
    std::atomic<bool> loggedIntern { false };
    std::atomic<bool> activated { false };

    VBasicKey *sessionKey() const { return m_sessionKey; }

    // The network thread's proxy copy; null for a direct connection. Not owned.
    QNetworkProxy *proxy() const;
    void setProxy(QNetworkProxy *proxy);
    // Copies the published proxy into target under the lock; false, target untouched, when none.
    bool proxyCopy(QNetworkProxy *target) const;

    // eudCountry, eudText2, eudText3, eudText4 (1 to 4).
    QString extendedUserData(int which) const;
    void setExtendedUserData(int which, const QString &text);

    VCommMsgInterface *messageThread() const;
    void setMessageThread(VCommMsgInterface *thread);

private:
    VBasicKey *m_sessionKey;
    mutable QMutex m_textMutex;
    QNetworkProxy *m_proxy = nullptr;
    QString m_extended[4];
    QPointer<VCommMsgInterface> m_messageThread;
};

} // namespace vorlyn

#endif
