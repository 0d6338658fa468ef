#include "vareabaseddelegate.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QTreeView>

namespace {

const char VAreaBasedDelegate_CursorProperty[] = "vautodeli_cursorshape";
constexpr int VAreaBasedDelegate_NoCursor = VAreaBasedDelegateSpecs::NoCursorShape;
constexpr int VAreaBasedDelegate_NoEditing = -2;

} // namespace

// One running area animation: the item and area it belongs to, its timer (a child of the
// delegate) and the rectangle painted on the previous tick.
struct VAreaBasedDelegateAnimation
{
    QPersistentModelIndex item;
    int area = -1;
    QTimer *timer = nullptr;
    QRect lastRect;
};

// ---------------------------------------------------------------------------------------------
// VAreaBasedDelegateSpecs

VAreaBasedDelegateSpecs::VAreaBasedDelegateSpecs(QObject *parent)
    : QObject(parent)
{ }

VAreaBasedDelegateSpecs::~VAreaBasedDelegateSpecs() = default;

void VAreaBasedDelegateSpecs::init(VAreaBasedDelegate *delegate)
{
    if (m_delegate != delegate)
        m_delegate = delegate;
}

VAreaBasedDelegateSpecs *VAreaBasedDelegateSpecs::instateItem(const QModelIndex &index)
{
    m_item = index;
    return this;
}

QSize VAreaBasedDelegateSpecs::sizeHint()
{
    return QSize(-1, -1);
}

int VAreaBasedDelegateSpecs::heightForWidth(int)
{
    return -1;
}

int VAreaBasedDelegateSpecs::widthForHeight(int)
{
    return -1;
}

unsigned int VAreaBasedDelegateSpecs::areaCount()
{
    return 0;
}

QRect VAreaBasedDelegateSpecs::areaRect(int, QRect)
{
    return QRect();
}

QString VAreaBasedDelegateSpecs::areaTooltip(int, int &)
{
    return QString();
}

Qt::CursorShape VAreaBasedDelegateSpecs::areaCursor(int)
{
    return Qt::CursorShape(NoCursorShape);
}

void VAreaBasedDelegateSpecs::areaDraw(int, QPainter *, QRect) { }

bool VAreaBasedDelegateSpecs::isAreaMouseSensitive(int area)
{
    return int(areaCursor(area)) != NoCursorShape;
}

bool VAreaBasedDelegateSpecs::areaNeedsAnimation(int)
{
    return false;
}

int VAreaBasedDelegateSpecs::areaAnimationTimeout(int)
{
    return -1;
}

void VAreaBasedDelegateSpecs::onAreaAnimationStarted(int) { }

void VAreaBasedDelegateSpecs::onAreaAnimationEnded(int) { }

void VAreaBasedDelegateSpecs::onAreaAnimateNext(int) { }

void VAreaBasedDelegateSpecs::onAreaClicked(int) { }

void VAreaBasedDelegateSpecs::onAreaDoubleClicked(int) { }

void VAreaBasedDelegateSpecs::onAreaBecomeHovered(int) { }

void VAreaBasedDelegateSpecs::onAreaCeasedHovered(int) { }

void VAreaBasedDelegateSpecs::onAreaBecomePressed(int area)
{
    if (isAreaMouseSensitive(area))
        updateArea(area);
}

void VAreaBasedDelegateSpecs::onAreaCeasedPressed(int area)
{
    if (isAreaMouseSensitive(area))
        updateArea(area);
}

void VAreaBasedDelegateSpecs::onItemBecomeCurrent() { }

void VAreaBasedDelegateSpecs::onItemCeasedCurrent() { }

void VAreaBasedDelegateSpecs::onItemBecomeHovered() { }

void VAreaBasedDelegateSpecs::onItemCeasedHovered() { }

int VAreaBasedDelegateSpecs::areaAtPos(QPoint pos, QRect whole)
{
    // Later areas lie on top of earlier ones.
    for (int area = int(areaCount()) - 1; area >= 0; --area) {
        if (areaRect(area, whole).contains(pos))
            return area;
    }
    return -1;
}

