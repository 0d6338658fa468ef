#include "synctestsupport.h"

#include "vtestdirectory.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace {

constexpr quint32 Own = 100001;

// The synchronizer with its queues in reach of the test.
class Probe : public VContactSynchronizer
{
public:
    using VContactSynchronizer::VContactSynchronizer;

    QList<VCommunicationChannel> &userDataChannels() { return m_userDataChannels; }
    QList<VCommunicationChannel> &statusChannels() { return m_statusChannels; }
    QMap<VCommunicationChannel, QVariant> &imageHashes() { return m_imageHashes; }
    QList<QPair<Msg::OtherUserDataStorageType, quint32>> &otherUserDataIds()
    {
        return m_otherUserDataIds;
    }
};

VContact contactOfUser(quint32 id)
{
    return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(id), QString());
}

// A contact of the store with a service channel of the user's own account, as an earlier
// login left it.
VContact storedUser(quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(
        QString(), QStringLiteral("all"), VBaseUserModel::NoSenderId);
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(id));
    channel.setAccountId(QString::number(Own));
    channel.setDefault(Vo::DefaultChannel);
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(Vo::ChannelOffline);
    channel.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

VTestDirectory::User user(quint32 id, quint32 revision = 1, quint8 status = 0)
{
    VTestDirectory::User u;
    u.id = id;
    u.revision = revision;
    u.status = status;
    return u;
}

QByteArray pngPicture(const QColor &color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The user ids the service was asked about with this command, in order.
QList<quint32> askedUsers(const VTestService &service, quint16 command)
{
    QList<quint32> ids;
    for (const VTestMessage &message : service.received(ts::APPL_USERDATA, command)) {
        for (const VTestArg &arg : message.args) {
            if (arg.field == Msg::DF_USERID)
                ids.append(arg.value.toUInt());
        }
    }
    return ids;
}

QStringList serviceChannelIds()
{
    QStringList ids;
    const QList<VCommunicationChannel> channels
        = VBaseUserModel::communicationChannelList(QString::number(Own), Vo::VorlynRovedavov);
    for (const VCommunicationChannel &channel : channels) {
        if (channel.id() != QString::number(Own))
            ids.append(channel.id());
    }
    ids.sort();
    return ids;
}

VTestArg uint16Arg(quint16 field, uint value)
{
    return VTestArg { ts::DT_UINT16, field, value };
}
VTestArg userIdArg(quint32 id)
{
    return VTestArg { ts::DT_UINT32, quint16(Msg::DF_USERID), id };
}
VTestArg textArg(quint16 field, const QString &text)
{
    return VTestArg { ts::DT_TEXT, field, text.toUtf8() };
}

QList<VTestArg> knownUserRecord(quint32 id)
{
    return { VTestArg { ts::DT_UINT32, quint16(Msg::DF_KNOWNUSERID), id },
        VTestArg { ts::DT_UINT8, quint16(Msg::DF_USERSTATUS), 1u },
        VTestArg { ts::DT_UINT16, quint16(VProtocolDef::DF_CLIENTTYPE), 1u },
        VTestArg { ts::DT_UINT32, quint16(VProtocolDef::DF_CLIENTVERSION), 5u } };
}

} // namespace

Q_DECLARE_METATYPE(QList<VTestArg>)

// The downloads after a login, end to end through the local test service: known users and
// authorization lists, profiles, pictures, the server-side lists, status and other user
// data, with failed requests and malformed answers.
class tst_VContactSynchronizerDownloads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginStoresKnownUsersAndAuthorizationLists();
    void fetchesOnlyGrownProfileRevisions_data();
    void fetchesOnlyGrownProfileRevisions();
    void drainsExtendedDataOneUserPerPass();
    void ownProfileBecomesValuesAndChannels();
    void fetchesEachChangedPictureOnce();
    void mirrorsServerListsAsTags_data();
    void mirrorsServerListsAsTags();
    void statusJobAsksOnceForAllQueuedUsers();
    void otherUserDataBecomesPrivateValuesAndAddressBookContacts();
    void failedDownloadSkipsItsStep_data();
    void failedDownloadSkipsItsStep();
    void malformedContactListAnswersStopAtTheLastWholeRecord_data();
    void malformedContactListAnswersStopAtTheLastWholeRecord();
    void revisionRecordWithOtherFieldsDoesNotShiftTheAnswer();
    void malformedListAnswersTagOnlyKnownContacts_data();
    void malformedListAnswersTagOnlyKnownContacts();

