// Packed binary lists from untrusted bytes: unpacking must stay inside the input and give a
// list that packs again.
#include "vbinarylist.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<vorlyn::VBinaryList> list(vorlyn::VBinaryList::fromByteArray(&bytes));
    for (list->first(); !list->atEnd(); list->next()) {
        for (auto it = list->columns()->cbegin(); it != list->columns()->cend(); ++it)
            list->getField(it.key());
    }
    const QByteArray packed = list->toByteArray();
    std::unique_ptr<vorlyn::VBinaryList> again(vorlyn::VBinaryList::fromByteArray(&packed));
    return 0;
}
