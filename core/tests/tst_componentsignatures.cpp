// Every signal and slot of the component signal bus and the feature launcher, resolved by its
// signature string as plug-ins connect to them at run time, and each forwarding raiser checked
// to emit exactly its own signal.

#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"

#include <QApplication>
#include <QMetaMethod>
#include <QWidget>
#include <QtTest>

using namespace vorlyn;

namespace {

using Raiser = void (*)();

struct SignatureRow
{
    const char *object; // "bus" or "launcher"
    char kind; // 's' signal, 'l' slot
    const char *signature;
    Raiser raise; // the raiser that must emit it, or null (deciding raisers have their own test)
    const char *emittedAs; // the full signature emitted for a signature with a defaulted tail
};

const VCommunicationChannel s_channel;
const VContact s_contact(5);

const SignatureRow s_rows[] = {
    // The signal bus
    { "bus", 's', "atSignalReceiversChanged(const char*,qint32,qint32)", nullptr, nullptr },
    { "bus", 's', "signIn(QString)", [] { VComponentCommunication::emitSignIn("4711"); }, nullptr },
    { "bus", 's', "signOut()", [] { VComponentCommunication::emitSignOut(); }, nullptr },
    { "bus", 's', "knownVorlynUserAreReady()",
        [] { VComponentCommunication::instance()->setKnownVorlynUserReady(); }, nullptr },
    { "bus", 's', "ownUserDataAreReady()",
        [] { VComponentCommunication::instance()->setOwnUserDataReady(); }, nullptr },
    { "bus", 's', "readyForImCommContacts(VCommunicationChannel)", nullptr, nullptr },
    { "bus", 's', "removeAuthorizationRequest(VCommunicationChannel)",
        [] { VComponentCommunication::emitRemoveAuthorizationRequest(s_channel); }, nullptr },
    { "bus", 's', "removeWasDeleteRequest(VCommunicationChannel)",
        [] { VComponentCommunication::emitRemoveWasDeleteRequest(s_channel); }, nullptr },
    { "bus", 's', "questForNewAllowedUserData(VContact)",
        [] { VComponentCommunication::emitQuestForNewAllowedUserData(s_contact); }, nullptr },
    { "bus", 's', "requestAuthorization(VCommunicationChannel,QString)",
        [] { VComponentCommunication::emitRequestAuthorization(s_channel, "hi"); }, nullptr },
    { "bus", 's', "allowAuthorization(VCommunicationChannel)",
        [] { VComponentCommunication::emitAllowAuthorization(s_channel); }, nullptr },
    { "bus", 's', "rejectAuthorization(VCommunicationChannel,QString)",
        [] { VComponentCommunication::emitRejectAuthorization(s_channel, "no"); }, nullptr },
    { "bus", 's', "openPanel(VComponentCommunication::VVorlynPanel,bool)",
        [] { VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpRss, true); },
        nullptr },
    { "bus", 's', "openTab(QString,bool)",
        [] { VComponentCommunication::emitOpenTab("twitter", false); }, nullptr },
    { "bus", 's', "atWebDriveGalleriesChanged(quint64,QStringList,QStringList)",
        [] { VComponentCommunication::webDriveGalleriesChanged(1, {}, {}); }, nullptr },
    { "bus", 's', "atShowWebDriveGalleries(VContact,QWidget*,bool,QString*)",
        [] { VComponentCommunication::showWebDriveGalleries(s_contact, nullptr, true, nullptr); },
        nullptr },
    { "bus", 's', "atPostWebDriveGallery(quint64,QString)",
        [] { VComponentCommunication::postWebDriveGallery(2, "g"); }, nullptr },
    { "bus", 's', "atMultiChatChanged(QList<VContact>,QList<VContact>)",
        [] { VComponentCommunication::emitMultiChatChanged({}, {}); }, nullptr },
    { "bus", 's', "goBackToContactList()",
        [] { VComponentCommunication::emitGoBackToContactList(); }, nullptr },
    { "bus", 's', "rippleOpenActionMenu(VCommunicationChannel)",
        [] { VComponentCommunication::emitRippleOpenActionMenu(s_channel); }, nullptr },
    { "bus", 's', "rippleGoTo(int)", [] { VComponentCommunication::emitRippleGoTo(3); }, nullptr },
    { "bus", 's', "rippleAddContact(VComponentCommunication::AddContactHandler)",
        [] { VComponentCommunication::emitRippleAddContact(VComponentCommunication::MailHandler); },
        nullptr },
    { "bus", 's', "rippleSmsChangeNumber(VCommunicationChannel)",
        [] { VComponentCommunication::emitRippleSmsChangeNumber(s_channel); }, nullptr },
    { "bus", 's', "rippleSendPicture(VCommunicationChannel)",
        [] { VComponentCommunication::emitRippleSendPicture(s_channel); }, nullptr },
    { "bus", 's', "rippleSendScreenshot(VCommunicationChannel)",
        [] { VComponentCommunication::emitRippleSendScreenshot(s_channel); }, nullptr },
    { "bus", 's', "rippleGoToWidget(quint16,qint32)",
        [] { VComponentCommunication::emitRippleGoToWidget(7, 1); }, nullptr },
    { "bus", 's', "rippleGoToWidget(VCommunicationChannel,quint16,qint32)",
        [] { VComponentCommunication::emitRippleGoToWidget(s_channel, 7, 1); }, nullptr },
    { "bus", 's', "rippleContactVoipStatus(int)",
        [] { VComponentCommunication::emitRippleContactVoipStatus(2); }, nullptr },
    { "bus", 's',
        "rippleGetContactDataFrame(QWidget*,VComponentCommunication::AddContactHandler,VContact)",
        [] {
            VComponentCommunication::emitRippleGetContactDataFrame(
                nullptr, VComponentCommunication::VoipAddContact, s_contact);
        },
        nullptr },
    { "bus", 's', "rippleInformationPage()",
        [] { VComponentCommunication::emitRippleInformationPage(); }, nullptr },
    { "bus", 's', "rippleSystemMail(VCommunicationChannel)",
        [] { VComponentCommunication::emitRippleSystemMail(s_channel); }, nullptr },
    { "bus", 's', "startPlugin(quint16)", [] { VComponentCommunication::emitStartPlugin(61442); },
        nullptr },
    { "bus", 's', "pluginStarted(quint16)",
        [] { VComponentCommunication::emitPluginStarted(61442); }, nullptr },
    { "bus", 's', "unloadPlugin(quint16)", [] { VComponentCommunication::emitUnloadPlugin(1); },
        nullptr },
    { "bus", 's', "showAdvertisementText(QString)",
        [] { VComponentCommunication::emitShowAdvertisementText("ad"); }, nullptr },
    { "bus", 's', "openAdvertisement()", [] { VComponentCommunication::emitOpenAdvertisement(); },
        nullptr },
    { "bus", 's', "fetchAdvertisement()", [] { VComponentCommunication::emitFetchAdvertisement(); },
        nullptr },
    { "bus", 's', "missedCallsChanged(int)",
        [] { VComponentCommunication::emitMissedCallsChanged(4); }, nullptr },
    { "bus", 's', "onComposeContactToolTip(VContact,QString&)",
        [] { VComponentCommunication::composeContactToolTip(s_contact); }, nullptr },
    { "bus", 's', "receiveSingleScreenshoot(VContactList,QPixmap,QString,VContact)",
        [] {
            VComponentCommunication::emitReceiveSingleScreenshoot({}, QPixmap(), "t", s_contact);
        },
        nullptr },
    { "bus", 's', "activateSingleScreenshoot(VContactList,QString)",
        [] { VComponentCommunication::emitActivateSingleScreenshoot({}, "t"); }, nullptr },
    { "bus", 's', "receiveFileTransfer(VContact,QString,int)",
        [] { VComponentCommunication::emitReceiveFileTransfer(s_contact, "f", 1); }, nullptr },
    { "bus", 's', "sendFileTransfer(VContact,QString,int)",
        [] { VComponentCommunication::emitSendFileTransfer(s_contact, "f", 1); }, nullptr },
    { "bus", 's', "activateFile(VContact,QString,int)",
        [] { VComponentCommunication::emitActivateFile(s_contact, "f", 1); }, nullptr },
    { "bus", 's',
        "sendFilesWithOfflineFt(QStringList,VContactList,const QObject*,const char*,const "
        "char*,const char*,const char*,qint64)",
        [] {
            VComponentCommunication::emitSendFilesWithOfflineFt(
                {}, {}, nullptr, "2a(int)", "2b(int)", "1c(QStringList)", "1d()", 2592000);
        },
        nullptr },
    { "bus", 's',
        "newConference(QList<VContact>,int,QList<VComponentCommunication::AdditionalParam>)",
        [] { VComponentCommunication::emitNewConference({}, 1, {}); }, nullptr },
    { "bus", 's', "leaveConference(QString)",
        [] { VComponentCommunication::emitLeaveConference("c"); }, nullptr },
    { "bus", 's', "inviteToConference(QString,QList<VContact>)",
        [] { VComponentCommunication::emitInviteToConference("c", {}); }, nullptr },
    { "bus", 's', "joinConference(QString)",
        [] { VComponentCommunication::emitJoinConference("c"); }, nullptr },
    { "bus", 's', "inviteToCurrentConference(QList<VContact>)",
        [] { VComponentCommunication::emitInviteToCurrentConference(QList<VContact>()); },
        nullptr },
    { "bus", 's', "inviteToCurrentConference(VContact)",
        [] { VComponentCommunication::emitInviteToCurrentConference(s_contact); }, nullptr },
    { "bus", 's',
        "conferenceInvitation(VContact,QString,int,QList<VComponentCommunication::"
        "AdditionalParam>)",
        [] { VComponentCommunication::emitConferenceInvitation(s_contact, "c", 2, {}); }, nullptr },
    { "bus", 's', "conferenceIntitialized(QString)",
        [] { VComponentCommunication::emitConferenceIntitialized("c"); }, nullptr },
    { "bus", 's', "intitializeConferenceFailed()",
        [] { VComponentCommunication::emitIntitializeConferenceFailed(); }, nullptr },
    { "bus", 's', "conferenceDone(QString)",
        [] { VComponentCommunication::emitConferenceDone("c"); }, nullptr },
    { "bus", 's', "playSound(QString)", [] { VComponentCommunication::emitPlaySound("x.wav"); },
        nullptr },
    { "bus", 's', "openMultiCommunicationDialog()", nullptr, nullptr },
    { "bus", 's', "sendChatMessage(VContact,QString)",
        [] { VComponentCommunication::emitSendChatMessage(s_contact, "hello"); }, nullptr },
    { "bus", 's', "pauseUpdater()", [] { VComponentCommunication::emitPauseUpdater(); }, nullptr },
    { "bus", 's', "stopUpdater()", [] { VComponentCommunication::emitStopUpdater(); }, nullptr },
    { "bus", 's', "updateProgress(int)", [] { VComponentCommunication::emitUpdaterProgress(50); },
        nullptr },
    { "bus", 's', "removeUpdaterProgress()",
        [] { VComponentCommunication::emitRemoveUpdaterProgress(); }, nullptr },
    { "bus", 's', "atSettingsChanged()", [] { VComponentCommunication::emitSettingsChanged(); },
        nullptr },
    { "bus", 's', "newSocialNet(Im::RovedavovProtocol)",
        [] { VComponentCommunication::emitNewSocialNet(Im::Twitter); }, nullptr },
    { "bus", 's', "atUsersChoiceColorChanged()",
        [] { VComponentCommunication::emitUsersChoiceColorChanged(); }, nullptr },
    { "bus", 's', "playVorlynSound(VComponentCommunication::VorlynSound)",
        [] { VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsBalloon); },
        nullptr },
    { "bus", 's', "stopPlayingVorlynSound(VComponentCommunication::VorlynSound)",
        [] {
            VComponentCommunication::emitStopPlayingVorlynSound(VComponentCommunication::vsBalloon);
        },
        nullptr },
    { "bus", 's', "stopPlayingAllVorlynSounds()",
        [] { VComponentCommunication::emitStopPlayingAllVorlynSounds(); }, nullptr },
    { "bus", 's', "atAdvertiseVorlynProduct(qint32)",
        [] {
            VComponentCommunication::emitAdvertiseVorlynProduct(
                VComponentCommunication::vpaiVideoChat);
        },
        nullptr },
    { "bus", 's', "sendStat(int,QList<quint32>,QString)",
        [] { VComponentCommunication::emitSendStat(1, { 2u }, "x"); }, nullptr },
    { "bus", 's', "sendStat(int,QList<quint32>)",
        [] { VComponentCommunication::emitSendStat(1, { 2u }); },
        "sendStat(int,QList<quint32>,QString)" },
    { "bus", 'l', "setKnownVorlynUserReady(bool)", nullptr, nullptr },
    { "bus", 'l', "setKnownVorlynUserReady()", nullptr, nullptr },
    { "bus", 'l', "setOwnUserDataReady(bool)", nullptr, nullptr },
    { "bus", 'l', "setOwnUserDataReady()", nullptr, nullptr },

    // The feature launcher
    { "launcher", 's', "openChat(VCommunicationChannel)",
        [] { VComponentLauncher::emitOpenChat(s_channel); }, nullptr },
    { "launcher", 's', "openChat(QList<VCommunicationChannel>)", nullptr, nullptr },
    { "launcher", 's', "openMultiMessageChat(VContactList)",
        [] { VComponentLauncher::emitOpenMultiMessageChat(VContactList { s_contact }); }, nullptr },
    { "launcher", 's', "openMultiMessageChat()",
        [] { VComponentLauncher::emitOpenMultiMessageChat(); },
        "openMultiMessageChat(VContactList)" },
    { "launcher", 's', "openWebfolder(VContact)",
        [] { VComponentLauncher::emitOpenWebfolder(s_contact); }, nullptr },
    { "launcher", 's', "openWebfolder()", [] { VComponentLauncher::emitOpenWebfolder(); },
        "openWebfolder(VContact)" },
    { "launcher", 's', "openSms(VCommunicationChannel)",
        [] { VComponentLauncher::emitOpenSms(s_channel); }, nullptr },
    { "launcher", 's', "openSms()", [] { VComponentLauncher::emitOpenSms(); }, nullptr },
    { "launcher", 's', "openSmsWithCustomNumber(VContact)",
        [] { VComponentLauncher::emitOpenSmsWithCustomNumber(s_contact); }, nullptr },
    { "launcher", 's', "openPhone(VCommunicationChannel)",
        [] { VComponentLauncher::emitOpenPhone(s_channel); }, nullptr },
    { "launcher", 's', "openPhoneWithCustomNumber(VContact)",
        [] { VComponentLauncher::emitOpenPhoneWithCustomNumber(s_contact); }, nullptr },
    { "launcher", 's', "openFt(VCommunicationChannel)",
        [] { VComponentLauncher::emitOpenFt(s_channel); }, nullptr },
    { "launcher", 's', "openDiscussion(quint64)",
        [] { VComponentLauncher::emitOpenDiscussion(12); }, nullptr },
    { "launcher", 's', "openDiscussion()", [] { VComponentLauncher::emitOpenDiscussion(); },
        "openDiscussion(quint64)" },
    { "launcher", 's', "openRss()", [] { VComponentLauncher::emitOpenRss(); }, nullptr },
    { "launcher", 's', "openPayment(VComponentLauncher::PaymentDestination)",
        [] { VComponentLauncher::emitOpenPayment(VComponentLauncher::ChargeUp); }, nullptr },
    { "launcher", 's', "openConference()", [] { VComponentLauncher::emitOpenConference(); },
        nullptr },
    { "launcher", 's', "openMediaCenter()", [] { VComponentLauncher::emitOpenMediaCenter(); },
        nullptr },
    { "launcher", 's', "openInfoCenter(VContact,vorlyn::VComponentLauncher::InfoCenterWidget)",
        [] {
            VComponentLauncher::emitOpenInfoCenter(VContact(-1), VComponentLauncher::MissedCalls);
        },
        nullptr },
    { "launcher", 's', "openEmail()", [] { VComponentLauncher::emitOpenEmail(); }, nullptr },
    { "launcher", 's', "openEmail(VCommunicationChannel,VComponentLauncher::EmailHandler)",
        [] { VComponentLauncher::emitOpenEmail(s_channel, VComponentLauncher::SendFileLink); },
        nullptr },
    { "launcher", 's', "openWebWidget()", [] { VComponentLauncher::emitOpenWebWidget(); },
        nullptr },
    { "launcher", 's', "createWebWidget(QString,bool,const QObject*,const char*,bool,bool)",
        [] { VComponentLauncher::emitCreateWebWidget("w", true, nullptr, "1x()", false, true); },
        nullptr },
    { "launcher", 's', "openRequestAuthorizationDialog(VContact)",
        [] { VComponentLauncher::emitOpenRequestAuthorizationDialog(s_contact); }, nullptr },
    { "launcher", 's', "openRequestAuthorizationDialog(VCommunicationChannel,QString)",
        [] { VComponentLauncher::emitOpenRequestAuthorizationDialog(s_channel, "please"); },
        nullptr },
    { "launcher", 's', "openPostiveAuthorizationReplyDialog(VCommunicationChannel)",
        [] { VComponentLauncher::emitOpenPostiveAuthorizationReplyDialog(s_channel); }, nullptr },
    { "launcher", 's', "openNegativeAuthorizationReplyDialog(VCommunicationChannel,QString)",
        [] { VComponentLauncher::emitOpenNegativeAuthorizationReplyDialog(s_channel, "no"); },
        nullptr },
    { "launcher", 's', "openDeleteContactNoteDialog(VCommunicationChannel,QString)", nullptr,
        nullptr },
    { "launcher", 's', "openDeleteContactDialog(VContact)",
        [] { VComponentLauncher::emitOpenDeleteContactDialog(s_contact); }, nullptr },
    { "launcher", 's', "openOwnProfileDialog(VComponentLauncher::OwnProfileWidget)",
        [] { VComponentLauncher::emitOpenOwnProfileDialog(VComponentLauncher::OwnProfilePage); },
        nullptr },
    { "launcher", 's', "openExtendedProfilePage(vprotocol_extendedprofile::ProfileType)",
        [] {
            VComponentLauncher::emitOpenExtendedProfilePage(
                vprotocol_extendedprofile::SingleProfile);
        },
        nullptr },
    { "launcher", 's', "openAdressManager(VContact)",
        [] { VComponentLauncher::emitOpenAdressManager(s_contact); }, nullptr },
    { "launcher", 's', "openAdressManager()", [] { VComponentLauncher::emitOpenAdressManager(); },
        "openAdressManager(VContact)" },
    { "launcher", 's', "openEditTagDialog(VContact)",
        [] { VComponentLauncher::emitOpenEditTagDialog(s_contact); }, nullptr },
    { "launcher", 's', "openSettingsDialog(int)",
        [] { VComponentLauncher::emitOpenSettingsDialog(4); }, nullptr },
    { "launcher", 's', "openInviteFriendsDialog()",
        [] { VComponentLauncher::emitOpenInvitefriendsDialog(); }, nullptr },
    { "launcher", 's', "openImportDialog()", [] { VComponentLauncher::emitOpenImportDialog(); },
        nullptr },
    { "launcher", 's', "openSlideshow(QList<VContact>)",
        [] { VComponentLauncher::emitOpenSlideshow(s_contact); }, nullptr },
    { "launcher", 's', "openSlideshowWithScreenshot(QList<VContact>)",
        [] { VComponentLauncher::emitOpenSlideshowWithScreenshot(QList<VContact>()); }, nullptr },
    { "launcher", 's', "openGallerySender(VContact)",
        [] { VComponentLauncher::emitOpenGallerySender(s_contact); }, nullptr },
    { "launcher", 's', "openGallerySenderWithScreenshot(VContact)",
        [] { VComponentLauncher::emitOpenGallerySenderWithScreenshot(s_contact); }, nullptr },
    { "launcher", 's', "openCreateNewGalleryWizard()",
        [] { VComponentLauncher::emitOpenCreateNewGalleryWizard(); }, nullptr },
    { "launcher", 's', "openProfilePage(VContact)",
        [] { VComponentLauncher::emitOpenProfilePage(s_contact); }, nullptr },
    { "launcher", 's', "openVideoChat(VContact,bool)",
        [] { VComponentLauncher::emitOpenVideoChat(s_contact, true); }, nullptr },
    { "launcher", 's', "openVideoChat(VContact)",
        [] { VComponentLauncher::emitOpenVideoChat(s_contact); }, "openVideoChat(VContact,bool)" },
    { "launcher", 's',
        "openSearchContactDialog(bool,bool,QString,vprotocol_extendedprofile::ProfileType)",
        [] { VComponentLauncher::emitOpenTwirlChatSearch(); }, nullptr },
    { "launcher", 's',
        "openAddImcommAccountDialog(QWidget*,Vo::CommunicationChannelType,QObject*,const char*)",
        [] {
            VComponentLauncher::emitOpenAddImcommAccountDialog(
                nullptr, Vo::MsnRovedavov, nullptr, "1x()");
        },
        nullptr },
    { "launcher", 's', "openImcommWarning(Im::ErrorCode,QString)",
        [] { VComponentLauncher::emitOpenImcommWarning(Im::WrongLoginData, "a@b"); }, nullptr },
    { "launcher", 's', "closeMainApplication()",
        [] { VComponentLauncher::emitCloseMainApplication(); }, nullptr },
    { "launcher", 's', "startDesktopSharingSession(VContactList)",
        [] { VComponentLauncher::emitStartDesktopSharingSession({}); }, nullptr },
    { "launcher", 'l', "slotMail(QUrl)", nullptr, nullptr },
};

} // namespace

