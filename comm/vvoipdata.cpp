#include "vvoipdata.h"

#include "request.h"
#include "vbasedata.h"
#include "vcommmain.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vprotocolmessage.h"
#include "vsecretstore.h"
#include "vsettings.h"

#include <QFile>
#include <QSettings>

namespace vorlyn {

namespace {

const QString kVoipDataReferencePrefix = QStringLiteral("vorlyn-keychain:");
const char *const kVoipDataKeys[] = { "number", "isrotating", "realm", "sipserver", "sipport",
    "sipusername", "sippassword", "stunserver", "stunport" };

} // namespace

VVoipData::VVoipData()
{
    resetToDefaults();
}

VVoipData::~VVoipData() = default;

void VVoipData::resetToDefaults()
{
    // The service's own hosts are settings, so that another installation can name its own.
    VSettings settings(QStringLiteral("voip"), vorlyn::ProgramScope);
    const QString sipHost
        = settings.value(QStringLiteral("defaultsiphost"), QStringLiteral("sip.vorlyn.net"))
              .toString();
    m_number.clear();
    m_isRotating = false;
    m_realm = sipHost;
    m_sipServer = sipHost;
    m_sipPort = 5060;
    m_sipUserName.clear();
    m_sipPassword.clear();
    m_stunServer
        = settings.value(QStringLiteral("defaultstunhost"), QStringLiteral("stun.vorlyn.net"))
              .toString();
    m_stunPort = 3478;
}

QString VVoipData::passwordReference(const QString &vorlynId)
{
    return kVoipDataReferencePrefix + QStringLiteral("sip/") + vorlynId;
}

bool VVoipData::loadDataFromFile()
{
    const QString vorlynId = VContact::currentUserVorlynId();
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("voip_") + vorlynId);
    for (const char *key : kVoipDataKeys) {
        if (!file.contains(QLatin1String(key)))
            return false;
    }
    m_number = file.value(QStringLiteral("number")).toString();
    m_isRotating = file.value(QStringLiteral("isrotating")).toBool();
    m_realm = file.value(QStringLiteral("realm")).toString();
    m_sipServer = file.value(QStringLiteral("sipserver")).toString();
    m_sipPort = quint16(file.value(QStringLiteral("sipport")).toLongLong());
    m_sipUserName = file.value(QStringLiteral("sipusername")).toString();
    const QString stored = file.value(QStringLiteral("sippassword")).toString();
    m_stunServer = file.value(QStringLiteral("stunserver")).toString();
    m_stunPort = quint16(file.value(QStringLiteral("stunport")).toLongLong());

    const QString reference = passwordReference(vorlynId);
    if (stored.startsWith(kVoipDataReferencePrefix)) {
        QString password;
        // Without a keyring the password is not remembered.
        m_sipPassword
            = VSecretStore::read(reference.mid(kVoipDataReferencePrefix.size()), &password)
            ? password
            : QString();
    } else {
        // A clear value of an earlier version: into the secret store, out of the file.
        m_sipPassword = stored;
        VSecretStore::write(reference.mid(kVoipDataReferencePrefix.size()), stored);
        file.setValue(QStringLiteral("sippassword"), reference);
        file.sync();
        QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

bool VVoipData::saveDataToFile()
{
    const QString vorlynId = VContact::currentUserVorlynId();
    const QString reference = passwordReference(vorlynId);
    const QString secretKey = reference.mid(kVoipDataReferencePrefix.size());
    if (m_sipPassword.isEmpty())
        VSecretStore::remove(secretKey);
    else if (!VSecretStore::write(secretKey, m_sipPassword))
        VDEBUG("comm") << "The SIP password is not remembered: no secret store";

    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("voip_") + vorlynId);
    file.setValue(QStringLiteral("number"), m_number);
    file.setValue(QStringLiteral("isrotating"), m_isRotating);
    file.setValue(QStringLiteral("realm"), m_realm);
    file.setValue(QStringLiteral("sipserver"), m_sipServer);
    file.setValue(QStringLiteral("sipport"), m_sipPort);
    file.setValue(QStringLiteral("sipusername"), m_sipUserName);
    file.setValue(QStringLiteral("sippassword"), reference);
    file.setValue(QStringLiteral("stunserver"), m_stunServer);
    file.setValue(QStringLiteral("stunport"), m_stunPort);
    file.endGroup();
    file.sync();
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return file.status() == QSettings::NoError;
}

void VVoipData::fetchDataFromServer()
{
    m_askingUser = VContact::currentUserVorlynId();
    auto *message = new VProtocolMessage();
    message->setCommand(
        vprotocol::ProtocolCommand(VProtocolDef::APPL_VOIPDATA, VProtocolDef::CMD_CL_VPD_GETDATA));
    message->addArg(vprotocol::ProtocolArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_TYPE, 1));
    VCommMain::Instance().sendMessage(message, nullptr, this,
        SLOT(slotOnGetDataSucceeded(Request *)), SLOT(slotOnGetDataFailed(Request *)), nullptr,
        Qt::AutoConnection);
}

void VVoipData::slotOnGetDataSucceeded(Request *request)
{
    takeOverReply(request->responseMessage(), m_askingUser);
    VCommMain::Instance().freeRequest(request);
}

void VVoipData::slotOnGetDataFailed(Request *request)
{
    VDEBUG("comm") << "Call service data request failed:" << request->requestFlag();
    VCommMain::Instance().freeRequest(request);
}

bool VVoipData::takeOverReply(VProtocolMessage *reply, const QString &askingUser)
{
    if (!reply)
        return false;
    QVariant values[9];
    for (QVariant &value : values) {
        if (!reply->hasNextArg())
            return false;
        value = reply->nextArg();
    }
    // A reply that arrives after the user changed belongs to nobody signed in now.
    if (askingUser.isEmpty() || askingUser != VContact::currentUserVorlynId()) {
        VDEBUG("comm") << "Call service data for another user dropped";
        return false;
    }
    const auto text = [](const QVariant &value) {
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                       : value.toString();
    };
    m_sipUserName = text(values[0]);
    m_sipPassword = text(values[1]);
    m_number = text(values[2]);
    m_isRotating = values[3].toLongLong() == 2;
    m_sipServer = text(values[4]);
    m_sipPort = quint16(values[5].toLongLong());
    m_realm = text(values[6]);
    m_stunServer = text(values[7]);
    m_stunPort = quint16(values[8].toLongLong());
    saveDataToFile();
    Q_EMIT signalOnChanged();
    return true;
}

} // namespace vorlyn
