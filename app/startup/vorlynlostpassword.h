#ifndef VORLYN_VORLYNLOSTPASSWORD_H
#define VORLYN_VORLYNLOSTPASSWORD_H

#include "ui_vorlynlostpassword.h"
#include "vorlynapp_export.h"

#include <QDialog>
#include <QString>

namespace vorlyn {

class Request;

/*
 * Asks the server to mail a user a link at which a new password can be set. The user types a
 * VorlynId or an e-mail address; for an address the dialog first asks the server which user
 * has it. The outcome is shown on the second page, which "Go back to login" closes. The main
 * controller opens the connection to a login server (without signing in) and runs the dialog
 * modally; "Send password" waits for that connection.
 *
 * Created without a parent; it deletes itself when closed. GUI thread only: the replies arrive
 * as queued signals of the server connection.
 */
class VORLYNAPP_EXPORT VorlynLostpassword : public QDialog, public Ui::lostpassword
{
    Q_OBJECT

public:
    explicit VorlynLostpassword(QWidget *parent = nullptr);
    ~VorlynLostpassword() override;

    void checkIfUserExists(const QString &email);
    void sendResetPasswortEmail(quint32 userId);

protected Q_SLOTS:
    void on_pbGetPW_clicked();
    void on_pbGoBack_clicked();
    void onLoginSuccess();
    void checkIfUserExistsSuccess(vorlyn::Request *request);
    void checkIfUserExistsFailed(vorlyn::Request *request);
    void sendResetPasswortEmailSuccess(vorlyn::Request *request);
    void sendResetPasswortEmailFailed(vorlyn::Request *request);

private:
    // Page 1 with the given text, the form usable again.
    void showResult(const QString &text);
    void showFailure();
};

} // namespace vorlyn

#endif
