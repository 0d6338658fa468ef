#include "vcontact.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"

#include <QDataStream>
#include <QDebug>
#include <QReadWriteLock>

namespace vorlyn {

namespace {

// Guards the signed-in user: the GUI thread changes it at sign-in and sign-out, worker threads
// read it.
struct CurrentUser
{
    QReadWriteLock lock;
    VContact contact;
    QString vorlynId;
};

CurrentUser &currentUserData()
{
    static CurrentUser data;
    return data;
}

} // namespace

VContact::VContact(int localId)
    : m_localId(localId)
{ }

VContact VContact::currentUser()
{
    CurrentUser &data = currentUserData();
    QReadLocker locker(&data.lock);
    return data.contact;
}

QString VContact::currentUserVorlynId()
{
    CurrentUser &data = currentUserData();
    QReadLocker locker(&data.lock);
    return data.vorlynId;
}

void VContact::setCurrentUser(const VContact &contact, const QString &vorlynId)
{
    CurrentUser &data = currentUserData();
    QWriteLocker locker(&data.lock);
    data.contact = contact;
    data.vorlynId = vorlynId;
}

QString VContact::nickname(Vo::ContactValueType type, Vo::ContactValueType *from) const
{
    return VBaseUserModel::value(*this, Vo::NicknameRole, type, from).toString();
}

QStringList VContact::tagList(Vo::TagOptions options) const
{
    return VBaseUserModel::tagList(*this, options);
}

QList<VCommunicationChannel> VContact::communicationChannelList() const
{
    return VBaseUserModel::communicationChannelList(*this);
}

QList<VCommunicationChannel> VContact::communicationChannelList(
    Vo::CommunicationChannelType type) const
{
    return VBaseUserModel::communicationChannelList(*this, type, QString());
}

QList<VCommunicationChannel> VContact::communicationChannelList(
    QList<Vo::CommunicationChannelType> types, const QString &account) const
{
    return VBaseUserModel::communicationChannelList(*this, types, account);
}

VCommunicationChannel VContact::defaultCommunicationChannel(Vo::CommunicationChannelType type) const
{
    return VBaseUserModel::defaultCommunicationChannel(*this, type);
}

VCommunicationChannel VContact::defaultCommunicationChannel(
    const QList<Vo::CommunicationChannelType> &types) const
{
    return VBaseUserModel::defaultCommunicationChannel(*this, types);
}

bool VContact::setNickname(const QString &nickname) const
{
    if (m_ownUserWriteProtection && *this == currentUser() && isValid())
        return false;
    return VBaseUserModel::setValue(*this, nickname, Vo::NicknameRole);
}

bool VContact::addOrUpdateCommunicationChannel(const VCommunicationChannel &channel) const
{
    if (m_ownUserWriteProtection && *this == currentUser() && isValid())
        return false;
    return VBaseUserModel::addOrUpdateCommunicationChannel(channel);
}

VContact VContact::contactOf(
    Vo::CommunicationChannelType type, const QVariant &id, const QString &account)
{
    return VBaseUserModel::contactOf(type, id, account);
}

VContact VContact::createNewContact(const QString &nickname, const QString &tag)
{
    return VBaseUserModel::createContact(nickname, tag);
}

void VContact::translateTagList(QStringList &tags)
{
    VBaseUserModel::translateTagList(tags);
}

QDebug operator<<(QDebug debug, const VContact &contact)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "VContact( localId: " << contact.toLocalId() << ", ";
    if (contact.toLocalId() < 1)
        debug << "<invalid>";
    else
        debug << contact.nickname();
    debug << " )";
    return debug;
}

QDataStream &operator<<(QDataStream &stream, const VContact &contact)
{
    return stream << qint32(contact.toLocalId());
}

QDataStream &operator>>(QDataStream &stream, VContact &contact)
{
    qint32 id = -1;
    stream >> id;
    contact = VContact(stream.status() == QDataStream::Ok ? id : -1);
    return stream;
}

} // namespace vorlyn
