#ifndef VORLYN_VINVITEFRIENDSWIZARD_H
#define VORLYN_VINVITEFRIENDSWIZARD_H

#include "vorlynapp_export.h"

#include <QStringList>
#include <QWizard>
#include <QWizardPage>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace vorlyn {

class AddressModel;
class VLineEdit;

// The invite wizard's own address test (surrounding white space is the caller's to remove).
VORLYNAPP_EXPORT bool isValidEmailAddress(const QString &text);

// The common page: heading, line and spacing; every page adds its widgets below.
class VORLYNAPP_EXPORT VInviteFriendsWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    VInviteFriendsWizardPage();

protected:
    // Whether a messenger source was chosen.
    bool messengerChosen() const;

    QVBoxLayout *m_layout = nullptr;
};

// Page 0: where to invite friends from.
class VORLYNAPP_EXPORT Step1 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    Step1();
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;
};

// Page 1: the address-book entries with check boxes.
class VORLYNAPP_EXPORT Step2 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    Step2();
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;
    AddressModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }

public Q_SLOTS:
    void selectAll(int state);

private:
    AddressModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

// Page 2: the typed-in or imported addresses.
class VORLYNAPP_EXPORT Step3 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    explicit Step3(bool importMode);
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    VLineEdit *emailEdit() const { return m_emailEdit; }
    QListWidget *list() const { return m_list; }
    QToolButton *addButton() const { return m_addButton; }
    QToolButton *delButton() const { return m_delButton; }
    QFrame *errorFrame() const { return m_errorFrame; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QCheckBox *dontShowAgainBox() const { return m_dontShowAgain; }

public Q_SLOTS:
    void btnDelClicked();
    void btnAddClicked();
    void selectionChanged();
    void emailEdited(const QString &text);
    void dontShowAgain(int state);

private:
    // True when the text is one of the signed-in user's own addresses.
    static bool isOwnAddress(const QString &text);
    // The entry field's text when it would be taken into the list.
    bool entryIsUsable() const;

    VLineEdit *m_emailEdit = nullptr;
    QListWidget *m_list = nullptr;
    QToolButton *m_addButton = nullptr;
    QToolButton *m_delButton = nullptr;
    QFrame *m_errorFrame = nullptr;
    QLabel *m_errorLabel = nullptr;
    QString m_errorText;
    QCheckBox *m_dontShowAgain = nullptr;
};

// Page 3: the messenger contacts (reached only through the hidden messenger choices).
class VORLYNAPP_EXPORT Step4 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    Step4();
    void initializePage() override;
    int nextId() const override;
};

// Page 4: sender and personal message.
class VORLYNAPP_EXPORT Step5 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    Step5();
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    QTextEdit *messageEdit() const { return m_messageEdit; }
    VLineEdit *nameEdit() const { return m_nameEdit; }
    QComboBox *mailBox() const { return m_mailBox; }

private:
    QTextEdit *m_messageEdit = nullptr;
    VLineEdit *m_nameEdit = nullptr;
    QComboBox *m_mailBox = nullptr;
};

// Page 5: the summary; Finish sends.
class VORLYNAPP_EXPORT Step6 : public VInviteFriendsWizardPage
{
    Q_OBJECT

public:
    Step6();
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;

    QLabel *mailCountLabel() const { return m_mailCountLabel; }
    QLabel *requestCountLabel() const { return m_requestCountLabel; }

private:
    QLabel *m_mailCountLabel = nullptr;
    QLabel *m_requestCountLabel = nullptr;
};

/*
 * The invite-friends wizard. The invite form is made once by the controller and only hidden
 * between showings; the import form starts on the address list, prefilled with the addresses
 * of a user-import notice, and deletes itself when it is finished. All lists and requests
 * belong to the controller (VInviteFriends).
 */
class VORLYNAPP_EXPORT VInviteFriendsWizard : public QWizard
{
    Q_OBJECT

public:
    enum PageId {
        PageSources = 0,
        PageAddressBooks = 1,
        PageAddresses = 2,
        PageMessengers = 3,
        PageMessage = 4,
        PageSummary = 5
    };

    VInviteFriendsWizard();
    explicit VInviteFriendsWizard(const QStringList &addresses);
    ~VInviteFriendsWizard() override;

    // Starts a new run on page 0 with nothing ticked, no addresses and no message.
    void initWizard();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(bool importMode, const QStringList &addresses);
};

} // namespace vorlyn

#endif
