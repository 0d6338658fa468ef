#ifndef VORLYN_VCMREGISTER_H
#define VORLYN_VCMREGISTER_H

#include "vcmrequestmodule.h"

#include <QElapsedTimer>

namespace vorlyn {

class Request;

/*
 * Registers a new account at the login server over the encrypted connection and then asks the
 * server to send the activation mail. Reports onSuccess() with the new user id readable through
 * registeredUserId(), or onFailed with 0 (connection lost), 1 (time-out) or 3 (refused).
 *
 * Threads: as VCMLogin.
 */
class VCOMM_EXPORT VCMRegister : public VCMRequestModule
{
    Q_OBJECT

public:
    VCMRegister(VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, const QString &userName, const QString &firstName,
        const QString &lastName, const QString &password, const QString &email,
        const QString &mandator, const QString &webmaster, QObject *parent = nullptr);
    ~VCMRegister() override;


    int registeredUserId() const { return m_registeredUserId; }

public Q_SLOTS:
    void doOnRegisterSuccess(Request *request);
    void doOnRegisterFailed(Request *request);

protected:
    void process() override;

private:
    void processSendRegister();
    void processWaitForRegister();

    QString m_userName;
    QString m_firstName;
    QString m_lastName;
    QString m_password;
    QString m_email;
    QString m_mandator;
    QString m_webmaster;
    std::atomic<int> m_registeredUserId { 0 };
    QElapsedTimer m_waitTimer;
};

} // namespace vorlyn

#endif
