#ifndef VORLYN_VINVITEFRIENDS_H
#define VORLYN_VINVITEFRIENDS_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QDialog;

namespace vorlyn {

/*
 * The invite and import controller: it shows the invite-friends wizard and the wizard that
 * imports contacts from addresses the server offers. Made on first use by Instance(), lives
 * until the application ends.
 *
 * So far the wizards are plain windows that list what they were given; their pages come with
 * the address books' own work. GUI thread only.
 */
class VORLYNAPP_EXPORT VInviteFriends : public QObject
{
    Q_OBJECT

public:
    static VInviteFriends *Instance();
    ~VInviteFriends() override;

    void initialize();
    void showWizard();
    // Opens the import wizard for the addresses (so far there is no choice not to see it
    // again).
    void openImportWizard(const QStringList &addresses);

    // The invite-friends wizard once shown (null after it is closed).
    QDialog *inviteWizard() const { return m_inviteWizard; }
    // The import wizard that is open now, or null.
    QDialog *importWizard() const { return m_importWizard; }

Q_SIGNALS:
    void importWizardOpened(const QStringList &addresses);

private:
    VInviteFriends();

    QPointer<QDialog> m_inviteWizard;
    QPointer<QDialog> m_importWizard;
};

} // namespace vorlyn

#endif
