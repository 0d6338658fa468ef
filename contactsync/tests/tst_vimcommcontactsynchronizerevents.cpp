// Account and buddy events of the other networks on a real per-user store, and the requests
// the bridge sends to their accounts.

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vimcommcontactsynchronizer.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

// Named, not anonymous: the folder's tests share unity batches.
namespace bridgeeventstest {

VMetaContact eventsMakeBuddy(
    Im::RovedavovProtocol protocol, const QString &id, const QString &account, int status = 1)
{
    VMetaContact buddy;
    buddy.setRovedavovProtocol(protocol);
    buddy.setUserId(id);
    buddy.setUserAccount(account);
    buddy.setStatus(status);
    buddy.setAuthorized(true);
    return buddy;
}

VCommunicationChannel makeChannel(const VContact &contact, Vo::CommunicationChannelType type,
    const QString &id, const QString &account, Vo::CommunicationChannelStatus status)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setAccountId(account);
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    return channel;
}

VCommunicationChannel eventsStored(const VContact &contact, Vo::CommunicationChannelType type,
    const QString &id, const QString &account)
{
    const QList<VCommunicationChannel> channels
        = VBaseUserModel::communicationChannelList(contact, type, account);
    for (const VCommunicationChannel &channel : channels) {
        if (channel.id() == id)
            return channel;
    }
    return VCommunicationChannel();
}

VContactSearchRequest condition(Vo::ContactModelRoles role, const QVariant &value,
    VContactSearchComparators comparator = EqualComparator, const QVariant &second = QVariant())
{
    return VContactSearchRequest(role, comparator, value, second, Vo::IcqRovedavov);
}

VMetaSearch hit(const QString &id, const QString &account = QString())
{
    VMetaSearch row;
    row.setUserId(id);
    row.setAccount(account);
    row.setRovedavovProtocol(Im::IcqRovedavov);
    return row;
}

} // namespace bridgeeventstest

using namespace bridgeeventstest;

class tst_VImcommContactSynchronizerEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void accountOnlineStoresTheOwnChannel_data();
    void accountOnlineStoresTheOwnChannel();
    void accountOfflineSetsItsBuddiesOffline_data();
    void accountOfflineSetsItsBuddiesOffline();
    void buddyStatusChangeStoresStatusAndText();
    void buddyStatusChangeOfAnUnknownBuddyMakesItsContact();
    void buddyStatusChangeLeavesTheOwnContactAlone();
    void avatarUpdateStoresThePicture();
    void avatarQuestCarriesTheDefaultMessengerChannel();
    void deleteAndAddCarryTheChannel();
    void authorizationRequestCarriesNameAndTextAndTagsTheContact();
    void authorizationRepliesCarryNoText_data();
    void authorizationRepliesCarryNoText();
    void buddyWhoAddedTheUserOpensTheRequestDialog();
    void authorizationAnswerOpensTheReplyDialog_data();
    void authorizationAnswerOpensTheReplyDialog();
    void authorizationRequestOfABuddyChangesNothing();
    void searchRequestFillsTheRowByRole_data();
    void searchRequestFillsTheRowByRole();
    void emptySearchResultOnlyEndsTheSearch();
    void searchResultBecomesContacts();
    void searchResultLeavesOutTheUser();
    void searchResultRowsWithoutUserIdAreLeftOut();

private:
    VContact m_own;
    VImcommContactSynchronizer *m_bridge = nullptr;
};

void tst_VImcommContactSynchronizerEvents::initTestCase()
{
    m_bridge = VImcommContactSynchronizer::instance();
    QVERIFY(m_bridge);
}

void tst_VImcommContactSynchronizerEvents::init()
{
    static int user = 300000;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_own = VBaseUserModel::currentUser();
    QVERIFY(m_own.isValid());
}

void tst_VImcommContactSynchronizerEvents::accountOnlineStoresTheOwnChannel_data()
{
    QTest::addColumn<bool>("viaOnline");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::newRow("online icq") << true << int(Vo::IcqRovedavov) << int(Vo::ChannelOnline);
    QTest::newRow("status change msn") << false << int(Vo::MsnRovedavov) << int(Vo::ChannelBusy);
}

