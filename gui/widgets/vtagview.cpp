#include "vtagview.h"

#include "vabstractcontactdynamicmodel.h"
#include "vcontacttagmodel.h"
#include "vo.h"
#include "vtagmodel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace vorlyn {

VTagView::VTagView(QWidget *parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setSelectionRectVisible(false);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setItemDelegate(new VTagDelegate(this));
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(true);
    setWrapping(true);
}

VTagView::~VTagView() = default;

void VTagView::setReadOnly(bool on)
{
    m_readOnly = on;
    if (on) {
        setSelectionMode(QAbstractItemView::NoSelection);
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
        setDragDropMode(QAbstractItemView::NoDragDrop);
    } else {
        setSelectionMode(QAbstractItemView::MultiSelection);
        setFrameShape(QFrame::StyledPanel);
        viewport()->setAutoFillBackground(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        setDropIndicatorShown(true);
    }
}

QItemSelectionModel::SelectionFlags VTagView::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    // A click between the tags clears the selection.
    if (!index.isValid())
        return QItemSelectionModel::Clear;
    return QListView::selectionCommand(index, event);
}

void VTagView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (auto *tags = qobject_cast<VTagModel *>(model()))
        tags->setSelectionList(selectedIndexes());
    else if (auto *contactTags = qobject_cast<VContactTagModel *>(model()))
        contactTags->setSelectionList(selectedIndexes());
}

void VTagView::setPreselectedTagList(const QStringList &tags)
{
    QModelIndexList indexes;
    if (auto *tagModel = qobject_cast<VTagModel *>(model()))
        indexes = tagModel->indexListForTagList(tags);
    else if (auto *contactTags = qobject_cast<VContactTagModel *>(model()))
        indexes = contactTags->indexListForTagList(tags);
    else
        return;
    if (!selectionModel())
        return;
    QItemSelection selection;
    for (const QModelIndex &index : std::as_const(indexes))
        selection.select(index, index);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void VTagView::setContactModel(VAbstractContactDynamicModel *contactModel)
{
    auto *tagModel = qobject_cast<VTagModel *>(model());
    if (!tagModel)
        return;
    tagModel->setContactModel(contactModel);
    setPreselectedTagList(contactModel ? contactModel->dynamicTagList() : QStringList());
}

// ---------------------------------------------------------------------------------------------
// VTagDelegate

VTagDelegate::VTagDelegate(VTagView *view)
    : VItemDelegate(view)
{ }

VTagDelegate::~VTagDelegate() = default;

QSize VTagDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    QRect bounds = QFontMetrics(font).boundingRect(index.data(Qt::DisplayRole).toString());
    bounds.setHeight(index.data(Vo::MaxFontRole).toInt());
    return QSize(bounds.width() + 10, bounds.height() + 6);
}

void VTagDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setFont(index.data(Qt::FontRole).value<QFont>());
    const QString text = index.data(Qt::DisplayRole).toString();
    QRect tag = painter->fontMetrics().boundingRect(text).adjusted(-5, -1, 5, 1);
    tag.moveCenter(option.rect.center());

    if (option.state & QStyle::State_Selected) {
        const QColor highlight = option.palette.color(QPalette::Highlight);
        const int c = tag.height() / 2;
        painter->setOpacity(0.3);
        painter->setPen(Qt::NoPen);
        const auto cap = [&](int centreX, int left, int right) {
            QRadialGradient gradient(
                QPointF(centreX, tag.top() + c), c - 1, QPointF(centreX, tag.top() + c));
            gradient.setColorAt(0, highlight);
            gradient.setColorAt(1, Qt::transparent);
            painter->fillRect(
                QRect(QPoint(left, tag.top()), QPoint(right, tag.bottom())), QBrush(gradient));
        };
        cap(tag.left() + c, tag.left(), tag.left() + c - 1);
        cap(tag.right() - c, tag.right() - c, tag.right());
        QLinearGradient middle(QPointF(0, tag.top()), QPointF(0, tag.bottom()));
        middle.setColorAt(0, Qt::transparent);
        middle.setColorAt(0.5, highlight);
        middle.setColorAt(1, Qt::transparent);
        painter->fillRect(
            QRect(QPoint(tag.left() + c, tag.top()), QPoint(tag.right() - c - 1, tag.bottom())),
            QBrush(middle));
        painter->setOpacity(1.0);
    }
    // The tag models give their colours as solid brushes.
    const QVariant color = index.data(Qt::ForegroundRole);
    painter->setPen(color.userType() == QMetaType::QBrush ? color.value<QBrush>().color()
                                                          : color.value<QColor>());
    painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace vorlyn
