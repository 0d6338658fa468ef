#include "vskinpatchwork.h"

#include "vpalette.h"
#include "vskinpatchworkpatch.h"
#include "vskinpatchworkpatchelements.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPainter>

#include <memory>

namespace vorlyn {

namespace {

const QString VSkinPatchwork_documentName = QStringLiteral("vorlyn skin describing document");

QString VSkinPatchwork_firstAttribute(
    const QDomElement &element, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString value = element.attribute(QString::fromLatin1(name));
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

VSkinPatchwork::VSkinPatchwork() = default;

VSkinPatchwork::~VSkinPatchwork()
{
    unload();
}

int VSkinPatchwork::readWholeNumber(const QString &text, bool *ok)
{
    bool parsed = false;
    const int value = text.toInt(&parsed, 0);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

void VSkinPatchwork::readOffsetAndAlignmentFromElement(
    QDomElement &element, Qt::Alignment &alignment, QPoint &offset, bool second)
{
    alignment = {};
    offset = QPoint(0, 0);
    const QString horizontal = (second ? VSkinPatchwork_firstAttribute(
                                    element, { "align2", "halign2", "alignend", "halignend" })
                                       : VSkinPatchwork_firstAttribute(element,
                                           { "align", "halign", "alignstart", "halignstart" }))
                                   .toLower();
    const QString vertical
        = (second ? VSkinPatchwork_firstAttribute(element, { "valign2", "valignend" })
                  : VSkinPatchwork_firstAttribute(element, { "valign", "valignstart" }))
              .toLower();
    const QString horizontalOffset = second
        ? VSkinPatchwork_firstAttribute(
            element, { "offset2", "hoffset2", "offsetend", "hoffsetend" })
        : VSkinPatchwork_firstAttribute(
            element, { "offset", "hoffset", "offsetstart", "hoffsetstart" });
    const QString verticalOffset = second
        ? VSkinPatchwork_firstAttribute(element, { "voffset2", "voffsetend" })
        : VSkinPatchwork_firstAttribute(element, { "voffset", "voffsetstart" });

    if (horizontal == QLatin1String("left") || horizontal == QLatin1String("leading"))
        alignment |= Qt::AlignLeft;
    else if (horizontal == QLatin1String("right") || horizontal == QLatin1String("trailing"))
        alignment |= Qt::AlignRight;
    else if (horizontal == QLatin1String("center") || horizontal == QLatin1String("hcenter"))
        alignment |= Qt::AlignHCenter;
    else if (!second)
        alignment |= Qt::AlignLeft;

    if (vertical == QLatin1String("top"))
        alignment |= Qt::AlignTop;
    else if (vertical == QLatin1String("bottom"))
        alignment |= Qt::AlignBottom;
    else if (vertical == QLatin1String("middle") || vertical == QLatin1String("vcenter"))
        alignment |= Qt::AlignVCenter;
    else if (!second)
        alignment |= Qt::AlignTop;

    offset.setX(readWholeNumber(horizontalOffset, nullptr));
    offset.setY(readWholeNumber(verticalOffset, nullptr));
}

bool VSkinPatchwork::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document(VSkinPatchwork_documentName);
    if (!document.setContent(&file))
        return false;
    file.close();
    m_documentFolder = QFileInfo(path).dir();
    const bool result = load(document);
    m_documentFolder.reset();
    return result;
}

bool VSkinPatchwork::load(const QString &documentText)
{
    QDomDocument document(VSkinPatchwork_documentName);
    if (!document.setContent(documentText))
        return false;
    return load(document);
}

bool VSkinPatchwork::load(QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName().toLower() != QLatin1String("vorlyn"))
        return false;
    QDomElement skin;
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName().toLower() == QLatin1String("skin")) {
            skin = child;
            break;
        }
    }
    if (skin.isNull())
        return false;

    unload();
    for (QDomElement decoration = skin.firstChildElement(); !decoration.isNull();
         decoration = decoration.nextSiblingElement()) {
        if (decoration.tagName().toLower() != QLatin1String("decoration"))
            continue;
        const QString target = decoration.attribute(QStringLiteral("target"));
        if (target.isEmpty())
            continue;
        const VStyle::VStylePrimitiveElement element = targetStringToEnum(target);
        std::unique_ptr<VSkinPatchworkPatch> patch(createPatchFromElement(decoration));
        if (element == VStyle::VPE_Nothing || !patch->isValid())
            continue;
        delete m_patches.value(element);
        m_patches.insert(element, patch.release());
    }
    return true;
}

void VSkinPatchwork::unload()
{
    qDeleteAll(m_patches);
    m_patches.clear();
}

VStyle::VStylePrimitiveElement VSkinPatchwork::targetStringToEnum(const QString &target)
{
    const QMetaEnum elements = QMetaEnum::fromType<VStyle::VStylePrimitiveElement>();
    for (int value = VStyle::VPE_TreeViewBack; value < VStyle::VPE_EndOfPrimitiveElement; ++value) {
        const char *key = elements.valueToKey(value);
        if (!key)
            break;
        QString name = QString::fromLatin1(key);
        if (name.startsWith(QLatin1String("VPE_")))
            name.remove(0, 4);
        if (name.compare(target, Qt::CaseInsensitive) == 0)
            return VStyle::VStylePrimitiveElement(value);
    }
    return VStyle::VPE_Nothing;
}

VSkinPatchworkPatch *VSkinPatchwork::createPatchFromElement(QDomElement &decoration)
{
    const QString roleText
        = VSkinPatchwork_firstAttribute(decoration, { "backcolorrole", "colorrole" });
    const int role = roleText.isEmpty() ? -1 : VPalette::colorRoleFromString(roleText);
    const QString colorText = VSkinPatchwork_firstAttribute(decoration, { "backcolor", "color" });
    const QColor color = colorText.isEmpty() ? QColor() : VPalette::colorFromText(colorText);

    QList<VSkinPatchworkPatchElementBase *> elements;
    for (QDomElement child = decoration.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName().toLower();
        std::unique_ptr<VSkinPatchworkPatchElementBase> element;
        if (tag == QLatin1String("picture"))
            element.reset(new VSkinPatchworkPatchElementPicture);
        else if (tag == QLatin1String("gradient"))
            element.reset(new VSkinPatchworkPatchElementGradient);
        else if (tag == QLatin1String("line"))
            element.reset(new VSkinPatchworkPatchElementLine);
        else if (tag == QLatin1String("rect") || tag == QLatin1String("rectangle"))
            element.reset(new VSkinPatchworkPatchElementRect);
        else
            continue;
        if (element->load(child, this))
            elements.append(element.release());
    }
    return new VSkinPatchworkPatch(elements, color, role);
}

bool VSkinPatchwork::draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
    QRect clipRect, const QWidget *widget)
{
    Q_UNUSED(widget)
    VSkinPatchworkPatch *patch = m_patches.value(element);
    if (!patch || !painter)
        return false;
    QColor background = VPalette::color(patch->backgroundColorRole());
    if (!background.isValid())
        background = patch->backgroundColor();
    if (background.isValid())
        painter->fillRect(clipRect, background);
    const QList<VSkinPatchworkPatchElementBase *> elements = patch->elements();
    for (VSkinPatchworkPatchElementBase *drawing : elements)
        drawing->draw(painter, rect, clipRect);
    return true;
}

} // namespace vorlyn
