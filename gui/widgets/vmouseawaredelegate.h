#ifndef VORLYN_VMOUSEAWAREDELEGATE_H
#define VORLYN_VMOUSEAWAREDELEGATE_H

#include "gui_export.h"
#include "vitemdelegate.h"

#include <QPersistentModelIndex>

class QAbstractItemView;
class QMouseEvent;

namespace vorlyn {

/*
 * A delegate base that tracks which numbered area of which item is under the mouse or was
 * pressed, sets the viewport's cursor for areas, and reports clicks and double clicks on areas
 * to areaInteract() through the event loop, after the view has handled the mouse event.
 * Subclasses define the areas. GUI thread only.
 */
class GUI_EXPORT VMouseAwareDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    enum VMouseAwareDelegateCause { CauseMove = 0, CauseClick = 1, CauseDoubleClick = 2 };
    Q_ENUM(VMouseAwareDelegateCause)

    explicit VMouseAwareDelegate(QAbstractItemView *view = nullptr);
    ~VMouseAwareDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    // The hovered (pressed) area of index, -1 when index is not the hovered (pressed) item.
    int hoveredArea(const QModelIndex &index) const;
    int pressedArea(const QModelIndex &index) const;
    // The cursor shape of the option's viewport; 25 (Qt::CustomCursor) stands for none.
    Qt::CursorShape cursor(const QStyleOptionViewItem &option) const;
    void setCursor(const QStyleOptionViewItem &option, Qt::CursorShape shape);

    virtual int areaAtPos(const QStyleOptionViewItem &option, const QModelIndex &index, QPoint pos,
        VMouseAwareDelegateCause cause) const = 0;
    virtual Qt::CursorShape areaCursor(const QStyleOptionViewItem &option, const QModelIndex &index,
        int area, VMouseAwareDelegateCause cause) const;
    virtual void areaInteract(const QStyleOptionViewItem &option, const QModelIndex &index,
        int area, VMouseAwareDelegateCause cause);

Q_SIGNALS:
    void signalOnAreaInteract(const QStyleOptionViewItem &option, const QModelIndex &index,
        qint32 area, VMouseAwareDelegateCause cause);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void slotOnAreaInteract(const QStyleOptionViewItem &option, const QModelIndex &index,
        qint32 area, VMouseAwareDelegateCause cause);

private:
    void hookViewport(const QAbstractItemView *view);
    void mousePressEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    void mouseReleaseEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    void mouseDoubleClickEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    void mouseMoveEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    void updateItems(const QStyleOptionViewItem &option, const QModelIndex &newIndex,
        const QModelIndex &oldIndex);
    void clearHover(QWidget *viewport, bool wholeViewport);

    qint32 m_hoveredArea = -1;
    qint32 m_pressedArea = -1;
    QPersistentModelIndex m_hoveredIndex;
    QPersistentModelIndex m_pressedIndex;
    bool m_viewportHooked = false;
};

} // namespace vorlyn

#endif
