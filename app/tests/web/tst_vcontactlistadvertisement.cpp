#include "adtesthttpserver.h"
#include "commtestsupport.h"
#include "vadvertisement.h"
#include "vadvertisementdata.h"
#include "vcommmain.h"
#include "vcontactlistadvertisement.h"
#include "vfont.h"
#include "vlabel.h"
#include "vsexyback.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vwebbrowser.h"

#include <QDesktopServices>
#include <QMovie>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using vorlyn::adtest::AdTestHttpServer;

namespace {

class AdAreaUrlCatcher : public QObject
{
    Q_OBJECT

public:
    AdAreaUrlCatcher()
    {
        for (const char *scheme : { "http", "https", "file", "javascript", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~AdAreaUrlCatcher() override
    {
        for (const char *scheme : { "http", "https", "file", "javascript", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// The contact-list advertisement of the main view: the service's answer (the local test
// service) names a page of a small HTTP server, which serves the banner and its picture.
class tst_VContactListAdvertisement : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pictureBannerShowsTheAnimation();
    void pictureClickOpensOnlyWebAddresses_data();
    void pictureClickOpensOnlyWebAddresses();
    void htmlBannerShowsTheBrowser();
    void brokenPictureShowsTheBrowser();
    void failedHtmlFallsBackToThePageOnce();
    void withoutContentNothingShows();

private:
    // Logs in with the banner page at path and waits until the main view would have heard of
    // it.
    bool showBanner(const QString &path, bool enabled = true);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<AdTestHttpServer> m_http;
    std::unique_ptr<QWidget> m_view;
    QWidget *m_back = nullptr;
    QVBoxLayout *m_backLayout = nullptr;
    VContactListAdvertisement *m_area = nullptr;
};

void tst_VContactListAdvertisement::initTestCase()
{
    VFont::init();
}

void tst_VContactListAdvertisement::init()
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
    m_http->setPage(QStringLiteral("/banner.gif"), "image/gif", adtest::adTestGif(234, 60));

    // The main view's background with its layout (action panel above the advertisement).
    m_view = std::make_unique<QWidget>();
    auto *outer = new QVBoxLayout(m_view.get());
    m_back = new QWidget(m_view.get());
    outer->addWidget(m_back);
    m_backLayout = new QVBoxLayout(m_back);
    m_backLayout->addWidget(new QWidget(m_back));
    m_area = new VContactListAdvertisement(m_back, m_backLayout, m_view.get());
    m_view->resize(300, 400);
    m_view->show();
}

void tst_VContactListAdvertisement::cleanup()
{
    m_view.reset();
    delete VAdvertisement::instance();
    QVERIFY(destroyFacade());
    m_service.reset();
    m_http.reset();
    VCommParameters::reset();
}

bool tst_VContactListAdvertisement::showBanner(const QString &path, bool enabled)
{
    m_service->setAdvertisements(enabled, { { 1, 0, m_http->url(path).toString(), 0, {} } });
    VAdvertisement *ads = VAdvertisement::instance();
    // The main view's connection was made when the area was made; it needs the same manager.
    connect(ads, &VAdvertisement::onContactListAdChanged, m_area,
        &VContactListAdvertisement::soonAdvertismentContactListAdChanged, Qt::UniqueConnection);
    QSignalSpy changed(ads, &VAdvertisement::onContactListAdChanged);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    if (!enabled)
        return QTest::qWaitFor([ads] { return ads->advertisement(1) != nullptr; }, 15000);
    return QTest::qWaitFor([&changed] { return changed.size() >= 1; }, 15000);
}

void tst_VContactListAdvertisement::pictureBannerShowsTheAnimation()
{
    m_http->setHtml(QStringLiteral("/banner.html"),
        QStringLiteral("<a href='https://shop.example.org/'><img src='banner.gif'></a>"));
    QVERIFY(showBanner(QStringLiteral("/banner.html")));
    QVERIFY(m_area->adArea());
    QVERIFY(m_area->adArea()->isVisible());
    QCOMPARE(m_area->adArea()->height(), 72);
    QCOMPARE(m_backLayout->indexOf(m_area->adArea()), 1); // below what was there
    QVERIFY(m_area->adPicture());
    QVERIFY(m_area->adPicture()->isVisible());
    QCOMPARE(m_area->adPicture()->size(), QSize(234, 60));
    QMovie *movie = m_area->adPicture()->movie();
    QVERIFY(movie);
    QCOMPARE(movie, VAdvertisement::instance()->advertisement(1)->movie());
    QCOMPARE(movie->state(), QMovie::Running);
    QVERIFY(!m_area->adBrowser()); // no web engine for a picture
}

void tst_VContactListAdvertisement::pictureClickOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://shop.example.org/offer" << true;
    QTest::newRow("http") << "http://shop.example.org/offer" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
}

void tst_VContactListAdvertisement::pictureClickOpensOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    m_http->setHtml(QStringLiteral("/banner.html"),
        QStringLiteral("<a href='%1'><img src='banner.gif'></a>").arg(link));
    QVERIFY(showBanner(QStringLiteral("/banner.html")));
    QVERIFY(m_area->adPicture());
    AdAreaUrlCatcher urls;
    QTest::mouseClick(m_area->adPicture(), Qt::LeftButton);
    QCOMPARE(urls.opened, opened ? QList<QUrl> { QUrl(link) } : QList<QUrl> {});
}

void tst_VContactListAdvertisement::htmlBannerShowsTheBrowser()
{
    m_http->setHtml(QStringLiteral("/text.html"),
        QStringLiteral("<p><a href='https://shop.example.org/'>Cheap calls</a></p>"));
    QVERIFY(showBanner(QStringLiteral("/text.html")));
    QVERIFY(m_area->adBrowser());
    QVERIFY(m_area->adBrowser()->isVisible());
    QCOMPARE(m_area->adBrowser()->size(), QSize(234, 60));
    QVERIFY(!m_area->adPicture());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_area->adBrowser()->html().contains(QLatin1String("Cheap calls")), 30000);
    // The HTML was shown as text: the page itself was fetched only once, by the manager.
    QCOMPARE(m_http->count(QStringLiteral("/text.html")), 1);
}

void tst_VContactListAdvertisement::brokenPictureShowsTheBrowser()
{
    m_http->setPage(QStringLiteral("/broken.gif"), "image/gif", "not a picture");
    m_http->setHtml(QStringLiteral("/banner.html"),
        QStringLiteral("<a href='https://shop.example.org/'><img src='broken.gif'>Offer</a>"));
    QVERIFY(showBanner(QStringLiteral("/banner.html")));
    QVERIFY(m_area->adBrowser());
    QVERIFY(m_area->adBrowser()->isVisible());
    QVERIFY(!m_area->adPicture() || !m_area->adPicture()->isVisible());
}

void tst_VContactListAdvertisement::failedHtmlFallsBackToThePageOnce()
{
    m_http->setHtml(QStringLiteral("/text.html"),
        QStringLiteral("<p><a href='https://shop.example.org/'>Cheap calls</a></p>"));
    QVERIFY(showBanner(QStringLiteral("/text.html")));
    VWebBrowser *browser = m_area->adBrowser();
    QVERIFY(browser);
    QTRY_VERIFY_WITH_TIMEOUT(browser->html().contains(QLatin1String("Cheap calls")), 30000);

    // The page is gone now: the HTML "fails", the page address is tried once and fails too.
    m_http->setPage(QStringLiteral("/text.html"), "text/html", "gone", 404);
    QSignalSpy loads(browser, &VWebBrowser::soonLoadFinished);
    m_area->soonAdvertisementBannerBrowserLoadFinished(false);
    QVERIFY(m_area->adLoadFailed());
    QTRY_COMPARE_WITH_TIMEOUT(m_http->count(QStringLiteral("/text.html")), 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
    QCOMPARE(loads.last().at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!browser->isVisible(), 30000);
    QCOMPARE(browser->maximumHeight(), 0);
    QTest::qWait(200);
    QCOMPARE(m_http->count(QStringLiteral("/text.html")), 2); // no third try
}

void tst_VContactListAdvertisement::withoutContentNothingShows()
{
    QVERIFY(showBanner(QStringLiteral("/banner.html"), false));
    QTest::qWait(100);
    QVERIFY(!m_area->adArea());
    // Called anyway (the manager has slot 1, switched off): still nothing.
    m_area->soonAdvertismentContactListAdChanged();
    QVERIFY(!m_area->adArea());
}

QTEST_MAIN(tst_VContactListAdvertisement)
#include "tst_vcontactlistadvertisement.moc"
