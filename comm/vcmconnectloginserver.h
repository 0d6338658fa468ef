#ifndef VORLYN_VCMCONNECTLOGINSERVER_H
#define VORLYN_VCMCONNECTLOGINSERVER_H

#include "vconnectionmodule.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

#include <memory>

class QNetworkProxy;

namespace vorlyn {

class Request;
class VRSAKey;

/*
 * The first module of the login road: finds a way to a login server (directly on one of three
 * ports, through the user's proxy or through a system proxy), opens the connection through the
 * network thread, sends a fresh RSA-1024 public modulus and takes the AES-256 session key out
 * of the answer into the connection data. The way that worked is remembered per local address
 * in the program-wide settings "core", group "connection". It never gives up by itself: only
 * stopModule ends it before success.
 *
 * Threads: process() runs in the module thread, the slots in the facade's thread; m_stateMutex
 * keeps the answer slots and the time-out check of the exchange apart.
 */
class VCOMM_EXPORT VCMConnectLoginServer : public VConnectionModule
{
    Q_OBJECT

public:
    VCMConnectLoginServer(VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, QNetworkProxy *userProxy, const QString &loginServer,
        QObject *parent = nullptr);
    ~VCMConnectLoginServer() override;

    void startModule() override;
    void stopModule() override;

    // The session key inside the block that the login server encrypts: 32 bytes at offset 27.
    static const int SessionKeyOffset = 27;
    static const int SessionKeySize = 32;

public Q_SLOTS:
    void doOnConnectSuccess();
    void doOnConnectFailed(const QString &error);
    void doOnKeyExchangeSuccess(Request *request);
    void doOnKeyExchangeFailed(Request *request);

protected:
    void process() override;

private:
    void processGenerateKey();
    void processStartConnect();
    void processSetupProxyData();
    void processStartConnectingOverProxy();
    void processStartConnectToLoginServer();
    void processSendRSAKey();
    void processKeyExchange();
    void readStoredConnectionMethod();
    void saveConnectionMethod(int method);
    bool hasUsableUserProxy() const;

    std::atomic<bool> m_active { false };
    QString m_loginServer;
    QString m_currentHost;
    QElapsedTimer m_keyExchangeTimer;
    std::atomic<int> m_connectionMethod { -1 };
    std::atomic<int> m_state { 0 };
    Request *m_pendingRequest = nullptr;
    QMutex m_stateMutex;
    std::unique_ptr<QNetworkProxy> m_userProxy;
    std::unique_ptr<QNetworkProxy> m_proxyInUse;
    quint16 m_proxyTargetPort = 443;
    std::unique_ptr<VRSAKey> m_keyPair;
};

} // namespace vorlyn

#endif