void tst_VImcommContactSynchronizerEvents::accountOnlineStoresTheOwnChannel()
{
    QFETCH(bool, viaOnline);
    QFETCH(int, type);
    QFETCH(int, status);

    const QString user = QStringLiteral("me@net.example");
    if (viaOnline) {
        VImcommContactSynchronizer::getOnline(
            type, user, QStringLiteral("My account"), Vo::CommunicationChannelStatus(status));
    } else {
        VImcommContactSynchronizer::getStatusChanged(
            type, user, QStringLiteral("My account"), Vo::CommunicationChannelStatus(status));
    }

    const auto channelType = Vo::CommunicationChannelType(type);
    QCOMPARE(VBaseUserModel::contactOf(channelType, user, user), m_own);
    const VCommunicationChannel channel = eventsStored(m_own, channelType, user, user);
    QCOMPARE(int(channel.status()), status);
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
    QVERIFY(
        eventsStored(m_own, channelType, user, QStringLiteral("My account")).type() != channelType);
}

void tst_VImcommContactSynchronizerEvents::accountOfflineSetsItsBuddiesOffline_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("changes");
    QTest::newRow("icq") << int(Vo::IcqRovedavov) << true;
    QTest::newRow("the service itself") << int(Vo::VorlynRovedavov) << false;
    QTest::newRow("landline phone") << int(Vo::LandlinePhone) << false;
    QTest::newRow("e-mail") << int(Vo::Email) << false;
}

void tst_VImcommContactSynchronizerEvents::accountOfflineSetsItsBuddiesOffline()
{
    QFETCH(int, type);
    QFETCH(bool, changes);

    const auto channelType = Vo::CommunicationChannelType(type);
    const QString account = QStringLiteral("acc");
    const VContact mine = VBaseUserModel::createContact(QStringLiteral("Mine"), QString());
    const VContact other = VBaseUserModel::createContact(QStringLiteral("Other"), QString());
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList(
        { makeChannel(mine, channelType, QStringLiteral("1"), account, Vo::ChannelOnline),
            makeChannel(other, channelType, QStringLiteral("2"), QStringLiteral("else"),
                Vo::ChannelOnline) }));

    QSignalSpy warning(VComponentLauncher::instance(), &VComponentLauncher::openImcommWarning);
    if (!changes) {
        QTest::ignoreMessage(QtWarningMsg, "Trying to set non Imcomm Channels offline");
    }
    VImcommContactSynchronizer::getOffline(
        type, account, QStringLiteral("My account"), Im::WrongLoginData);

    QCOMPARE(eventsStored(mine, channelType, QStringLiteral("1"), account).status(),
        changes ? Vo::ChannelOffline : Vo::ChannelOnline);
    QCOMPARE(eventsStored(other, channelType, QStringLiteral("2"), QStringLiteral("else")).status(),
        Vo::ChannelOnline);
    QCOMPARE(warning.count(), 1);
    QCOMPARE(warning.first().at(0).value<Im::ErrorCode>(), Im::WrongLoginData);
    QCOMPARE(warning.first().at(1).toString(), QStringLiteral("My account"));
}

void tst_VImcommContactSynchronizerEvents::buddyStatusChangeStoresStatusAndText()
{
    const VMetaContact buddy
        = eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("77"), QStringLiteral("1"));
    VImcommContactSynchronizer::refreshMetaContactList({ buddy }, false);
    const VContact contact
        = VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("77"), QStringLiteral("1"));
    QVERIFY(contact.isValid());

    VMetaContact changed
        = eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("77"), QStringLiteral("1"));
    changed.setStatusText(QStringLiteral("out for lunch"));
    VImcommContactSynchronizer::changeStatusOfMetaContact(changed, Vo::ChannelAway);

    const VCommunicationChannel channel
        = eventsStored(contact, Vo::IcqRovedavov, QStringLiteral("77"), QStringLiteral("1"));
    QCOMPARE(channel.status(), Vo::ChannelAway);
    QCOMPARE(channel.statusText(), QStringLiteral("out for lunch"));
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
    QCOMPARE(VBaseUserModel::communicationChannelList(contact, Vo::IcqRovedavov).size(), 1);
}

