#ifndef VORLYN_VTESTSERVICE_H
#define VORLYN_VTESTSERVICE_H

#include "vtestchatrouter.h"
#include "vtestchatservers.h"
#include "vtestdirectory.h"
#include "vtestextendedprofiles.h"
#include "vtestmessage.h"
#include "vtestmultichat.h"

#include "vtestprofilechat.h"
#include "vtestuserdata.h"
#include "vtestwebdata.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;

namespace vorlyn {

// A scriptable stand-in for the service's servers on 127.0.0.1: one login server and one or
// more message servers, each a QTcpServer on its own port. It speaks the server side of the
// login road (key exchange, login at the login server, the move to the message server named in
// the answer, the login there, registration), hands out one-time external login ids, answers
// every other request (with no arguments: an empty module black list), sends pushes, and
// records every message it decodes, so that the client's tests can drive and check a complete
// session over real sockets.
//
// Replies can be scripted per (application id, command): an error code, silence (for time-outs)
// or other arguments. Frames are read with the service's own codec; a broken frame closes the
// connection and is reported in protocolErrors().
//
// The object and its sockets live in the thread that created it; that thread's event loop must
// run (QTRY_*, QSignalSpy::wait) for the service to answer.
class VTestService : public QObject
{
    Q_OBJECT

public:
    enum ServerKind { LoginServer = 0, MessageServer = 1 };
    Q_ENUM(ServerKind)

    // An account the login server accepts. The login name is the user id in decimal or the
    // e-mail address (compared without regard to letter case). The other fields fill the
    // extended login answer.
    struct Account
    {
        quint32 userId = 0;
        QString email;
        QByteArray password;
        bool activated = true;
        QString country;
        QString text2;
        QString text3;
        QString text4;
        // Kept from a registration: the name the user chose and the names the look-up by
        // e-mail address answers.
        QString userName;
        QString firstName;
        QString lastName;
    };

    // An activation mail the service was asked to send (application 7, command 33), for the
    // account registered or logged in at that connection, with the values as they came.
    struct ActivationMail
    {
        quint32 userId = 0;
        QByteArray email;
        quint16 languageId = 0;
    };

    // A scripted answer. A non-zero error code answers with that code and skips the built-in
    // handling (no session key, no login); silent sends nothing at all. With error code 0 the
    // built-in handling runs, and args, when set, replace the arguments of its answer.
    struct Reply
    {
        quint32 errorCode = 0;
        bool silent = false;
        std::optional<QList<VTestArg>> args;
    };

    // One decoded message with where it came from. connection counts the accepted connections
    // from 1; message.headerValue tells whether it came encrypted.
    struct Received
    {
        ServerKind server = LoginServer;
        int serverIndex = 0;
        int connection = 0;
        VTestMessage message;
    };

    // A reset-password mail the service was asked to send, with the values as they came.
    struct ResetMail
    {
        quint32 userId = 0;
        quint16 languageId = 0;
        QByteArray mandator;
        QString subject;
        QString text;
    };

    // One advertisement slot of the answer to the slot request (application 49, command 3): the
    // slot number (1 contact list, 2 chat, 3 start screen), a number the client hands on with the
    // start screen, the page address, the refresh interval in seconds and a server-data block.
    struct AdvertisementSlot
    {
        quint32 slot = 0;
        quint32 value = 0;
        QString pageAddress;
        quint32 refreshSeconds = 0;
        QByteArray serverData;
    };

    explicit VTestService(QObject *parent = nullptr);
    ~VTestService() override;

    // Listens on 127.0.0.1: the login server on loginPort (0: an ephemeral port) and the given
    // number of message servers on ephemeral ports. False when a port cannot be bound.
    bool start(int messageServers = 1, quint16 loginPort = 0);
    // Closes every connection and server.
    void stop();
    // Where the message servers listen: another loopback address (127.0.0.2 ...) and, with a
    // non-zero port, that port for the first of them, so that a client behind a proxy, which
    // keeps the port it reached the login server on, can be sent on the same port. Call before
    // start().
    void setMessageServerAddress(const QHostAddress &address, quint16 firstPort = 0);

    // Stops or resumes accepting connections on the same ports; open connections stay.
    bool setListening(bool listening);
    bool isListening() const;

    QHostAddress address() const;
    quint16 loginPort() const;
    quint16 messageServerPort(int index = 0) const;
    int messageServerCount() const;

