#include "vdesignsettingspageuserinfopanellistview.h"

#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettings.h"
#include "vskinuserinfopanelsettingsback.h"
#include "vstyle.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace vorlyn {

namespace {

int backCount()
{
    return int(VSkinUserInfoPanel::settings().backs().size());
}

} // namespace

// ---- model ----

VDesignSettingsPageUserInfoPanelModel::VDesignSettingsPageUserInfoPanelModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_rowCount(backCount())
{
    connect(&VSkinUserInfoPanel::settings(), &VSkinUserInfoPanelSettings::onChanged, this,
        &VDesignSettingsPageUserInfoPanelModel::refreshModel, Qt::QueuedConnection);
}

VDesignSettingsPageUserInfoPanelModel::~VDesignSettingsPageUserInfoPanelModel() = default;

int VDesignSettingsPageUserInfoPanelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int VDesignSettingsPageUserInfoPanelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex VDesignSettingsPageUserInfoPanelModel::index(
    int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_rowCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex VDesignSettingsPageUserInfoPanelModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

bool VDesignSettingsPageUserInfoPanelModel::hasChildren(const QModelIndex &parent) const
{
    return parent.isValid() ? false : m_rowCount > 0;
}

QVariant VDesignSettingsPageUserInfoPanelModel::data(const QModelIndex &index, int role) const
{
    VSkinUserInfoPanelSettingsBack *back = backAt(index);
    if (!back)
        return QVariant();
    if (role == Qt::ToolTipRole) {
        if (back->isStandard())
            return tr("Standard picture", "tooltip of standard header picture");
        return back->source();
    }
    if (role == Qt::UserRole + 1)
        return QVariant::fromValue(static_cast<QObject *>(back));
    return QVariant();
}

QVariant VDesignSettingsPageUserInfoPanelModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags VDesignSettingsPageUserInfoPanelModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
}

QStringList VDesignSettingsPageUserInfoPanelModel::mimeTypes() const
{
    return { QStringLiteral("text/uri-list") };
}

QMimeData *VDesignSettingsPageUserInfoPanelModel::mimeData(const QModelIndexList &) const
{
    return nullptr;
}

Qt::DropActions VDesignSettingsPageUserInfoPanelModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

bool VDesignSettingsPageUserInfoPanelModel::dropMimeData(
    const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        const QFileInfo file(path);
        if (file.exists() && file.isFile() && file.isReadable()
            && VorlynUtilities::isSupportedImageFile(file)) {
            emit onPictureDropped(path);
            return true;
        }
    }
    return false;
}

QModelIndex VDesignSettingsPageUserInfoPanelModel::buddy(const QModelIndex &index) const
{
    return index;
}

VSkinUserInfoPanelSettingsBack *VDesignSettingsPageUserInfoPanelModel::backAt(
    const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto &backs = VSkinUserInfoPanel::settings().backs();
    const int row = index.row();
    if (row < 0 || row >= m_rowCount || row >= backs.size())
        return nullptr;
    return backs.at(row);
}

QModelIndex VDesignSettingsPageUserInfoPanelModel::indexOf(VSkinUserInfoPanelSettingsBack *back) const
{
    if (!back)
        return QModelIndex();
    const int row = int(VSkinUserInfoPanel::settings().backs().indexOf(back));
    if (row < 0 || row >= m_rowCount)
        return QModelIndex();
    return createIndex(row, 0);
}

void VDesignSettingsPageUserInfoPanelModel::refreshModel()
{
    const int n = backCount();
    if (n > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, n - 1);
        m_rowCount = n;
        endInsertRows();
    } else if (n < m_rowCount) {
        beginRemoveRows(QModelIndex(), n, m_rowCount - 1);
        m_rowCount = n;
        endRemoveRows();
    } else if (n > 0) {
        emit dataChanged(index(0, 0), index(n - 1, 0));
    }
}

// ---- delegate ----