void tst_VImcommContactSynchronizerEvents::buddyStatusChangeOfAnUnknownBuddyMakesItsContact()
{
    VMetaContact buddy = eventsMakeBuddy(Im::JabberRovedavov, QStringLiteral("new@jabber.example"),
        QStringLiteral("me@jabber.example"), 1);
    buddy.setDisplayName(QStringLiteral("Newcomer"));
    VImcommContactSynchronizer::changeStatusOfMetaContact(buddy, Vo::ChannelDoNotDisturb);

    const VContact contact
        = VBaseUserModel::contactOf(Vo::JabberRovedavov, buddy.userId(), buddy.userAccount());
    QVERIFY(contact.isValid());
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::NicknameRole).toString(),
        QStringLiteral("Newcomer"));
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("Jabber")));
    QCOMPARE(
        eventsStored(contact, Vo::JabberRovedavov, buddy.userId(), buddy.userAccount()).status(),
        Vo::ChannelDoNotDisturb);
}

void tst_VImcommContactSynchronizerEvents::buddyStatusChangeLeavesTheOwnContactAlone()
{
    VImcommContactSynchronizer::getOnline(
        Vo::IcqRovedavov, QStringLiteral("111"), QString(), Vo::ChannelOnline);
    VMetaContact self
        = eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111"));
    self.setStatusText(QStringLiteral("not mine"));
    self.setAvatar(QByteArrayLiteral("\x89PNG"));

    VImcommContactSynchronizer::changeStatusOfMetaContact(self, Vo::ChannelBusy);
    VImcommContactSynchronizer::updateAvatar(self);

    const VCommunicationChannel own
        = eventsStored(m_own, Vo::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111"));
    QCOMPARE(own.status(), Vo::ChannelOnline);
    QVERIFY(own.statusText().isEmpty());
    QVERIFY(VBaseUserModel::globalValue(m_own, Vo::PictureRole).value<QImage>().isNull());
}

void tst_VImcommContactSynchronizerEvents::avatarUpdateStoresThePicture()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));

    VMetaContact buddy
        = eventsMakeBuddy(Im::AimRovedavov, QStringLiteral("aimer"), QStringLiteral("me"));
    buddy.setAvatar(bytes);
    VImcommContactSynchronizer::updateAvatar(buddy);
    const VContact contact = VBaseUserModel::contactOf(
        Vo::AimRovedavov, QStringLiteral("aimer"), QStringLiteral("me"));
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PictureRole).value<QImage>().pixelColor(1, 1),
        QColor(Qt::darkCyan));

    // No bytes: the stored picture stays.
    buddy.setAvatar(QByteArray());
    VImcommContactSynchronizer::updateAvatar(buddy);
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PictureRole).value<QImage>().pixelColor(1, 1),
        QColor(Qt::darkCyan));
}

void tst_VImcommContactSynchronizerEvents::avatarQuestCarriesTheDefaultMessengerChannel()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Multi"), QString());
    VCommunicationChannel mail = makeChannel(
        contact, Vo::Email, QStringLiteral("multi@example.org"), QString(), Vo::ChannelOnline);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList({ mail,
        makeChannel(contact, Vo::YahooRovedavov, QStringLiteral("multi"), QStringLiteral("me"),
            Vo::ChannelAway) }));

    QSignalSpy avatar(m_bridge, &VImcommContactSynchronizer::questAvatar);
    VImcommContactSynchronizer::emitQuestAvatar(contact);

    QCOMPARE(avatar.count(), 1);
    const VMetaContact buddy = avatar.first().at(0).value<VMetaContact>();
    QCOMPARE(buddy.userId(), QStringLiteral("multi"));
    QCOMPARE(buddy.rovedavovProtocol(), Im::YahooRovedavov);
}

