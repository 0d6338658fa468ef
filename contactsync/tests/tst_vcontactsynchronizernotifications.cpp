#include "synctestsupport.h"

#include "vcomponentlauncher.h"
#include "vdatetime.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStateMachine>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace {

constexpr quint32 NotifyOwn = 100001;
constexpr quint32 NotifyPeer = 100002;
constexpr quint16 NotifyStatusCommand = VProtocolDef::CMD_MS_CL_USERSTATUS;

// The synchronizer with its notification queue and shared save queues in reach, counting the
// parses and what each one found queued.
class NotifyProbe : public VContactSynchronizer
{
    Q_OBJECT

public:
    using VContactSynchronizer::VContactSynchronizer;

    QList<int> queuedAtParse;

    QList<VCommunicationChannel> &parsedChannels() { return m_parsedChannels; }
    QMap<VCommunicationChannel, QVariant> &imageHashes() { return m_imageHashes; }
    int notifyQueueSize()
    {
        QMutexLocker locker(&m_notifyMutex);
        return int(m_notifyMessages.size());
    }
    void queueNotify(const VSynchronizerProtocolMessage &message)
    {
        {
            QMutexLocker locker(&m_notifyMutex);
            m_notifyMessages.append(message);
        }
        Q_EMIT private_notifyRequestReceived();
    }

protected Q_SLOTS:
    void parseNotifyRequest()
    {
        queuedAtParse.append(notifyQueueSize());
        VContactSynchronizer::parseNotifyRequest();
    }
};

VContact notifyContact(quint32 id)
{
    return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(id), QString());
}

// The status the store keeps for a protocol status.
Vo::CommunicationChannelStatus notifyStored(int protocolStatus)
{
    VCommunicationChannel channel;
    channel.setStatus(VProtocolDef::channelStatusFromProtocol(protocolStatus));
    return channel.status();
}

VCommunicationChannel notifyServiceChannel(quint32 id)
{
    return VBaseUserModel::defaultCommunicationChannel(notifyContact(id), Vo::VorlynRovedavov);
}

// A contact of the store with a service channel, as an earlier login left it.
VContact notifyStoredUser(quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(
        QString(), QStringLiteral("all"), VBaseUserModel::NoSenderId);
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(id));
    channel.setAccountId(QString::number(NotifyOwn));
    channel.setDefault(Vo::DefaultChannel);
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(Vo::ChannelOnline);
    channel.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

VTestArg notifyArg(quint8 type, quint16 field, const QVariant &value)
{
    return VTestArg { type, field, value };
}

VTestMessage notifyPush(quint16 application, quint16 command, const QList<VTestArg> &args)
{
    VTestMessage message(application, command);
    message.args = args;
    return message;
}

VTestMessage notifyStatus(quint32 user, uint status, const QList<VTestArg> &more = {})
{
    return notifyPush(ts::APPL_GENERAL, NotifyStatusCommand,
        QList<VTestArg> { notifyArg(ts::DT_UINT32, VProtocolDef::DF_USERID, user),
            notifyArg(ts::DT_UINT8, VProtocolDef::DF_USERSTATUS, status) }
            + more);
}

VTestMessage notifyDataChanged(quint32 user, const QList<VTestArg> &fields, int count = -1)
{
    return notifyPush(ts::APPL_USERDATA, Msg::CMD_UD_CL_USERDATACHANGED,
        QList<VTestArg> { notifyArg(ts::DT_UINT32, VProtocolDef::DF_FROMUSERID, user),
            notifyArg(ts::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT,
                uint(count < 0 ? fields.size() : count)) }
            + fields);
}

QList<VTestArg> notifyUserAndText(
    quint16 userField, quint32 user, quint16 textField, const QString &text)
{
    QList<VTestArg> args { notifyArg(ts::DT_UINT32, userField, user) };
    if (!text.isNull())
        args.append(notifyArg(ts::DT_TEXT, textField, text.toUtf8()));
    return args;
}

