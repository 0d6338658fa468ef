// What the tests of the chat plug-in's windows share: the local test service with the user
// logged in through the real server connection, the user's real store and history, contacts of
// the service as the synchronizer stores them, and the plug-in's root object.
#ifndef VORLYN_CHATWINDOWSTESTSUPPORT_H
#define VORLYN_CHATWINDOWSTESTSUPPORT_H

#include "chatplugin.h"
#include "commtestsupport.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vlogger.h"
#include "vsettings.h"
#include "vtestchatrouter.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtextbrowser.h"

#include <QtTest>

#include <memory>

namespace chatwindowstest {

constexpr quint32 OwnId = 100001;

inline vorlyn::VTestMessage chatPush(quint32 sender, const QByteArray &html)
{
    namespace ts = vorlyn::testservice;
    vorlyn::VTestMessage push(ts::APPL_CHAT, vorlyn::VTestChatRouter::PushMessage);
    push.add(ts::DT_UINT32, ts::DF_USERID, sender);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, html);
    return push;
}

// A contact of the service with its channel in the user's own account, online or offline.
inline vorlyn::VContact serviceContact(const QString &nickname, quint32 id, bool online = true)
{
    using namespace vorlyn;
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(id));
    channel.setStatus(online ? Vo::ChannelOnline : Vo::ChannelOffline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(VBaseUserModel::currentUserVorlynId());
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("the test contact's channel was not stored");
    return contact;
}

inline void setChatSetting(const QString &key, bool value)
{
    vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.setValue(QStringLiteral("chat/") + key, value);
}

inline QString output(const vorlyn::VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

// The service, the logged-in user and the plug-in: started once a test program, the plug-in
// made anew for every test.
class Fixture
{
public:
    bool start()
    {
        using namespace vorlyn;
        VFont::init();
        if (!VBaseUserModel::initialize(QString::number(OwnId)))
            return false;
        VLogger::initialize(QString::number(OwnId));
        service = std::make_unique<VTestService>();
        if (!service->start(1))
            return false;
        VTestService::Account account;
        account.userId = OwnId;
        account.password = QByteArrayLiteral("secret");
        service->addAccount(account);
        commtest::useShortIntervals(*service);
        if (!commtest::loginOnlineAndWait(*service, OwnId, QByteArrayLiteral("secret")))
            return false;
        VComponentCommunication::instance()->setKnownVorlynUserReady(true);
        return true;
    }

    void stop()
    {
        using namespace vorlyn;
        unloadPlugin();
        if (VCommMain::instancePtr())
            commtest::destroyFacade();
        service.reset();
        VCommParameters::reset();
        VLogger::cleanup();
        VBaseUserModel::cleanup();
    }

    vorlyn::ChatPlugin *newPlugin()
    {
        unloadPlugin();
        service->clearReceived();
        plugin = std::make_unique<vorlyn::ChatPlugin>();
        return plugin.get();
    }

    void unloadPlugin()
    {
        if (plugin) {
            plugin->unload();
            plugin.reset();
        }
    }

    // Sends the push and waits for the client's answer: true when it answered with success.
    bool push(const vorlyn::VTestMessage &message)
    {
        const quint32 id = service->sendPush(message);
        return id != 0 && QTest::qWaitFor([&] { return service->answerTo(id).has_value(); }, 10000)
            && service->answerTo(id)->errorCode == 0;
    }

    std::unique_ptr<vorlyn::VTestService> service;
    std::unique_ptr<vorlyn::ChatPlugin> plugin;
};

} // namespace chatwindowstest

#endif
