#ifndef VORLYN_VCOMMNETINTERFACE_H
#define VORLYN_VCOMMNETINTERFACE_H

#include "vcomm_export.h"
#include "vcommreceivebuffer.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkProxy>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

class QAbstractEventDispatcher;
class QAuthenticator;
class QEventLoop;
class QTcpSocket;
class QTimer;

namespace vorlyn {

class VBasicKey;
class VConnectionData;
class VProtocolMessage;

/*
 * The network thread of the server connection. It owns the one TCP socket to the login or
 * message server, opens it (directly or through a proxy), writes the queued outgoing messages
 * as frames, one per pass, and reads frames back into the incoming queue of the connection
 * data. It interprets nothing beyond frame, envelope and command part.
 *
 * Instead of sleeping through each pass, the thread waits in its event loop for work: socket
 * events, a message in the outgoing queue, a connect, disconnect or shutdown request; it looks
 * again after one pass at the latest. The rates stay bounded: at most one outgoing message per
 * networkPassMs, and networkReceivePauseMs between two received frames. Between two frames it
 * looks at the stop flag, the disconnect request and the socket, so a flood of frames neither
 * delays a logout nor a shutdown.
 *
 * A frame whose header is not the service's ('t', version 0.1, message id 0, header value 0
 * or 1) or whose length is out of bounds drops the connection.
 *
 * Threads: the socket and its event loop live in the thread (run). connectTo, disconnectFrom,
 * setProxy and shutdownAndWait are called from other threads; they set atomics and the target
 * fields under m_targetMutex, which run reads on its next pass, and wake the thread.
 * isConnected and localAddress read values that run publishes. m_wakeMutex guards
 * m_dispatcher, the running thread's event dispatcher.
 */
class VCOMM_EXPORT VCommNetInterface : public QThread
{
    Q_OBJECT

public:
    // A whole frame, header included, may not be longer; the program sends no longer frame.
    static const int MaxFrameSize = 102400;
    // The servers' answers may be longer (the basic data of a few thousand contacts come in
    // one answer); a frame announcing more than this is no answer of theirs and ends the
    // connection before anything is buffered for it.
    static const int MaxReceiveFrameSize = 16 * 1024 * 1024;
    static const int HeaderSize = 10;
    static const int CommandSize = 18;

    enum class FrameResult {
        NeedMore, // the frame is not complete yet
        Message, // a message was decoded
        Dropped, // the frame was consumed and dropped (undecryptable or bad arguments)
        Broken, // the stream cannot be read on: the connection has to be dropped
    };

    explicit VCommNetInterface(VConnectionData *connectionData, QObject *parent = nullptr);
    ~VCommNetInterface() override;

    bool connectTo(const QString &host, quint16 port, int timeoutMs);
    bool disconnectFrom();
    void setProxy(const QNetworkProxy *proxy);
    void shutdownAndWait();

    bool isConnected() const;
    quint16 port() const;
    QString localAddress() const;

    // The service form of a message as one frame: plain, or in the AES envelope under the key
    // when the header value is 1. False (logged) when it cannot be encrypted or is too long.
    static bool encodeFrame(const VProtocolMessage &message, VBasicKey *key, QByteArray *frame);
    // Takes one frame from the buffer. more tells whether bytes are left afterwards.
    static FrameResult decodeFrame(
        VCommReceiveBuffer &buffer, VBasicKey *key, VProtocolMessage **message, bool *more);
    // Appends the argument records of the block to the message; false for a record that runs
    // past the end.
    static bool readMessageFields(VProtocolMessage *message, const char *data, int length);

    // The login server to use when none is configured.
    static QString defaultLoginServer();
    // The next system proxy to try for the host; false when discovery finds none.
    static bool nextSystemProxy(const QString &host, QNetworkProxy *proxy);
    // Where nextSystemProxy finds the proxies of a target ("host:port" texts). Without a finder
    // the list comes from the proxy environment variables.
    using ProxyFinder = QStringList (*)(const QString &target);
    static void setSystemProxyFinder(ProxyFinder finder);

Q_SIGNALS:
    void onConnectSuccess();
    void onConnectFailed(QString error);
    void onDisconnected();
    void onDisconnectedByUser();

public Q_SLOTS:
    void doOnProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

protected:
    void run() override;

private:
    void connectStep();
    void sendStep();
    void receiveStep();
    bool send(VProtocolMessage *message);
    void publishSocketState();
    void wake();
    void waitForWork(QEventLoop *loop, QTimer *timer, qint64 timeoutMs);
    qint64 nextWait() const;

    QPointer<VConnectionData> m_connectionData;
    QTcpSocket *m_socket = nullptr;
    VCommReceiveBuffer m_receiveBuffer;

    mutable QMutex m_targetMutex; // guards host, port, timeout, proxy and local address
    QString m_host;
    quint16 m_port = 0;
    int m_connectTimeout = 0;
    QNetworkProxy *m_proxy = nullptr;
    QString m_localAddress;

    std::atomic<bool> m_connectRequested { false };
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_disconnectRequested { false };
    std::atomic<bool> m_socketConnected { false };
    std::atomic<bool> m_socketExists { false };
    std::atomic<bool> m_socketUnconnected { true };
    std::atomic<int> m_connectPhase { 0 };
    QElapsedTimer m_connectTimer;
    QElapsedTimer m_idleTimer;
    std::atomic<bool> m_stop { false };
    QMutex m_runMutex;

    // Used by run only: the pass clock, when the next message may be written and the next
    // frame read (nanoseconds on that clock), and whether read frames wait for their turn.
    QElapsedTimer m_clock;
    qint64 m_nextSendAt = 0;
    qint64 m_nextFrameAt = 0;
    bool m_framesWaiting = false;

    std::mutex m_wakeMutex;
    QAbstractEventDispatcher *m_dispatcher = nullptr;
};

} // namespace vorlyn

#endif
