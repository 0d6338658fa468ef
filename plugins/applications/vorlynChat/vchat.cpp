#include "vchat.h"

#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vdesktop.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextwidget.h"
#include "vlinkbutton.h"
#include "vo.h"
#include "voperatingsystem.h"
#include "vorlynteam.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vstatusbar.h"
#include "vtabbar.h"
#include "vtextbrowser.h"
#include "vline.h"
#include "vtooltip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

int s_chatWindowCount = 0;

bool isTeamAccount()
{
    return VorlynTeam::instance()->isVorlynTeamAccount();
}

} // namespace

VChat::VChat(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bool plain = false;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        plain = settings.value(QStringLiteral("plain"), false).toBool();
        settings.endGroup();
        buildToolBar(plain);
    }

    m_tabBarBack = new VSexyBack(this);
    m_tabBarBack->setType(VStyle::VPE_MultiChatTabBarWholeBack);
    m_tabBarBack->addLine(VLine(QPen(VPalette::color(62)), Qt::AlignLeft | Qt::AlignBottom,
        QPoint(0, 0), Qt::AlignLeft | Qt::AlignBottom, QPoint(66, 0)));
    m_tabBarBack->hide();
    m_tabBar = new VTabBar(m_tabBarBack);
    VStyle::induceSpecialStyling(m_tabBar, VStyle::VSpecialStylingType(1018));
    m_tabBar->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabBar->setDrawBase(true);
    m_tabBar->setElideMode(Qt::ElideRight);
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setStretchTabs(true);
    m_tabBar->setMaxStretchSpan(132);
    // Windows never take each other's tabs through their bars: a tab dragged to another window
    // reaches that window's drop handling.
    m_tabBar->setBuddyId(QVariant(++s_chatWindowCount));
    connect(m_tabBar, &QTabBar::currentChanged, this, &VChat::slotChanged);
    connect(m_tabBar, &QWidget::customContextMenuRequested, this, &VChat::tabBarContextMenu);
    connect(m_tabBar, &VTabBar::atTabInserted, this, &VChat::changeTabs);
    connect(m_tabBar, &VTabBar::atTabAboutToBeClosed, this, &VChat::beforeCloseTab);
    connect(m_tabBar, &VTabBar::atTabClosed, this,
        qOverload<int, VTabBar::VTabBarClosingCause>(&VChat::closeTab));
    auto *barLayout = new QHBoxLayout(m_tabBarBack);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(7, 7, 7, 0);
    barLayout->addWidget(m_tabBar);

    m_stack = new QStackedWidget(this);
    m_stack->setAutoFillBackground(false);
    m_statusBar = new VStatusBar(this);
    m_statusBar->setMessagesEnabled(true);

    layout->addWidget(m_tabBarBack);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_stack);
    layout->addWidget(m_statusBar);

    const bool team = isTeamAccount();
    if (!team) {
        m_advertisement = new VLinkButton(m_statusBar);
        m_advertisement->setContentsMargins(5, 0, 0, 0);
        m_advertisement->hide();
        VFont::adapt(m_advertisement, VFont::VFontType(VFont::Bold | VFont::Medium | VFont::Blue));
        connect(m_advertisement, &QAbstractButton::clicked, this,
            [] { VComponentCommunication::emitOpenAdvertisement(); });
        connect(VComponentCommunication::instance(),
            &VComponentCommunication::showAdvertisementText, this, &VChat::showCommercial);
        auto *container = new QWidget(m_statusBar);
        auto *containerLayout = new QHBoxLayout(container);
        containerLayout->setContentsMargins(0, 0, 0, 0);
        containerLayout->addStretch();
        containerLayout->addWidget(m_advertisement);
        m_statusBar->insertWidget(0, container, 1);
    }

    setMinimumSize(480, 350);
    resize(580, 450);
    VDesktop::setCentered(this);
    setWindowIcon(QIcon(QStringLiteral(":/multichat-128x128.png")));
    m_toolbarMode = 0;

    if (!team)
        VComponentCommunication::emitFetchAdvertisement();

    auto shortcut = [this](const QKeySequence &key, void (VChat::*slot)()) {
        auto *s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(VOperatingSystem::keySequence(VOperatingSystem::PreviousTabKey),
        &VChat::slotSwitchToPreviousTab);
    shortcut(VOperatingSystem::keySequence(VOperatingSystem::NextTabKey),
        &VChat::slotSwitchToNextTab);
    // On X11 the window manager usually takes this key itself and sends a close instead, which
    // runs closeEvent.
    shortcut(VOperatingSystem::keySequence(VOperatingSystem::CloseWindowKey),
        &VChat::slotKickSomeShit);
    shortcut(QKeySequence(Qt::Key_F6), &VChat::slotSetFocusToTextEdit);
    shortcut(QKeySequence(Qt::Key_F9), &VChat::slotAddSmiley);
    VorlynUtilities::closeViaEscKey(this, SLOT(slotKickSomeShit()));
}

