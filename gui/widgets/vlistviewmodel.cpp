#include "vlistviewmodel.h"

#include "vdebug.h"

// ---------------------------------------------------------------------------------------------
// VAbstractListViewModelItem

VAbstractListViewModelItem::VAbstractListViewModelItem(VAbstractListViewModel *model)
    : m_model(model)
{ }

VAbstractListViewModelItem::~VAbstractListViewModelItem() = default;

void VAbstractListViewModelItem::mouseEnter(int, int) { }

void VAbstractListViewModelItem::mouseDown(int, int) { }

void VAbstractListViewModelItem::mouseUp(int, int) { }

void VAbstractListViewModelItem::mouseMove(int, int) { }

void VAbstractListViewModelItem::mouseLeave() { }

// ---------------------------------------------------------------------------------------------
// VAbstractListViewModel

VAbstractListViewModel::VAbstractListViewModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

VAbstractListViewModel::~VAbstractListViewModel() = default;

// ---------------------------------------------------------------------------------------------
// VListViewModelRow

VListViewModelRow::VListViewModelRow(VAbstractListViewModel *model)
    : QObject(model)
    , VAbstractListViewModelItem(model)
{ }

VListViewModelRow::~VListViewModelRow()
{
    for (VListViewModelItem *cell : std::as_const(m_columns))
        delete cell;
}

int VListViewModelRow::getIndex()
{
    if (!m_model)
        return -1;
    return m_model->indexOfRow(QPointer<VListViewModelRow>(this));
}

void VListViewModelRow::appendColumn(VListViewModelItem *cell)
{
    m_columns.append(cell);
    if (cell)
        cell->m_row = this;
}

void VListViewModelRow::insertColumn(int position, VListViewModelItem *cell)
{
    m_columns.insert(qBound(0, position, int(m_columns.size())), cell);
    if (cell)
        cell->m_row = this;
}

void VListViewModelRow::setColumn(int position, VListViewModelItem *cell)
{
    if (position < 0 || position >= m_columns.size())
        return;
    VListViewModelItem *old = m_columns.at(position);
    if (old == cell)
        return;
    m_columns[position] = cell;
    if (cell)
        cell->m_row = this;
    delete old;
}

void VListViewModelRow::removeColumn(VListViewModelItem *cell)
{
    // The cell keeps its row pointer: it now belongs to the caller.
    m_columns.removeOne(cell);
}

void VListViewModelRow::changed() { }

void VListViewModelRow::paint(QPainter *, const QStyleOptionViewItem &) { }

QSize VListViewModelRow::sizeHint(const QStyleOptionViewItem &)
{
    return QSize(-1, -1);
}

bool VListViewModelRow::doEvent(QEvent *, const QStyleOptionViewItem &)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// VListViewModelItem

VListViewModelItem::VListViewModelItem(VAbstractListViewModel *model, VListViewModelItem *parent)
    : VAbstractListViewModelItem(model)
    , m_parentItem(parent)
{ }

VListViewModelItem::~VListViewModelItem()
{
    qDeleteAll(m_childItems);
}

void VListViewModelItem::changed()
{
    if (m_model)
        m_model->itemChanged(this);
}

Qt::ItemFlags VListViewModelItem::itemFlags()
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

const VListViewModelItem *VListViewModelItem::getChildItem(int i) const
{
    if (i < 0 || i >= m_childItems.size())
        return nullptr;
    return m_childItems.at(i);
}

void VListViewModelItem::setChildItem(int i, VListViewModelItem *cell)
{
    if (i < 0 || i >= m_childItems.size())
        return;
    VListViewModelItem *old = m_childItems.at(i);
    if (old == cell)
        return;
    m_childItems[i] = cell;
    delete old;
}

void VListViewModelItem::appendChildItem(VListViewModelItem *cell)
{
    m_childItems.append(cell);
}

void VListViewModelItem::insertChildItem(int i, VListViewModelItem *cell)
{
    m_childItems.insert(qBound(0, i, int(m_childItems.size())), cell);
}

void VListViewModelItem::removeChildItem(VListViewModelItem *cell)
{
    m_childItems.removeOne(cell);
    delete cell;
}

void VListViewModelItem::removeChildItem(int i)
{
    if (i < 0 || i >= m_childItems.size())
        return;
    m_childItems.removeAt(i);
}

const VListViewModelItem *VListViewModelItem::topLevelItem() const
{
    const VListViewModelItem *item = this;
    while (item->m_parentItem)
        item = item->m_parentItem;
    return item;
}

