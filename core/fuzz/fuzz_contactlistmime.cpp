// Reads bytes as a dropped contact list ("application/vnd.vorlyn.contactlist" in a MIME object),
// the way the contact models read drops from any program.

#include "vcontactlist.h"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData mime;
    mime.setData(vorlyn::VContactList::mimeType(),
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const vorlyn::VContactList list = vorlyn::VContactList::fromMimeData(&mime);
    // A list never holds more contacts than the data can carry, rounded up.
    if (size >= 4 && qsizetype(list.size()) > (qsizetype(size) - 4 + 3) / 4)
        __builtin_trap();
    return 0;
}
