#ifndef VORLYN_VINVITEFRIENDS_H
#define VORLYN_VINVITEFRIENDS_H

#include "friend.h"
#include "vorlynapp_export.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QLabel;
class QTextEdit;
class tst_VInviteFriends;

namespace vorlyn {

class Request;
class VInviteFriendsAuthDialog;
class VInviteFriendsWizard;

/*
 * The controller behind "invite your friends": it owns the invite wizard and the lists the
 * wizard fills, asks the server which of the collected addresses belong to users of the
 * service, sorts them into invitation mails and contact requests, creates the contacts for the
 * requests and sends the invitation mail. It opens the wizard in its import form for a
 * user-import notice and offers the server operations around recommendation authorization
 * requests. Made on first use by Instance(), lives until the application ends. GUI thread only.
 */
class VORLYNAPP_EXPORT VInviteFriends : public QObject
{
    Q_OBJECT

public:
    static VInviteFriends *Instance();
    ~VInviteFriends() override;

    bool initialize();
    // Starts a new run of the invite wizard on its first page and shows it without modality.
    void showWizard();
    // Opens the import form of the wizard for the addresses of a user-import notice, unless the
    // user chose not to see it again (then the stored notices are removed).
    void openImportWizard(const QStringList &addresses);
    // Removes the stored user-import notices.
    static void removeUserImportMessages();

    void checkFriendsFromMailClients();
    void checkFriendsFromUserInput();
    // Sorts both source lists by the answers known now and by the contact list.
    void prepareInvitations();
    // Contact requests to the users found, one invitation mail to everybody else.
    void sendInvitations();

    // Requests too large for one frame go out as several requests of the same layout.
    void sendCheckIfUsersExist(const QList<Friend> &list);
    void sendMail(const QList<Friend> &list);
    void sendRecoAuthRequest(quint32 userId, const QString &text);
    // Answers go out only for a requester whose request arrived and was not answered yet.
    void sendRecoAuthRequestAllow(quint32 userId);
    void sendRecoAuthRequestReject(quint32 userId);
    // Opens the requester's profile in the contact profile dialog.
    void sendShowProfile(quint32 userId);
    void sendGetPublicUserData(quint32 userId, QObject *dialog);
    // Creates (or reuses) the contact of an existing user and raises its authorization request.
    void requestAuthorization(quint32 userId, const QString &email, const QString &text);

    QList<Friend> mailClientFriends() const { return m_mailClientFriends; }
    QList<Friend> userInputFriends() const { return m_userInputFriends; }
    QList<Friend> mailFriends() const { return m_mailFriends; }
    QList<Friend> requestFriends() const { return m_requestFriends; }
    QMap<QString, Friend> existingUsers() const { return m_existingUsers; }
    void setMailClientFriends(const QList<Friend> &list) { m_mailClientFriends = list; }
    void setUserInputFriends(const QList<Friend> &list) { m_userInputFriends = list; }
    // Forgets the source lists and the answers of an earlier run.
    void startRun();
    void setFromName(const QString &name) { m_fromName = name; }
    void setFromMail(const QString &mail) { m_fromMail = mail; }
    void setInfoText(const QString &text) { m_infoText = text; }

    // The invite wizard and the open import wizard (null when none is open).
    QDialog *inviteWizard() const;
    QDialog *importWizard() const;

Q_SIGNALS:
    void importWizardOpened(const QStringList &addresses);

private Q_SLOTS:
    void checkIfUsersExistSucceeded(vorlyn::Request *request);
    void checkIfUsersExistFailed(vorlyn::Request *request);
    void receivedRecoAuthRequest(vorlyn::Request *request);
    void openInviteFriends(vorlyn::Request *request);
    void sendRecoAuthRequestAllowSucceeded(vorlyn::Request *request);
    void sendRecoAuthRequestAllowFailed(vorlyn::Request *request);
    void sendRecoAuthRequestRejectSucceeded(vorlyn::Request *request);
    void sendRecoAuthRequestRejectFailed(vorlyn::Request *request);
    void recoAuthRequestSucceeded(vorlyn::Request *request);
    void recoAuthRequestFailed(vorlyn::Request *request);
    void sendMailSucceeded(vorlyn::Request *request);
    void sendMailFailed(vorlyn::Request *request);

private:
    friend class ::tst_VInviteFriends;
    VInviteFriends();
    void sendAnswer(quint32 userId, quint16 command, const char *success, const char *failed);
    // Sorts again when the summary page is shown while a late answer arrives.
    void refreshSummaries();

    QMap<QString, Friend> m_existingUsers;
    QSet<quint32> m_contactIds;
    QList<Friend> m_mailClientFriends;
    QList<Friend> m_userInputFriends;
    QList<Friend> m_mailFriends;
    QList<Friend> m_requestFriends;
    QString m_fromName;
    QString m_fromMail;
    QString m_infoText;
    // The number of requesters still waiting for an answer.
    quint32 m_answersEnabled = 0;
    QSet<quint32> m_pendingRequesters;
    QPointer<VInviteFriendsAuthDialog> m_authDialog;
    QPointer<VInviteFriendsWizard> m_wizard;
    QPointer<VInviteFriendsWizard> m_importWizard;
};

/*
 * The window for one incoming recommendation authorization request: who asks and the message
 * left, with Accept, Decline and Show profile. Deletes itself when closed.
 */
class VORLYNAPP_EXPORT VInviteFriendsAuthDialog : public QDialog
{
    Q_OBJECT

public:
    VInviteFriendsAuthDialog();

    void setRequest(quint32 userId, const QString &message);
    quint32 userId() const { return m_userId; }
    QString message() const { return m_message; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QTextEdit *messageBox() const { return m_messageBox; }

public Q_SLOTS:
    void sendShowProfile();
    void sendRecoAuthRequestAllow();
    void sendRecoAuthRequestReject();
    void getPublicUserDataSucceeded(vorlyn::Request *request);
    void getPublicUserDataFailed(vorlyn::Request *request);

private:
    void showName(const QString &name);

    QLabel *m_nameLabel = nullptr;
    quint32 m_userId = 0;
    QString m_message;
    QTextEdit *m_messageBox = nullptr;
};

} // namespace vorlyn

#endif
