#ifndef VORLYN_VORLYNTEAMRIGHTSMATRIX_H
#define VORLYN_VORLYNTEAMRIGHTSMATRIX_H

#include "gui_export.h"

#include <QObject>

namespace vorlyn {

class VorlynTeam;

/*
 * The team permissions the user holds in a team messenger: a set of five single-bit
 * permissions. Only the team object sets them; everyone else asks. GUI thread only.
 */
class GUI_EXPORT VorlynTeamRightsMatrix : public QObject
{
    Q_OBJECT

public:
    enum Permission {
        // See the contacts and states of the whole team.
        ViewTeamContacts = 0x01,
        // Chat in the name of the team.
        ChatAsTeam = 0x02,
        // Send one message to every member of the team.
        BroadcastToTeam = 0x04,
        // Add team members to and remove them from the team's contacts.
        ManageTeamContacts = 0x08,
        // Change the team's skin.
        ManageTeamSkin = 0x10,
    };
    Q_ENUM(Permission)
    Q_DECLARE_FLAGS(Permissions, Permission)
    Q_FLAG(Permissions)

    static constexpr int AllPermissions = 0x1f;

    // True when every bit of the permission is granted.
    bool isGrant(Permission permission) const;
    // True when at least one of the permissions is granted.
    bool isGrant(Permissions permissions) const;
    Permissions permissions() const { return m_permissions; }

protected:
    friend class VorlynTeam;

    explicit VorlynTeamRightsMatrix(QObject *parent);

    void setPermissions(Permissions permissions);
    void setPermission(Permission permission);
    void clear();

private:
    Permissions m_permissions;
};

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::VorlynTeamRightsMatrix::Permissions)

#endif
