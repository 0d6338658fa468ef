// The main view's answers to the launcher's and the bus's requests: the program's own dialogs,
// payment, web folder and panel requests, web pages, and the side panel for contact actions.
#include "vorlynmainview.h"

#include "ripplestylepanel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontactmainlistview.h"
#include "vcontactmaintreeview.h"
#include "vdeletecontactdialog.h"
#include "vdesktop.h"
#include "vinvitefriends.h"
#include "vmessagebox.h"
#include "vmyprofiledialog.h"
#include "vphoneparser.h"
#include "vprofiledialog.h"
#include "vsearchcontactdialog.h"
#include "vsettings.h"
#include "vstackedwidget.h"

#include <QDesktopServices>

#ifndef VORLYN_WEBSITE_URL
#define VORLYN_WEBSITE_URL "https://www.vorlyn.com/"
#endif
#ifndef VORLYN_SUPPORT_URL
#define VORLYN_SUPPORT_URL "https://support.vorlyn.com/"
#endif

namespace vorlyn {

namespace {

// Clears the minimized state and brings the dialog to the front.
void vorlynMainViewRaise(QWidget *dialog)
{
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

QUrl VorlynMainView::websiteUrl()
{
    return QUrl(QStringLiteral(VORLYN_WEBSITE_URL));
}

QUrl VorlynMainView::supportWebsiteUrl()
{
    return QUrl(QStringLiteral(VORLYN_SUPPORT_URL));
}

void VorlynMainView::onShowOwnProfile(VComponentLauncher::OwnProfileWidget widget)
{
    VMyProfileDialog *dialog = VMyProfileDialog::instance();
    if (!dialog)
        dialog = new VMyProfileDialog(nullptr);
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    switch (widget) {
    case VComponentLauncher::OwnProfileOverview:
        dialog->showOverviewPage();
        break;
    case VComponentLauncher::OwnProfilePage:
        dialog->showProfilePage();
        break;
    case VComponentLauncher::OwnPublicProfilePage:
        dialog->showProfileMePage();
        break;
    default:
        break;
    }
    dialog->raise();
    dialog->activateWindow();
}

void VorlynMainView::onShowOwnProfile()
{
    onShowOwnProfile(VComponentLauncher::OwnProfileNoPage);
}

void VorlynMainView::onShowExtendedProfilePage(vprotocol_extendedprofile::ProfileType type)
{
    VMyProfileDialog *dialog = VMyProfileDialog::instance();
    if (!dialog)
        dialog = new VMyProfileDialog(nullptr);
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    if (type == vprotocol_extendedprofile::SingleProfile)
        dialog->showSinglePage();
    else if (type == vprotocol_extendedprofile::ChatCommunityProfile)
        dialog->showTwirlChatPage();
    dialog->raise();
    dialog->activateWindow();
}

void VorlynMainView::onShowAddressManager()
{
    VProfileDialog *dialog = VProfileDialog::instance();
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    VContact contact(-1);
    if (m_treeView && m_currentView == static_cast<QAbstractItemView *>(m_treeView.data()))
        contact = vModelIndexToContact(m_treeView->currentIndex());
    else if (m_listView)
        contact = vModelIndexToContact(m_listView->currentIndex());
    if (contact.isValid())
        dialog->selectContact(contact);
    vorlynMainViewRaise(dialog);
    if (dialog->isHidden())
        dialog->show();
}

void VorlynMainView::onShowAddressManager(const VContact &contact)
{
    onShowAddressManager();
    VProfileDialog::instance()->selectContact(contact);
}

void VorlynMainView::onShowDeleteContactDialog(const VContact &contact)
{
    auto *dialog = new VDeleteContactDialog(contact, this);
    dialog->show();
}

void VorlynMainView::onShowInviteFriends()
{
    VInviteFriends::Instance()->initialize();
    VInviteFriends::Instance()->showWizard();
}

void VorlynMainView::onOpenVorlynStore()
{
    VComponentLauncher::emitOpenPayment(VComponentLauncher::Store);
}

void VorlynMainView::onShowCreditAccount()
{
    VComponentLauncher::emitOpenPayment(VComponentLauncher::Account);
}

void VorlynMainView::onShowWebsite()
{
    QDesktopServices::openUrl(websiteUrl());
}

void VorlynMainView::onShowSupportWebsite()
{
    QDesktopServices::openUrl(supportWebsiteUrl());
}

void VorlynMainView::onOpenWebFolder()
{
    VComponentLauncher::emitOpenWebfolder(VContact(-1));
}

void VorlynMainView::onOpenPhone(const VCommunicationChannel &)
{
    onOpenPhone();
}

void VorlynMainView::onOpenPhone()
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
}

void VorlynMainView::onOpenVideoChat(const VContact &)
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
}

void VorlynMainView::onOpenRss()
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpRss, true);
}

