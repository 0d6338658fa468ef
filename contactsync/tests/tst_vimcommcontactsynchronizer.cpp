// Buddy lists of other networks' accounts written into a real per-user store.

#include "vbaseusermodel.h"
#include "vimcommcontactsynchronizer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

// Named, not anonymous: the folder's tests share unity batches.
namespace buddylisttest {

VMetaContact makeBuddy(Im::RovedavovProtocol protocol, const QString &id, const QString &account,
    int status = 1, bool authorized = true)
{
    VMetaContact buddy;
    buddy.setRovedavovProtocol(protocol);
    buddy.setUserId(id);
    buddy.setUserAccount(account);
    buddy.setStatus(status);
    buddy.setAuthorized(authorized);
    return buddy;
}

QByteArray pngBytes(Qt::GlobalColor color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour of the contact's stored picture; invalid when it has none.
QColor pictureColor(const VContact &contact)
{
    const QImage image = VBaseUserModel::globalValue(contact, Vo::PictureRole).value<QImage>();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// The stored channel of that contact, type, id and account; an invalid one when there is none.
VCommunicationChannel stored(const VContact &contact, Vo::CommunicationChannelType type,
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

int channelRows()
{
    QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
    types << Vo::Email << Vo::LandlinePhone << Vo::MobilePhone;
    return VBaseUserModel::communicationChannelList(types).size();
}

} // namespace buddylisttest

using namespace buddylisttest;

class tst_VImcommContactSynchronizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void refreshWithAnEmptyListChangesNothing();
    void refreshCreatesContactsWithChannelsAndTags_data();
    void refreshCreatesContactsWithChannelsAndTags();
    void refreshCopiesNamesAndAddresses();
    void refreshKeepsBuddiesMissingFromTheList();
    void refreshTagsNewAccountBuddiesWithAll();
    void refreshGivesABuddyOfAnotherAccountARowOnItsContact();
    void updateMakesANewContactForABuddyOfAnotherAccount();
    void updateSetsTheStatusOfTheReportingAccountOnly();
    void takesTheUserIdAsEmailAddress_data();
    void takesTheUserIdAsEmailAddress();
    void picturesThatDoNotDecodeAreIgnored();
    void ownAddressInABuddyListGetsNothing();
    void buddiesWithoutUserIdAreLeftOut();
    void removingAnAccountTakesItsOnlyContactsOutOfTheList();
    void userNameFallsBackFromDisplayNameToUserId_data();
    void userNameFallsBackFromDisplayNameToUserId();
    void channelOfANewBuddyIsStoredAtOnce();
    void profileQuestAndAddCarryTheBuddy();

private:
    VContact m_own;
};

void tst_VImcommContactSynchronizer::init()
{
    // A store of its own for every test and row.
    static int user = 200000;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_own = VBaseUserModel::currentUser();
    QVERIFY(m_own.isValid());
}

void tst_VImcommContactSynchronizer::refreshWithAnEmptyListChangesNothing()
{
    const int before = channelRows();
    QSignalSpy tags(VBaseUserModel::instance(), &VBaseUserModel::tagAdded);
    QSignalSpy created(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
    QSignalSpy channels(VBaseUserModel::instance(), &VBaseUserModel::communicationChannelAdded);

    VImcommContactSynchronizer::refreshMetaContactList({}, true);

    QCOMPARE(channelRows(), before);
    QCOMPARE(tags.count(), 0);
    QCOMPARE(created.count(), 0);
    QCOMPARE(channels.count(), 0);
}

void tst_VImcommContactSynchronizer::refreshCreatesContactsWithChannelsAndTags_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("networkStatus");
    QTest::addColumn<bool>("authorized");
    QTest::addColumn<int>("expectedStatus");
    QTest::addColumn<QString>("tag");

    QTest::newRow("icq online") << int(Im::IcqRovedavov) << 1 << true << int(Vo::ChannelOnline)
                                << "ICQ";
    QTest::newRow("icq busy") << int(Im::IcqRovedavov) << 6 << true << int(Vo::ChannelBusy)
                              << "ICQ";
    QTest::newRow("icq not authorized")
        << int(Im::IcqRovedavov) << 1 << false << int(Vo::ChannelWaitingForAuthorization) << "ICQ";
    QTest::newRow("msn not authorized keeps the network status")
        << int(Im::MsnRovedavov) << 2 << false << int(Vo::ChannelBusy) << "MSN";
    QTest::newRow("aim away") << int(Im::AimRovedavov) << 2 << true << int(Vo::ChannelAway)
                              << "AOL";
    QTest::newRow("yahoo offline code")
        << int(Im::YahooRovedavov) << 0 << true << int(Vo::ChannelOffline) << "Yahoo!";
    QTest::newRow("jabber dnd") << int(Im::JabberRovedavov) << 5 << true
                                << int(Vo::ChannelDoNotDisturb) << "Jabber";
    QTest::newRow("qq not authorized")
        << int(Im::QQRovedavov) << 1 << false << int(Vo::ChannelWaitingForAuthorization) << "QQ";
}

void tst_VImcommContactSynchronizer::refreshCreatesContactsWithChannelsAndTags()
{
    QFETCH(int, protocol);
    QFETCH(int, networkStatus);
    QFETCH(bool, authorized);
    QFETCH(int, expectedStatus);
    QFETCH(QString, tag);

    const auto type = Vo::CommunicationChannelType(protocol);
    const QString account = QStringLiteral("me@net");
    VMetaContact buddy = makeBuddy(Im::RovedavovProtocol(protocol), QStringLiteral("buddy1"),
        account, networkStatus, authorized);
    buddy.setDisplayName(QStringLiteral("Anna"));

    VImcommContactSynchronizer::refreshMetaContactList({ buddy }, false);

    const VContact contact = VBaseUserModel::contactOf(type, QStringLiteral("buddy1"), account);
    QVERIFY(contact.isValid());
    QVERIFY(!contact.isCurrentUser());
    const VCommunicationChannel channel = stored(contact, type, QStringLiteral("buddy1"), account);
    QCOMPARE(int(channel.status()), expectedStatus);
    QCOMPARE(channel.role(), Vo::AccountIdRole);
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("all")));
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("contactlist")));
    QVERIFY(VBaseUserModel::hasTag(contact, tag));
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::UserNameRole).toString(), QStringLiteral("Anna"));
}

