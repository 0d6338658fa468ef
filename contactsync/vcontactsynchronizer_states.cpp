// The synchronizer's charts: the login chain up to the main loop, and the lazy-request region
// of the main loop.
#include "vcontactsynchronizer.h"

#include "listemptytransition.h"
#include "mapemptytransition.h"
#include "vdebug.h"
#include "vidlestate.h"

#include <QFinalState>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

using ::vsynchronizer::Empty;
using ::vsynchronizer::EmptyCheck;
using ::vsynchronizer::NotEmpty;

template <typename S> S *named(S *state, const char *name)
{
    state->setObjectName(QString::fromUtf8(name));
    return state;
}

} // namespace

void VContactSynchronizer::createStates()
{
    if (m_stateMachine->initialState())
        return;

    using Self = VContactSynchronizer;
    QStateMachine *machine = m_stateMachine;
    auto state = [](const char *name, QState *parent) { return named(new QState(parent), name); };
    auto display = [](QAbstractState *state, const QString &text) {
        state->setProperty("displayName", text);
    };
    auto onSignal = [this](QState *from, void (Self::*signal)(), QAbstractState *to) {
        watchTransition(from->addTransition(this, signal, to));
    };
    auto always
        = [this](QState *from, QAbstractState *to) { watchTransition(from->addTransition(to)); };
    auto finished = [this](QState *from, QAbstractState *to) {
        watchTransition(from->addTransition(from, &QState::finished, to));
    };
    auto guarded = [this](QState *from, QAbstractTransition *transition, QAbstractState *to) {
        transition->setTargetState(to);
        from->addTransition(transition);
        watchTransition(transition);
    };
    // A failed request of the login chain would hold the chart for good: the step is skipped
    // and the chain goes on with the next one.
    auto skipOnFailure = [this](QState *from, QAbstractState *to) {
        QSignalTransition *transition = from->addTransition(this, &Self::private_receiveFailed, to);
        connect(transition, &QAbstractTransition::triggered, this,
            [from] { SYNCDEBUG << "Request failed, skipping step" << from->objectName(); });
        watchTransition(transition);
    };

    QState *waiting = state("waiting for login", machine);
    display(waiting, tr("waiting for login", "state in Synchronizer"));
    QState *loginSuccess = state("login success", machine);
    QState *requestUsers = state("request user List", machine);
    display(requestUsers, tr("loading contactlist", "state in Synchronizer"));
    QState *receiveUsers = state("receive user List", machine);
    QState *saveUsers = state("save minimal Contactlist", machine);
    QState *requestUnauthorized = state("request unathorized user List", machine);
    QState *receiveUnauthorized = state("receive unathorized user List", machine);
    QState *saveUnauthorized = state("save unathorized user List", machine);
    QState *requestAuthWaiting = state("request auth waiting list", machine);
    QState *parseAuthWaiting = state("parse auth waiting list", machine);
    QState *finishedState = state("finished", machine);
    QState *profiles1 = state("check for changed Profiles (1/3)", machine);
    display(profiles1, tr("loading profiles", "state in Synchronizer"));
    QState *profiles2 = state("check for changed Profiles (2/3)", machine);
    QState *profiles3 = state("check for changed Profiles (3/3)", machine);
    QState *requestBasic = state("request basic user data", machine);
    QState *receiveBasic = state("receive basic user data", machine);
    QState *saveBasic = state("save basic user data", machine);
    QState *ownProfile1 = state("check own Profile (1/3)", machine);
    display(ownProfile1, tr("loading your own profile", "state in Synchronizer"));
    QState *ownProfile2 = state("check own Profile (2/3)", machine);
    QState *ownProfile3 = state("check own Profile (3/3)", machine);
    QState *requestOwn = state("request own user data", machine);
    QState *receiveOwn = state("receive own user data", machine);
    QState *saveOwn = state("save own user data", machine);
    QState *removeAuthWaiting
        = state("remove auth waiting channels for extendeduser data", machine);
    QState *otherUserData = state("other userdata", machine);
    QState *otherIdVorlyn
        = state("otheruserdata: request other user data ID (vorlyn user)", otherUserData);
    QState *otherIdVorlynReceive
        = state("otheruserdata: receive other user data ID (vorlyn user)", otherUserData);
    QState *otherIdAddress
        = state("otheruserdata: request other user data ID (address user)", otherUserData);
    QState *otherIdAddressReceive
        = state("otheruserdata: receive other user data ID (address user)", otherUserData);
    QFinalState *otherFinished = named(new QFinalState(otherUserData), "otheruserdata: finished");
    otherUserData->setInitialState(otherIdVorlyn);
    QState *contactListLoaded = state("contactlist loaded", machine);
    display(contactListLoaded, tr("contactlist loaded", "state in Synchronizer"));
    QState *mainLoop = named(new QState(QState::ParallelStates, machine), "Main Loop");
    machine->setInitialState(waiting);

    // Entries, in the order they run.
    addEntryLoggedIn(waiting, false);
    addEntrySlot(waiting, "startLoginBackupTimer");
    addEntrySlot(loginSuccess, "stopLoginBackupTimer");
    addEntryLoggedIn(requestUsers, true);
    addEntrySlot(requestUsers, "requestKnownUsers");
    addEntrySlot(receiveUsers, "parseKnownUsers");
    addEntrySlot(saveUsers, "saveKnownUsers");
    addEntrySlot(requestUnauthorized, "requestAuthRequestedUsers");
    addEntrySlot(receiveUnauthorized, "parseAuthRequestedUsers");
    addEntrySlot(saveUnauthorized, "saveAuthRequestedUsers");
    addEntrySlot(requestAuthWaiting, "requestAuthWaitingList");
    addEntrySlot(parseAuthWaiting, "parseAuthWaitingList");
    addEntrySlot(finishedState, "sendAuthWaitingList");
    addEntrySlot(profiles1, "requestProfileIds");
    addEntrySlot(profiles2, "parseProfileIds");
    addEntrySlot(profiles3, "saveChangedProfileIds");
    addEntrySlot(requestBasic, "requestBasicUserData");
    addEntrySlot(receiveBasic, "parseBasicUserData");
    addEntrySlot(saveBasic, "saveBasicUserData");
    addEntrySlot(ownProfile1, "requestOwnProfileId");
    addEntrySlot(ownProfile2, "parseOwnProfileId");
    addEntrySlot(ownProfile3, "saveOwnProfileId");
    addEntrySlot(requestOwn, "requestOwnUserData");
    addEntrySlot(receiveOwn, "parseOwnUserData");
    addEntrySlot(saveOwn, "saveOwnUserData");
    addEntrySlot(removeAuthWaiting, "removeAuthWaitingChannelsForExtendedUserData");
    addEntrySlot(otherIdVorlyn, "requestOtherUserDataIdVorlyn");
    addEntrySlot(otherIdVorlynReceive, "parseOtherUserDataIdVorlyn");
    addEntrySlot(otherIdAddress, "requestOtherUserDataIdAddress");
    addEntrySlot(otherIdAddressReceive, "parseOtherUserDataIdAddress");
    addEntrySlot(contactListLoaded, "contactListReady");

    // Transitions, each state's in the order that decides between them.
    onSignal(waiting, &Self::private_loginSuccess, loginSuccess);
    always(loginSuccess, requestUsers);
    onSignal(requestUsers, &Self::private_dataReceived, receiveUsers);
    onSignal(receiveUsers, &Self::private_parseOk, saveUsers);
    always(saveUsers, requestUnauthorized);
    onSignal(requestUnauthorized, &Self::private_dataReceived, receiveUnauthorized);
    onSignal(receiveUnauthorized, &Self::private_parseOk, saveUnauthorized);
    always(saveUnauthorized, requestAuthWaiting);
    onSignal(requestAuthWaiting, &Self::private_dataReceived, parseAuthWaiting);
    onSignal(parseAuthWaiting, &Self::private_parseOk, finishedState);
    guarded(finishedState,
        new ::vsynchronizer::ListEmptyTransition<VCommunicationChannel>(&m_knownUsers, Empty),
        ownProfile1);
    guarded(finishedState,
        new ::vsynchronizer::ListEmptyTransition<VCommunicationChannel>(&m_knownUsers, NotEmpty),
        profiles1);
    onSignal(profiles1, &Self::private_dataReceived, profiles2);
    onSignal(profiles2, &Self::private_parseOk, profiles3);
    guarded(profiles3,
        new ::vsynchronizer::ListEmptyTransition<VCommunicationChannel>(&m_userDataChannels, Empty),
        ownProfile1);
    guarded(profiles3,
        new ::vsynchronizer::ListEmptyTransition<VCommunicationChannel>(
            &m_userDataChannels, NotEmpty),
        requestBasic);
    onSignal(requestBasic, &Self::private_dataReceived, receiveBasic);
    onSignal(receiveBasic, &Self::private_parseOk, saveBasic);
    always(saveBasic, ownProfile1);
    onSignal(ownProfile1, &Self::private_dataReceived, ownProfile2);
    onSignal(ownProfile2, &Self::private_parseOk, ownProfile3);
    always(ownProfile3, requestOwn);
    onSignal(requestOwn, &Self::private_dataReceived, receiveOwn);
    onSignal(receiveOwn, &Self::private_parseOk, saveOwn);
    always(saveOwn, removeAuthWaiting);
    always(removeAuthWaiting, otherUserData);
    finished(otherUserData, contactListLoaded);
    onSignal(otherIdVorlyn, &Self::private_dataReceived, otherIdVorlynReceive);
    always(otherIdVorlynReceive, otherIdAddress);
    onSignal(otherIdAddress, &Self::private_dataReceived, otherIdAddressReceive);
    always(otherIdAddressReceive, otherFinished);
    always(contactListLoaded, mainLoop);

    skipOnFailure(requestUsers, requestUnauthorized);
    skipOnFailure(requestUnauthorized, requestAuthWaiting);
    skipOnFailure(requestAuthWaiting, finishedState);
    skipOnFailure(profiles1, ownProfile1);
    skipOnFailure(requestBasic, ownProfile1);
    skipOnFailure(ownProfile1, requestOwn);
    skipOnFailure(requestOwn, removeAuthWaiting);
    skipOnFailure(otherIdVorlyn, otherIdAddress);
    skipOnFailure(otherIdAddress, otherFinished);

    createLazyRequestStates(mainLoop);
    createNotifyStates(mainLoop);
    createSearchStates(mainLoop);
}