QAbstractItemView *VAreaBasedDelegateSpecs::view() const
{
    return m_delegate ? m_delegate->itemView() : nullptr;
}

QWidget *VAreaBasedDelegateSpecs::viewport() const
{
    QAbstractItemView *itemView = view();
    return itemView ? itemView->viewport() : nullptr;
}

const QModelIndex &VAreaBasedDelegateSpecs::modex() const
{
    return m_item;
}

QRect VAreaBasedDelegateSpecs::wholeRect() const
{
    QAbstractItemView *itemView = view();
    if (!itemView || !m_item.isValid())
        return QRect();
    return m_delegate->wholeRect(itemView->visualRect(m_item));
}

bool VAreaBasedDelegateSpecs::isAreaHovered(int area) const
{
    if (!m_delegate || !m_item.isValid() || m_item != m_delegate->m_hoveredIndex)
        return false;
    return area == -1 || area == m_delegate->m_hoveredArea;
}

bool VAreaBasedDelegateSpecs::isAreaPressed(int area) const
{
    if (!m_delegate || !m_item.isValid() || m_item != m_delegate->m_pressedIndex)
        return false;
    return area == -1 || area == m_delegate->m_pressedArea;
}

bool VAreaBasedDelegateSpecs::isItemHovered() const
{
    return isAreaHovered(-1);
}

bool VAreaBasedDelegateSpecs::isItemPressed() const
{
    return isAreaPressed(-1);
}

bool VAreaBasedDelegateSpecs::isItemCurrent() const
{
    return m_delegate && m_item.isValid() && m_item == m_delegate->m_currentIndex;
}

bool VAreaBasedDelegateSpecs::isItemSelected() const
{
    QAbstractItemView *itemView = view();
    if (!itemView || !itemView->selectionModel())
        return false;
    return itemView->selectionModel()->isSelected(m_item);
}

bool VAreaBasedDelegateSpecs::isItemExpanded() const
{
    const auto *tree = qobject_cast<const QTreeView *>(view());
    return tree && m_item.isValid() && tree->isExpanded(m_item);
}

bool VAreaBasedDelegateSpecs::isFirstItem() const
{
    return m_item.isValid() && m_item.row() == 0;
}

bool VAreaBasedDelegateSpecs::isLastItem() const
{
    if (!view() || !m_item.isValid())
        return false;
    return m_item.row() == m_item.model()->rowCount() - 1;
}

void VAreaBasedDelegateSpecs::updateArea(int area)
{
    QWidget *port = viewport();
    if (!port)
        return;
    const QRect whole = wholeRect();
    port->update(area == -1 ? whole : areaRect(area, whole));
}

void VAreaBasedDelegateSpecs::updateItem()
{
    updateArea(-1);
}

void VAreaBasedDelegateSpecs::relayoutView()
{
    if (!m_delegate)
        return;
    Q_EMIT m_delegate->sizeHintChanged(m_item);
    Q_EMIT m_delegate->atDeferredMouseMoveFake();
}

QPoint VAreaBasedDelegateSpecs::alignedMenuPos(int area, QMenu *menu)
{
    QWidget *port = viewport();
    if (!menu || !port)
        return QCursor::pos();
    const QPoint corner = port->mapToGlobal(areaRect(area, wholeRect()).bottomRight());
    return corner - QPoint(menu->sizeHint().width(), 0) + QPoint(16, 0);
}

void VAreaBasedDelegateSpecs::scrollTo(QAbstractItemView::ScrollHint hint)
{
    if (!m_item.isValid())
        return;
    m_scrollTarget = m_item;
    m_scrollHint = hint;
    QTimer::singleShot(0, this, &VAreaBasedDelegateSpecs::onScrollToTimerTimeout);
}