void tst_VImcommContactSynchronizer::refreshCopiesNamesAndAddresses()
{
    VMetaContact buddy
        = makeBuddy(Im::IcqRovedavov, QStringLiteral("123456"), QStringLiteral("654321"));
    buddy.setUsername(QStringLiteral("annie"));
    buddy.setFirstname(QStringLiteral("Anna"));
    buddy.setLastname(QStringLiteral("Berg"));
    buddy.setGender(2);
    buddy.setCity(QStringLiteral("Graz"));
    buddy.setEmail(QStringLiteral("anna@example.org"));
    buddy.setPhone1(QStringLiteral("+43 316 1"));
    buddy.setPhone2(QStringLiteral("+43 316 2"));
    buddy.setMobile1(QStringLiteral("+43 664 1"));
    buddy.setCountry(QStringLiteral("AT"));
    buddy.setStatusText(QStringLiteral("at lunch"));

    VImcommContactSynchronizer::refreshMetaContactList({ buddy }, false);

    const VContact contact = VBaseUserModel::contactOf(
        Vo::IcqRovedavov, QStringLiteral("123456"), QStringLiteral("654321"));
    QVERIFY(contact.isValid());
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::UserNameRole).toString(), QStringLiteral("annie"));
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::FirstNameRole).toString(), QStringLiteral("Anna"));
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::LastNameRole).toString(), QStringLiteral("Berg"));
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::GenderRole).toInt(), 2);
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::PrivateCityRole).toString(),
        QStringLiteral("Graz"));

    const QList<QPair<Vo::CommunicationChannelType, QString>> addresses {
        { Vo::Email, QStringLiteral("anna@example.org") },
        { Vo::LandlinePhone, QStringLiteral("+43 316 1") },
        { Vo::LandlinePhone, QStringLiteral("+43 316 2") },
        { Vo::MobilePhone, QStringLiteral("+43 664 1") },
    };
    for (const auto &[type, id] : addresses) {
        const VCommunicationChannel channel
            = VBaseUserModel::communicationChannel(contact, type, id);
        QVERIFY2(channel.isValid(), qPrintable(id));
        QCOMPARE(channel.status(), Vo::ChannelBusy);
    }
    QCOMPARE(VBaseUserModel::communicationChannelList(contact, Vo::MobilePhone).size(), 1);
    // The country and the status text are not copied by a buddy list.
    QVERIFY(VBaseUserModel::globalValue(contact, Vo::PrivateCountryIdRole).isNull());
    QVERIFY(stored(contact, Vo::IcqRovedavov, QStringLiteral("123456"), QStringLiteral("654321"))
                .statusText()
                .isEmpty());
}

