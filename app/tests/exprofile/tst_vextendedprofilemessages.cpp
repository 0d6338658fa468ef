#include "exprofiletestsupport.h"

#include "vbaseusermodel.h"
#include "vextendedprofiledefinition.h"
#include "vextendedprofilemessages.h"
#include "vlanguage.h"
#include "vprotocolmessage.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace exprofiletest;
using Messages = VExtendedProfileMessages;
using vprotocol_extendedprofile::ChatCommunityProfile;
using vprotocol_extendedprofile::SingleProfile;

namespace {

constexpr quint8 UInt8 = 2;
constexpr quint8 UInt32 = 6;
constexpr quint8 Int64 = 7;
constexpr quint8 Bytes = 32;

// A reply as it arrives: built, turned into its bytes and decoded again.
struct Reply
{
    VProtocolMessage message;

    Reply() { message.setCommand(61, 0x8001); }
    Reply &add(quint8 type, quint16 field, const QVariant &value)
    {
        message.addArg(vprotocol::ProtocolArg(type, field, value));
        return *this;
    }
    Reply &text(quint16 field, const QString &value) { return add(Bytes, field, value.toUtf8()); }
    VProtocolMessage wire() const
    {
        QByteArray bytes;
        for (const vprotocol::ProtocolArg &arg : message.args())
            bytes += arg.data();
        VProtocolMessage decoded;
        decoded.setCommand(message.command());
        decoded.setArgs(vprotocol::ProtocolArg::fromByteArray(bytes));
        return decoded;
    }
};

// The column table of a result set, written by hand: counts, width 1, descriptors, cells.
QByteArray tableBytes(
    const QList<QByteArray> &columns, const QList<QList<QByteArray>> &rows, int claimedRows = -1)
{
    QByteArray bytes;
    const auto put16 = [&bytes](int value) {
        bytes.append(char(value & 0xFF));
        bytes.append(char((value >> 8) & 0xFF));
    };
    put16(int(columns.size()));
    put16(claimedRows >= 0 ? claimedRows : int(rows.size()));
    bytes.append(char(1));
    for (const QByteArray &name : columns) {
        bytes.append(name);
        bytes.append('\0');
        put16(1);
    }
    for (const auto &row : rows) {
        for (const QByteArray &cell : row) {
            bytes.append(char(cell.size()));
            bytes.append(cell);
        }
    }
    return bytes;
}

QStringList texts(const QStringList &values)
{
    return values;
}

} // namespace

// The extended-profile messages: each request argument by argument, each reader over replies
// as they come off the wire, also short, mis-typed and lying ones.
class tst_VExtendedProfileMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void simpleRequests_data();
    void simpleRequests();
    void saveSendsTheChangedSections_data();
    void saveSendsTheChangedSections();
    void saveWithoutChangesIsNotBuilt();
    void listTextIsNormalised_data();
    void listTextIsNormalised();
    void findRequestCarriesTheCriteria_data();
    void findRequestCarriesTheCriteria();

    void readsTheOwnProfile_data();
    void readsTheOwnProfile();
    void readsAPartnerProfile();
    void partnerProfileWithoutPictureReadsTheFirstFieldId();
    void shortPartnerProfileFails_data();
    void shortPartnerProfileFails();
    void resultTablesAreRead_data();
    void resultTablesAreRead();
    void suggestionsAreGroups_data();
    void suggestionsAreGroups();
    void tagsArePairs();
};

void tst_VExtendedProfileMessages::initTestCase()
{
    QVERIFY(openFreshStore());
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QString::number(OwnUserId));
}