void tst_VImcommContactSynchronizerEvents::deleteAndAddCarryTheChannel()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Gone"), QString());
    const VCommunicationChannel channel
        = makeChannel(contact, Vo::MsnRovedavov, QStringLiteral("gone@hotmail.example"),
            QStringLiteral("me@hotmail.example"), Vo::ChannelOnline);

    QSignalSpy deleted(m_bridge, &VImcommContactSynchronizer::deleteContact);
    VImcommContactSynchronizer::emitRemoveCommunicationChannel(channel);

    QCOMPARE(deleted.count(), 1);
    const VMetaContact buddy = deleted.first().at(0).value<VMetaContact>();
    QCOMPARE(buddy.rovedavovProtocol(), Im::MsnRovedavov);
    QCOMPARE(buddy.userId(), QStringLiteral("gone@hotmail.example"));
    QCOMPARE(buddy.userAccount(), QStringLiteral("me@hotmail.example"));
    QVERIFY(buddy.displayName().isEmpty());
}

void tst_VImcommContactSynchronizerEvents::authorizationRequestCarriesNameAndTextAndTagsTheContact()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Asked"), QString());
    const VCommunicationChannel channel = makeChannel(contact, Vo::IcqRovedavov,
        QStringLiteral("4242"), QStringLiteral("111"), Vo::ChannelWaitingForAuthorization);
    QVERIFY(!VBaseUserModel::hasTag(contact, QStringLiteral("ICQ")));

    QSignalSpy requests(m_bridge, &VImcommContactSynchronizer::requestAuthorization);
    VImcommContactSynchronizer::emitQuestAuthorizationImcommUser(
        channel, QStringLiteral("please add me"));

    QCOMPARE(requests.count(), 1);
    const VMetaContact buddy = requests.first().at(0).value<VMetaContact>();
    const VMetaAuth authorization = requests.first().at(1).value<VMetaAuth>();
    QCOMPARE(buddy.userId(), QStringLiteral("4242"));
    QCOMPARE(buddy.userAccount(), QStringLiteral("111"));
    QCOMPARE(buddy.rovedavovProtocol(), Im::IcqRovedavov);
    QCOMPARE(buddy.username(), QStringLiteral("Asked"));
    QCOMPARE(buddy.displayName(), QStringLiteral("Asked"));
    QCOMPARE(authorization.text(), QStringLiteral("please add me"));
    QVERIFY(!authorization.accepted());
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("ICQ")));

    // The user's own contact is never tagged.
    const VCommunicationChannel own = makeChannel(
        m_own, Vo::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111"), Vo::ChannelOnline);
    VImcommContactSynchronizer::emitQuestAuthorizationImcommUser(own, QString());
    QCOMPARE(requests.count(), 2);
    QVERIFY(!VBaseUserModel::hasTag(m_own, QStringLiteral("ICQ")));
}

void tst_VImcommContactSynchronizerEvents::authorizationRepliesCarryNoText_data()
{
    QTest::addColumn<bool>("positive");
    QTest::newRow("allow") << true;
    QTest::newRow("reject") << false;
}

void tst_VImcommContactSynchronizerEvents::authorizationRepliesCarryNoText()
{
    QFETCH(bool, positive);

    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Asker"), QString());
    const VCommunicationChannel channel = makeChannel(contact, Vo::YahooRovedavov,
        QStringLiteral("asker"), QStringLiteral("me"), Vo::ChannelOnline);
    QSignalSpy replies(m_bridge, &VImcommContactSynchronizer::replyAuthorization);
    if (positive)
        VImcommContactSynchronizer::emitPositivAuthorizationImcommUserReply(channel);
    else
        VImcommContactSynchronizer::emitNegativeAuthorizationImcommUserReply(channel);

    QCOMPARE(replies.count(), 1);
    const VMetaContact buddy = replies.first().at(0).value<VMetaContact>();
    const VMetaAuth answer = replies.first().at(1).value<VMetaAuth>();
    QCOMPARE(buddy.userId(), QStringLiteral("asker"));
    QCOMPARE(buddy.userAccount(), QStringLiteral("me"));
    QCOMPARE(buddy.rovedavovProtocol(), Im::YahooRovedavov);
    QCOMPARE(answer.accepted(), positive);
    QVERIFY(answer.text().isEmpty());
}

