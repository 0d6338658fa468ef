#ifndef VORLYN_VSKINPATCHWORK_H
#define VORLYN_VSKINPATCHWORK_H

#include "gui_export.h"
#include "vskinbase.h"

#include <QDir>
#include <QMap>
#include <optional>

class QDomDocument;
class QDomElement;

class tst_VSkinPatchwork;

namespace vorlyn {

class VSkinPatchworkPatch;

/*
 * The skin that paints what the "skin" section of the skin document describes: per element a
 * patch of a background colour and drawing elements. Owns its patches. GUI thread only.
 */
class GUI_EXPORT VSkinPatchwork : public VSkinBase
{
    Q_OBJECT

public:
    VSkinPatchwork();
    ~VSkinPatchwork() override;

    bool loadFromFile(const QString &path);
    bool loadFromResource(const QString &path) { return loadFromFile(path); }
    bool load(const QString &documentText);
    void unload();

    const QMap<VStyle::VStylePrimitiveElement, VSkinPatchworkPatch *> &patches() const
    {
        return m_patches;
    }

    bool draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect, QRect clipRect,
        const QWidget *widget) override;

    // The folder of the document being read; set only while a file is parsed.
    std::optional<QDir> documentFolder() const { return m_documentFolder; }

    static void readOffsetAndAlignmentFromElement(
        QDomElement &element, Qt::Alignment &alignment, QPoint &offset, bool second);
    // A whole number in the C locale, base from the text ("0x" hexadecimal, leading 0 octal).
    static int readWholeNumber(const QString &text, bool *ok);

private:
    friend class ::tst_VSkinPatchwork;

    bool load(QDomDocument &document);
    static VStyle::VStylePrimitiveElement targetStringToEnum(const QString &target);
    VSkinPatchworkPatch *createPatchFromElement(QDomElement &decoration);

    QMap<VStyle::VStylePrimitiveElement, VSkinPatchworkPatch *> m_patches;
    std::optional<QDir> m_documentFolder;
};

} // namespace vorlyn

#endif