void tst_VExtendedProfileMessages::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VExtendedProfileMessages::simpleRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("expected");

    const QString own = QString::number(OwnUserId);
    const QString language = QString::number(VLanguage::current().id());
    QTest::newRow("list own profiles") << 0 << 61 << 4 << QStringList { u"6/1="_s + own };
    QTest::newRow("load own single profile")
        << 1 << 61 << 1 << QStringList { u"6/1="_s + own, u"6/621=1"_s, u"6/841=4"_s };
    QTest::newRow("load partner profile for the list")
        << 2 << 61 << 5 << QStringList { u"7/847=9000000001"_s, u"6/621=3"_s };
    QTest::newRow("load partner profile with its large picture")
        << 3 << 61 << 5 << QStringList { u"7/847=9000000001"_s, u"6/621=1"_s };
    QTest::newRow("newest profiles") << 4 << 61 << 7 << QStringList { u"6/841=1"_s };
    QTest::newRow("suggestions") << 5 << 65 << 1
                                 << QStringList { u"6/841=4"_s, u"6/860="_s + language };
    QTest::newRow("tags") << 6 << 65 << 2 << QStringList { u"6/841=1"_s, u"6/860="_s + language };
    QTest::newRow("active notice") << 7 << 61 << 2
                                   << QStringList { u"6/621=2"_s, u"6/1="_s + own,
                                          u"6/860="_s + language, u"6/841=4"_s, u"2/842=1"_s };
}

void tst_VExtendedProfileMessages::simpleRequests()
{
    QFETCH(int, kind);
    QFETCH(int, application);
    QFETCH(int, command);
    QFETCH(QStringList, expected);

    std::unique_ptr<VProtocolMessage> message;
    switch (kind) {
    case 0:
        message.reset(Messages::listOwnProfilesRequest());
        break;
    case 1:
        message.reset(Messages::loadOwnProfileRequest(SingleProfile));
        break;
    case 2:
        message.reset(Messages::loadProfileRequest(9000000001LL, true));
        break;
    case 3:
        message.reset(Messages::loadProfileRequest(9000000001LL, false));
        break;
    case 4:
        message.reset(Messages::newestProfilesRequest(ChatCommunityProfile));
        break;
    case 5:
        message.reset(Messages::suggestionsRequest(SingleProfile));
        break;
    case 6:
        message.reset(Messages::tagsRequest(ChatCommunityProfile));
        break;
    case 7:
        message.reset(Messages::activeNoticeRequest(SingleProfile));
        break;
    }
    QVERIFY(message);
    QCOMPARE(int(message->command().applicationId()), application);
    QCOMPARE(int(message->command().command()), command);
    QCOMPARE(describeArgs(*message), expected);
}

void tst_VExtendedProfileMessages::saveSendsTheChangedSections_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QStringList>("expectedTail");

    const QByteArray picture("\x89PNG-bytes", 10);
    const QStringList all { u"32/843="_s + QString::fromLatin1(picture.toHex()), u"2/842=0"_s,
        u"6/844=100"_s, u"32/845=Anna"_s, u"6/844=111"_s, u"32/845=Lesen, Kino"_s,
        u"32/849=Lesen"_s, u"32/849=Kino"_s, u"6/844=101"_s, u"6/846=2"_s, u"6/844=10001"_s,
        u"6/846=2446125"_s };
    QTest::newRow("everything") << 15 << picture << all;
    QTest::newRow("only the active flag") << 2 << picture << QStringList { u"2/842=0"_s };
    QTest::newRow("picture removed") << 1 << QByteArray() << QStringList();
    QTest::newRow("texts") << 4 << picture << all.mid(2, 6);
    QTest::newRow("integers") << 8 << picture << all.mid(8);
}

void tst_VExtendedProfileMessages::saveSendsTheChangedSections()
{
    QFETCH(int, changes);
    QFETCH(QByteArray, picture);
    QFETCH(QStringList, expectedTail);

    Messages::SaveData data;
    data.profileType = SingleProfile;
    data.changes = changes;
    data.picture = picture;
    data.active = false;
    data.texts = { { 100, u"Anna"_s, false }, { 111, u" Lesen ,Kino,Lesen"_s, true } };
    data.integers = { { 101, 2 }, { 10001, 2446125 } };
    std::unique_ptr<VProtocolMessage> message(Messages::saveRequest(data));
    QVERIFY(message);
    QCOMPARE(int(message->command().applicationId()), 61);
    QCOMPARE(int(message->command().command()), 2);
    const QStringList head { u"6/621="_s + QString::number(changes),
        u"6/1="_s + QString::number(OwnUserId),
        u"6/860="_s + QString::number(VLanguage::current().id()), u"6/841=4"_s };
    QCOMPARE(describeArgs(*message), head + expectedTail);
}

