#ifndef VORLYN_VINVITEFRIENDS_H
#define VORLYN_VINVITEFRIENDS_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWizard>

namespace vorlyn {

/*
 * The controller of the invite-friends and contact-import wizards. This form shows the
 * invitation wizard's opening page and remembers the addresses handed to the import; the
 * address-book readers and the wizards' pages come with their own work. One per process,
 * made on first use. GUI thread only.
 */
class VORLYNAPP_EXPORT VInviteFriends : public QObject
{
    Q_OBJECT

public:
    ~VInviteFriends() override;

    static VInviteFriends *Instance();

    // Prepares the invitation wizard (made without parent when missing).
    void initialize();
    void showWizard();
    void openImportWizard(const QStringList &addresses);

    QWizard *wizard() const { return m_wizard; }
    QStringList importAddresses() const { return m_importAddresses; }

private:
    VInviteFriends();

    QPointer<QWizard> m_wizard;
    QStringList m_importAddresses;
};

} // namespace vorlyn

#endif