void VAreaBasedDelegateSpecs::onScrollToTimerTimeout()
{
    QAbstractItemView *itemView = view();
    if (!m_scrollTarget.isValid() || !itemView)
        return;
    itemView->scrollTo(m_scrollTarget, m_scrollHint);
}

void VAreaBasedDelegateSpecs::startEditing(int area, QWidget *editor)
{
    if (!m_delegate || !m_item.isValid())
        return;
    m_delegate->startEditing(m_item, area, editor);
}

void VAreaBasedDelegateSpecs::stopEditing()
{
    if (m_delegate)
        m_delegate->stopEditing();
}

void VAreaBasedDelegateSpecs::reanimate()
{
    if (!m_delegate || !m_item.isValid())
        return;
    // The delegate instates the item again while it starts and stops; keep our own copy.
    const QModelIndex item = m_item;
    for (int area = -1; area < int(areaCount()); ++area) {
        if (!m_delegate)
            return;
        if (areaNeedsAnimation(area))
            m_delegate->startAnimation(item, area, areaAnimationTimeout(area));
        else
            m_delegate->stopAnimation(item, area);
    }
}

// ---------------------------------------------------------------------------------------------
// VAreaBasedDelegate

VAreaBasedDelegate::VAreaBasedDelegate(QAbstractItemView *view)
    : vorlyn::VItemDelegate(view)
    , m_view(view)
    , m_tooltipTimer(this)
{
    m_tooltipTimer.setObjectName(QStringLiteral("vautodeli_tooltiptimer"));
    m_tooltipTimer.setSingleShot(true);
    connect(
        &m_tooltipTimer, &QTimer::timeout, this, &VAreaBasedDelegate::onDeferredTooltipTimerTicked);
    qRegisterMetaType<QStyleOptionViewItem>("QStyleOptionViewItem");
    qRegisterMetaType<QPersistentModelIndex>("QPersistentModelIndex");
    // Clicks are acted on after the view has finished with the mouse event.
    connect(this, &VAreaBasedDelegate::atDeferredMouseClick, this,
        &VAreaBasedDelegate::onDeferredMouseClick, Qt::QueuedConnection);
    connect(this, &VAreaBasedDelegate::atDeferredMouseMoveFake, this,
        &VAreaBasedDelegate::onDeferredMouseMoveFake, Qt::QueuedConnection);
    if (!view)
        return;
    if (QWidget *port = view->viewport()) {
        port->setAttribute(Qt::WA_MouseTracking, true);
        port->installEventFilter(this);
    }
    if (view->selectionModel()) {
        m_model = view->model();
        connectCurrentChanged();
    }
}

VAreaBasedDelegate::~VAreaBasedDelegate()
{
    // The timers are children and go with this object.
    qDeleteAll(m_animations);
    m_animations.clear();
}

void VAreaBasedDelegate::setSpecs(VAreaBasedDelegateSpecs *specs)
{
    if (m_specs && m_specs->m_delegate == this)
        m_specs->m_delegate = nullptr;
    m_specs = specs;
    if (specs)
        specs->init(this);
}

VAreaBasedDelegateSpecs *VAreaBasedDelegate::specs() const
{
    return m_specs;
}

