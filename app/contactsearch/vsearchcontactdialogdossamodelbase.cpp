#include "vsearchcontactdialogdossamodelbase.h"

#include "request.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactavatar.h"
#include "vcontactavatarpicturesignaler.h"
#include "vdebug.h"
#include "vextendedprofilemessages.h"
#include "vmessagebox.h"
#include "vo.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vsearchcontactdialogprofileinfodossa.h"
#include "vsearchcontactdialogview.h"

#include <algorithm>

namespace vorlyn {

VSearchContactDialogDossaModelBase::VSearchContactDialogDossaModelBase(QObject *parent)
    : QAbstractListModel(parent)
{ }

VSearchContactDialogDossaModelBase::~VSearchContactDialogDossaModelBase()
{
    qDeleteAll(m_rows);
}

int VSearchContactDialogDossaModelBase::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_countFrozen)
        return m_frozenCount;
    const int count = rowCountHint(false);
    return count < 0 ? rowCountHint(true) : count;
}

void VSearchContactDialogDossaModelBase::fetchRow(int row)
{
    Q_UNUSED(row)
}

int VSearchContactDialogDossaModelBase::rowCountHint(bool estimate) const
{
    Q_UNUSED(estimate)
    return int(m_rows.size());
}

VSearchContactDialogDossaCategory *VSearchContactDialogDossaModelBase::category() const
{
    VSearchContactDialogDossa *record = VSearchContactDialogDossa::instance();
    return record ? record->categoryForModel(this) : nullptr;
}

QVariant VSearchContactDialogDossaModelBase::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0)
        return QVariant();
    const int row = index.row();
    if (role == SearchResultFilterIdRole)
        return QVariant(qulonglong(row));

    VSearchContactDialogDossaProfile *profile = row < m_rows.size() ? m_rows.at(row) : nullptr;
    if (!profile) {
        // Fetching changes the rows: never inside a read, on the next pass of the event loop.
        if (m_rowsToFetch.isEmpty())
            QMetaObject::invokeMethod(const_cast<VSearchContactDialogDossaModelBase *>(this),
                "slotOnFetchRequestedRows", Qt::QueuedConnection);
        m_rowsToFetch.insert(row);
        return QVariant();
    }

    if (profile->isDataLoaded()) {
        switch (role) {
        case SearchResultIdRole:
            return QVariant(qint64(profile->profileId()));
        case SearchResultValidRole:
        case SearchResultCanShowProfileRole:
            return true;
        case SearchResultNameRole:
            return profile->nickname();
        case SearchResultLastLoginRole:
            return profile->lastLogin();
        case SearchResultPictureRole:
            return profile->picture();
        case SearchResultAgeRole:
            return profile->age();
        case SearchResultGenderRole:
            return profile->gender();
        case SearchResultStatusRole:
            return profile->status();
        case SearchResultCanAddRole:
            return false;
        case SearchResultCanChatRole:
            return profile->status() != Vo::ChannelOffline;
        default:
            return QVariant();
        }
    }

    // A row is asked for its data only once it is read, and only once at a time.
    if (profile->hasId())
        const_cast<VSearchContactDialogDossaModelBase *>(this)->loadProfileData(profile, true);
    switch (role) {
    case SearchResultIdRole:
        return profile->hasId() ? QVariant(qint64(profile->profileId())) : QVariant();
    case SearchResultValidRole:
    case SearchResultCanAddRole:
    case SearchResultCanChatRole:
    case SearchResultCanShowProfileRole:
        return false;
    case SearchResultNameRole:
        return tr("Just loading",
            "nickname of an extended profile which is known only by id momentarily");
    default:
        return QVariant();
    }
}

void VSearchContactDialogDossaModelBase::slotOnFetchRequestedRows()
{
    QList<int> rows = m_rowsToFetch.values();
    m_rowsToFetch.clear();
    std::sort(rows.begin(), rows.end());
    for (const int row : std::as_const(rows)) {
        if (row >= m_rows.size() || !m_rows.at(row))
            fetchRow(row);
    }
}

bool VSearchContactDialogDossaModelBase::isLoadPending(
    VSearchContactDialogDossaProfile *profile) const
{
    return m_pendingLoads.contains(profile);
}

bool VSearchContactDialogDossaModelBase::isChatPending(
    VSearchContactDialogDossaProfile *profile) const
{
    return m_pendingChats.contains(profile);
}

