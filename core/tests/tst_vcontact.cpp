// The contact handle and its accessors, over a real store file.

#include "referencedatafeed.h"
#include "storefixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPixmapCache>
#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

class tst_VContact : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void validity_data();
    void validity();
    void noContactIsBothEqualAndUnequal();
    void streamFormResetsFlags();
    void ownUserProtection();
    void otherUserProtection();
    void tagsOfTheOwnUserAreRefused();
    void typedValuesRoundTrip();
    void ageWithoutValueIsMinusOne();
    void statusNames_data();
    void statusNames();
    void defaultPhoneNumber_data();
    void defaultPhoneNumber();
    void setDefaultPhoneNumberChoosesTheMobileOrder();
    void countryNames();
    void countryNameOfRefusedWriteIsNoSuccess();
    void fromVorlynId();
    void createContactFromVorlynId();
    void picturesComeFromTheCache();
    void addressBookAndMessengerContacts();
    void showInContactListRemovesBlock();
    void newChatMessageMarks();
    void removeContactClearsTheHandle();
    void languageListRoundTrip();

private:
    VContact newContact(const QString &nickname);
    VContact addChannel(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel);
};

void tst_VContact::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8201")));
    VBaseData::feedCountries(
        { { 49, QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("49"),
              QStringLiteral("0"), QStringLiteral("00") },
            { 33, QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("33"),
                QStringLiteral("0"), QStringLiteral("00") } });
}

void tst_VContact::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

VContact tst_VContact::newContact(const QString &nickname)
{
    return VBaseUserModel::createContact(nickname, QStringLiteral("all"));
}

VContact tst_VContact::addChannel(const VContact &contact, Vo::CommunicationChannelType type,
    const QString &id, Vo::DefaultCommunicationChannel level)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setDefault(level);
    channel.setAccountId(VContact::currentUserVorlynId());
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

void tst_VContact::validity_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default") << -1 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("unknown to the store") << 999999 << true;
}

void tst_VContact::validity()
{
    QFETCH(int, id);
    QFETCH(bool, valid);
    QCOMPARE(VContact(id).isValid(), valid);
    QVERIFY(VContact().ownUserWriteProtection());
    QVERIFY(!VContact().otherUserWriteProtection());
}

void tst_VContact::noContactIsBothEqualAndUnequal()
{
    QVERIFY(VContact() == VContact(-1));
    QVERIFY(VContact() != VContact(-1));
    QVERIFY(!(VContact(-1) == VContact(5)));
    QVERIFY(VContact(-1) != VContact(5));
    QVERIFY(!(VContact(5) != VContact(5)));
    QVERIFY(VContact(3) < VContact(5));
    QCOMPARE(qHash(VContact(5)), qHash(VContact(5)));
}

void tst_VContact::streamFormResetsFlags()
{
    VContact contact(0x01020304);
    contact.setOwnUserWriteProtection(false);
    contact.setOtherUserWriteProtection(true);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << contact;
    }
    QCOMPARE(bytes, QByteArray::fromHex("01020304"));
    VContact back;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(back.toLocalId(), 0x01020304);
    QVERIFY(back.ownUserWriteProtection());
    QVERIFY(!back.otherUserWriteProtection());
}

void tst_VContact::ownUserProtection()
{
    VContact self = VContact::currentUser();
    QVERIFY(self.isValid());
    QVERIFY(self.isCurrentUser());
    QVERIFY(!self.setNickname(QStringLiteral("Me")));
    QVERIFY(self.nickname() != QStringLiteral("Me"));
    self.setOwnUserWriteProtection(false);
    QVERIFY(self.setNickname(QStringLiteral("Me")));
    QCOMPARE(self.nickname(), QStringLiteral("Me"));
}

void tst_VContact::otherUserProtection()
{
    VContact other = newContact(QStringLiteral("Other"));
    addChannel(other, Vo::MobilePhone, QStringLiteral("+4917012345"));
    other.setOtherUserWriteProtection(true);
    QVERIFY(!other.setDefaultPhoneNumber(QStringLiteral("+4917012345")));
    QCOMPARE(other.communicationChannel(Vo::MobilePhone, QStringLiteral("+4917012345")).isDefault(),
        Vo::NoDefaultChannel);
    QVERIFY(other.setNickname(QStringLiteral("Still written")));
    QCOMPARE(other.nickname(), QStringLiteral("Still written"));
    QVERIFY(!other.setBlock(true));
    QVERIFY(!other.hasTag(QStringLiteral("block")));
}

