#include "synctestsupport.h"

#include "vbinarylist.h"
#include "vdatetime.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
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

constexpr quint32 PushOwn = 100001;

// The synchronizer with its push queues in reach.
class PushProbe : public VContactSynchronizer
{
    Q_OBJECT

public:
    using VContactSynchronizer::VContactSynchronizer;

    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &pendingUserData()
    {
        return m_pendingUserData;
    }
    VContactList &pendingOtherUserData() { return m_pendingOtherUserData; }
};

VContact pushServiceUser(quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(
        QString(), QStringLiteral("all"), VBaseUserModel::Synchronizer);
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(id));
    channel.setAccountId(QString::number(PushOwn));
    channel.setDefault(Vo::DefaultChannel);
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(Vo::ChannelOffline);
    channel.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
    return contact;
}

// A contact of another network (an ICQ number), optionally in the contact list.
VContact pushForeignContact(const QString &number, bool inList)
{
    const VContact contact = VBaseUserModel::createContact(QString(),
        inList ? QStringLiteral("all") : QStringLiteral("other"), VBaseUserModel::Synchronizer);
    VCommunicationChannel channel;
    channel.setType(Vo::IcqRovedavov);
    channel.setId(number);
    channel.setAccountId(QStringLiteral("4711"));
    channel.setDefault(Vo::DefaultChannel);
    channel.setStatus(Vo::ChannelOffline);
    channel.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
    return contact;
}

const VTestArg *pushFind(const VTestMessage &message, quint16 field)
{
    return message.find(field);
}

// The field ids of a record's values, after the given number of leading arguments.
QList<quint16> pushFields(const VTestMessage &message, int skip)
{
    QList<quint16> fields;
    for (int i = skip; i < message.args.size(); ++i)
        fields.append(message.args.at(i).field);
    return fields;
}

// A picture as the store takes it: its encoded bytes.
QByteArray pushPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Local changes of the store reach the local test service as pushes: the own profile values
// and status text as user-data pushes, the notes about other people as other-user records.
class tst_VContactSynchronizerPushes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ownValueChangeIsPushed_data();
    void ownValueChangeIsPushed();
    void laterChangeOfTheSameRoleWins();
    void changesThatAreNotPushed_data();
    void changesThatAreNotPushed();
    void statusTextGoesUpAtOnceWithPendingChanges();
    void ownPictureHasAPushOfItsOwn();
    void burstOfPrivateChangesPushesTheContactOnce();
    void privateRoleAboveTheServerRangeIsIgnored_data();
    void privateRoleAboveTheServerRangeIsIgnored();
    void foreignContactGetsAStorageIdAndItsChannel();
    void deleteFlagDeletesOnlyPersonalRecords_data();
    void deleteFlagDeletesOnlyPersonalRecords();
    void onlyEnteredNumbersArePartOfTheRecord();
    void channelChangesBeforeLoginQueueOnlyRemovals();
    void changeOfUserEmptiesThePushQueues();

private:
    void makeSynchronizer();
    void loginToMainLoop();
    // The user-data pushes the service has seen.
    QList<VTestMessage> userDataPushes() const
    {
        return m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SAVEUSERDATA);
    }
    QList<VTestMessage> otherPushes() const
    {
        return m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SAVEOTHERUSERDATA);
    }

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<PushProbe> m_sync;
    std::unique_ptr<QSignalSpy> m_states;
};

void tst_VContactSynchronizerPushes::init()
{
    QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/vorlyn/db"))
                .removeRecursively());
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
}

void tst_VContactSynchronizerPushes::cleanup()
{
    m_states.reset();
    m_sync.reset();
    QVERIFY(commtest::destroyFacade());
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VContactSynchronizerPushes::makeSynchronizer()
{
    VContactSynchronizer::Intervals intervals;
    intervals.loginBackupMs = 50;
    intervals.recheckMs = 50;
    intervals.idleMs = 200;
    m_sync = std::make_unique<PushProbe>(intervals);
    m_sync->connectSessionSignals();
    connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, m_sync.get(),
        &VContactSynchronizer::onLoginSuccess);
    m_states = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::stateEntered);
    m_sync->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->stateMachine()->isRunning(), 30000);
}

void tst_VContactSynchronizerPushes::loginToMainLoop()
{
    if (!m_sync)
        makeSynchronizer();
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("N: idle")), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(texts(*m_states).constLast(), QStringLiteral("LR: idle"), 15000);
    m_service->clearReceived();
}

