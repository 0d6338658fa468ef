#ifndef VORLYN_VCOMPONENTLAUNCHER_H
#define VORLYN_VCOMPONENTLAUNCHER_H

#include "im.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcore_export.h"
#include "vo.h"
#include "vprotocolextendedprofile.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>

class QWidget;
class tst_VComponentLauncher;

namespace vorlyn {

/*
 * Requests to open a feature (a chat, an SMS, a call, a file transfer, mail, payment pages, web
 * storage, profiles and dialogs). The asking component calls a static raiser; the component that
 * owns the feature connects to the signal by signature. Raisers that take a whole contact
 * choose the channel, asking the user with a pop-up menu where several fit.
 *
 * The launcher also takes the "mailto" links that Qt opens inside the process and turns them
 * into e-mail requests.
 *
 * Threads: the deciding raisers show modal menus and run on the GUI thread, where instance() is
 * first called; the forwarding raisers may be called from any thread.
 */
class VCORE_EXPORT VComponentLauncher : public QObject
{
    Q_OBJECT

public:
    enum EmailHandler {
        SendEmail = 0,
        SendAddContactAndChatInvitation = 1,
        SendChatInvitation = 2,
        SendFileLink = 3,
        SendSystemEmail = 4,
    };
    Q_ENUM(EmailHandler)

    enum PaymentDestination {
        Default = 0,
        Store = 1,
        Account = 2,
        ChargeUp = 3,
        Rates = 4,
        FlatRates = 5,
    };
    Q_ENUM(PaymentDestination)

    // Pages of the history center.
    enum InfoCenterWidget {
        ChatHistory = 0,
        FileTransferHistory = 1,
        SmsHistory = 2,
        MissedCalls = 3,
    };
    Q_ENUM(InfoCenterWidget)

    // Pages of the own-profile dialog.
    enum OwnProfileWidget {
        OwnProfileOverview = 0,
        OwnProfilePage = 1,
        OwnPublicProfilePage = 2,
        OwnProfileNoPage = 3,
    };
    Q_ENUM(OwnProfileWidget)

    ~VComponentLauncher() override;

    static VComponentLauncher *instance();

    // Forwarding raisers
    static void emitOpenChat(const VCommunicationChannel &channel);
    static void emitOpenMultiMessageChat(const VContactList &contacts = VContactList());
    static void emitOpenWebfolder(const VContact &contact = VContact::currentUser());
    static void emitOpenSms(const VCommunicationChannel &channel);
    static void emitOpenSms();
    static void emitOpenSmsWithCustomNumber(const VContact &contact);
    static void emitOpenPhone(const VCommunicationChannel &channel);
    static void emitOpenPhoneWithCustomNumber(const VContact &contact);
    static void emitOpenFt(const VCommunicationChannel &channel);
    static void emitOpenDiscussion(quint64 id = 0);
    static void emitOpenRss();
    static void emitOpenPayment(VComponentLauncher::PaymentDestination destination);
    static void emitOpenConference();
    static void emitOpenMediaCenter();
    static void emitOpenInfoCenter(
        const VContact &contact, vorlyn::VComponentLauncher::InfoCenterWidget page);
    static void emitOpenEmail();
    static void emitOpenWebWidget();
    static void emitCreateWebWidget(const QString &text, bool flag, const QObject *receiver,
        const char *slot, bool second, bool third);
    static void emitOpenRequestAuthorizationDialog(const VContact &contact);
    static void emitOpenRequestAuthorizationDialog(
        const VCommunicationChannel &channel, const QString &text);
    static void emitOpenPostiveAuthorizationReplyDialog(const VCommunicationChannel &channel);
    static void emitOpenNegativeAuthorizationReplyDialog(
        const VCommunicationChannel &channel, const QString &text);
    static void emitOpenDeleteContactDialog(const VContact &contact);
    static void emitOpenOwnProfileDialog(VComponentLauncher::OwnProfileWidget page);
    static void emitOpenExtendedProfilePage(vprotocol_extendedprofile::ProfileType type);
    static void emitOpenAdressManager(const VContact &contact = VContact(-1));
    static void emitOpenEditTagDialog(const VContact &contact);
    static void emitOpenSettingsDialog(int page);
    static void emitOpenInvitefriendsDialog();
    static void emitOpenImportDialog();
    static void emitOpenSlideshow(const QList<VContact> &contacts);
    static void emitOpenSlideshow(const VContact &contact);
    static void emitOpenSlideshowWithScreenshot(const QList<VContact> &contacts);
    static void emitOpenSlideshowWithScreenshot(const VContact &contact);
    static void emitOpenGallerySender(const VContact &contact);
    static void emitOpenGallerySenderWithScreenshot(const VContact &contact);
    static void emitOpenCreateNewGalleryWizard();
    static void emitOpenProfilePage(const VContact &contact);
    static void emitOpenVideoChat(const VContact &contact, bool flag = false);
    static void emitOpenSearchContactDialog(bool directSearch, bool targetSearch,
        const QString &text, vprotocol_extendedprofile::ProfileType type);
    static void emitOpenTwirlChatSearch();
    static void emitOpenAddImcommAccountDialog(
        QWidget *parent, Vo::CommunicationChannelType type, QObject *receiver, const char *slot);
    static void emitOpenImcommWarning(Im::ErrorCode code, const QString &text);
    static void emitCloseMainApplication();
    static void emitStartDesktopSharingSession(const VContactList &contacts);

