#include "vsearchcontactdialogtargetmodel.h"

#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactavatar.h"
#include "vcontactsearchtablemodel.h"
#include "vdebug.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogprofileinfotarget.h"
#include "vsearchcontactdialogview.h"

#include <QDateTime>
#include <QPixmap>

namespace vorlyn {

namespace {
VSearchContactDialogTargetModel::Factory &targetModelFactory()
{
    static VSearchContactDialogTargetModel::Factory factory
        = [](QObject *parent) { return new VSearchContactDialogTargetModel(parent); };
    return factory;
}
} // namespace

VSearchContactDialogTargetModel::VSearchContactDialogTargetModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    auto *source = new VContactSearchTableModel(this);
    for (int column : { LocalIdColumn, NicknameColumn, ForenameColumn, SurnameColumn,
             FullNameColumn, GenderColumn, SmallPictureColumn, AgeColumn, PrivateCityColumn,
             PrivateCountryIdColumn }) {
        source->appendColumn(column);
    }
    connect(source, &VContactSearchTableModel::somethingFound, this,
        &VSearchContactDialogTargetModel::slotOnSourceSomethingFound, Qt::QueuedConnection);
    connect(source, &VContactSearchTableModel::searchEnded, this,
        &VSearchContactDialogTargetModel::slotOnSourceSearchEnded, Qt::QueuedConnection);
    setSourceModel(source);
}

VSearchContactDialogTargetModel::~VSearchContactDialogTargetModel() = default;

VSearchContactDialogTargetModel *VSearchContactDialogTargetModel::create(QObject *parent)
{
    if (!targetModelFactory()) {
        VDEBUG("search") << "no person search model is installed";
        return nullptr;
    }
    return targetModelFactory()(parent);
}

void VSearchContactDialogTargetModel::setFactory(Factory factory)
{
    targetModelFactory() = std::move(factory);
}

void VSearchContactDialogTargetModel::startSearch(
    const QList<VContactSearchRequest> &requests, QFlags<Vo::SearchOption> options)
{
    if (m_searchStarted)
        return;
    m_searchStarted = true;
    auto *source = qobject_cast<VContactSearchTableModel *>(sourceModel());
    if (!source) {
        VDEBUG("search") << "the person search has no contact search table to run on";
        return;
    }
    m_searchEnded = false;
    source->startSearch(requests, options);
    Q_EMIT signalOnStarted();
}

void VSearchContactDialogTargetModel::slotOnSourceSomethingFound()
{
    if (!m_searchEnded)
        Q_EMIT signalOnSomethingFound();
}

void VSearchContactDialogTargetModel::slotOnSourceSearchEnded()
{
    if (m_searchEnded)
        return;
    m_searchEnded = true;
    auto *source = qobject_cast<VContactSearchTableModel *>(sourceModel());
    if (source && source->rowCount() > 0)
        Q_EMIT signalOnSearchSucceeded();
    else
        Q_EMIT signalOnSearchFailed();
}

QVariant VSearchContactDialogTargetModel::sourceValue(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid() || !sourceModel())
        return QVariant();
    return sourceModel()->index(source.row(), 0).data(role);
}

VContact VSearchContactDialogTargetModel::contactOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return VContact();
    bool ok = false;
    const int localId = sourceValue(index, Vo::LocalIdRole).toInt(&ok);
    return ok ? VContact(localId) : VContact();
}

QVariant VSearchContactDialogTargetModel::data(const QModelIndex &index, int role) const
{
    if (role < SearchResultFilterIdRole || role > SearchResultCanShowProfileRole)
        return QVariant();
    switch (role) {
    case SearchResultValidRole:
    case SearchResultCanShowProfileRole:
        return true;
    case SearchResultCanChatRole:
        return false;
    case SearchResultNameRole:
        return sourceValue(index, Vo::NicknameRole);
    case SearchResultFullNameRole:
        return sourceValue(index, Vo::FullNameRole);
    case SearchResultPictureRole:
        return sourceValue(index, Vo::SmallPictureRole);
    case SearchResultAgeRole:
        return sourceValue(index, Vo::AgeRole);
    case SearchResultGenderRole:
        return sourceValue(index, Vo::GenderRole);
    case SearchResultStatusRole: {
        const int status = sourceValue(index, Vo::StatusRole).toInt();
        return status >= 1 && status <= 7 ? status : int(Vo::ChannelOffline);
    }
    case SearchResultLastLoginRole:
        return QDateTime();
    case SearchResultAccountsRole: {
        const VContact contact = contactOf(index);
        if (!contact.isValid())
            return QVariant();
        QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
        types.append(Vo::VorlynExtendedProfile);
        QList<VCommunicationChannel> channels;
        const QList<VCommunicationChannel> all = contact.communicationChannelList();
        for (const VCommunicationChannel &channel : all) {
            if (types.contains(channel.type()))
                channels.append(channel);
        }
        return VCommunicationChannel::idsToString(channels);
    }
    case SearchResultCanAddRole: {
        const VContact contact = contactOf(index);
        if (!contact.isValid())
            return QVariant();
        return !contact.isCurrentUser() && !contact.hasTag(QStringLiteral("all"));
    }
    case SearchResultFilterIdRole:
    case SearchResultIdRole:
        return sourceValue(index, Vo::LocalIdRole);
    default:
        return QVariant();
    }
}

void VSearchContactDialogTargetModel::slotOnProfile(const QModelIndex &index)
{
    const VContact contact = contactOf(index);
    if (!contact.isValid())
        return;
    VComponentCommunication::emitQuestForNewAllowedUserData(contact);
    Q_EMIT signalOnProfile(new VSearchContactDialogProfileInfoTarget(contact));
}

void VSearchContactDialogTargetModel::slotOnChat(const QModelIndex &)
{
    // Users of the service are not offered a chat from the search.
}

void VSearchContactDialogTargetModel::slotOnAdd(const QModelIndex &index)
{
    const VContact contact = contactOf(index);
    if (!contact.isValid())
        return;
    VSearchContactDialog::closeActiveSearchDialog();
    VComponentLauncher::emitOpenRequestAuthorizationDialog(contact);
}

void VSearchContactDialogTargetModel::slotOnZoom(const QModelIndex &index, QRect rect)
{
    const VContact contact = contactOf(index);
    if (!contact.isValid())
        return;
    VContactAvatar::zoom(contact, nullptr, rect, QPixmap(), nullptr, -1);
}

} // namespace vorlyn
