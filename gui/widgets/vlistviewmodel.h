#ifndef VORLYN_VLISTVIEWMODEL_H
#define VORLYN_VLISTVIEWMODEL_H

#include "gui_export.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyleOptionViewItem>

class QEvent;
class QPainter;

class VAbstractListViewModel;
class VAbstractListViewModelHeaderItem;
class VListViewModelItem;
class VListViewModelItemDelegate;
class VListViewModelRow;

/*
 * The generic list view model: a flat table whose cells are objects that paint themselves, size
 * themselves and react to the mouse through the model's item delegate. The model owns its rows
 * and headers, a row owns its cells, a cell owns its child cells. GUI thread only.
 */

// Everything the list view model's item delegate can talk to: rows, cells and headers.
class GUI_EXPORT VAbstractListViewModelItem
{
public:
    explicit VAbstractListViewModelItem(VAbstractListViewModel *model);
    virtual ~VAbstractListViewModelItem();

    VAbstractListViewModel *getModel() const { return m_model; }
    void setUserDefData(void *data) { m_userDefData = data; }
    void *userDefData() const { return m_userDefData; }

protected:
    friend class VListViewModelItemDelegate;

    virtual void changed() = 0;
    virtual void paint(QPainter *painter, const QStyleOptionViewItem &option) = 0;
    virtual QSize sizeHint(const QStyleOptionViewItem &option) = 0;
    virtual bool doEvent(QEvent *event, const QStyleOptionViewItem &option) = 0;
    // Viewport coordinates; compare them with m_rect.
    virtual void mouseEnter(int x, int y);
    virtual void mouseDown(int x, int y);
    virtual void mouseUp(int x, int y);
    virtual void mouseMove(int x, int y);
    virtual void mouseLeave();

    void *m_userDefData = nullptr; // the user's own; never read by the model
    VAbstractListViewModel *m_model;
    QRect m_rect; // where the cell was last painted, in viewport coordinates

private:
    Q_DISABLE_COPY(VAbstractListViewModelItem)
};

// The model interface that rows, cells and headers call back into.
class GUI_EXPORT VAbstractListViewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit VAbstractListViewModel(QObject *parent = nullptr);
    ~VAbstractListViewModel() override;

protected:
    friend class VListViewModelItem;
    friend class VListViewModelRow;
    friend class VAbstractListViewModelHeaderItem;

    virtual void itemChanged(VListViewModelItem *item) = 0;
    virtual void headerChanged(VAbstractListViewModelHeaderItem *header) = 0;
    virtual int indexOfRow(QPointer<VListViewModelRow> row) = 0;
};

// One row of the model; owns the cells in its column list.
class GUI_EXPORT VListViewModelRow : public QObject, public VAbstractListViewModelItem
{
    Q_OBJECT

public:
    explicit VListViewModelRow(VAbstractListViewModel *model);
    ~VListViewModelRow() override;

    VAbstractListViewModel *getModel() const { return m_model; }
    int getIndex();

    // These do not notify views: meant for rows being built or followed by a reset.
    void appendColumn(VListViewModelItem *cell);
    void insertColumn(int position, VListViewModelItem *cell);
    void setColumn(int position, VListViewModelItem *cell);
    void removeColumn(VListViewModelItem *cell);
    QList<VListViewModelItem *> getColumns() const { return m_columns; }

protected:
    void changed() override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    bool doEvent(QEvent *event, const QStyleOptionViewItem &option) override;

private:
    friend class VListViewModelItem;
    friend class VListViewModel;

    QList<VListViewModelItem *> m_columns;
};

// The base of all cells.
class GUI_EXPORT VListViewModelItem : public VAbstractListViewModelItem
{
public:
    VListViewModelItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelItem() override;

    void changed() override;

    virtual QString statusTip() const { return m_statusTip; }
    virtual void setStatusTip(const QString &tip) { m_statusTip = tip; }
    virtual QString toolTip() const { return m_toolTip; }
    virtual void setToolTip(const QString &tip) { m_toolTip = tip; }
    virtual Qt::ItemFlags itemFlags();

    VListViewModelItem *getParentItem() const { return m_parentItem; }
    int getChildsCount() const { return int(m_childItems.size()); }
    const VListViewModelItem *getChildItem(int i) const;
    void setChildItem(int i, VListViewModelItem *cell);

    int row() const;
    int column() const;

protected:
    friend class VListViewModel;

    virtual QVariant data(int role) = 0;

    void appendChildItem(VListViewModelItem *cell);
    void insertChildItem(int i, VListViewModelItem *cell);
    void removeChildItem(VListViewModelItem *cell);
    void removeChildItem(int i);

    const VListViewModelItem *topLevelItem() const;

    QString m_statusTip;
    QString m_toolTip;
    VListViewModelRow *m_row = nullptr; // set by the model and the row, never by the cell
    VListViewModelItem *m_parentItem;
    QList<VListViewModelItem *> m_childItems;

private:
    friend class VListViewModelRow;
};

// One column header of the model.
class GUI_EXPORT VAbstractListViewModelHeaderItem : public QObject,
                                                    public VAbstractListViewModelItem
{
    Q_OBJECT

public:
    explicit VAbstractListViewModelHeaderItem(VAbstractListViewModel *model);
    ~VAbstractListViewModelHeaderItem() override;

    virtual QVariant data(int role) = 0;
    void changed() override;

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    bool doEvent(QEvent *event, const QStyleOptionViewItem &option) override;
};

// A header with a text and a tooltip.
class GUI_EXPORT VListViewModelSimpleHeaderItem : public VAbstractListViewModelHeaderItem
{
    Q_OBJECT

public:
    explicit VListViewModelSimpleHeaderItem(VAbstractListViewModel *model);
    ~VListViewModelSimpleHeaderItem() override;

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &tip) { m_toolTip = tip; }

    QVariant data(int role) override;

private:
    QString m_text;
    QString m_toolTip;
};

// The model itself: rows of cells in display order and the column headers.
class GUI_EXPORT VListViewModel : public VAbstractListViewModel
{
    Q_OBJECT

public:
    explicit VListViewModel(QObject *parent = nullptr);
    ~VListViewModel() override;

    void appendRow(const QList<VListViewModelItem *> &cells);
    void insertRow(int position, const QList<VListViewModelItem *> &cells);
    void deleteRow(int row);
    VListViewModelItem *getColumn(int row, int column);
    QList<VListViewModelItem *> getColumns(int row);
    int rowsCount() const { return int(m_rows.size()); }

    void appendHeader(QPointer<VAbstractListViewModelHeaderItem> header);
    void insertHeader(int position, QPointer<VAbstractListViewModelHeaderItem> header);
    void setHeader(int position, QPointer<VAbstractListViewModelHeaderItem> header);

    void clear();

protected:
    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void itemChanged(VListViewModelItem *item) override;
    void headerChanged(VAbstractListViewModelHeaderItem *header) override;
    int indexOfRow(QPointer<VListViewModelRow> row) override;

    bool hasIndex(int row, int column, const QModelIndex &parent = QModelIndex()) const;
    void clearRows();
    void clearHeaders();

private:
    VListViewModelItem *cellAt(int row, int column) const;
    void addRow(int position, const QList<VListViewModelItem *> &cells, bool reportData);
    void raiseColumnCount(int count);

    qint32 m_columnCount = 0;
    QList<QPointer<VListViewModelRow>> m_rows;
    QList<QPointer<VAbstractListViewModelHeaderItem>> m_headers;
};

#endif
