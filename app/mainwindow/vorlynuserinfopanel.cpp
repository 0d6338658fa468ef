#include "vorlynuserinfopanel.h"

#include "vavatarpicture.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimerEvent>

namespace vorlyn {

namespace {

// The special styling of the call buttons.
constexpr int VorlynUserInfoPanel_callStyling = 1015;

} // namespace

QString VorlynUserInfoPanel::autoHideMenuKey()
{
    return QStringLiteral("autoHideMenu");
}

QString VorlynUserInfoPanel::ownInformationKey()
{
    return QStringLiteral("ownInformation");
}

VorlynUserInfoPanel::VorlynUserInfoPanel(VSexyBack *parent)
    : VSexyBack(parent)
{
    setupUi(this);

    for (QPushButton *button : { pbGotoPhone, pbGotoPhone2 }) {
        VStyle::induceSpecialStyling(
            button, VStyle::VSpecialStylingType(VorlynUserInfoPanel_callStyling));
        VFont::adapt(button, VFont::VFontType(VFont::Bold | VFont::Gray));
    }

    setType(VStyle::VPE_UserInfoPanelBackI);
    m_expanded = true;
    m_autoHideMenu = true;
    m_menuTimer = -1;
    leStatusView->setFocusPolicy(Qt::ClickFocus);

    vbUsername->setArrowType(Qt::DownArrow);
    vbUsername->setTextElideMode(Qt::ElideRight);
    VFont::adapt(vbUsername, VFont::VFontType(VFont::Huge | VFont::Bold | VFont::White));

    const QString pictureTip
        = tr("Your avatar picture. You can change it, simply by dropping image files onto it.");
    vaUserPic->setType(VContactAvatar::avtShadow);
    vaUserPic->setStretchPicture(true);
    vaUserPic->setContact(VContact::currentUser());
    vaUserPic->setToolTip(pictureTip);
    vaUserSmallPic->setType(VContactAvatar::avtStandard);
    vaUserSmallPic->setFrameGage(1);
    vaUserSmallPic->setStretchPicture(true);
    vaUserSmallPic->setContact(VContact::currentUser());
    vaUserSmallPic->setToolTip(pictureTip);

    vbOpenMenu->setIcon(QIcon(QStringLiteral(":/header-menu-17x20.png")));
    vaUserSmallPic->hide();
    pbGotoPhone2->hide();
    vbOpenMenu->hide();

    m_nicknameMapper = new VContactSignalMapper(this);
    m_nicknameMapper->setContact(VContact::currentUser());
    // The mapper answers the connection with the current nickname.
    connect(m_nicknameMapper, &VContactSignalMapper::nicknameChanged, this,
        &VorlynUserInfoPanel::onCurrentNicknameChanged);
    connect(
        leStatusView, &VStatusView::statusSelected, this, &VorlynUserInfoPanel::onStatusSelected);

    bool ownInformation = true;
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        m_autoHideMenu = settings.value(autoHideMenuKey(), false).toBool();
        ownInformation = settings.value(ownInformationKey(), true).toBool();
    }
    if (ownInformation)
        expand();
    else
        squeeze();
}

VorlynUserInfoPanel::~VorlynUserInfoPanel()
{
    if (m_menuTimer != -1)
        killTimer(m_menuTimer);
}

void VorlynUserInfoPanel::expand()
{
    if (m_expanded)
        return;
    setType(VStyle::VPE_UserInfoPanelBackI);
    vaUserPic->show();
    pbGotoPhone->show();
    vbUsername->show();
    hsLayout1->setEnabled(true);
    vaUserSmallPic->hide();
    pbGotoPhone2->hide();
    vbOpenMenu->hide();
    mainLayout->setContentsMargins(4, 4, 4, 8);
    mainLayout->update();
    updateGeometry();
    m_expanded = true;
    saveSettings();
}

void VorlynUserInfoPanel::squeeze()
{
    if (!m_expanded)
        return;
    setType(VStyle::VPE_UserInfoPanelBack);
    vaUserPic->hide();
    pbGotoPhone->hide();
    vbUsername->hide();
    hsLayout1->setEnabled(false);
    vaUserSmallPic->show();
    pbGotoPhone2->show();
    vbOpenMenu->show();
    mainLayout->setContentsMargins(4, 1, 4, 8);
    mainLayout->update();
    updateGeometry();
    m_expanded = false;
    saveSettings();
}

void VorlynUserInfoPanel::saveSettings()
{
    if (!VCommMain::Instance().isOnline())
        return;
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(ownInformationKey(), m_expanded);
    settings.setValue(autoHideMenuKey(), m_autoHideMenu);
}

void VorlynUserInfoPanel::onStatusSelected(Vo::CommunicationChannelStatus status)
{
    switch (status) {
    case Vo::ChannelOnline:
        Q_EMIT changeUserStatus(VProtocolMessage::US_ONLINE);
        break;
    case Vo::ChannelAway:
        Q_EMIT changeUserStatus(VProtocolMessage::US_AWAY);
        break;
    case Vo::ChannelDoNotDisturb:
        Q_EMIT changeUserStatus(VProtocolMessage::US_DONOTDISTURB);
        break;
    case Vo::ChannelInvisible:
        Q_EMIT changeUserStatus(VProtocolMessage::US_INVISIBLE);
        break;
    case Vo::ChannelOffline:
        Q_EMIT changeUserStatus(VProtocolMessage::US_OFFLINE);
        break;
    default:
        VDEBUG("mainwindow") << "Status" << int(status) << "not possible";
        break;
    }
}

