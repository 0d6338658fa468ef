// Reads bytes as the tag drag format ("application/vnd.vorlyn.tags"), which any program can
// drop on a tag view.

#include "vcontacttagmodel.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList texts = vorlyn::VContactTagModel::tagsFromBytes(bytes);
    // Every entry costs at least its 4-byte length.
    if (qsizetype(texts.size()) * 4 > qsizetype(size))
        __builtin_trap();
    return 0;
}
