#include "vcomponentcommunication.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QPointer>
#include <QWidget>

namespace vorlyn {

bool VComponentCommunication::s_knownVorlynUserReady = false;
bool VComponentCommunication::s_ownUserDataReady = false;
QSet<VCommunicationChannel> VComponentCommunication::s_readyForImCommContacts;

namespace {

QPointer<VComponentCommunication> s_vComponentCommunicationInstance;

} // namespace

VComponentCommunication::VComponentCommunication(QObject *parent)
    : QObject(parent)
{ }

VComponentCommunication *VComponentCommunication::instance()
{
    if (s_vComponentCommunicationInstance.isNull())
        s_vComponentCommunicationInstance
            = new VComponentCommunication(QCoreApplication::instance());
    return s_vComponentCommunicationInstance.data();
}

int VComponentCommunication::receivers(const char *signal) const
{
    return QObject::receivers(signal);
}

bool VComponentCommunication::knownVorlynUserReady()
{
    return s_knownVorlynUserReady;
}

bool VComponentCommunication::ownUserDataReady()
{
    return s_ownUserDataReady;
}

bool VComponentCommunication::isReadyForImCommContacts(const VCommunicationChannel &channel)
{
    return s_readyForImCommContacts.contains(channel);
}

void VComponentCommunication::setKnownVorlynUserReady(bool ready)
{
    s_knownVorlynUserReady = ready;
    emit knownVorlynUserAreReady();
}

void VComponentCommunication::setOwnUserDataReady(bool ready)
{
    s_ownUserDataReady = ready;
    emit ownUserDataAreReady();
}

QString VComponentCommunication::composeContactToolTip(const VContact &contact)
{
    QString text;
    emit instance()->onComposeContactToolTip(contact, text);
    return text;
}

void VComponentCommunication::emitSignOut()
{
    VDEBUG("core") << "emitSignOut";
    s_knownVorlynUserReady = false;
    s_readyForImCommContacts.clear();
    emit instance()->signOut();
}

void VComponentCommunication::emitRippleOpenActionMenu(const VContact &contact)
{
    QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
    types << Vo::VorlynExtendedProfile << Vo::LandlinePhone << Vo::MobilePhone << Vo::Email;
    emit instance()->rippleOpenActionMenu(contact.defaultCommunicationChannel(types));
}

// --- Receiver counts --------------------------------------------------------------------------
//
// Qt calls the two hooks after it has changed the connection. A disconnect of everything (no
// signal named) arrives as an invalid method: then every signal whose count differs from the
// one last reported is reported.

void VComponentCommunication::connectNotify(const QMetaMethod &signal)
{
    if (!signal.isValid()) {
        reportAllReceivers(true);
        return;
    }
    if (signal == QMetaMethod::fromSignal(&VComponentCommunication::atSignalReceiversChanged)) {
        reportAllReceivers(false);
        return;
    }
    reportReceivers(signal, true);
}

void VComponentCommunication::disconnectNotify(const QMetaMethod &signal)
{
    if (!signal.isValid()) {
        reportAllReceivers(true);
        return;
    }
    if (signal == QMetaMethod::fromSignal(&VComponentCommunication::atSignalReceiversChanged))
        return;
    // Qt also calls this from a receiver's destructor while it holds a connection lock that
    // receivers() may need again (the locks are shared by hashed object address), so asking
    // Qt here can deadlock. Count down from the last report now, and settle every count from
    // Qt's own numbers once the event loop runs.
    const QByteArray signature = "2" + signal.methodSignature();
    int before = 0;
    int count = 0;
    {
        QMutexLocker locker(&m_countMutex);
        before = m_reportedCounts.value(signal.methodIndex(), 1);
        count = qMax(0, before - 1);
        m_reportedCounts.insert(signal.methodIndex(), count);
    }
    emit atSignalReceiversChanged(signature.constData(), before, count);
    QMetaObject::invokeMethod(
        this, [this]() { reportAllReceivers(true); }, Qt::QueuedConnection);
}

void VComponentCommunication::reportReceivers(const QMetaMethod &signal, bool connected)
{
    const QByteArray signature = "2" + signal.methodSignature();
    const int count = QObject::receivers(signature.constData());
    const int before = connected ? count - 1 : count + 1;
    {
        QMutexLocker locker(&m_countMutex);
        m_reportedCounts.insert(signal.methodIndex(), count);
    }
    emit atSignalReceiversChanged(signature.constData(), before, count);
}

// With onlyChanged, reports the signals whose count moved since the last report (old, new);
// otherwise every signal in use with its count as both numbers, for a new listener.
void VComponentCommunication::reportAllReceivers(bool onlyChanged)
{
    const QMetaObject *meta = metaObject();
    const QMetaMethod own
        = QMetaMethod::fromSignal(&VComponentCommunication::atSignalReceiversChanged);
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method == own)
            continue;
        const QByteArray signature = "2" + method.methodSignature();
        const int count = QObject::receivers(signature.constData());
        int before = count;
        {
            QMutexLocker locker(&m_countMutex);
            before = m_reportedCounts.value(i, 0);
            m_reportedCounts.insert(i, count);
        }
        if (onlyChanged) {
            if (before != count)
                emit atSignalReceiversChanged(signature.constData(), before, count);
        } else if (count > 0) {
            emit atSignalReceiversChanged(signature.constData(), count, count);
        }
    }
}

