#include "vextendedprofileinformation.h"

#include "request.h"
#include "vchatprotocolmessage.h"
#include "vcommmain.h"
#include "vprotocolmessage.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VExtendedProfileInformation> s_extendedProfileInformation;

// In an answer, a key argument names what the argument behind it holds.
constexpr quint16 ExtendedProfileKeyField = 844;
constexpr int ExtendedProfileNicknameKey = 100;
// The arguments before these are the profile's head, never a key.
constexpr int ExtendedProfileFirstKeyIndex = 4;

} // namespace

VExtendedProfileInformation::VExtendedProfileInformation() = default;

VExtendedProfileInformation::~VExtendedProfileInformation() = default;

VExtendedProfileInformation *VExtendedProfileInformation::instance()
{
    if (!s_extendedProfileInformation)
        s_extendedProfileInformation = new VExtendedProfileInformation;
    return s_extendedProfileInformation;
}

void VExtendedProfileInformation::destroyInstance()
{
    delete s_extendedProfileInformation.data();
}

void VExtendedProfileInformation::requestTwirlProfile()
{
    requestProfile(
        VChatProtocolMessage::ChatCommunityProfile, SLOT(receiveTwirlProfile(Request *)));
}

void VExtendedProfileInformation::requestSingleProfile()
{
    requestProfile(VChatProtocolMessage::FlirtProfile, SLOT(receiveSingleProfile(Request *)));
}

void VExtendedProfileInformation::requestProfile(quint32 profileType, const char *slot)
{
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createOwnProfileRequest(profileType), nullptr, this, slot);
}

QString VExtendedProfileInformation::twirlNickname() const
{
    return m_twirlNickname;
}

QString VExtendedProfileInformation::singleNickname() const
{
    return m_singleNickname;
}

void VExtendedProfileInformation::receiveSingleProfile(Request *request)
{
    readNickname(request, &m_singleNickname);
}

void VExtendedProfileInformation::receiveTwirlProfile(Request *request)
{
    readNickname(request, &m_twirlNickname);
}

void VExtendedProfileInformation::readNickname(Request *request, QString *nickname)
{
    if (!request)
        return;
    if (const VProtocolMessage *response = request->responseMessage()) {
        const QList<vprotocol::ProtocolArg> args = response->args();
        for (qsizetype i = ExtendedProfileFirstKeyIndex; i < args.size(); ++i) {
            if (args.at(i).field() != ExtendedProfileKeyField)
                continue;
            // The key's value argument is read or passed over with the key.
            const bool isNickname = args.at(i).variant().toLongLong() == ExtendedProfileNicknameKey;
            ++i;
            if (isNickname && i < args.size()) {
                *nickname = args.at(i).utf8String();
                break;
            }
        }
    }
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
