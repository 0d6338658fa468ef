// Server tables from untrusted bytes: reading must stay inside the input, allocate no more than
// the input can hold, and give a table that writes and reads back to the same shape; the text
// form is read from the same bytes too.
#include "vserverdataresultset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VServerDataResultSet set;
    if (set.AssignFromString(bytes)) {
        for (set.first(); set.neof(); set.next()) {
            for (int col = 0; col < set.colCount(); ++col)
                set.value(QString::fromLatin1(set.getColName(col)), true);
        }
        vorlyn::VServerDataResultSet again;
        if (!again.AssignFromString(set.AsString()) || again.rowCount() != set.rowCount()
            || again.colCount() != set.colCount())
            std::abort();
        set.dump();
    }
    vorlyn::VServerDataResultSet text;
    if (text.syncFromString(bytes)) {
        vorlyn::VServerDataResultSet again;
        if (!again.syncFromString(text.syncToString()) || again.rowCount() != text.rowCount())
            std::abort();
    }
    return 0;
}
