#include "vstylespecialframe.h"

#include "vpalette.h"
#include "vstyle.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOption>

namespace vorlyn {

QMap<int, VStyleSpecialFrame *> VStyleSpecialFrame::s_frameStyles;

namespace {

void VStyleSpecialFrame_drawPictures(QPainter *painter, QRect rect, const QVector<QPixmap *> &set)
{
    switch (set.size()) {
    case 1:
        painter->drawPixmap(rect, *set.at(0));
        break;
    case 3:
        VStyle::drawFragmentedArea3H(*painter, rect, *set.at(0), *set.at(1), *set.at(2));
        break;
    case 6:
    case 9:
        VStyle::drawFragmentedArea9(*painter, rect, *set.at(0), *set.at(1), *set.at(2), *set.at(3),
            *set.at(4), *set.at(5), set.size() == 9 ? *set.at(6) : QPixmap(),
            set.size() == 9 ? *set.at(7) : QPixmap(), set.size() == 9 ? *set.at(8) : QPixmap());
        break;
    default:
        break;
    }
}

} // namespace

VStyleSpecialFrame::VStyleSpecialFrame() = default;

VStyleSpecialFrame::~VStyleSpecialFrame()
{
    qDeleteAll(m_pictures);
}

VStyleSpecialFrame *VStyleSpecialFrame::forKind(int kind)
{
    QString prefix;
    switch (kind) {
    case 1010:
        prefix = QStringLiteral("ripple_frame_%1");
        break;
    case 1024:
        prefix = QStringLiteral("balloonadvice_%1");
        break;
    case 1025:
        prefix = QStringLiteral("flatpanel_store_gray_%1");
        break;
    case 1028:
        break;
    default:
        return nullptr;
    }
    if (VStyleSpecialFrame *style = s_frameStyles.value(kind))
        return style;

    auto *style = new VStyleSpecialFrame;
    if (kind == 1028) {
        style->m_borderRole = VPalette::SeparationLine;
    } else {
        // Two spellings of the corner pieces are in use, with and without an underscore.
        const bool underscore = kind != 1025;
        const QStringList pieces = underscore
            ? QStringList { QStringLiteral("top_left"), QStringLiteral("top"),
                  QStringLiteral("top_right"), QStringLiteral("left"), QStringLiteral("center"),
                  QStringLiteral("right"), QStringLiteral("bottom_left"), QStringLiteral("bottom"),
                  QStringLiteral("bottom_right") }
            : QStringList { QStringLiteral("topleft"), QStringLiteral("top"),
                  QStringLiteral("topright"), QStringLiteral("left"), QStringLiteral("center"),
                  QStringLiteral("right"), QStringLiteral("bottomleft"), QStringLiteral("bottom"),
                  QStringLiteral("bottomright") };
        for (const QString &piece : pieces)
            style->m_pictures.append(
                new QPixmap(QStringLiteral(":/") + prefix.arg(piece) + QStringLiteral(".png")));
    }
    s_frameStyles.insert(kind, style);
    return style;
}

void VStyleSpecialFrame::polish(QWidget *widget)
{
    if (auto *frame = qobject_cast<QFrame *>(widget)) {
        if (frame->frameShape() != QFrame::StyledPanel)
            frame->setFrameShape(QFrame::StyledPanel);
    }
    QCommonStyle::polish(widget);
}

void VStyleSpecialFrame::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element != PE_Frame) {
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect rect = option->rect;
    if (m_fillColor.isValid())
        painter->fillRect(rect, m_fillColor);
    VStyleSpecialFrame_drawPictures(painter, rect, m_pictures);

    QColor border = m_borderColor;
    if (!border.isValid() && m_borderRole != VPalette::None)
        border = VPalette::color(m_borderRole);
    if (!border.isValid())
        return;
    painter->save();
    painter->setPen(QPen(border, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1));
    painter->restore();
}

} // namespace vorlyn
