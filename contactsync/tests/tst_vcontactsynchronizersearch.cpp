#include "syncsession.h"

#include "vimcommcontactsynchronizer.h"
#include "vmetaauth.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace {

VContactSearchRequestList target(const QString &text)
{
    return { VContactSearchRequest(
        Vo::UserNameRole, BeginsWithComparator, text, Vo::VorlynRovedavov) };
}

QVariant textValue(const QString &text)
{
    return text.toUtf8();
}

} // namespace

// Searches for service users through the synchronizer: the requests a search makes, the store
// after each answer, the hits' pictures and states, and the end of every search, also when a
// request fails; end to end through the local test service and its directory.
class tst_VContactSynchronizerSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void targetSearchAsksEachWayAndEndsAfterTheLastAnswer_data();
    void targetSearchAsksEachWayAndEndsAfterTheLastAnswer();
    void searchByConditionsIsOneRequest();
    void zeroHitsStillReportAndEnd();
    void hitsBecomeContactsOrKeepTheirs();
    void ownUserIsFoundButNotAskedForStatus();
    void changedPicturesOfHitsAreFetched();
    void vorlynIdSearchEndsUnderItsOwnId();
    void failedSearchRequestStillEndsTheSearch_data();
    void failedSearchRequestStillEndsTheSearch();
    void failedPictureHashRequestFreesTheRegion();
    void malformedAnswerKeepsTheWholeRows();
    void emptyAndOtherNetworkSearchesSendNothing();

private:
    struct Result
    {
        QList<VContactList> found;
        int ended = 0;
    };
    // Starts the search through the store and waits for its end.
    Result search(const VContactSearchRequestList &requests, Vo::SearchOptions options);

    std::unique_ptr<SyncSession> m_session;
};

void tst_VContactSynchronizerSearch::init()
{
    m_session = std::make_unique<SyncSession>();
    VTestDirectory &directory = m_session->directory();
    // The service answers the searches of users its directory holds.
    m_session->addUser(OwnId, 1);
    directory.setField(OwnId, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("me"));
    m_session->addUser(100002, 1);
    directory.setField(100002, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("anna"));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_FIRSTNAME, QStringLiteral("Anna"));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_LASTNAME, QStringLiteral("Berg"));
    directory.setField(100002, ts::DT_UINT8, Msg::DF_GENDER, 2);
    directory.setField(100002, ts::DT_UINT8, Msg::DF_AGE, 31);
    directory.setField(100002, ts::DT_TEXT, Msg::DF_EMAIL, QStringLiteral("anna@example.org"));
    m_session->addUser(100003, 0);
    directory.setField(100003, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("bernd"));
    directory.setField(100003, ts::DT_TEXT, Msg::DF_FIRSTNAME, QStringLiteral("Anna"));
    directory.setField(100003, ts::DT_TEXT, Msg::DF_LASTNAME, QStringLiteral("Zorn"));
    QVERIFY(m_session->start());
}

void tst_VContactSynchronizerSearch::cleanup()
{
    m_session.reset();
}

tst_VContactSynchronizerSearch::Result tst_VContactSynchronizerSearch::search(
    const VContactSearchRequestList &requests, Vo::SearchOptions options)
{
    const QUuid id = QUuid::createUuid();
    QSignalSpy found(VBaseUserModel::instance(), &VBaseUserModel::found);
    QSignalSpy ended(VBaseUserModel::instance(), &VBaseUserModel::searchEnded);
    VBaseUserModel::emitGlobalSearch(requests, options, id);
    Result result;
    if (!QTest::qWaitFor([&ended] { return ended.count() > 0; }, 15000))
        return result;
    // Anything after the end would come at once with the last answer.
    QCoreApplication::processEvents();
    for (const QList<QVariant> &args : found) {
        if (args.at(1).toUuid() == id)
            result.found.append(args.at(0).value<VContactList>());
    }
    for (const QList<QVariant> &args : ended)
        result.ended += args.at(0).toUuid() == id ? 1 : 0;
    return result;
}