VDesignSettingsPageUserInfoPanelDelegate::VDesignSettingsPageUserInfoPanelDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
    , m_deleteIcon(QStringLiteral(":/delete-11x11.png"))
{
    m_deleteIconHovered = m_deleteIcon;
    VStyle::changePixmapContrast(m_deleteIconHovered, 50);
    m_deleteIconPressed = m_deleteIcon;
    VStyle::changePixmapContrast(m_deleteIconPressed, -50);
}

VDesignSettingsPageUserInfoPanelDelegate::~VDesignSettingsPageUserInfoPanelDelegate() = default;

QSize VDesignSettingsPageUserInfoPanelDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_itemSize;
}

QRect VDesignSettingsPageUserInfoPanelDelegate::thumbnailRect(const QRect &itemRect)
{
    return QRect(QPoint(itemRect.left() + 2, itemRect.top() + 2),
        QPoint(itemRect.right() - 10, itemRect.bottom() - 10));
}

QRect VDesignSettingsPageUserInfoPanelDelegate::deleteButtonRect(const QRect &itemRect) const
{
    if (!itemRect.isValid() || itemRect.width() < 32 || itemRect.height() < 24)
        return QRect();
    const QSize icon = m_deleteIcon.size();
    return QRect(QPoint(itemRect.right() - icon.width() - 10, itemRect.top() + 4), icon);
}

void VDesignSettingsPageUserInfoPanelDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *back = qobject_cast<VSkinUserInfoPanelSettingsBack *>(
        index.data(Qt::UserRole + 1).value<QObject *>());
    if (!back)
        return;
    const QRect p = thumbnailRect(option.rect);
    back->draw(painter, p, p, true);

    const auto *view = qobject_cast<const VDesignSettingsPageUserInfoPanelListView *>(option.widget);
    if (view && view->hoverIndex().isValid() && view->hoverIndex() == index) {
        const QPixmap &icon = view->isDeletePressed()
            ? m_deleteIconPressed
            : (view->isDeleteHovered() ? m_deleteIconHovered : m_deleteIcon);
        const QRect button = deleteButtonRect(option.rect);
        if (!button.isEmpty())
            painter->drawPixmap(button.topLeft(), icon);
    }

    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(Qt::white);
        painter->drawRect(QRect(QPoint(p.left() - 1, p.top() - 1), p.bottomRight()));
        painter->setPen(QColor(0, 0, 0, 20));
        painter->drawLine(p.left() - 1, p.top() - 2, p.right() + 1, p.top() - 2);
        painter->drawLine(p.left() - 2, p.top() - 1, p.left() - 2, p.bottom() + 1);
        painter->setPen(QColor(0, 0, 0, 160));
        painter->drawLine(p.left() - 1, p.bottom() + 2, p.right() + 2, p.bottom() + 2);
        painter->drawLine(p.right() + 2, p.top() - 1, p.right() + 2, p.bottom() + 1);
        painter->restore();
    }
}

// ---- view ----

VDesignSettingsPageUserInfoPanelListView::VDesignSettingsPageUserInfoPanelListView(QWidget *parent)
    : QListView(parent)
{
    m_model = new VDesignSettingsPageUserInfoPanelModel(this);
    m_delegate = new VDesignSettingsPageUserInfoPanelDelegate(this);
    setModel(m_model);
    setItemDelegate(m_delegate);

    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionRectVisible(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragDropOverwriteMode(false);
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);

    connect(m_model, &VDesignSettingsPageUserInfoPanelModel::onPictureDropped, this,
        &VDesignSettingsPageUserInfoPanelListView::onPictureDropped);
}

VDesignSettingsPageUserInfoPanelListView::~VDesignSettingsPageUserInfoPanelListView() = default;

VSkinUserInfoPanelSettingsBack *VDesignSettingsPageUserInfoPanelListView::selectedBack() const
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return nullptr;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    return m_model->backAt(selected.first());
}

