#include "vcommunicationchannelmodel.h"

#include "vbaseusermodel.h"

#include <QColor>

namespace vorlyn {

namespace {

bool vCommunicationChannelModelIsSecondRole(int role)
{
    switch (role) {
    case Vo::PrivateSecondPhoneNumberRole:
    case Vo::PrivateSecondMobilePhoneNumberRole:
    case Vo::PrivateSecondEmailRole:
    case Vo::OfficeSecondPhoneNumberRole:
    case Vo::OfficeSecondMobilePhoneNumberRole:
    case Vo::OfficeSecondEmailRole:
        return true;
    default:
        return false;
    }
}

} // namespace

VCommunicationChannelModel::VCommunicationChannelModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_filterList(VCommunicationChannel::rovedavovTypes())
{
    m_filterList << Vo::LandlinePhone << Vo::MobilePhone << Vo::Email;
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::communicationChannelAdded, this,
        &VCommunicationChannelModel::communicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this,
        &VCommunicationChannelModel::communicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelChanged, this,
        &VCommunicationChannelModel::communicationChannelChanged);
}

void VCommunicationChannelModel::setContact(const VContact &contact)
{
    m_contact = contact;
    updateModel();
}

void VCommunicationChannelModel::setFilterList(QList<Vo::CommunicationChannelType> types)
{
    m_filterList = types;
    updateModel();
}

void VCommunicationChannelModel::setFilter(Vo::CommunicationChannelType type)
{
    m_filterList = { type };
    updateModel();
}

void VCommunicationChannelModel::setScope(Vo::CommunicationChannelScope scope)
{
    m_scope = scope;
    updateModel();
}

void VCommunicationChannelModel::setMode(Mode mode)
{
    m_mode = mode;
}

// The message row comes and goes with the text; views are told of it at once.
void VCommunicationChannelModel::setMessage(const QString &message)
{
    const int row = int(m_channels.size());
    if (m_message.isNull() && !message.isNull()) {
        beginInsertRows(QModelIndex(), row, row);
        m_message = message;
        endInsertRows();
    } else if (!m_message.isNull() && message.isNull()) {
        beginRemoveRows(QModelIndex(), row, row);
        m_message = message;
        endRemoveRows();
    } else {
        m_message = message;
        if (!m_message.isNull())
            emit dataChanged(index(row, 0), index(row, 0));
    }
}

VCommunicationChannel VCommunicationChannelModel::channelForIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_channels.size())
        return VCommunicationChannel();
    return m_channels.at(index.row());
}

void VCommunicationChannelModel::updateModel()
{
    QList<VCommunicationChannel> channels = m_scope == Vo::DefaultChannelScope
        ? VBaseUserModel::communicationChannelList(m_contact, m_filterList, QString())
        : VBaseUserModel::communicationChannelList(m_contact, m_filterList, m_scope);
    if (m_mode != AllChannelsMode) {
        const bool keepSecond = m_mode == SecondaryChannelsMode;
        channels.removeIf([keepSecond](const VCommunicationChannel &channel) {
            return vCommunicationChannelModelIsSecondRole(channel.role()) != keepSecond;
        });
    }
    // Same row count: a layout change, and a view's current row keeps its number. Another
    // count: the rows are new.
    if (channels.size() == m_channels.size()) {
        emit layoutAboutToBeChanged();
        m_channels = channels;
        emit layoutChanged();
    } else {
        beginResetModel();
        m_channels = channels;
        endResetModel();
    }
}

void VCommunicationChannelModel::communicationChannelChanged()
{
    updateModel();
}

int VCommunicationChannelModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_channels.size()) + (m_message.isNull() ? 0 : 1);
}

Qt::ItemFlags VCommunicationChannelModel::flags(const QModelIndex &index) const
{
    // The root is no item: views and the item-model contract expect no flags for it.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant VCommunicationChannelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const bool channelRow = index.row() < m_channels.size();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return channelRow ? m_channels.at(index.row()).id() : m_message;
    if (!channelRow)
        return QVariant();
    const VCommunicationChannel &channel = m_channels.at(index.row());
    switch (role) {
    case Qt::DecorationRole:
        return channel.typeIcon();
    case Qt::ForegroundRole:
        return channel.isDefault() != Vo::NoDefaultChannel ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::UserRole:
        return int(channel.isDefault());
    default:
        return QVariant();
    }
}

// Changes the model's own copy only; the caller writes the store through sendNewId.
bool VCommunicationChannelModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!index.isValid() || index.row() >= m_channels.size() || m_filterList.isEmpty())
        return false;
    VCommunicationChannel &channel = m_channels[index.row()];
    channel.setType(m_filterList.first());
    channel.setId(value.toString());
    channel.setScope(m_scope);
    emit sendNewId(value);
    return true;
}

bool VCommunicationChannelModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_channels.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_channels.insert(row, VCommunicationChannel());
    endInsertRows();
    return true;
}

} // namespace vorlyn
