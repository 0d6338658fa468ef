#include "vcontactsearchlistmodel.h"

namespace vorlyn {

VContactSearchListModel::VContactSearchListModel(QObject *parent)
    : VContactSearchTableModel(parent)
{
    appendColumn(Vo::NicknameRole);
}

VContactSearchListModel::~VContactSearchListModel() = default;

} // namespace vorlyn