void tst_VImcommContactSynchronizer::refreshKeepsBuddiesMissingFromTheList()
{
    const QString account = QStringLiteral("me@hotmail.example");
    const VMetaContact first
        = makeBuddy(Im::MsnRovedavov, QStringLiteral("a@hotmail.example"), account, 1);
    const VMetaContact second
        = makeBuddy(Im::MsnRovedavov, QStringLiteral("b@hotmail.example"), account, 1);
    VImcommContactSynchronizer::refreshMetaContactList({ first, second }, false);
    const VContact gone = VBaseUserModel::contactOf(Vo::MsnRovedavov, second.userId(), account);
    QVERIFY(gone.isValid());

    VImcommContactSynchronizer::refreshMetaContactList({ first }, false);

    QCOMPARE(VBaseUserModel::contactOf(Vo::MsnRovedavov, second.userId(), account), gone);
    QCOMPARE(stored(gone, Vo::MsnRovedavov, second.userId(), account).status(), Vo::ChannelOnline);
    QVERIFY(VBaseUserModel::hasTag(gone, QStringLiteral("contactlist")));
    QVERIFY(VBaseUserModel::hasTag(gone, QStringLiteral("MSN")));
}

void tst_VImcommContactSynchronizer::refreshTagsNewAccountBuddiesWithAll()
{
    // A contact known before (through another network) that the new account lists too.
    const VContact known = VBaseUserModel::createContact(
        QStringLiteral("Known"), QString(), VBaseUserModel::NoSenderId);
    VCommunicationChannel icq;
    icq.setContact(known);
    icq.setType(Vo::IcqRovedavov);
    icq.setId(QStringLiteral("777"));
    icq.setAccountId(QStringLiteral("111"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(icq));
    QVERIFY(!VBaseUserModel::hasTag(known, QStringLiteral("all")));

    VImcommContactSynchronizer::refreshMetaContactList(
        { makeBuddy(Im::IcqRovedavov, QStringLiteral("777"), QStringLiteral("111")) }, false);
    QVERIFY(!VBaseUserModel::hasTag(known, QStringLiteral("all")));

    VImcommContactSynchronizer::refreshMetaContactList(
        { makeBuddy(Im::IcqRovedavov, QStringLiteral("777"), QStringLiteral("111")) }, true);
    QVERIFY(VBaseUserModel::hasTag(known, QStringLiteral("all")));
}

void tst_VImcommContactSynchronizer::refreshGivesABuddyOfAnotherAccountARowOnItsContact()
{
    VImcommContactSynchronizer::refreshMetaContactList(
        { makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), QStringLiteral("first"), 1) }, false);
    const VContact contact = VBaseUserModel::contactOf(
        Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("first"));
    QVERIFY(contact.isValid());

    VImcommContactSynchronizer::refreshMetaContactList(
        { makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second"), 3) }, false);

    QCOMPARE(VBaseUserModel::contactOf(
                 Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second")),
        contact);
    QCOMPARE(
        stored(contact, Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second")).status(),
        Vo::ChannelAway);
}

void tst_VImcommContactSynchronizer::updateMakesANewContactForABuddyOfAnotherAccount()
{
    VImcommContactSynchronizer::refreshMetaContactList(
        { makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), QStringLiteral("first")) }, false);
    const VContact first = VBaseUserModel::contactOf(
        Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("first"));
    QVERIFY(first.isValid());

    VMetaContact buddy
        = makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second"), 3);
    buddy.setUsername(QStringLiteral("fivefive"));
    VImcommContactSynchronizer::updateMetaContactList({ buddy });

    const VContact second = VBaseUserModel::contactOf(
        Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second"));
    QVERIFY(second.isValid());
    QVERIFY(second != first);
    QVERIFY(VBaseUserModel::hasTag(second, QStringLiteral("all")));
    QVERIFY(VBaseUserModel::hasTag(second, QStringLiteral("ICQ")));
    QVERIFY(!VBaseUserModel::hasTag(second, QStringLiteral("contactlist")));
    QCOMPARE(VBaseUserModel::globalValue(second, Vo::UserNameRole).toString(),
        QStringLiteral("fivefive"));
    const VCommunicationChannel channel
        = stored(second, Vo::IcqRovedavov, QStringLiteral("555"), QStringLiteral("second"));
    QCOMPARE(channel.status(), Vo::ChannelAway);
    QCOMPARE(channel.role(), Vo::UnknownRole);
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
}

void tst_VImcommContactSynchronizer::updateSetsTheStatusOfTheReportingAccountOnly()
{
    // One contact reached through two ICQ accounts; its rows are stored without a role, as the
    // user's own additions are.
    const VContact contact = VBaseUserModel::createContact(
        QStringLiteral("Shared"), QStringLiteral("all"), VBaseUserModel::NoSenderId);
    for (const QString &account : { QStringLiteral("first"), QStringLiteral("second") }) {
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(Vo::IcqRovedavov);
        channel.setId(QStringLiteral("555"));
        channel.setAccountId(account);
        channel.setStatus(Vo::ChannelOffline);
        channel.setDefault(Vo::DefaultChannel);
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    }

    for (const QString &account : { QStringLiteral("first"), QStringLiteral("second") }) {
        VImcommContactSynchronizer::updateMetaContactList(
            { makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), account, 1) });
        const QString other = account == QLatin1String("first") ? QStringLiteral("second")
                                                                : QStringLiteral("first");
        QCOMPARE(stored(contact, Vo::IcqRovedavov, QStringLiteral("555"), account).status(),
            Vo::ChannelOnline);
        QCOMPARE(stored(contact, Vo::IcqRovedavov, QStringLiteral("555"), other).status(),
            Vo::ChannelOffline);
        VImcommContactSynchronizer::updateMetaContactList(
            { makeBuddy(Im::IcqRovedavov, QStringLiteral("555"), account, 0) });
        QCOMPARE(stored(contact, Vo::IcqRovedavov, QStringLiteral("555"), account).status(),
            Vo::ChannelOffline);
    }
}

