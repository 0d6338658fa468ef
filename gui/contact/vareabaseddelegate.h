#ifndef VAREABASEDDELEGATE_H
#define VAREABASEDDELEGATE_H

#include "gui_export.h"
#include "vitemdelegate.h"

#include <QAbstractItemView>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTimer>

class QMenu;
class QMouseEvent;
class VAreaBasedDelegate;
struct VAreaBasedDelegateAnimation;

/*
 * Describes the rows of a view as numbered rectangular areas: their size, their rectangles,
 * how each is drawn, its cursor and tooltip, whether it reacts to the mouse and what a click
 * does. The delegate instates an item before every question; the answers refer to that item.
 * Areas are numbered 0 to areaCount() - 1; -1 stands for the whole item or for no area.
 *
 * Plug-ins subclass this class: the virtual operations, their order and their defaults are
 * part of the library's interface. GUI thread only.
 */
class GUI_EXPORT VAreaBasedDelegateSpecs : public QObject
{
    Q_OBJECT

public:
    explicit VAreaBasedDelegateSpecs(QObject *parent = nullptr);
    ~VAreaBasedDelegateSpecs() override;

    virtual void init(VAreaBasedDelegate *delegate);
    virtual VAreaBasedDelegateSpecs *instateItem(const QModelIndex &index);
    virtual QSize sizeHint();
    virtual int heightForWidth(int width);
    virtual int widthForHeight(int height);
    virtual unsigned int areaCount();
    // whole: the item rectangle inside the delegate's margins.
    virtual QRect areaRect(int area, QRect whole);
    // delay (in: 0): milliseconds before the tooltip shows, 0 = at once.
    virtual QString areaTooltip(int area, int &delay);
    // 26, beyond Qt's cursor shapes, stands for no cursor of the area's own.
    virtual Qt::CursorShape areaCursor(int area);
    // Area -1 is the whole item (its background).
    virtual void areaDraw(int area, QPainter *painter, QRect rect);
    virtual bool isAreaMouseSensitive(int area);
    virtual bool areaNeedsAnimation(int area);
    // The interval of the area's animation timer in milliseconds.
    virtual int areaAnimationTimeout(int area);
    virtual void onAreaAnimationStarted(int area);
    virtual void onAreaAnimationEnded(int area);
    // Called on every animation tick, before the area is repainted.
    virtual void onAreaAnimateNext(int area);
    virtual void onAreaClicked(int area);
    virtual void onAreaDoubleClicked(int area);
    virtual void onAreaBecomeHovered(int area);
    virtual void onAreaCeasedHovered(int area);
    virtual void onAreaBecomePressed(int area);
    virtual void onAreaCeasedPressed(int area);
    virtual void onItemBecomeCurrent();
    virtual void onItemCeasedCurrent();
    virtual void onItemBecomeHovered();
    virtual void onItemCeasedHovered();
    // The last area whose rectangle holds pos (edges included), -1 for none.
    virtual int areaAtPos(QPoint pos, QRect whole);

    // The cursor shape that stands for "no cursor of its own".
    static constexpr int NoCursorShape = 26;

protected:
    QAbstractItemView *view() const;
    QWidget *viewport() const;
    const QModelIndex &modex() const;
    QRect wholeRect() const;
    bool isAreaHovered(int area) const;
    bool isAreaPressed(int area) const;
    bool isItemHovered() const;
    bool isItemPressed() const;
    bool isItemCurrent() const;
    bool isItemSelected() const;
    bool isItemExpanded() const;
    bool isFirstItem() const;
    bool isLastItem() const;
    void updateArea(int area);
    void updateItem();
    void relayoutView();
    // Where a menu for the area opens: its right edge 16 pixels right of the area's right edge,
    // its top at the area's bottom.
    QPoint alignedMenuPos(int area, QMenu *menu);
    // Scrolls the view to the item once the current event has been handled.
    void scrollTo(QAbstractItemView::ScrollHint hint);
    // Hands the editor over to the delegate, which opens it over the area of this item.
    void startEditing(int area, QWidget *editor);
    void stopEditing();
    // Starts or stops the animation of every area of the item, as areaNeedsAnimation says.
    void reanimate();

private Q_SLOTS:
    void onScrollToTimerTimeout();

private:
    friend class VAreaBasedDelegate;