void VSearchContactDialogDossaModelBase::beginRowCountChange()
{
    m_frozenCount = rowCount();
    m_countFrozen = true;
}

void VSearchContactDialogDossaModelBase::endRowCountChange()
{
    const int oldCount = m_frozenCount;
    m_countFrozen = false;
    const int newCount = rowCount();
    if (oldCount == newCount) {
        emitRowsChanged(0, newCount - 1);
        return;
    }
    // The view still sees the old count while it is told what changes.
    m_countFrozen = true;
    if (newCount > oldCount) {
        beginInsertRows(QModelIndex(), oldCount, newCount - 1);
        m_countFrozen = false;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), newCount, oldCount - 1);
        m_countFrozen = false;
        endRemoveRows();
    }
    emitRowsChanged(0, newCount - 1);
}

void VSearchContactDialogDossaModelBase::emitRowsChanged(int first, int last)
{
    if (last < first)
        return;
    Q_EMIT dataChanged(index(first), index(last));
}

void VSearchContactDialogDossaModelBase::deleteProfile(VSearchContactDialogDossaProfile *profile)
{
    if (!profile)
        return;
    m_pendingLoads.remove(profile);
    m_pendingChats.remove(profile);
    delete profile;
}

void VSearchContactDialogDossaModelBase::loadProfileData(
    VSearchContactDialogDossaProfile *profile, bool smallPicture)
{
    if (!profile || m_pendingLoads.contains(profile))
        return;
    VProtocolMessage *message
        = VExtendedProfileMessages::loadProfileRequest(profile->profileId(), smallPicture);
    m_pendingLoads.insert(profile,
        VCommMain::instance().sendMessage(message, profile, this,
            SLOT(slotOnLoadProfileDataSucceeded(Request *)),
            SLOT(slotOnLoadProfileDataFailed(Request *))));
}

void VSearchContactDialogDossaModelBase::slotOnLoadProfileDataSucceeded(Request *request)
{
    bool smallPicture = true;
    if (const VProtocolMessage *asked = request->requestMessage()) {
        const QList<vprotocol::ProtocolArg> args = asked->args();
        if (args.size() >= 2 && args.at(1).variant().toUInt() != 3)
            smallPicture = false;
    }
    auto *profile = static_cast<VSearchContactDialogDossaProfile *>(request->userData());
    const auto pending = m_pendingLoads.constFind(profile);
    if (pending == m_pendingLoads.cend() || pending.value() != request) {
        // The profile left the list while its data was on the way.
        VCommMain::instance().freeRequest(request);
        return;
    }
    m_pendingLoads.erase(pending);
    const int row = int(m_rows.indexOf(profile));
    if (row < 0) {
        VCommMain::instance().freeRequest(request);
        m_pendingChats.remove(profile);
        return;
    }
    const bool complete = profile->readProfileData(request->responseMessage(), smallPicture);
    VCommMain::instance().freeRequest(request);
    // A chat waits here only once the user's own profile has been found (see below).
    const auto chat = m_pendingChats.constFind(profile);
    if (chat != m_pendingChats.cend() && !chat.value()) {
        m_pendingChats.erase(chat);
        if (complete)
            profile->openChat();
        else
            VDEBUG("contactsearch")
                << "incomplete profile data: no chat with profile" << profile->profileId();
    }
    emitRowsChanged(row, row);
}

void VSearchContactDialogDossaModelBase::slotOnLoadProfileDataFailed(Request *request)
{
    auto *profile = static_cast<VSearchContactDialogDossaProfile *>(request->userData());
    const auto pending = m_pendingLoads.constFind(profile);
    const bool tracked = pending != m_pendingLoads.cend() && pending.value() == request;
    VCommMain::instance().freeRequest(request);
    if (!tracked)
        return;
    m_pendingLoads.erase(pending);
    VDEBUG("contactsearch") << "profile data of" << profile->profileId() << "not loaded";
    const auto chat = m_pendingChats.constFind(profile);
    if (chat != m_pendingChats.cend() && !chat.value())
        m_pendingChats.erase(chat);
}

VSearchContactDialogDossaProfile *VSearchContactDialogDossaModelBase::profileAt(
    const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const QVariant id = data(index, SearchResultIdRole);
    bool ok = false;
    const qint64 profileId = id.toLongLong(&ok);
    if (!id.isValid() || !ok)
        return nullptr;
    for (VSearchContactDialogDossaProfile *profile : m_rows) {
        if (profile && profile->hasId() && profile->profileId() == profileId)
            return profile;
    }
    return nullptr;
}

