#include "vcontactdynamiclistmodel.h"

#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vfiledispenser.h"
#include "vstorehandoff.h"

#include <QMimeData>
#include <QThread>
#include <QUrl>

namespace vorlyn {

// --- Worker ----------------------------------------------------------------------------------

VContactDynamicListModelPrivate::VContactDynamicListModelPrivate(VContactDynamicListModel *model)
    : QObject(nullptr)
    , m_thread(new QThread)
    , m_model(model)
{
    m_thread->setObjectName(QStringLiteral("VContactDynamicListModel"));
    moveToThread(m_thread);
    connect(this, &VContactDynamicListModelPrivate::contactListChanged, model,
        &VContactDynamicListModel::setContactList);
    m_thread->start(QThread::InheritPriority);
}

VContactDynamicListModelPrivate::~VContactDynamicListModelPrivate()
{
    VDEBUG("contactmodel") << "Remove VContactDynamicListModelPrivate: Delete localThread";
    m_thread->quit();
    m_thread->wait(5000);
    // The thread has ended: no event loop is left to run a deferred deletion for it.
    delete m_thread;
    VDEBUG("contactmodel") << "localThread deleted!";
}

void VContactDynamicListModelPrivate::updateList()
{
    const VContactList contacts = VBaseUserModel::generateDynamicList(m_model->filterPattern(),
        m_model->dynamicTagList(), m_model->persistentTagList(), m_model->exlusionTagList(),
        m_model->exclusionList(), m_model->sortingMode(), m_model->showContactByStatus());
    emit contactListChanged(contacts);
}

// --- Model -----------------------------------------------------------------------------------

VContactDynamicListModel::VContactDynamicListModel(QObject *parent, Vo::ContactListSorting sorting)
    : VAbstractContactDynamicModel(parent, sorting)
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this, qOverload<const VContact &, int>(&VContactDynamicListModel::updateContact));
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        qOverload<const VContactList &, const QSet<int> &>(
            &VContactDynamicListModel::updateContact));
    connect(store, &VBaseUserModel::tagAdded, this, &VContactDynamicListModel::updateTagList);
    connect(store, &VBaseUserModel::tagRemoved, this, &VContactDynamicListModel::updateTagList);
    connect(store, &VBaseUserModel::tagAdded, this, &VAbstractContactDynamicModel::updateList);
    connect(store, &VBaseUserModel::tagRemoved, this, &VAbstractContactDynamicModel::updateList);
    connect(
        store, &VBaseUserModel::contactRemoved, this, &VAbstractContactDynamicModel::updateList);
    connect(
        store, &VBaseUserModel::contactCreated, this, &VAbstractContactDynamicModel::updateList);
    connect(store, &VBaseUserModel::communicationChannelAdded, this,
        &VAbstractContactDynamicModel::updateList);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this,
        &VAbstractContactDynamicModel::updateList);
    connect(store, &VBaseUserModel::communicationChannelChanged, this,
        &VAbstractContactDynamicModel::updateList);

    m_worker = new VContactDynamicListModelPrivate(this);
    connect(this, &VAbstractContactDynamicModel::updateList, m_worker,
        &VContactDynamicListModelPrivate::updateList);

    m_rows = VBaseUserModel::generateDynamicList(filterPattern(), dynamicTagList(),
        persistentTagList(), exlusionTagList(), exclusionList(), sortingMode(),
        showContactByStatus());
}

VContactDynamicListModel::~VContactDynamicListModel()
{
    if (m_worker) {
        QThread *thread = m_worker->workerThread();
        thread->quit();
        while (!thread->wait(2000))
            VDEBUG("contactmodel") << "Still trying to quit!";
        delete m_worker;
    }
}

QModelIndex VContactDynamicListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || !hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, quintptr(m_rows.at(row).toLocalId()));
}

QModelIndex VContactDynamicListModel::index(const VContact &contact) const
{
    const qsizetype row = m_rows.indexOf(contact);
    return row < 0 ? QModelIndex() : index(int(row), 0);
}

