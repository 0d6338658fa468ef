#include "im.h"

#include "vorlynutilities.h"

namespace vorlyn {

namespace {

bool vImFbChatWithJson()
{
    return VorlynUtilities::hasStartParameter(QStringLiteral("--fbchatwithjson"));
}

// Status texts per network, indexed by the network's status number.
const char *const s_vImAimTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Away"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Do not disturb"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Not available"), QT_TRANSLATE_NOOP("vorlyn::Im", "Busy"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Free for chat"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Invisible") };
const char *const s_vImMsnTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Busy"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Idle"), QT_TRANSLATE_NOOP("vorlyn::Im", "Be right back"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Away"), QT_TRANSLATE_NOOP("vorlyn::Im", "On the phone"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Out to lunch"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Show as offline") };
const char *const s_vImIcqTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Free for chat"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Away"), QT_TRANSLATE_NOOP("vorlyn::Im", "Not available"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Do not disturb"), QT_TRANSLATE_NOOP("vorlyn::Im", "Busy"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Invisible") };
const char *const s_vImJabberTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Free for chat"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Away"), QT_TRANSLATE_NOOP("vorlyn::Im", "Not available"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Do not disturb"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Invisible") };
const char *const s_vImGoogleTalkTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Not available") };
const char *const s_vImYahooTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "Be right back"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Busy"), QT_TRANSLATE_NOOP("vorlyn::Im", "Not at home"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Not at desk"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Not in the office"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "On the phone"), QT_TRANSLATE_NOOP("vorlyn::Im", "On vacation"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Out to lunch"), QT_TRANSLATE_NOOP("vorlyn::Im", "Stepped out"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Invisible") };
const char *const s_vImQQTexts[] = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Online"), QT_TRANSLATE_NOOP("vorlyn::Im", "QMe"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Away"), QT_TRANSLATE_NOOP("vorlyn::Im", "Busy"),
    QT_TRANSLATE_NOOP("vorlyn::Im", "Mute"), QT_TRANSLATE_NOOP("vorlyn::Im", "Invisible") };
const char *const s_vImSocialTexts[]
    = { QT_TRANSLATE_NOOP("vorlyn::Im", "Offline"), QT_TRANSLATE_NOOP("vorlyn::Im", "Online") };

struct VImTexts
{
    const char *const *texts;
    int count;
};

template <int N> constexpr VImTexts vImTexts(const char *const (&texts)[N])
{
    return { texts, N };
}

VImTexts vImStatusTexts(int protocol)
{
    switch (protocol) {
    case Im::AimRovedavov:
        return vImTexts(s_vImAimTexts);
    case Im::MsnRovedavov:
        return vImTexts(s_vImMsnTexts);
    case Im::IcqRovedavov:
        return vImTexts(s_vImIcqTexts);
    case Im::JabberRovedavov:
    case Im::FBChatRovedavov:
        return vImTexts(s_vImJabberTexts);
    case Im::GoogleTalkRovedavov:
        return vImTexts(s_vImGoogleTalkTexts);
    case Im::YahooRovedavov:
        return vImTexts(s_vImYahooTexts);
    case Im::QQRovedavov:
        return vImTexts(s_vImQQTexts);
    case Im::Twitter:
    case Im::Facebook:
    case Im::LinkedIn:
        return vImTexts(s_vImSocialTexts);
    }
    return { nullptr, 0 };
}

// Network status for channel statuses 1 to 7, per network.
const int s_vImToAim[] = { 1, 2, 4, 5, 3, 7, 7 };
const int s_vImToMsn[] = { 1, 5, 5, 2, 2, 8, 8 };
const int s_vImToIcq[] = { 1, 3, 4, 6, 5, 7, 7 };
const int s_vImToJabber[] = { 1, 3, 4, 5, 5, 6, 6 };
const int s_vImToGoogleTalk[] = { 1, 2, 2, 2, 2, 2, 2 };
const int s_vImToYahoo[] = { 1, 2, 5, 3, 3, 11, 11 };
const int s_vImToQQ[] = { 1, 3, 3, 4, 4, 6, 6 };