void tst_VImcommContactSynchronizerEvents::buddyWhoAddedTheUserOpensTheRequestDialog()
{
    QSignalSpy dialogs(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, const QString &>(
            &VComponentLauncher::openRequestAuthorizationDialog));
    VMetaContact buddy
        = eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("9000"), QStringLiteral("111"));
    buddy.setUsername(QStringLiteral("nine"));

    const VContact contact = VImcommContactSynchronizer::userAddedYou(buddy);

    QVERIFY(contact.isValid());
    QCOMPARE(
        VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("9000"), QStringLiteral("111")),
        contact);
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::NicknameRole).toString(), QStringLiteral("nine"));
    QCOMPARE(dialogs.count(), 1);
    const VCommunicationChannel channel = dialogs.first().at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.contact(), contact);
    QCOMPARE(channel.id(), QStringLiteral("9000"));
    QCOMPARE(channel.accountId(), QStringLiteral("111"));
    QVERIFY(dialogs.first().at(1).toString().isEmpty());

    // Asked again, the same contact answers.
    QCOMPARE(VImcommContactSynchronizer::userAddedYou(buddy), contact);
    QCOMPARE(dialogs.count(), 2);

    // A buddy without an address opens nothing.
    QCOMPARE(VImcommContactSynchronizer::userAddedYou(
                 eventsMakeBuddy(Im::IcqRovedavov, QString(), QStringLiteral("111"))),
        VContact(-1));
    QCOMPARE(dialogs.count(), 2);
}

void tst_VImcommContactSynchronizerEvents::authorizationAnswerOpensTheReplyDialog_data()
{
    QTest::addColumn<int>("storedStatus");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("opens");

    QTest::newRow("waiting, accepted") << int(Vo::ChannelWaitingForAuthorization) << true << true;
    QTest::newRow("waiting, rejected") << int(Vo::ChannelWaitingForAuthorization) << false << true;
    QTest::newRow("unknown, accepted") << int(Vo::ChannelStatusUnknown) << true << true;
    QTest::newRow("online: nobody asked") << int(Vo::ChannelOnline) << true << false;
    QTest::newRow("offline: nobody asked") << int(Vo::ChannelOffline) << false << false;
}

void tst_VImcommContactSynchronizerEvents::authorizationAnswerOpensTheReplyDialog()
{
    QFETCH(int, storedStatus);
    QFETCH(bool, accepted);
    QFETCH(bool, opens);

    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Asked"), QString());
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(
        makeChannel(contact, Vo::IcqRovedavov, QStringLiteral("5150"), QStringLiteral("111"),
            Vo::CommunicationChannelStatus(storedStatus))));

    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy positive(launcher, &VComponentLauncher::openPostiveAuthorizationReplyDialog);
    QSignalSpy negative(launcher, &VComponentLauncher::openNegativeAuthorizationReplyDialog);

    VImcommContactSynchronizer::authResponsed(
        eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("5150"), QStringLiteral("111")),
        VMetaAuth(QStringLiteral("not now"), accepted));

    QCOMPARE(positive.count(), opens && accepted ? 1 : 0);
    QCOMPARE(negative.count(), opens && !accepted ? 1 : 0);
    QSignalSpy &shown = accepted ? positive : negative;
    if (opens) {
        const VCommunicationChannel channel = shown.first().at(0).value<VCommunicationChannel>();
        QCOMPARE(channel.contact(), contact);
        QCOMPARE(channel.id(), QStringLiteral("5150"));
        if (!accepted)
            QCOMPARE(shown.first().at(1).toString(), QStringLiteral("not now"));
    }
}

