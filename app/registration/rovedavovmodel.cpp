#include "rovedavovmodel.h"

#include "rovedavovitem.h"

#include <QStringList>

RovedavovModel::RovedavovModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<RovedavovItem>(QStringLiteral("Title")))
{
    const QStringList samples = { QStringLiteral("sunny, Anna Berg"),
        QStringLiteral("maxi, Max Keller"), QStringLiteral("jojo, Johanna Roth") };
    const QStringList networks = { QStringLiteral("ICQ"), QStringLiteral("MSN") };
    for (const QString &name : networks) {
        auto *network = new RovedavovItem(name, m_root.get());
        m_root->appendChild(network);
        for (int round = 0; round < 2; ++round) {
            for (const QString &sample : samples) {
                auto *contact = new RovedavovItem(sample, network);
                contact->setTicked(name == QLatin1String("ICQ"));
                network->appendChild(contact);
            }
        }
    }
}

RovedavovModel::~RovedavovModel() = default;

RovedavovItem *RovedavovModel::node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<RovedavovItem *>(index.internalPointer()) : m_root.get();
}

QModelIndex RovedavovModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    RovedavovItem *child = node(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex RovedavovModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    RovedavovItem *parentNode = node(index)->parent();
    if (!parentNode || parentNode == m_root.get())
        return {};
    return createIndex(parentNode->row(), 0, parentNode);
}

int RovedavovModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return node(parent)->childCount();
}

int RovedavovModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant RovedavovModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return node(index)->text();
    if (role == Qt::CheckStateRole)
        return int(node(index)->isTicked() ? Qt::Checked : Qt::Unchecked);
    return {};
}

bool RovedavovModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    node(index)->setTicked(value.toBool());
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant RovedavovModel::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_root->text();
    return {};
}

Qt::ItemFlags RovedavovModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
