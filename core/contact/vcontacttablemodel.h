#ifndef VORLYN_VCONTACTTABLEMODEL_H
#define VORLYN_VCONTACTTABLEMODEL_H

#include "vabstractcontactcontainermodel.h"
#include "vtaglist.h"

namespace vorlyn {

/*
 * Chosen contacts in rows and chosen value roles in columns, kept sorted by one column through
 * the store; one chosen contact can be pinned on top. Follows the store's value, tag and
 * removal signals. Every change of the rows is announced to the views. GUI thread.
 */
class VCORE_EXPORT VContactTableModel : public VAbstractContactContainerModel
{
    Q_OBJECT

public:
    explicit VContactTableModel(QObject *parent = nullptr);

    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    VContactList contactList() const override;

    void setFirstContact(const VContact &contact);
    VTagList tagList() const;

public slots:
    void appendColumn(int role);
    void removeLastColumn();
    bool addContact(const VContact &contact) override;
    bool addContactList(const VContactList &contacts) override;
    bool setContactList(const VContactList &contacts) override;
    void removeContact(const VContact &contact);
    void removeContactList(const VContactList &contacts);
    void removeAllContacts();
    void updateContact(const VContact &contact, int role);
    void updateContact(const VContactList &contacts, const QSet<int> &roles);

signals:
    void contactListChanged();

protected:
    // Sorts the rows through the store and pins the first contact; announces nothing.
    void updateSorting();

private slots:
    void updateTagList(const VContactList &contacts);

private:
    QList<int> m_columns;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    VContact m_firstContact;
};

} // namespace vorlyn

#endif
