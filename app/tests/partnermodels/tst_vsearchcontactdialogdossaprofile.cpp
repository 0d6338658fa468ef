// One partner-profile row: how it reads the server's profile-data replies, built here argument by
// argument, and the chat it opens through a temporary contact of a real store.

#include "referencedatafeed.h"

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vo.h"
#include "vorlynutilities.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vsearchcontactdialogdossaprofile.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

constexpr qint64 ProfileId = 4711;

QByteArray pngBytes(int width, int height, QColor colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The head of a reply: id, a value nobody reads, the online flag, the last login.
VProtocolMessage head(
    qint64 id = ProfileId, uint online = 1, const QByteArray &lastLogin = "2024-02-28 13:45")
{
    VProtocolMessage message(VProtocolDef::APPL_EXPROFILES, 5);
    message.addArg(VProtocolDef::DT_INT64, 847, QVariant(qint64(id)));
    message.addArg(VProtocolDef::DT_UINT32, 841, QVariant(uint(4)));
    message.addArg(VProtocolDef::DT_UINT32, 827, QVariant(online));
    message.addArg(VProtocolDef::DT_TEXT, 848, lastLogin);
    return message;
}

void addPicture(VProtocolMessage &message, const QByteArray &bytes)
{
    message.addArg(VProtocolDef::DT_BINARY, 843, bytes);
}

void addText(VProtocolMessage &message, uint fieldId, const QString &text)
{
    message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(fieldId));
    message.addArg(VProtocolDef::DT_TEXT, 845, text.toUtf8());
}

void addNumber(VProtocolMessage &message, uint fieldId, qint64 value)
{
    message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(fieldId));
    message.addArg(VProtocolDef::DT_INT64, 846, QVariant(value));
}

VProtocolMessage fullReply()
{
    VProtocolMessage message = head();
    addPicture(message, pngBytes(200, 100));
    addText(message, 100, QStringLiteral("Zoë"));
    message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(101)));
    message.addArg(VProtocolDef::DT_UINT32, 846, QVariant(uint(2)));
    // Picture and active flag stand alone among the pairs.
    message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(103)));
    addNumber(message, 114, 230);
    message.addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(113)));
    addNumber(message, 404, 3);
    addNumber(message, 10001, QDate(1990, 5, 1).toJulianDay());
    addText(message, 111, QStringLiteral("Tennis, Schach"));
    addText(message, 110, QStringLiteral("Über mich"));
    return message;
}

} // namespace

class tst_VSearchContactDialogDossaProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsAsPlaceholderOrWithItsId();
    void readsAFullReplyWithTheSmallPicture();
    void readsTheLargePictureAndSignalsIt();
    void argumentThatIsNoPictureIsTheFirstFieldId_data();
    void argumentThatIsNoPictureIsTheFirstFieldId();
    void shortReplyIsIncompleteButLoaded_data();
    void shortReplyIsIncompleteButLoaded();
    void fieldIdWithoutValueEndsTheReadAsIncomplete();
    void placeholderReadsNothing();
    void birthdayBeyondAnyAgeIsNone_data();
    void birthdayBeyondAnyAgeIsNone();
    void familyStatusAsTextIsPassedOver();
    void laterReadKeepsFieldsItDoesNotReplace();
    void offlineOwnerAndUnreadableLastLogin();

    void openChatMakesATemporaryContactWithTheProfileChannel();
    void openChatMakesANewContactEachTime();
    void openChatOfAPlaceholderDoesNothing();

private:
    std::unique_ptr<QSignalSpy> m_openChat;
};

void tst_VSearchContactDialogDossaProfile::initTestCase()
{
    VBaseData::feedCountries({ { 230, "DE", "Germany", "49", "0", "00" } });
}