void VAreaBasedDelegate::setItemMargins(int left, int top, int right, int bottom)
{
    m_itemMargins = QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect VAreaBasedDelegate::itemMargins() const
{
    return m_itemMargins;
}

VAreaBasedDelegateSpecs *VAreaBasedDelegate::relevantSpecs(const QModelIndex &index) const
{
    if (!m_specs)
        return nullptr;
    VAreaBasedDelegateSpecs *relevant = m_specs->instateItem(index);
    if (relevant && relevant->m_delegate != this)
        relevant->init(const_cast<VAreaBasedDelegate *>(this));
    return relevant;
}

QRect VAreaBasedDelegate::wholeRect(const QStyleOptionViewItem &option) const
{
    return wholeRect(option.rect);
}

QRect VAreaBasedDelegate::wholeRect(const QRect &itemRect) const
{
    return itemRect.adjusted(
        m_itemMargins.left(), m_itemMargins.top(), -m_itemMargins.right(), -m_itemMargins.bottom());
}

QAbstractItemView *VAreaBasedDelegate::itemView() const
{
    return qobject_cast<QAbstractItemView *>(m_view.data());
}

QWidget *VAreaBasedDelegate::viewport() const
{
    QAbstractItemView *view = itemView();
    return view ? view->viewport() : nullptr;
}

int VAreaBasedDelegate::viewportCursor() const
{
    QWidget *port = viewport();
    if (!port)
        return VAreaBasedDelegate_NoCursor;
    bool ok = false;
    const int recorded = port->property(VAreaBasedDelegate_CursorProperty).toInt(&ok);
    if (ok && recorded >= 0 && recorded < VAreaBasedDelegate_NoCursor)
        return recorded;
    return int(port->cursor().shape());
}

void VAreaBasedDelegate::setViewportCursor(int shape)
{
    QWidget *port = viewport();
    if (!port)
        return;
    const QVariant property = port->property(VAreaBasedDelegate_CursorProperty);
    int recorded = VAreaBasedDelegate_NoCursor;
    if (property.typeId() == QMetaType::Int) {
        recorded = property.toInt();
        if (recorded < 0 || recorded > VAreaBasedDelegate_NoCursor)
            recorded = VAreaBasedDelegate_NoCursor;
    }
    if (recorded == shape)
        return;
    // A cursor that somebody else set stays while the areas ask for none.
    if (shape == VAreaBasedDelegate_NoCursor)
        port->unsetCursor();
    else
        port->setCursor(QCursor(Qt::CursorShape(shape)));
    port->setProperty(VAreaBasedDelegate_CursorProperty, shape);
}

void VAreaBasedDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return;
    painter->save();
    // An open editor may reach beyond its area; the row must not cut it off.
    if (m_editingArea != VAreaBasedDelegate_NoEditing && m_editor && index.isValid()
        && index == m_editingIndex && painter->hasClipping())
        painter->setClipping(false);
    const QRect whole = wholeRect(option);
    relevant->areaDraw(-1, painter, whole);
    for (int area = 0; area < int(relevant->areaCount()); ++area)
        relevant->areaDraw(area, painter, relevant->areaRect(area, whole));
    painter->restore();
}

QSize VAreaBasedDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return QSize(0, 0);
    const int horizontal = m_itemMargins.left() + m_itemMargins.right();
    const int vertical = m_itemMargins.top() + m_itemMargins.bottom();
    const QSize fixed = relevant->sizeHint();
    if (fixed.width() >= 0 && fixed.height() >= 0)
        return QSize(fixed.width() + horizontal, fixed.height() + vertical);
    QWidget *port = viewport();
    if (!port)
        return QSize(0, 0);
    const int height = relevant->heightForWidth(port->width() - horizontal);
    if (height > 0)
        return QSize(port->width(), height + vertical);
    const int width = relevant->widthForHeight(port->height() - vertical);
    if (width > 0)
        return QSize(width + horizontal, port->height());
    return QSize(0, 0);
}

QWidget *VAreaBasedDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    if (!m_editor)
        return nullptr;
    if (m_editor->parentWidget() != parent)
        m_editor->setParent(parent);
    return m_editor;
}

void VAreaBasedDelegate::setEditorData(QWidget *, const QModelIndex &) const { }

void VAreaBasedDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {
}

void VAreaBasedDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!editor || editor != m_editor || !index.isValid() || index != m_editingIndex || !itemView())
        return;
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant || m_editingArea < -1 || int(relevant->areaCount()) <= m_editingArea)
        return;
    const QRect rect = relevant->areaRect(m_editingArea, wholeRect(itemView()->visualRect(index)));
    if (!rect.isValid())
        return;
    if (editor->pos() != rect.topLeft())
        editor->move(rect.topLeft());
    if (editor->size() != rect.size())
        editor->resize(rect.size());
}

