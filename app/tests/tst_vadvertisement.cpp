#include "adtesthttpserver.h"
#include "commtestsupport.h"
#include "vadvertisement.h"
#include "vadvertisementdata.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vmainconfig.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QMovie>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using vorlyn::adtest::AdTestHttpServer;
namespace ts = vorlyn::testservice;

// The advertisement manager against the local test service, whose answers name pages of a small
// HTTP server started by the test.
class tst_VAdvertisement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginAsksForTheThreeSlots();
    void askingOnceALogin();
    void notOnlineAsksNothing();
    void startScreenArrivesAtOnce_data();
    void startScreenArrivesAtOnce();
    void contactListAdLoadsPageAndPicture();
    void contactListAdWithoutPictureKeepsTheText();
    void brokenPictureLeavesPageAndLink_data();
    void brokenPictureLeavesPageAndLink();
    void disabledAdvertisementsReportNothing();
    void failedRequestIsAskedAgainAtTheNextLogin();
    void logoutForgetsEverything();
    void findsTheLinkOfAPage_data();
    void findsTheLinkOfAPage();

private:
    bool login();
    int slotRequests() const
    {
        return m_service->receivedCount(ts::APPL_MANDATOR, ts::CMD_CL_MANDATOR_GETURLSANDINFOS);
    }

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<AdTestHttpServer> m_http;
};

void tst_VAdvertisement::init()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account anna;
    anna.userId = 100001;
    anna.password = "secret";
    m_service->addAccount(anna);
    useShortIntervals(*m_service);
    m_http = std::make_unique<AdTestHttpServer>();
    QVERIFY(m_http->start());
}

void tst_VAdvertisement::cleanup()
{
    delete VAdvertisement::instance();
    QVERIFY(destroyFacade());
    m_service.reset();
    m_http.reset();
    VCommParameters::reset();
}

bool tst_VAdvertisement::login()
{
    VAdvertisement::instance(); // listens for the login from now on
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || success.count() == 1) && comm.isOnline();
}

void tst_VAdvertisement::loginAsksForTheThreeSlots()
{
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(slotRequests(), 1, 30000);
    const VTestMessage asked
        = m_service->received(ts::APPL_MANDATOR, ts::CMD_CL_MANDATOR_GETURLSANDINFOS).first();
    QCOMPARE(asked.args.size(), 5);
    QCOMPARE(asked.args.at(0).type, quint8(ts::DT_TEXT));
    QCOMPARE(asked.args.at(0).field, quint16(ts::DF_LONGMANDATORID));
    QCOMPARE(QString::fromUtf8(asked.args.at(0).value.toByteArray()),
        VMainConfig::instance()->mandator());
    QCOMPARE(asked.args.at(1).type, quint8(ts::DT_UINT16));
    QCOMPARE(asked.args.at(1).field, quint16(ts::DF_ADSLOTCOUNT));
    QCOMPARE(asked.args.at(1).value.toUInt(), 3u);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(asked.args.at(2 + i).type, quint8(ts::DT_UINT32));
        QCOMPARE(asked.args.at(2 + i).field, quint16(ts::DF_ADSLOTID));
        QCOMPARE(asked.args.at(2 + i).value.toUInt(), uint(i + 1));
    }
}

void tst_VAdvertisement::askingOnceALogin()
{
    // The answer takes its time: a second login event while it is on its way asks nothing.
    VTestService::Reply late;
    late.silent = true;
    m_service->setReply(ts::APPL_MANDATOR, ts::CMD_CL_MANDATOR_GETURLSANDINFOS, late, 1);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(slotRequests(), 1, 30000);
    VComponentCommunication::emitSignIn(QStringLiteral("100001"));
    VAdvertisement::instance()->onLogin();
    QTest::qWait(100);
    QCOMPARE(slotRequests(), 1);
}

void tst_VAdvertisement::notOnlineAsksNothing()
{
    VAdvertisement *ads = VAdvertisement::instance();
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("login success but not online\\?")));
    VComponentCommunication::emitSignIn(QStringLiteral("100001"));
    QTest::qWait(50);
    QCOMPARE(slotRequests(), 0);
    QVERIFY(ads->advertisements().isEmpty());
}

void tst_VAdvertisement::startScreenArrivesAtOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expectedUrl");
    QTest::newRow("plain") << "/start?c=$COUNTRYIC&l=$LANGUAGEIC"
                           << "/start?c=$COUNTRYIC&l=$LANGUAGEIC";
    QTest::newRow("already encoded") << "/start%20page?x=%26y"
                                     << "/start%20page?x=%26y";
}