void tst_VContactSynchronizerPushes::ownValueChangeIsPushed_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value"); // invalid: the value is removed
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("sent");

    const QDateTime birthday(QDate(1980, 5, 17), QTime(0, 0));
    VBinaryList two;
    two.addColumn(VProtocolDef::DT_UINT16, Msg::DF_LANGUAGEID);
    for (const uint id : { 7u, 9u }) {
        two.append();
        two.setField(Msg::DF_LANGUAGEID, id);
    }
    QTest::newRow("text") << int(Vo::PrivateCityRole) << QVariant(QStringLiteral("Zürich"))
                          << int(Msg::DF_CITY) << int(ts::DT_TEXT)
                          << QVariant(QStringLiteral("Zürich").toUtf8());
    QTest::newRow("removed text") << int(Vo::PrivateCityRole) << QVariant() << int(Msg::DF_CITY)
                                  << int(ts::DT_TEXT) << QVariant(QByteArray());
    QTest::newRow("birthday as Windows time")
        << int(Vo::BirthdayRole) << QVariant(birthday) << int(Msg::DF_BIRTHDAY)
        << int(ts::DT_DOUBLE) << QVariant(VDateTime::toWinTime(birthday));
    QTest::newRow("languages as binary list")
        << int(Vo::LanguageIdBinaryListRole) << QVariant(QVariantList { 7u, 9u })
        << int(Msg::DF_LANGUAGES) << int(ts::DT_TEXT) << QVariant(two.toByteArray());
    QTest::newRow("no languages as empty bytes")
        << int(Vo::LanguageIdBinaryListRole) << QVariant(QVariantList {}) << int(Msg::DF_LANGUAGES)
        << int(ts::DT_TEXT) << QVariant(QByteArray());
}

void tst_VContactSynchronizerPushes::ownValueChangeIsPushed()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(int, field);
    QFETCH(int, type);
    QFETCH(QVariant, sent);

    loginToMainLoop();
    const VContact own = VBaseUserModel::currentUser();
    if (value.isValid()) {
        VBaseUserModel::setValue(own, value, role);
    } else {
        VBaseUserModel::setGlobalValue(
            own, QStringLiteral("old"), role, VBaseUserModel::Synchronizer);
        VBaseUserModel::removeValue(own, role);
    }

    QTRY_COMPARE_WITH_TIMEOUT(userDataPushes().size(), 1, 10000);
    const VTestMessage push = userDataPushes().first();
    QCOMPARE(push.args.size(), 2);
    QCOMPARE(push.args.at(0).field, quint16(Msg::DF_USERDATAFIELDCOUNT));
    QCOMPARE(push.args.at(0).value.toUInt(), 1u);
    QCOMPARE(int(push.args.at(1).field), field);
    QCOMPARE(int(push.args.at(1).type), type);
    if (type == ts::DT_DOUBLE)
        QCOMPARE(push.args.at(1).value.toDouble(), sent.toDouble());
    else
        QCOMPARE(push.args.at(1).value.toByteArray(), sent.toByteArray());
    QVERIFY(m_sync->pendingUserData().isEmpty());
}

void tst_VContactSynchronizerPushes::laterChangeOfTheSameRoleWins()
{
    // Before the login the lazy region does not run: both changes wait in the queue.
    makeSynchronizer();
    const VContact own = VBaseUserModel::currentUser();
    VBaseUserModel::setValue(own, QStringLiteral("Bonn"), Vo::PrivateCityRole);
    VBaseUserModel::setValue(own, QStringLiteral("Köln"), Vo::PrivateCityRole);
    QCOMPARE(m_sync->pendingUserData().size(), 1);
    QVERIFY(login());

    QTRY_COMPARE_WITH_TIMEOUT(userDataPushes().size(), 1, 10000);
    const VTestArg *city = pushFind(userDataPushes().first(), Msg::DF_CITY);
    QVERIFY(city);
    QCOMPARE(QString::fromUtf8(city->value.toByteArray()), QStringLiteral("Köln"));
}

void tst_VContactSynchronizerPushes::changesThatAreNotPushed_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("own value written by the synchronizer") << "synchronizer";
    // Roles the store keeps for itself have no field on the server.
    QTest::newRow("own internal role") << "internal";
    QTest::newRow("own internal role removed") << "internal removed";
    QTest::newRow("own picture removed") << "picture removed";
}

