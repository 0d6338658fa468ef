// Feeds arbitrary bytes to the emoticon theme description reader.
#include "vinputsmileyframe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString title;
    QList<vorlyn::VInputSmileyFrame::Record> records;
    vorlyn::VInputSmileyFrame::parseTheme(bytes, &title, &records);
    return 0;
}
