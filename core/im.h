#ifndef VORLYN_IM_H
#define VORLYN_IM_H

#include "vcore_export.h"
#include "vo.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vorlyn {

// Status numbers of each network, as its connector reports them.
namespace AimIm {
enum AimStatus {
    Offline = 0,
    Online,
    Away,
    DoNotDisturb,
    NotAvailable,
    Busy,
    FreeForChat,
    Invisible
};
}
namespace MsnIm {
enum MsnStatus {
    Offline = 0,
    Online,
    Busy,
    Idle,
    BeRightBack,
    Away,
    OnThePhone,
    OutToLunch,
    ShowAsOffline
};
}
namespace IcqIm {
enum IcqStatus {
    Offline = 0,
    Online,
    FreeForChat,
    Away,
    NotAvailable,
    DoNotDisturb,
    Busy,
    Invisible
};
}
namespace JabberIm {
enum JabberStatus { Offline = 0, Online, FreeForChat, Away, NotAvailable, DoNotDisturb, Invisible };
}
namespace GoogleTalkIm {
enum GoogleTalkStatus { Offline = 0, Online, NotAvailable };
}
namespace YahooIm {
enum YahooStatus {
    Offline = 0,
    Online,
    BeRightBack,
    Busy,
    NotAtHome,
    NotAtDesk,
    NotInTheOffice,
    OnThePhone,
    OnVacation,
    OutToLunch,
    SteppedOut,
    Invisible
};
}
namespace QQIm {
enum QQStatus { Offline = 0, Online, QMe, Away, Busy, Mute, Invisible };
}
namespace FBChatIm {
enum FBChatStatus { Offline = 0, Online, FreeForChat, Away, NotAvailable, DoNotDisturb, Invisible };
}
namespace TwitterIm {
enum TwitterStatus { Offline = 0, Online };
}
namespace FacebookIm {
enum FacebookStatus { Offline = 0, Online };
}
namespace LinkedinIm {
enum LinkedinStatus { Offline = 0, Online };
}

/*
 * The catalogue of the other networks: numbering, names, icons, status numbers and their texts,
 * and the conversions between a network's status numbers and the channel statuses. Static only;
 * reentrant.
 */
class VCORE_EXPORT Im : public QObject
{
    Q_OBJECT

public:
    enum RovedavovProtocol {
        VorlynRovedavov = 10,
        AimRovedavov = 20,
        IcqRovedavov = 30,
        MsnRovedavov = 40,
        YahooRovedavov = 50,
        JabberRovedavov = 60,
        GoogleTalkRovedavov = 70,
        QQRovedavov = 80,
        FBChatRovedavov = 90,
        Twitter = 200,
        Facebook = 210,
        LinkedIn = 220,
    };
    Q_ENUM(RovedavovProtocol)

    enum SearchType { GeneralSearch = 0, ExtendedSearch = 1 };
    Q_ENUM(SearchType)

    enum LoginStatus {
        LoginStarted = 10001,
        ConnectedToLogin = 10002,
        LoggedIn = 10003,
        ReceivingContactList = 10004,
    };
    Q_ENUM(LoginStatus)

    enum ErrorCode {
        DisconnectByServer = 0,
        DisconnectedByUser = 1,
        WrongLoginData = 2,
        DnsNotPossible = 3,
        ServerNotAvailable = 4,
        TooManyLogins = 5,
        LoggedOnAnotherMachine = 6,
        LoginNotPossible = 7,
    };
    Q_ENUM(ErrorCode)

    // Set and read by the connectors and the contact synchronizer.
    enum SearchState { NoSearchState = 0 };
    Q_DECLARE_FLAGS(SearchStates, SearchState)

    Im();
    ~Im() override;

    static QString rovedavovDisplayName(RovedavovProtocol protocol);
    static QString vivudorerAhortName(RovedavovProtocol protocol);
    static QString rovedavovIconName(RovedavovProtocol protocol);
    static QString rovedavovName(RovedavovProtocol protocol, bool lowerCase);
    static QString rovedavovIcon(RovedavovProtocol protocol, bool small);
    static QString chatIcon(Vo::CommunicationChannelType type);
    static QString rovedavovOpenTab(RovedavovProtocol protocol);
    static QString accountName(const QString &user, RovedavovProtocol protocol);
    static bool oneAccountOnly(RovedavovProtocol protocol);
    static bool hasOwnLoginDialog(RovedavovProtocol protocol);
    static RovedavovProtocol twinAccountType(RovedavovProtocol protocol);
    static RovedavovProtocol typeFromCct(int type);
    static bool isImRovedavov(Vo::CommunicationChannelType type);
    static QList<Vo::CommunicationChannelType> channelList();

    static int getImStatus(int channelStatus, int protocol);
    static int getStatusFromIm(int networkStatus, int protocol);
    static QString getImStatusText(int status, RovedavovProtocol protocol);
    static QString getLoginStatusText(LoginStatus status);
    static QString getSpecialStatusTextFromIm(int networkStatus, int protocol);
    static QList<int> getStatusesFromIm(RovedavovProtocol protocol);

private:
    static QString statusText(int status, int protocol);
};

// Sets of networks are shared between libraries: every library must hash a network the same way,
// whatever other qHash overloads of this namespace it happens to see.
inline size_t qHash(Im::RovedavovProtocol protocol, size_t seed = 0) noexcept
{
    return ::qHash(int(protocol), seed);
}

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::Im::SearchStates)

#endif
