#ifndef VORLYN_INFOPANEL_H
#define VORLYN_INFOPANEL_H

#include "ui_infopanel.h"
#include "vorlynapp_export.h"

#include <QWidget>

namespace vorlyn {

/*
 * The small box under the contact filter line that invites a user with few contacts to add
 * the accounts of other messengers and social networks. "Add now" opens the settings dialog on
 * the messenger accounts page; the close button removes the box. Either way the box never
 * comes back for this user ("infopanel" in the user's "vorlyn" settings). Deletes itself when
 * closed. GUI thread only.
 */
class VORLYNAPP_EXPORT infoPanel : public QWidget, public Ui::infoPanel
{
    Q_OBJECT

public:
    // The settings page of the messenger accounts that "Add now" asks for.
    static constexpr int AccountsSettingsPage = 12;

    explicit infoPanel(QWidget *parent);
    ~infoPanel() override;

private Q_SLOTS:
    void on_vbClose_clicked();
    void on_vlbSetupAccounts_clicked();

private:
    // Stores that the panel is not to be shown again for this user.
    static void storeNotToShowAgain();
};

} // namespace vorlyn

#endif