void tst_VSearchContactDialogDossaProfile::init()
{
    static int user = 9100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_openChat = std::make_unique<QSignalSpy>(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
}

void tst_VSearchContactDialogDossaProfile::cleanup()
{
    m_openChat.reset();
    VBaseUserModel::cleanup();
}

void tst_VSearchContactDialogDossaProfile::startsAsPlaceholderOrWithItsId()
{
    const VSearchContactDialogDossaProfile placeholder;
    QVERIFY(!placeholder.hasId());
    QCOMPARE(placeholder.profileType(), 0);
    QCOMPARE(placeholder.profileId(), qint64(-1));
    QCOMPARE(placeholder.status(), int(Vo::ChannelOffline));
    QCOMPARE(placeholder.age(), -1);
    QVERIFY(!placeholder.isDataLoaded());

    const VSearchContactDialogDossaProfile known(4, ProfileId);
    QVERIFY(known.hasId());
    QCOMPARE(known.profileType(), 4);
    QCOMPARE(known.profileId(), ProfileId);
    QVERIFY(!known.isDataLoaded());
    QVERIFY(!known.isLargePictureLoaded());
    QVERIFY(known.picture().isNull());
    QVERIFY(known.nickname().isEmpty());
}

void tst_VSearchContactDialogDossaProfile::readsAFullReplyWithTheSmallPicture()
{
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QSignalSpy large(&profile, &VSearchContactDialogDossaProfile::signalOnLargePictureChanged);
    VProtocolMessage reply = fullReply();
    QVERIFY(profile.readProfileData(&reply, true));

    QVERIFY(profile.isDataLoaded());
    QVERIFY(!profile.isLargePictureLoaded());
    QCOMPARE(large.count(), 0);
    QCOMPARE(profile.status(), int(Vo::ChannelOnline));
    QCOMPARE(profile.lastLogin(), QDateTime(QDate(2024, 2, 28), QTime(13, 45)));
    // The list's picture fits 48 x 48 with the aspect ratio kept.
    QCOMPARE(profile.picture().size(), QSize(48, 24));
    QVERIFY(profile.largePicture().isNull());
    QCOMPARE(profile.nickname(), QStringLiteral("Zoë"));
    QCOMPARE(profile.gender(), 2);
    QCOMPARE(profile.birthday(), QDate(1990, 5, 1));
    QCOMPARE(profile.age(), VorlynUtilities::ageInYears(QDate(1990, 5, 1)));

    QMap<quint32, QString> expected;
    expected.insert(114, QStringLiteral("Germany"));
    expected.insert(404, QStringLiteral("Vergeben"));
    expected.insert(111, QStringLiteral("Tennis, Schach"));
    expected.insert(110, QStringLiteral("Über mich"));
    QCOMPARE(profile.fieldValues(), expected);
}

void tst_VSearchContactDialogDossaProfile::readsTheLargePictureAndSignalsIt()
{
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QSignalSpy large(&profile, &VSearchContactDialogDossaProfile::signalOnLargePictureChanged);
    VProtocolMessage reply = fullReply();
    QVERIFY(profile.readProfileData(&reply, false));

    QVERIFY(profile.isLargePictureLoaded());
    QCOMPARE(profile.largePicture().size(), QSize(200, 100));
    QVERIFY(profile.picture().isNull());
    QCOMPARE(large.count(), 1);
    QCOMPARE(large.first().first().value<QPixmap>().size(), QSize(200, 100));
}

void tst_VSearchContactDialogDossaProfile::argumentThatIsNoPictureIsTheFirstFieldId_data()
{
    QTest::addColumn<bool>("smallPicture");
    QTest::newRow("list") << true;
    QTest::newRow("large") << false;
}

void tst_VSearchContactDialogDossaProfile::argumentThatIsNoPictureIsTheFirstFieldId()
{
    QFETCH(bool, smallPicture);
    VSearchContactDialogDossaProfile profile(1, ProfileId);
    // A picture from an earlier read goes when the profile has none any more.
    VProtocolMessage first = head();
    addPicture(first, pngBytes(60, 60));
    QVERIFY(profile.readProfileData(&first, smallPicture));
    QVERIFY(!(smallPicture ? profile.picture() : profile.largePicture()).isNull());

    QSignalSpy large(&profile, &VSearchContactDialogDossaProfile::signalOnLargePictureChanged);
    VProtocolMessage reply = head();
    addText(reply, 100, QStringLiteral("Nemo"));
    QVERIFY(profile.readProfileData(&reply, smallPicture));
    QCOMPARE(profile.nickname(), QStringLiteral("Nemo"));
    QVERIFY((smallPicture ? profile.picture() : profile.largePicture()).isNull());
    QCOMPARE(large.count(), 0);
}

void tst_VSearchContactDialogDossaProfile::shortReplyIsIncompleteButLoaded_data()
{
    QTest::addColumn<int>("arguments");
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("%d arguments", n) << n;
}

void tst_VSearchContactDialogDossaProfile::shortReplyIsIncompleteButLoaded()
{
    QFETCH(int, arguments);
    VProtocolMessage reply = head(ProfileId, 1);
    reply.setArgs(reply.args().mid(0, arguments));
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QVERIFY(!profile.readProfileData(&reply, true));
    QVERIFY(profile.isDataLoaded());
    // What came before the end is kept.
    QCOMPARE(profile.status(), arguments >= 3 ? int(Vo::ChannelOnline) : int(Vo::ChannelOffline));
    QCOMPARE(profile.lastLogin().isValid(), arguments >= 4);
}

void tst_VSearchContactDialogDossaProfile::fieldIdWithoutValueEndsTheReadAsIncomplete()
{
    VProtocolMessage reply = head();
    addText(reply, 100, QStringLiteral("Anna"));
    reply.addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(110)));
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QVERIFY(!profile.readProfileData(&reply, true));
    QVERIFY(profile.isDataLoaded());
    QCOMPARE(profile.nickname(), QStringLiteral("Anna"));
    QVERIFY(!profile.fieldValues().contains(110));

    // A standalone id at the end needs no value.
    VProtocolMessage standalone = head();
    addText(standalone, 100, QStringLiteral("Bert"));
    standalone.addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(113)));
    QVERIFY(profile.readProfileData(&standalone, true));
    QCOMPARE(profile.nickname(), QStringLiteral("Bert"));
}