void tst_VContactSynchronizerPushes::changesThatAreNotPushed()
{
    QFETCH(QString, change);
    loginToMainLoop();
    const VContact own = VBaseUserModel::currentUser();

    if (change == QLatin1String("synchronizer")) {
        VBaseUserModel::setValue(
            own, QStringLiteral("Bonn"), Vo::PrivateCityRole, VBaseUserModel::Synchronizer);
    } else if (change == QLatin1String("internal")) {
        VBaseUserModel::setValue(
            own, QStringLiteral("hi"), Vo::InternalAuthorizationRequestMessageRole);
    } else if (change == QLatin1String("internal removed")) {
        VBaseUserModel::setGlobalValue(own, QStringLiteral("hi"),
            Vo::InternalAuthorizationRequestMessageRole, VBaseUserModel::Synchronizer);
        VBaseUserModel::removeValue(own, Vo::InternalAuthorizationRequestMessageRole);
    } else if (change == QLatin1String("picture removed")) {
        VBaseUserModel::setGlobalValue(own, pushPng(QImage(2, 2, QImage::Format_RGB32)),
            Vo::PictureRole, VBaseUserModel::Synchronizer);
        VBaseUserModel::removeValue(own, Vo::PictureRole);
    }

    // A change that is pushed marks the end: it must be alone in the only push.
    VBaseUserModel::setValue(own, QStringLiteral("marker"), Vo::NicknameRole);
    QTRY_COMPARE_WITH_TIMEOUT(userDataPushes().size(), 1, 10000);
    const VTestMessage push = userDataPushes().first();
    QCOMPARE(push.args.at(0).value.toUInt(), 1u);
    QCOMPARE(pushFields(push, 1), QList<quint16> { quint16(Msg::DF_USERNAME) });
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, Msg::CMD_CL_UD_SETOWNIMAGE), 0);
    QCOMPARE(otherPushes().size(), 0);
}

void tst_VContactSynchronizerPushes::statusTextGoesUpAtOnceWithPendingChanges()
{
    loginToMainLoop();
    // A change still waiting for its push job.
    const VContact own = VBaseUserModel::currentUser();
    m_sync->pendingUserData().insert(
        qMakePair(own, Vo::PrivateCityRole), QVariant(QStringLiteral("Bonn")));

    VBaseUserModel::setCurrentUserStatusText(QStringLiteral("Im Urlaub"));
    QCOMPARE(m_sync->pendingUserData().size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(userDataPushes().size(), 1, 10000);
    const VTestMessage push = userDataPushes().first();
    QCOMPARE(push.args.at(0).value.toUInt(), 2u);
    QVERIFY(pushFind(push, Msg::DF_CITY));
    const VTestArg *status = pushFind(push, Msg::DF_STATUSTEXT);
    QVERIFY(status);
    QCOMPARE(QString::fromUtf8(status->value.toByteArray()), QStringLiteral("Im Urlaub"));
}

void tst_VContactSynchronizerPushes::ownPictureHasAPushOfItsOwn()
{
    loginToMainLoop();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    VBaseUserModel::setValue(VBaseUserModel::currentUser(), pushPng(picture), Vo::PictureRole);

    QTRY_COMPARE_WITH_TIMEOUT(
        m_service->receivedCount(ts::APPL_USERDATA, Msg::CMD_CL_UD_SETOWNIMAGE), 1, 10000);
    const VTestMessage push
        = m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SETOWNIMAGE).first();
    const VTestArg *data = pushFind(push, Msg::DF_IMAGEDATA);
    QVERIFY(data);
    QImage sent;
    QVERIFY(sent.loadFromData(data->value.toByteArray(), "JPEG"));
    QCOMPARE(sent.size(), picture.size());
    // Nothing else was pending: no user-data push follows the picture.
    QCOMPARE(userDataPushes().size(), 0);
    QVERIFY(m_sync->pendingUserData().isEmpty());
}

