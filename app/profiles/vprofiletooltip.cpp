#include "vprofiletooltip.h"

#include "vstyle.h"

#include <QWidget>

namespace vorlyn {

QString VProfileToolTip::originalData(const QString &caption, const QString &publishedValue)
{
    // "<qt>" makes the tool tip rich text whatever the value holds, so an escaped value can
    // never be taken for plain text with a stray tag, nor plain text for mark-up.
    return QStringLiteral("<qt>") + caption.toHtmlEscaped() + QStringLiteral("<br>")
        + publishedValue.toHtmlEscaped() + QStringLiteral("</qt>");
}

void VProfileToolTip::markPrivate(
    QWidget *editor, bool privateValue, const QString &publishedValue)
{
    if (!privateValue) {
        VStyle::drawAttentionToWidget(editor, false);
        editor->setToolTip(QString());
        return;
    }
    editor->setToolTip(publishedValue.isEmpty()
            ? tr("Die Originaldaten des Users sind leer.")
            : originalData(tr("Originaldaten des Users:"), publishedValue));
    VStyle::drawAttentionToWidget(editor, true);
}

} // namespace vorlyn