    QPointer<VAreaBasedDelegate> m_delegate;
    QModelIndex m_item;
    QPersistentModelIndex m_scrollTarget;
    QAbstractItemView::ScrollHint m_scrollHint = QAbstractItemView::EnsureVisible;
};

/*
 * The item delegate that paints and hit-tests the rows of a view as the areas a specs object
 * object describes. It keeps the interaction state: the hovered, pressed and current item and
 * area, the pending tooltip, the running area animations and the one open editor. Clicks reach
 * the specs object through the event loop, after the view has handled the mouse event; the
 * cursor it sets is kept in the viewport's property "vautodeli_cursorshape". The delegate never
 * owns its specs object. GUI thread only.
 */
class GUI_EXPORT VAreaBasedDelegate : public vorlyn::VItemDelegate
{
    Q_OBJECT

public:
    explicit VAreaBasedDelegate(QAbstractItemView *view);
    ~VAreaBasedDelegate() override;

    void setSpecs(VAreaBasedDelegateSpecs *specs);
    VAreaBasedDelegateSpecs *specs() const;
    void setItemMargins(int left, int top, int right, int bottom);
    // Left, top, right and bottom margin as the rectangle's four coordinates.
    QRect itemMargins() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

Q_SIGNALS:
    void atDeferredMouseClick(
        QStyleOptionViewItem option, QPersistentModelIndex index, qint32 area, bool single);
    void atDeferredMouseMoveFake();

private Q_SLOTS:
    void onDeferredMouseClick(
        QStyleOptionViewItem option, QPersistentModelIndex index, qint32 area, bool single);
    void onDeferredMouseMoveFake();
    void onDeferredTooltipTimerTicked();
    void onSelectionModelCurrentChanged(const QModelIndex &current);
    void onAnimationTimerTimeout();

private:
    friend class VAreaBasedDelegateSpecs;

    VAreaBasedDelegateSpecs *relevantSpecs(const QModelIndex &index) const;
    QRect wholeRect(const QStyleOptionViewItem &option) const;
    QRect wholeRect(const QRect &itemRect) const;
    QWidget *viewport() const;
    int viewportCursor() const;
    void setViewportCursor(int shape);
    bool mousePressEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    bool mouseReleaseEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    bool mouseDoubleClickEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    bool mouseMoveEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    void startEditing(QModelIndex index, int area, QWidget *editor);
    void stopEditing();
    void startAnimation(QModelIndex index, int area, int timeout);
    void stopAnimation(QModelIndex index, int area);
    void connectCurrentChanged();
    VAreaBasedDelegateAnimation *findAnimation(const QModelIndex &index, int area) const;
    VAreaBasedDelegateAnimation *findAnimation(const QObject *timer) const;
    // Takes the entry out of the list and disposes of it and its timer.
    void dropAnimation(VAreaBasedDelegateAnimation *entry);

    QPointer<VAreaBasedDelegateSpecs> m_specs;
    QRect m_itemMargins = QRect(QPoint(0, 0), QPoint(0, 0));
    // The view, seen through QObject: while it is destroyed, its events still reach the filter
    // after its item-view part is gone, so it is only used through itemView().
    QPointer<QObject> m_view;
    QAbstractItemView *itemView() const;
    QPersistentModelIndex m_hoveredIndex;
    int m_hoveredArea = -1;
    QPersistentModelIndex m_pressedIndex;
    int m_pressedArea = -1;
    QPersistentModelIndex m_currentIndex;
    QTimer m_tooltipTimer;
    QString m_tooltipText;
    QPoint m_tooltipPos;
    QRect m_tooltipRect;
    QPointer<QObject> m_model;
    QMetaObject::Connection m_currentChangedConnection;
    // Newest first; the entries are owned here.
    QList<VAreaBasedDelegateAnimation *> m_animations;
    QPersistentModelIndex m_editingIndex;
    int m_editingArea = -2;
    QPointer<QWidget> m_editor;
};

#endif
