#ifndef VORLYN_VFILECONTAINERMODEL_H
#define VORLYN_VFILECONTAINERMODEL_H

#include <QAbstractItemModel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

namespace vorlyn {

class VFileContainer;
class VFileContainerItem;

/*
 * The flat, one-column model of an attachment list, sorted by the locale's collation of the
 * entries' names. It follows its container's atChanged() in a later turn of the event loop and
 * changes only the rows that differ: rows are updated in place and inserted or removed only at
 * the end. Roles: display the name, decoration the icon, 33 the size text (or the failure text
 * of an image that could not be written). GUI thread only.
 */
class VFileContainerModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    VFileContainerModel(VFileContainer *container, QObject *parent);
    ~VFileContainerModel() override;

    VFileContainerItem *itemAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QModelIndex buddy(const QModelIndex &index) const override;

private Q_SLOTS:
    void refresh();

private:
    QPointer<VFileContainer> m_container;
    QStringList m_names;
    QStringList m_sizes;
    QList<QPixmap> m_icons;
    QList<VFileContainerItem *> m_items;
};

} // namespace vorlyn

#endif
