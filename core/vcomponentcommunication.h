#ifndef VORLYN_VCOMPONENTCOMMUNICATION_H
#define VORLYN_VCOMPONENTCOMMUNICATION_H

#include "im.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcore_export.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace vorlyn {

/*
 * The process-wide signal bus between the main program, the libraries and the plug-ins. Every
 * signal is raised through a static raiser; listeners connect by signature at run time, so the
 * signal signatures are an interface of the whole system and must not change.
 *
 * The bus tells its own listeners how many receivers each bus signal has
 * (atSignalReceiversChanged), also after a disconnect-all.
 *
 * Threads: raisers may be called from any thread once instance() has been called on the GUI
 * thread. The static flags and the ready set are read and written on the GUI thread only.
 * m_countMutex guards m_reportedCounts, the receiver counts last reported.
 */
class VCORE_EXPORT VComponentCommunication : public QObject
{
    Q_OBJECT

public:
    enum VVorlynPanel {
        vvpUnknown = -1,
        vvpNews = 0,
        vvpMediaCenter = 1,
        vvpVoip = 2,
        vvpRss = 3,
        vvpServerTest = 4,
    };
    Q_ENUM(VVorlynPanel)

    enum AddContactHandler {
        AddContactHandlerUnknown = 0,
        SmsHandler = 1,
        MailHandler = 2,
        SendScreenshotSuccess = 3,
        SendPicturesSuccess = 4,
        VoipAddContact = 5,
        QuestionPage = 6,
        AddChannelPage = 7,
        CreateContactPage = 8,
    };
    Q_ENUM(AddContactHandler)

    enum VorlynProductAdId {
        vpaiPaymentFlatRates = 0,
        vpaiPayment2FreeMinutes = 1,
        vpaiVoipForwarding = 2,
        vpaiPaymentStandardRates = 3,
        vpaiVoipFreeVoiceBox = 6,
        vpaiVoipFreeVorlynToVorlynCalls = 8,
        vpaiVoipExternalDialup = 16,
        vpaiMultiMessage = 28,
        vpaiVideoChat = 30,
        vpaiVideoConference = 31,
        vpaiWebWidget = 35,
        vpaiDiscussion = 37,
    };
    Q_ENUM(VorlynProductAdId)

    enum VorlynSound {
        vsVorlynStart = 0,
        vsFailed,
        vsBalloon,
        vsChatMessageIn,
        vsChatMessageOut,
        vsFiletransferDone,
        vsFiletransferStart,
        vsIncomingFiletransfer,
        vsContactGosOffline,
        vsContactGosOnline,
        vsScreenshot,
        vsSystemMessage,
        vsTypeWriter,
        vsPhoneRing,
        vsPhoneCalling,
        vsPhoneBusy,
        vsPhonePickup,
        vsEmoticonAk47,
        vsEmoticonAngel,
        vsEmoticonApplause,
        vsEmoticonBomb,
        vsEmoticonCough,
        vsEmoticonCry,
        vsEmoticonDevil,
        vsEmoticonDribble,
        vsEmoticonGlitter,
        vsEmoticonHic,
        vsEmoticonKiss,
        vsEmoticonLOL,
        vsEmoticonLove,
        vsEmoticonOuch,
        vsEmoticonPuke,
        vsEmoticonScream,
        vsEmoticonSnore,
        vsEmoticonSurprised,
        vsEmoticonWorried,
        vsEmoticonYawn,
        vsDTMF_0,
        vsDTMF_1,
        vsDTMF_2,
        vsDTMF_3,
        vsDTMF_4,
        vsDTMF_5,
        vsDTMF_6,
        vsDTMF_7,
        vsDTMF_8,
        vsDTMF_9,
        vsDTMF_Star,
        vsDTMF_Pound, // 48
    };
    Q_ENUM(VorlynSound)

    // A conference parameter: a key defined by the call plug-in and its value.
    using AdditionalParam = QPair<int, QVariant>;

    static VComponentCommunication *instance();

    // The number of receivers of a bus signal, by its SIGNAL() signature ("2name(args)").
    int receivers(const char *signal) const;

    static bool knownVorlynUserReady();
    static bool ownUserDataReady();
    static bool isReadyForImCommContacts(const VCommunicationChannel &channel);

    // Asks the direct receivers of onComposeContactToolTip for the tooltip text of a contact.
    static QString composeContactToolTip(const VContact &contact);

