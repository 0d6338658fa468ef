// Feeds arbitrary bytes as the file-group descriptor of a drag out of the mail client. Bytes
// past the descriptor's 336 are read as the dragged item's message properties (a 32-bit tag,
// a 16-bit length and that many bytes of value, little-endian), which a message source of this
// target hands out, so that the property decoding runs on them too.
#include "vmapisource.h"
#include "voutlookdndhandler.h"

#include <QMimeData>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

class FuzzMessageSource : public vorlyn::VMapiSource
{
public:
    QByteArray bytes;

    bool initialize() override { return true; }
    void uninitialize() override { }
    bool readMessage(const QMimeData *, int, QList<vorlyn::VMapiPropertyValue> *values) override
    {
        qsizetype at = 336;
        while (at + 6 <= bytes.size()) {
            vorlyn::VMapiPropertyValue value;
            value.tag = qFromLittleEndian<quint32>(bytes.constData() + at);
            const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at + 4);
            at += 6;
            value.value = bytes.mid(at, length);
            at += length;
            values->append(value);
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzMessageSource source;
    vorlyn::VMapiSource::setInstance(&source);
    source.bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));

    QMimeData mime;
    mime.setData(QStringLiteral("RenPrivateSourceFolder"), QByteArray(4, '\0'));
    mime.setData(QStringLiteral("RenPrivateMessages"), QByteArray(4, '\0'));
    mime.setData(QStringLiteral("FileGroupDescriptor"), source.bytes);
    mime.setData(QStringLiteral("FileContents"), QByteArray(1, '\0'));

    vorlyn::VOutlookDndHandler handler;
    handler.setMimeData(&mime);
    if (handler.canHandle() && handler.readContents()) {
        // The names and the kind read must agree with the single item taken.
        if (handler.count() != 1)
            __builtin_trap();
        (void)handler.names();
        (void)handler.type();
    }
    handler.clear();
    return 0;
}