void VorlynMainView::onOpenSearchContactDialog(bool showSearchPage, bool searchImmediately,
    QString text, vprotocol_extendedprofile::ProfileType type)
{
    if (!VCommMain::Instance().isOnline()) {
        VMessageBox::information(nullptr, QString(), tr("This will not work while you're offline."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!m_searchDialog)
        m_searchDialog = new VSearchContactDialog(!showSearchPage, nullptr);
    if (showSearchPage)
        m_searchDialog->openSearchPage(searchImmediately, text, type);
    VDesktop::setForeground(m_searchDialog);
}

void VorlynMainView::createRippleStylePanel(const VCommunicationChannel &channel)
{
    if (!channel.isValid() || m_rippleStylePanel || !m_pageStack)
        return;
    m_rippleStylePanel = new rippleStylePanel(m_pageStack);
    m_pageStack->addWidget(m_rippleStylePanel);
}

void VorlynMainView::onOpenSms(const VCommunicationChannel &channel)
{
    if (!channel.isValid() || s_openSmsActive)
        return;
    if (!m_rippleStylePanel) {
        s_openSmsActive = true;
        createRippleStylePanel(channel);
        VComponentLauncher::emitOpenSms(channel);
        s_openSmsActive = false;
        VPhoneParser parser;
        if (parser.parse(channel.id()).countryCode().isEmpty())
            return;
    }
    if (m_rippleStylePanel)
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
}

void VorlynMainView::onOpenEmail(
    const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler)
{
    if (!channel.isValid()
        || (handler != VComponentLauncher::SendAddContactAndChatInvitation
            && handler != VComponentLauncher::SendChatInvitation)
        || s_openEmailActive)
        return;
    if (!m_rippleStylePanel) {
        s_openEmailActive = true;
        createRippleStylePanel(channel);
        VComponentLauncher::emitOpenEmail(channel, handler);
        s_openEmailActive = false;
        if (!m_rippleStylePanel)
            return;
    }
    bool mailAboutVorlyn = true;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("ripple"));
        mailAboutVorlyn = settings.value(QStringLiteral("MailAboutVorlyn"), true).toBool();
    }
    if (!channel.contact().hasTag(QStringLiteral("all")) || mailAboutVorlyn)
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
}

void VorlynMainView::onRippleSendPicture(const VCommunicationChannel &channel)
{
    if (!channel.isValid() || s_sendPictureActive)
        return;
    if (!m_rippleStylePanel) {
        s_sendPictureActive = true;
        createRippleStylePanel(channel);
        VComponentCommunication::emitRippleSendPicture(channel);
        s_sendPictureActive = false;
    }
    if (m_rippleStylePanel)
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
}

void VorlynMainView::onRippleSendScreenshot(const VCommunicationChannel &channel)
{
    if (!channel.isValid() || s_sendScreenshotActive)
        return;
    if (!m_rippleStylePanel) {
        s_sendScreenshotActive = true;
        createRippleStylePanel(channel);
        VComponentCommunication::emitRippleSendScreenshot(channel);
        s_sendScreenshotActive = false;
    }
    if (m_rippleStylePanel)
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
}

void VorlynMainView::onRippleGoToWidget(
    const VCommunicationChannel &channel, quint16 appId, qint32 value)
{
    if (m_goToWidgetActive)
        return;
    m_goToWidgetActive = true;
    if (!m_rippleStylePanel && m_pageStack) {
        // The web widget's request carries no channel of its own to check.
        m_rippleStylePanel = new rippleStylePanel(m_pageStack);
        m_pageStack->addWidget(m_rippleStylePanel);
    }
    Q_UNUSED(channel);
    VComponentCommunication::emitRippleGoToWidget(appId, value);
    m_goToWidgetActive = false;
    if (m_rippleStylePanel)
        contactWidgetsSwitchCurrent(m_rippleStylePanel);
}

void VorlynMainView::onRippleOpenActionMenu(const VCommunicationChannel &) { }

} // namespace vorlyn