void tst_VImcommContactSynchronizer::takesTheUserIdAsEmailAddress_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");

    QTest::newRow("icq id with @") << int(Im::IcqRovedavov) << "anna@example.org"
                                   << ""
                                   << "anna@example.org";
    QTest::newRow("msn id") << int(Im::MsnRovedavov) << "anna@hotmail.example"
                            << ""
                            << "anna@hotmail.example";
    QTest::newRow("jabber id is not an e-mail address")
        << int(Im::JabberRovedavov) << "anna@jabber.example"
        << ""
        << "";
    QTest::newRow("given e-mail wins") << int(Im::IcqRovedavov) << "anna@example.org"
                                       << "other@example.org"
                                       << "other@example.org";
    QTest::newRow("numeric id") << int(Im::IcqRovedavov) << "123"
                                << ""
                                << "";
}

void tst_VImcommContactSynchronizer::takesTheUserIdAsEmailAddress()
{
    QFETCH(int, protocol);
    QFETCH(QString, userId);
    QFETCH(QString, email);
    QFETCH(QString, expected);

    VMetaContact buddy = makeBuddy(Im::RovedavovProtocol(protocol), userId, QStringLiteral("mine"));
    buddy.setEmail(email);
    VImcommContactSynchronizer::updateMetaContactList({ buddy });

    const VContact contact = VBaseUserModel::contactOf(
        Vo::CommunicationChannelType(protocol), userId, QStringLiteral("mine"));
    QVERIFY(contact.isValid());
    const QList<VCommunicationChannel> emails
        = VBaseUserModel::communicationChannelList(contact, Vo::Email);
    if (expected.isEmpty()) {
        QVERIFY(emails.isEmpty());
    } else {
        QCOMPARE(emails.size(), 1);
        QCOMPARE(emails.first().id(), expected);
    }
}

