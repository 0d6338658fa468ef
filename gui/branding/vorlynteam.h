#ifndef VORLYN_VORLYNTEAM_H
#define VORLYN_VORLYNTEAM_H

#include "gui_export.h"

#include <QObject>
#include <QString>

namespace vorlyn {

class VorlynTeamRightsMatrix;

/*
 * Whether the running messenger is a team messenger (switched on by the branding), the team's
 * skin file and the user's team permissions. A process-wide object, created on first use. A
 * normal messenger holds every permission; a team messenger holds none until team data sets
 * them. GUI thread only, not locked.
 */
class GUI_EXPORT VorlynTeam : public QObject
{
    Q_OBJECT

public:
    static VorlynTeam *instance(QObject *parent = nullptr);
    static bool hasInstance();
    static void removeInstance();

    ~VorlynTeam() override;

    bool isVorlynTeamAccount() const { return m_vorlynTeamAccount; }
    QString skinFileUrl() const { return m_skinFileUrl; }
    VorlynTeamRightsMatrix *rightsMatrix() const { return m_rightsMatrix; }

public Q_SLOTS:
    void getTeamData();
    void clearTeamData();

Q_SIGNALS:
    void gotTeamData();

protected Q_SLOTS:
    void onLoginSuccess();

protected:
    explicit VorlynTeam(QObject *parent);

private:
    bool m_vorlynTeamAccount = false;
    QString m_skinFileUrl;
    VorlynTeamRightsMatrix *m_rightsMatrix = nullptr;
};

} // namespace vorlyn

#endif
