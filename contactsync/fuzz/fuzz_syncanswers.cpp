// Feeds the synchronizer's parse and save steps with server answers built from the input: the
// first byte picks the step, the rest is read as argument records (a type selector, a field
// selector and a value). Whatever the answer holds, a step must take its answer, release it and
// queue no channel without an id.

#include "fuzzarguments.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vcontactsynchronizer.h"
#include "vsynchronizerprotocolmessage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace vorlyn;
using Msg = VSynchronizerProtocolMessage;

namespace {

class FuzzRequest : public Request
{
public:
    FuzzRequest(quint16 application, quint16 command, const VProtocolMessage &response)
        : Request(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
    {
        setRequestMessage(new VProtocolMessage(application, command));
        setResponseMessage(new VProtocolMessage(response));
    }
    ~FuzzRequest() override { freeMessages(); }
};

class FuzzSynchronizer : public VContactSynchronizer
{
public:
    struct Step
    {
        quint16 application;
        quint16 command;
        void (FuzzSynchronizer::*parse)();
        void (FuzzSynchronizer::*save)();
    };

    void run(const Step &step, const VProtocolMessage &response, quint32 recordId)
    {
        dropAllQueues();
        const VCommunicationChannel own
            = VBaseUserModel::currentUser().defaultCommunicationChannel(Vo::VorlynRovedavov);
        m_userDataChannels.append(own);
        m_imageChannel = own;
        m_otherUserDataIds.append(
            qMakePair(recordId % 2 ? Msg::OUD_VORLYNUSERS : Msg::OUD_PERSONALUSERS, recordId));
        FuzzRequest request(step.application, step.command, response);
        m_receivedRequests.append(&request);
        (this->*step.parse)();
        if (!m_receivedRequests.isEmpty())
            __builtin_trap();
        for (const QList<VCommunicationChannel> *list :
            { &m_knownUsers, &m_authRequestedUsers, &m_authWaitingList, &m_parsedChannels }) {
            for (const VCommunicationChannel &channel : *list) {
                if (channel.id().isEmpty())
                    __builtin_trap();
            }
        }
        if (step.save)
            (this->*step.save)();
    }

    static const QList<Step> &steps()
    {
        using S = FuzzSynchronizer;
        static const QList<Step> all {
            { 1, Msg::CMD_CL_MS_GETKNOWNUSERS, &S::parseKnownUsers, &S::saveKnownUsers },
            { 7, Msg::CMD_CL_UD_GETAUTHWAITINGLIST, &S::parseAuthRequestedUsers,
                &S::saveAuthRequestedUsers },
            { 7, Msg::CMD_CL_UD_GETAUTHREQUESTEDLIST, &S::parseAuthWaitingList,
                &S::sendAuthWaitingList },
            { 7, Msg::CMD_CL_UD_GETUSERINFOS, &S::parseProfileIds, nullptr },
            { 7, Msg::CMD_CL_UD_GETGENERALUSERINFOS, &S::parseBasicUserData,
                &S::saveBasicUserData },
            { 7, Msg::CMD_CL_UD_GETUSERDATA, &S::parseOwnUserData, &S::saveOwnUserData },
            { 7, Msg::CMD_CL_UD_GETPRIVATEUSERDATA, &S::parseExtendedUserData,
                &S::saveExtendedUserData },
            { 7, Msg::CMD_CL_UD_GETNEWOTHERUSERDATAIDS, &S::parseOtherUserDataIdVorlyn, nullptr },
            { 7, Msg::CMD_CL_UD_GETNEWOTHERUSERDATAIDS, &S::parseOtherUserDataIdAddress, nullptr },
            { 7, Msg::CMD_CL_UD_GETOTHERUSERDATA, &S::parseOtherUserData, &S::saveOtherUserData },
            { 7, Msg::CMD_CL_UD_GETIMAGEHASHES, &S::parseImageHashes, nullptr },
            { 7, Msg::CMD_CL_UD_GETIMAGE, &S::parseImage, &S::saveImage },
            { 7, Msg::CMD_CL_UD_GETUSERSSTATUS, &S::parseStatus, &S::saveStatus },
            { 7, Msg::CMD_CL_UD_GETBLOCKLIST, &S::parseBlockList, &S::saveBlockList },
            { 7, Msg::CMD_CL_UD_GETVISIBLELIST, &S::parseVisibleList, &S::saveVisibleList },
            { 7, Msg::CMD_CL_UD_GETINVISIBLELIST, &S::parseInvisibleList, &S::saveInvisibleList },
            { 7, Msg::CMD_CL_UD_GETFTAUTOACCEPTLIST, &S::parseAutoAcceptFTList,
                &S::saveAutoAcceptFTList },
            { 7, Msg::CMD_CL_UD_GETFADEOUTLIST, &S::parseHiddenList, &S::saveHiddenList },
        };
        return all;
    }
};

// The fields the steps look for, so that short inputs reach them; a selector with the high bit
// set takes the next two bytes as any field id.
constexpr quint16 FuzzFields[]
    = { 1, 2, 8, 12, 19, 20, 21, 31, 32, 33, 41, 55, 56, 57, 58, 59, 62, 64, 65, 87, 151, 153, 154,
          159, 162, 271, 307, 344, 345, 813, 828, 830, 831, 986, 987, 1105, 1106 };

VProtocolMessage fuzzMessage(const uint8_t *p, size_t size)
{
    VProtocolMessage message(7, 0x8000);
    fuzzsupport::appendArguments(message, p, size, FuzzFields, std::size(FuzzFields),
        [](auto &byte) { return uint(byte()) | (uint(byte()) << 8) | 100000u; });
    return message;
}

FuzzSynchronizer *fuzzSynchronizer()
{
    static FuzzSynchronizer *sync = [] {
        // Never the real home: the store lives in a folder of its own.
        static QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        static int argc = 1;
        static char name[] = "fuzz_syncanswers";
        static char *argv[] = { name, nullptr };
        new QCoreApplication(argc, argv);
        VBaseUserModel::initialize(QStringLiteral("100001"));
        return new FuzzSynchronizer;
    }();
    return sync;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzSynchronizer *sync = fuzzSynchronizer();
    const auto &steps = FuzzSynchronizer::steps();
    const FuzzSynchronizer::Step &step = steps.at(data[0] % steps.size());
    sync->run(step, fuzzMessage(data + 2, size - 2), 100000u + data[1]);
    return 0;
}