void tst_VImcommContactSynchronizer::picturesThatDoNotDecodeAreIgnored()
{
    const QByteArray red = pngBytes(Qt::red);
    VMetaContact buddy = makeBuddy(Im::IcqRovedavov, QStringLiteral("42"), QStringLiteral("1"));
    buddy.setAvatar(red);
    VImcommContactSynchronizer::updateMetaContactList({ buddy });
    const VContact contact
        = VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("42"), QStringLiteral("1"));
    QCOMPARE(pictureColor(contact), QColor(Qt::red));

    for (const QByteArray &bad :
        { QByteArrayLiteral("not a picture"), red.left(red.size() / 2), QByteArray() }) {
        VMetaContact broken
            = makeBuddy(Im::IcqRovedavov, QStringLiteral("42"), QStringLiteral("1"));
        broken.setAvatar(bad);
        VImcommContactSynchronizer::updateMetaContactList({ broken });
        QCOMPARE(pictureColor(contact), QColor(Qt::red));
    }

    const QByteArray blue = pngBytes(Qt::blue);
    buddy.setAvatar(blue);
    VImcommContactSynchronizer::refreshMetaContactList({ buddy }, false);
    QCOMPARE(pictureColor(contact), QColor(Qt::blue));
}

void tst_VImcommContactSynchronizer::ownAddressInABuddyListGetsNothing()
{
    // The account is online: the user's own contact holds the account's channel.
    VImcommContactSynchronizer::getOnline(
        Vo::IcqRovedavov, QStringLiteral("111"), QStringLiteral("ICQ 111"), Vo::ChannelAway);
    QCOMPARE(
        VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111")),
        m_own);
    const QVariant ownName = VBaseUserModel::globalValue(m_own, Vo::UserNameRole);

    VMetaContact self
        = makeBuddy(Im::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111"), 1, false);
    self.setDisplayName(QStringLiteral("Not me"));
    self.setFirstname(QStringLiteral("Nobody"));
    self.setAvatar(pngBytes(Qt::green));
    const VMetaContact other
        = makeBuddy(Im::IcqRovedavov, QStringLiteral("222"), QStringLiteral("111"));

    for (bool refresh : { true, false }) {
        if (refresh)
            VImcommContactSynchronizer::refreshMetaContactList({ self, other }, true);
        else
            VImcommContactSynchronizer::updateMetaContactList({ self, other });

        const VCommunicationChannel own
            = stored(m_own, Vo::IcqRovedavov, QStringLiteral("111"), QStringLiteral("111"));
        QCOMPARE(own.status(), Vo::ChannelAway);
        QCOMPARE(own.role(), Vo::UnknownRole);
        QCOMPARE(VBaseUserModel::globalValue(m_own, Vo::UserNameRole), ownName);
        QVERIFY(VBaseUserModel::globalValue(m_own, Vo::FirstNameRole).isNull());
        QVERIFY(!pictureColor(m_own).isValid());
        QVERIFY(VBaseUserModel::contactOf(
            Vo::IcqRovedavov, QStringLiteral("222"), QStringLiteral("111"))
                    .isValid());
    }
}

void tst_VImcommContactSynchronizer::buddiesWithoutUserIdAreLeftOut()
{
    const int before = channelRows();
    VMetaContact nameless = makeBuddy(Im::IcqRovedavov, QString(), QStringLiteral("111"));
    nameless.setDisplayName(QStringLiteral("Ghost"));
    QSignalSpy created(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);

    VImcommContactSynchronizer::refreshMetaContactList({ nameless }, true);
    VImcommContactSynchronizer::updateMetaContactList({ nameless });

    QCOMPARE(created.count(), 0);
    QCOMPARE(channelRows(), before);

    // The buddies beside it still arrive.
    const VMetaContact real
        = makeBuddy(Im::IcqRovedavov, QStringLiteral("9"), QStringLiteral("111"));
    VImcommContactSynchronizer::refreshMetaContactList({ nameless, real }, false);
    QVERIFY(VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("9"), QStringLiteral("111"))
                .isValid());
}

