#include "vcontactsearchtablemodel.h"

#include "vbaseusermodel.h"

namespace vorlyn {

VContactSearchTableModel::VContactSearchTableModel(QObject *parent)
    : VContactTableModel(parent)
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::found, this, &VContactSearchTableModel::dataFound);
    connect(store, &VBaseUserModel::searchEnded, this, &VContactSearchTableModel::searchEnded);
}

VContactSearchTableModel::~VContactSearchTableModel() = default;

QUuid VContactSearchTableModel::startSearch(
    const QList<VContactSearchRequest> &requests, Vo::SearchOptions options)
{
    removeAllContacts();
    m_searchId = QUuid::createUuid();
    VBaseUserModel::localSearch(requests, options, m_searchId);
    return m_searchId;
}

QUuid VContactSearchTableModel::startSearch(const QList<VContactSearchRequest> &requests)
{
    return startSearch(requests, {});
}

void VContactSearchTableModel::dataFound(const VContactList &found, const QUuid &searchId)
{
    if (searchId != m_searchId)
        return;
    addContactList(found);
    emit somethingFound(searchId);
}

} // namespace vorlyn