void tst_VAdvertisement::startScreenArrivesAtOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, expectedUrl);
    const QString page = m_http->url(QString()).toString() + address;
    m_service->setAdvertisements(true, { { 3, 4711, page, 0, QByteArray("start-data") } });
    QSignalSpy started(VAdvertisement::instance(), &VAdvertisement::onStartScreenAdChanged);
    QSignalSpy listAd(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 30000);
    QCOMPARE(started.first().at(0).toString(), page);
    QCOMPARE(started.first().at(1).toInt(), 4711);
    QCOMPARE(started.first().at(2).toString(), QStringLiteral("start-data"));
    VAdvertisement *ads = VAdvertisement::instance();
    QVERIFY(ads->isEnabled());
    QVERIFY(ads->startScreenUrl().endsWith(expectedUrl));
    QCOMPARE(ads->startScreenValue(), 4711);
    QCOMPARE(ads->startScreenData(), QStringLiteral("start-data"));
    // The start screen's page is the start screen's to load.
    QTest::qWait(50);
    QVERIFY(m_http->requested().isEmpty());
    QCOMPARE(listAd.size(), 0);
}

void tst_VAdvertisement::contactListAdLoadsPageAndPicture()
{
    m_http->setHtml(QStringLiteral("/banner.html"),
        QStringLiteral("<html><body><a href=\"https://shop.example.org/offer?id=7\">"
                       "<img src=\"/pics/banner.gif\" alt=\"\"></a></body></html>"));
    m_http->setPage(QStringLiteral("/pics/banner.gif"), "image/gif", adtest::adTestGif(234, 60));
    m_service->setAdvertisements(
        true, { { 1, 0, m_http->url(QStringLiteral("/banner.html")).toString(), 0, {} } });
    QSignalSpy changed(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 30000);
    VAdvertisementData *ad = VAdvertisement::instance()->advertisement(1);
    QVERIFY(ad);
    QCOMPARE(ad->pageUrl(), m_http->url(QStringLiteral("/banner.html")));
    QVERIFY(ad->html().contains(QLatin1String("banner.gif")));
    QCOMPARE(ad->link(), QUrl(QStringLiteral("https://shop.example.org/offer?id=7")));
    QVERIFY(ad->movie());
    QVERIFY(ad->movie()->isValid());
    QCOMPARE(ad->movie()->frameCount(), 2);
    QCOMPARE(m_http->count(QStringLiteral("/pics/banner.gif")), 1);
    QCOMPARE(VAdvertisement::instance()->startScreenValue(), -1);
    QVERIFY(VAdvertisement::instance()->startScreenUrl().isEmpty());
}

void tst_VAdvertisement::contactListAdWithoutPictureKeepsTheText()
{
    m_http->setHtml(QStringLiteral("/text.html"),
        QStringLiteral("<p><a href='/go'>Cheap <b>calls</b></a></p>"));
    m_service->setAdvertisements(
        true, { { 1, 0, m_http->url(QStringLiteral("/text.html")).toString(), 0, {} } });
    QSignalSpy changed(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 30000);
    VAdvertisementData *ad = VAdvertisement::instance()->advertisement(1);
    QCOMPARE(ad->text(), QStringLiteral("Cheap calls"));
    QCOMPARE(ad->link(), m_http->url(QStringLiteral("/go")));
    QVERIFY(!ad->movie());
}

void tst_VAdvertisement::brokenPictureLeavesPageAndLink_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not a picture") << 200 << QByteArray("<html>no picture here</html>");
    QTest::newRow("empty") << 200 << QByteArray();
    QTest::newRow("missing") << 404 << QByteArray("gone");
}

void tst_VAdvertisement::brokenPictureLeavesPageAndLink()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_http->setHtml(QStringLiteral("/banner.html"),
        QStringLiteral("<a href='https://shop.example.org/'><img src='b.gif'></a>"));
    m_http->setPage(QStringLiteral("/b.gif"), "image/gif", body, status);
    m_service->setAdvertisements(
        true, { { 1, 0, m_http->url(QStringLiteral("/banner.html")).toString(), 0, {} } });
    QSignalSpy changed(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 30000);
    VAdvertisementData *ad = VAdvertisement::instance()->advertisement(1);
    QVERIFY(!ad->movie());
    QCOMPARE(ad->link(), QUrl(QStringLiteral("https://shop.example.org/")));
    QVERIFY(!ad->html().isEmpty());
}