QModelIndex VDesignSettingsPageUserInfoPanelListView::indexOf(VSkinUserInfoPanelSettingsBack *back) const
{
    if (model() != m_model)
        return QModelIndex();
    return m_model->indexOf(back);
}

QRect VDesignSettingsPageUserInfoPanelListView::deleteButtonRect(const QModelIndex &index) const
{
    if (!index.isValid() || model() != m_model)
        return QRect();
    VSkinUserInfoPanelSettingsBack *back = m_model->backAt(index);
    if (!back || back->isStandard())
        return QRect();
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return QRect();
    return m_delegate->deleteButtonRect(rect);
}

void VDesignSettingsPageUserInfoPanelListView::hoverStep(const QPoint &pos, bool &flag)
{
    QModelIndex idx = indexAt(pos);
    const QRect button = deleteButtonRect(idx);
    bool onButton = false;
    if (button.isEmpty())
        idx = QModelIndex();
    else
        onButton = button.contains(pos);

    if (idx != QModelIndex(m_hoverIndex)) {
        if (m_hoverIndex.isValid())
            update(m_hoverIndex);
        m_hoverIndex = idx;
        flag = onButton;
        if (idx.isValid())
            update(idx);
    } else if (onButton != flag) {
        flag = onButton;
        viewport()->update(button);
    }
}

void VDesignSettingsPageUserInfoPanelListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        m_pressedIndex = indexAt(pos);
        hoverStep(pos, m_deletePressed);
    }
    QAbstractItemView::mousePressEvent(event);
}

void VDesignSettingsPageUserInfoPanelListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_deletePressed)
        hoverStep(event->position().toPoint(), m_deleteHovered);
    QListView::mouseMoveEvent(event);
}

void VDesignSettingsPageUserInfoPanelListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        QModelIndex idx = indexAt(pos);
        const QRect button = deleteButtonRect(idx);
        const bool click = !m_deletePressed && idx == QModelIndex(m_pressedIndex);
        const bool deleteClick = !button.isEmpty() && button.contains(pos) && m_deletePressed
            && QModelIndex(m_hoverIndex) == idx;

        QModelIndex hoverIdx = button.isEmpty() ? QModelIndex() : idx;
        if (hoverIdx != QModelIndex(m_hoverIndex)) {
            if (m_hoverIndex.isValid())
                update(m_hoverIndex);
            m_hoverIndex = hoverIdx;
            m_deletePressed = false;
            if (hoverIdx.isValid())
                update(hoverIdx);
        } else if (m_deletePressed) {
            m_deletePressed = false;
            viewport()->update(button);
        }

        if (deleteClick) {
            deleteRequest(idx);
        } else if (click && selectionModel()) {
            if (idx.isValid()) {
                if (selectionModel()->isSelected(idx))
                    selectionModel()->clearSelection();
                else
                    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
            } else {
                selectionModel()->clearSelection();
            }
        }
        m_pressedIndex = QModelIndex();
    }
    QListView::mouseReleaseEvent(event);
}

void VDesignSettingsPageUserInfoPanelListView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete)) {
        if (deleteRequest(indexOf(selectedBack()))) {
            event->accept();
            return;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}

void VDesignSettingsPageUserInfoPanelListView::leaveEvent(QEvent *event)
{
    if (m_hoverIndex.isValid()) {
        update(m_hoverIndex);
        m_hoverIndex = QModelIndex();
    }
    QListView::leaveEvent(event);
}

bool VDesignSettingsPageUserInfoPanelListView::deleteRequest(const QModelIndex &index)
{
    VSkinUserInfoPanelSettingsBack *back = m_model->backAt(index);
    if (!back)
        return false;
    if (back->isStandard()) {
        VMessageBox::information(nullptr, QString(),
            tr("This is a Default background.", "user tries to delete a default background"),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QMessageBox::StandardButton answer = VMessageBox::question(nullptr, QString(),
        tr("Do you want to delete this background?", "user tries to delete a background"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    VSkinUserInfoPanel::settings().removeBack(back);
    return true;
}

} // namespace vorlyn