void tst_VContactSynchronizerSearch::targetSearchAsksEachWayAndEndsAfterTheLastAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Vo::SearchOptions>("options");
    QTest::addColumn<bool>("byId");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("byMail");
    QTest::addColumn<QList<quint32>>("hits");
    const Vo::SearchOptions t = Vo::TargetSearch;
    QTest::newRow("digits") << QStringLiteral("100003") << t << true << QStringLiteral("100003")
                            << QStringLiteral("100003") << false << QList<quint32> { 100003 };
    QTest::newRow("e-mail") << QStringLiteral("anna@example.org") << t << false
                            << QStringLiteral("anna@example.org")
                            << QStringLiteral("anna@example.org") << true
                            << QList<quint32> { 100002 };
    QTest::newRow("one word") << QStringLiteral("anna") << t << false << QStringLiteral("anna")
                              << QStringLiteral("anna") << false << QList<quint32> { 100002 };
    QTest::newRow("three words, options ignored")
        << QStringLiteral("Anna  Maria Berg") << (t | Vo::PictureOnlySearch | Vo::OnlineOnlySearch)
        << false << QStringLiteral("Anna") << QStringLiteral("Berg") << false
        << QList<quint32> { 100002 };
}

void tst_VContactSynchronizerSearch::targetSearchAsksEachWayAndEndsAfterTheLastAnswer()
{
    QFETCH(QString, text);
    QFETCH(Vo::SearchOptions, options);
    QFETCH(bool, byId);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, byMail);
    QFETCH(QList<quint32>, hits);

    const Result result = search(target(text), options);
    QCOMPARE(result.ended, 1);

    const QList<VTestMessage> idSearches = m_session->received(Msg::CMD_CL_UD_GETGENERALUSERINFOS);
    const QList<VTestMessage> fieldSearches = m_session->received(Msg::CMD_CL_UD_SEARCHFIELD);
    QCOMPARE(idSearches.size(), byId ? 1 : 0);
    QCOMPARE(fieldSearches.size(), byMail ? 3 : 2);
    // One found per answer.
    QCOMPARE(result.found.size(), idSearches.size() + fieldSearches.size());

    // The name search: the first and the last word, comparator 6; options 1 and 2 not sent.
    const VTestMessage names = fieldSearches.first();
    QCOMPARE(argValues(names, Msg::DF_USERDATAFIELD), (QVariantList { 32u, 33u }));
    QCOMPARE(argValues(names, Msg::DF_SEARCHTYPE), (QVariantList { 6u, 6u }));
    QCOMPARE(argValues(names, Msg::DF_SEARCHVALUE),
        (QVariantList { textValue(first), textValue(last) }));
    for (const VTestMessage &message : fieldSearches)
        QVERIFY(argValues(message, Msg::DF_FLAGS).isEmpty());
    const VTestMessage userName = fieldSearches.last();
    QCOMPARE(argValues(userName, Msg::DF_USERDATAFIELD), QVariantList { 2u });
    QCOMPARE(argValues(userName, Msg::DF_SEARCHVALUE), QVariantList { textValue(text) });
    if (byMail) {
        QCOMPARE(argValues(fieldSearches.at(1), Msg::DF_USERDATAFIELD), QVariantList { 55u });
    }

    QSet<quint32> foundIds;
    for (const VContactList &list : result.found) {
        for (const VContact &contact : list)
            foundIds.insert(VBaseUserModel::globalValue(contact, Vo::VorlynIdRole).toUInt());
    }
    QCOMPARE(foundIds, QSet<quint32>(hits.cbegin(), hits.cend()));
    QVERIFY(m_session->sync->activeSearches().isEmpty());
}

void tst_VContactSynchronizerSearch::searchByConditionsIsOneRequest()
{
    VContactSearchRequestList requests {
        VContactSearchRequest(
            Vo::FirstNameRole, EqualComparator, QStringLiteral("Anna"), Vo::VorlynRovedavov),
        VContactSearchRequest(Vo::AgeRole, BetweenComparator, 30, 40, Vo::VorlynRovedavov),
    };
    const Result result = search(requests, Vo::OnlineOnlySearch);
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.size(), 1);
    QCOMPARE(result.found.first(), VContactList(SyncSession::contactOfUser(100002)));
    const QList<VTestMessage> sent = m_session->received(Msg::CMD_CL_UD_SEARCHFIELD);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(argValues(sent.first(), Msg::DF_FLAGS), QVariantList { 1u });
}

