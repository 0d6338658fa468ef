// The chat plug-in's windows and tabs: which window a tab goes to, tabs moved between windows
// and out into windows of their own, the tables kept in step when tabs and windows close, the
// two chat settings applied to open tabs, emoticon changes spread to every tab, and the actions
// of a window's tool bar and tab menu.
#include "chatplugin.h"

#include "vaddcontactdialog.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchatsettings.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vextendedprofileinformation.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"

#include <QScreen>

namespace vorlyn {

namespace {

// The distance between cascaded windows.
constexpr int ChatWindowsCascadeStep = 50;
// How far the cascade of "All chats in own window" may go before it runs out of room.
constexpr int ChatWindowsCascadeLimit = 1000;

// The geometry of the screen that shows the window.
QRect chatWindowsScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

VChat *ChatPlugin::createChatWindow()
{
    auto *window = new VChat;
    connect(window, &VChat::action, this, &ChatPlugin::slotChatAction);
    connect(window, &VChat::activated, this, &ChatPlugin::slotActivatedChat);
    connect(window, &VChat::hid, this, qOverload<int>(&ChatPlugin::slotDeleteChat));
    connect(window, qOverload<>(&VChat::sendCollapsChat), this,
        qOverload<>(&ChatPlugin::collapseTabbedChat));
    connect(window, qOverload<int, QPoint>(&VChat::sendCollapsChat), this,
        qOverload<int, QPoint>(&ChatPlugin::collapseTabbedChat));
    connect(window, &VChat::sendLoadInChat, this, &ChatPlugin::loadInChat);
    connect(window, &VChat::sendOpenChat, this, &ChatPlugin::openChat);
    connect(window, &VChat::sendContactsToMultiChat, this, &ChatPlugin::contactsToMultiChat);
    connect(window, &VChat::windowEnding, this, qOverload<>(&ChatPlugin::slotDeleteChat));
    if (!m_firstChat)
        m_firstChat = window;
    return window;
}

VChatTab *ChatPlugin::createChatTab(VChat *window)
{
    auto *tab = new VChatTab(window);
    connectSending(tab);
    connect(tab, &VChatTab::sendMoveTabToFirstChat, this, &ChatPlugin::moveTabToFirstChat);
    if (VInputTextWidget *input = tab->inputWidget())
        connect(input, &VInputTextWidget::sendSmileysChanged, this, &ChatPlugin::smileysChanged);
    connectSettingsPage(tab);
    return tab;
}

void ChatPlugin::placeTab(VChatTab *tab, VChat *window)
{
    if (VChat *old = tab->chat(); old && old != window)
        old->takeChatTab(old->indexOfChatTab(tab));
    window->addChatTab(tab);
    if (m_tabbedChat)
        tab->showMoveToFirstChatAction(window != m_firstChat);
}

void ChatPlugin::openChat(VContactList &contacts)
{
    auto *window = qobject_cast<VChat *>(sender());
    if (!window)
        return;
    for (const VContact &contact : std::as_const(contacts)) {
        if (!contact.isValid() || chatTab(contact))
            continue;
        const VCommunicationChannel channel
            = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
        VChatTab *tab = openChatTab(contact, true, window);
        const int type = channel.type();
        if (type == Vo::VorlynRovedavov)
            tab->setChatType(0);
        else if (type == Vo::VorlynWebRovedavov)
            tab->setChatType(5);
        else if (type >= 20 && type <= 90)
            tab->setChatType(1);
        window->setCurrentChatTab(tab);
    }
}

void ChatPlugin::loadInChat(int kind, int id)
{
    auto *window = qobject_cast<VChat *>(sender());
    if (!window)
        return;
    VChatTab *tab = nullptr;
    if (kind == 1) {
        tab = m_multichatTabs.value(QString::number(id)).data();
    } else {
        const VContact contact(id);
        tab = m_chatTabs.value(contact).data();
        if (!tab) {
            for (const QPointer<VChatTab> &profileTab : std::as_const(m_profileChatTabs)) {
                if (profileTab && profileTab->contact() == contact) {
                    tab = profileTab.data();
                    break;
                }
            }
        }
    }
    if (!tab || tab->chat() == window)
        return;
    const QPointer<VChat> old = tab->chat();
    placeTab(tab, window);
    window->setCurrentChatTab(tab);
    // A window that gave away its last tab has nothing left to show.
    if (old && old->chatTabCount() == 0)
        old->close();
}

void ChatPlugin::collapseTabbedChat()
{
    auto *window = qobject_cast<VChat *>(sender());
    if (!window)
        return;
    const QRect screen = chatWindowsScreen(window);
    const int width = screen.width();
    const int height = screen.height();
    const int x = window->x();
    const int y = window->y();
    const int n = window->chatTabCount();
    int dx = 1;
    int dy = 1;
    int limit = ChatWindowsCascadeLimit;
    if (x + (n + 3) * ChatWindowsCascadeStep > width
        || y + (n + 3) * ChatWindowsCascadeStep > height) {
        if (x > width / 2)
            dx = -1;
        if (y > height / 2)
            dy = -1;
        const int gx = dx == 1 ? width - x - 150 : x - 150;
        const int gy = dy == 1 ? height - y - 150 : y - 150;
        limit = qMin(gx / ChatWindowsCascadeStep, gy / ChatWindowsCascadeStep);
    }

    QList<QPointer<VChat>> created;
    for (int i = 1; window->chatTabCount() >= 2; ++i) {
        VChatTab *tab = window->takeChatTab(1);
        VChat *own = createChatWindow();
        placeTab(tab, own);
        own->resize(window->size());
        const int step = qMin(i, limit);
        own->move(x + step * dx * ChatWindowsCascadeStep, y + step * dy * ChatWindowsCascadeStep);
        own->show();
        created.prepend(own);
    }
    if (VChatTab *remaining = window->chatTab(0))
        window->setWindowTitle(remaining->title());
    if (dy == -1) {
        for (const QPointer<VChat> &own : std::as_const(created)) {
            if (own)
                own->raise();
        }
        VDesktop::setForeground(window);
    }
}

void ChatPlugin::collapseTabbedChat(int index, QPoint position)
{
    auto *window = qobject_cast<VChat *>(sender());
    if (!window || !window->chatTab(index))
        return;
    const QRect screen = chatWindowsScreen(window);
    const int width = screen.width();
    const int height = screen.height();
    const int x = window->x();
    const int y = window->y();
    int dx = 1;
    int dy = 1;
    if (x + 200 > width || y + 200 > height) {
        if (x > width / 2)
            dx = -1;
        if (y > height / 2)
            dy = -1;
    }
    VChatTab *tab = window->takeChatTab(index);
    VChat *own = createChatWindow();
    placeTab(tab, own);
    own->resize(window->size());
    if (position.isNull())
        own->move(x + dx * ChatWindowsCascadeStep, y + dy * ChatWindowsCascadeStep);
    else
        own->move(position);
    own->show();
    if (VChatTab *current = window->currentChatTab())
        window->setWindowTitle(current->title());
    if (window->chatTabCount() == 0) {
        window->close();
        return;
    }
    if (dy == -1)
        VDesktop::setForeground(window);
}

void ChatPlugin::moveTabToFirstChat()
{
    auto *tab = qobject_cast<VChatTab *>(sender());
    if (!tab || !m_firstChat)
        return;
    const QPointer<VChat> old = tab->chat();
    if (old != m_firstChat) {
        if (old)
            old->takeChatTab(old->indexOfChatTab(tab));
        m_firstChat->addChatTab(tab);
    }
    tab->showMoveToFirstChatAction(false);
    if (old && old != m_firstChat && old->chatTabCount() == 0)
        old->close();
}

void ChatPlugin::slotActivatedChat()
{
    auto *window = qobject_cast<VChat *>(sender());
    if (!window)
        return;
    window->show();
    // A window that stays minimised has shown nothing yet: its chat is still unread.
    if (window->chatTabCount() == 0 || window->isMinimized())
        return;
    if (VChatTab *tab = window->currentChatTab()) {
        const VContact contact = tab->contact();
        if (contact.newChatMessage().isValid())
            contact.setNewChatMessage(false);
    }
}

void ChatPlugin::slotDeleteChat(int index)
{
    auto *window = qobject_cast<VChat *>(sender());
    VChatTab *tab = window ? window->chatTab(index) : nullptr;
    if (!tab)
        return;
    auto removeFrom = [tab](auto &tabs, const auto &key) {
        if (tabs.value(key) == tab)
            tabs.remove(key);
    };
    switch (tab->chatKind()) {
    case 4:
        removeFrom(m_multichatTabs, QString::number(tab->multiChatId()));
        break;
    case 2:
    case 3:
        removeFrom(m_profileChatTabs, tab->profileChatId());
        break;
    default:
        removeFrom(m_chatTabs, tab->contact());
        break;
    }
}

void ChatPlugin::slotDeleteChat()
{
    // Called from the window's destructor: its guarded pointers have not let go of it yet.
    const QObject *dying = sender();
    if (m_firstChat && m_firstChat.data() != dying)
        return;
    m_firstChat = nullptr;
    auto search = [this, dying](auto &tabs) {
        for (auto it = tabs.begin(); it != tabs.end();) {
            VChatTab *tab = it.value().data();
            VChat *window = tab ? tab->chat() : nullptr;
            if (!tab || !window || window == dying) {
                it = tabs.erase(it);
                continue;
            }
            m_firstChat = window;
            return true;
        }
        return false;
    };
    if (!search(m_chatTabs) && !search(m_multichatTabs))
        search(m_profileChatTabs);
    updateActionsInTab();
}

void ChatPlugin::updateActionsInTab()
{
    readSettings();
    auto update = [this](const auto &tabs) {
        for (const auto &tab : tabs) {
            if (tab)
                tab->showMoveToFirstChatAction(m_tabbedChat && tab->chat() != m_firstChat);
        }
    };
    update(m_chatTabs);
    update(m_multichatTabs);
    update(m_profileChatTabs);
}

void ChatPlugin::smileysChanged()
{
    const QObject *changed = sender();
    auto reload = [changed](const auto &tabs) {
        for (const auto &tab : tabs) {
            VInputTextWidget *input = tab ? tab->inputWidget() : nullptr;
            if (input && input != changed)
                input->updateSmileysInToolBar();
        }
    };
    reload(m_chatTabs);
    reload(m_multichatTabs);
    reload(m_profileChatTabs);
}

VChatTab *ChatPlugin::tabOfAction(int index) const
{
    const auto *window = qobject_cast<const VChat *>(sender());
    return window ? window->chatTab(index) : nullptr;
}

void ChatPlugin::fireRequest(VProtocolMessage *message)
{
    VCommMain::instance().sendMessage(message);
}

void ChatPlugin::slotChatAction(const QString &action, int index)
{
    const QPointer<VChat> window = qobject_cast<VChat *>(sender());
    if (action == QLatin1String("exit")) {
        if (window)
            window->close();
        return;
    }
    VChatTab *tab = tabOfAction(index);
    if (!tab)
        return;
    const VContact contact = tab->contact();
    const bool multichat = tab->chatKind() == 4;

    if (action == QLatin1String("add")) {
        const VContactList contacts = pickContacts(tab, true);
        if (!contacts.isEmpty())
            startMultichat(contacts, tab);
    } else if (action == QLatin1String("videoconference")) {
        VContactList contacts = pickContacts(tab, true);
        if (contacts.isEmpty())
            return;
        contacts.append(VContact::currentUser());
        VComponentCommunication::emitNewConference(contacts, 3, {});
    } else if (action == QLatin1String("multimessage")) {
        slotOpenMultiMessageChat(pickContacts(tab, true));
    } else if (action == QLatin1String("exitmc")) {
        VComponentCommunication::emitMultiChatChanged(tab->memberList(), {});
        fireRequest(tab->isMultiChatOwner() ? VChatProtocolMessage::createCloseMultiChatRequest(
                        tab->applicationServerId(), tab->multiChatId())
                                            : VChatProtocolMessage::createLeaveMultiChatRequest(
                                                tab->applicationServerId(), tab->multiChatId()));
    } else if (action == QLatin1String("exitep")) {
        fireRequest(VChatProtocolMessage::createProfileChatCloseRequest(
            tab->applicationServerId(), tab->profileChatId()));
    } else if (action == QLatin1String("exitnolog")) {
        endPrivateSession(tab);
    } else if (action == QLatin1String("shake")) {
        fireRequest(VChatProtocolMessage::createChatActionRequest(contact));
    } else if (action == QLatin1String("log")) {
        askPrivateSession(tab);
    } else if (action == QLatin1String("slideshow")) {
        if (multichat)
            VComponentLauncher::emitOpenSlideshow(tab->memberList());
        else
            VComponentLauncher::emitOpenSlideshow(contact);
    } else if (action == QLatin1String("screenshot")) {
        if (multichat)
            VComponentLauncher::emitOpenSlideshowWithScreenshot(tab->memberList());
        else
            VComponentLauncher::emitOpenSlideshowWithScreenshot(contact);
    } else if (action == QLatin1String("desktopsharing")) {
        VComponentLauncher::emitStartDesktopSharingSession(
            multichat ? tab->memberList() : VContactList { contact });
    } else if (action == QLatin1String("askToAuthUser")) {
        const VExtendedProfileInformation *profiles = VExtendedProfileInformation::instance();
        QString nickname;
        if (tab->profileType() == 4)
            nickname = profiles->singleNickname();
        else if (tab->profileType() == 1)
            nickname = profiles->twirlNickname();
        const QString text
            = nickname + QLatin1Char(' ') + tr("moechte Sie auf der Kontaktliste ...");
        fireRequest(VChatProtocolMessage::createProfileChatAuthorizationRequest(
            quint32(tab->profileType()), tab->profileId(), text));
        fireRequest(VChatProtocolMessage::createProfileChatMessageRequest(
            tab->applicationServerId(), tab->profileChatId(),
            tr("Sie erhalten jetzt eine Authorisierungsanfrage. Kontaktdaten koennen aufgrund "
               "unterschiedlicher Profile abweichen.")));
    } else if (action == QLatin1String("infocenter")) {
        VComponentLauncher::emitOpenInfoCenter(contact, VComponentLauncher::InfoCenterWidget(0));
    } else if (action == QLatin1String("filetransfer")) {
        VComponentLauncher::emitOpenFt(contact);
    } else if (action == QLatin1String("voiceconference")) {
        const VContactList contacts = pickContacts(nullptr, true);
        if (contacts.isEmpty())
            return;
        QList<VCommunicationChannel> channels;
        for (const VContact &chosen : contacts)
            channels.append(chosen.defaultCommunicationChannel());
        slotOpenMultiChat(channels, true);
    }
}

} // namespace vorlyn
