#ifndef VORLYN_VMULTIMESSAGECHAT_H
#define VORLYN_VMULTIMESSAGECHAT_H

#include "vcontact.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class VContactLeftToRightView;
class VGroupBox;
class VInputTextWidget;

namespace vorlyn {

class ChatPlugin;
class VFileContainer;
class VLabel;
class VLinkButton;
class VListView;
class VStatusBar;

/*
 * The window in which the user writes one message, with attached files, and sends it to several
 * recipients at once: contacts of the service, contacts on other networks and e-mail addresses.
 * Each recipient gets it on its own. Attachments are first uploaded by the web storage, which
 * answers with one download link a file; e-mail recipients get the message through the
 * service's mail request or the user's mail program. A last page reports what went out and
 * offers to tag the recipients. Deletes itself when closed. GUI thread only.
 */
class VMultiMessageChat : public QWidget
{
    Q_OBJECT

public:
    enum Page { ComposePage = 0, ProgressPage = 1, ResultPage = 2 };

    VMultiMessageChat(ChatPlugin *plugin, QWidget *parent = nullptr);
    ~VMultiMessageChat() override;

    void addContacts(VContactList contacts);
    VFileContainer *fileContainer() const;

Q_SIGNALS:
    void sendGenerateFiles(int percent);
    void sendSendFiles(int percent);

public Q_SLOTS:
    void settingsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void showAddContactDialog();
    void showCommercial(const QString &text);
    void slotMessage(const QString &html, const QString &plain);
    void sendMessage(const QStringList &links);
    void sendMessageFailed();
    void groupLineEditChanged();
    void groupComboBoxChanged(int index);
    void closeInfo();
    void saveGroup();
    void enableSendButton();

private:
    void setupUi();
    void updateGroupButton();
    // The entries that go out: an image that could not be written stays behind.
    QStringList uploadPaths() const;

    ChatPlugin *m_plugin;
    QStackedWidget *stackedWidget = nullptr;
    VStatusBar *gstatusbar = nullptr;
    VLabel *glabel_6 = nullptr;
    VGroupBox *m_InfoGroupBox = nullptr;
    VLabel *glabel_7 = nullptr;
    VLabel *glabel = nullptr;
    VContactLeftToRightView *m_ContactsListView = nullptr;
    VLabel *m_AddContactLabel = nullptr;
    VLabel *vlabel_5 = nullptr;
    VLabel *vlabel_2 = nullptr;
    VListView *m_FileListView = nullptr;
    VLabel *glabel_11 = nullptr;
    QPushButton *m_FilePushButton = nullptr;
    QPushButton *m_ScreenshootPushButton = nullptr;
    VInputTextWidget *m_InputTextWidget = nullptr;
    VLabel *vlabel_3 = nullptr;
    QProgressBar *m_GenerateProgressBar = nullptr;
    VLabel *vlabel_4 = nullptr;
    QProgressBar *m_SendProgressBar = nullptr;
    QGroupBox *groupBox = nullptr;
    VLabel *m_InformationLabel = nullptr;
    QPushButton *m_ClosePushButton = nullptr;
    VLabel *glabel_8 = nullptr;
    VLabel *glabel_9 = nullptr;
    QLineEdit *m_NewGroupLineEdit = nullptr;
    VLabel *glabel_10 = nullptr;
    QComboBox *m_ExistingGroupComboBox = nullptr;
    QPushButton *m_GroupPushButton = nullptr;

    VLinkButton *m_linkButton = nullptr;
    QString m_html;
    QString m_plain;
    VContactList m_chatRecipients;
    VFileContainer *m_fileContainer = nullptr;
};

} // namespace vorlyn

#endif