void tst_VExtendedProfileMessages::saveWithoutChangesIsNotBuilt()
{
    Messages::SaveData data;
    data.texts = { { 100, u"Anna"_s, false } };
    QCOMPARE(Messages::saveRequest(data), nullptr);
}

void tst_VExtendedProfileMessages::listTextIsNormalised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("joined");

    QTest::newRow("blanks, empty part and repeat")
        << u" Lesen ,, Kino,Lesen , Tanzen"_s << texts({ u"Lesen"_s, u"Kino"_s, u"Tanzen"_s })
        << u"Lesen, Kino, Tanzen"_s;
    QTest::newRow("blank-only item is dropped")
        << u"Lesen,   ,Kino"_s << texts({ u"Lesen"_s, u"Kino"_s }) << u"Lesen, Kino"_s;
    QTest::newRow("leading blank-only item") << u"  , Kino"_s << texts({ u"Kino"_s }) << u"Kino"_s;
    QTest::newRow("case-sensitive repeats stay")
        << u"kino,Kino"_s << texts({ u"kino"_s, u"Kino"_s }) << u"kino, Kino"_s;
    QTest::newRow("empty text") << QString() << QStringList() << QString();
    QTest::newRow("other separators are text")
        << u"a;b , c\td"_s << texts({ u"a;b"_s, u"c\td"_s }) << u"a;b, c\td"_s;
}

void tst_VExtendedProfileMessages::listTextIsNormalised()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QString, joined);

    QCOMPARE(Messages::splitListText(text), items);
    QCOMPARE(Messages::normalizeListText(text), joined);

    // What a save sends for the text: the joined text, then one item argument per item.
    Messages::SaveData data;
    data.changes = Messages::TextsChanged;
    data.texts = { { 106, text, true } };
    std::unique_ptr<VProtocolMessage> message(Messages::saveRequest(data));
    QStringList expected { u"6/844=106"_s, u"32/845="_s + joined };
    for (const QString &item : items)
        expected.append(u"32/849="_s + item);
    QCOMPARE(describeArgs(*message).mid(4), expected);
}

void tst_VExtendedProfileMessages::findRequestCarriesTheCriteria_data()
{
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<QStringList>("ageArgs");

    QTest::newRow("no age") << -1 << -1 << QStringList();
    QTest::newRow("30 to 39 on a leap day")
        << 30 << 39
        << QStringList { u"6/855=43"_s, u"6/844=10001"_s, u"6/846=2446124"_s, u"6/846=2449413"_s };
    QTest::newRow("60 and older") << 60 << -1
                                  << QStringList { u"6/855=31"_s, u"6/844=10001"_s,
                                         u"6/846=2438455"_s };
    QTest::newRow("only an upper bound")
        << -1 << 22
        << QStringList { u"6/855=27"_s, u"6/844=10001"_s,
               u"6/846="_s + QString::number(QDate(2002, 2, 28).toJulianDay()) };
}

void tst_VExtendedProfileMessages::findRequestCarriesTheCriteria()
{
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(QStringList, ageArgs);

    Messages::FindCriteria criteria;
    criteria.profileType = SingleProfile;
    criteria.onlineOnly = true;
    criteria.withPictureOnly = true;
    criteria.keywords = { u"Kino"_s, u"Bücher"_s };
    criteria.textCriteria = { { 111, u"Lesen"_s }, { 100, u"Anna"_s } };
    criteria.choiceCriteria = { { 404, 1 }, { 101, 2 } };
    criteria.minAge = minAge;
    criteria.maxAge = maxAge;
    criteria.today = QDate(2024, 2, 29);
    std::unique_ptr<VProtocolMessage> message(Messages::findRequest(criteria, 20, 3));
    QCOMPARE(int(message->command().applicationId()), 61);
    QCOMPARE(int(message->command().command()), 3);
    const QStringList expected = QStringList { u"6/621=3"_s, u"6/841=4"_s,
        u"6/860="_s + QString::number(VLanguage::current().id()), u"6/857=3"_s, u"6/858=20"_s,
        u"6/855=9"_s, u"32/849=Kino"_s, u"6/855=9"_s, u"32/849=Bücher"_s, u"6/855=14"_s,
        u"6/844=100"_s, u"32/856=Anna"_s, u"6/855=5"_s, u"6/844=111"_s, u"32/849=Lesen"_s,
        u"6/855=19"_s, u"6/844=101"_s, u"6/846=2"_s, u"6/855=19"_s, u"6/844=404"_s, u"6/846=1"_s }
        + ageArgs;
    QCOMPARE(describeArgs(*message), expected);
}

