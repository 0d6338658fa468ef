#include "vcmregister.h"

#include "request.h"
#include "vcommmsginterface.h"
#include "vcommnetinterface.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vlanguage.h"
#include "vloginprotocolmessage.h"

namespace vorlyn {

VCMRegister::VCMRegister(VConnectionData *connectionData, VCommNetInterface *network,
    VCommMsgInterface *messages, const QString &userName, const QString &firstName,
    const QString &lastName, const QString &password, const QString &email, const QString &mandator,
    const QString &webmaster, QObject *parent)
    : VCMRequestModule("VCMRegister", connectionData, network, messages, parent)
    , m_userName(userName)
    , m_firstName(firstName)
    , m_lastName(lastName)
    , m_password(password)
    , m_email(email)
    , m_mandator(mandator)
    , m_webmaster(webmaster)
{
    VDEBUG("vcomm") << "VCMRegister >> Created!";
}

VCMRegister::~VCMRegister()
{
    VDEBUG("vcomm") << "VCMRegister >> Deleted!";
}

void VCMRegister::process()
{
    if (!m_active)
        return;
    if (m_state == 1)
        processSendRegister();
    else if (m_state == 2)
        processWaitForRegister();
}

void VCMRegister::processSendRegister()
{
    if (!m_network->isConnected()) {
        VDEBUG("vcomm")
            << "VCMRegister >> Sending register failed, because disconnected from login server!";
        m_state = 0;
        m_active = false;
        Q_EMIT onFailed(0);
        QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
        return;
    }
    auto *message = new VLoginProtocolMessage(VLoginProtocolMessage::createRegistration(
        m_userName, m_firstName, m_lastName, m_password, m_email, m_mandator, m_webmaster));
    QMutexLocker locker(&m_stateMutex);
    m_pendingRequest
        = m_messages->sendRequest(message, nullptr, this, SLOT(doOnRegisterSuccess(Request *)),
            this, SLOT(doOnRegisterFailed(Request *)), nullptr, nullptr, Qt::AutoConnection);
    VDEBUG("vcomm") << "VCMRegister >> Register send!";
    m_state = 2;
    m_waitTimer.start();
}

void VCMRegister::processWaitForRegister()
{
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 2)
            return;
        const bool inTime
            = m_waitTimer.elapsed() <= VCommParameters::current().registerAnswerTimeoutMs;
        if (inTime && m_network->isConnected())
            return;
        quint32 code;
        if (inTime) {
            VDEBUG("vcomm") << "VCMRegister >> Waiting for register response failed, because "
                               "disconnected from login server!";
            code = 0;
        } else {
            VDEBUG("vcomm") << "VCMRegister >> Send register timeouted!";
            code = 1;
        }
        m_active = false;
        m_state = 0;
        if (m_pendingRequest)
            m_messages->cancelRequest(m_pendingRequest);
        m_pendingRequest = nullptr;
        Q_EMIT onFailed(code);
    }
    QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
}

void VCMRegister::doOnRegisterSuccess(Request *request)
{
    {
        QMutexLocker locker(&m_stateMutex);
        if (!m_active || m_state != 2 || request != m_pendingRequest)
            return;
        VDEBUG("vcomm") << "VCMRegister >> Register succeeded!";
        VProtocolMessage *response = request->responseMessage();
        const QList<vprotocol::ProtocolArg> args
            = response ? response->args() : QList<vprotocol::ProtocolArg>();
        m_active = false;
        m_state = 0;
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
        if (args.isEmpty()) {
            // Without the new user id the registration cannot be used.
            VDEBUG("vcomm") << "VCMRegister >> Register answer without user id!";
            locker.unlock();
            Q_EMIT onFailed(3);
            return;
        }
        m_registeredUserId = int(args.first().variant().toUInt());
    }
    auto *mail = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SENDACTIVATIONMAIL);
    mail->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_EMAIL, m_email);
    mail->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_LANGUAGEID, int(VLanguage::current().serverId()));
    m_messages->sendRequest(
        mail, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Qt::AutoConnection);
    VDEBUG("vcomm") << "VCMRegister >> Activation request mail send!";
    Q_EMIT onSuccess();
}

void VCMRegister::doOnRegisterFailed(Request *request)
{
    {
        QMutexLocker locker(&m_stateMutex);
        if (!m_active || m_state != 2 || request != m_pendingRequest)
            return;
        const quint32 error
            = request->responseMessage() ? request->responseMessage()->command().errorCode() : 0;
        VDEBUG("vcomm") << "VCMRegister >> Register failed, error id : " << error << "!";
        m_active = false;
        m_state = 0;
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    Q_EMIT onFailed(3);
}

} // namespace vorlyn