private:
    void makeSynchronizer();
    // Logs in and waits until the chain has reached the main loop and every queue of the
    // lazy region is drained.
    void loginAndDrain();
    bool drained() const;

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<Probe> m_sync;
    std::unique_ptr<QSignalSpy> m_states;
    std::unique_ptr<QSignalSpy> m_ownData;
};

void tst_VContactSynchronizerDownloads::init()
{
    // Every test starts with an empty store: no contact of an earlier test is known.
    QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/vorlyn/db"))
                .removeRecursively());
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
}

void tst_VContactSynchronizerDownloads::cleanup()
{
    m_states.reset();
    m_ownData.reset();
    m_sync.reset();
    QVERIFY(commtest::destroyFacade());
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VContactSynchronizerDownloads::makeSynchronizer()
{
    VContactSynchronizer::Intervals intervals;
    intervals.loginBackupMs = 50;
    intervals.recheckMs = 50;
    intervals.idleMs = 200;
    m_sync = std::make_unique<Probe>(intervals);
    m_sync->connectSessionSignals();
    connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, m_sync.get(),
        &VContactSynchronizer::onLoginSuccess);
    m_states = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::stateEntered);
    m_ownData = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::ownUserDataReady);
    m_sync->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->stateMachine()->isRunning(), 30000);
}

bool tst_VContactSynchronizerDownloads::drained() const
{
    return !m_states->isEmpty()
        && m_states->constLast().first().toString() == QLatin1String("LR: idle")
        && m_sync->userDataChannels().isEmpty() && m_sync->imageHashes().isEmpty()
        && m_sync->otherUserDataIds().isEmpty() && m_sync->statusChannels().isEmpty();
}

void tst_VContactSynchronizerDownloads::loginAndDrain()
{
    if (!m_sync)
        makeSynchronizer();
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(m_ownData->count(), 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(drained(), 15000);
}

void tst_VContactSynchronizerDownloads::loginStoresKnownUsersAndAuthorizationLists()
{
    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002, 1, 1));
    directory.addUser(user(100003, 1, 0));
    directory.addUser(user(100004));
    directory.addUser(user(100005));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    directory.setList(Own, VTestDirectory::AuthWaiting, { 100004 });
    directory.setList(Own, VTestDirectory::AuthRequested, { 100005 });
    // A user who was in the list at an earlier login and is no longer.
    const VContact former = storedUser(100009);

    makeSynchronizer();
    QSignalSpy statesReady(m_sync.get(), &VContactSynchronizer::allVorlynUserStatesReady);
    QSignalSpy asked(m_sync.get(), &VContactSynchronizer::incommingRequestAuthorization);
    loginAndDrain();

    QCOMPARE(statesReady.count(), 1);
    const VContact online = contactOfUser(100002);
    const VContact offline = contactOfUser(100003);
    QVERIFY(online.isValid());
    QVERIFY(offline.isValid());
    QCOMPARE(online.defaultCommunicationChannel(Vo::VorlynRovedavov).status(), Vo::ChannelOnline);
    QCOMPARE(offline.defaultCommunicationChannel(Vo::VorlynRovedavov).status(), Vo::ChannelOffline);
    for (const VContact &contact : { online, offline }) {
        for (const char *tag : { "vorlyn", "contactlist", "all" })
            QVERIFY2(VBaseUserModel::hasTag(contact, QString::fromLatin1(tag)), tag);
    }

    // Asked by the user: in the contact list, waiting.
    const VContact waiting = contactOfUser(100004);
    QCOMPARE(waiting.defaultCommunicationChannel(Vo::VorlynRovedavov).status(),
        Vo::ChannelWaitingForAuthorization);
    QVERIFY(VBaseUserModel::hasTag(waiting, QStringLiteral("contactlist")));

    // Asking the user: known to the store, not in the contact list, announced once.
    const VContact asking = contactOfUser(100005);
    QVERIFY(asking.isValid());
    QVERIFY(VBaseUserModel::hasTag(asking, QStringLiteral("vorlyn")));
    QVERIFY(VBaseUserModel::hasTag(asking, QStringLiteral("all")));
    QVERIFY(!VBaseUserModel::hasTag(asking, QStringLiteral("contactlist")));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(0).value<VCommunicationChannel>().id(), QStringLiteral("100005"));
    QCOMPARE(asked.first().at(1).toString(), QStringLiteral("Stored authorization request"));

    // The former contact stays, without "all".
    QVERIFY(VBaseUserModel::hasLocalId(former.toLocalId()));
    QVERIFY(!VBaseUserModel::hasTag(former, QStringLiteral("all")));
}

