#ifndef VORLYN_VCHATTAB_H
#define VORLYN_VCHATTAB_H

#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactlist.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QItemSelectionModel;
class QLabel;
class QPushButton;
class VInputTextWidget;
class VMultiChatListView;
class tst_VChatTab;
class tst_VChatTabDisplay;
class tst_VChatTabVoice;

namespace vorlyn {

class VChat;
class VContactListModel;
class VContactSignalMapper;
class VSexyBack;
class VTextBrowser;

/*
 * One conversation of a chat window: with a contact of the service or of another network, with
 * a person who is not a contact (profile chats), with a visitor of a web widget, or a multichat
 * with its member list. It shows the conversation in its output view, takes the user's messages
 * from its input and hands them on with sendHtml; the plug-in root feeds it what the server
 * pushes. Lines are grouped by author and minute. A multichat tab also offers a voice chat that
 * the call plug-in runs, reached only through the component bus. GUI thread only.
 */
class VChatTab : public QWidget
{
    Q_OBJECT

public:
    explicit VChatTab(VChat *chat);
    ~VChatTab() override;

    VContact contact() const { return m_contact; }
    void setContact(const VContact &contact);
    int chatKind() const { return m_chatKind; }
    bool isNonContactChat() const { return m_chatKind == 2 || m_chatKind == 3; }
    void setChatType(int kind);
    void setChatTypeByChannel(int channelType);
    VCommunicationChannel defaultRovedavovChannel() const;
    int rovedavovChannelType(int kind) const;
    QVariant tabData() const;
    VContactList memberList() const;
    bool isMember(const VContact &contact) const;
    void addMember(const VContact &contact);
    void removeMember(const VContact &contact);
    void setTyping(const VContact &contact);
    QString title() const;
    VChat *chat() const { return m_chat; }
    void setChat(VChat *chat) { m_chat = chat; }
    quint16 applicationServerId() const { return m_applicationServerId; }
    void setApplicationServerId(quint16 id) { m_applicationServerId = id; }
    quint32 multiChatId() const { return m_multiChatId; }
    void setMultiChatId(quint32 id) { m_multiChatId = id; }
    QString multiChatText() const { return m_multiChatText; }
    void setMultiChatText(const QString &text) { m_multiChatText = text; }
    void setProfileChatInfo(const QString &id, int profileType, qint64 profileId);
    QString profileChatId() const { return m_profileChatId; }
    int profileType() const { return m_profileType; }
    qint64 profileId() const { return m_profileId; }
    void setMultiChatOwner(bool owner) { m_multiChatOwner = owner; }
    bool isMultiChatOwner() const { return m_multiChatOwner; }
    void setPrivateSession(bool on);
    bool isPrivateSession() const { return m_privateSession; }
    void setEditingLastMessage(bool on) { m_editingLastMessage = on; }
    bool isEditingLastMessage() const { return m_editingLastMessage; }
    void setTextStylesDisabled(bool disabled);
    bool isTextStylesDisabled() const;
    void clearOutput();
    bool canShake();
    // The first shake opens a window of windowMs; a second shake inside it blocks further
    // shakes for pauseMs.
    void setShakeIntervals(int windowMs, int pauseMs);
    void showMoveToFirstChatAction(bool show);
    bool showsMoveToFirstChatAction() const;
    QUuid typingId() const { return m_typingId; }

    // Voice chat of a multichat.
    QString conferenceId() const { return m_conferenceId; }
    void setStartVoiceChat(bool start);
    void disableVoiceChat();

    VTextBrowser *outputView() const { return m_outputView; }
    VInputTextWidget *inputWidget() const;

    // Display operations. Lines are HTML fragments made from fixed templates with the
    // placeholders "%pic", "%alias", "%time" and "%msg"; a null text fills nothing.
    static QString fillTemplate(const QString &lineTemplate, const QString &message,
        QString *out = nullptr, const QString &time = QString(), const QString &name = QString(),
        const QString &picture = QString());
    void showReceivedMessage(
        const QString &html, const QDateTime &time, bool showDate, bool isCorrection);
    void showMultiChatMessage(const QString &html, const VContact &sender);
    void showHistoryMessage(
        const QString &html, const VContact &sender, const QDateTime &time, int channelType);
    void showHistoryLink();
    void showInfoMessage(const QString &text, const VContact &author);
    void showPicture(const QPixmap &picture, const QString &path, const VContact &sender);
    void appendNotice(const QString &text);
    void appendStatusNotice(const QString &text);
    void appendErrorNotice(const QString &text);
    void appendBlockNotice(const QString &text);
    void showOfflineNotice();
    void playSmileySounds(const QString &html);
    void beepOnNickname(const QString &html);

Q_SIGNALS:
    void logHistory(bool on);
    // The input's second text, the message HTML, and true when it corrects the last message.
    void sendHtml(const QString &text, const QString &html, bool correction);
    void typing();
    void sendMoveTabToFirstChat();

public Q_SLOTS:
    void settingsChanged();
    void startVoipChat();
    void stopVoipChat();
    void slotMessage(const QString &html, const QString &text);
    void slotStatusChanged();
    void stopTyping();
    void slotShakeTrue();
    void slotBlinking(const VContactList &contacts, const QSet<int> &roles);
    void slotChangeLastMessage();
    void conferenceIsIntitialized(const QString &id);
    void intitializeConferenceIsFailed();
    void conferenceIsDone(const QString &id);
    void conferenceIsInvitation(const VContact &inviter, const QString &id, int type,
        const QList<VComponentCommunication::AdditionalParam> &parameters);
    void conferenceGoIn();
    void joinInConference(const QString &id);
    void voipChatClicked();
    void showSoundPicker();

private:
    friend class ::tst_VChatTab;
    friend class ::tst_VChatTabDisplay;
    friend class ::tst_VChatTabVoice;