void tst_VContactSynchronizerSearch::zeroHitsStillReportAndEnd()
{
    const int hashRequests = m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size();
    const Result result = search(target(QStringLiteral("nobody")), Vo::TargetSearch);
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.size(), 2);
    for (const VContactList &list : result.found)
        QVERIFY(list.isEmpty());
    QVERIFY(m_session->fence());
    QCOMPARE(m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size(), hashRequests);
}

void tst_VContactSynchronizerSearch::hitsBecomeContactsOrKeepTheirs()
{
    // 100003 is a contact already, with other names; 100002 is not known.
    m_session->directory().setList(OwnId, VTestDirectory::KnownUsers, { 100003 });
    QVERIFY(m_session->relogin());
    const VContact known = SyncSession::contactOfUser(100003);
    QVERIFY(known.isValid());
    QVERIFY(VBaseUserModel::setGlobalValue(known, QStringLiteral("Old"), Vo::FirstNameRole));
    QVERIFY(!SyncSession::contactOfUser(100002).isValid());

    const VContactSearchRequestList byFirstName { VContactSearchRequest(
        Vo::FirstNameRole, EqualComparator, QStringLiteral("Anna"), Vo::VorlynRovedavov) };
    const Result result = search(byFirstName, {});
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.size(), 1);
    QCOMPARE(result.found.first().size(), 2);

    QCOMPARE(SyncSession::contactOfUser(100003), known);
    QCOMPARE(
        VBaseUserModel::globalValue(known, Vo::FirstNameRole).toString(), QStringLiteral("Anna"));
    QCOMPARE(
        VBaseUserModel::globalValue(known, Vo::LastNameRole).toString(), QStringLiteral("Zorn"));
    QVERIFY(!VBaseUserModel::globalValue(known, Vo::InternalDeleteAfterLogoutRole).toBool());

    const VContact hit = SyncSession::contactOfUser(100002);
    QVERIFY(hit.isValid());
    QVERIFY(VBaseUserModel::globalValue(hit, Vo::InternalDeleteAfterLogoutRole).toBool());
    QCOMPARE(VBaseUserModel::globalValue(hit, Vo::UserNameRole).toString(), QStringLiteral("anna"));
    QCOMPARE(VBaseUserModel::globalValue(hit, Vo::GenderRole).toInt(),
        int(VProtocolDef::genderFromProtocol(2)));
    QCOMPARE(VBaseUserModel::globalValue(hit, Vo::AgeRole).toUInt(), 31u);
    QCOMPARE(VBaseUserModel::globalValue(hit, Vo::VorlynIdRole).toUInt(), 100002u);
    QVERIFY(VBaseUserModel::hasTag(hit, QStringLiteral("vorlyn")));
    QVERIFY(!VBaseUserModel::hasTag(hit, QStringLiteral("contactlist")));
    const VCommunicationChannel channel = SyncSession::channelOfUser(100002);
    QCOMPARE(channel.accountId(), QString::number(OwnId));
    QCOMPARE(channel.role(), Vo::AccountIdRole);
    // The status job of the main loop asks for the hits' states.
    QTRY_COMPARE_WITH_TIMEOUT(
        SyncSession::channelOfUser(100002).status(), Vo::ChannelOnline, 30000);

    // A second search finds the same contacts, no new ones.
    const int contactsBefore
        = VBaseUserModel::contactListByTagList({ QStringLiteral("vorlyn") }).size();
    QCOMPARE(search(target(QStringLiteral("Anna")), Vo::TargetSearch).ended, 1);
    QCOMPARE(
        VBaseUserModel::contactListByTagList({ QStringLiteral("vorlyn") }).size(), contactsBefore);
}

