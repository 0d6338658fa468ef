#include "adtesthttpserver.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vdir.h"
#include "vfont.h"
#include "vorlynadinfobrowser.h"
#include "vorlynproductad.h"
#include "vorlynproductadmessage.h"
#include "vorlynproductadmessageweb.h"
#include "vwebbrowser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using vorlyn::adtest::AdTestHttpServer;

namespace {

// Records the feature launcher's requests as "request:argument".
class InfoBrowserLauncherLog : public QObject
{
public:
    InfoBrowserLauncherLog()
    {
        using L = VComponentLauncher;
        L *launcher = L::instance();
        connect(launcher, &L::openPayment, this, [this](L::PaymentDestination d) {
            requests << QStringLiteral("payment:%1").arg(int(d));
        });
        connect(launcher, &L::openSettingsDialog, this,
            [this](int page) { requests << QStringLiteral("settings:%1").arg(page); });
        connect(launcher, &L::openWebfolder, this, [this](const VContact &contact) {
            requests << QStringLiteral("webfolder:%1").arg(contact.toLocalId());
        });
        connect(launcher, &L::openAdressManager, this, [this](const VContact &contact) {
            requests << QStringLiteral("addressbook:%1").arg(contact.toLocalId());
        });
        connect(launcher, &L::openSearchContactDialog, this,
            [this](
                bool direct, bool, const QString &, vprotocol_extendedprofile::ProfileType type) {
                requests << QStringLiteral("search:%1:%2").arg(direct).arg(int(type));
            });
        connect(
            launcher, &L::openWebWidget, this, [this] { requests << QStringLiteral("widget"); });
        connect(launcher, &L::openDiscussion, this,
            [this](quint64 id) { requests << QStringLiteral("discussion:%1").arg(id); });
    }
    QStringList requests;
};

// Catches what is handed to the desktop's browser.
class InfoBrowserUrlCatcher : public QObject
{
    Q_OBJECT

public:
    InfoBrowserUrlCatcher()
    {
        for (const char *scheme : { "http", "https", "ftp", "file", "vorlyn" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~InfoBrowserUrlCatcher() override
    {
        for (const char *scheme : { "http", "https", "ftp", "file", "vorlyn" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class tst_VorlynAdInfoBrowser : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsTheSmallProductWindow();
    void linksAreExactWholeAddresses_data();
    void linksAreExactWholeAddresses();
    void infoPanelPagesStayOtherPagesLeave_data();
    void infoPanelPagesStayOtherPagesLeave();
    void twoWebMessagesShareOneWindow();
    void closedWindowIsMadeAgain();
    void signOutClosesTheWindow();
    void popUpsOfAPageDoNotAppear();

private:
    QString local(const QString &path) const { return m_http->url(path).toString(); }
    VorlynProductAdMessage *webMessage(int id) const { return m_ad->findMessage(id); }

    std::unique_ptr<AdTestHttpServer> m_http;
    VorlynProductAd *m_ad = nullptr;
};

void tst_VorlynAdInfoBrowser::initTestCase()
{
    VFont::init();
    m_http = std::make_unique<AdTestHttpServer>();
    QVERIFY(m_http->start());
    // The info panel of this test is the local server; the messages take it when they are made.
    VorlynProductAdMessageWeb::setInfoPanelEndpoint(
        m_http->url(QString()).adjusted(QUrl::StripTrailingSlash));
    m_http->setHtml(QStringLiteral("/infopanel/"),
        QStringLiteral("<html><body><h1>Info</h1><a href='vorlyn://startpayment/flatrate/'>buy</a>"
                       "</body></html>"));
    m_http->setHtml(QStringLiteral("/infopanel/popup"),
        QStringLiteral("<html><body><script>window.open('%1');</script>popup</body></html>")
            .arg(m_http->url(QStringLiteral("/infopanel/?thema=opened")).toString()));
}

void tst_VorlynAdInfoBrowser::init()
{
    QDir(VDir::settingsDataPath(false)).removeRecursively();
    VContact::setCurrentUser(VContact(3), QStringLiteral("123456"));
    m_ad = VorlynProductAd::instance();
}

void tst_VorlynAdInfoBrowser::cleanup()
{
    delete m_ad;
    m_ad = nullptr;
    delete VorlynAdInfoBrowser::shared();
}

void tst_VorlynAdInfoBrowser::windowIsTheSmallProductWindow()
{
    webMessage(6)->excute();
    VorlynAdInfoBrowser *browser = VorlynAdInfoBrowser::shared();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->windowTitle(), QStringLiteral("Product - Ad"));
    QCOMPARE(browser->minimumSize(), QSize(550, 380));
    QCOMPARE(browser->maximumSize(), QSize(550, 380));
    QVERIFY(browser->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!browser->parentWidget());
    QVERIFY(browser->webBrowser()->blockNewWindow());
}

void tst_VorlynAdInfoBrowser::linksAreExactWholeAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("address book") << "vorlyn://startadressbook/"
                                  << QStringList { "addressbook:-1" };
    QTest::newRow("search") << "vorlyn://startsearching/"
                            << QStringList {
                                   QStringLiteral("search:1:%1")
                                       .arg(int(vprotocol_extendedprofile::ChatCommunityProfile))
                               };
    QTest::newRow("widget") << "vorlyn://startwidget/" << QStringList { "widget" };
    QTest::newRow("discussion") << "vorlyn://startdiscussion/" << QStringList { "discussion:0" };
    QTest::newRow("rates") << "vorlyn://startpayment/tarif/" << QStringList { "payment:4" };
    QTest::newRow("flat rates") << "vorlyn://startpayment/flatrate/" << QStringList { "payment:5" };
    QTest::newRow("forwarding") << "vorlyn://startsettings/voipforwarding/"
                                << QStringList { "settings:21" };
    QTest::newRow("web folder") << "vorlyn://startwebfolder/" << QStringList { "webfolder:-1" };
    QTest::newRow("without the slash") << "vorlyn://startpayment/flatrate" << QStringList {};
    QTest::newRow("with a query") << "vorlyn://startpayment/flatrate/?x=1" << QStringList {};
}

void tst_VorlynAdInfoBrowser::linksAreExactWholeAddresses()
{
    QFETCH(QString, url);
    QFETCH(QStringList, requests);
    VorlynAdInfoBrowser browser;
    InfoBrowserLauncherLog log;
    InfoBrowserUrlCatcher urls;
    QUrl address(url);
    bool cancel = false;
    emit browser.webBrowser()->signalBeforeNavigate(address, cancel);
    QVERIFY(cancel);
    QCOMPARE(log.requests, requests);
    // A "vorlyn" address that is no link is not the info panel, and not for the desktop either.
    QVERIFY(urls.opened.isEmpty());
}

void tst_VorlynAdInfoBrowser::infoPanelPagesStayOtherPagesLeave_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("toDesktop");
    const quint16 port = m_http->port();
    QTest::newRow("info panel page")
        << local(QStringLiteral("/infopanel/?thema=sms")) << true << false;
    QTest::newRow("other page of the host") << local(QStringLiteral("/other")) << true << false;
    QTest::newRow("look-alike host")
        << QStringLiteral("http://127.0.0.2:%1/infopanel/").arg(port) << false << true;
    QTest::newRow("host name in the query")
        << QStringLiteral("http://elsewhere.example/?u=http://127.0.0.1:%1").arg(port) << false
        << true;
    QTest::newRow("host in the user part")
        << QStringLiteral("http://127.0.0.1:%1@elsewhere.example/").arg(port) << false << true;
    QTest::newRow("other port") << QStringLiteral("http://127.0.0.1:1/") << false << true;
    QTest::newRow("https") << QStringLiteral("https://127.0.0.1:%1/").arg(port) << false << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << false << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false << false;
}

void tst_VorlynAdInfoBrowser::infoPanelPagesStayOtherPagesLeave()
{
    QFETCH(QString, url);
    QFETCH(bool, stays);
    QFETCH(bool, toDesktop);
    VorlynAdInfoBrowser browser;
    InfoBrowserLauncherLog log;
    InfoBrowserUrlCatcher urls;
    QUrl address(url);
    bool cancel = false;
    emit browser.webBrowser()->signalBeforeNavigate(address, cancel);
    QCOMPARE(cancel, !stays);
    QCOMPARE(urls.opened, toDesktop ? QList<QUrl> { QUrl(url) } : QList<QUrl> {});
    QVERIFY(log.requests.isEmpty());
}

void tst_VorlynAdInfoBrowser::twoWebMessagesShareOneWindow()
{
    InfoBrowserUrlCatcher urls;
    webMessage(6)->excute();
    QPointer<VorlynAdInfoBrowser> first = VorlynAdInfoBrowser::shared();
    QVERIFY(first);
    webMessage(18)->excute();
    QCOMPARE(VorlynAdInfoBrowser::shared(), first.data());
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += qobject_cast<VorlynAdInfoBrowser *>(widget) ? 1 : 0;
    QCOMPARE(windows, 1);
    const QUrl expected(static_cast<VorlynProductAdMessageWeb *>(webMessage(18))->url());
    QTRY_COMPARE_WITH_TIMEOUT(first->webBrowser()->location(), expected, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_http->requested().contains(expected.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)),
        30000);
    QVERIFY(urls.opened.isEmpty());

    // A link of the page that leaves the info panel goes to the desktop; the page stays.
    first->webBrowser()->navigate(
        QStringLiteral("http://127.0.0.2:%1/elsewhere").arg(m_http->port()));
    QTRY_COMPARE_WITH_TIMEOUT(urls.opened.size(), 1, 30000);
    QCOMPARE(first->webBrowser()->location(), expected);
}

void tst_VorlynAdInfoBrowser::closedWindowIsMadeAgain()
{
    webMessage(6)->excute();
    QPointer<VorlynAdInfoBrowser> first = VorlynAdInfoBrowser::shared();
    first->close();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 30000);
    QVERIFY(!VorlynAdInfoBrowser::shared());
    webMessage(25)->excute();
    QVERIFY(VorlynAdInfoBrowser::shared());
    QVERIFY(VorlynAdInfoBrowser::shared()->isVisible());
}

void tst_VorlynAdInfoBrowser::signOutClosesTheWindow()
{
    webMessage(6)->excute();
    QPointer<VorlynAdInfoBrowser> window = VorlynAdInfoBrowser::shared();
    QVERIFY(window);
    VComponentCommunication::emitSignOut();
    QVERIFY(!VorlynAdInfoBrowser::shared());
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
}

void tst_VorlynAdInfoBrowser::popUpsOfAPageDoNotAppear()
{
    InfoBrowserUrlCatcher urls;
    const int before = int(QApplication::topLevelWidgets().size());
    VorlynAdInfoBrowser *browser = VorlynAdInfoBrowser::createShared();
    browser->show();
    QSignalSpy loaded(browser->webBrowser(), &VWebBrowser::soonLoadFinished);
    browser->setUrl(local(QStringLiteral("/infopanel/popup")));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 1, 30000);
    QTest::qWait(300);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), before + 1);
    QVERIFY(urls.opened.isEmpty());
}

QTEST_MAIN(tst_VorlynAdInfoBrowser)
#include "tst_vorlynadinfobrowser.moc"