void tst_VContact::tagsOfTheOwnUserAreRefused()
{
    VContact self = VContact::currentUser();
    self.setOwnUserWriteProtection(false);
    self.setOtherUserWriteProtection(false);
    QVERIFY(!self.addTag(QStringLiteral("friends")));
    QVERIFY(!self.hasTag(QStringLiteral("friends")));
    QVERIFY(!self.removeTag(QStringLiteral("all")));
    QVERIFY(!self.setBlock(true));
    const VContact other = newContact(QStringLiteral("Tagged"));
    QVERIFY(other.addTag(QStringLiteral("friends")));
    QVERIFY(other.hasTag(QStringLiteral("Friends")));
    QVERIFY(other.tagList().contains(QStringLiteral("friends")));
    QVERIFY(other.removeTag(QStringLiteral("friends")));
    QVERIFY(!other.hasTag(QStringLiteral("friends")));
}

void tst_VContact::typedValuesRoundTrip()
{
    const VContact contact = newContact(QStringLiteral("Typed"));
    QVERIFY(contact.setForename(QStringLiteral("Ada")));
    QVERIFY(contact.setSurname(QStringLiteral("Lovelace")));
    QVERIFY(contact.setBirthday(QDate(1815, 12, 10)));
    QVERIFY(contact.setGender(Vo::Female));
    QVERIFY(contact.setPrivateCity(QStringLiteral("London")));
    QVERIFY(contact.setOfficeHomepage(QStringLiteral("https://example.org")));
    QVERIFY(contact.setBirthdayNotification(true));
    QCOMPARE(contact.forename(), QStringLiteral("Ada"));
    QCOMPARE(contact.lastName(), QStringLiteral("Lovelace"));
    QCOMPARE(contact.birthday(), QDate(1815, 12, 10));
    QCOMPARE(contact.gender(), Vo::Female);
    QCOMPARE(contact.privateCity(), QStringLiteral("London"));
    QCOMPARE(contact.officeHomepage(), QStringLiteral("https://example.org"));
    QVERIFY(contact.birthdayNotification());
    Vo::ContactValueType used = Vo::ContactValueTypeUnknown;
    QCOMPARE(contact.nickname(Vo::ContactComposedValue, &used), QStringLiteral("Typed"));
    QCOMPARE(used, Vo::ContactGlobalValue);
    contact.removeValue(Vo::PrivateCityRole);
    QVERIFY(contact.privateCity().isEmpty());
    QVERIFY(contact.middleName().isEmpty());
}

void tst_VContact::ageWithoutValueIsMinusOne()
{
    const VContact contact = newContact(QStringLiteral("Ageless"));
    QCOMPARE(contact.age(), -1);
    QVERIFY(VBaseUserModel::setValue(contact, 42, Vo::AgeRole));
    QCOMPARE(contact.age(), 42);
}

void tst_VContact::statusNames_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("online") << int(Vo::ChannelOnline) << "Online";
    QTest::newRow("extended away") << int(Vo::ChannelExtendedAway) << "Extended Away";
    QTest::newRow("do not disturb") << int(Vo::ChannelDoNotDisturb) << "Do Not Disturb";
    QTest::newRow("offline") << int(Vo::ChannelOffline) << "Offline";
    QTest::newRow("waiting") << int(Vo::ChannelWaitingForAuthorization) << QString();
    QTest::newRow("unknown") << int(Vo::ChannelStatusUnknown) << QString();
}

void tst_VContact::statusNames()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    const QString name = VContact::statusToString(Vo::CommunicationChannelStatus(status));
    QCOMPARE(name, text);
    QCOMPARE(name.isNull(), text.isNull());
}

void tst_VContact::defaultPhoneNumber_data()
{
    QTest::addColumn<bool>("mobileFirst");
    QTest::addColumn<bool>("withMobile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mobile first, only landline") << true << false << "+49301234";
    QTest::newRow("mobile first, both") << true << true << "+49170999";
    QTest::newRow("landline first, both") << false << true << "+49301234";
}

void tst_VContact::defaultPhoneNumber()
{
    QFETCH(bool, mobileFirst);
    QFETCH(bool, withMobile);
    QFETCH(QString, expected);
    const VContact contact = newContact(QStringLiteral("Phone"));
    QVERIFY(contact.defaultPhoneNumber().isEmpty());
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234"));
    if (withMobile)
        addChannel(contact, Vo::MobilePhone, QStringLiteral("+49170999"));
    QVERIFY(contact.setValue(mobileFirst, Vo::MobileBeforeLandline));
    QCOMPARE(contact.defaultPhoneNumber(), expected);
    QVERIFY(VContact(-1).defaultPhoneNumber().isEmpty());
}

