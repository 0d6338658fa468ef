#include "vcommunicationchannel.h"

#include "vbaseusermodel.h"

#include <QDebug>
#include <QSharedData>

namespace vorlyn {

class VCommunicationChannelData : public QSharedData
{
public:
    Vo::CommunicationChannelType type = Vo::CommunicationChannelUnknown;
    QString id;
    QString account = QStringLiteral("default");
    Vo::CommunicationChannelStatus status = Vo::ChannelStatusUnknown;
    QString statusText;
    Vo::ContactModelRoles role = Vo::UnknownRole;
    Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel;
    Vo::CommunicationChannelScope scope = Vo::DefaultChannelScope;
    Vo::ClientSystem clientType = Vo::UnknownClientSystem;
    Vo::TempFlags tempFlags;
    QString oldId;
    VContact contact;
};

VCommunicationChannel::VCommunicationChannel()
    : d(new VCommunicationChannelData)
{ }

VCommunicationChannel::VCommunicationChannel(const VCommunicationChannel &other) = default;
VCommunicationChannel &VCommunicationChannel::operator=(const VCommunicationChannel &other)
    = default;
VCommunicationChannel::~VCommunicationChannel() = default;

void VCommunicationChannel::setContact(const VContact &contact)
{
    d->contact = contact;
}
void VCommunicationChannel::setType(Vo::CommunicationChannelType type)
{
    d->type = type;
}
void VCommunicationChannel::setId(const QString &id)
{
    d->id = id;
}
void VCommunicationChannel::setId(const QVariant &id)
{
    d->id = id.toString();
}
void VCommunicationChannel::setStatus(Vo::CommunicationChannelStatus status)
{
    d->status = status;
}
void VCommunicationChannel::setRole(Vo::ContactModelRoles role)
{
    d->role = role;
}
void VCommunicationChannel::setDefault(Vo::DefaultCommunicationChannel level)
{
    d->level = level;
}
void VCommunicationChannel::setScope(Vo::CommunicationChannelScope scope)
{
    d->scope = scope;
}
void VCommunicationChannel::setAccountId(const QString &account)
{
    d->account = account;
}
void VCommunicationChannel::setStatusText(const QString &text)
{
    d->statusText = text;
}
void VCommunicationChannel::setClientType(Vo::ClientSystem system)
{
    d->clientType = system;
}
void VCommunicationChannel::setOldId(const QString &id)
{
    d->oldId = id;
}
void VCommunicationChannel::setTempFlags(Vo::TempFlags flags)
{
    d->tempFlags = flags;
}
void VCommunicationChannel::setTempFlags(unsigned flags)
{
    d->tempFlags = Vo::TempFlags::fromInt(int(flags));
}

Vo::CommunicationChannelType VCommunicationChannel::type() const
{
    return d->type;
}
QString VCommunicationChannel::id() const
{
    return d->id;
}
QString VCommunicationChannel::accountId() const
{
    return d->account;
}
Vo::CommunicationChannelStatus VCommunicationChannel::status() const
{
    return d->status;
}
QString VCommunicationChannel::statusText() const
{
    return d->statusText;
}
VContact VCommunicationChannel::contact() const
{
    return d->contact;
}
Vo::TempFlags VCommunicationChannel::tempFlags() const
{
    return d->tempFlags;
}
Vo::ContactModelRoles VCommunicationChannel::role() const
{
    return d->role;
}
Vo::DefaultCommunicationChannel VCommunicationChannel::defaultLevel() const
{
    return d->level;
}
Vo::CommunicationChannelScope VCommunicationChannel::scope() const
{
    return d->scope;
}
Vo::ClientSystem VCommunicationChannel::clientType() const
{
    return d->clientType;
}
QString VCommunicationChannel::oldId() const
{
    return d->oldId;
}

bool VCommunicationChannel::isValid() const
{
    return d->type != Vo::CommunicationChannelUnknown && !d->id.isEmpty() && !d->account.isEmpty();
}

QList<Vo::CommunicationChannelType> VCommunicationChannel::rovedavovTypes()
{
    return { Vo::VorlynRovedavov, Vo::AimRovedavov, Vo::IcqRovedavov, Vo::MsnRovedavov,
        Vo::YahooRovedavov, Vo::JabberRovedavov, Vo::GoogleTalkRovedavov, Vo::QQRovedavov,
        Vo::FBChatRovedavov };
}

QList<VCommunicationChannel> VCommunicationChannel::communicationChannelList(
    QList<Vo::CommunicationChannelType> types)
{
    return VBaseUserModel::communicationChannelList(types);
}

bool VCommunicationChannel::operator<(const VCommunicationChannel &other) const
{
    if (d->type != other.d->type)
        return d->type < other.d->type;
    return d->id < other.d->id;
}

bool VCommunicationChannel::operator==(const VCommunicationChannel &other) const
{
    return d->type == other.d->type && d->id == other.d->id && d->account == other.d->account;
}

size_t qHash(const VCommunicationChannel &channel, size_t seed)
{
    return qHash(channel.accountId(), seed) ^ qHash(channel.id(), seed) ^ size_t(channel.type());
}

QDebug operator<<(QDebug debug, const VCommunicationChannel &channel)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "VCommunicationChannel( type: " << int(channel.type())
                    << ", id: " << channel.id() << ", account: " << channel.accountId()
                    << ", status: " << int(channel.status()) << ", role: " << int(channel.role())
                    << ", default: " << int(channel.defaultLevel())
                    << ", scope: " << int(channel.scope())
                    << ", contact: " << channel.contact().toLocalId() << " )";
    return debug;
}

} // namespace vorlyn
