#ifndef VORLYN_VCONTACTDYNAMICTREEMODEL_H
#define VORLYN_VCONTACTDYNAMICTREEMODEL_H

#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"

#include <QHash>

#include <mutex>

namespace vorlyn {

class VContactDynamicTreeModelPrivate;

/*
 * The live, two-level contact tree: one group per group tag, in the order the tags were added,
 * then the group "untagged" for the contacts that carry none of them; below each group its
 * contacts in the order of the sorting mode. A worker thread recomputes only the groups a
 * change concerns and hands the results to the GUI thread, which applies them between the
 * layout signals, so views never see rows change unannounced.
 *
 * Index layout: a group at row i has the internal id i + 1; a contact has (group id << 24) +
 * local id. So at most 254 group tags and local ids below 2^24.
 *
 * Threads: the GUI thread owns the group structures and changes them; m_mutex guards them
 * for the worker, which reads the group tags.
 */
class VCORE_EXPORT VContactDynamicTreeModel : public VAbstractContactDynamicModel
{
    Q_OBJECT

public:
    VContactDynamicTreeModel(QObject *parent, Vo::ContactListSorting sorting);
    ~VContactDynamicTreeModel() override;

    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    VContactList contactList() const override;

    QStringList groupTags() const;

    VContactDynamicTreeModel &operator=(const VAbstractContactDynamicModel &other);

public slots:
    void addTag(const QString &tag);
    void addTag(const VTag &tag);
    void addTag(const VContactList &contacts, const QString &tag);
    void removeTag(const QString &tag);
    void removeTag(const VContactList &contacts, const QString &tag);
    void onValueChanged(const VContact &contact, int role, Vo::ContactValueType type);
    void onValueChanged(const VContact &contact, int role);
    void onValueChanged(const VContactList &contacts, const QSet<int> &roles);

signals:
    void updateList(const QStringList &tags);

protected slots:
    void updateContactList();
    void updateContactList(const QString &tag);
    void updateContactList(const VContact &contact);
    void updateContactList(const VContactList &contacts);

private slots:
    void applyContactLists(const QHash<QString, VContactList> &groups, const VContactList &untagged,
        const QStringList &invisibleTags, bool untaggedComputed);

private:
    // The contacts of the group with the internal id; null for no group.
    const VContactList *groupList(quintptr groupId) const;

    mutable std::recursive_mutex m_mutex;
    QStringList m_groupTags;
    QHash<QString, VContactList> m_groups;
    VContactList m_untagged;
    VContactDynamicTreeModelPrivate *m_worker;

    friend class VContactDynamicTreeModelPrivate;
};

/*
 * The worker of the tree model: lives in a thread of its own and computes the requested groups
 * from the store; the results go to the model by a queued signal.
 */
class VCORE_EXPORT VContactDynamicTreeModelPrivate : public QObject
{
    Q_OBJECT

public:
    explicit VContactDynamicTreeModelPrivate(VContactDynamicTreeModel *model);
    ~VContactDynamicTreeModelPrivate() override;

    QThread *workerThread() const { return m_thread; }

signals:
    void contactListsChanged(const QHash<QString, VContactList> &groups,
        const VContactList &untagged, const QStringList &invisibleTags, bool untaggedComputed);
    void layoutAboutToBeChanged();
    void layoutChanged();

public slots:
    void updateList(const QStringList &tags);
    void updateList();

private:
    QThread *m_thread;
    VContactDynamicTreeModel *m_model;
};

} // namespace vorlyn

#endif
