#include "vorlynteam.h"

#include "vcommmain.h"
#include "vdebug.h"
#include "vmandatorconfig.h"
#include "vorlynteamrightsmatrix.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VorlynTeam> VorlynTeam_instance;

} // namespace

VorlynTeam *VorlynTeam::instance(QObject *parent)
{
    if (!VorlynTeam_instance)
        new VorlynTeam(parent); // stores itself as the instance
    return VorlynTeam_instance;
}

bool VorlynTeam::hasInstance()
{
    return !VorlynTeam_instance.isNull();
}

void VorlynTeam::removeInstance()
{
    delete VorlynTeam_instance.data();
}

VorlynTeam::VorlynTeam(QObject *parent)
    : QObject(parent)
{
    VorlynTeam_instance = this;
    m_vorlynTeamAccount = VMandatorConfig::instance()->isVorlynTeamRovedavov();
    m_rightsMatrix = new VorlynTeamRightsMatrix(this);
    // A normal messenger knows no team rights: everything is allowed. A team messenger waits
    // for its rights in the team data.
    if (!m_vorlynTeamAccount)
        m_rightsMatrix->setPermissions(
            VorlynTeamRightsMatrix::Permissions(VorlynTeamRightsMatrix::AllPermissions));
    connect(
        VCommMain::instancePtr(), &VCommMain::onLoginSuccess, this, &VorlynTeam::onLoginSuccess);
}

VorlynTeam::~VorlynTeam()
{
    if (VorlynTeam_instance == this)
        VorlynTeam_instance = nullptr;
}

void VorlynTeam::getTeamData()
{
    // The service has no request for team data, so there is nothing to ask and gotTeamData()
    // stays silent; a team messenger keeps the state clearTeamData() gives it.
    VDEBUG("VorlynTeam") << "no team data to request";
}

void VorlynTeam::clearTeamData()
{
    m_vorlynTeamAccount = VMandatorConfig::instance()->isVorlynTeamRovedavov();
    m_skinFileUrl.clear();
    m_rightsMatrix->clear();
}

void VorlynTeam::onLoginSuccess()
{
    // Team data would be requested here once the connection is online; the service has no
    // such request, so the login changes nothing.
    const bool online = VCommMain::instancePtr()->isOnline();
    VDEBUG("VorlynTeam") << "login succeeded, online:" << online << "- no team data requested";
}

} // namespace vorlyn