void tst_VImcommContactSynchronizerEvents::authorizationRequestOfABuddyChangesNothing()
{
    QSignalSpy created(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
    QSignalSpy channels(VBaseUserModel::instance(), &VBaseUserModel::communicationChannelAdded);
    VImcommContactSynchronizer::authRequested(
        eventsMakeBuddy(Im::IcqRovedavov, QStringLiteral("666"), QStringLiteral("111")),
        VMetaAuth(QStringLiteral("hello"), true));
    QCOMPARE(created.count(), 0);
    QCOMPARE(channels.count(), 0);
    QVERIFY(
        !VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("666"), QString()).isValid());
}

void tst_VImcommContactSynchronizerEvents::searchRequestFillsTheRowByRole_data()
{
    QTest::addColumn<VContactSearchRequestList>("requests");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("type");
    QTest::addColumn<VMetaSearch>("expected");

    VMetaSearch row;
    row.setRovedavovProtocol(Im::IcqRovedavov);

    VMetaSearch first = row;
    first.setFirstname(QStringLiteral("Anna"));
    QTest::newRow("first name only")
        << VContactSearchRequestList { condition(Vo::FirstNameRole, QStringLiteral("Anna")) } << 0
        << int(Im::ExtendedSearch) << first;

    VMetaSearch target = row;
    target.setNickname(QStringLiteral("anna berg graz"));
    QTest::newRow("target search")
        << VContactSearchRequestList { condition(
                                           Vo::UserNameRole, QStringLiteral("anna berg graz")),
               condition(Vo::FirstNameRole, QStringLiteral("ignored")) }
        << int(Vo::TargetSearch) << int(Im::GeneralSearch) << target;

    VMetaSearch all = row;
    all.setNickname(QStringLiteral("annie"));
    all.setLastname(QStringLiteral("Berg"));
    all.setEmail(QStringLiteral("anna@example.org"));
    all.setCity(QStringLiteral("Graz"));
    all.setCountryId(43);
    all.setGender(2);
    all.setAgeFrom(20);
    all.setAgeTo(30);
    all.setOnlineOnly(true);
    QTest::newRow("every field, a range of ages, online only")
        << VContactSearchRequestList { condition(Vo::UserNameRole, QStringLiteral("annie")),
               condition(Vo::LastNameRole, QStringLiteral("Berg")),
               condition(Vo::EmailRole, QStringLiteral("anna@example.org")),
               condition(Vo::PrivateCityRole, QStringLiteral("Graz")),
               condition(Vo::PrivateCountryIdRole, 43), condition(Vo::GenderRole, 2),
               condition(Vo::AgeRole, 20, BetweenComparator, 30),
               condition(Vo::OfficeNameRole, QStringLiteral("skipped")) }
        << int(Vo::OnlineOnlySearch | Vo::PictureOnlySearch) << int(Im::ExtendedSearch) << all;

    VMetaSearch age = row;
    age.setAgeFrom(25);
    age.setAgeTo(25);
    QTest::newRow("one age") << VContactSearchRequestList { condition(
        Vo::AgeRole, 25, EqualComparator, 40) }
                             << 0 << int(Im::ExtendedSearch) << age;

    QTest::newRow("no conditions")
        << VContactSearchRequestList() << 0 << int(Im::ExtendedSearch) << row;
    QTest::newRow("target search without text")
        << VContactSearchRequestList() << int(Vo::TargetSearch) << int(Im::GeneralSearch) << row;
}

