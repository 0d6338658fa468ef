// Feeds arbitrary argument records, as a push or response of the chat servers, through every
// reader of the chat protocol: none may crash, and none may return more parts than the message
// has arguments, whatever its counts claim.
#include "vchatprotocolmessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using vorlyn::VChatProtocolMessage;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VProtocolMessage message(vorlyn::VProtocolDef::APPL_CHAT, 0x8001);
    message.setArgs(vorlyn::vprotocol::ProtocolArg::fromByteArray(bytes));
    const qsizetype count = message.args().size();

    const auto chat = VChatProtocolMessage::readChatMessage(message);
    if (chat.attachments.size() > count)
        std::abort();
    VChatProtocolMessage::readDeliveryCode(message);
    VChatProtocolMessage::readNoLogAnswer(message);
    const auto multi = VChatProtocolMessage::readMultiChatMessage(message);
    if (multi.attachments.size() > count)
        std::abort();
    const auto joined = VChatProtocolMessage::readMultiChatJoined(message);
    qsizetype parts = joined.participants.size();
    for (const auto &earlier : joined.messages)
        parts += 1 + earlier.attachments.size();
    if (parts > count)
        std::abort();
    VChatProtocolMessage::readMultiChatInvitation(message);
    VChatProtocolMessage::readProfileInvitation(message);
    VChatProtocolMessage::readProfileData(message);
    VChatProtocolMessage::argumentText(message, int(count));
    return 0;
}
