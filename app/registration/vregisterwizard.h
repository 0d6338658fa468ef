#ifndef VORLYN_VREGISTERWIZARD_H
#define VORLYN_VREGISTERWIZARD_H

#include "vorlynapp_export.h"

#include <QWizard>

namespace vorlyn {

/*
 * The wizard that registers a new account: the user data with the address check (page 0), the
 * user agreement (page 1) and the registration, sign-in and wait for the activation (page 2).
 * Built for activation only it has page 2 alone and serves a signed-in account that is not
 * activated yet. It shows none of the standard wizard buttons: the pages carry their own and
 * end the wizard through the static close operations, so exec() returns 1 (Registered) after
 * closeOnRegisterSuccess(), 2 (ShowMainWindow) after closeOnActivationSuccess() and 0 otherwise.
 *
 * It deletes itself when closed; an activation-only wizard also closes when the user signs out.
 * At most one is current at a time (instance()). GUI thread only.
 */
class VORLYNAPP_EXPORT VRegisterWizard : public QWizard
{
    Q_OBJECT

public:
    enum Result { Registered = 1, ShowMainWindow = 2 };
    enum PageId { UserDataPage = 0, EulaPage = 1, ActivationPage = 2 };

    VRegisterWizard(bool activationOnly, QWidget *parent, Qt::WindowFlags flags);
    ~VRegisterWizard() override;

    // The wizard that is open now, or null; never creates one.
    static VRegisterWizard *instance();
    static bool isOpen();
    bool isActivationOnly() const { return m_activationOnly; }

    // Close the current wizard; without one they do nothing.
    static void closeOnRegisterSuccess();
    static void closeOnActivationSuccess();
    static void closeToLogin();

Q_SIGNALS:
    void onRegisterSuccess();
    void onActivationSuccess();
    void onShowLogin();

private:
    bool m_activationOnly = false;
};

} // namespace vorlyn

#endif