void VSearchContactDialogDossaModelBase::slotOnProfile(const QModelIndex &index)
{
    VSearchContactDialogDossaProfile *profile = profileAt(index);
    if (!profile || !profile->hasId())
        return;
    // The receiver takes the info over.
    Q_EMIT signalOnProfile(new VSearchContactDialogProfileInfoDossa(profile, this, nullptr));
}

void VSearchContactDialogDossaModelBase::slotOnChat(const QModelIndex &index)
{
    VSearchContactDialogDossaProfile *profile = profileAt(index);
    if (!profile || !profile->hasId() || m_pendingChats.contains(profile))
        return;
    m_pendingChats.insert(profile, nullptr);
    checkIfOwnProfileExists(profile);
}

void VSearchContactDialogDossaModelBase::slotOnAdd(const QModelIndex &index)
{
    // Partner profiles are no contacts to add.
    Q_UNUSED(index)
}

void VSearchContactDialogDossaModelBase::slotOnZoom(const QModelIndex &index, QRect rect)
{
    VSearchContactDialogDossaProfile *profile = profileAt(index);
    if (!profile || !profile->hasId())
        return;
    if (profile->isLargePictureLoaded()) {
        VContactAvatar::zoom(VContact(-1), nullptr, rect, profile->largePicture(), nullptr, -1);
        return;
    }
    // The popup opens at once and takes the picture when it has come.
    auto *signaler = new VContactAvatarPictureSignaler(profile);
    connect(profile, &VSearchContactDialogDossaProfile::signalOnLargePictureChanged, signaler,
        &VContactAvatarPictureSignaler::signalOnLargePictureChanged, Qt::QueuedConnection);
    VContactAvatar::zoom(VContact(-1), nullptr, rect, profile->largePicture(), signaler, -1);
    loadProfileData(profile, false);
}

void VSearchContactDialogDossaModelBase::checkIfOwnProfileExists(
    VSearchContactDialogDossaProfile *profile)
{
    if (!profile)
        return;
    Request *request
        = VCommMain::instance().sendMessage(VExtendedProfileMessages::listOwnProfilesRequest(),
            profile, this, SLOT(slotOnCheckIfOwnProfileExistsSucceeded(Request *)),
            SLOT(slotOnCheckIfOwnProfileExistsFailed(Request *)));
    m_pendingChats.insert(profile, request);
}

void VSearchContactDialogDossaModelBase::slotOnCheckIfOwnProfileExistsSucceeded(Request *request)
{
    auto *profile = static_cast<VSearchContactDialogDossaProfile *>(request->userData());
    const auto chat = m_pendingChats.constFind(profile);
    if (chat == m_pendingChats.cend() || chat.value() != request) {
        VCommMain::instance().freeRequest(request);
        return;
    }
    QList<quint64> types;
    if (!VExtendedProfileMessages::readOwnProfileTypes(request->responseMessage(), &types)) {
        VDEBUG("contactsearch") << "the list of own profiles did not load: no chat";
        VCommMain::instance().freeRequest(request);
        m_pendingChats.erase(chat);
        return;
    }
    VCommMain::instance().freeRequest(request);

    const bool found = m_profileType >= 0 && types.contains(quint64(m_profileType));

    if (found) {
        if (profile->isDataLoaded() && profile->isLargePictureLoaded()) {
            m_pendingChats.erase(chat);
            profile->openChat();
        } else {
            // The chat opens when the large picture has come.
            m_pendingChats.insert(profile, nullptr);
            loadProfileData(profile, false);
        }
        return;
    }

    m_pendingChats.erase(chat);
    const int profileType = m_profileType;
    VMessageBox::information(nullptr, tr("No profile", "title of messagebox"),
        tr("You can't chat if you haven't a profile on your own.", "text of messagebox"),
        QMessageBox::Ok, QMessageBox::Ok);
    VComponentLauncher::emitOpenExtendedProfilePage(
        vprotocol_extendedprofile::ProfileType(profileType));
}

void VSearchContactDialogDossaModelBase::slotOnCheckIfOwnProfileExistsFailed(Request *request)
{
    auto *profile = static_cast<VSearchContactDialogDossaProfile *>(request->userData());
    const auto chat = m_pendingChats.constFind(profile);
    if (chat != m_pendingChats.cend() && chat.value() == request)
        m_pendingChats.erase(chat);
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
