#ifndef VORLYN_VPASSWORDDIALOG_H
#define VORLYN_VPASSWORDDIALOG_H

#include "vorlynapp_export.h"

#include "ui_vpassworddialog.h"

#include <QByteArray>
#include <QDialog>

class QPushButton;

namespace vorlyn {

class Request;

/*
 * The modal dialog in which the signed-in user changes the password of the service account:
 * the current password, the new one and its repetition. Ok checks the entries, sends the new
 * password to the server and waits for its answer: only a confirmed change replaces the digest
 * kept with the saved login account and closes the dialog; a refusal or a missing connection
 * is told and the dialog stays open with the old digest. GUI thread only.
 */
class VORLYNAPP_EXPORT VPasswordDialog : public QDialog, private Ui::Form_passwordDialog
{
    Q_OBJECT

public:
    explicit VPasswordDialog(QWidget *parent = nullptr);
    ~VPasswordDialog() override;

    // The MD5 digest of the UTF-8 bytes of a password, as the saved login account keeps it.
    static QByteArray passwordDigest(const QString &password);

    // True while the change waits for the server's answer.
    bool isWaitingForAnswer() const { return !m_pendingDigest.isEmpty(); }

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void accept() override;
    void doOnPasswordChanged(vorlyn::Request *request);
    void doOnPasswordChangeFailed(vorlyn::Request *request);

private:
    void warn(const QString &text);
    void retranslate();

    QPushButton *m_okButton = nullptr;
    // The digest of the new password while the server has not answered; empty otherwise.
    QByteArray m_pendingDigest;
};

} // namespace vorlyn

#endif