void tst_VExtendedProfileMessages::readsTheOwnProfile_data()
{
    QTest::addColumn<int>("argCount");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<QStringList>("values");

    const QStringList all { u"100=Anna"_s, u"106=Deutsch, Englisch"_s, u"101=2"_s };
    QTest::newRow("whole reply") << 11 << true << true << true << all;
    QTest::newRow("field id without value at the end") << 12 << true << true << true << all;
    QTest::newRow("only the four leading arguments") << 4 << true << true << false << QStringList();
    QTest::newRow("no profile id") << 3 << false << true << false << QStringList();
    QTest::newRow("empty reply") << 0 << false << false << false << QStringList();
}

void tst_VExtendedProfileMessages::readsTheOwnProfile()
{
    QFETCH(int, argCount);
    QFETCH(bool, complete);
    QFETCH(bool, active);
    QFETCH(bool, hasPicture);
    QFETCH(QStringList, values);

    Reply full;
    full.add(UInt32, 1, OwnUserId)
        .add(UInt32, 841, 4)
        .add(UInt8, 842, 1)
        .add(Int64, 847, 77)
        .add(Bytes, 843, pngBytes())
        .add(UInt32, 844, 100)
        .text(845, u"Anna"_s)
        .add(UInt32, 844, 106)
        .text(845, u"Deutsch, Englisch"_s)
        .add(UInt32, 844, 101)
        .add(UInt32, 846, 2)
        .add(UInt32, 844, 404);
    Reply reply;
    reply.message.setArgs(full.message.args().mid(0, argCount));
    VProtocolMessage message = reply.wire();

    Messages::OwnProfile profile;
    QCOMPARE(Messages::readOwnProfile(&message, &profile), complete);
    QCOMPARE(profile.active, active);
    QCOMPARE(profile.hasPicture, hasPicture);
    if (hasPicture)
        QCOMPARE(profile.picture, pngBytes());
    QStringList read;
    for (const auto &value : profile.values)
        read.append(QString::number(value.fieldId) + u'=' + value.value.toString());
    QCOMPARE(read, values);
}

void tst_VExtendedProfileMessages::readsAPartnerProfile()
{
    Reply reply;
    reply.add(Int64, 847, 9000000001LL)
        .add(UInt32, 841, 4)
        .add(UInt8, 851, 1)
        .add(Bytes, 852, QByteArray("2024-02-29 12:30"))
        .add(Bytes, 843, pngBytes(8))
        .add(UInt32, 844, 100)
        .text(845, u"Jürgen"_s)
        .add(UInt32, 844, 103)
        .add(UInt32, 844, 113)
        .add(UInt32, 844, 101)
        .add(UInt32, 846, 1)
        .add(UInt32, 844, 404)
        .text(845, u"kein Wert"_s)
        .add(UInt32, 844, 503)
        .add(Int64, 846, 3)
        .add(UInt32, 844, 10001)
        .add(Int64, 846, 2446125)
        .add(UInt32, 844, 111)
        .text(845, u"Lesen, Kino"_s);
    VProtocolMessage message = reply.wire();

    Messages::PartnerProfile profile;
    QVERIFY(Messages::readPartnerProfile(&message, &profile));
    QCOMPARE(profile.profileId, 9000000001LL);
    QVERIFY(profile.online);
    QCOMPARE(profile.lastLogin, QDateTime(QDate(2024, 2, 29), QTime(12, 30)));
    QCOMPARE(profile.picture.size(), QSize(8, 8));
    QCOMPARE(profile.pictureBytes, pngBytes(8));
    QStringList read;
    for (const auto &field : profile.fields)
        read.append(QString::number(field.fieldId) + u'='
            + (field.value.isValid() ? field.value.toString() : u"-"_s));
    QCOMPARE(read,
        QStringList({ u"100=Jürgen"_s, u"101=1"_s, u"404=-"_s, u"503=3"_s, u"10001=2446125"_s,
            u"111=Lesen, Kino"_s }));
}

