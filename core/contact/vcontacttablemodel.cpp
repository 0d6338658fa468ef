#include "vcontacttablemodel.h"

#include "vbaseusermodel.h"
#include "vstorehandoff.h"

namespace vorlyn {

VContactTableModel::VContactTableModel(QObject *parent)
    : VAbstractContactContainerModel(parent)
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this, qOverload<const VContact &, int>(&VContactTableModel::updateContact));
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        qOverload<const VContactList &, const QSet<int> &>(&VContactTableModel::updateContact));
    connect(store, &VBaseUserModel::contactRemoved, this, &VContactTableModel::removeContact);
    connect(store, &VBaseUserModel::tagAdded, this, &VContactTableModel::updateTagList);
    connect(store, &VBaseUserModel::tagRemoved, this, &VContactTableModel::updateTagList);
}

QModelIndex VContactTableModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, quintptr(m_contactList.at(row).toLocalId()));
}

QModelIndex VContactTableModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int VContactTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_columns.isEmpty())
        return 0;
    return int(m_contactList.size());
}

int VContactTableModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant VContactTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return QVariant();
    const VContact &contact = m_contactList.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (!contact.isValid())
            return QVariant();
        return VBaseUserModel::value(
            contact, m_columns.at(index.column()), Vo::ContactComposedValue);
    }
    if (role >= Vo::StatusRole)
        return VBaseUserModel::value(contact, role, Vo::ContactComposedValue);
    return QVariant();
}

QVariant VContactTableModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

VContactList VContactTableModel::contactList() const
{
    return m_contactList;
}

VTagList VContactTableModel::tagList() const
{
    return VBaseUserModel::tagListByContactList(m_contactList, {});
}

void VContactTableModel::updateSorting()
{
    VContactList sorted = m_contactList;
    if (m_sortColumn >= 0 && m_sortColumn < m_columns.size() && !m_contactList.isEmpty())
        sorted = VBaseUserModel::generateSortedList(
            m_columns.at(m_sortColumn), m_sortOrder, m_contactList);
    if (m_firstContact.isValid()) {
        sorted.removeOne(m_firstContact);
        sorted.prepend(m_firstContact);
    }
    m_contactList = sorted;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        const int id = int(old.internalId());
        const qsizetype row = id > 0 ? m_contactList.indexOf(VContact(id)) : -1;
        const bool keep = row >= 0 && old.column() < m_columns.size() && !m_columns.isEmpty();
        changePersistentIndex(
            old, keep ? createIndex(int(row), old.column(), quintptr(id)) : QModelIndex());
    }
}

// The first column makes the rows appear, the last one makes them go: the rows are new.
void VContactTableModel::appendColumn(int role)
{
    if (m_columns.isEmpty()) {
        beginResetModel();
        m_columns << role;
        updateSorting();
        endResetModel();
        return;
    }
    const int column = int(m_columns.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_columns << role;
    endInsertColumns();
}

void VContactTableModel::removeLastColumn()
{
    if (m_columns.isEmpty())
        return;
    if (m_columns.size() == 1) {
        beginResetModel();
        m_columns.clear();
        endResetModel();
        return;
    }
    const int column = int(m_columns.size()) - 1;
    beginRemoveColumns(QModelIndex(), column, column);
    m_columns.removeLast();
    endRemoveColumns();
}

bool VContactTableModel::addContact(const VContact &contact)
{
    if (m_contactList.contains(contact))
        return false;
    emit layoutAboutToBeChanged();
    m_contactList << contact;
    updateSorting();
    emit layoutChanged();
    emit tagListChanged();
    emit contactListChanged();
    return true;
}

bool VContactTableModel::addContactList(const VContactList &contacts)
{
    if (contacts.isEmpty())
        return false;
    bool allNew = true;
    emit layoutAboutToBeChanged();
    for (const VContact &contact : contacts) {
        if (m_contactList.contains(contact))
            allNew = false;
        else
            m_contactList << contact;
    }
    updateSorting();
    emit layoutChanged();
    emit tagListChanged();
    emit contactListChanged();
    return allNew;
}

bool VContactTableModel::setContactList(const VContactList &contacts)
{
    emit layoutAboutToBeChanged();
    m_contactList = contacts;
    updateSorting();
    emit layoutChanged();
    emit tagListChanged();
    emit contactListChanged();
    return true;
}

void VContactTableModel::removeContact(const VContact &contact)
{
    const qsizetype row = m_contactList.indexOf(contact);
    if (row < 0)
        return;
    emit layoutAboutToBeChanged();
    m_contactList.removeAt(row);
    updateSorting();
    emit layoutChanged();
    emit tagListChanged();
    emit contactListChanged();
}

void VContactTableModel::removeContactList(const VContactList &contacts)
{
    emit layoutAboutToBeChanged();
    for (const VContact &contact : contacts) {
        const qsizetype row = m_contactList.indexOf(contact);
        if (row >= 0) {
            m_contactList.removeAt(row);
            updateSorting();
        }
    }
    updateSorting();
    emit layoutChanged();
    emit tagListChanged();
    emit contactListChanged();
}

void VContactTableModel::removeAllContacts()
{
    if (m_contactList.isEmpty())
        return;
    beginResetModel();
    m_contactList.clear();
    endResetModel();
    emit tagListChanged();
    emit contactListChanged();
}

bool VContactTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid())
        return false;
    const int last = qMin(row + count, rowCount()) - 1;
    if (row < 0 || last < row)
        return true;
    beginRemoveRows(QModelIndex(), row, last);
    for (int i = last; i >= row; --i)
        m_contactList.removeAt(i);
    endRemoveRows();
    emit contactListChanged();
    return true;
}

void VContactTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged();
    updateSorting();
    emit layoutChanged();
}

// Pinning may add a row and move others: announced as a layout change.
void VContactTableModel::setFirstContact(const VContact &contact)
{
    emit layoutAboutToBeChanged();
    m_firstContact = contact;
    updateSorting();
    emit layoutChanged();
}

void VContactTableModel::updateContact(const VContact &contact, int role)
{
    if (!contact.isValid() || m_columns.isEmpty())
        return;
    if (m_columns.indexOf(role) != m_sortColumn) {
        emit layoutAboutToBeChanged();
        updateSorting();
        emit layoutChanged();
    }
    const qsizetype row = m_contactList.indexOf(contact);
    if (row >= 0)
        emit dataChanged(index(int(row), 0), index(int(row), 0));
}

void VContactTableModel::updateContact(const VContactList &contacts, const QSet<int> &roles)
{
    if (contacts.isEmpty() || m_columns.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    for (const int role : roles) {
        if (m_columns.indexOf(role) != m_sortColumn) {
            updateSorting();
            break;
        }
    }
    emit layoutChanged();
    qsizetype first = -1;
    qsizetype last = -1;
    for (const VContact &contact : contacts) {
        const qsizetype row = m_contactList.indexOf(contact);
        if (row < 0)
            continue;
        first = first < 0 ? row : qMin(first, row);
        last = qMax(last, row);
    }
    if (first >= 0)
        emit dataChanged(index(int(first), 0), index(int(last), 0));
}

void VContactTableModel::updateTagList(const VContactList &contacts)
{
    storeSignalTaken();
    for (const VContact &contact : contacts) {
        if (m_contactList.contains(contact)) {
            emit tagListChanged();
            return;
        }
    }
}

} // namespace vorlyn