// A row of arguments in a test table.
struct NotifyArgs : QList<VTestArg>
{
    NotifyArgs() = default;
    NotifyArgs(std::initializer_list<VTestArg> args)
        : QList<VTestArg>(args)
    { }
};

} // namespace

Q_DECLARE_METATYPE(NotifyArgs)

// The server's notifications, pushed by the local test service to a logged-in client: the
// handler answers each at once, the notify region parses one per visit and writes the store.
class tst_VContactSynchronizerNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answersRegisteredNotificationsAtOnce_data();
    void answersRegisteredNotificationsAtOnce();
    void notificationsBeforeTheMainLoopWaitInTheQueue();
    void parsesOneNotificationPerVisit();
    void statusSetsClientTypeAndFlags_data();
    void statusSetsClientTypeAndFlags();
    void statusReplacesThePendingEntryOfItsChannel();
    void profileChangeWritesEachFieldKind_data();
    void profileChangeWritesEachFieldKind();
    void changedPictureHashStartsThePictureDownload();
    void authorizationRequestCreatesContactAndStartsSearch_data();
    void authorizationRequestCreatesContactAndStartsSearch();
    void repliesAndDeleteNoticeRaiseTheirDialogs_data();
    void repliesAndDeleteNoticeRaiseTheirDialogs();
    void notificationWithoutBranchChangesNothing();
    void malformedNotificationsAreAnsweredAndChangeNothing_data();
    void malformedNotificationsAreAnsweredAndChangeNothing();

private:
    // A contact of the store that the service lists among the user's known users, online,
    // with a profile the store already has.
    VContact knownUser(quint32 id);
    bool loginNow();
    void makeSynchronizer(bool followLogin = true);
    void loginToMainLoop();
    // Sends the push and waits until it is answered and parsed.
    quint32 pushAndParse(const VTestMessage &push);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<NotifyProbe> m_sync;
    std::unique_ptr<QSignalSpy> m_states;
    QList<quint32> m_known;
};

VContact tst_VContactSynchronizerNotifications::knownUser(quint32 id)
{
    VTestDirectory::User user;
    user.id = id;
    user.revision = 1;
    user.status = 1;
    m_service->directory().addUser(user);
    m_known.append(id);
    const VContact contact = notifyStoredUser(id);
    VBaseUserModel::setGlobalValue(contact, 1u, Vo::ProfileRevisionRole);
    return contact;
}

bool tst_VContactSynchronizerNotifications::loginNow()
{
    m_service->directory().setList(NotifyOwn, VTestDirectory::KnownUsers, m_known);
    return login();
}

void tst_VContactSynchronizerNotifications::init()
{
    QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/vorlyn/db"))
                .removeRecursively());
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
}

void tst_VContactSynchronizerNotifications::cleanup()
{
    m_states.reset();
    m_sync.reset();
    m_known.clear();
    QVERIFY(commtest::destroyFacade());
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VContactSynchronizerNotifications::makeSynchronizer(bool followLogin)
{
    VContactSynchronizer::Intervals intervals;
    intervals.loginBackupMs = 50;
    intervals.recheckMs = 50;
    intervals.idleMs = 200;
    m_sync = std::make_unique<NotifyProbe>(intervals);
    m_sync->connectSessionSignals();
    if (followLogin) {
        connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, m_sync.get(),
            &VContactSynchronizer::onLoginSuccess);
    }
    m_states = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::stateEntered);
    m_sync->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->stateMachine()->isRunning(), 30000);
}

void tst_VContactSynchronizerNotifications::loginToMainLoop()
{
    if (!m_sync)
        makeSynchronizer();
    QVERIFY(loginNow());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("N: idle")), 15000);
    // Past the login downloads: the lazy region rests.
    QTRY_COMPARE_WITH_TIMEOUT(texts(*m_states).constLast(), QStringLiteral("LR: idle"), 15000);
}