void VorlynUserInfoPanel::onCurrentNicknameChanged(const QString &text)
{
    vbUsername->setText(text);
}

void VorlynUserInfoPanel::on_pbGotoPhone_clicked()
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
}

void VorlynUserInfoPanel::on_pbGotoPhone2_clicked()
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
}

void VorlynUserInfoPanel::on_vbUsername_clicked()
{
    popupMenu(vbUsername);
}

void VorlynUserInfoPanel::on_vbOpenMenu_clicked()
{
    popupMenu(vbOpenMenu);
}

void VorlynUserInfoPanel::popupMenu(QWidget *button)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_actChangePicture = m_menu->addAction(QIcon(QStringLiteral(":/change_picture-16x16.png")),
            tr("Change your picture"), this, &VorlynUserInfoPanel::changePicture);
        m_actEditProfile = m_menu->addAction(QIcon(QStringLiteral(":/edit_profile-16x16.png")),
            tr("Edit your profile"), this, &VorlynUserInfoPanel::editProfile);
        m_actProfileWebpage
            = m_menu->addAction(QIcon(QStringLiteral(":/edit_webprofile-16x16.png")),
                tr("Your profile web page"), this, &VorlynUserInfoPanel::gotoProfileWebpage);
    }
    m_menu->popup(button->mapToGlobal(QPoint(0, 0)) + QPoint(0, button->height() + 1));
}

void VorlynUserInfoPanel::editProfile()
{
    VComponentLauncher::emitOpenOwnProfileDialog(VComponentLauncher::OwnProfileWidget(1));
}

void VorlynUserInfoPanel::gotoProfileWebpage()
{
    VComponentLauncher::emitOpenOwnProfileDialog(VComponentLauncher::OwnProfileWidget(2));
}

void VorlynUserInfoPanel::setFileChooser(FileChooser chooser)
{
    m_fileChooser = std::move(chooser);
}

void VorlynUserInfoPanel::changePicture()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    //: don't remove the brackets around %1
    const QString filter = tr("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
    const QString caption = tr("Open");
    const QString file = m_fileChooser
        ? m_fileChooser(this, caption, QDir::homePath(), filter)
        : QFileDialog::getOpenFileName(this, caption, QDir::homePath(), filter);
    if (file.isEmpty())
        return;
    QPixmap pixmap;
    // A file that is no picture would otherwise clear the own picture.
    if (!pixmap.load(file)) {
        VDEBUG("mainwindow") << "The chosen file is no readable picture";
        return;
    }
    const QByteArray bytes
        = VAvatarPicture::createLargePixmap(VAvatarPicture::pixmapToByteArray(pixmap));
    // The user's own choice: the write protection of the own record guards against writes
    // nobody asked for, not against this one (the avatar's drop does the same).
    VContact own = VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    if (!own.setPicture(bytes))
        VDEBUG("mainwindow") << "The own picture could not be stored";
}

void VorlynUserInfoPanel::setMenuTimerInterval(int milliseconds)
{
    m_menuTimerInterval = milliseconds;
    if (m_menuTimer != -1) {
        killTimer(m_menuTimer);
        m_menuTimer = startTimer(m_menuTimerInterval);
    }
}

void VorlynUserInfoPanel::setMenuBar(QMenuBar *bar, const QList<QMenu *> &menus)
{
    m_menuBar = bar;
    if (m_autoHideMenu && bar)
        bar->hide();
    m_menus.clear();
    for (QMenu *menu : menus)
        m_menus.append(menu);
    if (m_menuTimer != -1)
        killTimer(m_menuTimer);
    m_menuTimer = startTimer(m_menuTimerInterval);
}

void VorlynUserInfoPanel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_menuTimer) {
        checkMenuBar();
        return;
    }
    VSexyBack::timerEvent(event);
}

void VorlynUserInfoPanel::checkMenuBar()
{
    bool on = m_autoHideMenu;
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        on = settings.value(autoHideMenuKey(), m_autoHideMenu).toBool();
    }
    if (!m_menuBar)
        return;
    if (!on) {
        if (m_menuBar->isHidden())
            m_menuBar->show();
        return;
    }
    QWidget *base = parentWidget();
    const QPoint mouse = base ? base->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    const QRect panel = geometry();
    bool menuOpen = m_menu && m_menu->isVisible();
    for (const QPointer<QMenu> &menu : std::as_const(m_menus)) {
        if (menu && menu->isVisible())
            menuOpen = true;
    }
    if (m_menuBar->isVisible() && !underMouse() && !m_menuBar->underMouse()
        && mouse.y() >= panel.top() && !panel.contains(mouse) && !leStatusView->isPopupVisible()
        && !menuOpen) {
        m_menuBar->hide();
    } else if (m_menuBar->isHidden() && underMouse()
        && mouse.y() < panel.top() + panel.height() - 4) {
        m_menuBar->show();
    }
}

void VorlynUserInfoPanel::setAutoHideMenu(bool on)
{
    m_autoHideMenu = on;
    checkMenuBar();
    saveSettings();
}

} // namespace vorlyn