    // Deciding raisers
    static void emitOpenChat(const VContact &contact);
    static void emitOpenMultiChat(const QSet<VContact> &contacts);
    static void emitOpenFt(const VContact &contact);
    static void emitOpenEmail(
        const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler);
    static void emitOpenEmail(const VContact &contact, VComponentLauncher::EmailHandler handler);
    static void emitOpenPhone(const VContact &contact, bool withoutVideoChat);
    static void emitOpenSms(const VContact &contact);
    static void emitOpenDefault(const VCommunicationChannel &channel);
    static void emitOpenDefault(const VContact &contact);
    static void emitOpenSystemEmail(
        const QString &address, const QString &name, const QString &subject, const QString &body);

Q_SIGNALS:
    void openChat(const VCommunicationChannel &channel);
    void openChat(const QList<VCommunicationChannel> &channels);
    void openMultiMessageChat(const VContactList &contacts = VContactList());
    void openWebfolder(const VContact &contact = VContact::currentUser());
    void openSms(const VCommunicationChannel &channel);
    void openSms();
    void openSmsWithCustomNumber(const VContact &contact);
    void openPhone(const VCommunicationChannel &channel);
    void openPhoneWithCustomNumber(const VContact &contact);
    void openFt(const VCommunicationChannel &channel);
    void openDiscussion(quint64 id = 0);
    void openRss();
    void openPayment(VComponentLauncher::PaymentDestination destination);
    void openConference();
    void openMediaCenter();
    void openInfoCenter(const VContact &contact, vorlyn::VComponentLauncher::InfoCenterWidget page);
    void openEmail();
    void openEmail(const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler);
    void openWebWidget();
    void createWebWidget(const QString &text, bool flag, const QObject *receiver, const char *slot,
        bool second, bool third);
    void openRequestAuthorizationDialog(const VContact &contact);
    void openRequestAuthorizationDialog(const VCommunicationChannel &channel, const QString &text);
    void openPostiveAuthorizationReplyDialog(const VCommunicationChannel &channel);
    void openNegativeAuthorizationReplyDialog(
        const VCommunicationChannel &channel, const QString &text);
    void openDeleteContactNoteDialog(const VCommunicationChannel &channel, const QString &text);
    void openDeleteContactDialog(const VContact &contact);
    void openOwnProfileDialog(VComponentLauncher::OwnProfileWidget page);
    void openExtendedProfilePage(vprotocol_extendedprofile::ProfileType type);
    void openAdressManager(const VContact &contact = VContact(-1));
    void openEditTagDialog(const VContact &contact);
    void openSettingsDialog(int page);
    void openInviteFriendsDialog();
    void openImportDialog();
    void openSlideshow(const QList<VContact> &contacts);
    void openSlideshowWithScreenshot(const QList<VContact> &contacts);
    void openGallerySender(const VContact &contact);
    void openGallerySenderWithScreenshot(const VContact &contact);
    void openCreateNewGalleryWizard();
    void openProfilePage(const VContact &contact);
    void openVideoChat(const VContact &contact, bool flag = false);
    void openSearchContactDialog(bool directSearch, bool targetSearch, const QString &text,
        vprotocol_extendedprofile::ProfileType type);
    void openAddImcommAccountDialog(
        QWidget *parent, Vo::CommunicationChannelType type, QObject *receiver, const char *slot);
    void openImcommWarning(Im::ErrorCode code, const QString &text);
    void closeMainApplication();
    void startDesktopSharingSession(const VContactList &contacts);

private Q_SLOTS:
    void slotMail(const QUrl &url);

private:
    friend class ::tst_VComponentLauncher;

    explicit VComponentLauncher(QObject *parent);

    static void installMailHandler();
    static void removeMailHandler();
    static QList<VCommunicationChannel> mailChannels(const VContact &contact);
};

} // namespace vorlyn

#endif