quint32 tst_VContactSynchronizerNotifications::pushAndParse(const VTestMessage &push)
{
    const qsizetype parses = m_sync->queuedAtParse.size();
    const quint32 id = m_service->sendPush(push);
    [&] {
        QVERIFY(id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_service->answerTo(id).has_value(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_sync->queuedAtParse.size(), parses + 1, 10000);
    }();
    return id;
}

void tst_VContactSynchronizerNotifications::answersRegisteredNotificationsAtOnce_data()
{
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<quint32>("errorCode");
    QTest::newRow("status") << quint16(ts::APPL_GENERAL) << NotifyStatusCommand << 0u;
    QTest::newRow("data changed") << quint16(ts::APPL_USERDATA)
                                  << quint16(Msg::CMD_UD_CL_USERDATACHANGED) << 0u;
    QTest::newRow("auth allowed") << quint16(ts::APPL_USERDATA)
                                  << quint16(Msg::CMD_UD_CL_AUTHALLOWED) << 0u;
    QTest::newRow("auth rejected")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_AUTHREJECTED) << 0u;
    QTest::newRow("auth request") << quint16(ts::APPL_USERDATA)
                                  << quint16(Msg::CMD_UD_CL_AUTHREQUEST) << 0u;
    QTest::newRow("deleted by user")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_DELETEDBYUSER) << 0u;
    // Not one of ours: the server connection answers that nobody handles it.
    QTest::newRow("blocked by user")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_BLOCKEDBYUSER)
        << quint32(ts::REQERR_UNKNOWNCOMMAND);
}

void tst_VContactSynchronizerNotifications::answersRegisteredNotificationsAtOnce()
{
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    QFETCH(quint32, errorCode);

    // The chart stays in "waiting for login": the answer does not wait for any parse.
    makeSynchronizer(false);
    QVERIFY(loginNow());
    const quint32 id = m_service->sendPush(notifyPush(
        application, command, { notifyArg(ts::DT_UINT32, VProtocolDef::DF_USERID, NotifyPeer) }));
    QVERIFY(id != 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_service->answerTo(id).has_value(), 10000);
    QCOMPARE(m_service->answerTo(id)->errorCode, errorCode);
    QCOMPARE(m_sync->notifyQueueSize(), errorCode == 0 ? 1 : 0);
    QVERIFY(m_sync->queuedAtParse.isEmpty());
}

void tst_VContactSynchronizerNotifications::notificationsBeforeTheMainLoopWaitInTheQueue()
{
    knownUser(NotifyPeer);
    makeSynchronizer(false);
    QVERIFY(loginNow());
    const quint32 id = m_service->sendPush(notifyStatus(NotifyPeer, 3));
    QTRY_VERIFY_WITH_TIMEOUT(m_service->answerTo(id).has_value(), 10000);
    QCOMPARE(m_sync->notifyQueueSize(), 1);
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), Vo::ChannelOnline);

    // The login chain runs; the region parses the waiting notification when it starts.
    m_sync->onLoginSuccess();
    QTRY_COMPARE_WITH_TIMEOUT(m_sync->queuedAtParse, QList<int> { 1 }, 15000);
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), notifyStored(3));
    QCOMPARE(m_sync->notifyQueueSize(), 0);
}