    // The user directory. A logged-in user whom it knows (VTestDirectory::knowsOwner) gets the
    // contact downloads and searches answered from it, and his changes (pushes of his profile,
    // picture, lists and records, authorization requests and answers, deletions) kept in it
    // (VTestDirectory::apply). Scripted replies still come first: a scripted error or silence
    // leaves the directory unchanged.
    VTestDirectory &directory();
    const VTestDirectory &directory() const;

    // The chat servers' sessions (multichats, profile chats) and the users' own extended
    // profiles. Their requests are answered from it after the scripted replies, with the
    // session's server id in the answer's command part.
    VTestChatServers &chatServers();
    // The one-to-one chats between logged-in users, off until a test switches it on.
    VTestChatRouter &chatRouter();
    // The multichats of several logged-in users, off until a test switches it on; before the
    // chat servers' table while on.
    VTestMultiChat &multiChat();
    const VTestChatServers &chatServers() const;

    // The extended profiles, their suggestions and tags. Their requests are answered from it
    // after the scripted replies and before the chat servers' table.
    VTestExtendedProfiles &extendedProfiles();
    const VTestExtendedProfiles &extendedProfiles() const;

    // The per-account user-data fields and call-forwarding block, and the dial-in view. The
    // user-data requests of accounts the directory knows stay with the directory, except the
    // account's own requests (password, login address, public-page fields), which change the
    // account here for every logged-in user.
    VTestUserData &userData();
    const VTestUserData &userData() const;
    // The public widget settings and the web names of the public pages; a stored web name
    // becomes the user's field 967 in userData().
    VTestWebData &webData();
    const VTestWebData &webData() const;
    // The profile chats between two accounts and the visits of the users' web widgets, off
    // until a test switches it on; before the chat servers' table while on.
    VTestProfileChat &profileChat();

    // The lost-password requests look the accounts up by e-mail address (without regard to
    // letter case) and send reset mails only to accounts.
    void addAccount(const Account &account);
    // Plain accounts of these user ids, all with one password.
    void addAccounts(std::initializer_list<quint32> userIds, const QByteArray &password);
    // The accounts, including those made by registrations (user ids from 500000 up). A
    // registered account keeps user name, first and last name and e-mail address, starts not
    // activated and logs in with the MD5 digest of the UTF-8 bytes of its password.
    QList<Account> accounts() const;
    // The account of that user id, if there is one.
    std::optional<Account> account(quint32 userId) const;
    // Marks the account activated and tells a client logged in as that user with the push
    // "user activated" (application 7, 0x8029). Returns the push's request id; 0 when the
    // account is unknown (nothing changes) or the user is not logged in (the mark stays).
    quint32 activate(quint32 userId);
    // The activation mails asked for the account, in order; clearReceived() forgets them too.
    QList<ActivationMail> activationMails(quint32 userId) const;

    // Which message server the login answer names (default 0).
    void setLoginMessageServer(int index);
    // Names this host and port in the login answer instead, e.g. a closed port; an empty host
    // goes back to the real message server.
    void setAnnouncedMessageServer(const QString &host, quint16 port);
    // With false the login answer carries only its first three arguments (login id, host,
    // port); with true (default) also activated flag, country, three texts and the user id.
    void setExtendedLoginAnswer(bool extended);
    // Where the session key lies in the key-exchange block (default 27).
    void setSessionKeyOffset(int offset);

    // Scripts the answer to (application id, command) for the next `times` requests, or for
    // all of them with -1. A later call replaces it.
    void setReply(quint16 applicationId, quint16 command, const Reply &reply, int times = -1);
    // Shorthand: the next such request fails with the error code.
    void failNext(quint16 applicationId, quint16 command, quint32 errorCode);
    void clearReplies();

    // The answer to the advertisement slot request: whether advertisements are on and the slots
    // with their pages. By default they are off and no slot is named. The requests are recorded
    // like any other (received(APPL_MANDATOR, CMD_CL_MANDATOR_GETURLSANDINFOS)).
    void setAdvertisements(bool enabled, const QList<AdvertisementSlot> &adSlots);

