#include "vfilecontainermodel.h"

#include "vfilecontainer.h"
#include "vorlynutilities.h"

#include <QMimeData>

namespace vorlyn {

namespace {

constexpr int SizeTextRole = Qt::UserRole + 1;

QString sizeText(const VFileContainerItem *item)
{
    if (item->state() == VFileContainerItem::Failed)
        return VFileContainerItem::tr("Failed to generate '%1'.").arg(item->name());
    return VorlynUtilities::fileSizeAsString(quint64(qMax<qint64>(item->size(), 0)), true, false);
}

} // namespace

VFileContainerModel::VFileContainerModel(VFileContainer *container, QObject *parent)
    : QAbstractItemModel(parent)
    , m_container(container)
{
    if (container) {
        connect(container, &VFileContainer::atChanged, this, &VFileContainerModel::refresh,
            Qt::QueuedConnection);
    }
    refresh();
}

VFileContainerModel::~VFileContainerModel() = default;

VFileContainerItem *VFileContainerModel::itemAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0
        || index.row() >= m_items.size() || !m_container)
        return nullptr;
    VFileContainerItem *item = m_items.at(index.row());
    return m_container->m_items.contains(item) ? item : nullptr;
}

QModelIndex VFileContainerModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex VFileContainerModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int VFileContainerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

int VFileContainerModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool VFileContainerModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_names.isEmpty();
}

QVariant VFileContainerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_names.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_names.at(index.row());
    case Qt::DecorationRole:
        return m_icons.at(index.row());
    case SizeTextRole:
        return m_sizes.at(index.row());
    default:
        return QVariant();
    }
}

QVariant VFileContainerModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

QStringList VFileContainerModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list"), QStringLiteral("image/*")};
}

QMimeData *VFileContainerModel::mimeData(const QModelIndexList &) const
{
    return nullptr;
}

bool VFileContainerModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &)
{
    if (action != Qt::IgnoreAction && m_container)
        m_container->addPicturesViaDragAndDrop(data);
    return true;
}

Qt::DropActions VFileContainerModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags VFileContainerModel::flags(const QModelIndex &index) const
{
    // The root takes the drops onto the list's empty area; it is no item of its own.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

QModelIndex VFileContainerModel::buddy(const QModelIndex &index) const
{
    return index;
}

void VFileContainerModel::refresh()
{
    QStringList names;
    QStringList sizes;
    QList<QPixmap> icons;
    QList<VFileContainerItem *> items;
    if (m_container) {
        for (VFileContainerItem *item : std::as_const(m_container->m_items)) {
            names.append(item->name());
            sizes.append(sizeText(item));
            icons.append(item->pixmap());
            items.append(item);
        }
    }

    // A stable bubble sort: equal names keep the container's order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < names.size(); ++i) {
            if (QString::localeAwareCompare(names.at(i), names.at(i + 1)) > 0) {
                names.swapItemsAt(i, i + 1);
                sizes.swapItemsAt(i, i + 1);
                icons.swapItemsAt(i, i + 1);
                items.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }

    const qsizetype oldCount = m_names.size();
    const qsizetype newCount = names.size();
    for (qsizetype row = 0; row < qMin(oldCount, newCount); ++row) {
        if (m_names.at(row) == names.at(row) && m_sizes.at(row) == sizes.at(row)
            && m_icons.at(row).cacheKey() == icons.at(row).cacheKey()) {
            m_items[row] = items.at(row);
            continue;
        }
        m_names[row] = names.at(row);
        m_sizes[row] = sizes.at(row);
        m_icons[row] = icons.at(row);
        m_items[row] = items.at(row);
        const QModelIndex changed = index(int(row), 0);
        emit dataChanged(changed, changed);
    }
    if (newCount > oldCount) {
        beginInsertRows(QModelIndex(), int(oldCount), int(newCount - 1));
        m_names.append(names.mid(oldCount));
        m_sizes.append(sizes.mid(oldCount));
        m_icons.append(icons.mid(oldCount));
        m_items.append(items.mid(oldCount));
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows(QModelIndex(), int(newCount), int(oldCount - 1));
        m_names.resize(newCount);
        m_sizes.resize(newCount);
        m_icons.resize(newCount);
        m_items.resize(newCount);
        endRemoveRows();
    }
}

} // namespace vorlyn