void VAreaBasedDelegate::connectCurrentChanged()
{
    disconnect(m_currentChangedConnection);
    if (!itemView() || !itemView()->selectionModel())
        return;
    m_currentChangedConnection
        = connect(itemView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &VAreaBasedDelegate::onSelectionModelCurrentChanged);
}

bool VAreaBasedDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (model != m_model.data() && itemView() && itemView()->selectionModel()) {
        m_model = itemView()->model();
        connectCurrentChanged();
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePressEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseButtonRelease:
        return mouseReleaseEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseButtonDblClick:
        return mouseDoubleClickEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseMove:
        return mouseMoveEvent(static_cast<QMouseEvent *>(event), option, index);
    default:
        return QItemDelegate::editorEvent(event, model, option, index);
    }
}

bool VAreaBasedDelegate::mouseMoveEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_tooltipText.clear();
    if (!index.isValid()) {
        if (m_hoveredIndex.isValid()) {
            if (VAreaBasedDelegateSpecs *old = relevantSpecs(m_hoveredIndex))
                old->onItemCeasedHovered();
            setViewportCursor(VAreaBasedDelegate_NoCursor);
        }
        m_hoveredIndex = QPersistentModelIndex();
        m_hoveredArea = -1;
        return false;
    }
    const bool changed = index != m_hoveredIndex;
    if (changed && m_hoveredIndex.isValid()) {
        if (VAreaBasedDelegateSpecs *old = relevantSpecs(m_hoveredIndex))
            old->onItemCeasedHovered();
    }
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return false;
    const int area = relevant->areaAtPos(event->position().toPoint(), wholeRect(option));
    if (changed) {
        m_hoveredIndex = index;
        relevant->onItemBecomeHovered();
    }
    // Compared with the stored area even when the item changed: the same area number on the
    // next item sends no area notification.
    if (area != m_hoveredArea) {
        if (!changed)
            relevant->onAreaCeasedHovered(m_hoveredArea);
        m_hoveredArea = area;
        relevant->onAreaBecomeHovered(area);
    }
    setViewportCursor(int(relevant->areaCursor(m_hoveredArea)));
    return relevant->isAreaMouseSensitive(area);
}

bool VAreaBasedDelegate::mousePressEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_tooltipText.clear();
    if (event->button() != Qt::LeftButton)
        return false;
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return false;
    const int area = relevant->areaAtPos(event->position().toPoint(), wholeRect(option));
    if (!relevant->isAreaMouseSensitive(area))
        return false;
    m_pressedIndex = index;
    if (area != m_pressedArea) {
        m_pressedArea = area;
        relevant->onAreaBecomePressed(area);
    }
    setViewportCursor(int(relevant->areaCursor(m_pressedArea)));
    return true;
}

bool VAreaBasedDelegate::mouseReleaseEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_tooltipText.clear();
    if (event->button() != Qt::LeftButton)
        return false;
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return false;
    const int area = relevant->areaAtPos(event->position().toPoint(), wholeRect(option));
    if (!relevant->isAreaMouseSensitive(area))
        return false;
    if (index.isValid() && index == m_pressedIndex && area == m_pressedArea && area != -1)
        Q_EMIT atDeferredMouseClick(option, QPersistentModelIndex(index), area, true);
    m_pressedIndex = QPersistentModelIndex();
    if (m_pressedArea != -1) {
        const int pressed = m_pressedArea;
        m_pressedArea = -1;
        relevant->onAreaCeasedPressed(pressed);
    }
    setViewportCursor(int(relevant->areaCursor(area)));
    return true;
}

bool VAreaBasedDelegate::mouseDoubleClickEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_tooltipText.clear();
    if (event->button() != Qt::LeftButton)
        return false;
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return false;
    const int area = relevant->areaAtPos(event->position().toPoint(), wholeRect(option));
    // Outside the sensitive areas the view goes on with its own double-click handling.
    const bool sensitive = relevant->isAreaMouseSensitive(area);
    if (sensitive)
        setViewportCursor(int(relevant->areaCursor(area)));
    Q_EMIT atDeferredMouseClick(option, QPersistentModelIndex(index), area, false);
    return sensitive;
}

