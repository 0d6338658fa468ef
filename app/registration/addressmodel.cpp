#include "addressmodel.h"

namespace vorlyn {

AddressModel::AddressModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_reader.load();
}

AddressModel::~AddressModel() = default;

int AddressModel::rowCount(const QModelIndex &parent) const
{
    // A row has no rows below it; views would otherwise nest the list in every row.
    if (parent.isValid())
        return 0;
    return int(m_reader.entries().size());
}

int AddressModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant AddressModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole) {
        const Address &person = m_reader.entries().at(index.row()).address;
        return QString(person.fullName() + QLatin1String(", ") + person.email);
    }
    if (role == Qt::CheckStateRole)
        return int(m_reader.isSelected(index.row()) ? Qt::Checked : Qt::Unchecked);
    return {};
}

bool AddressModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    m_reader.setSelected(index.row(), value.toBool());
    Q_EMIT dataChanged(index, index);
    return true;
}

void AddressModel::selectAll()
{
    for (int row = 0; row < rowCount(); ++row)
        setData(index(row, 0), true, Qt::CheckStateRole);
}

void AddressModel::deselectAll()
{
    for (int row = 0; row < rowCount(); ++row)
        setData(index(row, 0), false, Qt::CheckStateRole);
}

QList<Friend> AddressModel::selectedFriends() const
{
    QList<Friend> friends;
    const AddressEntryList entries = m_reader.entries();
    for (const AddressEntry &entry : entries) {
        if (!entry.selected)
            continue;
        Friend person;
        person.setEmail(entry.address.email);
        person.setFirstName(entry.address.firstName);
        person.setLastName(entry.address.lastName);
        friends.append(person);
    }
    return friends;
}

} // namespace vorlyn
