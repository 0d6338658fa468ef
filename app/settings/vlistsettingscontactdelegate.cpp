#include "vlistsettingscontactdelegate.h"

#include "vo.h"

namespace vorlyn {

VListSettingsContactDelegate::VListSettingsContactDelegate(QObject *parent)
    : VDefaultItemDelegate(parent)
{ }

VListSettingsContactDelegate::~VListSettingsContactDelegate() = default;

QString VListSettingsContactDelegate::getDrawString(const QModelIndex &index) const
{
    return index.data(Vo::NicknameAndFullNameRole).toString();
}

} // namespace vorlyn
