#ifndef VORLYN_VLOGINPROTOCOLMESSAGE_H
#define VORLYN_VLOGINPROTOCOLMESSAGE_H

#include "vprotocolmessage.h"

#include <QFlags>

namespace vorlyn {

/*
 * The requests of signing in and registering: the key exchange, the login at the login server,
 * the login at the message server and the registration of a new user. Their argument lists are
 * fixed here, in wire order. Used by the connection modules only.
 */
class VCOMM_EXPORT VLoginProtocolMessage : public VProtocolMessage
{
    Q_OBJECT

public:
    // Field ids of the login exchanges (the same values as in the dictionary where it has them).
    enum DataField {
        DF_ACTIVE = 622,
        DF_LONGMANDATORID = 662,
        DF_FIELDCOUNT = 151,
        DF_VERSION = 157,
        DF_MESSAGEID = 523,
        DF_EXTERNPARTNERID = 941,
        DF_EMAIL = 55,
        DF_TEMPORARYFLAG = 986,
        DF_TEMPORARYDATACOUNT = 987,
    };
    Q_ENUM(DataField)

    // Temporary login flags.
    enum TemporaryFlag {
        TF_NONE = 0,
        TF_WEBCAM = 1, // the user has a usable camera
    };
    Q_ENUM(TemporaryFlag)

    // Commands of APPL_LOGIN at the login server.
    static const quint16 CMD_CL_LS_KEYEXCHANGE = 1;
    static const quint16 CMD_CL_LS_LOGIN = 2;
    static const quint16 CMD_CL_LS_REGISTER = 4;

    VLoginProtocolMessage(quint16 applicationId, quint16 command);
    explicit VLoginProtocolMessage(quint16 command);
    VLoginProtocolMessage(const VProtocolMessage &other); // NOLINT: shares the message data
    VLoginProtocolMessage(const VLoginProtocolMessage &other);
    VLoginProtocolMessage &operator=(const VLoginProtocolMessage &other);
    ~VLoginProtocolMessage() override;

    // The login at the login server (encrypted). The login name is a VorlynId in decimal or an
    // e-mail address; clientVersion is the program's version number and languageId the
    // server's id of the user-interface language.
    static VLoginProtocolMessage createLoginServerLogin(const QString &loginName,
        const QByteArray &password, const QString &clearPassword, const QString &longMandatorId,
        const QString &webmasterId, quint32 clientVersion, quint16 languageId);
    // The login at the message server (plain), with the login id of the login server's answer.
    // The temporary data items do not travel; only their count does.
    static VLoginProtocolMessage createMessageServerLogin(const QString &userId,
        const QByteArray &loginId, int userStatus, int temporaryFlags,
        const QList<QVariant> &temporaryData);
    // The registration of a new user (encrypted).
    static VLoginProtocolMessage createRegistration(const QString &userName,
        const QString &firstName, const QString &lastName, const QString &password,
        const QString &email, const QString &longMandatorId, const QString &webmasterId);
};

namespace vprotocol {
using TemporaryFlag = VLoginProtocolMessage::TemporaryFlag;
Q_DECLARE_FLAGS(TemporaryFlags, TemporaryFlag)
} // namespace vprotocol

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::vprotocol::TemporaryFlags)

#endif
