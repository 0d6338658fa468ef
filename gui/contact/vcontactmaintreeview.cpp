#include "vcontactmaintreeview.h"

#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactdynamictreemodel.h"
#include "vcontactmaintreedelegate.h"
#include "vcontactmenu.h"
#include "vdebug.h"
#include "vsettings.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace vorlyn {

namespace {

int s_treeBranchRestoreRetryInterval = 1000;

// The stored sorting mode; a value that is no number gives the default, sorting by status.
Vo::ContactListSorting storedTreeSorting()
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    bool ok = false;
    const int sorting = settings.value(QStringLiteral("sorting"), 1).toInt(&ok);
    return ok ? Vo::ContactListSorting(sorting) : Vo::SortByStatus;
}

const QString &viewGroup()
{
    static const QString group = QStringLiteral("view");
    return group;
}

const QString &expandedTabsKey()
{
    static const QString key = QStringLiteral("treeview_expandedtabs");
    return key;
}

} // namespace

VContactMainTreeView::VContactMainTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setIndentation(0);
    setRootIsDecorated(false);
    setUniformRowHeights(false);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setContactMenuEnabled(true);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);

    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover, true);
    viewport()->setAttribute(Qt::WA_MouseTracking, true);

    connect(VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged, this,
        &VContactMainTreeView::loadSettings);
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::initialized, this, &VContactMainTreeView::newModel);
    connect(store, &VBaseUserModel::aboutToBeCleaned, this, &VContactMainTreeView::deleteModel);
    connect(store, &VBaseUserModel::tagAdded, this, &VContactMainTreeView::onTagAdded);
    connect(this, &QTreeView::expanded, this, &VContactMainTreeView::saveOpenBranches);
    connect(this, &QTreeView::collapsed, this, &VContactMainTreeView::saveOpenBranches);

    if (VBaseUserModel::currentUser().isValid())
        newModel();
}

VContactMainTreeView::~VContactMainTreeView()
{
    if (model())
        saveOpenBranches();
}

void VContactMainTreeView::setBranchRestoreRetryInterval(int milliseconds)
{
    s_treeBranchRestoreRetryInterval = qMax(0, milliseconds);
}

int VContactMainTreeView::branchRestoreRetryInterval()
{
    return s_treeBranchRestoreRetryInterval;
}

void VContactMainTreeView::setContactMenuEnabled(bool enabled)
{
    if (enabled == m_contactMenuEnabled)
        return;
    m_contactMenuEnabled = enabled;
    disconnect(this, &QWidget::customContextMenuRequested, this,
        &VContactMainTreeView::onCustomContextMenuRequested);
    if (enabled) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
            &VContactMainTreeView::onCustomContextMenuRequested, Qt::QueuedConnection);
    }
}

void VContactMainTreeView::onCustomContextMenuRequested(const QPoint &pos)
{
    // The menu may have been switched off while the request waited in the event loop.
    if (!m_contactMenuEnabled)
        return;
    VContactMenu *menu = VContactMenu::instance();
    // The menu is shared: it must serve the view that asks, not the one named last elsewhere.
    menu->setContactView(this);
    // A scroll area reports the position in its viewport's coordinates.
    menu->exec(viewport()->mapToGlobal(pos));
}

void VContactMainTreeView::relayout()
{
    scheduleDelayedItemsLayout();
}

Vo::ShowContactByStatusOption VContactMainTreeView::showContactByStatus() const
{
    // Without a model (before login) every contact would be shown.
    const auto *dynamic = qobject_cast<const VAbstractContactDynamicModel *>(model());
    return dynamic ? dynamic->showContactByStatus() : Vo::ShowAllContacts;
}

void VContactMainTreeView::setShowContactByStatus(Vo::ShowContactByStatusOption option)
{
    if (auto *dynamic = qobject_cast<VAbstractContactDynamicModel *>(model()))
        dynamic->setShowContactByStatus(option);
}

void VContactMainTreeView::loadSettings()
{
    if (auto *dynamic = qobject_cast<VAbstractContactDynamicModel *>(model()))
        dynamic->setSortingMode(storedTreeSorting());
    scheduleDelayedItemsLayout();
}

void VContactMainTreeView::saveSettings()
{
    saveOpenBranches();
}