int VListViewModelItem::row() const
{
    const VListViewModelItem *top = topLevelItem();
    if (!top->m_row || !top->m_row->m_model)
        return -1;
    return top->m_row->m_model->indexOfRow(QPointer<VListViewModelRow>(top->m_row));
}

int VListViewModelItem::column() const
{
    const VListViewModelItem *top = topLevelItem();
    if (!top->m_row)
        return -1;
    return int(top->m_row->m_columns.indexOf(const_cast<VListViewModelItem *>(top)));
}

// ---------------------------------------------------------------------------------------------
// Header items

VAbstractListViewModelHeaderItem::VAbstractListViewModelHeaderItem(VAbstractListViewModel *model)
    : QObject(model)
    , VAbstractListViewModelItem(model)
{ }

VAbstractListViewModelHeaderItem::~VAbstractListViewModelHeaderItem() = default;

void VAbstractListViewModelHeaderItem::changed()
{
    if (m_model)
        m_model->headerChanged(this);
}

void VAbstractListViewModelHeaderItem::paint(QPainter *, const QStyleOptionViewItem &) { }

QSize VAbstractListViewModelHeaderItem::sizeHint(const QStyleOptionViewItem &)
{
    return QSize(-1, -1);
}

bool VAbstractListViewModelHeaderItem::doEvent(QEvent *, const QStyleOptionViewItem &)
{
    return false;
}

VListViewModelSimpleHeaderItem::VListViewModelSimpleHeaderItem(VAbstractListViewModel *model)
    : VAbstractListViewModelHeaderItem(model)
{ }

VListViewModelSimpleHeaderItem::~VListViewModelSimpleHeaderItem() = default;

QVariant VListViewModelSimpleHeaderItem::data(int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return m_text;
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
        return m_toolTip;
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------------------------------------
// VListViewModel

VListViewModel::VListViewModel(QObject *parent)
    : VAbstractListViewModel(parent)
{ }

VListViewModel::~VListViewModel()
{
    m_columnCount = 0;
    clearRows();
    clearHeaders();
}

void VListViewModel::raiseColumnCount(int count)
{
    // Views learn of new columns before anything refers to them.
    if (count <= m_columnCount)
        return;
    beginInsertColumns(QModelIndex(), m_columnCount, count - 1);
    m_columnCount = count;
    endInsertColumns();
}

void VListViewModel::addRow(int position, const QList<VListViewModelItem *> &cells, bool reportData)
{
    // The column announcement comes before the row's, never nested in it, and a row without
    // cells announces no columns and no changed data.
    if (m_columnCount == 0)
        raiseColumnCount(int(cells.size()));

    auto *row = new VListViewModelRow(this);
    for (VListViewModelItem *cell : cells)
        row->appendColumn(cell);

    beginInsertRows(QModelIndex(), position, position);
    m_rows.insert(position, QPointer<VListViewModelRow>(row));
    endInsertRows();

    if (reportData && !cells.isEmpty() && m_columnCount > 0) {
        const int last = qMin(int(cells.size()), int(m_columnCount)) - 1;
        Q_EMIT dataChanged(createIndex(position, 0, cellAt(position, 0)),
            createIndex(position, last, cellAt(position, last)));
    }
}

void VListViewModel::appendRow(const QList<VListViewModelItem *> &cells)
{
    addRow(rowsCount(), cells, true);
}

void VListViewModel::insertRow(int position, const QList<VListViewModelItem *> &cells)
{
    if (position < 0 || position > rowsCount()) {
        // The cells are kept rather than lost: the row goes to the nearest end.
        VDEBUG("gui") << "Row position" << position << "outside 0 .." << rowsCount()
                      << "- the row is put at the nearest end";
        position = qBound(0, position, rowsCount());
    }
    addRow(position, cells, false);
}

void VListViewModel::deleteRow(int row)
{
    if (row < 0 || row >= rowsCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    QPointer<VListViewModelRow> object = m_rows.takeAt(row);
    if (object)
        object->deleteLater();
    endRemoveRows();
}

VListViewModelItem *VListViewModel::cellAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columnCount)
        return nullptr;
    const QPointer<VListViewModelRow> &object = m_rows.at(row);
    if (!object || column >= object->m_columns.size())
        return nullptr;
    return object->m_columns.at(column);
}

VListViewModelItem *VListViewModel::getColumn(int row, int column)
{
    return cellAt(row, column);
}

