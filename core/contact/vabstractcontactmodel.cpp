#include "vabstractcontactmodel.h"

namespace vorlyn {

VAbstractContactModel::VAbstractContactModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

QStringList VAbstractContactModel::mimeTypes() const
{
    return { VContactList::mimeType(), QStringLiteral("text/uri-list") };
}

Qt::DropActions VAbstractContactModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

void VAbstractContactModel::setLastValueChangedRoleSet(const QSet<int> &roles)
{
    m_lastValueChangedRoleSet = roles;
}

QSet<int> VAbstractContactModel::lastValueChangedRoleSet() const
{
    return m_lastValueChangedRoleSet;
}

} // namespace vorlyn
