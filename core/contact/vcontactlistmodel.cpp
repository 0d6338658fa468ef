#include "vcontactlistmodel.h"

namespace vorlyn {

VContactListModel::VContactListModel(QObject *parent)
    : VContactTableModel(parent)
{
    appendColumn(Vo::NicknameRole);
}

VContactListModel::~VContactListModel() = default;

} // namespace vorlyn