QList<VListViewModelItem *> VListViewModel::getColumns(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row))
        return {};
    return m_rows.at(row)->m_columns;
}

void VListViewModel::appendHeader(QPointer<VAbstractListViewModelHeaderItem> header)
{
    insertHeader(int(m_headers.size()), header);
}

void VListViewModel::insertHeader(int position, QPointer<VAbstractListViewModelHeaderItem> header)
{
    if (!header)
        return;
    position = qBound(0, position, int(m_headers.size()));
    m_headers.insert(position, header);
    raiseColumnCount(int(m_headers.size()));
    if (position < m_columnCount)
        Q_EMIT headerDataChanged(Qt::Horizontal, position, position);
}

void VListViewModel::setHeader(int position, QPointer<VAbstractListViewModelHeaderItem> header)
{
    if (position < 0 || position >= m_headers.size())
        return;
    QPointer<VAbstractListViewModelHeaderItem> old = m_headers.at(position);
    if (old == header)
        return;
    m_headers[position] = header;
    delete old.data();
    if (position < m_columnCount)
        Q_EMIT headerDataChanged(Qt::Horizontal, position, position);
}

void VListViewModel::clearRows()
{
    const QList<QPointer<VListViewModelRow>> rows = m_rows;
    m_rows.clear();
    for (const QPointer<VListViewModelRow> &row : rows)
        delete row.data();
}

void VListViewModel::clearHeaders()
{
    const QList<QPointer<VAbstractListViewModelHeaderItem>> headers = m_headers;
    m_headers.clear();
    for (const QPointer<VAbstractListViewModelHeaderItem> &header : headers)
        delete header.data();
}

void VListViewModel::clear()
{
    // Views hear of the reset before the rows and cells they may still refer to go away.
    beginResetModel();
    m_columnCount = 0;
    clearRows();
    clearHeaders();
    endResetModel();
}

QModelIndex VListViewModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    if (row < 0 || row >= rowsCount() || column < 0 || column >= m_columnCount)
        return QModelIndex();
    // Every position inside the table has an index, as item views expect; a position that
    // its row holds no cell for carries none and answers no data and no flags.
    return createIndex(row, column, cellAt(row, column));
}

QModelIndex VListViewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int VListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowsCount();
}

int VListViewModel::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

bool VListViewModel::hasIndex(int row, int column, const QModelIndex &parent) const
{
    return !parent.isValid() && row >= 0 && row < rowsCount() && column >= 0
        && column < m_columnCount;
}

QVariant VListViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    VListViewModelItem *cell = cellAt(index.row(), index.column());
    if (!cell)
        return QVariant();
    switch (role) {
    case Qt::ToolTipRole:
        return cell->toolTip();
    case Qt::StatusTipRole:
        return cell->statusTip();
    default:
        return cell->data(role);
    }
}

QVariant VListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QVariant();
    const QPointer<VAbstractListViewModelHeaderItem> &header = m_headers.at(section);
    return header ? header->data(role) : QVariant();
}

Qt::ItemFlags VListViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    VListViewModelItem *cell = cellAt(index.row(), index.column());
    return cell ? cell->itemFlags() : Qt::NoItemFlags;
}

void VListViewModel::itemChanged(VListViewModelItem *item)
{
    if (!item)
        return;
    const int r = item->row();
    const int c = item->column();
    if (r < 0 || c < 0 || r >= rowsCount() || c >= m_columnCount)
        return;
    // The cell and its neighbours, so that hover effects spilling over cell borders repaint;
    // limited to the model's size.
    const int top = r > 0 ? r - 1 : r;
    const int left = c > 0 ? c - 1 : c;
    const int bottom = qMin(r + 1, rowsCount() - 1);
    const int right = qMin(c + 1, int(m_columnCount) - 1);
    Q_EMIT dataChanged(createIndex(top, left, cellAt(top, left)),
        createIndex(bottom, right, cellAt(bottom, right)));
}

void VListViewModel::headerChanged(VAbstractListViewModelHeaderItem *header)
{
    const int k = int(m_headers.indexOf(QPointer<VAbstractListViewModelHeaderItem>(header)));
    if (k < 0 || k >= m_columnCount)
        return;
    Q_EMIT headerDataChanged(Qt::Horizontal, k, k);
}

int VListViewModel::indexOfRow(QPointer<VListViewModelRow> row)
{
    if (!row)
        return -1;
    return int(m_rows.indexOf(row));
}
