#ifndef VORLYN_VCONTACTSEARCHLISTMODEL_H
#define VORLYN_VCONTACTSEARCHLISTMODEL_H

#include "vcontactsearchtablemodel.h"

namespace vorlyn {

// The search model with one column, the nickname. GUI thread.
class VCORE_EXPORT VContactSearchListModel : public VContactSearchTableModel
{
    Q_OBJECT

public:
    explicit VContactSearchListModel(QObject *parent = nullptr);
    ~VContactSearchListModel() override;
};

} // namespace vorlyn

#endif
