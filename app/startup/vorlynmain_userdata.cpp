// The user's data: offline messages, import, the store's folder and reset, statistics and notices.
#include "vorlynmain.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vdir.h"
#include "vinvitefriends.h"
#include "vlanguage.h"
#include "vloginprotocolmessage.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vmlvideoapi.h"
#include "voperatingsystem.h"
#include "vsettings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace vorlyn {

namespace {

constexpr quint16 ImportCommand = 0x8001;
constexpr quint16 StatisticsCommand = 0x4001;
constexpr quint16 ExtendedProfileNoticeCommand = 2;

// A contact store is named by a user id or an e-mail address; a name that could leave the
// folder names none.
bool VorlynMainUserData_isStoreName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

// Whether the file lies directly in the folder, links resolved.
bool VorlynMainUserData_liesIn(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty()
        && QFileInfo(info.absolutePath()).canonicalFilePath() == canonicalFolder;
}

void VorlynMainUserData_refuse(QWidget *parent, const QString &text)
{
    VMessageBox::warning(parent, VorlynMain::tr("Action not possible"), text, QMessageBox::Ok);
}

} // namespace

void VorlynMain::slotOfflineMessages()
{
    const VLoginUserData saved
        = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());
    if (saved.isValid() && saved.completeWizardDisplayd()) {
        slotOpenImport();
        return;
    }
    connect(VComponentLauncher::instance(), &VComponentLauncher::openImportDialog, this,
        &VorlynMain::slotOpenImport, Qt::UniqueConnection);
}

void VorlynMain::slotOpenImport()
{
    QList<VProtocolMessage *> stored;
    if (!VCommMain::instance().getOfflineMessages(VProtocolDef::APPL_USERIMPORT, stored))
        return;
    for (const VProtocolMessage *storedMessage : std::as_const(stored)) {
        if (!storedMessage || storedMessage->command().command() != ImportCommand)
            continue;
        // A copy: the messages stay stored, and reading moves a message's cursor.
        VProtocolMessage message(*storedMessage);
        const QList<vprotocol::ProtocolArg> args = message.args();
        if (args.isEmpty())
            continue;
        const int count = args.first().variant().toInt();
        QStringList addresses;
        // A count beyond the texts the message carries takes the texts present.
        for (int i = 1; i <= count && i < args.size(); ++i)
            addresses << args.at(i).variant().toString();
        VInviteFriends::Instance()->openImportWizard(addresses);
    }
}

void VorlynMain::slotDeleteUserDB()
{
    if (VCommMain::instance().isOnline()) {
        VorlynMainUserData_refuse(this, tr("Please sign out to perform this action"));
        return;
    }
    const QList<VLoginUserData> users = VLoginUserDataModel::instance()->userDataList();
    if (users.isEmpty()) {
        VorlynMainUserData_refuse(this, tr("There are no users exists on this computer"));
        return;
    }
    const QString folder = VDir::userdbDataPath(true);
    QString path;
    if (users.size() == 1 && users.first().isValid()) {
        const VLoginUserData &user = users.first();
        path = QStringLiteral("%1/%2.userdb").arg(folder, QString::number(user.userId()));
        // Older stores are named by the e-mail address.
        if (!QFileInfo::exists(path) && VorlynMainUserData_isStoreName(user.eMail()))
            path = QStringLiteral("%1/%2.userdb").arg(folder, user.eMail());
    } else {
        path = QFileDialog::getOpenFileName(this, tr("Select the userdb to reorganize"), folder,
            QStringLiteral("Userdb files (*.userdb)"));
        if (path.isEmpty()) {
            VorlynMainUserData_refuse(this, tr("No userdb file choosed to reorganize"));
            return;
        }
    }
    const QFileInfo store(path);
    if (!store.isFile()) {
        VorlynMainUserData_refuse(this, tr("Userdb file not found"));
        return;
    }
    // Only the stores of this program's folder are reorganized, whatever the dialog allowed.
    if (!VorlynMainUserData_liesIn(path, folder) || store.suffix() != QLatin1String("userdb")) {
        VDEBUG("main") << "Refused to reorganize a file outside the database folder";
        VorlynMainUserData_refuse(this, tr("Could not reorganize the userdb"));
        return;
    }
    const QString discussions
        = QStringLiteral("%1/%2.discussiondb").arg(folder, store.completeBaseName());
    if (!QFile::remove(path)) {
        VorlynMainUserData_refuse(this, tr("Could not reorganize the userdb"));
        return;
    }
    VDEBUG("main") << "Remove discussion db " << discussions;
    QFile::remove(discussions);
    VMessageBox::information(
        this, tr("Action successful"), tr("Userdb successfully reorganized"), QMessageBox::Ok);
}

void VorlynMain::slotOpenVorlynDataPath()
{
    VOperatingSystem::openFolderAndSelectFile(VDir::userdbDataPath(true));
}

void VorlynMain::slotSendStat(int type, const QList<quint32> &options, const QString &text)
{
    auto *message = new VProtocolMessage(VProtocolDef::APPL_STATS, StatisticsCommand);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_STATTYPE, type);
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_ADDITIONALDATA, text);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_OPTIONCOUNT, int(options.size()));
    for (quint32 option : options)
        message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_OPTIONDATA, option);
    VCommMain::instance().sendMessage(message);
}

void VorlynMain::sendExtendedProfileNotice()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("extendedprofiles"));
    const bool single = settings.value(QStringLiteral("Single"), false).toBool();
    const bool chatCommunity = settings.value(QStringLiteral("TwirlChat"), false).toBool();
    settings.endGroup();

    const auto send = [](int profile) {
        auto *message
            = new VProtocolMessage(VProtocolDef::APPL_EXPROFILES, ExtendedProfileNoticeCommand);
        message->addArg(VProtocolDef::DT_UINT32, 621, 2);
        message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID,
            VBaseUserModel::currentUserVorlynId().toUInt());
        message->addArg(VProtocolDef::DT_UINT32, 860, VLanguage::current().id());
        message->addArg(VProtocolDef::DT_UINT32, 841, profile);
        message->addArg(VProtocolDef::DT_UINT8, 842, true);
        VCommMain::instance().sendMessage(message);
    };
    if (single)
        send(4);
    if (chatCommunity)
        send(1);
}

void VorlynMain::checkWebCamera()
{
    VMLVideoApi *api = VMLVideoApi::defaultApi();
    const QList<VMLVideoDevice> devices = api->devices();
    VDEBUG("main") << "Video devices found " << devices.size();
    if (devices.isEmpty())
        return;

    QString savedName;
    if (VBaseUserModel::currentUser().isValid()) {
        VSettings settings(QStringLiteral("settings"), UserScope);
        savedName = settings.value(QStringLiteral("voip/videodevice")).toString();
    }
    VDEBUG("main") << "Saved video device name " << savedName;

    VMLVideoDevice device;
    if (!savedName.isEmpty()) {
        device = api->deviceByName(savedName);
        if (!device.isValid())
            VDEBUG("main") << "Saved video device not found!";
    }
    if (!device.isValid())
        device = VMLVideoApi::findValidVideoDevice(
            {}, VMLVideoApi::SizeFormatQcif, VMLVideoApi::SizeFormatVga, nullptr);
    if (device.isValid())
        VCommMain::instance().setTemporaryLoginFlags(VLoginProtocolMessage::TF_WEBCAM, {});
    VDEBUG("main") << "A valid video device "
                   << (device.isValid() ? QStringLiteral("found %1!").arg(device.name())
                                        : QStringLiteral("not found!"));
}

} // namespace vorlyn
