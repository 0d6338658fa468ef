#include "vloginuserdatamodel.h"

#include "vsecretstore.h"
#include "vsettings.h"

#include <algorithm>

namespace vorlyn {

VLoginUserDataModel *VLoginUserDataModel::s_instance = nullptr;

VLoginUserDataModel *VLoginUserDataModel::instance(QObject *parent)
{
    if (!s_instance)
        new VLoginUserDataModel(parent);
    return s_instance;
}

VLoginUserDataModel::VLoginUserDataModel(QObject *parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<VPrivateLoginUserData *>("VPrivateLoginUserData*");
    s_instance = this;
    loadUserData();
}

VLoginUserDataModel::~VLoginUserDataModel()
{
    if (s_instance == this)
        s_instance = nullptr;
    qDeleteAll(m_rows);
}

void VLoginUserDataModel::loadUserData()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    const QStringList names = settings.value(QStringLiteral("login/usernames")).toStringList();
    for (const QString &name : names) {
        bool ok = false;
        const quint32 id = name.toUInt(&ok, 10);
        if (ok && id != 0)
            addUser(id);
    }
    sort(0, Qt::AscendingOrder);
}

void VLoginUserDataModel::saveUserData()
{
    {
        VSettings settings(QStringLiteral("core"), ProgramScope);
        settings.setValue(QStringLiteral("login/usernames"), QString());
    }
    for (VPrivateLoginUserData *data : std::as_const(m_rows))
        data->save();
}

void VLoginUserDataModel::userDataUpdated(VPrivateLoginUserData *data)
{
    const int row = m_rows.indexOf(data);
    if (row < 0)
        return;
    data->save();
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
    Q_EMIT userUpdated(data->m_userId);
}

VLoginUserData VLoginUserDataModel::findUser(quint32 userId)
{
    return m_byId.value(userId, nullptr);
}

VLoginUserData VLoginUserDataModel::findUser(QString eMail)
{
    if (eMail.isEmpty())
        return VLoginUserData();
    for (VPrivateLoginUserData *data : std::as_const(m_rows)) {
        if (data->m_eMail == eMail)
            return data;
    }
    return VLoginUserData();
}

VLoginUserData VLoginUserDataModel::addUser(quint32 userId)
{
    if (VPrivateLoginUserData *existing = m_byId.value(userId, nullptr)) {
        existing->load();
        return existing;
    }
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    auto *data = new VPrivateLoginUserData(this, userId);
    m_rows.append(data);
    m_byId.insert(userId, data);
    data->load();
    data->save();
    endInsertRows();
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
    Q_EMIT userAdded(userId);
    return data;
}

void VLoginUserDataModel::removeUser(const VLoginUserData &handle)
{
    const int row = m_rows.indexOf(handle.data());
    if (!handle.isValid() || row < 0)
        return;
    VPrivateLoginUserData *data = m_rows.at(row);
    const quint32 userId = data->m_userId;
    beginRemoveRows(QModelIndex(), row, row);
    m_byId.remove(userId);
    m_rows.removeAt(row);
    {
        VSettings settings(QStringLiteral("core"), ProgramScope);
        settings.beginGroup(QStringLiteral("login"));
        if (settings.value(QStringLiteral("lastAccount"), 0u).toUInt() == userId)
            settings.setValue(QStringLiteral("lastAccount"), QString());
        settings.endGroup();
        settings.remove(QString::number(userId));
    }
    VSecretStore::remove(data->secretKey());
    delete data;
    endRemoveRows();
    saveUserData();
    Q_EMIT userRemoved(userId);
}

void VLoginUserDataModel::removeUser(quint32 userId)
{
    removeUser(findUser(userId));
}

QModelIndex VLoginUserDataModel::indexOf(const VLoginUserData &data)
{
    const int row = data.isValid() ? int(m_rows.indexOf(data.data())) : -1;
    return row < 0 ? QModelIndex() : index(row);
}

QList<VLoginUserData> VLoginUserDataModel::userDataList() const
{
    QList<VLoginUserData> list;
    for (VPrivateLoginUserData *data : m_rows)
        list.append(data);
    return list;
}

QList<quint32> VLoginUserDataModel::userIdList() const
{
    QList<quint32> ids = m_byId.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<QString> VLoginUserDataModel::userIdStingList() const
{
    QList<QString> list;
    for (quint32 id : userIdList())
        list.append(QString::number(id));
    return list;
}

QList<QString> VLoginUserDataModel::emailList() const
{
    QList<QString> list;
    for (VPrivateLoginUserData *data : m_rows)
        list.append(data->m_eMail);
    return list;
}

bool VLoginUserDataModel::gotAnyActivatedUser() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
        [](const VPrivateLoginUserData *data) { return data->m_activated; });
}

QModelIndex VLoginUserDataModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column != 0)
        return QModelIndex();
    return createIndex(row, column, m_rows.at(row));
}

int VLoginUserDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString VLoginUserDataModel::toolTipText(const VLoginUserData &data)
{
    const QString id = QString::number(data.userId());
    return data.eMail().isEmpty() ? id : QStringLiteral("%1 (%2)").arg(data.eMail(), id);
}

QVariant VLoginUserDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    VPrivateLoginUserData *data = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return data->m_eMail.isEmpty() ? QString::number(data->m_userId) : data->m_eMail;
    case Qt::ToolTipRole:
        return toolTipText(data);
    case Qt::EditRole:
        return data->m_eMail.isEmpty() ? QVariant(data->m_userId) : QVariant(data->m_eMail);
    case Qt::UserRole:
        return QVariant::fromValue(data);
    default:
        return QVariant();
    }
}

bool VLoginUserDataModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool VLoginUserDataModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool VLoginUserDataModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

Qt::ItemFlags VLoginUserDataModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid())
        f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return f;
}

void VLoginUserDataModel::sort(int, Qt::SortOrder order)
{
    if (m_rows.isEmpty())
        return;
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QList<VPrivateLoginUserData *> oldRows = m_rows;
    std::stable_sort(m_rows.begin(), m_rows.end(),
        [order](const VPrivateLoginUserData *a, const VPrivateLoginUserData *b) {
            return order == Qt::AscendingOrder ? a->m_userId < b->m_userId
                                               : a->m_userId > b->m_userId;
        });
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after.append(index(int(m_rows.indexOf(oldRows.at(i.row())))));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

} // namespace vorlyn
