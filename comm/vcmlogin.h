#ifndef VORLYN_VCMLOGIN_H
#define VORLYN_VCMLOGIN_H

#include "vcmrequestmodule.h"

#include <QElapsedTimer>
#include <QList>
#include <QVariant>

namespace vorlyn {

class Request;

/*
 * Logs in at the login server over the encrypted connection, moves the network thread's
 * connection to the message server named in the answer and logs in there. Reports exactly one
 * result per start: onSuccess() once the user is online, or onFailed with 0 (connection lost),
 * 1 (time-out), 3 (refused by the message server) or 4 (refused by the login server).
 *
 * Threads: process() runs in the module thread, the slots in the facade's thread; m_stateMutex
 * keeps the answer slots and the time-out checks apart.
 */
class VCOMM_EXPORT VCMLogin : public VCMRequestModule
{
    Q_OBJECT

public:
    VCMLogin(VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, const QString &loginName, const QByteArray &password,
        int userStatus, const QString &mandator, const QString &webmaster,
        const QString &clearPassword, int temporaryLoginFlags,
        const QList<QVariant> &temporaryLoginData, QObject *parent = nullptr);
    ~VCMLogin() override;


    // The numeric user id once the login server reported it, else the login name.
    QString userId() const;

public Q_SLOTS:
    void doOnConnectSuccess();
    void doOnConnectFailed(const QString &error);
    void doOnLoginOnLoginServerSuccess(Request *request);
    void doOnLoginOnLoginServerFailed(Request *request);
    void doOnLoginOnMessageServerSuccess(Request *request);
    void doOnLoginOnMessageServerFailed(Request *request);

protected:
    void process() override;

private:
    void processSendLoginDataToLoginServer();
    void processWaitForLoginOnLoginServer();
    void processStartConnectToMessageServer();
    void processSendLoginDataToMessageServer();
    void processWaitForLoginOnMessageServer();
    void fail(quint32 code);

    QString m_loginName;
    QString m_userId;
    QByteArray m_password;
    QString m_clearPassword;
    int m_userStatus;
    QString m_mandator;
    QString m_webmaster;
    int m_temporaryLoginFlags;
    QList<QVariant> m_temporaryLoginData;
    QByteArray m_loginId;
    QString m_messageServerHost;
    quint16 m_messageServerPort = 0;
    QElapsedTimer m_waitTimer;
};

} // namespace vorlyn

#endif
