#include "vcommunicationchannel.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannelsettingsreader_p.h"
#include "vcomponentcommunication.h"
#include "vsettings.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QMetaEnum>
#include <QPainter>
#include <QPainterPath>
#include <QSharedData>
#include <QStyle>

namespace vorlyn {

class VCommunicationChannelData : public QSharedData
{
public:
    Vo::CommunicationChannelType type = Vo::CommunicationChannelUnknown;
    Vo::ClientSystem clientType = Vo::UnknownClientSystem;
    Vo::CommunicationChannelStatus status = Vo::ChannelStatusUnknown;
    Vo::ContactModelRoles role = Vo::UnknownRole;
    Vo::CommunicationChannelScope scope = Vo::DefaultChannelScope;
    Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel;
    QString id;
    QString oldId;
    QString account = QStringLiteral("default");
    VContact contact;
    QString statusText;
    Vo::TempFlags tempFlags;
};

namespace {

// Icons of our own for the ids the program's style answers; used where the application style
// has no picture for an id (no program style installed, or a skin without it).
QColor vCommunicationChannelTypeColor(int offset)
{
    static const QColor colors[] = { QColor(120, 120, 120), QColor(232, 108, 0),
        QColor(30, 144, 255), QColor(60, 179, 113), QColor(0, 120, 212), QColor(123, 63, 160),
        QColor(200, 160, 0), QColor(66, 133, 244), QColor(220, 50, 50), QColor(59, 89, 152),
        QColor(90, 90, 90), QColor(20, 150, 140), QColor(190, 120, 40), QColor(232, 108, 0) };
    return colors[offset % int(std::size(colors))];
}

QColor vCommunicationChannelStatusColor(int statusIndex)
{
    switch (statusIndex) {
    case 0: // online
        return QColor(60, 180, 75);
    case 1: // away
    case 2: // extended away
        return QColor(240, 180, 20);
    case 3: // busy
    case 4: // do not disturb
        return QColor(220, 50, 50);
    case 5: // invisible
    case 6: // extended invisible
        return QColor(170, 170, 170);
    case 8: // waiting for authorization
        return QColor(120, 120, 200);
    default: // offline, unknown
        return QColor(110, 110, 110);
    }
}

QIcon vCommunicationChannelDrawnIcon(int id)
{
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(id);
    if (found != cache.constEnd())
        return *found;
    QIcon icon;
    for (const int side : { 12, 14, 16 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(1, 1, side - 2, side - 2);
        if (id >= 0x02 && id < 0x67) {
            // Status: a dot in the status colour; per-network sets get a ring in the
            // network's colour.
            const int set = (id - 0x02) / 10;
            const int statusIndex = (id - 0x02) % 10;
            painter.setPen(set == 0 || id == 0x0c ? QPen(Qt::white, 1)
                                                  : QPen(vCommunicationChannelTypeColor(set), 2));
            painter.setBrush(vCommunicationChannelStatusColor(statusIndex));
            painter.drawEllipse(box);
        } else {
            // Type: a rounded square in the type's colour with a light bar.
            painter.setPen(Qt::NoPen);
            painter.setBrush(vCommunicationChannelTypeColor(id - 0x67));
            painter.drawRoundedRect(box, side / 4.0, side / 4.0);
            painter.setBrush(QColor(255, 255, 255, 200));
            painter.drawRect(QRectF(side * 0.3, side * 0.45, side * 0.4, side * 0.12));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(id, icon);
    return icon;
}

// SP_CustomBase + offset from the application style, else our own picture.
QIcon vCommunicationChannelStyleIcon(int offset)
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const QIcon icon
            = app->style()->standardIcon(QStyle::StandardPixmap(QStyle::SP_CustomBase + offset));
        if (!icon.isNull())
            return icon;
        return vCommunicationChannelDrawnIcon(offset);
    }
    return QIcon();
}

// One client-system logo: an emblem shape per system, at 12, 14 and 16 pixels.
QIcon vCommunicationChannelClientLogo(Vo::ClientSystem system)
{
    QIcon icon;
    for (const int side : { 12, 14, 16 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF box(1, 1, side - 2, side - 2);
        switch (system) {
        case Vo::Linux:
            painter.setBrush(QColor(40, 40, 40));
            painter.drawEllipse(box);
            painter.setBrush(QColor(250, 200, 30));
            painter.drawEllipse(QRectF(side * 0.3, side * 0.55, side * 0.4, side * 0.3));
            break;
        case Vo::Windows:
            painter.setBrush(QColor(0, 120, 212));
            painter.drawRect(QRectF(1, 1, side / 2.0 - 1.5, side / 2.0 - 1.5));
            painter.drawRect(QRectF(side / 2.0 + 0.5, 1, side / 2.0 - 1.5, side / 2.0 - 1.5));
            painter.drawRect(QRectF(1, side / 2.0 + 0.5, side / 2.0 - 1.5, side / 2.0 - 1.5));
            painter.drawRect(
                QRectF(side / 2.0 + 0.5, side / 2.0 + 0.5, side / 2.0 - 1.5, side / 2.0 - 1.5));
            break;
        case Vo::VorlynMe: {
            painter.setBrush(QColor(232, 108, 0));
            QPainterPath path;
            path.moveTo(box.left(), box.top());
            path.lineTo(box.center().x(), box.bottom());
            path.lineTo(box.right(), box.top());
            path.closeSubpath();
            painter.drawPath(path);
            break;
        }
        case Vo::Mac:
            painter.setBrush(QColor(150, 150, 150));
            painter.drawEllipse(box.adjusted(0, side * 0.15, 0, 0));
            painter.drawEllipse(QRectF(side * 0.45, 0, side * 0.25, side * 0.25));
            break;
        case Vo::IPhone:
            painter.setBrush(QColor(60, 60, 60));
            painter.drawRoundedRect(box.adjusted(side * 0.2, 0, -side * 0.2, 0), 2, 2);
            painter.setBrush(Qt::white);
            painter.drawRect(box.adjusted(side * 0.3, side * 0.12, -side * 0.3, -side * 0.25));
            break;
        case Vo::Mobile:
            painter.setBrush(QColor(90, 90, 160));
            painter.drawRoundedRect(box.adjusted(side * 0.25, 0, -side * 0.25, 0), 1, 1);
            break;
        case Vo::Android:
            painter.setBrush(QColor(120, 190, 30));
            painter.drawChord(box.adjusted(0, 0, 0, side * 0.3), 0, 180 * 16);
            painter.drawRect(QRectF(1, side * 0.55, side - 2, side * 0.4));
            break;
        default:
            break;
        }
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

} // namespace

// --- Settings reader -------------------------------------------------------------------------

VCommunicationChannelSettingsReader::VCommunicationChannelSettingsReader()
    : QObject(nullptr)
{
    onComponentCommunicationSettingsChanged();
    connect(VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged, this,
        &VCommunicationChannelSettingsReader::onComponentCommunicationSettingsChanged);
}

VCommunicationChannelSettingsReader *VCommunicationChannelSettingsReader::instance()
{
    static VCommunicationChannelSettingsReader *reader = new VCommunicationChannelSettingsReader;
    return reader;
}

void VCommunicationChannelSettingsReader::onComponentCommunicationSettingsChanged()
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    m_showRovedavovTypeInStatusIcon
        = settings.value(QStringLiteral("showRovedavovTypeInStatusIcon"), true).toBool();
}

// --- Channel ---------------------------------------------------------------------------------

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
    d->status = status == Vo::ChannelExtendedAway ? Vo::ChannelAway : status;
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
void VCommunicationChannel::setOldId(const QVariant &id)
{
    d->oldId = id.toString();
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
Vo::DefaultCommunicationChannel VCommunicationChannel::isDefault() const
{
    return d->level;
}
Vo::CommunicationChannelScope VCommunicationChannel::scope() const
{
    return d->scope;
}
Vo::ClientSystem VCommunicationChannel::clientType() const
{
    return d->status == Vo::ChannelOffline ? Vo::UnknownClientSystem : d->clientType;
}
QString VCommunicationChannel::clientTypeString() const
{
    const Vo::ClientSystem system = clientType();
    const char *key = QMetaEnum::fromType<Vo::ClientSystem>().valueToKey(int(system));
    return key ? QString::fromLatin1(key) : QString::number(int(system));
}
QIcon VCommunicationChannel::clientTypeIcon() const
{
    return clientTypeIcon(clientType());
}
QString VCommunicationChannel::oldId() const
{
    return d->oldId;
}

bool VCommunicationChannel::isValid() const
{
    return d->type != Vo::CommunicationChannelUnknown && !d->id.isEmpty() && !d->account.isEmpty();
}

bool VCommunicationChannel::hasValidContact() const
{
    return d->contact.toLocalId() >= 1;
}

QString VCommunicationChannel::typeString() const
{
    return typeString(d->type);
}

QIcon VCommunicationChannel::typeIcon() const
{
    return typeIcon(d->type);
}

QIcon VCommunicationChannel::statusIcon() const
{
    if (isValid())
        return statusIcon(d->status, d->type);
    return statusIcon(Vo::ChannelStatusUnknown, Vo::CommunicationChannelUnknown);
}

QString VCommunicationChannel::statusString(Vo::CommunicationChannelStatus status)
{
    const char *context = "VCommunicationChannel::statusString";
    const char *comment = "online-status of channel";
    switch (status) {
    case Vo::ChannelOnline:
        return QCoreApplication::translate(context, "Online", comment);
    case Vo::ChannelAway:
        return QCoreApplication::translate(context, "Away", comment);
    case Vo::ChannelExtendedAway:
        return QCoreApplication::translate(context, "Extended away", comment);
    case Vo::ChannelBusy:
        return QStringLiteral("Busy");
    case Vo::ChannelDoNotDisturb:
        return QCoreApplication::translate(context, "Do not disturb", comment);
    case Vo::ChannelInvisible:
        return QCoreApplication::translate(context, "Invisible", comment);
    case Vo::ChannelExtendedInvisible:
        return QStringLiteral("Extended invisible");
    case Vo::ChannelOffline:
        return QCoreApplication::translate(context, "Offline", comment);
    case Vo::ChannelWaitingForAuthorization:
        return QCoreApplication::translate(context, "Waiting for authorization", comment);
    default:
        return QString();
    }
}

QString VCommunicationChannel::typeString(Vo::CommunicationChannelType type)
{
    const char *context = "VCommunicationChannel::typeString";
    const char *messenger = "name of a messenger";
    switch (type) {
    case Vo::VorlynRovedavov:
        return QCoreApplication::translate(context, "Vorlyn", messenger);
    case Vo::AimRovedavov:
        return QCoreApplication::translate(context, "AOL Instant Rovedavov", messenger);
    case Vo::IcqRovedavov:
        return QCoreApplication::translate(context, "ICQ", messenger);
    case Vo::MsnRovedavov:
        return QCoreApplication::translate(
            context, "MSN Rovedavov / Windows Live Rovedavov", messenger);
    case Vo::YahooRovedavov:
        return QCoreApplication::translate(context, "Yahoo! Rovedavov", messenger);
    case Vo::JabberRovedavov:
        return QCoreApplication::translate(context, "Jabber", messenger);
    case Vo::GoogleTalkRovedavov:
        return QCoreApplication::translate(context, "Google Talk", messenger);
    case Vo::QQRovedavov:
        return QCoreApplication::translate(context, "QQ", messenger);
    case Vo::FBChatRovedavov:
        return QCoreApplication::translate(context, "Facebook Chat", messenger);
    case Vo::LandlinePhone:
        return QCoreApplication::translate(context, "LandlinePhone", "stationary phone ");
    case Vo::MobilePhone:
        return QCoreApplication::translate(context, "MobilePhone", "Handheld");
    case Vo::Email:
        return QCoreApplication::translate(context, "E-Mail", messenger);
    default:
        return QString();
    }
}

QIcon VCommunicationChannel::typeIcon(Vo::CommunicationChannelType type)
{
    switch (type) {
    case Vo::CommunicationChannelUnknown:
    case Vo::Twitter:
    case Vo::Facebook:
        return vCommunicationChannelStyleIcon(0x67);
    case Vo::VorlynRovedavov:
        return vCommunicationChannelStyleIcon(0x68);
    case Vo::AimRovedavov:
    case Vo::IcqRovedavov:
    case Vo::MsnRovedavov:
    case Vo::YahooRovedavov:
    case Vo::JabberRovedavov:
    case Vo::GoogleTalkRovedavov:
    case Vo::QQRovedavov:
    case Vo::FBChatRovedavov:
        return vCommunicationChannelStyleIcon(0x69 + (int(type) - int(Vo::AimRovedavov)) / 10);
    case Vo::LandlinePhone:
        return vCommunicationChannelStyleIcon(0x71);
    case Vo::MobilePhone:
        return vCommunicationChannelStyleIcon(0x72);
    case Vo::Email:
        return vCommunicationChannelStyleIcon(0x73);
    case Vo::VorlynWebRovedavov:
        return vCommunicationChannelStyleIcon(0x74);
    default:
        return QIcon();
    }
}

QIcon VCommunicationChannel::statusIcon(
    Vo::CommunicationChannelStatus status, Vo::CommunicationChannelType type)
{
    const int step = (int(status) >= 1 && int(status) <= 9) ? int(status) - 1 : 9;
    if (type != Vo::VorlynRovedavov
        && VCommunicationChannelSettingsReader::instance()->showRovedavovTypeInStatusIcon()) {
        int first = -1;
        switch (type) {
        case Vo::AimRovedavov:
        case Vo::IcqRovedavov:
        case Vo::MsnRovedavov:
        case Vo::YahooRovedavov:
        case Vo::JabberRovedavov:
        case Vo::GoogleTalkRovedavov:
        case Vo::QQRovedavov:
        case Vo::FBChatRovedavov:
            first = 0x0d + (int(type) - int(Vo::AimRovedavov));
            break;
        case Vo::LandlinePhone:
        case Vo::MobilePhone:
        case Vo::Email:
            first = 0x5d;
            break;
        default:
            break;
        }
        if (first >= 0)
            return vCommunicationChannelStyleIcon(first + step);
    }
    if (int(type) >= int(Vo::Twitter))
        return vCommunicationChannelStyleIcon(0x0c);
    return vCommunicationChannelStyleIcon(0x02 + step);
}

QIcon VCommunicationChannel::clientTypeIcon(Vo::ClientSystem system)
{
    static QHash<int, QIcon> table;
    if (table.isEmpty()) {
        table.insert(Vo::UnknownClientSystem, QIcon());
        for (const Vo::ClientSystem logo :
            { Vo::Linux, Vo::Windows, Vo::VorlynMe, Vo::Mac, Vo::IPhone, Vo::Mobile, Vo::Android })
            table.insert(logo, vCommunicationChannelClientLogo(logo));
    }
    return table.value(int(system), table.value(Vo::UnknownClientSystem));
}

QString VCommunicationChannel::roleToString(int role)
{
    switch (role) {
    case Vo::PrivatePhoneNumberRole:
        return tr("Private Tel. 1");
    case Vo::PrivateSecondPhoneNumberRole:
        return tr("Private Tel. 2");
    case Vo::PrivateMobilePhoneNumberRole:
        return tr("Private Mobile 1");
    case Vo::PrivateSecondMobilePhoneNumberRole:
        return tr("Private Mobile 2");
    case Vo::PrivateEmailRole:
        return tr("Private Email 1");
    case Vo::PrivateSecondEmailRole:
        return tr("Private Email 2");
    case Vo::OfficePhoneNumberRole:
        return tr("Work Tel.1");
    case Vo::OfficeSecondPhoneNumberRole:
        return tr("Work Tel. 2");
    case Vo::OfficeMobilePhoneNumberRole:
        return tr("Work Mobile 1");
    case Vo::OfficeSecondMobilePhoneNumberRole:
        return tr("Work Mobile 2");
    case Vo::OfficeEmailRole:
        return tr("Work Email 1");
    case Vo::OfficeSecondEmailRole:
        return tr("Work Email 2");
    default:
        return QString();
    }
}

Vo::CommunicationChannelType VCommunicationChannel::roleToType(int role)
{
    switch (role) {
    case 532:
    case 533:
    case 632:
    case 633:
        return Vo::LandlinePhone;
    case 534:
    case 535:
    case 634:
    case 635:
        return Vo::MobilePhone;
    case 536:
    case 537:
    case 636:
    case 637:
        return Vo::Email;
    default:
        return Vo::CommunicationChannelUnknown;
    }
}

QList<int> VCommunicationChannel::rolesFromChannelType(Vo::CommunicationChannelType type)
{
    switch (type) {
    case Vo::LandlinePhone:
        return { 532, 533, 632, 633 };
    case Vo::MobilePhone:
        return { 534, 535, 634, 635 };
    case Vo::Email:
        return { 536, 537, 636, 637 };
    default:
        return {};
    }
}

VCommunicationChannel VCommunicationChannel::createForRole(int role)
{
    VCommunicationChannel channel;
    channel.setRole(Vo::ContactModelRoles(role));
    if (role == Vo::EmailRole)
        channel.setType(Vo::Email);
    else
        channel.setType(roleToType(role));
    return channel;
}

QString VCommunicationChannel::idsToString(const QList<VCommunicationChannel> &channels)
{
    QStringList texts;
    for (const VCommunicationChannel &channel : channels) {
        if (channel.type() == Vo::VorlynRovedavov)
            texts << channel.id();
        else
            texts << channel.typeString()
                    + QCoreApplication::translate("QApplication", ": ",
                        "separation between type and id of a communicationchannel, don't "
                        "translate if you're unsure.")
                    + channel.id();
    }
    return texts.join(QCoreApplication::translate(
        "QApplication", ", ", "separation between two userids, don't translate if you're unsure."));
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
        return int(d->type) < int(other.d->type);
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
    const auto keyOr = [](const QMetaEnum &meta, int value) {
        const char *key = meta.valueToKey(value);
        return key ? QString::fromLatin1(key) : QString::number(value);
    };
    debug.nospace().noquote()
        << "VCommunicationChannel( type: " << channel.typeString() << " id: " << channel.id()
        << " status: "
        << keyOr(QMetaEnum::fromType<Vo::CommunicationChannelStatus>(), int(channel.status()))
        << " role: " << keyOr(QMetaEnum::fromType<Vo::ContactModelRoles>(), int(channel.role()))
        << " isDefault:  " << int(channel.isDefault()) << " scope: " << int(channel.scope())
        << " accountId: " << channel.accountId() << " Statustext: " << channel.statusText()
        << " Flags: " << int(channel.tempFlags()) << " SystemType: " << channel.clientTypeString()
        << " )";
    return debug;
}

} // namespace vorlyn