// --- Forwarding raisers ----------------------------------------------------------------------

void VComponentCommunication::emitSignIn(const QString &user)
{
    emit instance()->signIn(user);
}

void VComponentCommunication::emitRemoveAuthorizationRequest(const VCommunicationChannel &channel)
{
    emit instance()->removeAuthorizationRequest(channel);
}

void VComponentCommunication::emitRemoveWasDeleteRequest(const VCommunicationChannel &channel)
{
    emit instance()->removeWasDeleteRequest(channel);
}

void VComponentCommunication::emitQuestForNewAllowedUserData(const VContact &contact)
{
    emit instance()->questForNewAllowedUserData(contact);
}

void VComponentCommunication::emitRequestAuthorization(
    const VCommunicationChannel &channel, const QString &text)
{
    emit instance()->requestAuthorization(channel, text);
}

void VComponentCommunication::emitAllowAuthorization(const VCommunicationChannel &channel)
{
    emit instance()->allowAuthorization(channel);
}

void VComponentCommunication::emitRejectAuthorization(
    const VCommunicationChannel &channel, const QString &text)
{
    emit instance()->rejectAuthorization(channel, text);
}

void VComponentCommunication::emitOpenPanel(VComponentCommunication::VVorlynPanel panel, bool flag)
{
    emit instance()->openPanel(panel, flag);
}

void VComponentCommunication::emitOpenTab(const QString &tab, bool flag)
{
    emit instance()->openTab(tab, flag);
}

void VComponentCommunication::webDriveGalleriesChanged(
    quint64 id, const QStringList &galleries, const QStringList &otherGalleries)
{
    emit instance()->atWebDriveGalleriesChanged(id, galleries, otherGalleries);
}

void VComponentCommunication::showWebDriveGalleries(
    const VContact &contact, QWidget *parent, bool flag, QString *text)
{
    emit instance()->atShowWebDriveGalleries(contact, parent, flag, text);
}

void VComponentCommunication::postWebDriveGallery(quint64 id, const QString &text)
{
    emit instance()->atPostWebDriveGallery(id, text);
}

void VComponentCommunication::emitMultiChatChanged(
    const QList<VContact> &first, const QList<VContact> &second)
{
    emit instance()->atMultiChatChanged(first, second);
}

void VComponentCommunication::emitGoBackToContactList()
{
    emit instance()->goBackToContactList();
}