void tst_VExtendedProfileMessages::partnerProfileWithoutPictureReadsTheFirstFieldId()
{
    Reply reply;
    reply.add(Int64, 847, 5)
        .add(UInt32, 841, 1)
        .add(UInt8, 851, 0)
        .add(Bytes, 852, QByteArray("yesterday"))
        .add(UInt32, 844, 100)
        .text(845, u"Mia"_s);
    VProtocolMessage message = reply.wire();

    Messages::PartnerProfile profile;
    QVERIFY(Messages::readPartnerProfile(&message, &profile));
    QVERIFY(!profile.online);
    QVERIFY(!profile.lastLogin.isValid());
    QVERIFY(profile.picture.isNull());
    QVERIFY(profile.pictureBytes.isEmpty());
    QCOMPARE(profile.fields.size(), 1);
    QCOMPARE(profile.fields.first().fieldId, 100u);
    QCOMPARE(profile.fields.first().value.toString(), u"Mia"_s);
}

void tst_VExtendedProfileMessages::shortPartnerProfileFails_data()
{
    QTest::addColumn<int>("argCount");
    QTest::addColumn<int>("fieldsRead");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("only the id") << 1 << 0;
    QTest::newRow("no last login") << 3 << 0;
    QTest::newRow("nothing after the last login") << 4 << 0;
    QTest::newRow("field id without value") << 8 << 1;
}

void tst_VExtendedProfileMessages::shortPartnerProfileFails()
{
    QFETCH(int, argCount);
    QFETCH(int, fieldsRead);

    Reply full;
    full.add(Int64, 847, 5)
        .add(UInt32, 841, 1)
        .add(UInt8, 851, 1)
        .add(Bytes, 852, QByteArray("2020-01-01 00:00"))
        .add(UInt32, 844, 100)
        .text(845, u"Mia"_s)
        .add(UInt32, 844, 113)
        .add(UInt32, 844, 107);
    Reply reply;
    reply.message.setArgs(full.message.args().mid(0, argCount));
    VProtocolMessage message = reply.wire();
    Messages::PartnerProfile profile;
    QVERIFY(!Messages::readPartnerProfile(&message, &profile));
    QCOMPARE(profile.fields.size(), fieldsRead);
    QVERIFY(!Messages::readPartnerProfile(nullptr, &profile));
}

void tst_VExtendedProfileMessages::resultTablesAreRead_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<bool>("asBinary");
    QTest::addColumn<bool>("foundOk");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<bool>("newestOk");
    QTest::addColumn<QList<qint64>>("newest");
    QTest::addColumn<bool>("typesOk");

    QTest::newRow("find rows") << tableBytes(
        { "PID", "SUM" }, { { "9000000001", "65537" }, { "12", "x" } })
                               << true << true << QStringList { u"9000000001:65537"_s, u"12:0"_s }
                               << true << QList<qint64> { 9000000001LL, 12 } << false;
    QTest::newRow("own profile types")
        << tableBytes({ "PROFILE_TYPE" }, { { "4" }, { "1" } }) << true << false << QStringList()
        << false << QList<qint64>() << true;
    QTest::newRow("no rows") << tableBytes({ "PID", "SUM" }, {}) << true << true << QStringList()
                             << true << QList<qint64>() << false;
    QTest::newRow("more rows claimed than sent")
        << tableBytes({ "PID", "SUM" }, { { "1", "2" } }, 40000) << true << false << QStringList()
        << false << QList<qint64>() << false;
    QTest::newRow("column name without its end")
        << QByteArray("\x01\x00\x01\x00\x01PID", 8) << true << false << QStringList() << false
        << QList<qint64>() << false;
    QTest::newRow("not a binary argument")
        << QByteArray() << false << false << QStringList() << false << QList<qint64>() << false;
}