void tst_VContactSynchronizerNotifications::parsesOneNotificationPerVisit()
{
    knownUser(NotifyPeer);
    knownUser(100003);
    loginToMainLoop();
    const int visits = int(texts(*m_states).count(QStringLiteral("N: Parse Requests")));

    QList<quint32> ids;
    ids << m_service->sendPush(notifyStatus(NotifyPeer, 3));
    ids << m_service->sendPush(notifyDataChanged(
        100003, { notifyArg(ts::DT_TEXT, Msg::DF_CITY, QByteArrayLiteral("Bonn")) }));
    ids << m_service->sendPush(notifyStatus(NotifyPeer, 0));
    for (const quint32 id : std::as_const(ids)) {
        QTRY_VERIFY_WITH_TIMEOUT(m_service->answerTo(id).has_value(), 10000);
        QCOMPARE(m_service->answerTo(id)->errorCode, 0u);
    }

    QTRY_COMPARE_WITH_TIMEOUT(m_sync->queuedAtParse.size(), 3, 10000);
    QCOMPARE(int(texts(*m_states).count(QStringLiteral("N: Parse Requests"))), visits + 3);
    // Every visit took exactly one message: the queue shrank by one each time.
    for (int i = 1; i < m_sync->queuedAtParse.size(); ++i)
        QVERIFY(m_sync->queuedAtParse.at(i) <= m_sync->queuedAtParse.at(i - 1));
    QCOMPARE(m_sync->notifyQueueSize(), 0);
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), notifyStored(0));
    QCOMPARE(VBaseUserModel::globalValue(notifyContact(100003), Vo::PrivateCityRole).toString(),
        QStringLiteral("Bonn"));
    QCOMPARE(texts(*m_states).constLast(), QStringLiteral("N: idle"));
}

void tst_VContactSynchronizerNotifications::statusSetsClientTypeAndFlags_data()
{
    QTest::addColumn<uint>("status");
    QTest::addColumn<NotifyArgs>("more");
    QTest::addColumn<int>("clientType");
    QTest::addColumn<uint>("flags");

    const VTestArg type = notifyArg(ts::DT_UINT16, VProtocolDef::DF_CLIENTTYPE, 2u);
    const VTestArg version = notifyArg(ts::DT_UINT32, VProtocolDef::DF_CLIENTVERSION, 77u);
    const VTestArg flag = notifyArg(ts::DT_UINT32, VProtocolDef::DF_TEMPORARYFLAG, 1u);
    const VTestArg dataCount = notifyArg(ts::DT_UINT16, VProtocolDef::DF_TEMPORARYDATACOUNT, 3u);
    // Stored before: client type 3, flags 1.
    QTest::newRow("offline without extras clears both") << 0u << NotifyArgs {} << 0 << 0u;
    QTest::newRow("online without extras keeps both") << 1u << NotifyArgs {} << 3 << 1u;
    QTest::newRow("all extras") << 1u << NotifyArgs { type, version, flag, dataCount } << 2 << 1u;
    QTest::newRow("online with client type only") << 1u << NotifyArgs { type } << 2 << 1u;
    QTest::newRow("flag without client type")
        << 0u
        << NotifyArgs { version, notifyArg(ts::DT_UINT32, VProtocolDef::DF_TEMPORARYFLAG, 0u) } << 0
        << 0u;
    // A client type of the wrong width is not the optional argument: it is left unread.
    QTest::newRow("client type of another type")
        << 1u << NotifyArgs { notifyArg(ts::DT_UINT32, VProtocolDef::DF_CLIENTTYPE, 2u) } << 3
        << 1u;
}

void tst_VContactSynchronizerNotifications::statusSetsClientTypeAndFlags()
{
    QFETCH(uint, status);
    QFETCH(NotifyArgs, more);
    QFETCH(int, clientType);
    QFETCH(uint, flags);

    knownUser(NotifyPeer);
    loginToMainLoop();
    VCommunicationChannel before = notifyServiceChannel(NotifyPeer);
    before.setClientType(Vo::ClientSystem(3));
    before.setTempFlags(1u);
    VBaseUserModel::addOrUpdateCommunicationChannel(before, VBaseUserModel::Synchronizer);
    QCOMPARE(int(notifyServiceChannel(NotifyPeer).clientType()), 3);
    QCOMPARE(uint(notifyServiceChannel(NotifyPeer).tempFlags().toInt()), 1u);
    pushAndParse(notifyStatus(NotifyPeer, status, more));

    const VCommunicationChannel channel = notifyServiceChannel(NotifyPeer);
    QCOMPARE(channel.status(), notifyStored(int(status)));
    QCOMPARE(int(channel.clientType()), clientType);
    QCOMPARE(uint(channel.tempFlags().toInt()), flags);
}