// Records which signal reached it.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    QList<int> received; // method indexes of the signals that arrived

public Q_SLOTS:
    void record() { received << senderSignalIndex(); }

Q_SIGNALS:
    void fire(bool flag);
    void fire();
    void fireUrl(const QUrl &url);
};

class tst_ComponentSignatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void resolvesEverySignature_data();
    void resolvesEverySignature();
    void raisersEmitTheirOwnSignal_data();
    void raisersEmitTheirOwnSignal();
    void everySignalIsInTheTable();
};

void tst_ComponentSignatures::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void tst_ComponentSignatures::resolvesEverySignature_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(s_rows)); ++i)
        QTest::addRow("%s %s", s_rows[i].object, s_rows[i].signature) << i;
}

static QObject *tstComponentSignaturesObject(const SignatureRow &row)
{
    if (qstrcmp(row.object, "bus") == 0)
        return VComponentCommunication::instance();
    return VComponentLauncher::instance();
}

void tst_ComponentSignatures::resolvesEverySignature()
{
    QFETCH(int, row);
    const SignatureRow &entry = s_rows[row];
    QObject *object = tstComponentSignaturesObject(entry);
    SignalRecorder recorder;
    QMetaObject::Connection connection;
    if (entry.kind == 's') {
        const QByteArray signal = QByteArray("2") + entry.signature;
        connection = QObject::connect(object, signal.constData(), &recorder, SLOT(record()));
        QVERIFY(connection);
        QCOMPARE(object->metaObject()
                     ->method(object->metaObject()->indexOfSignal(
                         QMetaObject::normalizedSignature(entry.signature).constData()))
                     .methodType(),
            QMetaMethod::Signal);
    } else {
        const QByteArray slot = QByteArray("1") + entry.signature;
        const char *signal = qstrcmp(entry.signature, "slotMail(QUrl)") == 0
            ? SIGNAL(fireUrl(QUrl))
            : (QByteArray(entry.signature).endsWith("()") ? SIGNAL(fire()) : SIGNAL(fire(bool)));
        connection = QObject::connect(&recorder, signal, object, slot.constData());
        QVERIFY(connection);
    }
    QVERIFY(QObject::disconnect(connection));
}

