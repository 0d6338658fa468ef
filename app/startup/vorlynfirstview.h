#ifndef VORLYN_VORLYNFIRSTVIEW_H
#define VORLYN_VORLYNFIRSTVIEW_H

#include "ui_vorlynfirstview.h"
#include "vorlynapp_export.h"
#include "vsexyback.h"

/*
 * The page the main view shows to a user without contacts: three ways to get some (search the
 * service's users, import contacts from other messengers, invite friends). Each link only asks
 * the component launcher to open its feature; the page keeps no state. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynFirstView : public vorlyn::VSexyBack, public Ui::VorlyFirstView
{
    Q_OBJECT

public:
    explicit VorlynFirstView(QWidget *parent);
    ~VorlynFirstView() override;

private Q_SLOTS:
    void on_vlbOpenSearch_clicked();
    void on_vlbOpenMessangerSettings_clicked();
    void on_vlbOpenInviteFriends_clicked();
};

#endif
