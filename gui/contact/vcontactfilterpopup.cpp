#include "vcontactfilterpopup.h"

#include "vcontactfilterpopupdelegate.h"
#include "vcontactfilterpopupmodel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vorlyn {

namespace {
// The popup measures no more rows than this for its height.
constexpr int kMeasuredRows = 8;
} // namespace

VContactFilterPopup::VContactFilterPopup(QWidget *parent)
    : VContactListView(parent)
    , m_model(VContactFilterPopupModel::instance())
    , m_delegate(new VContactFilterPopupDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setWindowFlags(Qt::Popup);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hover selects: the rows live in the viewport, which must see moves without buttons.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setLineWidth(0);

    m_refillTimer.setInterval(200);
    connect(this, &QAbstractItemView::activated, this, &VContactFilterPopup::itemActivated);
    connect(&m_refillTimer, &QTimer::timeout, this, &VContactFilterPopup::startFilter);
}

VContactFilterPopup::~VContactFilterPopup() = default;

void VContactFilterPopup::setRefillInterval(int milliseconds)
{
    m_refillTimer.setInterval(qMax(0, milliseconds));
}

VContact VContactFilterPopup::selectedContact() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const VContact contact = m_model->item(current.row()).contact();
        if (contact.isValid())
            return contact;
    }
    return m_activatedContact;
}

void VContactFilterPopup::setFilterTerm(const QString &term)
{
    m_filterTerm = term;
    m_refillTimer.start();
}

void VContactFilterPopup::popup(QWidget *owner)
{
    popup(owner, QPoint());
}

void VContactFilterPopup::popup(QWidget *owner, QPoint pos)
{
    if (isVisible())
        return;
    m_owner = owner;
    m_previousParent = parentWidget();
    if (!owner)
        return;
    if (pos.isNull())
        pos = owner->mapToGlobal(QPoint(0, owner->height()));
    setParent(owner, Qt::Popup);
    move(pos);
    resize(sizeHint());
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
    show();
    // Typing goes on in the field.
    owner->setFocus(Qt::OtherFocusReason);
}

void VContactFilterPopup::setExcludeContacts(const VContactList &contacts)
{
    m_model->setExcluded(contacts);
}

void VContactFilterPopup::showOnlyVorlynContacts()
{
    m_model->setShowOnlyVorlynContacts();
}

QSize VContactFilterPopup::sizeHint() const
{
    const int rows = m_model->rowCount();
    const int measured = qMin(rows, kMeasuredRows);
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    int height = 0;
    int widest = 0;
    for (int row = first; row < first + measured && row < rows; ++row) {
        const QSize hint = sizeHintForIndex(m_model->index(row, 0));
        height += hint.height();
        widest = qMax(widest, hint.width());
    }
    return QSize(qMax(widest + 4, 170), qMax(height, 22) + 4);
}

void VContactFilterPopup::itemActivated(const QModelIndex &index)
{
    if (index.isValid()) {
        const VContact contact = m_model->item(index.row()).contact();
        if (contact.isValid()) {
            m_activatedContact = contact;
            emit contactSelected(contact);
        }
    }
    hide();
}

void VContactFilterPopup::startFilter()
{
    m_activatedContact = VContact(-1);
    m_model->setTerm(m_filterTerm);
    if (m_model->rowCount() > 0)
        resize(sizeHint());
    else
        hide();
}

bool VContactFilterPopup::handleKeyPress(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list moves its current row; the typing goes on in the field.
        m_owner->setFocus(Qt::OtherFocusReason);
        return false;
    default:
        break;
    }

    // The field gets the key first, straight to its own handler, so that it edits its text;
    // the event filters of its owner (an item editor's delegate, say) are not asked.
    QPointer<VContactFilterPopup> self(this);
    QPointer<QWidget> owner = m_owner;
    event->accept();
    static_cast<QObject *>(owner.data())->event(event);
    if (!self)
        return true;
    const bool accepted = event->isAccepted();
    bool consumed = false;
    if (accepted || !isVisible()) {
        if (!owner || owner->hasFocus() || hasFocus()) {
            if (owner)
                owner->setFocus(Qt::OtherFocusReason);
        } else {
            hide();
        }
        consumed = accepted;
    }

    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        itemActivated(currentIndex());
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // They act in the text field only.
        return true;
    case Qt::Key_F4:
        if (event->modifiers() & Qt::AltModifier) {
            hide();
            return true;
        }
        break;
    default:
        break;
    }
    return consumed;
}

bool VContactFilterPopup::event(QEvent *event)
{
    if (m_owner) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            const bool overPopup = rect().contains(mapFromGlobal(global));
            const bool overOwner = m_owner->rect().contains(m_owner->mapFromGlobal(global));
            if (!overPopup && !overOwner) {
                hide();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            if (handleKeyPress(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::Paint:
            if (width() < sizeHint().width())
                scheduleDelayedItemsLayout();
            break;
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            QCoreApplication::sendEvent(m_owner, event);
            break;
        default:
            break;
        }
    }
    return VContactListView::event(event);
}

bool VContactFilterPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::FocusOut)
        hide();
    return VContactListView::eventFilter(watched, event);
}

void VContactFilterPopup::mouseMoveEvent(QMouseEvent *event)
{
    VContactListView::mouseMoveEvent(event);
    if (!isVisible())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        setCurrentIndex(index);
}

void VContactFilterPopup::mouseReleaseEvent(QMouseEvent *event)
{
    VContactListView::mouseReleaseEvent(event);
    if (isVisible() && currentIndex().isValid())
        hide();
}

void VContactFilterPopup::hideEvent(QHideEvent *event)
{
    VContactListView::hideEvent(event);
    const QPointer<QWidget> owner = m_owner;
    if (parentWidget() != m_previousParent.data())
        setParent(m_previousParent, windowFlags());
    if (owner)
        owner->removeEventFilter(this);
    m_model->clear();
    m_owner = nullptr;
    m_refillTimer.stop();
}

} // namespace vorlyn
