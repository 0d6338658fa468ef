#ifndef VORLYN_PROFILEEDITORTESTUTIL_H
#define VORLYN_PROFILEEDITORTESTUTIL_H

// Shared helpers of the profile editors' tests: what a tool tip shows, read the way the tool tip
// reads it (rich text is laid out, plain text is shown as it stands).

#include <QString>
#include <QTextDocument>

namespace profileeditortest {

inline QString shownToolTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The tool tip that names a published value, as the user reads it.
inline QString originalData(const QString &value)
{
    return QStringLiteral("Originaldaten des Users:\n") + value;
}

inline const QString kEmptyOriginal = QStringLiteral("Die Originaldaten des Users sind leer.");

} // namespace profileeditortest

#endif
