#include "vorlynteamrightsmatrix.h"

namespace vorlyn {

VorlynTeamRightsMatrix::VorlynTeamRightsMatrix(QObject *parent)
    : QObject(parent)
{ }

bool VorlynTeamRightsMatrix::isGrant(Permission permission) const
{
    return (m_permissions.toInt() & int(permission)) == int(permission);
}

bool VorlynTeamRightsMatrix::isGrant(Permissions permissions) const
{
    return (m_permissions & permissions).toInt() != 0;
}

void VorlynTeamRightsMatrix::setPermissions(Permissions permissions)
{
    m_permissions = permissions;
}

void VorlynTeamRightsMatrix::setPermission(Permission permission)
{
    m_permissions |= permission;
}

void VorlynTeamRightsMatrix::clear()
{
    m_permissions = Permissions();
}

} // namespace vorlyn
