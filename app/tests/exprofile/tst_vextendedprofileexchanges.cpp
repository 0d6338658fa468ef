#include "commtestsupport.h"
#include "exprofiletestsupport.h"

#include "request.h"
#include "vcommmain.h"
#include "vextendedprofiledefinition.h"
#include "vextendedprofilemessages.h"
#include "vlanguage.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

using namespace vorlyn;
using namespace exprofiletest;
using Messages = VExtendedProfileMessages;
using vprotocol_extendedprofile::ChatCommunityProfile;
using vprotocol_extendedprofile::SingleProfile;

namespace {

const QByteArray OwnPasswordDigest
    = QCryptographicHash::hash("own-secret", QCryptographicHash::Md5);

QStringList describeService(const VTestMessage &message)
{
    QStringList lines;
    for (const VTestArg &arg : message.args)
        lines.append(describeArg(arg.type, arg.field, arg.value));
    return lines;
}

} // namespace

// Completes one request: keeps a copy of the reply and releases the request, as every reply
// slot of the program does.
class ExchangeReceiver : public QObject
{
    Q_OBJECT

public:
    std::optional<VProtocolMessage> reply;
    bool failed = false;
    bool done = false;

Q_SIGNALS:
    void finished();

public Q_SLOTS:
    void onSuccess(Request *request)
    {
        if (request->responseMessage())
            reply = *request->responseMessage();
        done = true;
        VCommMain::instance().freeRequest(request);
        Q_EMIT finished();
    }
    void onFailed(Request *request)
    {
        failed = true;
        done = true;
        VCommMain::instance().freeRequest(request);
        Q_EMIT finished();
    }
};

// Every exchange of the extended-profile messages against the local test service with a real
// login: the requests as the service decodes them, the replies as the readers take them.
class tst_VExtendedProfileExchanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void savedProfileIsListedAndLoadedBack();
    void userWithoutProfilesListsNone();
    void secondSaveChangesOnlyItsSections();
    void partnerProfileIsLoadedOncePerRequest();
    void findAnswersRowsBySumPagedAsAsked();
    void newestProfilesComeNewestFirst();
    void suggestionsAndTagsOfAType();
    void failuresReachTheFailureSlot_data();
    void failuresReachTheFailureSlot();
    void replyWithoutTableIsNoResult();

private:
    // Sends the message and waits for its completion.
    std::unique_ptr<ExchangeReceiver> exchange(VProtocolMessage *message);

    std::unique_ptr<VTestService> m_service;
};

void tst_VExtendedProfileExchanges::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account own;
    own.userId = OwnUserId;
    own.email = QStringLiteral("own@example.org");
    own.password = OwnPasswordDigest;
    m_service->addAccount(own);
    commtest::useShortIntervals(*m_service);
    QVERIFY(openFreshStore());
    QVERIFY(commtest::loginOnlineAndWait(*m_service, OwnUserId, OwnPasswordDigest));
}

void tst_VExtendedProfileExchanges::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VExtendedProfileExchanges::init()
{
    m_service->extendedProfiles().clear();
    m_service->clearReplies();
    m_service->clearReceived();
}

std::unique_ptr<ExchangeReceiver> tst_VExtendedProfileExchanges::exchange(VProtocolMessage *message)
{
    auto receiver = std::make_unique<ExchangeReceiver>();
    if (!message)
        return receiver;
    QSignalSpy finished(receiver.get(), &ExchangeReceiver::finished);
    VCommMain::instance().sendMessage(message, nullptr, receiver.get(), SLOT(onSuccess(Request *)),
        SLOT(onFailed(Request *)), nullptr, Qt::AutoConnection);
    if (!receiver->done)
        finished.wait(10000);
    return receiver;
}

