#include "vrovedavovmodel.h"

#include "im.h"
#include "vcommunicationchannel.h"
#include "vorlynutilities.h"

#include <QPixmap>
#include <QSize>

using vorlyn::Im;
using vorlyn::Vo;

VRovedavovModel::VRovedavovModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void VRovedavovModel::setShowVorlyn(bool show)
{
    if (show == m_showVorlyn)
        return;
    m_showVorlyn = show;
    rebuild();
}

void VRovedavovModel::setShowSearchable(bool show)
{
    if (show == m_showSearchable)
        return;
    m_showSearchable = show;
    rebuild();
}

void VRovedavovModel::rebuild()
{
    beginResetModel();
    m_types = vorlyn::VCommunicationChannel::rovedavovTypes();
    if (!m_showVorlyn)
        m_types.removeAll(Vo::VorlynRovedavov);
    if (!vorlyn::VorlynUtilities::hasStartParameter(QStringLiteral("--allimcommplugins")))
        m_types.removeIf([](Vo::CommunicationChannelType type) { return int(type) > 70; });
    endResetModel();
}

int VRovedavovModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_types.size());
}

QModelIndex VRovedavovModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column != 0 || row >= m_types.size())
        return QModelIndex();
    return createIndex(row, column);
}

QVariant VRovedavovModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this
        || index.row() >= m_types.size())
        return QVariant();
    const auto protocol = Im::RovedavovProtocol(m_types.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return Im::rovedavovDisplayName(protocol);
    case Qt::DecorationRole:
        return QPixmap(Im::rovedavovIcon(protocol, true));
    case Qt::SizeHintRole:
        return QSize(24, 24);
    case Qt::UserRole:
        return int(protocol);
    default:
        return QVariant();
    }
}