void tst_VContactSynchronizerDownloads::fetchesOnlyGrownProfileRevisions_data()
{
    QTest::addColumn<int>("stored"); // -1: nothing stored
    QTest::addColumn<quint32>("server");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("nothing stored") << -1 << 3u << true;
    QTest::newRow("grown") << 2 << 3u << true;
    QTest::newRow("equal") << 3 << 3u << false;
    QTest::newRow("server behind") << 5 << 3u << false;
}

void tst_VContactSynchronizerDownloads::fetchesOnlyGrownProfileRevisions()
{
    QFETCH(int, stored);
    QFETCH(quint32, server);
    QFETCH(bool, fetched);

    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002, server));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_CITY, QStringLiteral("Bonn"));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("bert"));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002 });
    const VContact contact = storedUser(100002);
    if (stored >= 0)
        VBaseUserModel::setGlobalValue(contact, quint32(stored), Vo::ProfileRevisionRole);

    loginAndDrain();

    const QList<quint32> expected = fetched ? QList<quint32> { 100002 } : QList<quint32> {};
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETPRIVATEUSERDATA), expected);
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETGENERALUSERINFOS), expected);
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PrivateCityRole).toString(),
        fetched ? QStringLiteral("Bonn") : QString());
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::NicknameRole).toString(),
        fetched ? QStringLiteral("bert") : QString());
    if (fetched)
        QCOMPARE(VBaseUserModel::globalValue(contact, Vo::ProfileRevisionRole).toUInt(), server);

    // The next login finds nothing grown and asks for nothing.
    m_sync->restart();
    QTRY_COMPARE_WITH_TIMEOUT(m_ownData->count(), 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(drained(), 15000);
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETPRIVATEUSERDATA), expected);
}

void tst_VContactSynchronizerDownloads::drainsExtendedDataOneUserPerPass()
{
    VTestDirectory &directory = m_service->directory();
    const QList<quint32> users { 100002, 100003, 100004 };
    for (const quint32 id : users) {
        directory.addUser(user(id, 2));
        directory.setField(id, ts::DT_TEXT, Msg::DF_CITY, QStringLiteral("Köln %1").arg(id));
        directory.setField(id, ts::DT_TEXT, Msg::DF_PHONE1, QStringLiteral("+49 221 %1").arg(id));
        directory.setField(id, ts::DT_TEXT, Msg::DF_PHONE2, QString());
        directory.setField(
            id, ts::DT_TEXT, Msg::DF_PROFILEEMAIL1, QStringLiteral("u%1@example.org").arg(id));
        directory.setField(id, ts::DT_TEXT, Msg::DF_HOBBIES, QStringLiteral("chess"));
        directory.setField(id, ts::DT_TEXT, Msg::DF_STATUSTEXT, QStringLiteral("Grüße"));
        directory.setField(id, VProtocolDef::DT_DOUBLE, Msg::DF_BIRTHDAY, 29221.0); // 1980-01-01
        directory.setField(id, ts::DT_UINT16, Msg::DF_COUNTRYID, 49u);
        directory.setLanguages(id, { 1031, 1033 });
    }
    directory.setList(Own, VTestDirectory::KnownUsers, users);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Field unknown 158 \\(20\\)"));

    loginAndDrain();

    // One request per user, in the order of the known users.
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETPRIVATEUSERDATA), users);
    for (const quint32 id : users) {
        const VContact contact = contactOfUser(id);
        QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PrivateCityRole).toString(),
            QStringLiteral("Köln %1").arg(id));
        QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PrivateCountryIdRole).toInt(), 49);
        QCOMPARE(VBaseUserModel::globalValue(contact, Vo::BirthdayRole).toDateTime().date(),
            QDate(1980, 1, 1));
        QCOMPARE(contact.languageList().size(), 2);
        QCOMPARE(contact.languageList().first().id(), 1031u);
        QVERIFY(!VBaseUserModel::globalValue(contact, Vo::UnknownRole).isValid());
        QCOMPARE(contact.defaultCommunicationChannel(Vo::VorlynRovedavov).statusText(),
            QStringLiteral("Grüße"));

        // Phone numbers and e-mail addresses are channels on the user's own account; an empty
        // number makes none.
        const VCommunicationChannel phone = VBaseUserModel::communicationChannelForProfileRole(
            contact, Vo::PrivatePhoneNumberRole);
        QCOMPARE(phone.id(), QStringLiteral("+49 221 %1").arg(id));
        QCOMPARE(phone.type(), Vo::LandlinePhone);
        QCOMPARE(phone.accountId(), QString::number(Own));
        const VCommunicationChannel mail
            = VBaseUserModel::communicationChannelForProfileRole(contact, Vo::PrivateEmailRole);
        QCOMPARE(mail.type(), Vo::Email);
        QCOMPARE(mail.accountId(), QString::number(Own));
        QVERIFY(!VBaseUserModel::communicationChannelForProfileRole(
            contact, Vo::PrivateSecondPhoneNumberRole)
                     .isValid());
    }
}