void tst_VAdvertisement::disabledAdvertisementsReportNothing()
{
    m_http->setHtml(QStringLiteral("/banner.html"), QStringLiteral("<a href='/x'>x</a>"));
    m_service->setAdvertisements(false,
        { { 1, 0, m_http->url(QStringLiteral("/banner.html")).toString(), 0, {} },
            { 3, 1, m_http->url(QStringLiteral("/start")).toString(), 0, {} } });
    QSignalSpy started(VAdvertisement::instance(), &VAdvertisement::onStartScreenAdChanged);
    QSignalSpy listAd(VAdvertisement::instance(), &VAdvertisement::onContactListAdChanged);
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(VAdvertisement::instance()->advertisement(1), 30000);
    QTest::qWait(100);
    QVERIFY(!VAdvertisement::instance()->isEnabled());
    QCOMPARE(started.size(), 0);
    QCOMPARE(listAd.size(), 0);
    QVERIFY(m_http->requested().isEmpty());
}

void tst_VAdvertisement::failedRequestIsAskedAgainAtTheNextLogin()
{
    m_service->failNext(ts::APPL_MANDATOR, ts::CMD_CL_MANDATOR_GETURLSANDINFOS, 1);
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(slotRequests(), 1, 30000);
    QTest::qWait(50);
    QVERIFY(VAdvertisement::instance()->advertisements().isEmpty());
    // A later login event (the bus's sign-in) asks again: nothing was received.
    m_service->setAdvertisements(true, { { 3, 9, QStringLiteral("http://127.0.0.1:1/s"), 0, {} } });
    QSignalSpy started(VAdvertisement::instance(), &VAdvertisement::onStartScreenAdChanged);
    VComponentCommunication::emitSignIn(QStringLiteral("100001"));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 30000);
    QCOMPARE(slotRequests(), 2);
    // Received: further login events ask nothing.
    VComponentCommunication::emitSignIn(QStringLiteral("100001"));
    QTest::qWait(50);
    QCOMPARE(slotRequests(), 2);
}

void tst_VAdvertisement::logoutForgetsEverything()
{
    m_service->setAdvertisements(true, { { 3, 9, QStringLiteral("http://127.0.0.1:1/s"), 0, {} } });
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(VAdvertisement::instance()->advertisement(3), 30000);
    VAdvertisement::instance()->onLogout();
    QVERIFY(VAdvertisement::instance()->advertisements().isEmpty());
    QVERIFY(!VAdvertisement::instance()->isEnabled());
    QCOMPARE(VAdvertisement::instance()->startScreenValue(), -1);
    // The next login asks again.
    VComponentCommunication::emitSignIn(QStringLiteral("100001"));
    QTRY_COMPARE_WITH_TIMEOUT(slotRequests(), 2, 30000);
}

void tst_VAdvertisement::findsTheLinkOfAPage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("picture link") << "<A HREF=\"/a\"><IMG SRC='p.gif'></A>" << true << "http://h/a"
                                  << ""
                                  << "http://h/dir/p.gif";
    QTest::newRow("text link") << "<a class=x href='https://o.example/'>Go</a>" << true
                               << "https://o.example/"
                               << "Go"
                               << "";
    QTest::newRow("empty anchor skipped")
        << "<a href='/e'></a><a href='/f'>F</a>" << true << "http://h/f"
        << "F"
        << "";
    QTest::newRow("no anchor") << "<p>nothing</p>" << false << ""
                               << ""
                               << "";
    QTest::newRow("empty page") << "" << false << ""
                                << ""
                                << "";
}

void tst_VAdvertisement::findsTheLinkOfAPage()
{
    QFETCH(QString, html);
    QFETCH(bool, found);
    QFETCH(QString, link);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QUrl foundLink;
    QString foundText;
    QUrl foundPicture;
    QCOMPARE(VAdvertisementData::findLinkInHtml(html, QUrl(QStringLiteral("http://h/dir/page")),
                 &foundLink, &foundText, &foundPicture),
        found);
    if (!found)
        return;
    QCOMPARE(foundLink.toString(), link);
    QCOMPARE(foundText, text);
    QCOMPARE(foundPicture.toString(), picture);
}

QTEST_MAIN(tst_VAdvertisement)
#include "tst_vadvertisement.moc"