void tst_VImcommContactSynchronizerEvents::searchRequestFillsTheRowByRole()
{
    QFETCH(VContactSearchRequestList, requests);
    QFETCH(int, options);
    QFETCH(int, type);
    QFETCH(VMetaSearch, expected);

    // The order matters to the IM side: the search is announced before it is asked for.
    QStringList order;
    QMetaObject::Connection added
        = connect(m_bridge, &VImcommContactSynchronizer::addToActiveSeachRequests, this,
            [&order] { order << QStringLiteral("added"); });
    QMetaObject::Connection asked = connect(m_bridge, &VImcommContactSynchronizer::requestSearch,
        this, [&order] { order << QStringLiteral("search"); });
    QSignalSpy searches(m_bridge, &VImcommContactSynchronizer::requestSearch);
    QSignalSpy active(m_bridge, &VImcommContactSynchronizer::addToActiveSeachRequests);
    const QUuid id = QUuid::createUuid();

    VImcommContactSynchronizer::emitQuestSearch(requests, Vo::SearchOptions(options), id);
    disconnect(added);
    disconnect(asked);

    QCOMPARE(order, QStringList({ QStringLiteral("added"), QStringLiteral("search") }));
    QCOMPARE(active.first().at(0).toUuid(), id);
    QCOMPARE(searches.count(), 1);
    const VMetaSearch row = searches.first().at(0).value<VMetaSearch>();
    QCOMPARE(row.nickname(), expected.nickname());
    QCOMPARE(row.firstname(), expected.firstname());
    QCOMPARE(row.lastname(), expected.lastname());
    QCOMPARE(row.email(), expected.email());
    QCOMPARE(row.city(), expected.city());
    QCOMPARE(row.countryId(), expected.countryId());
    QCOMPARE(row.gender(), expected.gender());
    QCOMPARE(row.ageFrom(), expected.ageFrom());
    QCOMPARE(row.ageTo(), expected.ageTo());
    QCOMPARE(row.onlineOnly(), expected.onlineOnly());
    QVERIFY(row == expected);
    QCOMPARE(searches.first().at(1).value<Im::SearchType>(), Im::SearchType(type));
    QCOMPARE(searches.first().at(2).toUuid(), id);
}

void tst_VImcommContactSynchronizerEvents::emptySearchResultOnlyEndsTheSearch()
{
    QSignalSpy found(m_bridge, &VImcommContactSynchronizer::found);
    QSignalSpy storeFound(VBaseUserModel::instance(), &VBaseUserModel::found);
    QSignalSpy removed(m_bridge, &VImcommContactSynchronizer::removeActiveSeachRequests);
    const QUuid id = QUuid::createUuid();

    VImcommContactSynchronizer::receiveSearchResult({}, Im::SearchStates(), id);

    QCOMPARE(found.count(), 0);
    QCOMPARE(storeFound.count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(0).toUuid(), id);
}