void tst_VContactSynchronizerNotifications::statusReplacesThePendingEntryOfItsChannel()
{
    knownUser(NotifyPeer);
    loginToMainLoop();

    // A status download has parsed the channel with a text and not saved it yet.
    VCommunicationChannel pending = notifyServiceChannel(NotifyPeer);
    pending.setStatus(Vo::ChannelAway);
    pending.setStatusText(QStringLiteral("at lunch"));
    m_sync->parsedChannels().append(pending);

    QSignalSpy changed(VBaseUserModel::instance(), &VBaseUserModel::communicationChannelChanged);
    pushAndParse(notifyStatus(NotifyPeer, 1));

    QVERIFY(m_sync->parsedChannels().isEmpty());
    const VCommunicationChannel stored = notifyServiceChannel(NotifyPeer);
    QCOMPARE(stored.status(), notifyStored(1));
    QCOMPARE(stored.statusText(), QStringLiteral("at lunch"));
    // Written once: no change lists the channel twice.
    for (const QList<QVariant> &args : std::as_const(changed)) {
        const auto channels = args.first().value<QList<VCommunicationChannel>>();
        QCOMPARE(channels.count(stored), qsizetype(channels.contains(stored) ? 1 : 0));
    }
}

void tst_VContactSynchronizerNotifications::profileChangeWritesEachFieldKind_data()
{
    QTest::addColumn<NotifyArgs>("fields");
    QTest::addColumn<int>("count"); // -1: the number of fields
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected"); // invalid: nothing stored

    const QDateTime birthday = VDateTime::fromWinTime(30000.0);
    QTest::newRow("text value") << NotifyArgs { notifyArg(
        ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("Jürgen").toUtf8()) }
                                << -1 << int(Vo::NicknameRole)
                                << QVariant(QStringLiteral("Jürgen"));
    QTest::newRow("count 0 writes nothing")
        << NotifyArgs { notifyArg(ts::DT_TEXT, Msg::DF_USERNAME, QByteArrayLiteral("x")) } << 0
        << int(Vo::NicknameRole) << QVariant();
    QTest::newRow("positive birthday")
        << NotifyArgs { notifyArg(ts::DT_DOUBLE, Msg::DF_BIRTHDAY, 30000.0) } << -1
        << int(Vo::BirthdayRole) << QVariant(birthday);
    QTest::newRow("birthday 0 ignored")
        << NotifyArgs { notifyArg(ts::DT_DOUBLE, Msg::DF_BIRTHDAY, 0.0) } << -1
        << int(Vo::BirthdayRole) << QVariant();
    QTest::newRow("negative birthday ignored")
        << NotifyArgs { notifyArg(ts::DT_DOUBLE, Msg::DF_BIRTHDAY, -5.0) } << -1
        << int(Vo::BirthdayRole) << QVariant();
    QTest::newRow("unknown field skipped, next stored")
        << NotifyArgs { notifyArg(ts::DT_UINT32, 0x7ABC, 5u),
               notifyArg(ts::DT_TEXT, Msg::DF_CITY, QByteArrayLiteral("Bonn")) }
        << -1 << int(Vo::PrivateCityRole) << QVariant(QStringLiteral("Bonn"));
    // The count promises more than the message holds: what is there is read.
    QTest::newRow("count beyond the arguments")
        << NotifyArgs { notifyArg(ts::DT_TEXT, Msg::DF_CITY, QByteArrayLiteral("Köln")) } << 5
        << int(Vo::PrivateCityRole) << QVariant(QStringLiteral("Köln"));
}

void tst_VContactSynchronizerNotifications::profileChangeWritesEachFieldKind()
{
    QFETCH(NotifyArgs, fields);
    QFETCH(int, count);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    const VContact contact = knownUser(NotifyPeer);
    loginToMainLoop();
    pushAndParse(notifyDataChanged(NotifyPeer, fields, count));

    const QVariant stored = VBaseUserModel::globalValue(contact, role);
    if (!expected.isValid())
        QVERIFY2(!stored.isValid() || stored.toString().isEmpty(), qPrintable(stored.toString()));
    else if (expected.metaType() == QMetaType::fromType<QDateTime>())
        QCOMPARE(stored.toDateTime().date(), expected.toDateTime().date());
    else
        QCOMPARE(stored, expected);
}