void tst_VContactSynchronizerDownloads::ownProfileBecomesValuesAndChannels()
{
    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(Own, 4));
    directory.setField(Own, ts::DT_TEXT, Msg::DF_FIRSTNAME, QStringLiteral("Ada"));
    directory.setField(Own, ts::DT_TEXT, Msg::DF_EMAIL, QStringLiteral("ada@example.org"));
    directory.setField(Own, ts::DT_TEXT, Msg::DF_PROFILEEMAIL1, QStringLiteral("ada@home.example"));
    directory.setField(Own, VProtocolDef::DT_DOUBLE, Msg::DF_BIRTHDAY, 0.0);

    loginAndDrain();

    const VContact own = VBaseUserModel::currentUser();
    QCOMPARE(VBaseUserModel::globalValue(own, Vo::FirstNameRole).toString(), QStringLiteral("Ada"));
    QVERIFY(!VBaseUserModel::globalValue(own, Vo::BirthdayRole).isValid()
        || VBaseUserModel::globalValue(own, Vo::BirthdayRole).isNull());
    const VCommunicationChannel login
        = VBaseUserModel::communicationChannelForProfileRole(own, Vo::EmailRole);
    QCOMPARE(login.id(), QStringLiteral("ada@example.org"));
    QCOMPARE(login.accountId(), QStringLiteral("100001-extra"));
    const VCommunicationChannel home
        = VBaseUserModel::communicationChannelForProfileRole(own, Vo::PrivateEmailRole);
    QCOMPARE(home.id(), QStringLiteral("ada@home.example"));
    QCOMPARE(home.accountId(), QString::number(Own));
}

void tst_VContactSynchronizerDownloads::fetchesEachChangedPictureOnce()
{
    VTestDirectory &directory = m_service->directory();
    const QByteArray red = pngPicture(Qt::red);
    const QByteArray blue = pngPicture(Qt::blue);
    const QByteArray own = pngPicture(Qt::green);
    for (const quint32 id : { 100002u, 100003u, 100004u })
        directory.addUser(user(id));
    directory.setPicture(100002, red);
    directory.setPicture(100003, blue);
    directory.addUser(user(Own));
    directory.setPicture(Own, own);
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003, 100004 });
    // The picture of 100003 is up to date already.
    const VContact current = storedUser(100003);
    VBaseUserModel::setGlobalValue(
        current, QCryptographicHash::hash(blue, QCryptographicHash::Md5), Vo::PictureHashRole);

    loginAndDrain();

    // The own picture first, then each changed one once.
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETIMAGE), QList<quint32>({ Own, 100002 }));
    const VContact changed = contactOfUser(100002);
    QCOMPARE(VBaseUserModel::globalValue(changed, Vo::PictureHashRole).toByteArray(),
        QCryptographicHash::hash(red, QCryptographicHash::Md5));
    QCOMPARE(VBaseUserModel::globalValue(changed, Vo::PictureRole).value<QImage>().pixelColor(0, 0),
        QColor(Qt::red));
    QCOMPARE(VBaseUserModel::globalValue(VBaseUserModel::currentUser(), Vo::PictureHashRole)
                 .toByteArray(),
        QCryptographicHash::hash(own, QCryptographicHash::Md5));

    // Another login with the same pictures fetches nothing.
    m_sync->restart();
    QTRY_COMPARE_WITH_TIMEOUT(m_ownData->count(), 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(drained(), 15000);
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETIMAGE).size(), 2);
}

