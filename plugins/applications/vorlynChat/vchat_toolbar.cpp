// The chat window's message tool bar: its buttons and menus, their layout per kind of
// conversation, and the feature requests that leave the window as action commands.
#include "vchat.h"

#include "multichatstart.h"
#include "vchattab.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vfont.h"
#include "vnoticepopup.h"
#include "vshakewidget.h"
#include "vstatusbar.h"
#include "vtoolbar.h"
#include "vtooltip.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace vorlyn {

namespace {

QAction *toolBarMenuAction(QObject *parent, const QString &icon, const QString &text)
{
    auto *action = new QAction(QIcon(icon), text, parent);
    // The menus have no parent of their own: each lives as long as its button.
    auto *menu = new QMenu;
    QObject::connect(action, &QObject::destroyed, menu, &QObject::deleteLater);
    action->setMenu(menu);
    return action;
}

void openMenuAtOnce(VToolBar *toolBar, QAction *action)
{
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
        button->setPopupMode(QToolButton::InstantPopup);
}

} // namespace

void VChat::buildToolBar(bool plain)
{
    m_toolBar = new VToolBar(this);
    m_toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    m_toolBar->setWindowTitle(QStringLiteral("vorlyn message toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->removeContactAction(VContactActionList::EType(0));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setContact(VContact::currentUser());

    m_chatAction = toolBarMenuAction(this, QStringLiteral(":/chat-24x24.png"), tr("Chat"));
    m_chatAction->setToolTip(VToolTip::compose(tr("Chat"), QStringLiteral(":/chat-24x24.png")));
    QMenu *chatMenu = m_chatAction->menu();
    m_historyAction = chatMenu->addAction(
        QIcon(QStringLiteral(":/infocenter-16x16.png")), tr("History"), this, &VChat::slotInfoCenter);
    m_shakeAction = chatMenu->addAction(QIcon(QStringLiteral(":/shake-24x24.png")),
        tr("Shake other chat window"));
    m_privateSessionAction = chatMenu->addAction(
        QIcon(QStringLiteral(":/privat_session_off-24x24.png")), tr("Start private session"));
    m_textStyleAction = plain
        ? chatMenu->addAction(QIcon(QStringLiteral(":/format_enabled-24x24.png")),
            tr("Enable Text Styles"), this, &VChat::slotChangeFormat)
        : chatMenu->addAction(QIcon(QStringLiteral(":/format_disabled-24x24.png")),
            tr("Disable text styles"), this, &VChat::slotChangeFormat);
    m_toolBar->addAction(m_chatAction, VToolBar::LeftPart);

    m_callAction = toolBarMenuAction(this, QStringLiteral(":/phone_vchat-24x24.png"), tr("Call"));
    m_callContactActions = new VContactActionList(this);
    m_callContactActions->setMenu(m_callAction->menu());
    m_toolBar->addAction(m_callAction, VToolBar::LeftPart);

    m_sendAction = toolBarMenuAction(this, QStringLiteral(":/filetransfer-24x24.png"), tr("Send"));
    QMenu *sendMenu = m_sendAction->menu();
    m_fileAction = sendMenu->addAction(QIcon(QStringLiteral(":/filetransfer-16x16.png")),
        tr("File"), this, &VChat::slotFileTransfer);
    m_screenshotAction = sendMenu->addAction(QIcon(QStringLiteral(":/screenshot-16x16.png")),
        tr("Screenshot"), this, &VChat::slotScreenshotTimer);
    m_picturesAction
        = sendMenu->addAction(QIcon(QStringLiteral(":/pictures-24x24.png")), tr("Pictures"));
    m_toolBar->addAction(m_sendAction, VToolBar::LeftPart);

    m_multiAction
        = toolBarMenuAction(this, QStringLiteral(":/multi_icon_chat-24x24.png"), tr("Multi"));
    m_multiContactActions = new VContactActionList(this);
    m_multiContactActions->setMenu(m_multiAction->menu());
    m_toolBar->addAction(m_multiAction, VToolBar::LeftPart);

    m_addAction = new QAction(QIcon(QStringLiteral(":/add_user-24x24.png")), tr("Add"), this);
    connect(m_addAction, &QAction::triggered, this, &VChat::slotAddTimer);
    m_toolBar->addAction(m_addAction, VToolBar::RightPart);
    m_toolBar->removeAction(m_addAction);

    for (QAction *button : { m_chatAction, m_callAction, m_sendAction, m_multiAction })
        openMenuAtOnce(m_toolBar, button);
    connectFeatureActions(false);
}

void VChat::connectFeatureActions(bool notices)
{
    QAction *actions[] = { m_privateSessionAction, m_picturesAction, m_shakeAction,
        m_desktopSharingAction };
    for (QAction *action : actions) {
        if (action)
            disconnect(action, nullptr, nullptr, nullptr);
    }
    if (notices) {
        connect(m_privateSessionAction, &QAction::triggered, this, &VChat::slotNoHistoryLog);
        connect(m_picturesAction, &QAction::triggered, this, &VChat::slotNoSlideshow);
        connect(m_shakeAction, &QAction::triggered, this, &VChat::slotNoShake);
        if (m_desktopSharingAction)
            connect(m_desktopSharingAction, &QAction::triggered, this,
                &VChat::slotNoDesktopSharing);
    } else {
        connect(m_privateSessionAction, &QAction::triggered, this, &VChat::slotHistoryLogTimer);
        connect(m_picturesAction, &QAction::triggered, this, &VChat::slotSlideshowTimer);
        connect(m_shakeAction, &QAction::triggered, this, &VChat::slotShakeTimer);
        if (m_desktopSharingAction)
            connect(m_desktopSharingAction, &QAction::triggered, this,
                &VChat::slotDesktopSharingTimer);
    }
}

void VChat::setToolbarMode(int mode)
{
    if (mode == m_toolbarMode)
        return;
    if ((m_toolbarMode == 0 && mode == 1) || (m_toolbarMode == 1 && mode == 0)) {
        connectFeatureActions(mode == 1);
        m_toolbarMode = mode;
        return;
    }
    m_toolBar->clear(0);
    VChatTab *tab = currentChatTab();
    const VContact contact = tab ? tab->contact() : VContact();
    switch (mode) {
    case 0:
    case 1:
    case 4:
        m_toolBar->addAction(m_chatAction, VToolBar::LeftPart);
        m_shakeAction->setVisible(mode != 4);
        m_privateSessionAction->setVisible(mode != 4);
        if (mode != 4)
            m_toolBar->addAction(m_callAction, VToolBar::LeftPart);
        m_toolBar->addAction(m_sendAction, VToolBar::LeftPart);
        m_toolBar->addAction(m_multiAction, VToolBar::LeftPart);
        for (QAction *button : { m_chatAction, m_callAction, m_sendAction, m_multiAction })
            openMenuAtOnce(m_toolBar, button);
        if (mode == 4) {
            m_toolBar->addAction(m_addAction, VToolBar::RightPart);
            connectFeatureActions(false);
            m_multiContactActions->setContact(contact);
        } else {
            connectFeatureActions(mode == 1);
        }
        break;
    case 2: {
        m_toolBar->addAction(m_textStyleAction, VToolBar::LeftPart);
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_textStyleAction)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (!m_addToContactListAction) {
            m_addToContactListAction
                = new QAction(QIcon(QStringLiteral(":/authorisierung-24x24.png")), QString(), this);
            m_addToContactListAction->setToolTip(VToolTip::compose(
                tr("Add to contact list"), QStringLiteral(":/authorisierung-24x24.png")));
            connect(m_addToContactListAction, &QAction::triggered, this, &VChat::askToAuthUser);
        }
        m_toolBar->addAction(m_addToContactListAction, VToolBar::LeftPart);
        if (auto *button
            = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_addToContactListAction)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_toolBar->setContact(contact);
        break;
    }
    case 3: {
        m_toolBar->addSeparator(VToolBar::LeftPart);
        if (!m_widgetIconLabel) {
            m_widgetIconLabel = new QLabel(m_toolBar);
            m_widgetIconLabel->setPixmap(QPixmap(QStringLiteral(":/widget-24x24.png")));
            m_widgetIconAction = m_toolBar->addWidget(m_widgetIconLabel, VToolBar::LeftPart);
        } else {
            m_toolBar->addAction(m_widgetIconAction, VToolBar::LeftPart);
        }
        if (!m_widgetCaptionLabel) {
            m_widgetCaptionLabel = new QLabel(m_toolBar);
            m_widgetCaptionLabel->setTextFormat(Qt::RichText);
            m_widgetCaptionAction = m_toolBar->addWidget(m_widgetCaptionLabel, VToolBar::LeftPart);
        } else {
            m_toolBar->addAction(m_widgetCaptionAction, VToolBar::LeftPart);
        }
        const QString city = QStringLiteral("<b>&raquo;") + contact.privateCity().toHtmlEscaped()
            + QStringLiteral("&laquo;</b>");
        m_widgetCaptionLabel->setText(QStringLiteral("&nbsp;&nbsp;&nbsp;")
            + VFont::htmlFontTag(VFont::VFontType(1040), true)
            + tr("Chat about Widget %1 with <b>%2</b>")
                  .arg(city, contact.nickname().toHtmlEscaped())
            + VFont::htmlFontTag(VFont::VFontType(1040), false));
        break;
    }
    default:
        break;
    }
    m_toolbarMode = mode;
}

void VChat::updateSendActions()
{
    if (m_toolbarMode != 0 && m_toolbarMode != 1 && m_toolbarMode != 4)
        return;
    m_fileAction->setVisible(m_toolbarMode == 0 || m_toolbarMode == 1);
    m_picturesAction->setVisible(m_toolbarMode == 0 || m_toolbarMode == 4);
}

void VChat::updateTextStyleAction()
{
    VChatTab *tab = currentChatTab();
    if (tab && tab->isTextStylesDisabled()) {
        m_textStyleAction->setText(tr("Enable Text Styles"));
        m_textStyleAction->setIcon(QIcon(QStringLiteral(":/format_enabled-24x24.png")));
    } else {
        m_textStyleAction->setText(tr("Disable Text Styles"));
        m_textStyleAction->setIcon(QIcon(QStringLiteral(":/format_disabled-24x24.png")));
    }
}

QPoint VChat::toolbarActionPosition(QAction *action) const
{
    QWidget *button = m_toolBar->widgetForAction(action);
    return button ? button->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
}

void VChat::slotChangeFormat()
{
    VChatTab *tab = currentChatTab();
    if (!tab)
        return;
    const bool wasDisabled = tab->isTextStylesDisabled();
    tab->setTextStylesDisabled(!wasDisabled);
    updateTextStyleAction();
    m_statusBar->showMessage(
        wasDisabled ? tr("Text style has enabled.") : tr("Text style has disabled."), 2000);
}

void VChat::slotCardLogHistory(bool on)
{
    if (on) {
        m_privateSessionAction->setIcon(QIcon(QStringLiteral(":/privat_session-24x24.png")));
        m_privateSessionAction->setText(tr("End Private Session"));
    } else {
        m_privateSessionAction->setIcon(QIcon(QStringLiteral(":/privat_session_off-24x24.png")));
        m_privateSessionAction->setText(tr("Start Private Session"));
    }
}

void VChat::slotShakeTimer() { QTimer::singleShot(20, this, &VChat::slotShake); }
void VChat::slotHistoryLogTimer() { QTimer::singleShot(20, this, &VChat::slotHistoryLog); }
void VChat::slotScreenshotTimer() { QTimer::singleShot(20, this, &VChat::slotScreenshot); }
void VChat::slotSlideshowTimer() { QTimer::singleShot(20, this, &VChat::slotSlideshow); }
void VChat::slotDesktopSharingTimer() { QTimer::singleShot(20, this, &VChat::slotDesktopSharing); }
void VChat::slotAddTimer() { QTimer::singleShot(20, this, &VChat::slotAdd); }

void VChat::slotInfoCenter() { Q_EMIT action(QStringLiteral("infocenter"), m_currentIndex); }
void VChat::slotHistoryLog() { Q_EMIT action(QStringLiteral("log"), m_currentIndex); }
void VChat::slotScreenshot() { Q_EMIT action(QStringLiteral("screenshot"), m_currentIndex); }
void VChat::slotSlideshow() { Q_EMIT action(QStringLiteral("slideshow"), m_currentIndex); }
void VChat::slotFileTransfer() { Q_EMIT action(QStringLiteral("filetransfer"), m_currentIndex); }
void VChat::askToAuthUser() { Q_EMIT action(QStringLiteral("askToAuthUser"), m_currentIndex); }

void VChat::slotDesktopSharing()
{
    Q_EMIT action(QStringLiteral("desktopsharing"), m_currentIndex);
}

void VChat::slotNoDesktopSharing()
{
    Q_EMIT action(QStringLiteral("desktopsharing"), m_currentIndex);
}

void VChat::slotShake()
{
    auto *shaker = new VShakeWidget(this);
    shaker->shakeWidget();
    Q_EMIT action(QStringLiteral("shake"), m_currentIndex);
}

void VChat::slotAdd()
{
    if (m_toolbarMode == 4) {
        Q_EMIT action(QStringLiteral("add"), m_currentIndex);
        return;
    }
    MultiChatStart dialog;
    dialog.setTabIndex(m_currentIndex);
    connect(&dialog, &MultiChatStart::sendStart, this, &VChat::action);
    dialog.exec();
}

void VChat::showNotice(
    QAction *anchor, const QString &picture, const QString &title, const QString &text)
{
    VChatTab *tab = currentChatTab();
    auto *notice = new VNotice(toolbarActionPosition(anchor), QPixmap(picture), title, text,
        tab ? tab->contact() : VContact(), this);
    notice->show();
}

void VChat::slotNoHistoryLog()
{
    showNotice(m_chatAction, QStringLiteral(":/privat_session_off-24x24.png"),
        tr("Private Session"),
        tr("Die Funktion, eine private Session zu starten, ist nur gemeinsam mit registrierten "
           "vorlynUsern zu verwenden."));
}

void VChat::slotNoSlideshow()
{
    showNotice(m_sendAction, QStringLiteral(":/pictures-24x24.png"), tr("Slideshow"),
        tr("Die Funktion, eine Slideshow zu starten, ist nur gemeinsam mit registrierten "
           "vorlynUsern zu verwenden."));
}

void VChat::slotNoShake()
{
    showNotice(m_chatAction, QStringLiteral(":/shake-24x24.png"), tr("Shake Widget"),
        tr("You can only shake the widget with a registered vorlyn user."));
}

} // namespace vorlyn
