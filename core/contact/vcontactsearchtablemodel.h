#ifndef VORLYN_VCONTACTSEARCHTABLEMODEL_H
#define VORLYN_VCONTACTSEARCHTABLEMODEL_H

#include "vcontactsearchrequest.h"
#include "vcontacttablemodel.h"

#include <QUuid>

namespace vorlyn {

// The contact table filled by a search in the local store; only the results of its own latest
// search get in. GUI thread.
class VCORE_EXPORT VContactSearchTableModel : public VContactTableModel
{
    Q_OBJECT

public:
    explicit VContactSearchTableModel(QObject *parent = nullptr);
    ~VContactSearchTableModel() override;

public slots:
    QUuid startSearch(const QList<VContactSearchRequest> &requests, Vo::SearchOptions options);
    QUuid startSearch(const QList<VContactSearchRequest> &requests);

signals:
    void somethingFound(const QUuid &searchId);
    void searchEnded(const QUuid &searchId);

private slots:
    void dataFound(const VContactList &found, const QUuid &searchId);

private:
    QUuid m_searchId;
};

} // namespace vorlyn

#endif