    void readSettings();
    void buildMessageTemplates();
    void followContact(const VContact &contact);
    void finishKindSwitch(bool insertPlain);
    void buildVoiceToolBar();
    void showVoicePicture(bool active);
    QString ownName() const;
    // The stamp of a live line: the short time of day, or the date label.
    QString stamp(const QDateTime &time, bool withDate) const;
    // Appends a live line: a new block (with a separator after another block) when the author
    // changes, else a time line when a new minute started, else a plain line. The templates of
    // the rich and plain forms (up to the message) go to the out texts. Returns the entry index.
    int appendLiveLine(const QString &html, const QString &authorId, const QDateTime &time,
        const QString &stampText, QDateTime *nextStamp, const QString &name, const QString &picture,
        bool separatorOnLiveOnly, QString *richTemplate, QString *plainTemplate);
    // The header of an information or picture line that starts a block (empty and sameAuthor
    // set when the line continues the last author's block).
    QString blockHeader(const VContact &author, bool *sameAuthor);
    QDateTime now() const;
    static QString plainForm(const QString &html);

    quint16 m_applicationServerId = 0;
    QPointer<VChat> m_chat;
    VContactListModel *m_memberModel = nullptr;
    VContact m_contact;
    QItemSelectionModel *m_memberSelection = nullptr;
    VMultiChatListView *m_memberList = nullptr;
    QPointer<QAction> m_moveAction;
    QAction *m_spacerAction = nullptr;
    bool m_privateSession = false;
    bool m_multiChatOwner = false;
    quint32 m_multiChatId = 0;
    QString m_lastLiveAuthor;
    QString m_lastHistoryAuthor;
    QString m_noticeTemplate;
    QString m_statusNoticeTemplate;
    QString m_errorNoticeTemplate;
    QString m_blockNoticeTemplate;
    QDateTime m_nextReceivedStamp;
    QDateTime m_nextOwnStamp;
    QDateTime m_lastHistoryTime;
    QHash<VContact, VContactSignalMapper *> m_mappers;
    QHash<VContact, QTimer *> m_typingTimers;
    QString m_profileChatId;
    int m_profileType = 0;
    qint64 m_profileId = 0;
    QUuid m_typingId;
    VTextBrowser *m_outputView = nullptr;
    int m_chatKind = 0;
    QString m_ownBlockTemplate;
    QString m_timeLineTemplate;
    QString m_historyTimeLineTemplate;
    QString m_plainLineTemplate;
    QString m_historyBlockTemplate;
    QString m_historyPlainLineTemplate;
    QString m_multiChatText;
    QFrame *m_verticalLine = nullptr;
    VSexyBack *m_memberPanel = nullptr;
    VContactList m_pendingJoins;
    QPointer<VInputTextWidget> m_inputWidget;
    bool m_playSounds = true;
    bool m_smileySounds = true;
    bool m_insertPlain = false;
    bool m_shakeAllowed = true;
    QTimer m_shakeTimer;
    int m_shakeWindow = 10000;
    int m_shakePause = 60000;
    QString m_lastSentMessage;
    QString m_lastOwnTemplate;
    int m_lastOwnEntry = -1;
    bool m_editingLastMessage = false;
    bool m_mayChangeLastMessage = true;
    QString m_lastReceivedMessage;
    QString m_lastReceivedTemplate;
    int m_lastReceivedEntry = -1;
    bool m_voiceRequested = false;
    QString m_conferenceId;
    QPointer<QAction> m_voicePictureAction;
    QPointer<QAction> m_voiceButtonAction;
    QPointer<QAction> m_soundAction;
    bool m_startVoiceWhenCreated = false;
    QPointer<QLabel> m_voicePicture;
    QPointer<QPushButton> m_voiceButton;
    // The clock of live lines; tests set their own.
    std::function<QDateTime()> m_clock;
};

} // namespace vorlyn

#endif