void tst_VSearchContactDialogDossaProfile::placeholderReadsNothing()
{
    VSearchContactDialogDossaProfile placeholder;
    VProtocolMessage reply = fullReply();
    QVERIFY(!placeholder.readProfileData(&reply, true));
    QVERIFY(!placeholder.isDataLoaded());
    QCOMPARE(placeholder.profileId(), qint64(-1));
    QVERIFY(placeholder.nickname().isEmpty());
}

void tst_VSearchContactDialogDossaProfile::birthdayBeyondAnyAgeIsNone_data()
{
    QTest::addColumn<qint64>("julianDay");
    QTest::addColumn<bool>("valid");
    QTest::newRow("day 0, no birthday") << qint64(0) << false;
    const QDate today = QDate::currentDate();
    // The age counts calendar years as they are numbered (no year 0 in between).
    QTest::newRow("5769 years") << QDate(today.year() - 5769, 1, 1).toJulianDay() << true;
    QTest::newRow("5770 years") << QDate(today.year() - 5770, 1, 1).toJulianDay() << false;
    QTest::newRow("a year ago") << today.addYears(-1).toJulianDay() << true;
}

void tst_VSearchContactDialogDossaProfile::birthdayBeyondAnyAgeIsNone()
{
    QFETCH(qint64, julianDay);
    QFETCH(bool, valid);
    VProtocolMessage reply = head();
    addNumber(reply, 10001, julianDay);
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QVERIFY(profile.readProfileData(&reply, true));
    QCOMPARE(profile.birthday().isValid(), valid);
    if (valid)
        QCOMPARE(profile.age(), VorlynUtilities::ageInYears(QDate::fromJulianDay(julianDay)));
    else
        QCOMPARE(profile.age(), -1);
}

void tst_VSearchContactDialogDossaProfile::familyStatusAsTextIsPassedOver()
{
    VProtocolMessage reply = head();
    addText(reply, 503, QStringLiteral("2"));
    addNumber(reply, 404, 5);
    addNumber(reply, 404, 9);
    VSearchContactDialogDossaProfile profile(1, ProfileId);
    QVERIFY(profile.readProfileData(&reply, true));
    QVERIFY(!profile.fieldValues().contains(503));
    // An unknown code has no text.
    QCOMPARE(profile.fieldValues().value(404, QStringLiteral("unset")), QString());
}