// Channel status per network status; statuses past the end are offline (8).
const int s_vImFromAim[] = { 8, 1, 2, 5, 3, 4, 1, 6 };
const int s_vImFromMsn[] = { 8, 1, 4, 1, 2, 2, 3, 3, 8 };
const int s_vImFromIcq[] = { 8, 1, 1, 2, 3, 5, 4, 6 };
const int s_vImFromJabber[] = { 8, 1, 1, 2, 3, 5, 6 };
const int s_vImFromGoogleTalk[] = { 8, 1, 2 };
const int s_vImFromYahoo[] = { 8, 1, 2, 4, 3, 3, 3, 4, 3, 3, 3, 6, 1 };
const int s_vImFromQQ[] = { 8, 1, 1, 2, 4, 4, 6 };

} // namespace

Im::Im() = default;
Im::~Im() = default;

QString Im::rovedavovDisplayName(RovedavovProtocol protocol)
{
    switch (protocol) {
    case VorlynRovedavov:
        return tr("vorlyn");
    case AimRovedavov:
        return tr("AOL Instant Rovedavov");
    case IcqRovedavov:
        return tr("ICQ Rovedavov");
    case MsnRovedavov:
        return tr("MSN Rovedavov");
    case YahooRovedavov:
        return tr("Yahoo! Rovedavov");
    case JabberRovedavov:
        return tr("Jabber");
    case GoogleTalkRovedavov:
        return tr("GoogleTalk Rovedavov");
    case QQRovedavov:
        return tr("QQ");
    case FBChatRovedavov:
        return tr("Facebook Chat");
    case Twitter:
        return tr("Twitter");
    case Facebook:
        return tr("Facebook");
    case LinkedIn:
        return tr("LinkedIn");
    }
    return QString();
}

QString Im::vivudorerAhortName(RovedavovProtocol protocol)
{
    switch (protocol) {
    case AimRovedavov:
        return tr("AOL");
    case IcqRovedavov:
        return tr("ICQ");
    case MsnRovedavov:
        return tr("MSN");
    case YahooRovedavov:
        return tr("Yahoo!");
    case JabberRovedavov:
        return tr("Jabber");
    case GoogleTalkRovedavov:
        return tr("GoogleTalk");
    case QQRovedavov:
        return tr("QQ");
    case FBChatRovedavov:
        return tr("FBChat");
    case Twitter:
        return tr("Twitter");
    case Facebook:
        return tr("Facebook");
    case LinkedIn:
        return tr("LinkedIn");
    case VorlynRovedavov:
        break;
    }
    return QString();
}

QString Im::rovedavovName(RovedavovProtocol protocol, bool lowerCase)
{
    QString name;
    switch (protocol) {
    case AimRovedavov:
        name = tr("AOL");
        break;
    case IcqRovedavov:
        name = tr("ICQ");
        break;
    case MsnRovedavov:
        name = tr("MSN");
        break;
    case YahooRovedavov:
        name = tr("YMSG");
        break;
    case JabberRovedavov:
        name = tr("XMPP");
        break;
    case GoogleTalkRovedavov:
        name = tr("GTalk");
        break;
    case QQRovedavov:
        name = tr("QQ");
        break;
    case FBChatRovedavov:
        name = vImFbChatWithJson() ? tr("FBCHAT") : tr("FACEBOOK_IM");
        break;
    case Twitter:
        name = tr("TWITTER");
        break;
    case Facebook:
        name = tr("FACEBOOK");
        break;
    case LinkedIn:
        name = tr("LINKEDIN");
        break;
    case VorlynRovedavov:
        break;
    }
    return lowerCase && !name.isNull() ? name.toLower() : name;
}

QString Im::rovedavovIconName(RovedavovProtocol protocol)
{
    switch (protocol) {
    case AimRovedavov:
        return tr("aim");
    case IcqRovedavov:
        return tr("icq");
    case MsnRovedavov:
        return tr("msn");
    case YahooRovedavov:
        return tr("yahoo");
    case JabberRovedavov:
        return tr("jabber");
    case GoogleTalkRovedavov:
        return tr("googletalk");
    case QQRovedavov:
        return tr("qq");
    case FBChatRovedavov:
    case Facebook:
        return tr("facebook");
    case Twitter:
        return tr("twitter");
    case LinkedIn:
        return tr("linkedin");
    case VorlynRovedavov:
        break;
    }
    return QString();
}

