#ifndef VORLYN_VCONTACTLISTMODEL_H
#define VORLYN_VCONTACTLISTMODEL_H

#include "vcontacttablemodel.h"

namespace vorlyn {

// The contact table with one column, the nickname, sorted by it. GUI thread.
class VCORE_EXPORT VContactListModel : public VContactTableModel
{
    Q_OBJECT

public:
    explicit VContactListModel(QObject *parent = nullptr);
    ~VContactListModel() override;
};

} // namespace vorlyn

#endif
