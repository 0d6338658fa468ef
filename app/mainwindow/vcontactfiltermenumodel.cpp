#include "vcontactfiltermenumodel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSize>
#include <QStyle>

namespace vorlyn {

namespace {

// Rows are this wide until the first entry has been measured.
constexpr int kUnmeasuredWidth = 140;
constexpr int kEntryHeight = 22;
constexpr int kSeparatorHeight = 8;
// Room for the icon column beside the text of a menu entry.
constexpr int kIconRoom = 16;

bool showsFor(const VContactFilterMenuAction *action, int flag)
{
    return flag != -1 && action && (flag & action->visibilityFlags()) == flag;
}

} // namespace

VContactFilterMenuModel::VContactFilterMenuModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Also known under the short name that other components look the role's type up by.
    static const int registered = qRegisterMetaType<QPointer<VContactFilterMenuAction>>(
        "QPointer<VContactFilterMenuAction>");
    Q_UNUSED(registered);
}

VContactFilterMenuModel::~VContactFilterMenuModel() = default;

int VContactFilterMenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visibleActions.size());
}

VContactFilterMenuAction *VContactFilterMenuModel::liveAction(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() < 0
        || index.row() >= m_visibleActions.size())
        return nullptr;
    VContactFilterMenuAction *action = m_visibleActions.at(index.row()).data();
    return action && action->isVisible() ? action : nullptr;
}

QVariant VContactFilterMenuModel::data(const QModelIndex &index, int role) const
{
    VContactFilterMenuAction *action = liveAction(index);
    if (!action)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return action->text();
    case Qt::DecorationRole:
        return action->icon();
    case Qt::StatusTipRole:
        return action->statusTip();
    case Qt::WhatsThisRole:
        return action->whatsThis();
    case Qt::SizeHintRole:
        return QSize(m_width > 0 ? m_width : kUnmeasuredWidth,
            action->isSeparator() ? kSeparatorHeight : kEntryHeight);
    case ActionRole:
        return QVariant::fromValue(QPointer<VContactFilterMenuAction>(action));
    default:
        return QVariant();
    }
}

bool VContactFilterMenuModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool VContactFilterMenuModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool VContactFilterMenuModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

Qt::ItemFlags VContactFilterMenuModel::flags(const QModelIndex &index) const
{
    const VContactFilterMenuAction *action = liveAction(index);
    if (!action || action->isSeparator())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void VContactFilterMenuModel::addAction(QPointer<VContactFilterMenuAction> action)
{
    if (!action || m_actions.contains(action))
        return;
    m_actions.append(action);

    const QStyle *style = QApplication::style();
    const QSize text = QFontMetrics(action->font())
                           .size(Qt::TextSingleLine | Qt::TextShowMnemonic, action->text());
    const int width = text.width() + style->pixelMetric(QStyle::PM_MenuHMargin)
        + style->pixelMetric(QStyle::PM_MenuBarHMargin) + kIconRoom;
    m_width = qMax(m_width, width);

    if (showsFor(action, m_visibilityFlag)) {
        const int row = int(m_visibleActions.size());
        beginInsertRows(QModelIndex(), row, row);
        m_visibleActions.append(action);
        endInsertRows();
        emit dataChanged(index(row, 0), index(row, 0));
    }
}

void VContactFilterMenuModel::updateVisibleActions()
{
    if (m_actions.isEmpty())
        return;
    if (!m_visibleActions.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, int(m_visibleActions.size()) - 1);
        m_visibleActions.clear();
        endRemoveRows();
    }
    if (m_visibilityFlag == -1)
        return;

    QList<QPointer<VContactFilterMenuAction>> shown;
    for (const QPointer<VContactFilterMenuAction> &action : std::as_const(m_actions)) {
        if (showsFor(action, m_visibilityFlag))
            shown.append(action);
    }
    if (shown.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, int(shown.size()) - 1);
    m_visibleActions = shown;
    endInsertRows();
    emit dataChanged(index(0, 0), index(int(shown.size()) - 1, 0));
}

} // namespace vorlyn
