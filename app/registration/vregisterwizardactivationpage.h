#ifndef VORLYN_VREGISTERWIZARDACTIVATIONPAGE_H
#define VORLYN_VREGISTERWIZARDACTIVATIONPAGE_H

#include "ui_activationpage.h"
#include "vorlynapp_export.h"
#include "vregisterwizardpage.h"

namespace vorlyn {

class Request;

/*
 * Page 2 of the registration wizard. In normal mode entering it registers the account with the
 * data of page 0, then signs in with it, records it as the last account and as a saved login
 * (the password digest in the keyring) and fills the user's own record. Until the server reports
 * the activation the user may have the activation mail sent again or sent to another address.
 * Built for activation only, it serves an account that is already signed in. It never lets the
 * wizard move on: the wizard ends through its close operations. GUI thread only: the server
 * connection's signals and replies arrive there.
 */
class VORLYNAPP_EXPORT VRegisterWizardActivationPage : public VRegisterWizardPage,
                                                       public Ui_activationPage
{
    Q_OBJECT

public:
    explicit VRegisterWizardActivationPage(bool activationOnly, QWidget *parent = nullptr);
    ~VRegisterWizardActivationPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    bool isSignedIn() const { return m_signedIn; }

public Q_SLOTS:
    void on_glbChangeEmail_clicked();
    void on_pbChangeEmail_clicked();
    void on_glbSendEmailAgain_clicked();
    void on_pbSendActivationEmailAgain_clicked();
    void on_leEMail_textChanged(const QString &text);
    void on_pbSendActivationEmailToNewEmail_clicked();
    void doOnRegisterSuccess(quint32 userId);
    void doOnRegisterFailed(quint32 error);
    void doOnLoginSuccess();
    void doOnLoginFailed(quint32 reason);
    void doOnUserIsActivated();
    void doOnSendActivationMailFailed(vorlyn::Request *request);

private:
    void openChangeOfAddress();
    void sendActivationMail();
    void showError(const QString &text);

    bool m_activationOnly = false;
    bool m_signedIn = false;
};

} // namespace vorlyn

#endif