    // Sends a push to the client logged in at a message server (the latest one): response id
    // 0; request id the push's own, or the service's counter (from 1000) when it is 0. Header
    // value 1 sends it encrypted with the session key. Returns the request id, 0 when no
    // client is logged in.
    quint32 sendPush(VTestMessage push);
    // The same for the latest connection at which this user is logged in at a message
    // server; 0 when he is not logged in. The notifications of VTestNotification go this way.
    quint32 sendPushTo(quint32 userId, VTestMessage push);
    // Writes raw bytes to the latest connection; false when there is none.
    bool sendRaw(const QByteArray &bytes);
    // Closes every client connection after its pending bytes are written.
    void disconnectClients();

    int connectionCount() const;
    bool isLoggedIn() const;
    quint32 loggedInUserId() const;
    // The status of the last message-server login or status change, -1 before any.
    int userStatus() const;

    QList<Received> received() const;
    QList<VTestMessage> received(quint16 applicationId, quint16 command) const;
    int receivedCount(quint16 applicationId, quint16 command) const;
    // The client's answer to a push, if it has come.
    std::optional<VTestMessage> answerTo(quint32 pushId) const;
    void clearReceived();
    QStringList protocolErrors() const;
    // The reset-password mails asked for, in order; clearReceived() forgets them too.
    QList<ResetMail> resetMails() const;

Q_SIGNALS:
    void clientConnected(int server, int serverIndex);
    void clientDisconnected(int server, int serverIndex);
    void messageReceived(quint16 applicationId, quint16 command);
    void keyExchanged();
    void loggedInAtLoginServer(quint32 userId);
    void loggedIn(quint32 userId);
    void registered(quint32 userId);
    void protocolError(const QString &text);

private:
    struct Connection;
    struct Login
    {
        quint32 userId = 0;
        QByteArray sessionKey;
    };
    struct Script
    {
        Reply reply;
        int remaining = -1;
    };

    bool listenAll();
    void acceptConnections(QTcpServer *server, ServerKind kind, int index);
    void readFrames(int connectionId);
    void forgetConnection(int connectionId);
    Connection *connection(int connectionId) const;
    void handle(Connection *conn, const VTestMessage &request);
    void handleKeyExchange(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleLogin(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleRegister(Connection *conn, const VTestMessage &request, const Reply &reply);
    // The user look-up by e-mail address and the reset-password mail.
    void handleLostPassword(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleUsersExist(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleActivationMail(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handlePublicUserData(Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleMessageServerLogin(
        Connection *conn, const VTestMessage &request, const Reply &reply);
    void handleAdvertisementSlots(
        Connection *conn, const VTestMessage &request, const Reply &reply);
    void answer(Connection *conn, const VTestMessage &request, quint32 errorCode,
        const QList<VTestArg> &args = {}, int headerValue = -1,
        quint16 applicationServerId = 0xFFFF);
    bool write(Connection *conn, const VTestMessage &message);
    quint32 pushTo(Connection *target, VTestMessage push);
    void reportError(Connection *conn, const QString &text);
    std::optional<Reply> takeScript(quint16 applicationId, quint16 command);

    QTcpServer *m_loginServer = nullptr;
    QList<QTcpServer *> m_messageServers;
    quint16 m_loginPort = 0;
    QList<quint16> m_messageServerPorts;
    QHostAddress m_messageServerAddress { QHostAddress::LocalHost };
    quint16 m_firstMessageServerPort = 0;
    std::vector<std::unique_ptr<Connection>> m_connections;
    int m_nextConnectionId = 1;

    bool m_advertisementsEnabled = false;
    QList<AdvertisementSlot> m_advertisementSlots;
    QList<Account> m_accounts;
    VTestDirectory m_directory;
    VTestChatServers m_chatServers;
    VTestExtendedProfiles m_extendedProfiles;

    VTestChatRouter m_chatRouter;
    VTestMultiChat m_multiChat;
    VTestUserData m_userData;
    VTestWebData m_webData;
    VTestProfileChat m_profileChat { m_chatServers, m_extendedProfiles };
    quint32 m_nextRegisteredUserId = 500000;
    QHash<QByteArray, Login> m_logins;
    QHash<quint32, Script> m_scripts;
    int m_loginMessageServer = 0;
    QString m_announcedHost;
    quint16 m_announcedPort = 0;
    bool m_extendedLoginAnswer = true;
    int m_sessionKeyOffset = 27;
    quint32 m_nextPushId = 1000;
    int m_userStatus = -1;
    quint32 m_externLoginIds = 0;

    QList<Received> m_received;
    QStringList m_protocolErrors;
    QList<ResetMail> m_resetMails;
    QList<ActivationMail> m_activationMails;
};

} // namespace vorlyn

#endif
