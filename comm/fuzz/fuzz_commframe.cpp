// Frames from a server, the stored messages inside offline-message pushes and the XML of the
// message stores, from untrusted bytes: decoding stays inside the input, a frame that decodes
// encodes again and reads back to the same arguments.
#include "vbasickey.h"
#include "vcommmain.h"
#include "vcommnetinterface.h"
#include "vcommreceivebuffer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vorlyn;
    if (size == 0)
        return 0;
    // The first byte chooses the reader.
    const uint8_t mode = data[0] % 3;
    const QByteArray bytes
        = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (mode == 0) {
        static VBasicKey key;
        if (key.size() == 0) {
            QByteArray fixed(32, 'k');
            key.fromBinary(fixed, false);
        }
        VCommReceiveBuffer buffer;
        buffer.append(bytes.constData(), int(bytes.size()));
        for (int i = 0; i < 64; ++i) {
            VProtocolMessage *message = nullptr;
            bool more = false;
            const VCommNetInterface::FrameResult result
                = VCommNetInterface::decodeFrame(buffer, &key, &message, &more);
            if (result == VCommNetInterface::FrameResult::NeedMore
                || result == VCommNetInterface::FrameResult::Broken)
                break;
            if (message) {
                QByteArray frame;
                VProtocolMessage copy(*message);
                copy.setHeader(vprotocol::ProtocolHeader(0));
                if (VCommNetInterface::encodeFrame(copy, &key, &frame)) {
                    VCommReceiveBuffer again;
                    again.append(frame.constData(), int(frame.size()));
                    VProtocolMessage *decoded = nullptr;
                    bool rest = false;
                    if (VCommNetInterface::decodeFrame(again, &key, &decoded, &rest)
                            != VCommNetInterface::FrameResult::Message
                        || decoded->args().size() != message->args().size())
                        std::abort();
                    delete decoded;
                }
                delete message;
            }
            if (!more)
                break;
        }
    } else if (mode == 1) {
        delete VCommMain::storedMessageFromBytes(bytes);
    } else {
        QMap<quint16, QList<VProtocolMessage *>> store;
        VCommMain::messagesFromXml(bytes, &store);
        const QByteArray xml = VCommMain::messagesToXml(store);
        for (const QList<VProtocolMessage *> &list : std::as_const(store))
            qDeleteAll(list);
        Q_UNUSED(xml)
    }
    return 0;
}