    static void emitSignIn(const QString &user);
    static void emitSignOut();
    static void emitRemoveAuthorizationRequest(const VCommunicationChannel &channel);
    static void emitRemoveWasDeleteRequest(const VCommunicationChannel &channel);
    static void emitQuestForNewAllowedUserData(const VContact &contact);
    static void emitRequestAuthorization(const VCommunicationChannel &channel, const QString &text);
    static void emitAllowAuthorization(const VCommunicationChannel &channel);
    static void emitRejectAuthorization(const VCommunicationChannel &channel, const QString &text);
    static void emitOpenPanel(VComponentCommunication::VVorlynPanel panel, bool flag);
    static void emitOpenTab(const QString &tab, bool flag);
    static void webDriveGalleriesChanged(
        quint64 id, const QStringList &galleries, const QStringList &otherGalleries);
    static void showWebDriveGalleries(
        const VContact &contact, QWidget *parent, bool flag, QString *text);
    static void postWebDriveGallery(quint64 id, const QString &text);
    static void emitMultiChatChanged(const QList<VContact> &first, const QList<VContact> &second);
    static void emitGoBackToContactList();
    static void emitRippleOpenActionMenu(const VCommunicationChannel &channel);
    static void emitRippleOpenActionMenu(const VContact &contact);
    static void emitRippleGoTo(int page);
    static void emitRippleAddContact(VComponentCommunication::AddContactHandler handler);
    static void emitRippleSmsChangeNumber(const VCommunicationChannel &channel);
    static void emitRippleSendPicture(const VCommunicationChannel &channel);
    static void emitRippleSendScreenshot(const VCommunicationChannel &channel);
    static void emitRippleGoToWidget(quint16 applicationId, qint32 index);
    static void emitRippleGoToWidget(
        const VCommunicationChannel &channel, quint16 applicationId, qint32 index);
    static void emitRippleContactVoipStatus(int status);
    static void emitRippleGetContactDataFrame(QWidget *parent,
        VComponentCommunication::AddContactHandler handler, const VContact &contact);
    static void emitRippleInformationPage();
    static void emitRippleSystemMail(const VCommunicationChannel &channel);
    static void emitStartPlugin(quint16 applicationId);
    static void emitPluginStarted(quint16 applicationId);
    static void emitUnloadPlugin(quint16 applicationId);
    static void emitShowAdvertisementText(const QString &text);
    static void emitOpenAdvertisement();
    static void emitFetchAdvertisement();
    static void emitMissedCallsChanged(int count);
    static void emitReceiveSingleScreenshoot(const VContactList &recipients, const QPixmap &picture,
        const QString &text, const VContact &sender);
    static void emitActivateSingleScreenshoot(const VContactList &contacts, const QString &text);
    static void emitReceiveFileTransfer(const VContact &contact, const QString &file, int number);
    static void emitSendFileTransfer(const VContact &contact, const QString &file, int number);
    static void emitActivateFile(const VContact &contact, const QString &file, int number);
    static void emitSendFilesWithOfflineFt(const QStringList &files, const VContactList &recipients,
        const QObject *requester, const char *preparingProgress, const char *sendingProgress,
        const char *linksSlot, const char *failureSlot, qint64 value);
    static void emitNewConference(const QList<VContact> &contacts, int kind,
        const QList<VComponentCommunication::AdditionalParam> &params);
    static void emitLeaveConference(const QString &id);
    static void emitInviteToConference(const QString &id, const QList<VContact> &contacts);
    static void emitJoinConference(const QString &id);
    static void emitInviteToCurrentConference(const QList<VContact> &contacts);
    static void emitInviteToCurrentConference(const VContact &contact);
    static void emitConferenceInvitation(const VContact &inviter, const QString &id, int kind,
        const QList<VComponentCommunication::AdditionalParam> &params);
    static void emitConferenceIntitialized(const QString &id);
    static void emitIntitializeConferenceFailed();
    static void emitConferenceDone(const QString &id);
    static void emitPlaySound(const QString &file);
    static void emitSendChatMessage(const VContact &contact, const QString &text);
    static void emitPauseUpdater();
    static void emitStopUpdater();
    static void emitUpdaterProgress(int progress);
    static void emitRemoveUpdaterProgress();
    static void emitSettingsChanged();
    static void emitNewSocialNet(Im::RovedavovProtocol protocol);
    static void emitUsersChoiceColorChanged();
    static void emitPlayVorlynSound(VComponentCommunication::VorlynSound sound);
    static void emitStopPlayingVorlynSound(VComponentCommunication::VorlynSound sound);
    static void emitStopPlayingAllVorlynSounds();
    static void emitAdvertiseVorlynProduct(VComponentCommunication::VorlynProductAdId product);
    static void emitSendStat(
        int kind, const QList<quint32> &numbers, const QString &text = QString());

public Q_SLOTS:
    void setKnownVorlynUserReady(bool ready = true);
    void setOwnUserDataReady(bool ready = true);

Q_SIGNALS:
    void atSignalReceiversChanged(const char *signal, qint32 oldCount, qint32 newCount);
    void signIn(const QString &user);
    void signOut();
    void knownVorlynUserAreReady();
    void ownUserDataAreReady();
    void readyForImCommContacts(const VCommunicationChannel &channel);
    void removeAuthorizationRequest(const VCommunicationChannel &channel);
    void removeWasDeleteRequest(const VCommunicationChannel &channel);
    void questForNewAllowedUserData(const VContact &contact);
    void requestAuthorization(const VCommunicationChannel &channel, const QString &text);
    void allowAuthorization(const VCommunicationChannel &channel);
    void rejectAuthorization(const VCommunicationChannel &channel, const QString &text);
    void openPanel(VComponentCommunication::VVorlynPanel panel, bool flag);
    void openTab(const QString &tab, bool flag);
    void atWebDriveGalleriesChanged(
        quint64 id, const QStringList &galleries, const QStringList &otherGalleries);
    void atShowWebDriveGalleries(
        const VContact &contact, QWidget *parent, bool flag, QString *text);
    void atPostWebDriveGallery(quint64 id, const QString &text);
    void atMultiChatChanged(const QList<VContact> &first, const QList<VContact> &second);
    void goBackToContactList();
    void rippleOpenActionMenu(const VCommunicationChannel &channel);
    void rippleGoTo(int page);
    void rippleAddContact(VComponentCommunication::AddContactHandler handler);
    void rippleSmsChangeNumber(const VCommunicationChannel &channel);
    void rippleSendPicture(const VCommunicationChannel &channel);
    void rippleSendScreenshot(const VCommunicationChannel &channel);
    void rippleGoToWidget(quint16 applicationId, qint32 index);
    void rippleGoToWidget(
        const VCommunicationChannel &channel, quint16 applicationId, qint32 index);
    void rippleContactVoipStatus(int status);
    void rippleGetContactDataFrame(QWidget *parent,
        VComponentCommunication::AddContactHandler handler, const VContact &contact);
    void rippleInformationPage();
    void rippleSystemMail(const VCommunicationChannel &channel);
    void startPlugin(quint16 applicationId);
    void pluginStarted(quint16 applicationId);
    void unloadPlugin(quint16 applicationId);
    void showAdvertisementText(const QString &text);
    void openAdvertisement();
    void fetchAdvertisement();
    void missedCallsChanged(int count);
    void onComposeContactToolTip(const VContact &contact, QString &text);
    void receiveSingleScreenshoot(const VContactList &recipients, const QPixmap &picture,
        const QString &text, const VContact &sender);
    void activateSingleScreenshoot(const VContactList &contacts, const QString &text);
    void receiveFileTransfer(const VContact &contact, const QString &file, int number);
    void sendFileTransfer(const VContact &contact, const QString &file, int number);
    void activateFile(const VContact &contact, const QString &file, int number);
    void sendFilesWithOfflineFt(const QStringList &files, const VContactList &recipients,
        const QObject *requester, const char *preparingProgress, const char *sendingProgress,
        const char *linksSlot, const char *failureSlot, qint64 value);
    void newConference(const QList<VContact> &contacts, int kind,
        const QList<VComponentCommunication::AdditionalParam> &params);
    void leaveConference(const QString &id);
    void inviteToConference(const QString &id, const QList<VContact> &contacts);
    void joinConference(const QString &id);
    void inviteToCurrentConference(const QList<VContact> &contacts);
    void inviteToCurrentConference(const VContact &contact);
    void conferenceInvitation(const VContact &inviter, const QString &id, int kind,
        const QList<VComponentCommunication::AdditionalParam> &params);
    void conferenceIntitialized(const QString &id);
    void intitializeConferenceFailed();
    void conferenceDone(const QString &id);
    void playSound(const QString &file);
    void openMultiCommunicationDialog();
    void sendChatMessage(const VContact &contact, const QString &text);
    void pauseUpdater();
    void stopUpdater();
    void updateProgress(int progress);
    void removeUpdaterProgress();
    void atSettingsChanged();
    void newSocialNet(Im::RovedavovProtocol protocol);
    void atUsersChoiceColorChanged();
    void playVorlynSound(VComponentCommunication::VorlynSound sound);
    void stopPlayingVorlynSound(VComponentCommunication::VorlynSound sound);
    void stopPlayingAllVorlynSounds();
    void atAdvertiseVorlynProduct(qint32 product);
    void sendStat(int kind, const QList<quint32> &numbers, const QString &text = QString());

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    explicit VComponentCommunication(QObject *parent);

    void reportReceivers(const QMetaMethod &signal, bool connected);
    void reportAllReceivers(bool onlyChanged);

    static bool s_knownVorlynUserReady;
    static bool s_ownUserDataReady;
    static QSet<VCommunicationChannel> s_readyForImCommContacts;

    QMutex m_countMutex;
    QHash<int, int> m_reportedCounts; // signal method index -> receivers last reported
};

} // namespace vorlyn

#endif
