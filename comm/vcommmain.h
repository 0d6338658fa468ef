#ifndef VORLYN_VCOMMMAIN_H
#define VORLYN_VCOMMMAIN_H

#include "vcomm_export.h"
#include "vconnectiondata.h"
#include "vloginprotocolmessage.h"
#include "vprotocolmessage.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace vorlyn {

class Request;
class VCMStun;
class VCommModuleInterface;
class VCommMsgInterface;
class VCommNetInterface;
class VConnectionModule;

/*
 * The one object through which the rest of the system uses the service's servers: it logs the
 * user in and out, logs in again after a lost connection, sends requests, routes server pushes
 * to their handlers, carries messages between components over the module bus, keeps the
 * offline messages and the message stack, sends the keep-alive and follows stand-by.
 *
 * Threads: lives in the GUI thread, where all its slots run; reached from any thread through
 * the static accessors, which serialise on one process-wide mutex. It owns the connection data,
 * the network and message threads, the module bus and, while one runs, a connection module and
 * a STUN module; modules report through queued connections.
 */
class VCOMM_EXPORT VCommMain : public QObject
{
    Q_OBJECT

public:
    enum NatType {
        ntUnknown = 0,
        ntFailure = 1,
        ntOpen = 2,
        ntBlocked = 3,
        ntIndependentFilter = 4,
        ntDependentFilter = 5,
        ntPortDependedFilter = 6,
        ntDependentMapping = 7,
        ntConeNat = 8,
        ntRestrictedNat = 9,
        ntPortRestrictedNat = 10,
        ntSymNat = 11,
        ntFirewall = 12,
    };
    Q_ENUM(NatType)

    enum ExtendedUserData {
        eudActivated = 0,
        eudCountry = 1,
        eudText2 = 2,
        eudText3 = 3,
        eudText4 = 4,
    };

    // Throws an int (0) when the object cannot be created.
    static VCommMain &Instance();
    static VCommMain &instance();
    static VCommMain *InstancePtr();
    static VCommMain *instancePtr();
    // The facade if it exists, without making one (for threads that must not create it, such
    // as a worker freeing an answer after the facade was destroyed at shutdown).
    static VCommMain *existingInstance();

    quint32 currentUserId() const;
    bool isOnline() const;
    bool isConnectedToLoginServer() const;
    bool isLoggedIntern() const;
    VMainConnectionState connectionState() const;
    VExtConnectionState extConnectionState() const;
    VProtocolDef::UserStatus currentUserStatus(bool evenWhenOffline = false) const;
    QNetworkProxy usingProxy() const;
    QString privateIp();
    QString publicIp() const { return m_publicIp; }
    int publicPort() const { return m_publicPort; }
    NatType natType() const { return m_natType; }
    void getExtUserData(
        bool &activated, QString &country, QString &text2, QString &text3, QString &text4) const;
    void getExtUserData(
        bool *activated, QString *country, QString *text2, QString *text3, QString *text4) const;
    QVariant getExtUserData(ExtendedUserData which) const;

    // Requests, pushes and the module bus. The message belongs to the new Request.
    Request *sendMessage(VProtocolMessage *message, void *userData = nullptr,
        QObject *receiver = nullptr, const char *successSlot = nullptr,
        const char *failedSlot = nullptr, const char *holdSlot = nullptr,
        Qt::ConnectionType type = Qt::AutoConnection);
    bool setRequestHandler(quint16 applicationId, quint16 command, QObject *receiver,
        const char *slot, void *userData = nullptr);
    Request *sendMessageToModule(VProtocolMessage *message, void *userData = nullptr,
        QObject *receiver = nullptr, const char *successSlot = nullptr,
        const char *failedSlot = nullptr, Qt::ConnectionType type = Qt::AutoConnection);
    bool setModuleRequestHandler(quint16 applicationId, quint16 command, QObject *receiver,
        const char *slot, void *userData = nullptr);
    void requestSucceeded(Request *request, VProtocolMessage *response = nullptr);
    void requestFailed(Request *request, quint32 errorCode, VProtocolMessage *response = nullptr);
    void freeRequest(Request *request);

    bool stunTest(
        const QString &host = QString(), int port = 0, const QString &localIp = QString());

    // Login, registration, logout.
    bool setUserData(const QString &userId, const QByteArray &password, QNetworkProxy *proxy,
        const QHostAddress &loginServer, const QString &clearPassword = QString());
    bool login(const QString &userId, const QByteArray &password, VProtocolDef::UserStatus status,
        QNetworkProxy *proxy, const QHostAddress &loginServer,
        const QString &clearPassword = QString());
    bool login(VProtocolDef::UserStatus status);
    bool login(QNetworkProxy *proxy, QHostAddress loginServer);
    bool registerUser(const QString &userName, const QString &firstName, const QString &lastName,
        const QString &password, const QString &email, QNetworkProxy *proxy,
        QHostAddress loginServer);
    bool logout();
    void setTemporaryLoginFlags(
        QFlags<vprotocol::TemporaryFlag> flags, const QList<QVariant> &data);

    // Offline messages and the message stack.
    bool getOfflineMessages(short applicationId, QList<VProtocolMessage *> &messages);
    void removeOfflineMessages(
        short applicationId, const QList<VProtocolMessage *> &messages, bool deleteMessages);
    bool getFromMessageStack(short applicationId, QList<VProtocolMessage *> &messages);
    VProtocolMessage *saveToMessageStack(short applicationId, VProtocolMessage *message);
    void removeFromMessageStack(
        short applicationId, const QList<VProtocolMessage *> &messages, bool deleteMessages);