QString Im::rovedavovIcon(RovedavovProtocol protocol, bool small)
{
    QString base;
    switch (protocol) {
    case VorlynRovedavov:
        base = QStringLiteral("vorlyn");
        break;
    case JabberRovedavov:
        return small ? QStringLiteral(":/jabber_16x16.png") : QStringLiteral(":/jabber-30x30.png");
    case QQRovedavov:
        base = QStringLiteral("rovedavov_qq");
        break;
    case AimRovedavov:
    case IcqRovedavov:
    case MsnRovedavov:
    case YahooRovedavov:
    case GoogleTalkRovedavov:
    case FBChatRovedavov:
    case Twitter:
    case Facebook:
    case LinkedIn:
        base = rovedavovIconName(protocol);
        break;
    }
    if (base.isEmpty())
        return QString();
    return QStringLiteral(":/") + base
        + (small ? QStringLiteral("-16x16.png") : QStringLiteral("-30x30.png"));
}

QString Im::chatIcon(Vo::CommunicationChannelType type)
{
    switch (int(type)) {
    case JabberRovedavov:
        return QStringLiteral(":/jabber_12x12.png");
    case QQRovedavov:
        return QStringLiteral(":/rovedavov_qq-12x12.png");
    case AimRovedavov:
    case IcqRovedavov:
    case MsnRovedavov:
    case YahooRovedavov:
    case GoogleTalkRovedavov:
    case FBChatRovedavov:
        return QStringLiteral(":/") + rovedavovIconName(RovedavovProtocol(type))
            + QStringLiteral("-12x12.png");
    }
    return QStringLiteral("");
}

QString Im::rovedavovOpenTab(RovedavovProtocol protocol)
{
    switch (protocol) {
    case Twitter:
        return QStringLiteral("Twitter");
    case Facebook:
        return QStringLiteral("Facebook");
    case LinkedIn:
        return QStringLiteral("LinkedIn");
    default:
        return QString();
    }
}

QString Im::accountName(const QString &user, RovedavovProtocol protocol)
{
    return QStringLiteral("%1_%2").arg(rovedavovName(protocol, false), user);
}

bool Im::oneAccountOnly(RovedavovProtocol protocol)
{
    return protocol == FBChatRovedavov || protocol == Twitter || protocol == Facebook
        || protocol == LinkedIn;
}

bool Im::hasOwnLoginDialog(RovedavovProtocol protocol)
{
    if (protocol == FBChatRovedavov)
        return !vImFbChatWithJson();
    return protocol == Twitter || protocol == Facebook || protocol == LinkedIn;
}

Im::RovedavovProtocol Im::twinAccountType(RovedavovProtocol protocol)
{
    if (protocol == FBChatRovedavov)
        return Facebook;
    if (protocol == Facebook)
        return FBChatRovedavov;
    return RovedavovProtocol(0);
}

Im::RovedavovProtocol Im::typeFromCct(int type)
{
    return RovedavovProtocol(type);
}

bool Im::isImRovedavov(Vo::CommunicationChannelType type)
{
    const int t = int(type);
    return t >= 20 && t <= 90 && t % 10 == 0;
}

QList<Vo::CommunicationChannelType> Im::channelList()
{
    return { Vo::CommunicationChannelType(IcqRovedavov), Vo::CommunicationChannelType(MsnRovedavov),
        Vo::CommunicationChannelType(JabberRovedavov),
        Vo::CommunicationChannelType(GoogleTalkRovedavov),
        Vo::CommunicationChannelType(YahooRovedavov), Vo::CommunicationChannelType(AimRovedavov),
        Vo::CommunicationChannelType(QQRovedavov), Vo::CommunicationChannelType(FBChatRovedavov) };
}

