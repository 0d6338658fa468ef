#include "vcontactfiltermenu.h"

#include "vcontactfiltermenudelegate.h"
#include "vcontactfiltermenumodel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace vorlyn {

namespace {
constexpr int kMinimumWidth = 170;
constexpr int kMinimumRowsHeight = 22;
// The frame of the popup around its rows.
constexpr int kFrameHeight = 4;
// The gap between a popup opened above its field and the field.
constexpr int kGapAbove = 2;
} // namespace

VContactFilterMenu::VContactFilterMenu(QWidget *parent)
    : QListView(parent)
    , m_model(new VContactFilterMenuModel(this))
    , m_delegate(new VContactFilterMenuDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setWindowFlags(Qt::Popup);
    // The row under the mouse becomes current: the rows live in the viewport, which must see
    // moves without a pressed button too.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setLineWidth(0);
    connect(this, &QAbstractItemView::activated, this, &VContactFilterMenu::itemActivated);
}

VContactFilterMenu::~VContactFilterMenu() = default;

VContactFilterMenuAction *VContactFilterMenu::addAction(
    const QIcon &icon, const QString &text, int flags)
{
    auto *action = new VContactFilterMenuAction(icon, text, flags, this);
    connect(action, &QAction::triggered, this, &VContactFilterMenu::actionTriggerd);
    m_model->addAction(action);
    return action;
}

VContactFilterMenuAction *VContactFilterMenu::addSeparator(int flags)
{
    auto *action = new VContactFilterMenuAction(this, flags);
    action->setSeparator(true);
    m_model->addAction(action);
    return action;
}

void VContactFilterMenu::setVisibilityFlag(VContactFilterMenu::VisibilityFlag flag)
{
    if (int(flag) == m_model->m_visibilityFlag)
        return;
    m_model->m_visibilityFlag = int(flag);
    m_model->updateVisibleActions();
    resize(sizeHint());
    if (!currentIndex().isValid())
        setCurrentIndex(m_model->index(0, 0));
}

QSize VContactFilterMenu::sizeHint() const
{
    int width = kMinimumWidth;
    int height = 0;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QSize hint = m_model->data(m_model->index(row, 0), Qt::SizeHintRole).toSize();
        if (!hint.isValid())
            continue;
        width = qMax(width, hint.width());
        height += hint.height();
    }
    return QSize(width, qMax(height, kMinimumRowsHeight) + kFrameHeight);
}

void VContactFilterMenu::popupOnWidget(QWidget *widget, QPoint pos, bool below)
{
    if (isVisible() || !widget)
        return;
    m_anchor = widget;

    const QSize size = sizeHint();
    QPoint position = pos;
    if (pos.isNull()) {
        if (below) {
            position = widget->mapToGlobal(QPoint(0, widget->height()));
        } else {
            // Above the field: the popup's bottom edge a little over the field's top edge.
            const QPoint top = widget->mapToGlobal(QPoint(0, 0));
            position = QPoint(top.x(), top.y() - size.height() - kGapAbove);
        }
    }

    setParent(widget, Qt::Popup);
    setGeometry(QRect(position, size));
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
    show();
    // Typing goes on in the field.
    widget->setFocus(Qt::OtherFocusReason);
}

void VContactFilterMenu::actionTriggerd()
{
    emit triggered(qobject_cast<QAction *>(sender()));
}

void VContactFilterMenu::itemActivated(const QModelIndex &index)
{
    const auto action = index.data(VContactFilterMenuModel::ActionRole)
                            .value<QPointer<VContactFilterMenuAction>>();
    if (action)
        action->activate(QAction::Trigger);
}

bool VContactFilterMenu::isSeparatorRow(int row) const
{
    const auto action = m_model->data(m_model->index(row, 0), VContactFilterMenuModel::ActionRole)
                            .value<QPointer<VContactFilterMenuAction>>();
    return action && action->isSeparator();
}

bool VContactFilterMenu::anchorKeyPress(QKeyEvent *event)
{
    // The field gets the key first, straight to its own handler (not through the application,
    // which would hand an ignored key on to the field's parents).
    const QPointer<VContactFilterMenu> self(this);
    const QPointer<QWidget> anchor(m_anchor);
    event->accept();
    static_cast<QObject *>(anchor.data())->event(event);
    if (!self)
        return true;
    const bool accepted = event->isAccepted();
    if (accepted || !isVisible()) {
        if ((!anchor || !anchor->hasFocus()) && !hasFocus()) {
            hide();
            if (accepted)
                return true;
        } else {
            anchor->setFocus(Qt::OtherFocusReason);
        }
    }

    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter go on to the list, which activates the current row.
        hide();
        return false;
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    case Qt::Key_F4:
        if (event->modifiers() & Qt::AltModifier)
            hide();
        return false;
    default:
        // A key the field took is not the list's as well: the list would search its rows for
        // typed letters and copy its current entry's text on the copy key.
        return accepted;
    }
}

bool VContactFilterMenu::event(QEvent *event)
{
    if (!m_anchor)
        return QListView::event(event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_anchor->setFocus(Qt::OtherFocusReason);
            break;
        default:
            if (anchorKeyPress(key))
                return true;
            break;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        const bool overPopup = rect().contains(mapFromGlobal(global));
        const bool overAnchor = m_anchor->rect().contains(m_anchor->mapFromGlobal(global));
        if (!overPopup && !overAnchor) {
            hide();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        QCoreApplication::sendEvent(m_anchor, event);
        break;
    default:
        break;
    }
    return QListView::event(event);
}

void VContactFilterMenu::keyPressEvent(QKeyEvent *event)
{
    QListView::keyPressEvent(event);
    if (!isVisible())
        return;
    const int row = currentIndex().row();
    if (row < 0 || !isSeparatorRow(row))
        return;
    if (event->key() == Qt::Key_Up && row > 0)
        setCurrentIndex(m_model->index(row - 1, 0));
    else if (event->key() == Qt::Key_Down && row < m_model->rowCount() - 1)
        setCurrentIndex(m_model->index(row + 1, 0));
}

void VContactFilterMenu::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    if (!isVisible())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        setCurrentIndex(index);
}

void VContactFilterMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (isVisible() && currentIndex().isValid())
        hide();
}

} // namespace vorlyn
