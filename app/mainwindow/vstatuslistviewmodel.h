#ifndef VORLYN_VSTATUSLISTVIEWMODEL_H
#define VORLYN_VSTATUSLISTVIEWMODEL_H

#include "vorlynapp_export.h"
#include "vstatusviewitem.h"

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace vorlyn {

/*
 * The rows of the status list, in order: guarded pointers to items the status view owns. The
 * model destroys an item only when dropItem() is asked to. Every row is as wide as the widest
 * row ever measured, so the list keeps its width when that row goes. Views cannot change the
 * rows; the status view does through the operations below. GUI thread only.
 */
class VORLYNAPP_EXPORT VStatusListViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The item of a row, as a QVariant of QPointer<VStatusViewItem>.
    static constexpr int ItemRole = 4031;
    // Row width while nothing has been measured yet.
    static constexpr int DefaultWidth = 140;
    static constexpr int RowHeight = 20;
    static constexpr int LineHeight = 8;

    explicit VStatusListViewModel(QObject *parent = nullptr);
    ~VStatusListViewModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void appendItem(VStatusViewItem *item, const QFont &font);
    void insertItem(int row, VStatusViewItem *item, const QFont &font);
    void dropItem(VStatusViewItem *item, bool destroy);
    void dropLastItem(int kind, bool destroy);
    VStatusViewItem *firstItem(int kind) const;
    VStatusViewItem *lastItem(int kind) const;
    // -1 counts every row.
    int countItems(int kind) const;
    QStringList itemTexts(int kind) const;
    VStatusViewItem *findItem(const QString &text) const;
    QList<VStatusViewItem *> allItems() const;
    int rowOfItem(const VStatusViewItem *item) const;
    // Tells the views that an item's look or flags changed (e.g. it was enabled or disabled).
    void itemChanged(const VStatusViewItem *item);

    int maximumWidth() const { return m_maximumWidth; }

private:
    VStatusViewItem *itemAt(const QModelIndex &index) const;

    QList<QPointer<VStatusViewItem>> m_items;
    int m_maximumWidth = 0;
};

} // namespace vorlyn

#endif