void VComponentCommunication::emitRippleOpenActionMenu(const VCommunicationChannel &channel)
{
    emit instance()->rippleOpenActionMenu(channel);
}

void VComponentCommunication::emitRippleGoTo(int page)
{
    emit instance()->rippleGoTo(page);
}

void VComponentCommunication::emitRippleAddContact(
    VComponentCommunication::AddContactHandler handler)
{
    emit instance()->rippleAddContact(handler);
}

void VComponentCommunication::emitRippleSmsChangeNumber(const VCommunicationChannel &channel)
{
    emit instance()->rippleSmsChangeNumber(channel);
}

void VComponentCommunication::emitRippleSendPicture(const VCommunicationChannel &channel)
{
    emit instance()->rippleSendPicture(channel);
}

void VComponentCommunication::emitRippleSendScreenshot(const VCommunicationChannel &channel)
{
    emit instance()->rippleSendScreenshot(channel);
}

void VComponentCommunication::emitRippleGoToWidget(quint16 applicationId, qint32 index)
{
    emit instance()->rippleGoToWidget(applicationId, index);
}

void VComponentCommunication::emitRippleGoToWidget(
    const VCommunicationChannel &channel, quint16 applicationId, qint32 index)
{
    emit instance()->rippleGoToWidget(channel, applicationId, index);
}

void VComponentCommunication::emitRippleContactVoipStatus(int status)
{
    emit instance()->rippleContactVoipStatus(status);
}

void VComponentCommunication::emitRippleGetContactDataFrame(
    QWidget *parent, VComponentCommunication::AddContactHandler handler, const VContact &contact)
{
    emit instance()->rippleGetContactDataFrame(parent, handler, contact);
}

void VComponentCommunication::emitRippleInformationPage()
{
    emit instance()->rippleInformationPage();
}

void VComponentCommunication::emitRippleSystemMail(const VCommunicationChannel &channel)
{
    emit instance()->rippleSystemMail(channel);
}

void VComponentCommunication::emitStartPlugin(quint16 applicationId)
{
    emit instance()->startPlugin(applicationId);
}

void VComponentCommunication::emitPluginStarted(quint16 applicationId)
{
    emit instance()->pluginStarted(applicationId);
}

void VComponentCommunication::emitUnloadPlugin(quint16 applicationId)
{
    emit instance()->unloadPlugin(applicationId);
}

void VComponentCommunication::emitShowAdvertisementText(const QString &text)
{
    emit instance()->showAdvertisementText(text);
}

void VComponentCommunication::emitOpenAdvertisement()
{
    emit instance()->openAdvertisement();
}

void VComponentCommunication::emitFetchAdvertisement()
{
    emit instance()->fetchAdvertisement();
}

void VComponentCommunication::emitMissedCallsChanged(int count)
{
    emit instance()->missedCallsChanged(count);
}

void VComponentCommunication::emitReceiveSingleScreenshoot(const VContactList &recipients,
    const QPixmap &picture, const QString &text, const VContact &sender)
{
    emit instance()->receiveSingleScreenshoot(recipients, picture, text, sender);
}

void VComponentCommunication::emitActivateSingleScreenshoot(
    const VContactList &contacts, const QString &text)
{
    emit instance()->activateSingleScreenshoot(contacts, text);
}

void VComponentCommunication::emitReceiveFileTransfer(
    const VContact &contact, const QString &file, int number)
{
    emit instance()->receiveFileTransfer(contact, file, number);
}

void VComponentCommunication::emitSendFileTransfer(
    const VContact &contact, const QString &file, int number)
{
    emit instance()->sendFileTransfer(contact, file, number);
}

void VComponentCommunication::emitActivateFile(
    const VContact &contact, const QString &file, int number)
{
    emit instance()->activateFile(contact, file, number);
}

