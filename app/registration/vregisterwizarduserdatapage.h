#ifndef VORLYN_VREGISTERWIZARDUSERDATAPAGE_H
#define VORLYN_VREGISTERWIZARDUSERDATAPAGE_H

#include "ui_userdatapage.h"
#include "vorlynapp_export.h"
#include "vregisterwizardpage.h"

namespace vorlyn {

class Request;

/*
 * Page 0 of the registration wizard: user name, e-mail address and password (twice). "create
 * account" checks the input, then asks the server whether the address is still free and moves
 * the wizard on once it is. The button waits for the connection to the login server that the
 * main controller opens for the registration. GUI thread only: the replies arrive as queued
 * signals of the server connection.
 */
class VORLYNAPP_EXPORT VRegisterWizardUserDataPage : public VRegisterWizardPage,
                                                     public Ui_userdataPage
{
    Q_OBJECT

public:
    explicit VRegisterWizardUserDataPage(QWidget *parent = nullptr);
    ~VRegisterWizardUserDataPage() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // The style sheet that marks a field in error.
    static QString errorStyleSheet();

public Q_SLOTS:
    void on_glbSignIn_clicked();
    void on_glbCancel_clicked();
    void on_pbCreateAccount_clicked();
    void doOnLoginSuccess();
    void doOnCheckIfUserExistsSuccess(vorlyn::Request *request);
    void doOnCheckIfUserExistsFailed(vorlyn::Request *request);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void markError(QLineEdit *field, const QString &text, bool selectAll);
    void sendCheckIfUserExists();

    bool m_addressChecked = false;
};

} // namespace vorlyn

#endif
