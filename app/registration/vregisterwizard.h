#ifndef VORLYN_VREGISTERWIZARD_H
#define VORLYN_VREGISTERWIZARD_H

#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * The wizard that registers a new account, or, built for activation only, waits for the
 * account's activation. exec() returns 1 when a registration was accepted and 2 when the user
 * asks to see the main window. It deletes itself when closed; an activation-only wizard also
 * closes when the user signs out. At most one is open at a time (instance()).
 *
 * So far without pages: the registration pages come with the registration's own work.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VRegisterWizard : public QDialog
{
    Q_OBJECT

public:
    enum Result { Registered = 1, ShowMainWindow = 2 };

    VRegisterWizard(bool activationOnly, QWidget *parent, Qt::WindowFlags flags);
    ~VRegisterWizard() override;

    // The wizard that is open now, or null; never creates one.
    static VRegisterWizard *instance();
    static bool isOpen();
    bool isActivationOnly() const { return m_activationOnly; }

Q_SIGNALS:
    void onRegisterSuccess();
    void onShowLogin();

private:
    bool m_activationOnly = false;
};

} // namespace vorlyn

#endif
