// Reads bytes as the contact-list drag format ("application/vnd.vorlyn.contactlist"), which any
// program can put on the clipboard or drop on a contact view.

#include "vcontactlist.h"

#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QDataStream stream(bytes);
    vorlyn::VContactList list;
    stream >> list;
    // A list never holds more contacts than the data can carry.
    if (qsizetype(list.size()) * 4 > qsizetype(size))
        __builtin_trap();
    return 0;
}