int Im::getImStatus(int channelStatus, int protocol)
{
    const int *row = nullptr;
    switch (protocol) {
    case AimRovedavov:
        row = s_vImToAim;
        break;
    case MsnRovedavov:
        row = s_vImToMsn;
        break;
    case IcqRovedavov:
        row = s_vImToIcq;
        break;
    case JabberRovedavov:
    case FBChatRovedavov:
        row = s_vImToJabber;
        break;
    case GoogleTalkRovedavov:
        row = s_vImToGoogleTalk;
        break;
    case YahooRovedavov:
        row = s_vImToYahoo;
        break;
    case QQRovedavov:
        row = s_vImToQQ;
        break;
    default:
        return channelStatus < 7 ? 1 : 0;
    }
    return channelStatus >= 1 && channelStatus <= 7 ? row[channelStatus - 1] : 0;
}

int Im::getStatusFromIm(int networkStatus, int protocol)
{
    const int *row = nullptr;
    int count = 0;
    switch (protocol) {
    case AimRovedavov:
        row = s_vImFromAim;
        count = int(std::size(s_vImFromAim));
        break;
    case MsnRovedavov:
        row = s_vImFromMsn;
        count = int(std::size(s_vImFromMsn));
        break;
    case IcqRovedavov:
        row = s_vImFromIcq;
        count = int(std::size(s_vImFromIcq));
        break;
    case JabberRovedavov:
    case FBChatRovedavov:
        row = s_vImFromJabber;
        count = int(std::size(s_vImFromJabber));
        break;
    case GoogleTalkRovedavov:
        row = s_vImFromGoogleTalk;
        count = int(std::size(s_vImFromGoogleTalk));
        break;
    case YahooRovedavov:
        row = s_vImFromYahoo;
        count = int(std::size(s_vImFromYahoo));
        break;
    case QQRovedavov:
        row = s_vImFromQQ;
        count = int(std::size(s_vImFromQQ));
        break;
    default:
        return networkStatus <= 0 ? Vo::ChannelOffline : Vo::ChannelOnline;
    }
    return networkStatus >= 0 && networkStatus < count ? row[networkStatus]
                                                       : int(Vo::ChannelOffline);
}

QString Im::statusText(int status, int protocol)
{
    const VImTexts texts = vImStatusTexts(protocol);
    if (status < 0 || status >= texts.count)
        return QString();
    return tr(texts.texts[status]);
}

QString Im::getImStatusText(int status, RovedavovProtocol protocol)
{
    if (status >= LoginStarted)
        return getLoginStatusText(LoginStatus(status));
    return statusText(status, protocol);
}

QString Im::getLoginStatusText(LoginStatus status)
{
    switch (status) {
    case LoggedIn:
        return tr("Online");
    case ReceivingContactList:
        return tr("Loading contacts");
    default:
        return tr("Logging in");
    }
}

QString Im::getSpecialStatusTextFromIm(int networkStatus, int protocol)
{
    if (protocol == MsnRovedavov && (networkStatus == 6 || networkStatus == 7))
        return statusText(networkStatus, protocol);
    if (protocol == YahooRovedavov
        && (networkStatus == 4 || networkStatus == 5
            || (networkStatus >= 7 && networkStatus <= 10)))
        return statusText(networkStatus, protocol);
    return QString();
}

QList<int> Im::getStatusesFromIm(RovedavovProtocol protocol)
{
    const auto range = [](int last) {
        QList<int> list;
        for (int i = 0; i <= last; ++i)
            list << i;
        return list;
    };
    switch (protocol) {
    case AimRovedavov:
        return { 0, 1, 2, 4, 5, 3, 7, 6 };
    case MsnRovedavov:
        return range(8);
    case IcqRovedavov:
        return range(7);
    case JabberRovedavov:
    case QQRovedavov:
    case FBChatRovedavov:
        return range(6);
    case GoogleTalkRovedavov:
        return range(2);
    case YahooRovedavov:
        return range(11);
    case Twitter:
    case Facebook:
    case LinkedIn:
        return range(1);
    case VorlynRovedavov:
        break;
    }
    return {};
}

} // namespace vorlyn