void tst_VContactSynchronizerNotifications::changedPictureHashStartsThePictureDownload()
{
    const VContact contact = knownUser(NotifyPeer);
    loginToMainLoop();
    m_service->clearReceived();

    pushAndParse(notifyDataChanged(NotifyPeer,
        { notifyArg(ts::DT_TEXT, Msg::DF_STATUSTEXT, QStringLiteral("am Meer").toUtf8()),
            notifyArg(ts::DT_TEXT, Msg::DF_PHONEMOBILE1, QByteArrayLiteral("+49 170 1234")),
            notifyArg(ts::DT_TEXT, Msg::DF_HASHVALUE, QByteArrayLiteral("feedbeef")) }));

    // The status text travels on the service channel, the number as a channel of its own.
    QCOMPARE(notifyServiceChannel(NotifyPeer).statusText(), QStringLiteral("am Meer"));
    const QList<VCommunicationChannel> phones = contact.communicationChannelList(Vo::MobilePhone);
    QCOMPARE(phones.size(), 1);
    QCOMPARE(phones.first().id(), QStringLiteral("+49 170 1234"));
    QCOMPARE(phones.first().accountId(), QString::number(NotifyOwn));
    QCOMPARE(phones.first().status(), Vo::CommunicationChannelStatus(4));

    // The main loop fetches the new picture of that user.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_service->receivedCount(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETIMAGE) > 0, 10000);
    const VTestMessage request
        = m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETIMAGE).first();
    const VTestArg *user = request.find(VProtocolDef::DF_USERID);
    QVERIFY(user);
    QCOMPARE(user->value.toUInt(), NotifyPeer);
}

void tst_VContactSynchronizerNotifications::authorizationRequestCreatesContactAndStartsSearch_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("user not in the store") << false;
    QTest::newRow("user in the store") << true;
}

void tst_VContactSynchronizerNotifications::authorizationRequestCreatesContactAndStartsSearch()
{
    QFETCH(bool, known);
    constexpr quint32 NotifyAsker = 100007;
    if (known)
        knownUser(NotifyAsker);
    loginToMainLoop();
    m_service->clearReceived();
    QSignalSpy asked(m_sync.get(), &VContactSynchronizer::incommingRequestAuthorization);
    QSignalSpy dialog(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, const QString &>(
            &VComponentLauncher::openRequestAuthorizationDialog));

    const QString text = QStringLiteral("<b>Hallo</b>, ich bin's");
    pushAndParse(notifyPush(ts::APPL_USERDATA, Msg::CMD_UD_CL_AUTHREQUEST,
        notifyUserAndText(
            VProtocolDef::DF_FROMUSERID, NotifyAsker, VProtocolDef::DF_AUTHINFOTEXT, text)));

    const VContact contact = notifyContact(NotifyAsker);
    QVERIFY(contact.isValid());
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("all")));
    const VCommunicationChannel channel = notifyServiceChannel(NotifyAsker);
    QCOMPARE(channel.status(), Vo::ChannelWaitingForAuthorization);
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::InternalAuthorizationRequestMessageRole)
                 .toString(),
        text);

    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(0).value<VCommunicationChannel>().id(), QString::number(NotifyAsker));
    QCOMPARE(asked.first().at(1).toString(), text);
    // The launcher's dialog gets the text as it came; it shows it as plain text.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.count(), 1, 30000);
    QCOMPARE(dialog.first().at(1).toString(), text);

    // A search for the user's id fills in his profile.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_service->receivedCount(ts::APPL_USERDATA, Msg::CMD_CL_UD_SEARCHFIELD) > 0, 10000);
    bool asksForAsker = false;
    for (const VTestMessage &search :
        m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SEARCHFIELD)) {
        for (const VTestArg &a : search.args)
            asksForAsker = asksForAsker || a.value.toString() == QString::number(NotifyAsker)
                || a.value.toUInt() == NotifyAsker;
    }
    QVERIFY(asksForAsker);
}

