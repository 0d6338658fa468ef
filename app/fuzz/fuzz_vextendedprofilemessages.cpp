// Reads arbitrary bytes as one protocol message and hands it to every reader of the
// extended-profile and suggestion replies. No reader may crash, and what they give back keeps
// their promises: no value without its field id, no picture id among the values, no
// suggestion outside a group.
#include "vextendedprofiledefinition.h"
#include "vextendedprofilemessages.h"
#include "vprotocolmessage.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace vorlyn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    VProtocolMessage message = VProtocolMessage::fromByteArray(bytes);
    const qsizetype argCount = message.args().size();

    QList<quint64> types;
    if (!VExtendedProfileMessages::readOwnProfileTypes(&message, &types) && !types.isEmpty())
        std::abort();

    VExtendedProfileMessages::OwnProfile own;
    const bool ownComplete = VExtendedProfileMessages::readOwnProfile(&message, &own);
    if (ownComplete != (argCount >= 4))
        std::abort();
    if (own.values.size() * 2 > qMax<qsizetype>(0, argCount - 4))
        std::abort();

    VExtendedProfileMessages::PartnerProfile partner;
    VExtendedProfileMessages::readPartnerProfile(&message, &partner);
    for (const auto &field : partner.fields) {
        if (field.fieldId == VExtendedProfileDefinition::PictureField
            || field.fieldId == VExtendedProfileDefinition::ActiveField)
            std::abort();
    }
    if (partner.picture.isNull() != partner.pictureBytes.isEmpty())
        std::abort();

    QList<VExtendedProfileMessages::FoundProfile> found;
    if (!VExtendedProfileMessages::readFoundProfiles(&message, &found) && !found.isEmpty())
        std::abort();
    QList<qint64> newest;
    if (!VExtendedProfileMessages::readNewestProfiles(&message, &newest) && !newest.isEmpty())
        std::abort();

    qsizetype texts = 0;
    const auto groups = VExtendedProfileMessages::readSuggestions(&message);
    for (const auto &group : groups)
        texts += group.texts.size();
    if (groups.size() + texts > argCount)
        std::abort();

    if (VExtendedProfileMessages::readTags(&message).size() * 2 > argCount)
        std::abort();
    return 0;
}
