#include "vprofiletooltip.h"

namespace vorlyn {

QString VProfileToolTip::originalData(const QString &caption, const QString &publishedValue)
{
    // "<qt>" makes the tool tip rich text whatever the value holds, so an escaped value can
    // never be taken for plain text with a stray tag, nor plain text for mark-up.
    return QStringLiteral("<qt>") + caption.toHtmlEscaped() + QStringLiteral("<br>")
        + publishedValue.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace vorlyn
