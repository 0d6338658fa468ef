#include "vcontactmainlistview.h"

#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactmainlistdelegate.h"
#include "vsettings.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace vorlyn {

namespace {

int s_listDeferredRepaintInterval = 20;

// The stored sorting mode; a value that is no number gives the default, sorting by status.
Vo::ContactListSorting storedListSorting()
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    bool ok = false;
    const int sorting = settings.value(QStringLiteral("sorting"), 1).toInt(&ok);
    return ok ? Vo::ContactListSorting(sorting) : Vo::SortByStatus;
}

// Roles whose change is repainted whichever row it concerns: the rows show them in every
// layout. The pictures belong here too: layouts 2 to 4 and every current row show them.
bool isAlwaysShownRole(const QSet<int> &roles)
{
    static const int shown[]
        = { Vo::UserNameRole, Vo::StatusRole, Vo::InternalNewChatRole, Vo::InternalNewFileRole,
              Vo::InternalBlinkRole, Vo::PictureRole, Vo::SmallPictureRole, Vo::MiddlePictureRole };
    for (int role : shown) {
        if (roles.contains(role))
            return true;
    }
    return false;
}

// Model order of two indexes of the same model: by row, on equal rows by column.
bool comesBefore(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() < b.row() || (a.row() == b.row() && a.column() < b.column());
}

} // namespace

VContactMainListView::VContactMainListView(QWidget *parent)
    : VContactListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(false);
    setUniformItemSizes(false);
    setContactMenuEnabled(true);

    viewport()->setAttribute(Qt::WA_MouseTracking, true);
    viewport()->setAttribute(Qt::WA_Hover, true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    viewport()->setAutoFillBackground(false);

    connect(VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged, this,
        &VContactMainListView::loadSettings);
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::initialized, this, &VContactMainListView::newModel);
    connect(store, &VBaseUserModel::aboutToBeCleaned, this, &VContactMainListView::deleteModel);

    if (VBaseUserModel::currentUser().isValid())
        newModel();

    m_deferredRoles = { Vo::FullNameRole, Vo::UserNameRole, Vo::StatusTextRole, Vo::StatusRole,
        Vo::InternalNewChatRole, Vo::InternalNewFileRole, Vo::InternalBlinkRole };
}

VContactMainListView::~VContactMainListView() = default;

void VContactMainListView::setDeferredRepaintInterval(int milliseconds)
{
    s_listDeferredRepaintInterval = qMax(0, milliseconds);
}

int VContactMainListView::deferredRepaintInterval()
{
    return s_listDeferredRepaintInterval;
}

Vo::ShowContactByStatusOption VContactMainListView::showContactByStatus() const
{
    // Without a model (before login) every contact would be shown.
    const auto *dynamic = qobject_cast<const VAbstractContactDynamicModel *>(model());
    return dynamic ? dynamic->showContactByStatus() : Vo::ShowAllContacts;
}

void VContactMainListView::setShowContactByStatus(Vo::ShowContactByStatusOption option)
{
    if (auto *dynamic = qobject_cast<VAbstractContactDynamicModel *>(model()))
        dynamic->setShowContactByStatus(option);
}

void VContactMainListView::loadSettings()
{
    if (auto *dynamic = qobject_cast<VAbstractContactDynamicModel *>(model()))
        dynamic->setSortingMode(storedListSorting());
    scheduleDelayedItemsLayout();
}

void VContactMainListView::newModel()
{
    auto *contacts = new VContactDynamicListModel(this, storedListSorting());
    contacts->setDropOnInValidIndex(false);
    contacts->setPersistentTagList(QStringList { QStringLiteral("contactlist") });
    setModel(contacts);

    QAbstractItemDelegate *previous = itemDelegate();
    setItemDelegate(new VContactMainListDelegate(this));
    delete previous;

    if (contacts->rowCount() > 0)
        selectionModel()->setCurrentIndex(
            contacts->index(0, 0), QItemSelectionModel::ClearAndSelect);
    viewport()->installEventFilter(this);
}

void VContactMainListView::deleteModel()
{
    QAbstractItemModel *previousModel = model();
    setModel(nullptr);
    delete previousModel;
    QAbstractItemDelegate *previousDelegate = itemDelegate();
    setItemDelegate(nullptr);
    delete previousDelegate;
}

void VContactMainListView::dataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    const auto *contacts = qobject_cast<const VAbstractContactModel *>(model());
    if (!contacts) {
        // Not a contact model: it names no roles to sort out.
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QSet<int> changed = contacts->lastValueChangedRoleSet();
    if (isAlwaysShownRole(changed)) {
        setDeferredIndexRange(topLeft, bottomRight);
        return;
    }
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    if (current >= 0 && topLeft.row() <= current && current <= bottomRight.row()
        && changed.intersects(m_deferredRoles))
        setDeferredIndexRange(topLeft, bottomRight);
}

void VContactMainListView::setDeferredIndexRange(
    const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_deferredTimerId == 0)
        m_deferredTimerId = startTimer(s_listDeferredRepaintInterval);
    if (!m_deferredTopLeft.isValid() || comesBefore(topLeft, m_deferredTopLeft))
        m_deferredTopLeft = topLeft;
    if (!m_deferredBottomRight.isValid() || comesBefore(m_deferredBottomRight, bottomRight))
        m_deferredBottomRight = bottomRight;
    // No update() here: the viewport is transparent, so updating the view would repaint it at
    // once for every change and undo the gathering; the timer repaints the range.
}

void VContactMainListView::timerEvent(QTimerEvent *event)
{
    if (m_deferredTimerId != 0 && event->timerId() == m_deferredTimerId)
        deferedDataChange();
    VContactListView::timerEvent(event);
}

void VContactMainListView::deferedDataChange()
{
    if (m_deferredTimerId != 0)
        killTimer(m_deferredTimerId);
    m_deferredTimerId = 0;
    QListView::dataChanged(m_deferredTopLeft, m_deferredBottomRight);
    m_deferredTopLeft = QPersistentModelIndex();
    m_deferredBottomRight = QPersistentModelIndex();
}

void VContactMainListView::scrollContentsBy(int dx, int dy)
{
    QWidget *port = viewport();
    port->setUpdatesEnabled(false);
    scrollDirtyRegion(dx, dy);
    port->scroll(dx, dy);
    port->setUpdatesEnabled(true);
}

bool VContactMainListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            if (move->modifiers() == Qt::NoModifier && selectionModel()) {
                const QModelIndex index = indexAt(move->position().toPoint());
                if (index.isValid() && index != selectionModel()->currentIndex()) {
                    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                    return true;
                }
            }
        } else if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() == Qt::NoModifier)
                QTimer::singleShot(0, this, &VContactMainListView::onDeferredWheelEvent);
        }
    }
    return VContactListView::eventFilter(watched, event);
}

void VContactMainListView::onDeferredWheelEvent()
{
    if (!selectionModel())
        return;
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (index.isValid() && index != selectionModel()->currentIndex())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void VContactMainListView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) {
        const VContact contact = vModelIndexToContact(currentIndex());
        if (contact.isValid()) {
            if (key == Qt::Key_Right)
                VComponentCommunication::emitRippleOpenActionMenu(contact);
            else
                VComponentLauncher::emitOpenDefault(contact);
            event->accept();
            return;
        }
    }
    VContactListView::keyPressEvent(event);
}

void VContactMainListView::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    if (current.isValid() && !viewport()->rect().contains(visualRect(current)))
        scrollTo(current, QAbstractItemView::EnsureVisible);
}

} // namespace vorlyn
