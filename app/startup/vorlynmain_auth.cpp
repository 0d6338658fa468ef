// Authorization dialogs, account notices, the side panel's pages for plug-ins and the start screen.
#include "vorlynmain.h"

#include "ripplecontactdata.h"
#include "ripplesavechannel.h"
#include "ripplesavequestion.h"
#include "vauthorizationreceiveresponsedialog.h"
#include "vauthorizationsendrequestdialog.h"
#include "vauthorizationsendresponsedialog.h"
#include "vcomponentlauncher.h"
#include "vdeletecontactnotedialog.h"
#include "vhandoff.h"
#include "vmessagebox.h"
#include "vserverdatamap.h"
#include "vsettings.h"
#include "vstartscreen.h"

#include <QAction>

namespace vorlyn {

namespace {

// The contact synchronizer's thread hands the channels of the authorization notices to the
// launcher's receivers here through Qt's event queue; this marks the receiving end.
void takeFromSynchronizer()
{
    handOffAcquire(VComponentLauncher::instance());
}

} // namespace

void VorlynMain::slotRippleGetContactDataFrame(QWidget *parent,
    vorlyn::VComponentCommunication::AddContactHandler handler, const vorlyn::VContact &contact)
{
    switch (handler) {
    case VComponentCommunication::QuestionPage:
        RippleSaveQuestion::create(parent, contact);
        break;
    case VComponentCommunication::AddChannelPage:
        RippleSaveChannel::create(parent, contact);
        break;
    default:
        RippleContactData::create(parent, handler, contact);
        break;
    }
}

void VorlynMain::slotReceiveMandatorInfo(const QString &url, int id, const QString &serverData)
{
    if (!m_startScreenPending)
        return;
    // One decision per showing of the contact list.
    m_startScreenPending = false;

    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("startscreen"));
    const int stored = settings.value(QStringLiteral("nostartscreen"), -1).toInt();
    const VServerDataMap data(serverData.toLatin1());
    const bool reset = data.value(QStringLiteral("RESET"), QString(), false).toInt() == 1;
    if (stored != -1 && !(reset && id != stored))
        return;
    if (stored != -1)
        settings.remove(QStringLiteral("nostartscreen"));
    if (!m_startScreen) {
        m_startScreen = new VStartScreen(url, id, nullptr);
        m_startScreen->show();
    }
}

void VorlynMain::onShowRequestAuthorizationDialog(const vorlyn::VContact &contact)
{
    auto *dialog = new VAuthorizationSendRequestDialog(contact, nullptr);
    dialog->show();
}

void VorlynMain::onShowReceiveRequestAuthorizationDialog(
    const vorlyn::VCommunicationChannel &channel, const QString &message)
{
    takeFromSynchronizer();
    if (m_authDialogChannels.contains(channel))
        return;
    auto *dialog = new VAuthorizationSendResponseDialog(channel, message, this);
    dialog->show();
    connect(dialog, &VAuthorizationSendResponseDialog::authdialogClosed, this,
        &VorlynMain::removeFromAuthdialogList);
    m_authDialogChannels.append(channel);
}

void VorlynMain::onShowNegativeAuthorizationResponse(
    const vorlyn::VCommunicationChannel &channel, const QString &message)
{
    takeFromSynchronizer();
    if (m_authDialogChannels.contains(channel))
        return;
    auto *dialog = new VAuthorizationReceiveResponseDialog(
        channel, VAuthorizationReceiveResponseDialog::NegativePage, message, nullptr);
    dialog->show();
    connect(dialog, &VAuthorizationReceiveResponseDialog::authdialogClosed, this,
        &VorlynMain::removeFromAuthdialogList);
    m_authDialogChannels.append(channel);
}

void VorlynMain::onShowPositiveAuthorizationResponse(const vorlyn::VCommunicationChannel &channel)
{
    takeFromSynchronizer();
    if (m_authDialogChannels.contains(channel))
        return;
    auto *dialog = new VAuthorizationReceiveResponseDialog(
        channel, VAuthorizationReceiveResponseDialog::PositivePage, QString(), nullptr);
    dialog->show();
    connect(dialog, &VAuthorizationReceiveResponseDialog::authdialogClosed, this,
        &VorlynMain::removeFromAuthdialogList);
    m_authDialogChannels.append(channel);
}

void VorlynMain::removeFromAuthdialogList(const vorlyn::VCommunicationChannel &channel)
{
    m_authDialogChannels.removeOne(channel);
}

void VorlynMain::onShowDeleteContactNote(
    const vorlyn::VCommunicationChannel &channel, const QString &text)
{
    takeFromSynchronizer();
    auto *dialog = new VDeleteContactNoteDialog(channel, text, nullptr);
    dialog->show();
}

void VorlynMain::onShowImcommWarning(const vorlyn::Im::ErrorCode code, const QString &account)
{
    QString text;
    switch (code) {
    case Im::DisconnectByServer:
        text = tr("Disconnected by server for Account: %1");
        break;
    case Im::WrongLoginData:
        text = tr("Wrong login data for Account: %1");
        break;
    case Im::DnsNotPossible:
        text = tr("DNS not possible for Account: %1");
        break;
    case Im::ServerNotAvailable:
        text = tr("Server not available for Account: %1");
        break;
    case Im::TooManyLogins:
        text = tr("Too many logins for Account: %1");
        break;
    case Im::LoggedOnAnotherMachine:
        text = tr("An other messenger used this Account: %1");
        break;
    default:
        return;
    }
    // The box's parent lives until the next sign-out.
    auto *owner = new QWidget(nullptr);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, owner,
        &QObject::deleteLater);
    VMessageBox::warning(owner, QString(), tr("other messengers"),
        text.arg(account.toHtmlEscaped()), QMessageBox::Ok, QMessageBox::Ok);
}

void VorlynMain::slotSwitchFacebookConnectLoginMethod()
{
    VSettings settings(QStringLiteral("settings"), ProgramScope);
    settings.beginGroup(QStringLiteral("facebook"));
    const bool external = !settings.value(QStringLiteral("externallogin"), false).toBool();
    settings.setValue(QStringLiteral("externallogin"), external);
    if (auto *action = qobject_cast<QAction *>(sender()))
        action->setChecked(external);
}

} // namespace vorlyn