void tst_VContactSynchronizerPushes::burstOfPrivateChangesPushesTheContactOnce()
{
    loginToMainLoop();
    const VContact first = pushServiceUser(100002);
    const VContact second = pushServiceUser(100003);
    for (int i = 0; i < 10; ++i)
        VBaseUserModel::setValue(first, QStringLiteral("note %1").arg(i), Vo::NicknameRole);
    QCOMPARE(m_sync->pendingOtherUserData(), VContactList { first });

    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 1, 10000);
    // A later change of another contact is the next push: the burst made exactly one.
    VBaseUserModel::setValue(second, QStringLiteral("x"), Vo::NicknameRole);
    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 2, 10000);

    const VTestMessage push = otherPushes().first();
    QCOMPARE(push.args.at(0).field, quint16(Msg::DF_OTHERUSERDATAFIELD));
    QCOMPARE(push.args.at(0).value.toUInt(), uint(Msg::OUD_VORLYNUSERS));
    QCOMPARE(push.args.at(1).field, quint16(Msg::DF_OTHERUSERID));
    QCOMPARE(push.args.at(1).value.toUInt(), 100002u);
    const VTestArg *nickname = pushFind(push, Msg::DF_USERNAME);
    QVERIFY(nickname);
    QCOMPARE(QString::fromUtf8(nickname->value.toByteArray()), QStringLiteral("note 9"));
    QVERIFY(pushFind(push, Msg::DF_TAGS));
    QCOMPARE(otherPushes().at(1).args.at(1).value.toUInt(), 100003u);
}

void tst_VContactSynchronizerPushes::privateRoleAboveTheServerRangeIsIgnored_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("queued");
    QTest::newRow("server range") << int(Vo::NicknameRole) << true;
    QTest::newRow("at the limit") << int(Vo::MaxServerWriteableDataRole) << false;
    QTest::newRow("internal") << int(Vo::InternalAuthorizationRequestMessageRole) << false;
    QTest::newRow("delete after logout") << int(Vo::InternalDeleteAfterLogoutRole) << true;
}

void tst_VContactSynchronizerPushes::privateRoleAboveTheServerRangeIsIgnored()
{
    QFETCH(int, role);
    QFETCH(bool, queued);
    makeSynchronizer();
    const VContact contact = pushServiceUser(100002);
    VBaseUserModel::setValue(contact, QStringLiteral("1"), role);
    QCOMPARE(m_sync->pendingOtherUserData().contains(contact), queued);
    m_sync->pendingOtherUserData().clear();
    VBaseUserModel::removeValue(contact, role);
    QCOMPARE(m_sync->pendingOtherUserData().contains(contact), queued);
}

void tst_VContactSynchronizerPushes::foreignContactGetsAStorageIdAndItsChannel()
{
    loginToMainLoop();
    const VContact contact = pushForeignContact(QStringLiteral("123456"), true);
    VBaseUserModel::setValue(contact, QStringLiteral("Klaus"), Vo::NicknameRole);

    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 1, 10000);
    const VTestMessage push = otherPushes().first();
    QCOMPARE(push.args.at(0).value.toUInt(), uint(Msg::OUD_PERSONALUSERS));
    const int storageId
        = VBaseUserModel::privateValue(contact, Vo::InternalPrivateDataStorageId).toInt();
    QVERIFY(storageId > 0);
    QCOMPARE(int(push.args.at(1).value.toUInt()), storageId);
    const VTestArg *type = pushFind(push, Msg::DF_OTHERUSERTYPE);
    const VTestArg *id = pushFind(push, Msg::DF_OTHERUSERSTRINGID);
    QVERIFY(type);
    QVERIFY(id);
    QCOMPARE(type->value.toInt(), int(Vo::IcqRovedavov));
    QCOMPARE(QString::fromUtf8(id->value.toByteArray()), QStringLiteral("123456"));

    // Out of the contact list and without a storage id: nothing to push to.
    const VContact stranger = pushForeignContact(QStringLiteral("654321"), false);
    VBaseUserModel::setValue(stranger, QStringLiteral("x"), Vo::NicknameRole);
    VBaseUserModel::setValue(contact, QStringLiteral("Klaus 2"), Vo::NicknameRole);
    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->pendingOtherUserData().isEmpty(), 30000);
    QCOMPARE(otherPushes().size(), 2);
    QVERIFY(!VBaseUserModel::privateValue(stranger, Vo::InternalPrivateDataStorageId).isValid());
}

void tst_VContactSynchronizerPushes::deleteFlagDeletesOnlyPersonalRecords_data()
{
    QTest::addColumn<bool>("serviceUser");
    QTest::newRow("address-book contact") << false;
    QTest::newRow("service user") << true;
}

