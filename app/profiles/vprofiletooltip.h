#ifndef VORLYN_VPROFILETOOLTIP_H
#define VORLYN_VPROFILETOOLTIP_H

#include "vorlynapp_export.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace vorlyn {

/*
 * The tool tip of the two-value profile editors that names a contact's published value. The
 * value comes from the contact, so it is shown as typed: the tip is explicit rich text with the
 * value HTML-escaped and the line break written as <br>. No state; originalData() on any
 * thread, markPrivate() on the GUI thread.
 */
class VORLYNAPP_EXPORT VProfileToolTip
{
    Q_DECLARE_TR_FUNCTIONS(VProfileToolTip)

public:
    VProfileToolTip() = delete;

    // The caption (already translated by the editor), a line break and the published value.
    static QString originalData(const QString &caption, const QString &publishedValue);
    // Marks an editor that shows a private value: the style's attention mark and a tool tip
    // naming the published value (or saying that there is none). Without a private value the
    // mark and the tool tip go.
    static void markPrivate(QWidget *editor, bool privateValue, const QString &publishedValue);
};

} // namespace vorlyn

#endif
