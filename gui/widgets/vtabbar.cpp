#include "vtabbar.h"

#include "vdebug.h"
#include "vstyle.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionTabBarBase>
#include <QStylePainter>

namespace {

constexpr QStyle::SubElement VTabBar_closeButtonElement = QStyle::SubElement(0xF0000001);

bool VTabBar_isVertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
        || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

// Moves the entries with keys at or after from by delta; drops the entry at from when removing.
void VTabBar_shiftKeys(QMap<int, bool> &map, int from, int delta)
{
    QMap<int, bool> shifted;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() < from)
            shifted.insert(it.key(), it.value());
        else if (delta > 0)
            shifted.insert(it.key() + delta, it.value());
        else if (it.key() > from)
            shifted.insert(it.key() + delta, it.value());
    }
    map = shifted;
}

} // namespace

namespace vorlyn {

VTabBar::VTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

VTabBar::~VTabBar() = default;

QString VTabBar::mimeType()
{
    return QStringLiteral("application/vnd.vorlyn.gui.tabbar.tab");
}

void VTabBar::setStretchTabs(bool on)
{
    m_stretchTabs = on;
    updateGeometry();
}

void VTabBar::setMaxStretchSpan(int span)
{
    m_maxStretchSpan = span;
    updateGeometry();
}

void VTabBar::setTabDragable(int index, bool on)
{
    m_dragable.insert(index, on);
}

void VTabBar::setTabCloseable(int index, bool on)
{
    m_closeable.insert(index, on);
    update(tabRect(index));
}

void VTabBar::setTabHighlighted(int index, bool on)
{
    m_highlighted.insert(index, on);
    update(tabRect(index));
}

void VTabBar::initStyleOption(VStyleOptionTab *option, int index) const
{
    QTabBar::initStyleOption(option, index);
    option->rect = tabRect(index);
    QColor color = tabTextColor(index);
    if (color.isValid()) {
        // A pure grey would be taken for "no colour" by the style: nudge it off the grey axis.
        if (color.red() == color.green() && color.green() == color.blue()) {
            const auto nudge = [](int v) { return v == 255 ? v - 1 : v + 1; };
            color.setBlue(nudge(color.blue()));
            color.setRed(nudge(color.red()));
        }
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            option->palette.setBrush(QPalette::ColorGroup(g), foregroundRole(), QBrush(color));
    }
    option->state &= ~QStyle::State_HasFocus;
    const int count = this->count();
    option->isDropPosition = m_dropIndex == index || (m_dropIndex >= count && index == count - 1);
    option->isDropBehindLast = m_dropIndex >= count;
    const bool closeable = isTabCloseable(index);
    option->closeButtonShown = closeable && tabRect(index).contains(mapFromGlobal(QCursor::pos()));
    option->isHighlighted = isTabHighlighted(index);
    option->closeButtonState = closeable ? QStyle::State_Active : QStyle::State_None;
    if (option->closeButtonShown) {
        if (isTabEnabled(index))
            option->closeButtonState |= QStyle::State_Enabled;
        if (m_pressedCloseButton == index)
            option->closeButtonState |= QStyle::State_Sunken;
        if (m_hoveredCloseButton == index)
            option->closeButtonState |= QStyle::State_MouseOver;
    }
}

QRect VTabBar::closeButtonArea(int index) const
{
    if (index < 0 || index >= count() || !isTabCloseable(index) || !VStyle::isStyleFitForVorlyn())
        return QRect();
    VStyleOptionTab option;
    initStyleOption(&option, index);
    return style()->subElementRect(VTabBar_closeButtonElement, &option, this);
}

void VTabBar::emitAboutToBeClosed(int index, VTabBarClosingCause cause, QPoint pos)
{
    m_cancel = false;
    Q_EMIT atTabAboutToBeClosed(index, cause, m_cancel, pos);
    if (m_cancel)
        return;
    removeTab(index);
    Q_EMIT atTabClosed(index, cause);
}

void VTabBar::closeTab(int index, VTabBarClosingCause cause, QPoint pos)
{
    if (index < 0 || index >= count())
        return;
    if (!isTabCloseable(index) && cause != MovedWithinBar && cause != MovedToOtherBar)
        return;
    emitAboutToBeClosed(index, cause, pos);
}

int VTabBar::tabForDropPosition(QPoint pos, int draggedIndex) const
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        const QRect r = tabRect(i);
        if (!r.isValid())
            continue;
        if (pos.x() < r.left())
            return i;
        if (r.contains(pos)) {
            if (pos.x() <= (r.left() + r.right()) / 2 || i == draggedIndex || draggedIndex == i + 1)
                return i;
            return i + 1;
        }
    }
    return draggedIndex == n - 1 && draggedIndex >= 0 ? -1 : n;
}

void VTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_pressPending = true;
    m_pressPosition = pos;
    m_pressedCloseButton = -1;
    m_hoveredCloseButton = -1;
    const int tab = tabAt(pos);
    if (tab >= 0 && closeButtonArea(tab).contains(pos)) {
        m_pressedCloseButton = tab;
        m_hoveredCloseButton = tab;
    } else {
        QTabBar::mousePressEvent(event);
    }
    update();
}

void VTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mouseReleaseEvent(event);
        return;
    }
    QTabBar::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    m_hoveredCloseButton = -1;
    const int tab = tabAt(pos);
    bool closeClick = false;
    if (tab >= 0 && closeButtonArea(tab).contains(pos)) {
        m_hoveredCloseButton = tab;
        closeClick = m_pressPending && tabAt(m_pressPosition) == tab
            && closeButtonArea(tab).contains(m_pressPosition);
    }
    if (!closeClick && tab >= 0 && m_pressPending && tab == tabAt(m_pressPosition))
        Q_EMIT atTabClicked(tab);
    m_pressPending = false;
    m_pressPosition = QPoint();
    m_pressedCloseButton = -1;
    update();
    if (closeClick && isTabCloseable(tab))
        emitAboutToBeClosed(tab, CloseButtonClicked, QPoint(0, 0));
}

QMimeData *VTabBar::createTabMimeData(int index) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << m_buddyId << qint64(reinterpret_cast<qintptr>(this)) << qint32(index)
           << tabData(index) << isTabEnabled(index) << tabIcon(index) << tabText(index)
           << tabTextColor(index) << tabToolTip(index) << tabWhatsThis(index)
           << isTabDragable(index) << isTabCloseable(index) << isTabHighlighted(index);
    auto *data = new QMimeData;
    data->setData(mimeType(), bytes);
    return data;
}

bool VTabBar::readTabRecord(const QMimeData *data, TabRecord *record)
{
    if (!data || !data->hasFormat(mimeType()))
        return false;
    const QByteArray bytes = data->data(mimeType());
    QDataStream stream(bytes);
    stream >> record->buddyId >> record->source >> record->index >> record->data >> record->enabled
        >> record->icon >> record->text >> record->textColor >> record->toolTip >> record->whatsThis
        >> record->dragable >> record->closeable >> record->highlighted;
    if (stream.status() != QDataStream::Ok) {
        VDEBUG("gui") << "A dragged tab's data is malformed";
        return false;
    }
    return true;
}

VTabBar *VTabBar::draggedTab(const QDropEvent *event, TabRecord *record)
{
    // Only drags of this process know their source; the bytes of any other drag are not even
    // read. The identity in the data must then name that very bar, and the index one of its
    // tabs.
    auto *bar = qobject_cast<VTabBar *>(event->source());
    if (!bar || !readTabRecord(event->mimeData(), record))
        return nullptr;
    if (qint64(reinterpret_cast<qintptr>(bar)) != record->source)
        return nullptr;
    if (record->index < 0 || record->index >= bar->count())
        return nullptr;
    return bar;
}

void VTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const int tab = tabAt(pos);
    const int hovered = (tab >= 0 && closeButtonArea(tab).contains(pos)) ? tab : -1;
    if (hovered != m_hoveredCloseButton) {
        m_hoveredCloseButton = hovered;
        update();
    }
    if (!m_pressPending
        || (pos - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const int index = tabAt(m_pressPosition);
    if (index < 0 || closeButtonArea(index).contains(m_pressPosition) || !isTabDragable(index))
        return;
    m_pressPending = false;
    QPointer<VTabBar> self(this);
    auto *drag = new QDrag(this);
    drag->setMimeData(createTabMimeData(index));
    m_droppedHere = false;
    m_insertedCopyIndex = -1;
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (self)
        finishDrag(index, result, QCursor::pos());
}

void VTabBar::finishDrag(int index, Qt::DropAction result, QPoint globalCursor)
{
    if (result == Qt::IgnoreAction) {
        if (!rect().adjusted(-33, -33, 33, 33).contains(mapFromGlobal(globalCursor)))
            closeTab(index, DraggedOut, globalCursor);
    } else if (result == Qt::MoveAction && m_droppedHere && m_insertedCopyIndex >= 0) {
        closeTab(index >= m_insertedCopyIndex ? index + 1 : index, MovedWithinBar, QPoint());
    } else if (result == Qt::MoveAction && !m_droppedHere) {
        if (index >= 0 && index < count())
            emitAboutToBeClosed(index, MovedToOtherBar, QPoint());
    }
}

void VTabBar::setDropIndex(int index)
{
    if (m_dropIndex == index)
        return;
    m_dropIndex = index;
    update();
}

void VTabBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hoveredCloseButton != -1) {
        m_hoveredCloseButton = -1;
        update();
    }
}

void VTabBar::dragEnterEvent(QDragEnterEvent *event)
{
    TabRecord record;
    if (!event->mimeData()->hasFormat(mimeType())) {
        event->ignore();
        return;
    }
    VTabBar *source = draggedTab(event, &record);
    if (source == this || (source && m_buddyId.isValid() && m_buddyId == record.buddyId))
        event->acceptProposedAction();
    else
        event->ignore();
    setDropIndex(-1);
}

void VTabBar::dragMoveEvent(QDragMoveEvent *event)
{
    TabRecord record;
    if (!event->mimeData()->hasFormat(mimeType())) {
        event->ignore();
        return;
    }
    VTabBar *source = draggedTab(event, &record);
    const QPoint pos = event->position().toPoint();
    int position = -1;
    if (source == this) {
        position = tabForDropPosition(pos, record.index);
        if (position == record.index || position == record.index + 1)
            position = -1;
    } else if (source && m_buddyId.isValid() && m_buddyId == record.buddyId) {
        position = tabForDropPosition(pos, -1);
    }
    if (position >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
    setDropIndex(position);
}

void VTabBar::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropIndex(-1);
    event->accept();
}