void tst_VExtendedProfileMessages::resultTablesAreRead()
{
    QFETCH(QByteArray, table);
    QFETCH(bool, asBinary);
    QFETCH(bool, foundOk);
    QFETCH(QStringList, found);
    QFETCH(bool, newestOk);
    QFETCH(QList<qint64>, newest);
    QFETCH(bool, typesOk);

    Reply reply;
    if (asBinary)
        reply.add(Bytes, 0, table);
    else
        reply.add(UInt32, 0, 17);
    VProtocolMessage message = reply.wire();

    QList<Messages::FoundProfile> rows;
    QCOMPARE(Messages::readFoundProfiles(&message, &rows), foundOk);
    QStringList foundRead;
    for (const auto &row : rows)
        foundRead.append(QString::number(row.profileId) + u':' + QString::number(row.match));
    QCOMPARE(foundRead, found);

    QList<qint64> ids { 99 };
    QCOMPARE(Messages::readNewestProfiles(&message, &ids), newestOk);
    QCOMPARE(ids, newest);

    QList<quint64> types { 99 };
    QCOMPARE(Messages::readOwnProfileTypes(&message, &types), typesOk);
    QCOMPARE(types, typesOk ? QList<quint64>({ 4, 1 }) : QList<quint64>());
}

void tst_VExtendedProfileMessages::suggestionsAreGroups_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("groups with several texts")
        << 0 << QStringList { u"106:Deutsch|Englisch"_s, u"111:Lesen"_s, u"109:"_s };
    QTest::newRow("texts before the first id are dropped") << 1 << QStringList { u"107:Köln"_s };
    QTest::newRow("other integer types are texts")
        << 2 << QStringList { u"114:230|Berlin"_s, u"114:Bremen"_s };
    QTest::newRow("empty reply") << 3 << QStringList();
}

void tst_VExtendedProfileMessages::suggestionsAreGroups()
{
    QFETCH(int, variant);
    QFETCH(QStringList, groups);

    Reply reply;
    switch (variant) {
    case 0:
        reply.add(UInt32, 844, 106)
            .text(845, u"Deutsch"_s)
            .text(845, u"Englisch"_s)
            .add(UInt32, 844, 111)
            .text(845, u"Lesen"_s)
            .add(UInt32, 844, 109);
        break;
    case 1:
        reply.text(845, u"verwaist"_s).add(UInt32, 844, 107).text(845, u"Köln"_s);
        break;
    case 2:
        reply.add(UInt32, 844, 114)
            .add(Int64, 846, 230)
            .text(845, u"Berlin"_s)
            .add(UInt32, 844, 114)
            .text(845, u"Bremen"_s);
        break;
    default:
        break;
    }
    VProtocolMessage message = reply.wire();
    QStringList read;
    for (const auto &group : Messages::readSuggestions(&message))
        read.append(QString::number(group.fieldId) + u':' + group.texts.join(u'|'));
    QCOMPARE(read, groups);
}

void tst_VExtendedProfileMessages::tagsArePairs()
{
    Reply reply;
    reply.text(845, u"Musik"_s)
        .add(UInt32, 846, 300)
        .text(845, u"Kino\n"_s)
        .add(Int64, 846, -4)
        .text(845, u"Tanzen"_s)
        .text(845, u"12"_s)
        .text(845, u"ohne Zahl"_s);
    VProtocolMessage message = reply.wire();
    QStringList read;
    for (const auto &tag : Messages::readTags(&message))
        read.append(tag.text + u'=' + QString::number(tag.count));
    QCOMPARE(read, QStringList({ u"Musik=300"_s, u"Kino\n=-4"_s, u"Tanzen=12"_s }));
    QVERIFY(Messages::readTags(nullptr).isEmpty());
}

QTEST_MAIN(tst_VExtendedProfileMessages)
#include "tst_vextendedprofilemessages.moc"