void VContactSynchronizer::createLazyRequestStates(QState *parent)
{
    using Self = VContactSynchronizer;
    using ::vsynchronizer::ListEmptyTransition;
    using ::vsynchronizer::MapEmptyTransition;

    auto state = [](const char *name, QState *parent) { return named(new QState(parent), name); };
    auto finalState
        = [](const char *name, QState *parent) { return named(new QFinalState(parent), name); };
    auto onSignal = [this](QState *from, void (Self::*signal)(), QAbstractState *to) {
        return watchTransition(from->addTransition(this, signal, to));
    };
    auto always
        = [this](QState *from, QAbstractState *to) { watchTransition(from->addTransition(to)); };
    auto finished = [this](QState *from, QAbstractState *to) {
        watchTransition(from->addTransition(from, &QState::finished, to));
    };
    auto guarded = [this](QState *from, QAbstractTransition *transition, QAbstractState *to) {
        transition->setTargetState(to);
        from->addTransition(transition);
        watchTransition(transition);
    };
    // A failed request of the list group or of a picture download would hold the region until
    // the next restart: the step is skipped, and a picture that failed leaves the queue so that
    // the idle state does not ask for it again at once.
    auto skipOnFailure = [this](QState *from, QAbstractState *to, bool dropPicture) {
        QSignalTransition *transition = from->addTransition(this, &Self::private_receiveFailed, to);
        connect(transition, &QAbstractTransition::triggered, this, [this, from, dropPicture] {
            SYNCDEBUG << "Request failed, skipping step" << from->objectName();
            if (dropPicture)
                m_imageHashes.remove(m_imageChannel);
        });
        watchTransition(transition);
    };

    // States, in the order they are made.
    QState *lazy = state("LR: Lazy checks", parent);

    QState *listGroup = state("LR-ST: Group", lazy);
    struct ListSteps
    {
        const char *names[3];
        const char *entries[3];
    };
    const ListSteps lists[] = {
        { { "LR-ST: fetch blocked users (1/3)", "LR-ST: fetch blocked users (2/3)",
              "LR-ST: fetch blocked users (3/3)" },
            { "requestBlockList", "parseBlockList", "saveBlockList" } },
        { { "LR-ST: fetch \"visible on invisible\" users (1/3)",
              "LR-ST: fetch \"visible on invisible\" users (2/3)",
              "LR-ST: fetch \"visible on invisible\" users (3/3)" },
            { "requestVisibleList", "parseVisibleList", "saveVisibleList" } },
        { { "LR-ST: fetch stealth users (1/3)", "LR-ST: fetch stealth users (2/3)",
              "LR-ST: fetch stealth users (3/3)" },
            { "requestInvisibleList", "parseInvisibleList", "saveInvisibleList" } },
        { { "LR-ST: fetch auto accept FT users (1/3)", "LR-ST: fetch auto accept FT users (2/3)",
              "LR-ST: fetch auto accept FT users (3/3)" },
            { "requestAutoAcceptFTList", "parseAutoAcceptFTList", "saveAutoAcceptFTList" } },
        { { "LR-ST: fetch hidden users (1/3)", "LR-ST: fetch hidden users (2/3)",
              "LR-ST: fetch hidden users (3/3)" },
            { "requestHiddenList", "parseHiddenList", "saveHiddenList" } },
    };
    QList<QList<QState *>> listStates;
    for (const ListSteps &steps : lists) {
        QList<QState *> three;
        for (int i = 0; i < 3; ++i) {
            QState *step = state(steps.names[i], listGroup);
            addEntrySlot(step, steps.entries[i]);
            three.append(step);
        }
        listStates.append(three);
    }
    QFinalState *listFinished = finalState("LR-ST: finished", listGroup);
    listGroup->setInitialState(listStates.first().first());

    QState *hashes = state("LR: fetch images hashes", lazy);
    QState *hashes1 = state("LR-imghash check for changed User Images (1/3)", hashes);
    QState *hashes2 = state("LR-imghash: check for changed User Images  (2/3)", hashes);
    QFinalState *hashesFinished = finalState("LR-imghash: finished", hashes);
    hashes->setInitialState(hashes1);

    QState *images = state("LR: fetch images", lazy);
    QState *images1 = state("LR-img: fetch changed User Images (1/3)", images);
    QState *images2 = state("LR-img: fetch changed User Images  (2/3)", images);
    QState *images3 = state("LR-img: fetch changed User Images  (3/3)", images);
    QFinalState *imagesFinished = finalState("LR-img: finished", images);
    images->setInitialState(images1);

    auto *idle = named(new VIdleState(lazy, m_intervals.idleMs), "LR: idle");
    connect(idle, &VIdleState::idle, this, &Self::idle);
    m_idleStates.append(idle);

    QState *saveUser = state("LR: save user data changes", lazy);
    QState *saveUser1 = state("LR-save: upload changed User Data ", saveUser);
    QFinalState *saveUserFinished = finalState("LR-save: finished", saveUser);
    saveUser->setInitialState(saveUser1);

    QState *saveLists = state("LR: save list changes", lazy);
    QState *saveLists1 = state("LR-listpush: upload changed Lists", saveLists);
    QFinalState *saveListsFinished = finalState("LR-listpush: finished", saveLists);
    saveLists->setInitialState(saveLists1);

    QState *saveOther = state("LR: save other user data changes", lazy);
    QState *saveOther1 = state("LR-saveother: upload changed User Data ", saveOther);
    QFinalState *saveOtherFinished = finalState("LR-saveother: finished", saveOther);
    saveOther->setInitialState(saveOther1);

    QState *extended = state("LR: extended userdata", lazy);
    QState *extended1 = state("LR-extuserdata: request extended user data", extended);
    QState *extended2 = state("LR-extuserdata: receive extended user data", extended);
    QState *extended3 = state("LR-extuserdata: save extended user data", extended);
    QFinalState *extendedFinished = finalState("LR-extuserdata: finished", extended);
    extended->setInitialState(extended1);

    QState *other = state("LR: other user data", lazy);
    QState *other1 = state("LR-otheruserdata: request other user data", other);
    QState *other2 = state("LR-otheruserdata: receive other user data", other);
    QState *other3 = state("LR-otheruserdata: save other user data", other);
    QFinalState *otherFinished = finalState("LR-otheruserdata: finished", other);
    other->setInitialState(other1);

    QState *status = state("LR: update status", lazy);
    QState *status1 = state("LR-status: request status", status);
    QState *status2 = state("LR-status: receive status", status);
    QState *status3 = state("LR-status: save status", status);
    QFinalState *statusFinished = finalState("LR-status: finished", status);
    status->setInitialState(status1);

    QState *ownHash = state("LR: fetch own image hash", lazy);
    QState *ownHash1 = state("LR-oimghash check own Imagehash (1/2)", ownHash);
    QState *ownHash2 = state("LR-oimghash: check check own Imagehash  (2/2)", ownHash);
    QFinalState *ownHashFinished = finalState("LR-oimghash: finished", ownHash);
    ownHash->setInitialState(ownHash1);

    QState *checkOwnHash = state("LR: check own imagehash", lazy);

    QState *ownImage = state("LR: fetch own image", lazy);
    QState *ownImage1 = state("LR-oimg: fetch own image (1/3)", ownImage);
    QState *ownImage2 = state("LR-oimg: fetch own image  (2/3)", ownImage);
    QState *ownImage3 = state("LR-oimg: fetch own image  (3/3)", ownImage);
    QFinalState *ownImageFinished = finalState("LR-oimg: finished", ownImage);
    ownImage->setInitialState(ownImage1);

    lazy->setInitialState(ownHash);

    // Between the sub-machines: the start of the main loop, then "LR: idle" serving its
    // queues in the order of these transitions.
    finished(ownHash, checkOwnHash);
    guarded(checkOwnHash,
        new MapEmptyTransition<VCommunicationChannel, QVariant>(&m_imageHashes, NotEmpty),
        ownImage);
    guarded(checkOwnHash,
        new MapEmptyTransition<VCommunicationChannel, QVariant>(&m_imageHashes, Empty), listGroup);
    finished(ownImage, listGroup);
    finished(listGroup, hashes);
    finished(hashes, idle);
    onSignal(idle, &Self::private_recheckQueues, idle);
    guarded(idle, new ListEmptyTransition<VCommunicationChannel>(&m_userDataChannels, NotEmpty),
        extended);
    finished(extended, idle);
    guarded(
        idle, new ListEmptyTransition<VCommunicationChannel>(&m_statusChannels, NotEmpty), status);
    finished(status, idle);
    guarded(idle,
        new ListEmptyTransition<
            QPair<VSynchronizerProtocolMessage::OtherUserDataStorageType, quint32>>(
            &m_otherUserDataIds, NotEmpty),
        other);
    finished(other, idle);
    guarded(idle,
        new MapEmptyTransition<QPair<VContact, Vo::ContactModelRoles>, QVariant>(
            &m_pendingUserData, NotEmpty),
        saveUser);
    finished(saveUser, idle);
    guarded(idle, new ListEmptyTransition<ListTypes>(&m_pendingLists, NotEmpty), saveLists);
    finished(saveLists, idle);
    guarded(idle, new ListEmptyTransition<VContact>(&m_pendingOtherUserData, NotEmpty), saveOther);
    finished(saveOther, idle);
    guarded(idle, new MapEmptyTransition<VCommunicationChannel, QVariant>(&m_imageHashes, NotEmpty),
        images);
    finished(images, idle);

    // Inside the sub-machines.
    addEntrySlot(hashes1, "requestImageHashes");
    onSignal(hashes1, &Self::private_dataReceived, hashes2);
    onSignal(hashes1, &Self::private_receiveFailed, hashesFinished);
    addEntrySlot(hashes2, "parseImageHashes");
    onSignal(hashes2, &Self::private_parseOk, hashesFinished);

    addEntrySlot(images1, "requestImage");
    onSignal(images1, &Self::private_dataReceived, images2);
    skipOnFailure(images1, imagesFinished, true);
    addEntrySlot(images2, "parseImage");
    onSignal(images2, &Self::private_parseOk, images3);
    addEntrySlot(images3, "saveImage");
    always(images3, imagesFinished);

    for (int list = 0; list < listStates.size(); ++list) {
        const QList<QState *> &three = listStates.at(list);
        QAbstractState *next = list + 1 < listStates.size()
            ? static_cast<QAbstractState *>(listStates.at(list + 1).first())
            : listFinished;
        onSignal(three.at(0), &Self::private_dataReceived, three.at(1));
        onSignal(three.at(1), &Self::private_parseOk, three.at(2));
        always(three.at(2), next);
        skipOnFailure(three.at(0), next, false);
    }

    addEntrySlot(saveUser1, "pushUserDataChangesSendToServer");
    always(saveUser1, saveUserFinished);
    addEntrySlot(saveLists1, "pushListChangesSendToServer");
    always(saveLists1, saveListsFinished);
    addEntrySlot(saveOther1, "pushOtherUserDataChangesSendToServer");
    always(saveOther1, saveOtherFinished);

    addEntrySlot(extended1, "requestExtendedUserData");
    onSignal(extended1, &Self::private_dataReceived, extended2);
    onSignal(extended1, &Self::private_receiveFailed, extendedFinished);
    addEntrySlot(extended2, "parseExtendedUserData");
    onSignal(extended2, &Self::private_parseOk, extended3);
    addEntrySlot(extended3, "saveExtendedUserData");
    always(extended3, extendedFinished);
    addEntrySlot(extendedFinished, "extendedUserDataFinished");

    addEntrySlot(other1, "requestOtherUserData");
    onSignal(other1, &Self::private_dataReceived, other2);
    onSignal(other1, &Self::private_receiveFailed, otherFinished);
    addEntrySlot(other2, "parseOtherUserData");
    onSignal(other2, &Self::private_parseOk, other3);
    addEntrySlot(other3, "saveOtherUserData");
    always(other3, otherFinished);
    addEntrySlot(otherFinished, "otherUserDataFinished");

    addEntrySlot(status1, "requestStatus");
    onSignal(status1, &Self::private_dataReceived, status2);
    onSignal(status1, &Self::private_receiveFailed, statusFinished);
    addEntrySlot(status2, "parseStatus");
    onSignal(status2, &Self::private_parseOk, status3);
    addEntrySlot(status3, "saveStatus");
    always(status3, statusFinished);
    addEntrySlot(statusFinished, "updateStatusFinished");

    addEntrySlot(ownHash1, "requestImageHashes");
    onSignal(ownHash1, &Self::private_dataReceived, ownHash2);
    onSignal(ownHash1, &Self::private_receiveFailed, ownHashFinished);
    addEntrySlot(ownHash2, "parseImageHashes");
    onSignal(ownHash2, &Self::private_parseOk, ownHashFinished);

    addEntrySlot(ownImage1, "requestOwnImage");
    onSignal(ownImage1, &Self::private_dataReceived, ownImage2);
    skipOnFailure(ownImage1, ownImageFinished, true);
    addEntrySlot(ownImage2, "parseImage");
    onSignal(ownImage2, &Self::private_parseOk, ownImage3);
    addEntrySlot(ownImage3, "saveImage");
    always(ownImage3, ownImageFinished);
}

} // namespace vorlyn