void tst_VContactSynchronizerDownloads::mirrorsServerListsAsTags_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tag"); // empty: the list has no tag of its own
    QTest::addColumn<bool>("leavesContactList");
    QTest::newRow("blocked") << int(VTestDirectory::BlockList) << QStringLiteral("block") << true;
    QTest::newRow("visible while invisible")
        << int(VTestDirectory::VisibleList) << QStringLiteral("visible on invisible") << false;
    QTest::newRow("invisible to") << int(VTestDirectory::InvisibleList) << QStringLiteral("stealth")
                                  << false;
    QTest::newRow("auto-accepted transfers")
        << int(VTestDirectory::AutoAcceptList) << QStringLiteral("auto accepting file transfers")
        << false;
    QTest::newRow("hidden") << int(VTestDirectory::HiddenList) << QString() << true;
}

void tst_VContactSynchronizerDownloads::mirrorsServerListsAsTags()
{
    QFETCH(int, kind);
    QFETCH(QString, tag);
    QFETCH(bool, leavesContactList);

    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002));
    directory.addUser(user(100003));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    // 100099 is not in the store; 100003 carried the tag at an earlier login.
    directory.setList(Own, VTestDirectory::ListKind(kind), { 100002, 100099 });
    const VContact earlier = storedUser(100003);
    if (!tag.isEmpty())
        VBaseUserModel::addTag(earlier, tag, Vo::SystemTag | Vo::InvisibleTag);

    loginAndDrain();

    const VContact listed = contactOfUser(100002);
    if (!tag.isEmpty()) {
        QCOMPARE(VBaseUserModel::contactListByTagList({ tag }), VContactList(listed));
        QVERIFY(!VBaseUserModel::hasTag(earlier, tag));
    }
    QCOMPARE(VBaseUserModel::hasTag(listed, QStringLiteral("contactlist")), !leavesContactList);
    // Nobody is put back into the contact list, nobody made up for the unknown user.
    QVERIFY(VBaseUserModel::hasTag(earlier, QStringLiteral("contactlist")));
    QVERIFY(!contactOfUser(100099).isValid());
}

void tst_VContactSynchronizerDownloads::statusJobAsksOnceForAllQueuedUsers()
{
    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002, 1, 3));
    directory.addUser(user(100003, 1, 0));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    loginAndDrain();

    // The same user queued twice and a user the store does not know.
    const VCommunicationChannel busy
        = contactOfUser(100002).defaultCommunicationChannel(Vo::VorlynRovedavov);
    VCommunicationChannel stranger = busy;
    stranger.setId(QStringLiteral("100077"));
    m_sync->statusChannels() << busy << busy << stranger;
    directory.setStatus(100002, 2);
    Q_EMIT m_sync->private_recheckQueues();
    QTRY_VERIFY_WITH_TIMEOUT(drained(), 15000);

    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERSSTATUS), 1);
    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETUSERSSTATUS).size(), 2);
    QCOMPARE(contactOfUser(100002).defaultCommunicationChannel(Vo::VorlynRovedavov).status(),
        Vo::CommunicationChannelStatus(2));
    QVERIFY(!contactOfUser(100077).isValid());
}