void tst_VImcommContactSynchronizer::removingAnAccountTakesItsOnlyContactsOutOfTheList()
{
    const VMetaContact both = makeBuddy(Im::MsnRovedavov, QStringLiteral("both@hotmail.example"),
        QStringLiteral("me@hotmail.example"));
    const VMetaContact msnOnly = makeBuddy(Im::MsnRovedavov, QStringLiteral("only@hotmail.example"),
        QStringLiteral("me@hotmail.example"));
    VImcommContactSynchronizer::refreshMetaContactList({ both, msnOnly }, true);
    const VContact shared
        = VBaseUserModel::contactOf(Vo::MsnRovedavov, both.userId(), both.userAccount());
    const VContact single
        = VBaseUserModel::contactOf(Vo::MsnRovedavov, msnOnly.userId(), msnOnly.userAccount());
    VCommunicationChannel icq;
    icq.setContact(shared);
    icq.setType(Vo::IcqRovedavov);
    icq.setId(QStringLiteral("31337"));
    icq.setAccountId(QStringLiteral("111"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(icq));

    VImcommContactSynchronizer::removeImcommAccountFromCurrentUser(
        Vo::MsnRovedavov, QStringLiteral("me@hotmail.example"));

    QVERIFY(VBaseUserModel::hasTag(shared, QStringLiteral("all")));
    QVERIFY(VBaseUserModel::hasTag(shared, QStringLiteral("contactlist")));
    QVERIFY(!VBaseUserModel::hasTag(single, QStringLiteral("all")));
    QVERIFY(!VBaseUserModel::hasTag(single, QStringLiteral("contactlist")));
    // The contact and its channel stay in the store.
    QVERIFY(VBaseUserModel::hasTag(single, QStringLiteral("MSN")));
    QVERIFY(stored(single, Vo::MsnRovedavov, msnOnly.userId(), msnOnly.userAccount()).isValid());

    // An account that holds nobody changes nothing.
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::tagRemoved);
    VImcommContactSynchronizer::removeImcommAccountFromCurrentUser(
        Vo::YahooRovedavov, QStringLiteral("nobody"));
    QCOMPARE(removed.count(), 0);
}

void tst_VImcommContactSynchronizer::userNameFallsBackFromDisplayNameToUserId_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("expected");

    QTest::newRow("display name") << "Anna B."
                                  << "annab"
                                  << "Anna B.";
    QTest::newRow("user name") << ""
                               << "annab"
                               << "annab";
    QTest::newRow("user id") << ""
                             << ""
                             << "4711";
}