void tst_VContactSynchronizerNotifications::repliesAndDeleteNoticeRaiseTheirDialogs_data()
{
    QTest::addColumn<quint16>("command");
    QTest::addColumn<quint16>("userField");
    QTest::addColumn<QString>("message"); // null: no message argument
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allRemoved");

    const quint16 from = VProtocolDef::DF_FROMUSERID;
    const quint16 user = VProtocolDef::DF_USERID;
    QTest::newRow("allowed") << quint16(Msg::CMD_UD_CL_AUTHALLOWED) << from << QString()
                             << "positive" << QString() << false;
    QTest::newRow("rejected without text")
        << quint16(Msg::CMD_UD_CL_AUTHREJECTED) << from << QString() << "negative"
        << "no Text" << true;
    QTest::newRow("rejected with text")
        << quint16(Msg::CMD_UD_CL_AUTHREJECTED) << from << "Kenne dich nicht"
        << "negative"
        << "Kenne dich nicht" << true;
    QTest::newRow("deleted without text")
        << quint16(Msg::CMD_UD_CL_DELETEDBYUSER) << user << QString() << "deleted"
        << "no Text" << true;
    QTest::newRow("deleted with text") << quint16(Msg::CMD_UD_CL_DELETEDBYUSER) << user << "Tschüss"
                                       << "deleted"
                                       << "Tschüss" << true;
}

void tst_VContactSynchronizerNotifications::repliesAndDeleteNoticeRaiseTheirDialogs()
{
    QFETCH(quint16, command);
    QFETCH(quint16, userField);
    QFETCH(QString, message);
    QFETCH(QString, signalName);
    QFETCH(QString, text);
    QFETCH(bool, allRemoved);

    const VContact contact = knownUser(NotifyPeer);
    loginToMainLoop();
    QSignalSpy positive(m_sync.get(), &VContactSynchronizer::incommingPositiveAuthorizationReply);
    QSignalSpy negative(m_sync.get(), &VContactSynchronizer::incommingNegativeAuthorizationReply);
    QSignalSpy deleted(m_sync.get(), &VContactSynchronizer::incommingContactDeleteNotice);

    // A user the store does not know: nothing happens.
    pushAndParse(notifyPush(ts::APPL_USERDATA, command,
        notifyUserAndText(userField, 100099, VProtocolDef::DF_MESSAGE, message)));
    QCOMPARE(positive.count() + negative.count() + deleted.count(), 0);
    QVERIFY(!notifyContact(100099).isValid());

    pushAndParse(notifyPush(ts::APPL_USERDATA, command,
        notifyUserAndText(userField, NotifyPeer, VProtocolDef::DF_MESSAGE, message)));
    QSignalSpy *raised = signalName == QLatin1String("positive")
        ? &positive
        : (signalName == QLatin1String("negative") ? &negative : &deleted);
    QCOMPARE(positive.count() + negative.count() + deleted.count(), 1);
    QCOMPARE(raised->count(), 1);
    QCOMPARE(
        raised->first().at(0).value<VCommunicationChannel>().id(), QString::number(NotifyPeer));
    if (raised != &positive)
        QCOMPARE(raised->first().at(1).toString(), text);
    QCOMPARE(VBaseUserModel::hasTag(contact, QStringLiteral("all")), !allRemoved);
    // The contact itself stays in the store.
    QVERIFY(VBaseUserModel::hasLocalId(contact.toLocalId()));
}

