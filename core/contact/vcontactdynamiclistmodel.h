#ifndef VORLYN_VCONTACTDYNAMICLISTMODEL_H
#define VORLYN_VCONTACTDYNAMICLISTMODEL_H

#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"

#include <QPointer>

namespace vorlyn {

class VContactDynamicListModelPrivate;

/*
 * The flat, live contact list: one row per contact that matches the query settings of the
 * base. A worker thread of the model's own recomputes the whole list on every store change and
 * hands it back to the GUI thread, which swaps it in as one layout change; value changes that
 * leave the order alone are applied in place. The rows are only touched in the GUI thread.
 */
class VCORE_EXPORT VContactDynamicListModel : public VAbstractContactDynamicModel
{
    Q_OBJECT

public:
    VContactDynamicListModel(QObject *parent, Vo::ContactListSorting sorting);
    ~VContactDynamicListModel() override;

    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(const VContact &contact) const;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    VContactList contactList() const override;

    QVariant value(const QModelIndex &index, int role) const;
    bool isExclusionListContaining(const VContact &contact) const;

    // Takes the other model's tag lists, filter and target; one recomputation follows.
    VContactDynamicListModel &operator=(const VAbstractContactDynamicModel &other);

public slots:
    void updateContact(const VContact &contact, int role);
    void updateContact(const VContactList &contacts, const QSet<int> &roles);
    void updateTagList(const VContactList &contacts);
    void enableListUpdate();
    void disableListUpdate();

protected slots:
    void setContactList(const VContactList &contacts);

private:
    friend class VContactDynamicListModelPrivate;

    VContactList m_rows;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_listUpdate = true;
    QPointer<VContactDynamicListModelPrivate> m_worker;
};

/*
 * The worker of the flat model: lives in a thread of its own, runs the store query on every
 * request and hands each finished list to the model by a queued signal. Reads the model's
 * settings only through the base's locked accessors.
 */
class VCORE_EXPORT VContactDynamicListModelPrivate : public QObject
{
    Q_OBJECT

public:
    explicit VContactDynamicListModelPrivate(VContactDynamicListModel *model);
    ~VContactDynamicListModelPrivate() override;

    QThread *workerThread() const { return m_thread; }

signals:
    void contactListChanged(const VContactList &contacts);

public slots:
    void updateList();

private:
    QThread *m_thread;
    VContactDynamicListModel *m_model;
};

} // namespace vorlyn

#endif