void VAreaBasedDelegate::onDeferredMouseClick(
    QStyleOptionViewItem, QPersistentModelIndex index, qint32 area, bool single)
{
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(index);
    if (!relevant)
        return;
    setViewportCursor(VAreaBasedDelegate_NoCursor);
    if (single)
        relevant->onAreaClicked(area);
    else
        relevant->onAreaDoubleClicked(area);
    Q_EMIT atDeferredMouseMoveFake();
}

void VAreaBasedDelegate::onDeferredMouseMoveFake()
{
    QWidget *port = viewport();
    if (!itemView() || !port)
        return;
    const QPoint pos = port->mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(QCursor::pos()), Qt::NoButton,
        Qt::NoButton, QGuiApplication::keyboardModifiers());
    QStyleOptionViewItem option;
    option.initFrom(port);
    option.widget = itemView();
    const QModelIndex index = itemView()->indexAt(pos);
    if (index.isValid())
        option.rect = itemView()->visualRect(index);
    mouseMoveEvent(&move, option, index);
}

bool VAreaBasedDelegate::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *port = viewport();
    if (!port || watched != port)
        return QItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The view tells the delegate only about moves over items.
        if (!itemView()->indexAt(pos).isValid())
            Q_EMIT atDeferredMouseMoveFake();
        break;
    }
    case QEvent::Leave:
    case QEvent::Wheel:
        m_tooltipText.clear();
        Q_EMIT atDeferredMouseMoveFake();
        break;
    default:
        break;
    }
    return false;
}

bool VAreaBasedDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    VAreaBasedDelegateSpecs *relevant
        = event && event->type() == QEvent::ToolTip ? relevantSpecs(index) : nullptr;
    if (!relevant)
        return QItemDelegate::helpEvent(event, view, option, index);
    const QRect whole = wholeRect(option);
    const int area = relevant->areaAtPos(event->pos(), whole);
    int delay = 0;
    const QString text = relevant->areaTooltip(area, delay);
    m_tooltipTimer.stop();
    if (text.isEmpty())
        return QItemDelegate::helpEvent(event, view, option, index);
    m_tooltipText = text;
    m_tooltipPos = event->globalPos();
    m_tooltipRect = relevant->areaRect(area, whole);
    if (delay == 0)
        onDeferredTooltipTimerTicked();
    else
        m_tooltipTimer.start(delay);
    return true;
}

void VAreaBasedDelegate::onDeferredTooltipTimerTicked()
{
    m_tooltipTimer.stop();
    if (m_tooltipText.isEmpty() || m_tooltipText == QToolTip::text())
        return;
    if (QWidget *port = viewport())
        QToolTip::showText(m_tooltipPos, m_tooltipText, port, m_tooltipRect);
    m_tooltipText.clear();
}

void VAreaBasedDelegate::onSelectionModelCurrentChanged(const QModelIndex &current)
{
    if (current == m_currentIndex)
        return;
    if (m_currentIndex.isValid()) {
        if (VAreaBasedDelegateSpecs *old = relevantSpecs(m_currentIndex))
            old->onItemCeasedCurrent();
    }
    m_currentIndex = current;
    if (m_currentIndex.isValid()) {
        if (VAreaBasedDelegateSpecs *relevant = relevantSpecs(m_currentIndex))
            relevant->onItemBecomeCurrent();
    }
    Q_EMIT atDeferredMouseMoveFake();
}

void VAreaBasedDelegate::startEditing(QModelIndex index, int area, QWidget *editor)
{
    if (!index.isValid())
        return;
    stopEditing();
    if (!itemView())
        return;
    m_editingIndex = index;
    m_editingArea = area;
    m_editor = editor;
    itemView()->edit(index);
}

