// Module-link messages and argument records from untrusted bytes: decoding must stay inside
// the input, and what decodes must encode and decode again to the same arguments.
#include "vprotocolmessage.h"

#include <QDebug>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VProtocolMessage message = vorlyn::VProtocolMessage::fromByteArray(bytes);
    while (message.hasNextArg())
        message.nextArg();
    QString dump;
    QDebug(&dump) << message;

    // Re-encoded plain, the arguments read back unchanged.
    vorlyn::vprotocol::ProtocolHeader header = message.header();
    header.setHeaderValue(0);
    message.setHeader(header);
    const vorlyn::VProtocolMessage again
        = vorlyn::VProtocolMessage::fromByteArray(message.createMessage());
    const auto first = message.args();
    const auto second = again.args();
    if (first.size() != second.size())
        std::abort();
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first.at(i).data() != second.at(i).data())
            std::abort();
    }
    return 0;
}