void VComponentCommunication::emitSendFilesWithOfflineFt(const QStringList &files,
    const VContactList &recipients, const QObject *requester, const char *preparingProgress,
    const char *sendingProgress, const char *linksSlot, const char *failureSlot, qint64 value)
{
    emit instance()->sendFilesWithOfflineFt(files, recipients, requester, preparingProgress,
        sendingProgress, linksSlot, failureSlot, value);
}

void VComponentCommunication::emitNewConference(const QList<VContact> &contacts, int kind,
    const QList<VComponentCommunication::AdditionalParam> &params)
{
    emit instance()->newConference(contacts, kind, params);
}

void VComponentCommunication::emitLeaveConference(const QString &id)
{
    emit instance()->leaveConference(id);
}

void VComponentCommunication::emitInviteToConference(
    const QString &id, const QList<VContact> &contacts)
{
    emit instance()->inviteToConference(id, contacts);
}

void VComponentCommunication::emitJoinConference(const QString &id)
{
    emit instance()->joinConference(id);
}

void VComponentCommunication::emitInviteToCurrentConference(const QList<VContact> &contacts)
{
    emit instance()->inviteToCurrentConference(contacts);
}

void VComponentCommunication::emitInviteToCurrentConference(const VContact &contact)
{
    emit instance()->inviteToCurrentConference(contact);
}

void VComponentCommunication::emitConferenceInvitation(const VContact &inviter, const QString &id,
    int kind, const QList<VComponentCommunication::AdditionalParam> &params)
{
    emit instance()->conferenceInvitation(inviter, id, kind, params);
}

void VComponentCommunication::emitConferenceIntitialized(const QString &id)
{
    emit instance()->conferenceIntitialized(id);
}

void VComponentCommunication::emitIntitializeConferenceFailed()
{
    emit instance()->intitializeConferenceFailed();
}

void VComponentCommunication::emitConferenceDone(const QString &id)
{
    emit instance()->conferenceDone(id);
}

void VComponentCommunication::emitPlaySound(const QString &file)
{
    emit instance()->playSound(file);
}

void VComponentCommunication::emitSendChatMessage(const VContact &contact, const QString &text)
{
    emit instance()->sendChatMessage(contact, text);
}

void VComponentCommunication::emitPauseUpdater()
{
    emit instance()->pauseUpdater();
}

void VComponentCommunication::emitStopUpdater()
{
    emit instance()->stopUpdater();
}

void VComponentCommunication::emitUpdaterProgress(int progress)
{
    emit instance()->updateProgress(progress);
}

void VComponentCommunication::emitRemoveUpdaterProgress()
{
    emit instance()->removeUpdaterProgress();
}

void VComponentCommunication::emitSettingsChanged()
{
    emit instance()->atSettingsChanged();
}

void VComponentCommunication::emitNewSocialNet(Im::RovedavovProtocol protocol)
{
    emit instance()->newSocialNet(protocol);
}

void VComponentCommunication::emitUsersChoiceColorChanged()
{
    emit instance()->atUsersChoiceColorChanged();
}

void VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::VorlynSound sound)
{
    emit instance()->playVorlynSound(sound);
}

void VComponentCommunication::emitStopPlayingVorlynSound(VComponentCommunication::VorlynSound sound)
{
    emit instance()->stopPlayingVorlynSound(sound);
}

void VComponentCommunication::emitStopPlayingAllVorlynSounds()
{
    emit instance()->stopPlayingAllVorlynSounds();
}

void VComponentCommunication::emitAdvertiseVorlynProduct(
    VComponentCommunication::VorlynProductAdId product)
{
    emit instance()->atAdvertiseVorlynProduct(qint32(product));
}

void VComponentCommunication::emitSendStat(
    int kind, const QList<quint32> &numbers, const QString &text)
{
    emit instance()->sendStat(kind, numbers, text);
}

} // namespace vorlyn

// The signals carry QWidget pointers: the meta-object code needs the complete type, which only
// this file includes.
#include "moc_vcomponentcommunication.cpp"