void VContactMainTreeView::newModel()
{
    auto *tree = new VContactDynamicTreeModel(this, storedTreeSorting());
    tree->setDropOnInValidIndex(false);
    const VContactList listed
        = VBaseUserModel::contactListByTagList(QStringList { QStringLiteral("contactlist") });
    const VTagList tags = VBaseUserModel::tagListByContactList(listed);
    for (const VTag &tag : tags) {
        if (tag.isVisible())
            tree->addTag(tag);
    }
    setModel(tree);
    // A branch that the model adds later (its tag was given to a contact) gets its chance to
    // reopen once the row exists: the store announces the tag before the model has the row.
    connect(
        tree, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &parent) {
            if (!parent.isValid())
                onTagAdded();
        },
        Qt::QueuedConnection);

    QAbstractItemDelegate *previous = itemDelegate();
    setItemDelegate(new VContactMainTreeDelegate(this));
    delete previous;

    if (tree->rowCount() > 0)
        selectionModel()->setCurrentIndex(tree->index(0, 0), QItemSelectionModel::ClearAndSelect);
    viewport()->installEventFilter(this);

    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(viewGroup());
        const QStringList saved = settings.value(expandedTabsKey()).toStringList();
        m_expandedTags = QSet<QString>(saved.cbegin(), saved.cend());
    }
    openWaitingBranches("1open Tag:");
    VDEBUG("TreeViewTags") << "tags left:" << m_expandedTags;

    QTimer::singleShot(s_treeBranchRestoreRetryInterval, this, &VContactMainTreeView::onTagAdded);
}

void VContactMainTreeView::openWaitingBranches(const char *pass)
{
    if (!model())
        return;
    for (QModelIndex row = model()->index(0, 0); row.isValid() && !m_expandedTags.isEmpty();
         row = indexBelow(row)) {
        const QString text = row.data(Qt::DisplayRole).toString();
        if (!m_expandedTags.contains(text))
            continue;
        expand(row);
        VDEBUG("TreeViewTags") << pass << text;
        m_expandedTags.remove(text);
    }
}

void VContactMainTreeView::onTagAdded()
{
    if (m_expandedTags.isEmpty())
        return;
    openWaitingBranches("2open Tag:");
}

void VContactMainTreeView::saveOpenBranches()
{
    // Without a model nothing is open; writing would wipe the branches saved at log-out.
    if (!model())
        return;
    QStringList open;
    for (QModelIndex row = model()->index(0, 0); row.isValid(); row = indexBelow(row)) {
        if (isExpanded(row))
            open << row.data(Qt::DisplayRole).toString();
    }
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(viewGroup());
    settings.setValue(expandedTabsKey(), open);
    VDEBUG("TreeViewTags") << expandedTabsKey() << open;
}

void VContactMainTreeView::deleteModel()
{
    saveOpenBranches();
    QAbstractItemModel *previous = model();
    setModel(nullptr);
    delete previous;
}

void VContactMainTreeView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() < 20) {
        const QModelIndex index = indexAt(pos);
        if (!index.parent().isValid()) {
            if (isExpanded(index))
                collapse(index);
            else
                expand(index);
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

bool VContactMainTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            if (move->modifiers() == Qt::NoModifier && selectionModel()) {
                const QModelIndex index = indexAt(move->position().toPoint());
                if (vModelIndexIsContact(index) && index != selectionModel()->currentIndex()) {
                    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                    return true;
                }
            }
        } else if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() == Qt::NoModifier)
                QTimer::singleShot(0, this, &VContactMainTreeView::onDeferredWheelEvent);
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void VContactMainTreeView::onDeferredWheelEvent()
{
    if (!selectionModel())
        return;
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (vModelIndexIsContact(index) && index != selectionModel()->currentIndex())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void VContactMainTreeView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QModelIndex current = currentIndex();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right)
        && vModelIndexIsContact(current)) {
        if (key == Qt::Key_Right)
            VComponentCommunication::emitRippleOpenActionMenu(
                VContact(current.data(Vo::LocalIdRole).toInt()));
        else
            VComponentLauncher::emitOpenDefault(vModelIndexToContact(current));
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void VContactMainTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
}

void VContactMainTreeView::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    if (current.isValid() && !viewport()->rect().contains(visualRect(current)))
        scrollTo(current, QAbstractItemView::EnsureVisible);
}

void VContactMainTreeView::drawBranches(QPainter *, const QRect &, const QModelIndex &) const
{
    // The delegate draws the indicator of a tag row; contact rows have none.
}

} // namespace vorlyn
