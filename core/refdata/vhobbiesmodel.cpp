#include "vhobbiesmodel.h"

#include "vhobby.h"
#include "vhobbysignalmapper.h"

namespace vorlyn {

VHobbiesModel::VHobbiesModel(QObject *parent, bool showNoneOfItItem)
    : QAbstractListModel(parent)
    , m_showNoneOfItItem(showNoneOfItItem)
{
    connect(VHobbySignalMapper::instance(), &VHobbySignalMapper::signalOnAllHobbiesChanged, this,
        &VHobbiesModel::slotOnAllHobbiesChanged);
}

VHobbiesModel::~VHobbiesModel() = default;

int VHobbiesModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    return int(VHobby::s_hobbiesNameHash.size()) + (m_showNoneOfItItem ? 1 : 0);
}

QVariant VHobbiesModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return QVariant();
    int row = index.row();
    if (m_showNoneOfItItem) {
        if (row == 0)
            return QString();
        --row;
    }
    const QHash<int, QString> &table = VHobby::s_hobbiesNameHash;
    if (row < 0 || row >= table.size())
        return QVariant();
    auto it = table.cbegin();
    std::advance(it, row);
    if (role == Qt::DisplayRole)
        return it.value();
    return it.key();
}

void VHobbiesModel::setShowNoneOfItItem(bool show)
{
    if (show == m_showNoneOfItItem)
        return;
    if (show) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = false;
        endRemoveRows();
    }
}

void VHobbiesModel::slotOnAllHobbiesChanged()
{
    // The table has already been replaced; the model holds nothing of its own to swap.
    beginResetModel();
    endResetModel();
}

} // namespace vorlyn