void tst_VContactSynchronizerNotifications::notificationWithoutBranchChangesNothing()
{
    knownUser(NotifyPeer);
    loginToMainLoop();
    QSignalSpy values(VBaseUserModel::instance(), &VBaseUserModel::globalValueChanged);
    QSignalSpy channels(VBaseUserModel::instance(), &VBaseUserModel::communicationChannelChanged);

    VSynchronizerProtocolMessage stray(VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_BLOCKEDBYUSER);
    stray.addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, NotifyPeer);
    m_sync->queueNotify(stray);
    QTRY_COMPARE_WITH_TIMEOUT(m_sync->queuedAtParse.size(), 1, 10000);
    QCOMPARE(m_sync->notifyQueueSize(), 0);
    QCOMPARE(values.count(), 0);
    QCOMPARE(channels.count(), 0);

    // The region goes on with the next notification.
    pushAndParse(notifyStatus(NotifyPeer, 3));
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), notifyStored(3));
}

void tst_VContactSynchronizerNotifications::malformedNotificationsAreAnsweredAndChangeNothing_data()
{
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<NotifyArgs>("args");

    QTest::newRow("status without arguments")
        << quint16(ts::APPL_GENERAL) << NotifyStatusCommand << NotifyArgs {};
    QTest::newRow("status with the user id as text")
        << quint16(ts::APPL_GENERAL) << NotifyStatusCommand
        << NotifyArgs { notifyArg(
                            ts::DT_TEXT, VProtocolDef::DF_USERID, QByteArrayLiteral("100002")),
               notifyArg(ts::DT_UINT8, VProtocolDef::DF_USERSTATUS, 1u) };
    QTest::newRow("data change without count")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_USERDATACHANGED)
        << NotifyArgs { notifyArg(ts::DT_UINT32, VProtocolDef::DF_FROMUSERID, NotifyPeer) };
    QTest::newRow("auth request without user")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_AUTHREQUEST)
        << NotifyArgs { notifyArg(
               ts::DT_TEXT, VProtocolDef::DF_AUTHINFOTEXT, QByteArrayLiteral("hi")) };
    QTest::newRow("rejection with the message first")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_AUTHREJECTED)
        << NotifyArgs { notifyArg(ts::DT_TEXT, VProtocolDef::DF_MESSAGE, QByteArrayLiteral("no")) };
    QTest::newRow("binary garbage as text")
        << quint16(ts::APPL_USERDATA) << quint16(Msg::CMD_UD_CL_USERDATACHANGED)
        << NotifyArgs { notifyArg(ts::DT_UINT32, VProtocolDef::DF_FROMUSERID, 100099u),
               notifyArg(ts::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1u),
               notifyArg(ts::DT_TEXT, Msg::DF_CITY, QByteArray("\xff\xfe\x00\x01", 4)) };
}

void tst_VContactSynchronizerNotifications::malformedNotificationsAreAnsweredAndChangeNothing()
{
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    QFETCH(NotifyArgs, args);

    const VContact contact = knownUser(NotifyPeer);
    loginToMainLoop();
    const int contacts = VBaseUserModel::contactListByTagList({ QStringLiteral("all") }).size();
    QSignalSpy created(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
    QSignalSpy values(VBaseUserModel::instance(), &VBaseUserModel::globalValueChanged);
    QSignalSpy raised(m_sync.get(), &VContactSynchronizer::incommingRequestAuthorization);

    const quint32 id = pushAndParse(notifyPush(application, command, args));
    QCOMPARE(m_service->answerTo(id)->errorCode, 0u);
    QCOMPARE(created.count(), 0);
    QCOMPARE(values.count(), 0);
    QCOMPARE(raised.count(), 0);
    QCOMPARE(VBaseUserModel::contactListByTagList({ QStringLiteral("all") }).size(), contacts);
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("all")));
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), Vo::ChannelOnline);

    // The region is still alive.
    pushAndParse(notifyStatus(NotifyPeer, 3));
    QCOMPARE(notifyServiceChannel(NotifyPeer).status(), notifyStored(3));
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerNotifications)
#include "tst_vcontactsynchronizernotifications.moc"