void tst_VContactSynchronizerSearch::ownUserIsFoundButNotAskedForStatus()
{
    const int statusRequests = m_session->received(Msg::CMD_CL_UD_GETUSERSSTATUS).size();

    QSignalSpy found(m_session->sync.get(), &VContactSynchronizer::found);
    const Result result = search(target(QStringLiteral("me")), Vo::TargetSearch);
    QCOMPARE(result.ended, 1);
    bool ownFound = false;
    for (const VContactList &list : result.found)
        ownFound = ownFound || list.contains(VBaseUserModel::currentUser());
    QVERIFY(ownFound);
    QVERIFY(m_session->sync->statusChannels().isEmpty());
    QVERIFY(m_session->waitForIdle());
    QCOMPARE(m_session->received(Msg::CMD_CL_UD_GETUSERSSTATUS).size(), statusRequests);
}

void tst_VContactSynchronizerSearch::changedPicturesOfHitsAreFetched()
{
    const QByteArray picture = QByteArrayLiteral("\x89PNG not really a picture");
    m_session->directory().setPicture(100002, picture);
    m_session->directory().setPicture(100003, QByteArrayLiteral("other picture"));
    const QByteArray unchanged = m_session->directory().user(100003)->pictureHash;
    // 100003 is known with the hash the server has.
    m_session->directory().setList(OwnId, VTestDirectory::KnownUsers, { 100003 });
    QVERIFY(m_session->relogin());
    const VContact known = SyncSession::contactOfUser(100003);
    QVERIFY(VBaseUserModel::setGlobalValue(
        known, unchanged, Vo::PictureHashRole, VBaseUserModel::Synchronizer));
    const int pictureRequests = m_session->received(Msg::CMD_CL_UD_GETIMAGE).size();

    const int hashRequests = m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size();
    const Result result = search({ VContactSearchRequest(Vo::FirstNameRole, EqualComparator,
                                     QStringLiteral("Anna"), Vo::VorlynRovedavov) },
        {});
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.first().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size(), hashRequests + 1, 30000);
    QVERIFY(m_session->waitForIdle());
    // Only the hit whose hash differs is downloaded; the request may still be on its way.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_GETIMAGE).size(), pictureRequests + 1, 30000);
    QVERIFY(m_session->waitForIdle());
    const QList<VTestMessage> fetched = m_session->received(Msg::CMD_CL_UD_GETIMAGE);
    QCOMPARE(fetched.size(), pictureRequests + 1);
    QCOMPARE(argValues(fetched.last(), Msg::DF_USERID), QVariantList { 100002u });
}

void tst_VContactSynchronizerSearch::vorlynIdSearchEndsUnderItsOwnId()
{
    QSignalSpy found(VBaseUserModel::instance(), &VBaseUserModel::found);
    QSignalSpy ended(VBaseUserModel::instance(), &VBaseUserModel::searchEnded);
    VBaseUserModel::searchVorlynId(100003);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(1).toUuid(), ended.first().first().toUuid());
    QVERIFY(!found.first().at(1).toUuid().isNull());
    QCOMPARE(found.first().first().value<VContactList>(),
        VContactList(SyncSession::contactOfUser(100003)));
    const QList<VTestMessage> sent = m_session->received(Msg::CMD_CL_UD_GETGENERALUSERINFOS);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(argValues(sent.first(), Msg::DF_USERID), QVariantList { 100003u });
}

void tst_VContactSynchronizerSearch::failedSearchRequestStillEndsTheSearch_data()
{
    QTest::addColumn<int>("failing"); // how many of the two requests fail
    QTest::newRow("one of two") << 1;
    QTest::newRow("both") << 2;
}

void tst_VContactSynchronizerSearch::failedSearchRequestStillEndsTheSearch()
{
    QFETCH(int, failing);
    m_session->service->setReply(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_SEARCHFIELD,
        VTestService::Reply { 7, false, std::nullopt }, failing);
    const Result result = search(target(QStringLiteral("anna")), Vo::TargetSearch);
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.size(), 2 - failing);
    QVERIFY(m_session->sync->activeSearches().isEmpty());
}

