#ifndef VORLYN_VPROFILETOOLTIP_H
#define VORLYN_VPROFILETOOLTIP_H

#include "vorlynapp_export.h"

#include <QString>

namespace vorlyn {

/*
 * The tool tip of the two-value profile editors that names a contact's published value. The
 * value comes from the contact, so it is shown as typed: the tip is explicit rich text with the
 * value HTML-escaped and the line break written as <br>. No state; any thread.
 */
class VORLYNAPP_EXPORT VProfileToolTip
{
public:
    VProfileToolTip() = delete;

    // The caption (already translated by the editor), a line break and the published value.
    static QString originalData(const QString &caption, const QString &publishedValue);
};

} // namespace vorlyn

#endif
