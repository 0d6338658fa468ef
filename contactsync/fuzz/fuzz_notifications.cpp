// Feeds the synchronizer's notification parser with pushes built from the input: the first
// byte picks the notification, the rest is read as argument records (a type selector, a field
// selector and a value). Whatever the push holds, the parse must take it off the queue, leave
// no channel without an id pending, and create no contact except for an authorization request
// that names a user.

#include "fuzzarguments.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcontactsynchronizer.h"
#include "vsynchronizerprotocolmessage.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace vorlyn;
using Msg = VSynchronizerProtocolMessage;

namespace {

class FuzzNotifySynchronizer : public VContactSynchronizer
{
public:
    void run(const VProtocolMessage &push)
    {
        {
            QMutexLocker locker(&m_notifyMutex);
            m_notifyMessages.clear();
            m_notifyMessages.append(VSynchronizerProtocolMessage(push));
        }
        parseNotifyRequest();
        {
            QMutexLocker locker(&m_notifyMutex);
            if (!m_notifyMessages.isEmpty())
                __builtin_trap();
        }
        // The common end writes and empties the shared save queues.
        if (!m_parsedChannels.isEmpty() || !m_globalValuesToStore.isEmpty())
            __builtin_trap();
        for (auto it = m_imageHashes.cbegin(); it != m_imageHashes.cend(); ++it) {
            if (it.key().id().isEmpty())
                __builtin_trap();
        }
        m_imageHashes.clear();
        m_activeSearches.clear();
        // Search requests fail while offline; their failures arrive as events.
        QCoreApplication::processEvents();
    }
};

constexpr quint16 FuzzNotifyCommands[] = { VProtocolDef::CMD_MS_CL_USERSTATUS,
    Msg::CMD_UD_CL_USERDATACHANGED, Msg::CMD_UD_CL_AUTHALLOWED, Msg::CMD_UD_CL_AUTHREJECTED,
    Msg::CMD_UD_CL_AUTHREQUEST, Msg::CMD_UD_CL_DELETEDBYUSER, Msg::CMD_UD_CL_BLOCKEDBYUSER };

// The fields the parser looks for, so that short inputs reach them; a selector with the high bit
// set takes the next two bytes as any field id.
constexpr quint16 FuzzNotifyFields[]
    = { 1, 2, 8, 10, 12, 21, 59, 65, 67, 87, 153, 154, 159, 307, 345, 813, 986, 987 };
VProtocolMessage fuzzNotifyMessage(quint16 command, const uint8_t *p, size_t size)
{
    VProtocolMessage message(command == VProtocolDef::CMD_MS_CL_USERSTATUS ? 1 : 7, command);
    // User ids near the stored ones, so that contacts are found.
    fuzzsupport::appendArguments(message, p, size, FuzzNotifyFields, std::size(FuzzNotifyFields),
        [](auto &byte) { return uint(byte() % 4) + 100001u; });
    return message;
}

FuzzNotifySynchronizer *fuzzNotifySynchronizer()
{
    static FuzzNotifySynchronizer *sync = [] {
        // Never the real home: the store lives in a folder of its own.
        static QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        static int argc = 1;
        static char name[] = "fuzz_notifications";
        static char *argv[] = { name, nullptr };
        new QCoreApplication(argc, argv);
        VBaseUserModel::initialize(QStringLiteral("100001"));
        // Two users the store knows, with their service channels.
        for (const quint32 id : { 100002u, 100003u }) {
            const VContact contact = VBaseUserModel::createContact(
                QString(), QStringLiteral("all"), VBaseUserModel::Synchronizer);
            VCommunicationChannel channel;
            channel.setType(Vo::VorlynRovedavov);
            channel.setId(QString::number(id));
            channel.setAccountId(QStringLiteral("100001"));
            channel.setDefault(Vo::DefaultChannel);
            channel.setRole(Vo::AccountIdRole);
            channel.setContact(contact);
            VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
        }
        VCommMain::instance();
        return new FuzzNotifySynchronizer;
    }();
    return sync;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzNotifySynchronizer *sync = fuzzNotifySynchronizer();
    const quint16 command = FuzzNotifyCommands[data[0] % std::size(FuzzNotifyCommands)];
    sync->run(fuzzNotifyMessage(command, data + 1, size - 1));
    return 0;
}
