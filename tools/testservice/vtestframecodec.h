#ifndef VORLYN_VTESTFRAMECODEC_H
#define VORLYN_VTESTFRAMECODEC_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QString>

namespace vorlyn {

// Writes and reads the frames of the service protocol as they travel over TCP: a 10-byte header
// in clear ('t', 0, 1, 0, the 16-bit header value, the 32-bit payload length), then the 18-byte
// command part and the argument records, the two together sealed in the AES envelope when the
// header value is 1. Little-endian throughout. The reader bounds every length it reads: a frame
// above MaxFrameSize or a payload too short for a command part breaks the stream, an argument
// whose byte count runs past the payload drops the frame. Stateless; any thread.
class VTestFrameCodec
{
public:
    static constexpr int HeaderSize = 10;
    static constexpr int CommandSize = 18;
    // The largest frame, header included, that a sender may write.
    static constexpr int MaxFrameSize = 102400;

    enum class Result {
        NeedMore, // the buffer holds no complete frame yet; nothing was consumed
        Message, // one frame was consumed and decoded
        DroppedFrame, // one frame was consumed but could not be decrypted or read
        Broken, // the stream cannot be read any further: close the connection
    };

    // The 18 bytes of the command part.
    static QByteArray encodeCommand(const VTestMessage &message);
    // The argument records in the service form: integers narrowed to their width, floats and
    // doubles in IEEE form, type 32 as a 32-bit byte count and the bytes (a QString as UTF-8),
    // type 33 written as type 32 with Latin-1 bytes, any other type as type and field alone.
    static QByteArray encodeArgs(const QList<VTestArg> &args);
    // A whole frame. With header value 1 and a 32-byte session key the payload is sealed in the
    // envelope; otherwise it goes plain under the message's header value. Empty when the
    // encryption fails. No size limit: tests may build oversized frames on purpose.
    static QByteArray encodeFrame(
        const VTestMessage &message, const QByteArray &sessionKey = QByteArray());

    // Reads argument records until the data is used up. Types 1 to 8, 16, 17 and 32 make an
    // argument; any other code adds none and reading goes on with the next byte. False, with
    // the error, when a record is cut short or a byte count runs past the end.
    static bool decodeArgs(const QByteArray &data, QList<VTestArg> *args, QString *error = nullptr);
    // Reads a plain payload: the command part, then the argument records.
    static bool decodePayload(
        const QByteArray &payload, VTestMessage *message, QString *error = nullptr);

    // Takes the first frame off the front of the buffer. The header must read 't', 0, 1, 0 and a
    // header value of 0 or 1. A frame with header value 1 needs the session key.
    static Result takeFrame(QByteArray *buffer, const QByteArray &sessionKey, VTestMessage *message,
        QString *error = nullptr);
};

} // namespace vorlyn

#endif