void tst_ComponentSignatures::raisersEmitTheirOwnSignal_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(s_rows)); ++i) {
        if (s_rows[i].raise)
            QTest::addRow("%s %s", s_rows[i].object, s_rows[i].signature) << i;
    }
}

void tst_ComponentSignatures::raisersEmitTheirOwnSignal()
{
    QFETCH(int, row);
    const SignatureRow &entry = s_rows[row];
    QObject *object = tstComponentSignaturesObject(entry);
    // A receiver on every signal of the object: the raiser must reach exactly one.
    SignalRecorder recorder;
    const QMetaObject *meta = object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        QVERIFY(QObject::connect(object, method, &recorder,
            recorder.metaObject()->method(recorder.metaObject()->indexOfSlot("record()"))));
    }
    recorder.received.clear(); // the bus told of its new receivers
    entry.raise();
    const int expected = meta->indexOfSignal(
        QMetaObject::normalizedSignature(entry.emittedAs ? entry.emittedAs : entry.signature)
            .constData());
    QVERIFY(expected >= 0);
    // A defaulted signature shares its receivers with the full one, so both listeners fire.
    QVERIFY(!recorder.received.isEmpty());
    for (const int received : std::as_const(recorder.received))
        QCOMPARE(
            meta->method(received).methodSignature(), meta->method(expected).methodSignature());
    QObject::disconnect(object, nullptr, &recorder, nullptr);
}

// The table above is the interface: a signal of either object that it does not name fails.
void tst_ComponentSignatures::everySignalIsInTheTable()
{
    for (const char *name : { "bus", "launcher" }) {
        const SignatureRow probe { name, 's', "", nullptr, nullptr };
        const QMetaObject *meta = tstComponentSignaturesObject(probe)->metaObject();
        QSet<int> listed;
        for (const SignatureRow &row : s_rows) {
            if (qstrcmp(row.object, name) != 0)
                continue;
            const QByteArray signature = QMetaObject::normalizedSignature(row.signature);
            const int index = row.kind == 's' ? meta->indexOfSignal(signature.constData())
                                              : meta->indexOfSlot(signature.constData());
            QVERIFY2(index >= 0, row.signature);
            listed << index;
        }
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal
                && method.methodType() != QMetaMethod::Slot)
                continue;
            QVERIFY2(listed.contains(i), method.methodSignature().constData());
        }
    }
}

QTEST_MAIN(tst_ComponentSignatures)

#include "tst_componentsignatures.moc"
