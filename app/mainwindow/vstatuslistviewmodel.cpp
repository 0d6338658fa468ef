#include "vstatuslistviewmodel.h"

#include "vcommunicationchannel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QSize>
#include <QStyle>

#include <algorithm>

namespace vorlyn {

namespace {

// Registered once, under the name other components use to take an item out of a QVariant.
const int vStatusListViewModelItemType
    = qRegisterMetaType<QPointer<VStatusViewItem>>("QPointer<VStatusViewItem>");

} // namespace

VStatusListViewModel::VStatusListViewModel(QObject *parent)
    : QAbstractListModel(parent)
{
    Q_UNUSED(vStatusListViewModelItemType)
}

VStatusListViewModel::~VStatusListViewModel() = default;

VStatusViewItem *VStatusListViewModel::itemAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.parent().isValid() || index.column() != 0
        || index.row() < 0 || index.row() >= m_items.size())
        return nullptr;
    return m_items.at(index.row()).data();
}

int VStatusListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant VStatusListViewModel::data(const QModelIndex &index, int role) const
{
    VStatusViewItem *item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::StatusTipRole:
    case Qt::WhatsThisRole:
        return item->text();
    case Qt::DecorationRole:
        if (item->type() == VStatusViewItem::StatusKind) {
            const auto *status = static_cast<VStatusViewStatusItem *>(item);
            return VCommunicationChannel::statusIcon(
                Vo::CommunicationChannelStatus(status->status()), Vo::VorlynRovedavov);
        }
        return QVariant();
    case Qt::ToolTipRole:
        return item->type() == VStatusViewItem::TextKind ? QVariant(item->text()) : QVariant();
    case Qt::SizeHintRole: {
        const int width = m_maximumWidth > 0 ? m_maximumWidth : DefaultWidth;
        return QSize(width, item->type() == VStatusViewItem::LineKind ? LineHeight : RowHeight);
    }
    case ItemRole:
        return QVariant::fromValue(QPointer<VStatusViewItem>(item));
    default:
        return QVariant();
    }
}

Qt::ItemFlags VStatusListViewModel::flags(const QModelIndex &index) const
{
    VStatusViewItem *item = itemAt(index);
    if (!item || item->type() == VStatusViewItem::LineKind)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable;
    if (item->isEnabled())
        result |= Qt::ItemIsEnabled;
    return result;
}

bool VStatusListViewModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool VStatusListViewModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool VStatusListViewModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

void VStatusListViewModel::appendItem(VStatusViewItem *item, const QFont &font)
{
    insertItem(int(m_items.size()), item, font);
}

void VStatusListViewModel::insertItem(int row, VStatusViewItem *item, const QFont &font)
{
    if (!item || rowOfItem(item) >= 0)
        return;
    QStyle *style = QApplication::style();
    const int width
        = QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextShowMnemonic, item->text()).width()
        + style->pixelMetric(QStyle::PM_MenuHMargin) + style->pixelMetric(QStyle::PM_MenuBarHMargin)
        + 16;
    m_maximumWidth = std::max(m_maximumWidth, width);
    row = std::clamp(row, 0, int(m_items.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, QPointer<VStatusViewItem>(item));
    endInsertRows();
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed);
}

void VStatusListViewModel::dropItem(VStatusViewItem *item, bool destroy)
{
    const int row = rowOfItem(item);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    const QPointer<VStatusViewItem> taken = m_items.takeAt(row);
    endRemoveRows();
    if (destroy && taken)
        delete taken.data();
}

void VStatusListViewModel::dropLastItem(int kind, bool destroy)
{
    if (VStatusViewItem *item = lastItem(kind))
        dropItem(item, destroy);
}

VStatusViewItem *VStatusListViewModel::firstItem(int kind) const
{
    for (const QPointer<VStatusViewItem> &item : m_items) {
        if (item && item->type() == kind)
            return item.data();
    }
    return nullptr;
}

VStatusViewItem *VStatusListViewModel::lastItem(int kind) const
{
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        if (*it && (*it)->type() == kind)
            return it->data();
    }
    return nullptr;
}

int VStatusListViewModel::countItems(int kind) const
{
    if (kind == -1)
        return int(m_items.size());
    return int(std::count_if(m_items.cbegin(), m_items.cend(),
        [kind](const QPointer<VStatusViewItem> &item) { return item && item->type() == kind; }));
}

QStringList VStatusListViewModel::itemTexts(int kind) const
{
    QStringList texts;
    for (const QPointer<VStatusViewItem> &item : m_items) {
        if (item && item->type() == kind)
            texts.append(item->text());
    }
    return texts;
}

VStatusViewItem *VStatusListViewModel::findItem(const QString &text) const
{
    for (const QPointer<VStatusViewItem> &item : m_items) {
        if (item && item->text() == text)
            return item.data();
    }
    return nullptr;
}

QList<VStatusViewItem *> VStatusListViewModel::allItems() const
{
    QList<VStatusViewItem *> items;
    items.reserve(m_items.size());
    for (const QPointer<VStatusViewItem> &item : m_items)
        items.append(item.data());
    return items;
}

int VStatusListViewModel::rowOfItem(const VStatusViewItem *item) const
{
    // A null item would match every row whose item is gone.
    if (!item)
        return -1;
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item)
            return row;
    }
    return -1;
}

void VStatusListViewModel::itemChanged(const VStatusViewItem *item)
{
    const int row = rowOfItem(item);
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed);
}

} // namespace vorlyn