void VTabBar::dropEvent(QDropEvent *event)
{
    m_droppedHere = true;
    m_insertedCopyIndex = -1;
    setDropIndex(-1);
    TabRecord record;
    VTabBar *source = draggedTab(event, &record);
    if (!source) {
        event->ignore();
        return;
    }
    const bool fromThisBar = source == this;
    const QPoint pos = event->position().toPoint();
    const int position = tabForDropPosition(pos, fromThisBar ? record.index : -1);
    if (!source || position < 0
        || (!fromThisBar && (!m_buddyId.isValid() || m_buddyId != record.buddyId))
        || (fromThisBar && (position == record.index || position == record.index + 1))) {
        event->ignore();
        return;
    }
    m_cancel = false;
    Q_EMIT atTabAboutToBeInserted(position, fromThisBar, record.data, m_cancel);
    if (m_cancel) {
        event->ignore();
        return;
    }
    if (fromThisBar)
        m_insertedCopyIndex = position;
    const int index = insertTab(position, record.text);
    setTabData(index, record.data);
    setTabEnabled(index, record.enabled);
    setTabIcon(index, record.icon);
    setTabText(index, record.text);
    setTabTextColor(index, record.textColor);
    setTabToolTip(index, record.toolTip);
    setTabWhatsThis(index, record.whatsThis);
    setTabDragable(index, record.dragable);
    setTabCloseable(index, record.closeable);
    setTabHighlighted(index, record.highlighted);
    setCurrentIndex(index);
    m_move = event->proposedAction() == Qt::MoveAction;
    Q_EMIT atTabInserted(position, fromThisBar, record.data, m_move);
    event->setDropAction(m_move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

QSize VTabBar::tabSizeHint(int index) const
{
    VStyleOptionTab option;
    initStyleOption(&option, index);
    option.text = tabText(index);
    const QSize iconSize = tabIcon(index).isNull() ? QSize(-1, -1) : option.iconSize;
    const QFontMetrics fm = fontMetrics();
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    QSize size(fm.size(Qt::TextShowMnemonic, option.text).width() + iconSize.width() + hframe,
        std::max(fm.height(), iconSize.height()) + vframe);
    const bool vertical = VTabBar_isVertical(shape());
    if (vertical)
        size.transpose();
    if (m_stretchTabs && count() > 0) {
        int span = (vertical ? height() : width()) / count();
        if (m_maxStretchSpan > 0 && m_maxStretchSpan < span)
            span = m_maxStretchSpan;
        if (vertical)
            size.setHeight(span);
        else
            size.setWidth(span);
    }
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, size, this);
}

void VTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    if (m_stretchTabs)
        updateGeometry();
}

void VTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    VTabBar_shiftKeys(m_dragable, index, 1);
    VTabBar_shiftKeys(m_closeable, index, 1);
    VTabBar_shiftKeys(m_highlighted, index, 1);
}

void VTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    VTabBar_shiftKeys(m_dragable, index, -1);
    VTabBar_shiftKeys(m_closeable, index, -1);
    VTabBar_shiftKeys(m_highlighted, index, -1);
}

void VTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = shape();
    base.documentMode = documentMode();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    switch (shape()) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        base.rect = QRect(0, height() - overlap, width(), overlap);
        break;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        base.rect = QRect(0, 0, width(), overlap);
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        base.rect = QRect(0, 0, overlap, height());
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        base.rect = QRect(width() - overlap, 0, overlap, height());
        break;
    }
    const bool vertical = VTabBar_isVertical(shape());
    const int selected = currentIndex();
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    int cut = -1;
    VStyleOptionTab selectedOption;
    bool haveSelected = false;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        VStyleOptionTab tab;
        initStyleOption(&tab, i);
        if (!(tab.state & QStyle::State_Enabled))
            tab.palette.setCurrentColorGroup(QPalette::Disabled);
        base.tabBarRect |= tab.rect;
        if (i == selected)
            base.selectedTabRect = tab.rect;
        const int lead = vertical ? tab.rect.top() : tab.rect.left();
        const int trail = vertical ? tab.rect.bottom() : tab.rect.right();
        const int extent = vertical ? height() : width();
        if (trail < 0 || lead > extent)
            continue;
        if (lead < 0)
            cut = i;
        tab.closeButtonRect = closeButtonArea(i);
        if (!tab.closeButtonRect.contains(cursor))
            tab.closeButtonState &= ~QStyle::State_MouseOver;
        if (i == selected) {
            selectedOption = tab;
            haveSelected = true;
            continue;
        }
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
    if (haveSelected)
        painter.drawControl(QStyle::CE_TabBarTab, selectedOption);
    if (drawBase())
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    if (cut >= 0) {
        VStyleOptionTab tab;
        initStyleOption(&tab, cut);
        tab.rect = style()->subElementRect(QStyle::SE_TabBarTearIndicator, &tab, this);
        painter.drawPrimitive(QStyle::PE_IndicatorTabTear, tab);
    }
}

} // namespace vorlyn