void tst_VContact::setDefaultPhoneNumberChoosesTheMobileOrder()
{
    const VContact contact = newContact(QStringLiteral("Chooser"));
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+4930555"));
    addChannel(contact, Vo::MobilePhone, QStringLiteral("+49170555"));
    QVERIFY(contact.setDefaultPhoneNumber(QStringLiteral("+49170555")));
    QCOMPARE(contact.value(Vo::MobileBeforeLandline).toBool(), true);
    QCOMPARE(contact.defaultPhoneNumber(), QStringLiteral("+49170555"));
    QVERIFY(contact.setDefaultPhoneNumber(QStringLiteral("+4930555")));
    QCOMPARE(contact.value(Vo::MobileBeforeLandline).toBool(), false);
    QVERIFY(!contact.setDefaultPhoneNumber(QStringLiteral("+1000")));
    addChannel(contact, Vo::Email, QStringLiteral("a@example.org"));
    QVERIFY(contact.setDefaultEmailAddress(QStringLiteral("a@example.org")));
    QCOMPARE(contact.defaultEmailAddress(), QStringLiteral("a@example.org"));
}

void tst_VContact::countryNames()
{
    const VContact contact = newContact(QStringLiteral("Traveller"));
    QVERIFY(!contact.setPrivateCountryName(QStringLiteral("Atlantis")));
    QVERIFY(contact.privateCountryName().isEmpty() || contact.privateCountryId() == 0);
    QVERIFY(contact.setPrivateCountryName(QStringLiteral("France")));
    QCOMPARE(contact.privateCountryId(), 33);
    QCOMPARE(contact.privateCountryName(), QStringLiteral("France"));
    QVERIFY(!contact.setOfficeCountryName(QStringLiteral("france")));
    QVERIFY(contact.setOfficeCountryName(QStringLiteral("Germany")));
    QCOMPARE(contact.officeCountryName(), QStringLiteral("Germany"));
    QVERIFY(contact.setOfficeCountryId(-1));
    QVERIFY(contact.officeCountryName().isEmpty());
}

void tst_VContact::countryNameOfRefusedWriteIsNoSuccess()
{
    // A write-protected record: the name is known, but nothing is written, so no success.
    VContact self = VContact::currentUser();
    QVERIFY(self.ownUserWriteProtection());
    QVERIFY(!self.setPrivateCountryName(QStringLiteral("Germany")));
    QVERIFY(self.privateCountryId() != 49);
}

void tst_VContact::fromVorlynId()
{
    const VContact contact = newContact(QStringLiteral("Numbered"));
    QVERIFY(VBaseUserModel::setGlobalValue(contact, 424242u, Vo::VorlynIdRole));
    QCOMPARE(VContact::fromVorlynId(424242u), contact);
    QCOMPARE(VContact::fromVorlynId(QStringLiteral("424242")), contact);
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(QStringLiteral("Error converting vorlynUserId .*42a.* to Integer")));
    QCOMPARE(VContact::fromVorlynId(QStringLiteral("42a")).toLocalId(), -1);
}

