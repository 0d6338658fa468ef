#ifndef VORLYN_VIMCOMMCONTACTSYNCHRONIZER_H
#define VORLYN_VIMCOMMCONTACTSYNCHRONIZER_H

#include "vcontactsynchronizer_export.h"

#include "im.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcontactsearchrequest.h"
#include "vmetaauth.h"
#include "vmetacontact.h"
#include "vmetasearch.h"
#include "vo.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QUuid>

class tst_VImcommContactSynchronizer;

namespace vorlyn {

class VImcommContactSynchronizerPrivate;

/*
 * The bridge between the contact store and the user's accounts on other messaging networks.
 * The IM side reports buddy lists, states, pictures, authorization events and search hits
 * through the static functions, which turn buddies into contacts and channels of the store.
 * The rest of the program asks the IM side for something (add or delete a buddy, ask or answer
 * an authorization, fetch a picture or profile, search) through the emit functions, which raise
 * the signals of the one bridge object that the IM accounts plug-in listens to.
 *
 * Threads: the static functions run in their caller's thread (IM workers, the GUI thread, the
 * synchronizer's thread), keep no state and rely on the store being safe from any thread.
 * The bridge object lives in the application's thread; s_bridgeMutex guards its creation and
 * the pointer to it.
 */
class VCONTACTSYNCHRONIZER_EXPORT VImcommContactSynchronizer : public QObject
{
    Q_OBJECT

public:
    enum ExcludeMetaContactField { ExcludeStatus = 1 };
    Q_DECLARE_FLAGS(ExcludeMetaContactFields, ExcludeMetaContactField)

    ~VImcommContactSynchronizer() override;

    // The one bridge object, made on the first call from any thread; it lives in the
    // application's thread.
    static VImcommContactSynchronizer *instance();

    // Buddy lists into the store.
    static void refreshMetaContactList(const QList<VMetaContact> &buddies, bool newAccount);
    static void updateMetaContactList(const QList<VMetaContact> &buddies);
    static void removeImcommAccountFromCurrentUser(int type, const QString &account);

    // Events of the IM side.
    static void getOnline(int type, const QString &user, const QString &accountName,
        Vo::CommunicationChannelStatus status);
    static void getStatusChanged(int type, const QString &user, const QString &accountName,
        Vo::CommunicationChannelStatus status);
    static void getOffline(
        int type, const QString &user, const QString &accountName, Im::ErrorCode error);
    static void changeStatusOfMetaContact(
        const VMetaContact &buddy, Vo::CommunicationChannelStatus status);
    static void updateAvatar(const VMetaContact &buddy);
    static VContact userAddedYou(const VMetaContact &buddy);
    static void authRequested(const VMetaContact &buddy, const VMetaAuth &authorization);
    static void authResponsed(const VMetaContact &buddy, const VMetaAuth &answer);
    static void receiveSearchResult(
        const QList<VMetaSearch> &rows, Im::SearchStates state, const QUuid &id);

    // Requests to the IM side.
    static void emitQuestAvatar(const VContact &contact);
    static void emitRemoveCommunicationChannel(const VCommunicationChannel &channel);
    static void emitQuestAuthorizationImcommUser(
        const VCommunicationChannel &channel, const QString &text);
    static void emitPositivAuthorizationImcommUserReply(const VCommunicationChannel &channel);
    static void emitNegativeAuthorizationImcommUserReply(const VCommunicationChannel &channel);
    static void emitQuestSearch(
        const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &id);

Q_SIGNALS:
    void questAvatar(const VMetaContact &buddy);
    void questExtendedProfile(const VMetaContact &buddy);
    void requestSearch(const VMetaSearch &search, Im::SearchType type, const QUuid &id);
    void deleteContact(const VMetaContact &buddy);
    void requestAuthorization(const VMetaContact &buddy, const VMetaAuth &authorization);
    void replyAuthorization(const VMetaContact &buddy, const VMetaAuth &authorization);
    void addContact(const VMetaContact &buddy);
    void addToActiveSeachRequests(const QUuid &id);
    void removeActiveSeachRequests(const QUuid &id);
    void found(const VContactList &contacts, const QUuid &id);

private:
    friend class ::tst_VImcommContactSynchronizer;

    // The parent is ignored: the object has none, so that no owner deletes it from under
    // the threads that reach it through instance().
    explicit VImcommContactSynchronizer(QObject *parent = nullptr);

    static void metaContactListToBaseUserModel(
        const QList<VMetaContact> &buddies, ExcludeMetaContactFields exclude);
    static VCommunicationChannel communicationChannelFromMetaContact(const VMetaContact &buddy);
    static VContact contactFromImcommMetaContact(const VMetaContact &buddy);
    static QString userNameFromMetaContact(const VMetaContact &buddy);
    static VMetaContact metaContactFromCommunicationChannel(const VCommunicationChannel &channel);
    static void emitQuestExtendedProfile(const VContact &contact);
    static void emitAddImcommUser(const VCommunicationChannel &channel);

    VImcommContactSynchronizerPrivate *d;
};

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::VImcommContactSynchronizer::ExcludeMetaContactFields)

#endif