void tst_VExtendedProfileExchanges::savedProfileIsListedAndLoadedBack()
{
    Messages::SaveData data;
    data.profileType = SingleProfile;
    data.changes = Messages::AllChanged;
    data.picture = pngBytes(16);
    data.active = true;
    data.texts = { { 100, u"Anna"_s, false }, { 111, u"Lesen , Kino,,Lesen"_s, true },
        { 110, u"Über mich: ärgerlich"_s, false } };
    data.integers = { { 101, 2 }, { 404, 1 }, { 10001, 2446125 } };
    auto saved = exchange(Messages::saveRequest(data));
    QVERIFY(saved->done);
    QVERIFY(!saved->failed);

    // The request as the service decoded it, section by section in order.
    const QList<VTestMessage> saves = m_service->extendedProfiles().saves();
    QCOMPARE(saves.size(), 1);
    const QString language = QString::number(VLanguage::current().id());
    QCOMPARE(describeService(saves.first()),
        QStringList({ u"6/621=15"_s, u"6/1=100001"_s, u"6/860="_s + language, u"6/841=4"_s,
            u"32/843="_s + QString::fromLatin1(pngBytes(16).toHex()), u"2/842=1"_s, u"6/844=100"_s,
            u"32/845=Anna"_s, u"6/844=111"_s, u"32/845=Lesen, Kino"_s, u"32/849=Lesen"_s,
            u"32/849=Kino"_s, u"6/844=110"_s, u"32/845=Über mich: ärgerlich"_s, u"6/844=101"_s,
            u"6/846=2"_s, u"6/844=404"_s, u"6/846=1"_s, u"6/844=10001"_s, u"6/846=2446125"_s }));

    auto listed = exchange(Messages::listOwnProfilesRequest());
    QVERIFY(listed->reply);
    QList<quint64> types;
    QVERIFY(Messages::readOwnProfileTypes(&*listed->reply, &types));
    QCOMPARE(types, QList<quint64>({ 4 }));

    auto loaded = exchange(Messages::loadOwnProfileRequest(SingleProfile));
    QVERIFY(loaded->reply);
    Messages::OwnProfile profile;
    QVERIFY(Messages::readOwnProfile(&*loaded->reply, &profile));
    QVERIFY(profile.active);
    QVERIFY(profile.hasPicture);
    QCOMPARE(profile.picture, pngBytes(16));
    QMap<quint32, QVariant> values;
    for (const auto &value : profile.values)
        values.insert(value.fieldId, value.value);
    QCOMPARE(values.value(100).toString(), u"Anna"_s);
    QCOMPARE(values.value(111).toString(), u"Lesen, Kino"_s);
    QCOMPARE(values.value(110).toString(), u"Über mich: ärgerlich"_s);
    QCOMPARE(values.value(101).toLongLong(), 2);
    QCOMPARE(values.value(10001).toLongLong(), 2446125);
}

void tst_VExtendedProfileExchanges::userWithoutProfilesListsNone()
{
    auto listed = exchange(Messages::listOwnProfilesRequest());
    QVERIFY(listed->reply);
    QList<quint64> types { 1 };
    QVERIFY(Messages::readOwnProfileTypes(&*listed->reply, &types));
    QVERIFY(types.isEmpty());

    // Loading a profile the user does not have fails.
    auto loaded = exchange(Messages::loadOwnProfileRequest(ChatCommunityProfile));
    QVERIFY(loaded->failed);
}

void tst_VExtendedProfileExchanges::secondSaveChangesOnlyItsSections()
{
    Messages::SaveData data;
    data.profileType = ChatCommunityProfile;
    data.changes = Messages::AllChanged;
    data.picture = pngBytes(8);
    data.texts = { { 100, u"Bea"_s, false } };
    QVERIFY(!exchange(Messages::saveRequest(data))->failed);

    // The picture removed and only the active flag announced: texts stay.
    data.changes = Messages::PictureChanged;
    data.picture = QByteArray();
    data.texts = { { 100, u"Changed"_s, false } };
    QVERIFY(!exchange(Messages::saveRequest(data))->failed);
    QVERIFY(!exchange(Messages::activeNoticeRequest(ChatCommunityProfile))->failed);

    const auto saves = m_service->extendedProfiles().saves();
    QCOMPARE(saves.size(), 3);
    QCOMPARE(saves.at(1).args.size(), 4); // the mask says picture, and none follows
    QCOMPARE(saves.at(2).args.size(), 5);
    const auto profile = m_service->extendedProfiles().ownProfile(OwnUserId, ChatCommunityProfile);
    QVERIFY(profile);
    QVERIFY(profile->picture.isEmpty());
    QVERIFY(profile->active);
    QCOMPARE(profile->texts.value(100), u"Bea"_s);
    QCOMPARE(m_service->extendedProfiles().profiles().size(), 1);
}

