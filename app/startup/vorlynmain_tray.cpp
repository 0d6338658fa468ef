// The tray icon's menu and the main window's answers to the tray.
#include "vorlynmain.h"

#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vloginsynchonizer.h"
#include "vorlynmainview.h"
#include "vorlyntray.h"
#include "vorlynutilities.h"
#include "vregisterwizard.h"
#include "vsettings.h"
#include "vsettingsmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>

namespace vorlyn {

namespace {

// The login sequencer has the login success but not yet the account's activation.
bool VorlynMainTray_activationPending()
{
    if (!VLoginSynchonizer::exists())
        return false;
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    return sequencer->isRunning() && sequencer->isLoggedIn() && !sequencer->isActivated();
}

} // namespace

void VorlynMain::createTrayMenu()
{
    auto *menu = new QMenu(this);
    m_trayMenu = menu;

    m_actShowWindow = menu->addAction(tr("Show login"), this, &VorlynMain::slotTrayClicked);
    m_actSeparatorTop = menu->addSeparator();

    auto *support = new QMenu(tr("Support"), menu);
    support->addAction(tr("Reorganize user database"), this, &VorlynMain::slotDeleteUserDB);
    support->addAction(
        tr("Goto vorlyn application data path"), this, &VorlynMain::slotOpenVorlynDataPath);
    QAction *externalLogin = support->addAction(tr("Use external login for Facebook"), this,
        &VorlynMain::slotSwitchFacebookConnectLoginMethod);
    externalLogin->setCheckable(true);
    {
        VSettings settings(QStringLiteral("settings"), ProgramScope);
        settings.beginGroup(QStringLiteral("facebook"));
        externalLogin->setChecked(settings.value(QStringLiteral("externallogin"), false).toBool());
    }
    m_actSupportMenu = menu->addMenu(support);
    m_actSupportMenu->setVisible(
        VorlynUtilities::hasStartParameter(QStringLiteral("--supportmenu")));

    m_actSettings = menu->addAction(tr("Settings"), this, qOverload<>(&VorlynMain::slotSetup));
    m_actSeparatorStatus = menu->addSeparator();

    auto *status = new QMenu(tr("Select status"), menu);
    const struct
    {
        Vo::CommunicationChannelStatus status;
        void (VorlynMain::*slot)();
    } entries[] = {
        { Vo::ChannelOnline, &VorlynMain::slotChangeOnline },
        { Vo::ChannelAway, &VorlynMain::slotChangeAway },
        { Vo::ChannelDoNotDisturb, &VorlynMain::slotChangeDnd },
        { Vo::ChannelInvisible, &VorlynMain::slotChangeInvisible },
        { Vo::ChannelOffline, &VorlynMain::slotChangeOffline },
    };
    for (const auto &entry : entries) {
        status->addAction(
            VCommunicationChannel::statusIcon(entry.status, Vo::CommunicationChannelType(-1)),
            VCommunicationChannel::statusString(entry.status), this, entry.slot);
    }
    m_actStatusMenu = menu->addMenu(status);

    m_actSignOut = menu->addAction(tr("Sign out"), this, &VorlynMain::slotSignOut);
    m_actSeparatorAbout = menu->addSeparator();
    menu->addAction(tr("About vorlyn"), this, &VorlynMain::slotAbout);
    menu->addSeparator();
    menu->addAction(tr("&Quit vorlyn"), this, &VorlynMain::slotQuit);

    connect(menu, &QMenu::aboutToShow, this, &VorlynMain::slotTrayMenuPopup);
    VorlynTray::instance(this)->setContextMenu(menu);

    auto *supportKey = new QAction(this);
    supportKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    supportKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(supportKey, &QAction::triggered, this, &VorlynMain::slotShowSupportMenu);
    addAction(supportKey);
}

void VorlynMain::slotSetup(int pageId)
{
    VSettingsMain::instance()->openSettingsDialog(pageId);
}

void VorlynMain::slotSetup()
{
    slotSetup(-1);
}

void VorlynMain::slotQuit()
{
    VDEBUG("main") << "Quit vorlyn by user!";
    QCoreApplication::quit();
}

void VorlynMain::slotTrayClicked()
{
    VRegisterWizard *wizard = VRegisterWizard::instance();
    if (wizard && wizard->isVisible())
        return;

    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    } else {
        VCommMain &comm = VCommMain::instance();
        if (comm.isOnline() && !comm.getExtUserData(VCommMain::eudActivated).toBool()) {
            if (wizard) {
                wizard->raise();
                wizard->activateWindow();
            } else {
                slotShowActivationDialog();
            }
            return;
        }
        show();
    }

    const int desktop = VDesktop::currentDesktop(this);
    const int activeDesktop = VDesktop::currentActiveDesktop();
    if (desktop >= 0 && activeDesktop >= 0 && desktop != activeDesktop)
        VDesktop::setDesktop(this, activeDesktop);
    raise();
    activateWindow();
}

void VorlynMain::slotTrayMenuPopup()
{
    const bool activationPending = VorlynMainTray_activationPending();
    if (m_contactListShown) {
        m_actShowWindow->setVisible(true);
        m_actShowWindow->setEnabled(true);
        m_actShowWindow->setText(tr("Show Contactlist"));
    } else {
        m_actShowWindow->setVisible(!activationPending);
        m_actShowWindow->setText(tr("Show Login"));
    }
    m_actSeparatorTop->setVisible(m_contactListShown);
    m_actSeparatorStatus->setVisible(m_contactListShown);
    m_actStatusMenu->setVisible(m_contactListShown);
    m_actSeparatorAbout->setVisible(m_contactListShown);
    m_actSettings->setVisible(m_contactListShown && m_mainView);
    m_actStatusMenu->setEnabled(
        (m_contactListShown || VCommMain::instance().isOnline()) && m_mainView);
    m_actSignOut->setVisible(m_contactListShown || activationPending);
}

void VorlynMain::slotShowSupportMenu()
{
    if (m_actSupportMenu)
        m_actSupportMenu->setVisible(!m_actSupportMenu->isVisible());
}

void VorlynMain::closeEvent(QCloseEvent *event)
{
    VorlynTray *tray = VorlynTray::instance(this);
    if (!m_quitting && !(QSystemTrayIcon::isSystemTrayAvailable() && tray->isVisible())) {
        // Nothing would bring a hidden window back.
        event->ignore();
        showMinimized();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace vorlyn