void tst_VContactSynchronizerPushes::deleteFlagDeletesOnlyPersonalRecords()
{
    QFETCH(bool, serviceUser);
    loginToMainLoop();
    const VContact contact
        = serviceUser ? pushServiceUser(100002) : pushForeignContact(QStringLiteral("777"), false);
    if (!serviceUser) {
        VBaseUserModel::setPrivateValue(
            contact, 42, Vo::InternalPrivateDataStorageId, VBaseUserModel::Synchronizer);
    }
    VBaseUserModel::setValue(contact, true, Vo::InternalDeleteAfterLogoutRole);
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->pendingOtherUserData().isEmpty(), 10000);

    // A marker push of another contact closes the window.
    const VContact marker = pushServiceUser(100003);
    VBaseUserModel::setValue(marker, QStringLiteral("m"), Vo::NicknameRole);
    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 1, 10000);
    QCOMPARE(otherPushes().first().args.at(1).value.toUInt(), 100003u);

    const QList<VTestMessage> deletes
        = m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_DELETEOTHERUSERDATA);
    if (serviceUser) {
        QCOMPARE(deletes.size(), 0);
    } else {
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().args.at(0).value.toUInt(), uint(Msg::OUD_PERSONALUSERS));
        QCOMPARE(deletes.first().args.at(1).value.toUInt(), 42u);
    }
}

void tst_VContactSynchronizerPushes::onlyEnteredNumbersArePartOfTheRecord()
{
    loginToMainLoop();
    const VContact contact = pushServiceUser(100002);
    VCommunicationChannel entered
        = VCommunicationChannel::createForRole(Vo::PrivatePhoneNumberRole);
    entered.setId(QStringLiteral("+49 228 1234"));
    entered.setAccountId(QStringLiteral("local"));
    entered.setContact(contact);
    VCommunicationChannel profile
        = VCommunicationChannel::createForRole(Vo::PrivateMobilePhoneNumberRole);
    profile.setId(QStringLiteral("+49 170 9876"));
    profile.setAccountId(QString::number(PushOwn));
    profile.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(profile, VBaseUserModel::Synchronizer);
    VBaseUserModel::addOrUpdateCommunicationChannel(entered);

    QTRY_COMPARE_WITH_TIMEOUT(otherPushes().size(), 1, 10000);
    const VTestMessage push = otherPushes().first();
    const VTestArg *phone = pushFind(push, Msg::DF_PHONE1);
    QVERIFY(phone);
    QCOMPARE(QString::fromUtf8(phone->value.toByteArray()), QStringLiteral("+49 228 1234"));
    QVERIFY(!pushFind(push, Msg::DF_PHONEMOBILE1));
}

void tst_VContactSynchronizerPushes::channelChangesBeforeLoginQueueOnlyRemovals()
{
    makeSynchronizer();
    const VContact contact = pushServiceUser(100002);
    VCommunicationChannel phone = VCommunicationChannel::createForRole(Vo::PrivatePhoneNumberRole);
    phone.setId(QStringLiteral("+49 228 1234"));
    phone.setAccountId(QStringLiteral("local"));
    phone.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(phone);
    QVERIFY(m_sync->pendingOtherUserData().isEmpty());

    // A new number of the same role replaces the old one: the old one is removed.
    VCommunicationChannel replacement = phone;
    replacement.setId(QStringLiteral("+49 228 5678"));
    VBaseUserModel::addOrUpdateCommunicationChannel(replacement);
    QCOMPARE(m_sync->pendingOtherUserData(), VContactList { contact });
}

void tst_VContactSynchronizerPushes::changeOfUserEmptiesThePushQueues()
{
    makeSynchronizer();
    const VContact contact = pushServiceUser(100002);
    VBaseUserModel::setValue(
        VBaseUserModel::currentUser(), QStringLiteral("Bonn"), Vo::PrivateCityRole);
    VBaseUserModel::setValue(contact, QStringLiteral("x"), Vo::NicknameRole);
    QCOMPARE(m_sync->pendingUserData().size(), 1);
    QCOMPARE(m_sync->pendingOtherUserData().size(), 1);

    QVERIFY(VBaseUserModel::initialize(QStringLiteral("100002")));
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->pendingUserData().isEmpty(), 30000);
    QVERIFY(m_sync->pendingOtherUserData().isEmpty());
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerPushes)
#include "tst_vcontactsynchronizerpushes.moc"