void VAreaBasedDelegate::stopEditing()
{
    if (m_editor) {
        QWidget *editor = m_editor;
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        editor->deleteLater();
    }
    m_editingIndex = QPersistentModelIndex();
    m_editingArea = VAreaBasedDelegate_NoEditing;
    m_editor = nullptr;
}

VAreaBasedDelegateAnimation *VAreaBasedDelegate::findAnimation(
    const QModelIndex &index, int area) const
{
    for (VAreaBasedDelegateAnimation *entry : m_animations) {
        if (entry->area == area && entry->item == index)
            return entry;
    }
    return nullptr;
}

VAreaBasedDelegateAnimation *VAreaBasedDelegate::findAnimation(const QObject *timer) const
{
    for (VAreaBasedDelegateAnimation *entry : m_animations) {
        if (entry->timer == timer)
            return entry;
    }
    return nullptr;
}

void VAreaBasedDelegate::dropAnimation(VAreaBasedDelegateAnimation *entry)
{
    m_animations.removeOne(entry);
    entry->timer->stop();
    // The timer may be the one whose timeout is being delivered right now.
    entry->timer->disconnect(this);
    entry->timer->deleteLater();
    delete entry;
}

void VAreaBasedDelegate::startAnimation(QModelIndex index, int area, int timeout)
{
    if (VAreaBasedDelegateAnimation *running = findAnimation(index, area)) {
        if (running->timer->interval() != timeout)
            running->timer->setInterval(timeout);
        return;
    }
    auto *entry = new VAreaBasedDelegateAnimation;
    entry->item = index;
    entry->area = area;
    entry->timer = new QTimer(this);
    entry->timer->setObjectName(QStringLiteral("vautodeli_animationtimer"));
    entry->timer->setInterval(timeout);
    connect(entry->timer, &QTimer::timeout, this, &VAreaBasedDelegate::onAnimationTimerTimeout);
    m_animations.prepend(entry);
    entry->timer->start();
    if (VAreaBasedDelegateSpecs *relevant = relevantSpecs(index))
        relevant->onAreaAnimationStarted(area);
}

void VAreaBasedDelegate::stopAnimation(QModelIndex index, int area)
{
    VAreaBasedDelegateAnimation *entry = findAnimation(index, area);
    if (!entry)
        return;
    // Out of the list before the notification, so that the specs object may start the area
    // again from there.
    dropAnimation(entry);
    if (VAreaBasedDelegateSpecs *relevant = relevantSpecs(index))
        relevant->onAreaAnimationEnded(area);
}

void VAreaBasedDelegate::onAnimationTimerTimeout()
{
    const QObject *timer = sender();
    VAreaBasedDelegateAnimation *entry = findAnimation(timer);
    if (!entry)
        return;
    if (!entry->item.isValid()) {
        dropAnimation(entry);
        return;
    }
    const QPersistentModelIndex item = entry->item;
    const int area = entry->area;
    VAreaBasedDelegateSpecs *relevant = relevantSpecs(item);
    if (!relevant)
        return;
    if (area < -1 || area >= int(relevant->areaCount()) || !relevant->areaNeedsAnimation(area)) {
        if ((entry = findAnimation(timer)))
            dropAnimation(entry);
        relevant->onAreaAnimationEnded(area);
        return;
    }
    const int timeout = relevant->areaAnimationTimeout(area);
    if ((entry = findAnimation(timer)) && entry->timer->interval() != timeout)
        entry->timer->setInterval(timeout);
    relevant->onAreaAnimateNext(area);
    // The specs object may have ended the animation from its notification.
    entry = findAnimation(timer);
    QWidget *port = viewport();
    if (!entry || !port || !item.isValid())
        return;
    const QRect rect = relevant->areaRect(area, wholeRect(itemView()->visualRect(item)));
    if (!rect.isValid())
        return;
    if (entry->lastRect.isValid() && entry->lastRect != rect)
        port->repaint(entry->lastRect);
    entry->lastRect = rect;
    port->repaint(rect);
}