void tst_VContactSynchronizerDownloads::otherUserDataBecomesPrivateValuesAndAddressBookContacts()
{
    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002 });
    // Type 1: about a known user, about the user himself, about a user not in the store.
    VTestDirectory::OtherUserData aboutKnown;
    aboutKnown.storageType = VTestDirectory::VorlynUsers;
    aboutKnown.id = 100002;
    aboutKnown.fields = { textArg(Msg::DF_CITY, QStringLiteral("Köln")),
        textArg(Msg::DF_PHONE1, QStringLiteral("+49 221 1")),
        VTestArg { ts::DT_UINT32, quint16(Msg::DF_PROFILEID), 7u } };
    directory.addOtherUserData(Own, aboutKnown);
    VTestDirectory::OtherUserData aboutSelf = aboutKnown;
    aboutSelf.id = Own;
    directory.addOtherUserData(Own, aboutSelf);
    VTestDirectory::OtherUserData aboutStranger = aboutKnown;
    aboutStranger.id = 100077;
    directory.addOtherUserData(Own, aboutStranger);
    // Type 2: an address-book entry with an e-mail address and a tag, and an ICQ contact that
    // the store already holds.
    VTestDirectory::OtherUserData entry;
    entry.storageType = VTestDirectory::PersonalUsers;
    entry.id = 7;
    entry.fields = { VTestArg { ts::DT_UINT32, quint16(Msg::DF_OTHERUSERTYPE), 20000u },
        textArg(Msg::DF_OTHERUSERSTRINGID, QStringLiteral("bob@example.org")),
        textArg(Msg::DF_FIRSTNAME, QStringLiteral("Bob")),
        textArg(Msg::DF_PROFILEEMAIL1, QStringLiteral("bob@example.org")),
        VTestArg { ts::DT_TEXT, quint16(Msg::DF_TAGS),
            VTestDirectory::tagList({ { QStringLiteral("friends"), 0 } }) } };
    directory.addOtherUserData(Own, entry);
    VTestDirectory::OtherUserData icqEntry;
    icqEntry.storageType = VTestDirectory::PersonalUsers;
    icqEntry.id = 8;
    icqEntry.fields = { VTestArg { ts::DT_UINT32, quint16(Msg::DF_OTHERUSERTYPE), 30u },
        textArg(Msg::DF_OTHERUSERSTRINGID, QStringLiteral("4711")),
        textArg(Msg::DF_LASTNAME, QStringLiteral("Icq")),
        VTestArg { ts::DT_TEXT, quint16(Msg::DF_TAGS),
            VTestDirectory::tagList({ { QStringLiteral("chat"), 0 } }) } };
    directory.addOtherUserData(Own, icqEntry);
    const VContact icq = VBaseUserModel::createContact(QString(), QStringLiteral("all"));
    VCommunicationChannel icqChannel;
    icqChannel.setType(Vo::IcqRovedavov);
    icqChannel.setId(QStringLiteral("4711"));
    icqChannel.setAccountId(QStringLiteral("555"));
    icqChannel.setContact(icq);
    VBaseUserModel::addOrUpdateCommunicationChannel(icqChannel);
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("someone stored private userdata for the current user!!!"));

    loginAndDrain();

    // Records asked for: the known user, the stranger, the two entries; never the user himself.
    QList<quint32> records;
    for (const VTestMessage &message :
        m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETOTHERUSERDATA))
        records.append(message.find(Msg::DF_OTHERUSERID)->value.toUInt());
    QCOMPARE(records, QList<quint32>({ 100002, 100077, 7, 8 }));

    const VContact known = contactOfUser(100002);
    QCOMPARE(VBaseUserModel::privateValue(known, Vo::PrivateCityRole).toString(),
        QStringLiteral("Köln"));
    QVERIFY(!VBaseUserModel::privateValue(known, Vo::ProfileRevisionRole).isValid());
    const VCommunicationChannel phone
        = VBaseUserModel::communicationChannelForProfileRole(known, Vo::PrivatePhoneNumberRole);
    QCOMPARE(phone.accountId(), QStringLiteral("local"));
    QVERIFY(!contactOfUser(100077).isValid());

    const VContact bob = VBaseUserModel::contactOf(Vo::InternalPrivateDataStorageId, 7u);
    QVERIFY(bob.isValid());
    QCOMPARE(
        VBaseUserModel::privateValue(bob, Vo::FirstNameRole).toString(), QStringLiteral("Bob"));
    QCOMPARE(VBaseUserModel::communicationChannelForProfileRole(bob, Vo::PrivateEmailRole).id(),
        QStringLiteral("bob@example.org"));
    for (const char *tag : { "addressbook", "contactlist", "friends" })
        QVERIFY2(VBaseUserModel::hasTag(bob, QString::fromLatin1(tag)), tag);

    // The ICQ entry joins the contact that holds its channel, with its tags only.
    QCOMPARE(VBaseUserModel::contactOf(Vo::InternalPrivateDataStorageId, 8u), icq);
    QCOMPARE(VBaseUserModel::privateValue(icq, Vo::LastNameRole).toString(), QStringLiteral("Icq"));
    QVERIFY(VBaseUserModel::hasTag(icq, QStringLiteral("chat")));
    QVERIFY(!VBaseUserModel::hasTag(icq, QStringLiteral("addressbook")));
}

void tst_VContactSynchronizerDownloads::failedDownloadSkipsItsStep_data()
{
    QTest::addColumn<quint16>("command");
    QTest::addColumn<int>("picture"); // 0 none, 1 a contact's, 2 the user's own
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("pictureStored");
    QTest::newRow("block list") << quint16(Msg::CMD_CL_UD_GETBLOCKLIST) << 0 << 1 << 1 << false;
    QTest::newRow("visible list") << quint16(Msg::CMD_CL_UD_GETVISIBLELIST) << 0 << 1 << 1 << false;
    QTest::newRow("invisible list")
        << quint16(Msg::CMD_CL_UD_GETINVISIBLELIST) << 0 << 1 << 1 << false;
    QTest::newRow("auto-accept list")
        << quint16(Msg::CMD_CL_UD_GETFTAUTOACCEPTLIST) << 0 << 1 << 1 << false;
    QTest::newRow("hidden list") << quint16(Msg::CMD_CL_UD_GETFADEOUTLIST) << 0 << 1 << 1 << false;
    // A changed contact picture makes the own picture be fetched first; both fail, and the
    // contact's is not asked for again.
    QTest::newRow("contact picture") << quint16(Msg::CMD_CL_UD_GETIMAGE) << 1 << 2 << 2 << false;
    // The own picture that failed is found changed again by the contact picture check and
    // fetched from the queue once more.
    QTest::newRow("own picture") << quint16(Msg::CMD_CL_UD_GETIMAGE) << 2 << 1 << 2 << true;
}