    // Keep-alive, stand-by, status, black list.
    QStringList moduleBlacklist() const { return m_moduleBlacklist; }
    void setSuspend(bool suspend) { m_suspended = suspend; }
    bool isSuspending() const { return m_suspended; }
    bool setCurrentUserStatus(VProtocolDef::UserStatus status);

    // The message form inside the offline-message pushes; null when it is not one.
    static VProtocolMessage *storedMessageFromBytes(const QByteArray &bytes);
    // The XML form of the two stores, written and read as whole documents.
    static QByteArray messagesToXml(const QMap<quint16, QList<VProtocolMessage *>> &store);
    static void messagesFromXml(
        const QByteArray &xml, QMap<quint16, QList<VProtocolMessage *>> *store);

Q_SIGNALS:
    void onUnknownRequest(Request *request);
    void onGotUserId(quint32 userId);
    void onPreLoginSuccess();
    void onLoginSuccess();
    void onLoginFailed(quint32 error);
    void onRegisterSuccess(quint32 userId);
    void onRegisterFailed(quint32 error);
    void onRelogin();
    void onLogout();
    void onDisconnected();
    void onDisconnectedByServer(quint16 reason);
    void onStateChanged(quint32 state);
    void onGotOfflineMessages();
    void onUserIsActivated();
    void onRequestTimeouted(Request *request);
    void onCurrentUserStatusChanged(VProtocolMessage::UserStatus status);
    void onStandBy();
    void onStandByResume();
    void onStunDone();
    void onGotModuleBlacklist();
    void questLists();

public Q_SLOTS:
    void doOnUnknownRequest(Request *request);
    void doOnStateChanged(int state);
    void doOnStunSucceeded();
    void doOnStunFailed(quint32 error);
    void quitComm();
    void doOnDisconnected();
    void doOnDisconnectedByUser();
    void doOnDisconnectedByServer(Request *request);
    void doOnNeedRelogin(Request *request);
    void doOnLoginServerConnected();
    void doOnLoginServerCanNotConnect(quint32 error);
    void doOnLoginSucceeded();
    void doOnLoginFailed(quint32 error);
    void doOnRegisterSucceeded();
    void doOnRegisterFailed(quint32 error);
    void doOnSystemNotices(Request *request);
    void doOnOfflineMessages(Request *request);
    void doOnIsActivated(Request *request);
    void doOnStatusChangeSucceeded(Request *request);
    void doOnAskFormModuleBlackListSucceeded(Request *request);
    void suspendVorlyn();
    void deSuspendVorlyn();

protected:
    void timerEvent(QTimerEvent *event) override;

    void runConnectionModule(VConnectionModule *module, void (VCommMain::*succeeded)(),
        void (VCommMain::*failed)(quint32));
    void startConnectLoginServer();
    void startLogin();
    void startRegister();
    bool internLogout();

    void clearOfflineMessages();
    void clearMessageStack();
    int offlineMessagesCount() const;
    int messageStackCount() const;
    void askForOfflineMessages();
    void loadOfflineMessages();
    void saveOfflineMessages();
    void loadMessageStack();
    void saveMessageStack();
    void askForModuleBlackList();

private:
    VCommMain();
    ~VCommMain() override;

    void ensureThreads();
    void ensureMessageThread();
    void stopConnectionModule(bool deleteIt = true);
    void storeLoginData(const QString &userId, const QByteArray &password,
        const QString &clearPassword, QNetworkProxy *proxy, const QHostAddress &loginServer);
    void storeProxyAndServer(QNetworkProxy *proxy, const QHostAddress &loginServer);
    bool loginGuardFails() const;
    void updateLoggedIntern();
    void startKeepAlive();
    void stopKeepAlive();
    QString storeFileName(const QString &extension) const;
    void loadStore(const QString &extension, QMap<quint16, QList<VProtocolMessage *>> *store);
    void saveStore(const QString &extension, const QMap<quint16, QList<VProtocolMessage *>> &store);
    bool removeFromStore(QMap<quint16, QList<VProtocolMessage *>> *store, short applicationId,
        const QList<VProtocolMessage *> &messages, bool deleteMessages);

    QPointer<VConnectionData> m_connectionData;
    VCommNetInterface *m_network = nullptr;
    VCommMsgInterface *m_messages = nullptr;
    VCommModuleInterface *m_moduleInterface = nullptr;
    int m_disposalTimer = 0;
    int m_keepAliveTimer = 0;
    VConnectionModule *m_connectionModule = nullptr;
    VCMStun *m_stunModule = nullptr;
    QString m_userId;
    QString m_userName;
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QString m_mandator;
    QString m_webmaster;
    QByteArray m_password;
    QString m_clearPassword;
    QString m_loginServerAddress;
    std::unique_ptr<QNetworkProxy> m_proxy;
    QString m_publicIp = QStringLiteral("0.0.0.0");
    int m_publicPort = 0;
    NatType m_natType = ntUnknown;
    QMap<quint16, QList<VProtocolMessage *>> m_offlineMessages;
    QMap<quint16, QList<VProtocolMessage *>> m_messageStack;
    VProtocolDef::UserStatus m_suspendStatus = VProtocolDef::US_OFFLINE;
    bool m_suspended = false;
    bool m_loginRunning = false;
    bool m_logoutRunning = false;
    bool m_reloginRunning = false;
    bool m_registerRunning = false;
    bool m_loginServerOnly = false;
    bool m_disconnectedByServer = false;
    // The message stack waits for the numeric user id of a login with an e-mail address.
    bool m_messageStackPending = false;
    // A wake-up came while the stand-by logout was still closing the connection.
    bool m_resumePending = false;
    QFlags<vprotocol::TemporaryFlag> m_temporaryLoginFlags;
    QList<QVariant> m_temporaryLoginData;
    QStringList m_moduleBlacklist;
};

} // namespace vorlyn

#endif