void tst_VContact::createContactFromVorlynId()
{
    QSignalSpy search(VBaseUserModel::instance(), &VBaseUserModel::signalSearchVorlynId);
    const VContact created = VContact::createContactFromVorlynId(QStringLiteral("777001"), true);
    QVERIFY(created.isValid());
    QCOMPARE(created.storageId(), QStringLiteral("777001"));
    const VCommunicationChannel channel
        = created.communicationChannel(Vo::VorlynRovedavov, QStringLiteral("777001"));
    QVERIFY(channel.isValid());
    QCOMPARE(channel.accountId(), VContact::currentUserVorlynId());
    QCOMPARE(channel.isDefault(), Vo::DefaultChannel);
    QCOMPARE(created.value(Vo::InternalDeleteAfterLogoutRole).toBool(), true);
    QCOMPARE(search.size(), 1);
    QCOMPARE(search.at(0).at(0).toUInt(), 777001u);

    QSignalSpy created2(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
    QCOMPARE(VContact::createContactFromVorlynId(777001u), created);
    QCOMPARE(created2.size(), 0);
}

void tst_VContact::picturesComeFromTheCache()
{
    const VContact contact = newContact(QStringLiteral("Pictured"));
    QVERIFY(contact.picture().isNull());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    QVERIFY(contact.setPicture(png));
    const QPixmap picture = contact.picture();
    QCOMPARE(picture.size(), QSize(200, 100));
    QCOMPARE(contact.smallPicture().size(), QSize(48, 24));
    QCOMPARE(contact.middlePicture().size(), QSize(100, 50));
    // Served from the cache: the same pixmap data.
    QCOMPARE(contact.picture().cacheKey(), picture.cacheKey());
    // A refused write still empties the cache.
    VContact self = VContact::currentUser();
    QVERIFY(!self.setPicture(png));
    QVERIFY(contact.picture().cacheKey() != picture.cacheKey());
    contact.removePicture();
    QVERIFY(contact.picture().isNull());
    QVERIFY(contact.smallPicture().isNull());
}

void tst_VContact::addressBookAndMessengerContacts()
{
    const VContact mailOnly = newContact(QStringLiteral("Mail only"));
    addChannel(mailOnly, Vo::Email, QStringLiteral("m@example.org"));
    QVERIFY(mailOnly.isAddressContact());
    QVERIFY(!mailOnly.isRovedavovUser());

    const VContact messenger = newContact(QStringLiteral("Messenger"));
    addChannel(messenger, Vo::Email, QStringLiteral("x@example.org"));
    addChannel(messenger, Vo::IcqRovedavov, QStringLiteral("123456"));
    QVERIFY(!messenger.isAddressContact());
    QVERIFY(messenger.isRovedavovUser());
    QVERIFY(messenger.addTag(QStringLiteral("addressbook")));
    QVERIFY(messenger.isAddressContact());

    const VContact online = newContact(QStringLiteral("Online"));
    addChannel(online, Vo::VorlynRovedavov, QStringLiteral("5550001"), Vo::DefaultChannel);
    QVERIFY(!online.isOnlineWithVorlyn());
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(online, Vo::VorlynRovedavov,
        QStringLiteral("5550001"), VContact::currentUserVorlynId(), Vo::ChannelOnline));
    QVERIFY(online.isOnlineWithVorlyn());
    QCOMPARE(online.status(), Vo::ChannelOnline);
    QCOMPARE(online.activeCommunicationChannel().id(), QStringLiteral("5550001"));
    QVERIFY(!VContact(-1).isAddressContact());
}

void tst_VContact::showInContactListRemovesBlock()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Hidden"), QString());
    QVERIFY(VBaseUserModel::setBlock({ contact }, true));
    QVERIFY(contact.hasTag(QStringLiteral("block")));
    QVERIFY(contact.showInContactList(true));
    QVERIFY(contact.hasTag(QStringLiteral("all")));
    QVERIFY(!contact.hasTag(QStringLiteral("block")));
}

void tst_VContact::newChatMessageMarks()
{
    const VContact contact = newContact(QStringLiteral("Chatty"));
    QVERIFY(contact.newChatMessage().isNull());
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(contact.setNewChatMessage(true));
    QVERIFY(contact.newChatMessage().toSecsSinceEpoch() >= before);
    QVERIFY(contact.setNewChatMessage(false));
    QVERIFY(contact.newChatMessage().isNull());
    QVERIFY(contact.setNewFileTransfer(true));
    QVERIFY(contact.newFileTransfer().isValid());
}

void tst_VContact::removeContactClearsTheHandle()
{
    VContact contact = newContact(QStringLiteral("Leaving"));
    contact.setOtherUserWriteProtection(true);
    const int id = contact.toLocalId();
    contact.removeContact(QStringLiteral("test"));
    QCOMPARE(contact.toLocalId(), -1);
    QVERIFY(contact.otherUserWriteProtection());
    QVERIFY(!VContact(id).hasTag(QStringLiteral("all")));
    QVERIFY(VContact(id).value(Vo::InternalDeleteAfterLogoutRole).toBool());
}

void tst_VContact::languageListRoundTrip()
{
    const VContact contact = newContact(QStringLiteral("Polyglot"));
    QVERIFY(contact.languageList().isEmpty());
    QVERIFY(contact.setLanguageList({ VLanguage(0x407), VLanguage(0x40c) }));
    const VLanguageList back = contact.languageList();
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).id(), 0x407u);
    QCOMPARE(back.at(1).id(), 0x40cu);
    VContact protectedOne = contact;
    protectedOne.setOtherUserWriteProtection(true);
    QVERIFY(!protectedOne.setLanguageList({}));
}

QTEST_MAIN(tst_VContact)
#include "tst_vcontact.moc"