void tst_VContactSynchronizerDownloads::failedDownloadSkipsItsStep()
{
    QFETCH(quint16, command);
    QFETCH(int, picture);
    QFETCH(int, failures);
    QFETCH(int, requests);
    QFETCH(bool, pictureStored);

    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(Own));
    directory.addUser(user(100002));
    directory.addUser(user(100003));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    directory.setList(Own, VTestDirectory::HiddenList, { 100003 });
    if (picture == 1)
        directory.setPicture(100002, pngPicture(Qt::red));
    if (picture == 2)
        directory.setPicture(Own, pngPicture(Qt::green));
    VTestService::Reply refused;
    refused.errorCode = ts::REQERR_UNKNOWNCOMMAND;
    m_service->setReply(ts::APPL_USERDATA, command, refused, failures);

    loginAndDrain();

    // The failed step was skipped, the rest of the region ran, and nothing is asked again.
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, command), requests);
    QCOMPARE(m_ownData->count(), 1);
    if (command != Msg::CMD_CL_UD_GETFADEOUTLIST)
        QVERIFY(!VBaseUserModel::hasTag(contactOfUser(100003), QStringLiteral("contactlist")));
    if (picture != 0) {
        const VContact pictured
            = picture == 2 ? VBaseUserModel::currentUser() : contactOfUser(100002);
        QCOMPARE(
            !VBaseUserModel::globalValue(pictured, Vo::PictureHashRole).toByteArray().isEmpty(),
            pictureStored);
    }
}

void tst_VContactSynchronizerDownloads::malformedContactListAnswersStopAtTheLastWholeRecord_data()
{
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<QList<VTestArg>>("args");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("announced");

    const quint16 general = ts::APPL_GENERAL;
    const quint16 userData = ts::APPL_USERDATA;
    QTest::newRow("known users: count past the records")
        << general << quint16(Msg::CMD_CL_MS_GETKNOWNUSERS)
        << (QList<VTestArg> { uint16Arg(Msg::DF_KNOWNUSERCOUNT, 3) } + knownUserRecord(100002))
        << QStringList { QStringLiteral("100002") } << 0;
    QTest::newRow("known users: record without its status")
        << general << quint16(Msg::CMD_CL_MS_GETKNOWNUSERS)
        << (QList<VTestArg> { uint16Arg(Msg::DF_KNOWNUSERCOUNT, 2) } + knownUserRecord(100002)
               + QList<VTestArg> { VTestArg {
                                       ts::DT_UINT32, quint16(Msg::DF_KNOWNUSERID), 100003u },
                   VTestArg { ts::DT_UINT16, quint16(VProtocolDef::DF_CLIENTTYPE), 1u } })
        << QStringList { QStringLiteral("100002") } << 0;
    QTest::newRow("known users: no count") << general << quint16(Msg::CMD_CL_MS_GETKNOWNUSERS)
                                           << knownUserRecord(100002) << QStringList {} << 0;
    QTest::newRow("sent requests: count past the ids")
        << userData << quint16(Msg::CMD_CL_UD_GETAUTHWAITINGLIST)
        << QList<VTestArg> { uint16Arg(Msg::DF_USERCOUNT, 3), userIdArg(100004) }
        << QStringList { QStringLiteral("100004") } << 0;
    QTest::newRow("received requests: count past the ids")
        << userData << quint16(Msg::CMD_CL_UD_GETAUTHREQUESTEDLIST)
        << QList<VTestArg> { uint16Arg(Msg::DF_USERCOUNT, 2), userIdArg(100005) }
        << QStringList { QStringLiteral("100005") } << 1;
    QTest::newRow("received requests: id of another field")
        << userData << quint16(Msg::CMD_CL_UD_GETAUTHREQUESTEDLIST)
        << QList<VTestArg> { uint16Arg(Msg::DF_USERCOUNT, 2), userIdArg(100005),
               textArg(Msg::DF_USERNAME, QStringLiteral("x")) }
        << QStringList { QStringLiteral("100005") } << 1;
}

