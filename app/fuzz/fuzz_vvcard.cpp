// Reads arbitrary bytes as vCard text. Every property read has a non-empty upper-case name, and
// asking a card for its values never fails.
#include "vvcard.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const vorlyn::VVCard &card : vorlyn::VVCard::parse(bytes)) {
        for (const vorlyn::VVCard::Property &property : card.properties()) {
            if (property.name.isEmpty() || property.name != property.name.toUpper())
                std::abort();
        }
        const QStringList name = card.components("N");
        const QString email = card.text("EMAIL");
        const QString formatted = card.text("FN");
        if (card.property("N") == nullptr && !name.isEmpty())
            std::abort();
        if (card.property("EMAIL") == nullptr && !email.isEmpty())
            std::abort();
        (void)formatted;
    }
    return 0;
}