void tst_VSearchContactDialogDossaProfile::laterReadKeepsFieldsItDoesNotReplace()
{
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    VProtocolMessage first = head();
    addText(first, 111, QStringLiteral("Segeln"));
    addText(first, 110, QStringLiteral("alt"));
    QVERIFY(profile.readProfileData(&first, true));
    VProtocolMessage second = head();
    addText(second, 110, QStringLiteral("neu"));
    QVERIFY(profile.readProfileData(&second, false));
    QCOMPARE(profile.fieldValues().value(111), QStringLiteral("Segeln"));
    QCOMPARE(profile.fieldValues().value(110), QStringLiteral("neu"));
}

void tst_VSearchContactDialogDossaProfile::offlineOwnerAndUnreadableLastLogin()
{
    VProtocolMessage reply = head(ProfileId, 0, "gestern");
    addText(reply, 100, QStringLiteral("Anna"));
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    QVERIFY(profile.readProfileData(&reply, true));
    QCOMPARE(profile.status(), int(Vo::ChannelOffline));
    QVERIFY(!profile.lastLogin().isValid());
}

void tst_VSearchContactDialogDossaProfile::openChatMakesATemporaryContactWithTheProfileChannel()
{
    VSearchContactDialogDossaProfile profile(4, ProfileId);
    VProtocolMessage reply = fullReply();
    QVERIFY(profile.readProfileData(&reply, false));
    profile.openChat();

    QCOMPARE(m_openChat->count(), 1);
    const auto channel = m_openChat->first().first().value<VCommunicationChannel>();
    QCOMPARE(int(channel.type()), int(Vo::VorlynExtendedProfile));
    QCOMPARE(channel.id(), QStringLiteral("4#4711"));
    QCOMPARE(channel.accountId(), QStringLiteral("default"));

    const VContact contact = channel.contact();
    QVERIFY(contact.isValid());
    QVERIFY(contact.hasTag(QStringLiteral("extendedprofile")));
    QVERIFY(!contact.hasTag(QStringLiteral("all")));
    QCOMPARE(contact.value(Vo::InternalDeleteAfterLogoutRole).toBool(), true);
    QCOMPARE(contact.nickname(), QStringLiteral("Zoë"));
    QCOMPARE(int(contact.gender()), 2);
    QCOMPARE(contact.birthday(), QDate(1990, 5, 1));
    QVERIFY(!contact.picture().isNull());
    const QList<VCommunicationChannel> channels = contact.communicationChannelList();
    QCOMPARE(channels.size(), 1);
    QCOMPARE(channels.first().id(), QStringLiteral("4#4711"));
}

void tst_VSearchContactDialogDossaProfile::openChatMakesANewContactEachTime()
{
    VSearchContactDialogDossaProfile profile(1, 12);
    VProtocolMessage reply = head(12);
    addText(reply, 100, QStringLiteral("Kim"));
    QVERIFY(profile.readProfileData(&reply, true));
    profile.openChat();
    profile.openChat();
    QCOMPARE(m_openChat->count(), 2);
    const VContact first = m_openChat->at(0).first().value<VCommunicationChannel>().contact();
    const VContact second = m_openChat->at(1).first().value<VCommunicationChannel>().contact();
    QVERIFY(first.isValid() && second.isValid());
    QVERIFY(!(first == second));
    QCOMPARE(m_openChat->at(1).first().value<VCommunicationChannel>().id(), QStringLiteral("1#12"));
    // Without a large picture and birthday the contact gets none.
    QVERIFY(second.picture().isNull());
    QVERIFY(!second.birthday().isValid());
}

void tst_VSearchContactDialogDossaProfile::openChatOfAPlaceholderDoesNothing()
{
    VSearchContactDialogDossaProfile placeholder;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no chat with a profile")));
    placeholder.openChat();
    QCOMPARE(m_openChat->count(), 0);
}

QTEST_MAIN(tst_VSearchContactDialogDossaProfile)
#include "tst_vsearchcontactdialogdossaprofile.moc"
