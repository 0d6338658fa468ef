// Closing conversation tabs and whole chat windows, and the remembered window geometry.
#include "vchat.h"

#include "vchattab.h"
#include "vcontact.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"
#include "vsettings.h"
#include "vsexyback.h"

#include <QCloseEvent>
#include <QStackedWidget>

namespace vorlyn {

namespace {

bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return VMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}

bool inputIsReadOnly(const VChatTab *tab)
{
    return !tab->inputWidget() || tab->inputWidget()->isReadOnly();
}

} // namespace

void VChat::saveGeometryOf(int index)
{
    VChatTab *tab = chatTab(index);
    if (!tab)
        return;
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    const bool tabbed = settings.value(QStringLiteral("tabbedchat"), true).toBool();
    const int kind = tab->chatKind();
    if (!tabbed) {
        if (kind == 0 || kind == 1)
            settings.setValue(QStringLiteral("chat_%1").arg(tab->contact().toLocalId()),
                saveGeometry());
        return;
    }
    // Only the first chat window (whose first tab offers no move to it) keeps the tabbed place.
    VChatTab *first = chatTab(0);
    if (index == 0 && first && !first->showsMoveToFirstChatAction())
        settings.setValue(QStringLiteral("tabbed_chat"), saveGeometry());
}

bool VChat::mayCloseTab(int index, bool ask)
{
    VChatTab *tab = chatTab(index);
    if (!tab)
        return false;
    const int kind = tab->chatKind();
    if (kind == 4) {
        if (tab->memberList().isEmpty() || inputIsReadOnly(tab))
            return true;
        if (ask
            && !askYesNo(this, tr("Close Multi Chat"),
                tab->isMultiChatOwner() ? tr("Do you really want to quit the Multi Chat?")
                                        : tr("Do you really want to leave the Multi Chat?")))
            return false;
        if (!tab->conferenceId().isEmpty())
            tab->stopVoipChat();
        Q_EMIT action(QStringLiteral("exitmc"), index);
        return true;
    }
    if (kind == 2 || kind == 3) {
        if (!inputIsReadOnly(tab) && ask
            && !askYesNo(this, tr("Beende Chat"),
                tr("Wenn Sie das Fenster schliessen, kann der Chat nicht wieder aufgenommen "
                   "werden")))
            return false;
        Q_EMIT action(QStringLiteral("exitep"), index);
        return true;
    }
    saveGeometryOf(index);
    if (tab->isPrivateSession())
        Q_EMIT action(QStringLiteral("exitnolog"), index);
    return true;
}

void VChat::restoreChatGeometry()
{
    VChatTab *current = currentChatTab();
    if ((current && current->chatKind() == 4) || m_tabs.size() > 1 || m_tabs.isEmpty())
        return;
    VChatTab *first = m_tabs.first();
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    const bool tabbed = settings.value(QStringLiteral("tabbedchat"), true).toBool();
    QString key;
    if (tabbed)
        key = QStringLiteral("tabbed_chat");
    else if (first->chatKind() == 0 || first->chatKind() == 1)
        key = QStringLiteral("chat_%1").arg(first->contact().toLocalId());
    if (key.isEmpty())
        return;
    const QByteArray geometry = settings.value(key).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void VChat::closeTab()
{
    const int index = m_contextIndex;
    if (!chatTab(index) || !mayCloseTab(index, true))
        return;
    Q_EMIT hid(index);
    if (VChatTab *tab = takeChatTab(index))
        tab->deleteLater();
}

void VChat::beforeCloseTab(int index, VTabBar::VTabBarClosingCause cause, bool &veto, QPoint pos)
{
    switch (cause) {
    case VTabBar::MovedWithinBar:
        return;
    case VTabBar::MovedToOtherBar:
        veto = true;
        return;
    case VTabBar::DraggedOut:
        veto = true;
        Q_EMIT sendCollapsChat(index, pos);
        return;
    case VTabBar::CloseButtonClicked:
        break;
    }
    if (!chatTab(index) || !mayCloseTab(index, true)) {
        veto = true;
        return;
    }
    disconnect(m_tabBar, &QTabBar::currentChanged, this, &VChat::slotChanged);
    Q_EMIT hid(index);
    if (VChatTab *current = chatTab(m_currentIndex))
        disconnect(current, &VChatTab::logHistory, this, &VChat::slotCardLogHistory);
    m_currentIndex = -1;
    VChatTab *tab = m_tabs.takeAt(index);
    m_stack->removeWidget(tab);
    disconnect(this, nullptr, tab, nullptr);
    tab->deleteLater();
}

void VChat::closeTab(int index, VTabBar::VTabBarClosingCause cause)
{
    Q_UNUSED(index)
    if (cause == VTabBar::MovedWithinBar || cause == VTabBar::MovedToOtherBar)
        return;
    if (m_currentIndex < 0 && m_tabBar->count() > 0)
        slotChanged(m_tabBar->currentIndex());
    if (m_tabs.size() == 1)
        m_tabBarBack->hide();
    connect(m_tabBar, &QTabBar::currentChanged, this, &VChat::slotChanged, Qt::UniqueConnection);
}

void VChat::closeEvent(QCloseEvent *event)
{
    bool ask = true;
    if (m_tabs.size() >= 2) {
        if (!askYesNo(this, tr("Close chat"), tr("Do you want to close all chats?"))) {
            event->ignore();
            return;
        }
        ask = false;
    }
    bool refused = false;
    for (int i = int(m_tabs.size()) - 1; i >= 0; --i) {
        if (mayCloseTab(i, ask)) {
            Q_EMIT hid(i);
            if (VChatTab *tab = takeChatTab(i))
                tab->deleteLater();
        } else {
            refused = true;
        }
    }
    if (refused) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void VChat::slotKickSomeShit()
{
    VChatTab *tab = currentChatTab();
    if (!tab)
        return;
    if (tab->isEditingLastMessage()) {
        tab->setEditingLastMessage(false);
        if (tab->inputWidget())
            tab->inputWidget()->textEdit()->clearContent();
        return;
    }
    if (m_tabs.size() < 2) {
        close();
        return;
    }
    const int index = m_tabBar->currentIndex();
    if (mayCloseTab(index, true)) {
        Q_EMIT hid(index);
        deleteChatTab(index);
    }
}

} // namespace vorlyn