void tst_VImcommContactSynchronizer::userNameFallsBackFromDisplayNameToUserId()
{
    QFETCH(QString, displayName);
    QFETCH(QString, username);
    QFETCH(QString, expected);

    VMetaContact buddy = makeBuddy(Im::IcqRovedavov, QStringLiteral("4711"), QStringLiteral("1"));
    buddy.setDisplayName(displayName);
    buddy.setUsername(username);
    QCOMPARE(VImcommContactSynchronizer::userNameFromMetaContact(buddy), expected);

    // The name a buddy list stores is the same.
    VImcommContactSynchronizer::updateMetaContactList({ buddy });
    const VContact contact
        = VBaseUserModel::contactOf(Vo::IcqRovedavov, QStringLiteral("4711"), QStringLiteral("1"));
    QCOMPARE(VBaseUserModel::globalValue(contact, Vo::UserNameRole).toString(), expected);
}

void tst_VImcommContactSynchronizer::channelOfANewBuddyIsStoredAtOnce()
{
    VMetaContact buddy
        = makeBuddy(Im::YahooRovedavov, QStringLiteral("yuki"), QStringLiteral("me"), 2);
    const VCommunicationChannel channel
        = VImcommContactSynchronizer::communicationChannelFromMetaContact(buddy);
    const VContact contact = channel.contact();
    QVERIFY(contact.isValid());
    QCOMPARE(VImcommContactSynchronizer::contactFromImcommMetaContact(buddy), contact);
    QCOMPARE(
        VBaseUserModel::globalValue(contact, Vo::NicknameRole).toString(), QStringLiteral("yuki"));
    QVERIFY(VBaseUserModel::hasTag(contact, QStringLiteral("Yahoo!")));
    const VCommunicationChannel saved
        = stored(contact, Vo::YahooRovedavov, QStringLiteral("yuki"), QStringLiteral("me"));
    QCOMPARE(saved.status(), Vo::ChannelAway);
    QCOMPARE(saved.role(), Vo::AccountIdRole);

    // A buddy found in another account is not stored for this one.
    buddy.setUserAccount(QStringLiteral("other"));
    const VCommunicationChannel found
        = VImcommContactSynchronizer::communicationChannelFromMetaContact(buddy);
    QCOMPARE(found.contact(), contact);
    QCOMPARE(found.accountId(), QStringLiteral("other"));
    QVERIFY(!stored(contact, Vo::YahooRovedavov, QStringLiteral("yuki"), QStringLiteral("other"))
                 .isValid());
}

void tst_VImcommContactSynchronizer::profileQuestAndAddCarryTheBuddy()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Profiled"), QString());
    VCommunicationChannel qq;
    qq.setContact(contact);
    qq.setType(Vo::QQRovedavov);
    qq.setId(QStringLiteral("10001"));
    qq.setAccountId(QStringLiteral("me"));
    qq.setDefault(Vo::DefaultChannel);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(qq));

    VImcommContactSynchronizer *bridge = VImcommContactSynchronizer::instance();
    QSignalSpy profile(bridge, &VImcommContactSynchronizer::questExtendedProfile);
    QSignalSpy added(bridge, &VImcommContactSynchronizer::addContact);

    VImcommContactSynchronizer::emitQuestExtendedProfile(contact);
    VImcommContactSynchronizer::emitAddImcommUser(qq);

    QCOMPARE(profile.count(), 1);
    const VMetaContact asked = profile.first().at(0).value<VMetaContact>();
    QCOMPARE(asked.userId(), QStringLiteral("10001"));
    QCOMPARE(asked.rovedavovProtocol(), Im::QQRovedavov);
    QCOMPARE(added.count(), 1);
    const VMetaContact buddy = added.first().at(0).value<VMetaContact>();
    QCOMPARE(buddy.userId(), QStringLiteral("10001"));
    QCOMPARE(buddy.userAccount(), QStringLiteral("me"));
    QCOMPARE(buddy.rovedavovProtocol(), Im::QQRovedavov);
}

QTEST_GUILESS_MAIN(tst_VImcommContactSynchronizer)
#include "tst_vimcommcontactsynchronizer.moc"