VChat::~VChat()
{
    Q_EMIT windowEnding();
}

void VChat::addChatTab(VChatTab *tab)
{
    if (!tab)
        return;
    tab->setChat(this);
    m_tabs.append(tab);
    m_stack->addWidget(tab);
    const int index = m_tabBar->addTab(QString());
    updateChatTabData(tab);
    m_tabBar->setTabCloseable(index, true);
    m_tabBar->setTabDragable(index, true);
    updateChatTab(tab);
    if (m_stack->count() == 2) {
        m_tabBarBack->show();
        if (VTextBrowser *output = m_tabs.first()->outputView())
            output->verticalScrollBar()->setValue(output->verticalScrollBar()->maximum());
    }
    if (VChatTab *current = currentChatTab())
        setWindowTitle(current->title());
}

VChatTab *VChat::takeChatTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return nullptr;
    if (VChatTab *current = chatTab(m_currentIndex))
        disconnect(current, &VChatTab::logHistory, this, &VChat::slotCardLogHistory);
    m_currentIndex = -1;
    VChatTab *tab = m_tabs.takeAt(index);
    m_stack->removeWidget(tab);
    {
        // The bar's own index changes do not select a page while the tab leaves.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->removeTab(index);
    }
    if (m_currentIndex < 0 && m_tabBar->count() > 0) {
        m_tabBar->setCurrentIndex(0);
        slotChanged(0);
    }
    if (m_tabs.size() == 1)
        m_tabBarBack->hide();
    disconnect(this, nullptr, tab, nullptr);
    return tab;
}

void VChat::deleteChatTab(VChatTab *tab)
{
    deleteChatTab(indexOfChatTab(tab));
}

void VChat::deleteChatTab(int index)
{
    if (VChatTab *tab = takeChatTab(index))
        tab->deleteLater();
}

void VChat::updateChatTab(VChatTab *tab)
{
    const int index = indexOfChatTab(tab);
    if (index < 0)
        return;
    const VContact contact = tab->contact();
    if (tab->chatKind() == 4) {
        m_tabBar->setTabText(index, tr("MultiChat"));
        m_tabBar->setTabToolTip(index, tr("MultiChat"));
    } else {
        QString text = contact.nickname();
        text.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (text.size() > 15)
            text = text.left(12) + QStringLiteral(" ...");
        m_tabBar->setTabText(index, text);
        m_tabBar->setTabToolTip(index, VToolTip::compose(contact, QString()));
    }
    if (contact.newChatMessage().isValid()) {
        static const QIcon newMessage(QStringLiteral(":/new_mail-12x12.png"));
        m_tabBar->setTabIcon(index, newMessage);
        m_tabBar->setTabHighlighted(index, contact.value(Vo::InternalBlinkRole).toInt() % 2 == 0);
        return;
    }
    m_tabBar->setTabHighlighted(index, false);
    const int kind = tab->chatKind();
    const bool stranger
        = kind >= 2 && kind <= 5 && tab->inputWidget() && !tab->inputWidget()->isReadOnly();
    const QIcon icon = stranger
        ? VCommunicationChannel::statusIcon(Vo::ChannelOnline, Vo::CommunicationChannelType(-1))
        : VCommunicationChannel::statusIcon(
            tab->defaultRovedavovChannel().status(), tab->defaultRovedavovChannel().type());
    m_tabBar->setTabIcon(index, QIcon(icon.pixmap(12, 12)));
}

void VChat::updateChatTabData(VChatTab *tab)
{
    const int index = indexOfChatTab(tab);
    if (index >= 0)
        m_tabBar->setTabData(index, tab->tabData());
}

void VChat::setCurrentChatTab(VChatTab *tab)
{
    const int index = m_stack->indexOf(tab);
    if (index >= 0)
        m_tabBar->setCurrentIndex(index);
}

void VChat::setCurrentTabIndex(int index)
{
    m_tabBar->setCurrentIndex(index);
}

bool VChat::isCurrentChatTab(const VChatTab *tab) const
{
    return tab && m_stack->currentWidget() == tab;
}

VChatTab *VChat::currentChatTab() const
{
    return chatTab(m_tabBar->currentIndex());
}

VChatTab *VChat::chatTab(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr;
}