void tst_VContactSynchronizerSearch::failedPictureHashRequestFreesTheRegion()
{
    m_session->directory().setPicture(100002, QByteArrayLiteral("picture"));
    const int hashRequests = m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size();
    m_session->service->failNext(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETIMAGEHASHES, 7);
    QCOMPARE(search(target(QStringLiteral("100002")), Vo::TargetSearch).ended, 1);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size(), hashRequests + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->states->constLast().first().toString(), QStringLiteral("S: idle"), 30000);

    // The next search is worked off as usual, its hashes asked for again.
    const Result next = search(target(QStringLiteral("bernd")), Vo::TargetSearch);
    QCOMPARE(next.ended, 1);
    QCOMPARE(next.found.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_GETIMAGEHASHES).size(), hashRequests + 2, 30000);
}

void tst_VContactSynchronizerSearch::malformedAnswerKeepsTheWholeRows()
{
    auto row = [](quint32 id, const char *name) {
        return QList<VTestArg> { VTestArg { ts::DT_UINT32, quint16(Msg::DF_USERID), id },
            VTestArg { ts::DT_TEXT, quint16(Msg::DF_USERNAME), QByteArray(name) },
            VTestArg { ts::DT_TEXT, quint16(Msg::DF_FIRSTNAME), QByteArray() },
            VTestArg { ts::DT_TEXT, quint16(Msg::DF_LASTNAME), QByteArray() },
            VTestArg { ts::DT_UINT8, quint16(Msg::DF_GENDER), 9u },
            VTestArg { ts::DT_UINT8, quint16(Msg::DF_AGE), 20u },
            VTestArg { ts::DT_UINT8, quint16(Msg::DF_IMAGEEXISTS), 0u } };
    };
    // Three rows announced, one and a half sent.
    QList<VTestArg> args { VTestArg { ts::DT_UINT16, quint16(Msg::DF_USERCOUNT), 3u } };
    args += row(100055, "whole");
    args += row(100056, "cut").mid(0, 1);
    args.append(VTestArg { ts::DT_TEXT, quint16(Msg::DF_MESSAGE), QByteArray("stray") });
    m_session->service->setReply(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_SEARCHFIELD,
        VTestService::Reply { 0, false, args }, 1);

    VContactSearchRequestList requests { VContactSearchRequest(
        Vo::UserNameRole, EqualComparator, QStringLiteral("x"), Vo::VorlynRovedavov) };
    const Result result = search(requests, {});
    QCOMPARE(result.ended, 1);
    QCOMPARE(result.found.size(), 1);
    const VContact whole = SyncSession::contactOfUser(100055);
    QVERIFY(whole.isValid());
    QVERIFY(result.found.first().contains(whole));
    QCOMPARE(VBaseUserModel::globalValue(whole, Vo::GenderRole).toInt(),
        int(VProtocolDef::genderFromProtocol(9)));
    // The cut row still names its user: a hit with empty values. The missing third row is none.
    const VContact cut = SyncSession::contactOfUser(100056);
    QVERIFY(cut.isValid());
    QCOMPARE(result.found.first().size(), 2);
    QVERIFY(result.found.first().contains(cut));
    QVERIFY(VBaseUserModel::globalValue(cut, Vo::UserNameRole).toString().isEmpty());
}

void tst_VContactSynchronizerSearch::emptyAndOtherNetworkSearchesSendNothing()
{
    QSignalSpy ended(VBaseUserModel::instance(), &VBaseUserModel::searchEnded);
    QSignalSpy imSearch(
        VImcommContactSynchronizer::instance(), &VImcommContactSynchronizer::requestSearch);
    VBaseUserModel::emitGlobalSearch({}, Vo::TargetSearch, QUuid::createUuid());
    VBaseUserModel::emitGlobalSearch(
        { VContactSearchRequest(Vo::FirstNameRole, EqualComparator, QStringLiteral("Anna"),
            Vo::CommunicationChannelType(30)) },
        {}, QUuid::createUuid());
    QTRY_COMPARE_WITH_TIMEOUT(imSearch.count(), 1, 30000);
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_SEARCHFIELD).isEmpty());
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_session->sync->activeSearches().isEmpty());
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerSearch)
#include "tst_vcontactsynchronizersearch.moc"