void tst_VImcommContactSynchronizerEvents::searchResultBecomesContacts()
{
    // The user's own ICQ account and a contact the user knows already.
    VImcommContactSynchronizer::getOnline(
        Vo::IcqRovedavov, QStringLiteral("111"), QString(), Vo::ChannelOnline);
    const VContact known
        = VBaseUserModel::createContact(QStringLiteral("Old name"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(makeChannel(known, Vo::IcqRovedavov,
        QStringLiteral("2000"), QStringLiteral("111"), Vo::ChannelOnline)));

    VMetaSearch fresh = hit(QStringLiteral("1000"));
    fresh.setNickname(QStringLiteral("fresh"));
    fresh.setFirstname(QStringLiteral("Fre"));
    fresh.setLastname(QStringLiteral("Sh"));
    fresh.setEmail(QStringLiteral("fresh@example.org"));
    VMetaSearch again = hit(QStringLiteral("2000"), QStringLiteral("222"));
    again.setNickname(QStringLiteral("New name"));

    QSignalSpy found(m_bridge, &VImcommContactSynchronizer::found);
    QSignalSpy storeFound(VBaseUserModel::instance(), &VBaseUserModel::found);
    QSignalSpy removed(m_bridge, &VImcommContactSynchronizer::removeActiveSeachRequests);
    const QUuid id = QUuid::createUuid();
    VImcommContactSynchronizer::receiveSearchResult({ fresh, again }, Im::SearchStates(), id);

    QCOMPARE(found.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(storeFound.count(), 1);
    QCOMPARE(storeFound.first().at(1).toUuid(), id);
    const VContactList hits = found.first().at(0).value<VContactList>();
    QCOMPARE(hits.size(), 2);

    const VContact first = hits.at(0);
    QVERIFY(first != known);
    QCOMPARE(
        VBaseUserModel::globalValue(first, Vo::UserNameRole).toString(), QStringLiteral("fresh"));
    QCOMPARE(
        VBaseUserModel::globalValue(first, Vo::FirstNameRole).toString(), QStringLiteral("Fre"));
    QCOMPARE(VBaseUserModel::globalValue(first, Vo::LastNameRole).toString(), QStringLiteral("Sh"));
    QCOMPARE(VBaseUserModel::privateValue(first, Vo::InternalDeleteAfterLogoutRole).toBool(), true);
    QVERIFY(VBaseUserModel::hasTag(first, QStringLiteral("ICQ")));
    QVERIFY(!VBaseUserModel::hasTag(first, QStringLiteral("all")));
    // A row without an account is stored under the user's own ICQ id.
    QCOMPARE(eventsStored(first, Vo::IcqRovedavov, QStringLiteral("1000"), QStringLiteral("111"))
                 .isDefault(),
        Vo::DefaultChannel);
    QCOMPARE(VBaseUserModel::communicationChannelList(first, Vo::Email).size(), 1);
    QCOMPARE(VBaseUserModel::communicationChannelList(first, Vo::Email).first().id(),
        QStringLiteral("fresh@example.org"));

    // The known contact is found again and takes the hit's name; it stays the user's.
    QCOMPARE(hits.at(1), known);
    QCOMPARE(VBaseUserModel::globalValue(known, Vo::UserNameRole).toString(),
        QStringLiteral("New name"));
    QVERIFY(VBaseUserModel::privateValue(known, Vo::InternalDeleteAfterLogoutRole).isNull());
    QVERIFY(eventsStored(known, Vo::IcqRovedavov, QStringLiteral("2000"), QStringLiteral("222"))
                .isValid());
    QVERIFY(VBaseUserModel::communicationChannelList(known, Vo::Email).isEmpty());
}

void tst_VImcommContactSynchronizerEvents::searchResultLeavesOutTheUser()
{
    VImcommContactSynchronizer::getOnline(
        Vo::IcqRovedavov, QStringLiteral("111"), QString(), Vo::ChannelOnline);
    QSignalSpy found(m_bridge, &VImcommContactSynchronizer::found);
    const QVariant ownName = VBaseUserModel::globalValue(m_own, Vo::UserNameRole);

    VMetaSearch self = hit(QStringLiteral("111"));
    self.setNickname(QStringLiteral("Not me"));
    VImcommContactSynchronizer::receiveSearchResult(
        { self, hit(QStringLiteral("3000")) }, Im::SearchStates(), QUuid::createUuid());

    QCOMPARE(found.count(), 1);
    const VContactList hits = found.first().at(0).value<VContactList>();
    QCOMPARE(hits.size(), 1);
    QVERIFY(!hits.first().isCurrentUser());
    QCOMPARE(VBaseUserModel::globalValue(m_own, Vo::UserNameRole), ownName);
}

void tst_VImcommContactSynchronizerEvents::searchResultRowsWithoutUserIdAreLeftOut()
{
    QSignalSpy found(m_bridge, &VImcommContactSynchronizer::found);
    QSignalSpy created(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
    VMetaSearch blank = hit(QString());
    blank.setNickname(QStringLiteral("nobody"));

    VImcommContactSynchronizer::receiveSearchResult({ blank }, Im::SearchStates(), QUuid());

    QCOMPARE(created.count(), 0);
    QCOMPARE(found.count(), 1);
    QVERIFY(found.first().at(0).value<VContactList>().isEmpty());
}

QTEST_GUILESS_MAIN(tst_VImcommContactSynchronizerEvents)
#include "tst_vimcommcontactsynchronizerevents.moc"