int VChat::indexOfChatTab(const VChatTab *tab) const
{
    return int(m_tabs.indexOf(const_cast<VChatTab *>(tab)));
}

void VChat::slotChanged(int index)
{
    if (index >= m_tabs.size())
        return;
    if (index == -1) {
        m_currentIndex = -1;
        return;
    }
    if (index == m_currentIndex)
        return;
    if (VChatTab *previous = chatTab(m_currentIndex))
        disconnect(previous, &VChatTab::logHistory, this, &VChat::slotCardLogHistory);
    m_stack->setCurrentIndex(index);
    m_currentIndex = index;
    VChatTab *tab = m_tabs.at(index);
    connect(tab, &VChatTab::logHistory, this, &VChat::slotCardLogHistory, Qt::UniqueConnection);
    m_multiContactActions->setContact(tab->contact());
    m_multiContactActions->loadMultiContact(false);
    m_callContactActions->setContact(tab->contact());
    switch (tab->chatKind()) {
    case 0:
        setToolbarMode(0);
        break;
    case 5:
        setToolbarMode(3);
        break;
    case 2:
    case 3:
        setToolbarMode(2);
        break;
    case 4:
        setToolbarMode(4);
        break;
    default:
        setToolbarMode(1);
        break;
    }
    const VContact contact = tab->contact();
    if (tab->chatKind() >= 0 && tab->chatKind() <= 3)
        m_toolBar->setContact(contact);
    if (contact.newChatMessage().isValid())
        contact.setNewChatMessage(false);
    slotCardLogHistory(tab->isPrivateSession());
    updateTextStyleAction();
    setWindowTitle(tab->title());
    if (tab->inputWidget())
        tab->inputWidget()->setFocusToTextEdit();
    if (m_toolbarMode == 0 || m_toolbarMode == 1)
        m_callContactActions->loadCallMenu(true);
    updateSendActions();
}

void VChat::slotSwitchToNextTab()
{
    const int count = m_tabBar->count();
    if (count == 0)
        return;
    const int next = m_tabBar->currentIndex() + 1;
    m_tabBar->setCurrentIndex(next >= count ? 0 : next);
}

void VChat::slotSwitchToPreviousTab()
{
    const int count = m_tabBar->count();
    if (count == 0)
        return;
    const int previous = m_tabBar->currentIndex() - 1;
    m_tabBar->setCurrentIndex(previous < 0 ? count - 1 : previous);
}

void VChat::tabBarContextMenu(const QPoint &pos)
{
    m_contextIndex = m_tabBar->tabAt(pos);
    if (m_contextIndex < 0)
        return;
    QMenu menu;
    menu.addAction(tr("Close"), this, qOverload<>(&VChat::closeTab));
    menu.addAction(tr("Show chat in own window"), this, &VChat::tabInOwnWindow);
    if (m_tabs.size() > 2)
        menu.addAction(tr("All chats in own window"), this, qOverload<>(&VChat::sendCollapsChat));
    menu.exec(m_tabBar->mapToGlobal(pos));
}

void VChat::tabInOwnWindow()
{
    Q_EMIT sendCollapsChat(m_contextIndex, QPoint(0, 0));
}

void VChat::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
    QWidget::changeEvent(event);
}

void VChat::slotEndBlinking()
{
    if (VChatTab *tab = currentChatTab()) {
        const VContact contact = tab->contact();
        if (contact.newChatMessage().isValid())
            contact.setNewChatMessage(false);
    }
}

void VChat::slotSetFocusToTextEdit()
{
    if (VChatTab *tab = currentChatTab(); tab && tab->inputWidget())
        tab->inputWidget()->setFocusToTextEdit();
}

void VChat::slotAddSmiley()
{
    if (VChatTab *tab = currentChatTab(); tab && tab->inputWidget()
        && tab->inputWidget()->smileyPicker())
        tab->inputWidget()->smileyPicker()->addSmiley();
}

void VChat::slotToolbarTimer()
{
    QTimer::singleShot(20, this, &VChat::slotToolbar);
}

void VChat::slotToolbar()
{
    m_toolBar->setVisible(!m_toolBar->isVisible());
}

void VChat::slotNoAddUser() { }

void VChat::showCommercial(const QString &text)
{
    if (!m_advertisement || isTeamAccount())
        return;
    m_advertisement->setText(text);
    m_advertisement->setVisible(!text.isEmpty());
    if (m_statusBar->logoEnabled()) {
        m_statusBar->setLogoEnabled(false);
        m_statusBar->update();
    }
}

} // namespace vorlyn
