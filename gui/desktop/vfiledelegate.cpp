#include "vfiledelegate.h"

#include "vfont.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace {

constexpr int VFileDelegate_SizeTextRole = Qt::UserRole + 1;
constexpr int VFileDelegate_LeftMargin = 5;
constexpr int VFileDelegate_RightMargin = 10;
constexpr int VFileDelegate_IconWidth = 16; // kept free when there is no icon
constexpr int VFileDelegate_IconGap = 8;
constexpr int VFileDelegate_ButtonWidth = 11; // kept free when there is no button picture
constexpr int VFileDelegate_ButtonGap = 13;
constexpr int VFileDelegate_SizeTextGap = 5;

enum VFileDelegateArea {
    VFileDelegate_NoArea = -1,
    VFileDelegate_Remove = 0,
    VFileDelegate_Name = 1
};

QPixmap vfileDelegateIcon(const QModelIndex &index)
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>() && decoration.userType() != QMetaType::QIcon)
        return qvariant_cast<QPixmap>(decoration);
    // A model that hands an icon instead of a pixmap gets its small picture shown.
    const QIcon icon = qvariant_cast<QIcon>(decoration);
    return icon.isNull() ? QPixmap() : icon.pixmap(QSize(16, 16));
}

} // namespace

VFileDelegate::VFileDelegate(QAbstractItemView *view)
    : VMouseAwareDelegate(view)
    , m_removeButton(QStringLiteral(":/delete-11x11.png"))
{ }

VFileDelegate::~VFileDelegate() = default;

QSize VFileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(184, 20);
}

void VFileDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !painter)
        return;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QPixmap icon = vfileDelegateIcon(index);
    const QString sizeText = index.data(VFileDelegate_SizeTextRole).toString();

    painter->fillRect(option.rect, Qt::white);
    if (vorlyn::VStyle::isStyleFitForVorlyn()) {
        QStyle *style = QApplication::style();
        const QWidget *itemView = view(option);
        if (option.state & QStyle::State_Selected) {
            style->drawPrimitive(QStyle::PrimitiveElement(vorlyn::VStyle::VPE_ItemSelectedBack),
                &option, painter, itemView);
        }
        if (option.state & QStyle::State_MouseOver) {
            style->drawPrimitive(QStyle::PrimitiveElement(vorlyn::VStyle::VPE_ItemHoveredBack),
                &option, painter, itemView);
        }
    }

    QRect work = option.rect;
    work.setLeft(option.rect.left() + VFileDelegate_LeftMargin);
    work.setRight(option.rect.right() - VFileDelegate_RightMargin);

    if (icon.isNull()) {
        work.setLeft(work.left() + VFileDelegate_IconWidth);
    } else {
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QPoint(work.left(), work.top() + (work.height() - iconSize.height()) / 2), icon);
        work.setLeft(work.left() + iconSize.width());
    }
    work.setLeft(work.left() + VFileDelegate_IconGap);

    const int pressed = pressedArea(index);
    if (m_removeButton.isNull()) {
        work.setRight(work.right() - VFileDelegate_ButtonWidth);
    } else {
        work.setRight(work.right() - m_removeButton.width());
        const int down = pressed == VFileDelegate_Remove ? 1 : 0;
        painter->drawPixmap(
            QPoint(work.right(), work.top() + (work.height() - m_removeButton.height()) / 2 + down),
            m_removeButton);
    }
    work.setRight(work.right() - VFileDelegate_ButtonGap);

    painter->save();
    vorlyn::VFont::adapt(painter, vorlyn::VFont::Ripple_Bodytext);

    const QString shownSize
        = painter->fontMetrics().elidedText(sizeText, Qt::ElideLeft, work.width());
    painter->drawText(work, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shownSize);
    work.setRight(work.right() - painter->fontMetrics().horizontalAdvance(shownSize)
        - VFileDelegate_SizeTextGap);

    if (pressed == VFileDelegate_Name)
        work.translate(0, 1);
    if (pressed == VFileDelegate_Name || hoveredArea(index) == VFileDelegate_Name)
        vorlyn::VFont::adapt(painter, vorlyn::VFont::Ripple_Bodytext | vorlyn::VFont::Underlined);
    const QString shownName
        = painter->fontMetrics().elidedText(name, Qt::ElideMiddle, work.width());
    painter->drawText(work, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName);
    painter->restore();
}

int VFileDelegate::areaAtPos(const QStyleOptionViewItem &option, const QModelIndex &index,
    QPoint pos, VMouseAwareDelegateCause) const
{
    if (!index.isValid())
        return VFileDelegate_NoArea;
    const QRect item = option.rect;

    // Without its picture the button has no area.
    const QSize button = m_removeButton.size();
    const QRect buttonRect(item.right() - VFileDelegate_RightMargin - button.width(),
        item.top() + (item.height() - button.height()) / 2, button.width(), button.height());
    if (buttonRect.contains(pos))
        return VFileDelegate_Remove;

    // The name's place for a 16-pixel icon and an 11-pixel button, whatever the row shows.
    QRect text = item;
    text.setLeft(
        item.left() + VFileDelegate_LeftMargin + VFileDelegate_IconWidth + VFileDelegate_IconGap);
    text.setRight(item.right() - VFileDelegate_RightMargin - VFileDelegate_ButtonWidth
        - VFileDelegate_ButtonGap);
    const QFontMetrics metrics(vorlyn::VFont::font(vorlyn::VFont::Ripple_Bodytext));
    const QString shownSize = metrics.elidedText(
        index.data(VFileDelegate_SizeTextRole).toString(), Qt::ElideLeft, text.width());
    text.setRight(text.right() - metrics.horizontalAdvance(shownSize) - VFileDelegate_SizeTextGap);
    const QString shownName
        = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, text.width());
    const QRect nameRect(
        text.left(), item.top(), metrics.horizontalAdvance(shownName), item.height());
    if (nameRect.contains(pos))
        return VFileDelegate_Name;
    return VFileDelegate_NoArea;
}

Qt::CursorShape VFileDelegate::areaCursor(
    const QStyleOptionViewItem &, const QModelIndex &, int area, VMouseAwareDelegateCause) const
{
    return area == VFileDelegate_NoArea ? Qt::ArrowCursor : Qt::PointingHandCursor;
}

void VFileDelegate::areaInteract(const QStyleOptionViewItem &, const QModelIndex &index, int area,
    VMouseAwareDelegateCause cause)
{
    // The base reports a release over the area that was pressed as a click; hovering and the
    // second click of a double click do nothing here.
    if (cause != CauseClick)
        return;
    if (area == VFileDelegate_Remove)
        Q_EMIT atRemoveButtonClicked(index);
    else if (area == VFileDelegate_Name)
        Q_EMIT atOpenLinkClicked(index);
}
