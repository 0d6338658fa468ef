#include "vchat.h"

#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vinputtextwidget.h"
#include "vo.h"
#include "vsexyback.h"
#include "vstatusbar.h"
#include "vtabbar.h"
#include "vtooltip.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

int s_chatWindowCount = 0;

} // namespace

VChat::VChat(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *back = new VSexyBack(this);
    back->setType(VStyle::VPE_MultiChatTabBarWholeBack);
    back->hide();
    m_tabBarBack = back;
    m_tabBar = new VTabBar(back);
    m_tabBar->setDrawBase(true);
    m_tabBar->setElideMode(Qt::ElideRight);
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setStretchTabs(true);
    m_tabBar->setMaxStretchSpan(132);
    m_tabBar->setBuddyId(QVariant(++s_chatWindowCount));
    connect(m_tabBar, &QTabBar::currentChanged, this, &VChat::slotChanged);
    auto *barLayout = new QHBoxLayout(back);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(7, 7, 7, 0);
    barLayout->addWidget(m_tabBar);

    m_stack = new QStackedWidget(this);
    m_stack->setAutoFillBackground(false);
    m_statusBar = new VStatusBar(this);
    m_statusBar->setMessagesEnabled(true);

    layout->addWidget(back);
    layout->addWidget(m_stack);
    layout->addWidget(m_statusBar);

    setMinimumSize(480, 350);
    resize(580, 450);
    setWindowIcon(QIcon(QStringLiteral(":/multichat-128x128.png")));
}

VChat::~VChat() = default;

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
    if (m_stack->count() == 2)
        m_tabBarBack->show();
    if (VChatTab *current = currentChatTab())
        setWindowTitle(current->title());
}

VChatTab *VChat::takeChatTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return nullptr;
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

void VChat::setToolbarMode(int mode)
{
    // The message tool bar that lays itself out by the mode is not part of this window yet; the
    // mode is kept for it.
    m_toolbarMode = mode;
}

void VChat::updateSendActions()
{
    // The Send menu's actions belong to the message tool bar, which this window does not hold
    // yet: nothing to update.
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
    m_stack->setCurrentIndex(index);
    m_currentIndex = index;
    VChatTab *tab = m_tabs.at(index);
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
    if (contact.newChatMessage().isValid())
        contact.setNewChatMessage(false);
    setWindowTitle(tab->title());
    if (tab->inputWidget())
        tab->inputWidget()->setFocusToTextEdit();
    updateSendActions();
}

} // namespace vorlyn