QModelIndex VContactDynamicListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int VContactDynamicListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VContactDynamicListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant VContactDynamicListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const VContact &contact = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return VBaseUserModel::value(contact, Vo::NicknameRole, Vo::ContactComposedValue);
    case Qt::ToolTipRole:
        return VComponentCommunication::composeContactToolTip(contact);
    default:
        if (role >= Vo::StatusRole)
            return VBaseUserModel::value(contact, role, Vo::ContactComposedValue);
        return QVariant();
    }
}

QVariant VContactDynamicListModel::value(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    return VBaseUserModel::value(m_rows.at(index.row()), role, Vo::ContactComposedValue);
}

VContactList VContactDynamicListModel::contactList() const
{
    return m_rows;
}

bool VContactDynamicListModel::isExclusionListContaining(const VContact &contact) const
{
    VAbstractContactContainerModel *target = targetContactModel();
    return target && target->contactList().contains(contact);
}

void VContactDynamicListModel::sort(int, Qt::SortOrder order)
{
    m_sortOrder = order;
    emit updateList();
}

Qt::DropActions VContactDynamicListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

VContactDynamicListModel &VContactDynamicListModel::operator=(
    const VAbstractContactDynamicModel &other)
{
    setDynamicTagList(other.dynamicTagList());
    setPersistentTagList(other.persistentTagList());
    setExlusionTagList(other.exlusionTagList());
    setFilterPattern(other.filterPattern());
    setTargetContactModel(other.targetContactModel());
    return *this;
}

void VContactDynamicListModel::updateContact(const VContact &contact, int role)
{
    updateContact(VContactList { contact }, QSet<int> { role });
}

void VContactDynamicListModel::updateContact(const VContactList &contacts, const QSet<int> &roles)
{
    if (roles.contains(Vo::NicknameRole) || roles.contains(Vo::StatusRole))
        emit updateList();
    qsizetype first = -1;
    qsizetype last = -1;
    for (const VContact &contact : contacts) {
        const qsizetype row = m_rows.indexOf(contact);
        if (row < 0)
            continue;
        first = first < 0 ? row : qMin(first, row);
        last = qMax(last, row);
    }
    if (first < 0)
        return;
    setLastValueChangedRoleSet(roles);
    emit dataChanged(index(int(first), 0), index(int(last), 0));
}

void VContactDynamicListModel::updateTagList(const VContactList &contacts)
{
    storeSignalTaken();
    for (const VContact &contact : contacts) {
        if (m_rows.contains(contact)) {
            emit tagListChanged();
            return;
        }
    }
}

void VContactDynamicListModel::enableListUpdate()
{
    m_listUpdate = true;
    updateTagList(contactList());
    emit updateList();
}

void VContactDynamicListModel::disableListUpdate()
{
    m_listUpdate = false;
}

void VContactDynamicListModel::setContactList(const VContactList &contacts)
{
    emit layoutAboutToBeChanged();
    m_rows = contacts;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        const int id = int(old.internalId());
        const qsizetype row = id > 0 ? m_rows.indexOf(VContact(id)) : -1;
        changePersistentIndex(
            old, row < 0 ? QModelIndex() : createIndex(int(row), 0, quintptr(id)));
    }
    emit layoutChanged();
}

QMimeData *VContactDynamicListModel::mimeData(const QModelIndexList &indexes) const
{
    VContactList contacts;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.row() >= m_rows.size())
            continue;
        const VContact contact = m_rows.at(index.row());
        if (!contacts.contains(contact))
            contacts << contact;
    }
    return contacts.toMimeData();
}

bool VContactDynamicListModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data)
        return false;
    // Contacts are not moved within a computed list.
    if (data->hasFormat(VContactList::mimeType()))
        return true;
    if (data->hasFormat(QStringLiteral("text/uri-list")) && parent.isValid()
        && parent.row() < m_rows.size()) {
        QStringList files;
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            if (!url.isEmpty() && url.isValid())
                files << url.toLocalFile();
        }
        if (!files.isEmpty()) {
            VFileDispenser::instance().dispense(
                QStringLiteral("contactlist"), files, m_rows.at(parent.row()));
            return true;
        }
    }
    return false;
}

} // namespace vorlyn