void tst_VExtendedProfileExchanges::partnerProfileIsLoadedOncePerRequest()
{
    VTestExtendedProfiles::Profile partner;
    partner.owner = 100002;
    partner.type = SingleProfile;
    partner.texts.insert(100, u"Jürgen"_s);
    partner.texts.insert(111, u"Lesen, Kino"_s);
    partner.numbers.insert(101, 1);
    partner.numbers.insert(114, 230);
    partner.numbers.insert(503, 4);
    partner.numbers.insert(10001, 2446125);
    partner.online = true;
    partner.lastLogin = QDateTime(QDate(2024, 2, 29), QTime(12, 30));
    partner.picture = pngBytes(32, Qt::green);
    const qint64 id = m_service->extendedProfiles().addProfile(partner);

    auto loaded = exchange(Messages::loadProfileRequest(id, true));
    QVERIFY(loaded->reply);
    Messages::PartnerProfile profile;
    QVERIFY(Messages::readPartnerProfile(&*loaded->reply, &profile));
    QCOMPARE(profile.profileId, id);
    QVERIFY(profile.online);
    QCOMPARE(profile.lastLogin, partner.lastLogin);
    QCOMPARE(profile.picture.size(), QSize(32, 32));
    QStringList fields;
    for (const auto &field : profile.fields)
        fields.append(QString::number(field.fieldId) + u'=' + field.value.toString());
    QCOMPARE(fields,
        QStringList({ u"100=Jürgen"_s, u"101=1"_s, u"111=Lesen, Kino"_s, u"114=230"_s, u"503=4"_s,
            u"10001=2446125"_s }));
    QCOMPARE(m_service->extendedProfiles().profileDataRequestCount(id, 3), 1);

    // Without a picture the first field id follows the last login directly.
    partner.id = id;
    partner.picture.clear();
    QVERIFY(m_service->extendedProfiles().updateProfile(partner));
    loaded = exchange(Messages::loadProfileRequest(id, false));
    QVERIFY(Messages::readPartnerProfile(&*loaded->reply, &profile));
    QVERIFY(profile.picture.isNull());
    QCOMPARE(profile.fields.first().fieldId, 100u);
    QCOMPARE(m_service->extendedProfiles().profileDataRequestCount(id, 1), 1);
    QCOMPARE(m_service->extendedProfiles().profileDataRequestCount(id), 2);
}

void tst_VExtendedProfileExchanges::findAnswersRowsBySumPagedAsAsked()
{
    QHash<qint64, QString> names;
    for (int i = 0; i < 14; ++i) {
        VTestExtendedProfiles::Profile p;
        p.owner = 200000 + i;
        p.type = SingleProfile;
        p.texts.insert(100, u"P%1"_s.arg(i));
        p.numbers.insert(101, i % 2 == 0 ? 2 : 1);
        if (i % 3 == 0)
            p.texts.insert(111, u"Kino"_s);
        p.numbers.insert(10001, QDate(1990, 1, 1).toJulianDay() + i);
        names.insert(m_service->extendedProfiles().addProfile(p), p.texts.value(100));
    }
    Messages::FindCriteria criteria;
    criteria.profileType = SingleProfile;
    criteria.keywords = { u"kino"_s };
    criteria.choiceCriteria = { { 101, 2 } };
    criteria.minAge = 30;
    criteria.maxAge = 39;
    criteria.today = QDate(2024, 2, 29);

    QStringList rows;
    for (int first : { 0, 10 }) {
        auto found = exchange(Messages::findRequest(criteria, first, 10));
        QVERIFY(found->reply);
        QList<Messages::FoundProfile> page;
        QVERIFY(Messages::readFoundProfiles(&*found->reply, &page));
        QCOMPARE(page.size(), first == 0 ? 10 : 4);
        for (const auto &row : page)
            rows.append(names.value(row.profileId) + u':' + QString::number(row.match));
        const auto asked = m_service->extendedProfiles().findRequests().last();
        QCOMPARE(asked.firstRow, quint32(first));
        QCOMPARE(asked.rowCount, 10u);
        QCOMPARE(asked.ageCondition, 43u);
        QCOMPARE(asked.ageDays, QList<qint64>({ 2446124, 2449413 }));
    }
    // Women who like the cinema (2 conditions + keyword), then women, then the rest with the
    // age condition only; every birthday here lies in the range.
    QCOMPARE(rows,
        QStringList({ u"P0:131073"_s, u"P6:131073"_s, u"P12:131073"_s, u"P2:131072"_s,
            u"P4:131072"_s, u"P8:131072"_s, u"P10:131072"_s, u"P3:65537"_s, u"P9:65537"_s,
            u"P1:65536"_s, u"P5:65536"_s, u"P7:65536"_s, u"P11:65536"_s, u"P13:65536"_s }));
}

void tst_VExtendedProfileExchanges::newestProfilesComeNewestFirst()
{
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i) {
        VTestExtendedProfiles::Profile p;
        p.owner = 300000 + i;
        p.type = ChatCommunityProfile;
        ids.prepend(m_service->extendedProfiles().addProfile(p));
    }
    auto newest = exchange(Messages::newestProfilesRequest(ChatCommunityProfile));
    QVERIFY(newest->reply);
    QList<qint64> read;
    QVERIFY(Messages::readNewestProfiles(&*newest->reply, &read));
    QCOMPARE(read, ids);

    newest = exchange(Messages::newestProfilesRequest(SingleProfile));
    QVERIFY(Messages::readNewestProfiles(&*newest->reply, &read));
    QVERIFY(read.isEmpty());
}

