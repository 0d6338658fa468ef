#include "vabstractcontactcontainermodel.h"

#include "vbaseusermodel.h"

#include <QMimeData>

namespace vorlyn {

VAbstractContactContainerModel::VAbstractContactContainerModel(QObject *parent)
    : VAbstractContactModel(parent)
{ }

bool VAbstractContactContainerModel::isEditable() const
{
    return m_isEditable;
}

void VAbstractContactContainerModel::setIsEditable(bool editable)
{
    m_isEditable = editable;
}

Qt::ItemFlags VAbstractContactContainerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result
        = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    if (m_isEditable)
        result |= Qt::ItemIsEditable;
    return result;
}

bool VAbstractContactContainerModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(VContactList::mimeType()))
        return false;
    return addContactList(VContactList::fromMimeData(data));
}

bool VAbstractContactContainerModel::addContactByVorlynId(quint32 vorlynId)
{
    return addContact(VBaseUserModel::contactOf(Vo::VorlynRovedavov, vorlynId, QString()));
}

bool VAbstractContactContainerModel::addContactByEmail(const QString &address)
{
    return addContact(VBaseUserModel::contactOf(Vo::Email, address, QString()));
}

bool VAbstractContactContainerModel::addContactByMsnId(const QString &id)
{
    return addContact(VBaseUserModel::contactOf(Vo::MsnRovedavov, id, QString()));
}

bool VAbstractContactContainerModel::addContactByIcqId(const QString &id)
{
    return addContact(VBaseUserModel::contactOf(Vo::IcqRovedavov, id, QString()));
}

bool VAbstractContactContainerModel::addContactByPhoneNumber(const QString &number)
{
    return addContact(VBaseUserModel::contactOf(Vo::MobilePhone, number, QString()));
}

} // namespace vorlyn