void tst_VContactSynchronizerDownloads::malformedContactListAnswersStopAtTheLastWholeRecord()
{
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    QFETCH(QList<VTestArg>, args);
    QFETCH(QStringList, channels);
    QFETCH(int, announced);

    VTestService::Reply reply;
    reply.args = args;
    m_service->setReply(application, command, reply);
    makeSynchronizer();
    QSignalSpy asked(m_sync.get(), &VContactSynchronizer::incommingRequestAuthorization);

    loginAndDrain();

    QCOMPARE(serviceChannelIds(), channels);
    QCOMPARE(asked.count(), announced);
    // One contact of the service per whole record, none made of missing values.
    QCOMPARE(
        VBaseUserModel::contactListByTagList({ QStringLiteral("vorlyn") }).size(), channels.size());
}

void tst_VContactSynchronizerDownloads::revisionRecordWithOtherFieldsDoesNotShiftTheAnswer()
{
    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002, 9));
    directory.addUser(user(100003, 9));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    for (const quint32 id : { 100002u, 100003u })
        VBaseUserModel::setGlobalValue(storedUser(id), 5u, Vo::ProfileRevisionRole);
    // The first record answers two fields: its revision does not count, and the second
    // record is still read as a record.
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { uint16Arg(Msg::DF_USERCOUNT, 2), userIdArg(100002),
        uint16Arg(Msg::DF_USERDATAFIELDCOUNT, 2),
        VTestArg { ts::DT_UINT32, quint16(Msg::DF_PROFILEID), 9u },
        userIdArg(100003), // a field that looks like the start of the next record
        userIdArg(100003), uint16Arg(Msg::DF_USERDATAFIELDCOUNT, 1),
        VTestArg { ts::DT_UINT32, quint16(Msg::DF_PROFILEID), 9u } };
    m_service->setReply(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERINFOS, reply);

    loginAndDrain();

    QCOMPARE(askedUsers(*m_service, Msg::CMD_CL_UD_GETPRIVATEUSERDATA), QList<quint32> { 100003 });
}

void tst_VContactSynchronizerDownloads::malformedListAnswersTagOnlyKnownContacts_data()
{
    QTest::addColumn<QList<VTestArg>>("args");
    QTest::addColumn<QList<quint32>>("tagged");
    QTest::newRow("count past the ids") << QList<VTestArg> { uint16Arg(Msg::DF_BLOCKCOUNT, 3),
        userIdArg(100002) } << QList<quint32> { 100002 };
    QTest::newRow("unknown users") << QList<VTestArg> { uint16Arg(Msg::DF_BLOCKCOUNT, 3),
        userIdArg(100099), userIdArg(100002), userIdArg(0) }
                                   << QList<quint32> { 100002 };
    QTest::newRow("count of another list") << QList<VTestArg> { uint16Arg(Msg::DF_USERCOUNT, 1),
        userIdArg(100002) } << QList<quint32> {};
    QTest::newRow("id of another type") << QList<VTestArg> { uint16Arg(Msg::DF_BLOCKCOUNT, 2),
        userIdArg(100002), textArg(Msg::DF_USERID, QStringLiteral("100003")) }
                                        << QList<quint32> { 100002 };
}

void tst_VContactSynchronizerDownloads::malformedListAnswersTagOnlyKnownContacts()
{
    QFETCH(QList<VTestArg>, args);
    QFETCH(QList<quint32>, tagged);

    VTestDirectory &directory = m_service->directory();
    directory.addUser(user(100002));
    directory.addUser(user(100003));
    directory.setList(Own, VTestDirectory::KnownUsers, { 100002, 100003 });
    VTestService::Reply reply;
    reply.args = args;
    m_service->setReply(ts::APPL_USERDATA, Msg::CMD_CL_UD_GETBLOCKLIST, reply);

    loginAndDrain();

    VContactList expected;
    for (const quint32 id : tagged)
        expected.append(contactOfUser(id));
    QCOMPARE(VBaseUserModel::contactListByTagList({ QStringLiteral("block") }), expected);
    QVERIFY(VBaseUserModel::hasTag(contactOfUser(100003), QStringLiteral("contactlist")));
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerDownloads)
#include "tst_vcontactsynchronizerdownloads.moc"