void tst_VExtendedProfileExchanges::suggestionsAndTagsOfAType()
{
    m_service->extendedProfiles().setSuggestions(SingleProfile,
        { { 106, { u"Deutsch"_s, u"Englisch"_s } }, { 109, { u"Löwe"_s } }, { 111, {} } });
    m_service->extendedProfiles().setTags(SingleProfile, { { u"Musik"_s, 510 }, { u"Kino"_s, 3 } });

    auto suggestions = exchange(Messages::suggestionsRequest(SingleProfile));
    QVERIFY(suggestions->reply);
    QStringList groups;
    for (const auto &group : Messages::readSuggestions(&*suggestions->reply))
        groups.append(QString::number(group.fieldId) + u':' + group.texts.join(u'|'));
    QCOMPARE(groups, QStringList({ u"106:Deutsch|Englisch"_s, u"109:Löwe"_s, u"111:"_s }));
    const auto asked = m_service->received(65, 1);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(describeService(asked.first()),
        QStringList({ u"6/841=4"_s, u"6/860="_s + QString::number(VLanguage::current().id()) }));

    auto tags = exchange(Messages::tagsRequest(SingleProfile));
    QVERIFY(tags->reply);
    QStringList read;
    for (const auto &tag : Messages::readTags(&*tags->reply))
        read.append(tag.text + u'=' + QString::number(tag.count));
    QCOMPARE(read, QStringList({ u"Musik=510"_s, u"Kino=3"_s }));

    tags = exchange(Messages::tagsRequest(ChatCommunityProfile));
    QVERIFY(Messages::readTags(&*tags->reply).isEmpty());
}

void tst_VExtendedProfileExchanges::failuresReachTheFailureSlot_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::newRow("list") << 61 << 4;
    QTest::newRow("find") << 61 << 3;
    QTest::newRow("newest") << 61 << 7;
    QTest::newRow("suggestions") << 65 << 1;
    QTest::newRow("tags") << 65 << 2;
}

void tst_VExtendedProfileExchanges::failuresReachTheFailureSlot()
{
    QFETCH(int, application);
    QFETCH(int, command);
    m_service->failNext(quint16(application), quint16(command), testservice::REQERR_COMMANDFAILED);
    VProtocolMessage *message = nullptr;
    Messages::FindCriteria criteria;
    criteria.today = QDate(2024, 2, 29);
    switch (application * 100 + command) {
    case 6104:
        message = Messages::listOwnProfilesRequest();
        break;
    case 6103:
        message = Messages::findRequest(criteria, 0, 10);
        break;
    case 6107:
        message = Messages::newestProfilesRequest(SingleProfile);
        break;
    case 6501:
        message = Messages::suggestionsRequest(SingleProfile);
        break;
    case 6502:
        message = Messages::tagsRequest(SingleProfile);
        break;
    }
    auto result = exchange(message);
    QVERIFY(result->done);
    QVERIFY(result->failed);

    // A failure of one profile only.
    VTestExtendedProfiles::Profile p;
    p.type = SingleProfile;
    const qint64 id = m_service->extendedProfiles().addProfile(p);
    m_service->extendedProfiles().setProfileDataFailure(id, testservice::REQERR_COMMANDFAILED);
    QVERIFY(exchange(Messages::loadProfileRequest(id, true))->failed);
    m_service->extendedProfiles().setProfileDataFailure(id, 0);
    QVERIFY(!exchange(Messages::loadProfileRequest(id, true))->failed);
}

void tst_VExtendedProfileExchanges::replyWithoutTableIsNoResult()
{
    VTestService::Reply notATable;
    notATable.args = QList<VTestArg> { VTestArg { testservice::DT_UINT32, 0, QVariant(7u) } };
    m_service->setReply(61, 3, notATable, 1);
    m_service->setReply(61, 7, notATable, 1);
    m_service->setReply(61, 4, notATable, 1);
    Messages::FindCriteria criteria;
    criteria.today = QDate(2024, 2, 29);
    auto found = exchange(Messages::findRequest(criteria, 0, 10));
    QList<Messages::FoundProfile> rows;
    QVERIFY(found->reply);
    QVERIFY(!Messages::readFoundProfiles(&*found->reply, &rows));
    auto newest = exchange(Messages::newestProfilesRequest(SingleProfile));
    QList<qint64> ids;
    QVERIFY(!Messages::readNewestProfiles(&*newest->reply, &ids));
    auto listed = exchange(Messages::listOwnProfilesRequest());
    QList<quint64> types;
    QVERIFY(!Messages::readOwnProfileTypes(&*listed->reply, &types));
}

QTEST_MAIN(tst_VExtendedProfileExchanges)
#include "tst_vextendedprofileexchanges.moc"
