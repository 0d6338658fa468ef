// The main controller's links: placeholders filled from the signed-in user, the one-time
// external login id fetched from the local test service, the desktop's browser caught by a URL
// handler, the program's own browser window on the real web engine, applications, panels and
// the lost-password dialog.

#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "modaltestutil.h"

#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vbrowser.h"
#include "vcommmain.h"
#include "vconfig.h"
#include "vconfigitemstr.h"
#include "vconfigsection.h"
#include "vdir.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vloginuserdatamodel.h"
#include "vorlynloginview.h"
#include "vorlynlostpassword.h"
#include "vorlynmain.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vwebbrowser.h"
#include "webtestserver.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace tst_vorlynmainlinks {

constexpr quint32 LinksUserId = 100001;
const QString LinksPassword = QStringLiteral("secret-anna");
const QString LinksMandator = QStringLiteral("acme");

// Every URL the program hands to the desktop.
class LinksOpenedUrls : public QObject
{
    Q_OBJECT

public:
    LinksOpenedUrls()
    {
        for (const char *scheme :
            { "http", "https", "mailto", "vorlyn", "file", "javascript", "ftp" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~LinksOpenedUrls() override
    {
        for (const char *scheme :
            { "http", "https", "mailto", "vorlyn", "file", "javascript", "ftp" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url.toString(QUrl::FullyEncoded); }
};

QList<VBrowser *> linksBrowserWindows()
{
    QList<VBrowser *> found;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (auto *browser = qobject_cast<VBrowser *>(top); browser && browser->isVisible())
            found << browser;
    }
    return found;
}

} // namespace tst_vorlynmainlinks

using namespace tst_vorlynmainlinks;

class tst_VorlynMainLinks : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void placeholdersAndSchemes_data();
    void placeholdersAndSchemes();
    void externalLoginIdFillsTheUrl_data();
    void externalLoginIdFillsTheUrl();
    void externalLoginIdWithoutAnswerOpensNothing_data();
    void externalLoginIdWithoutAnswerOpensNothing();
    void externalLoginIdNeedsTheConnection();
    void programBrowserWindowIsReused();
    void applicationOrUrl();
    void panelRequestBringsTheWindowUp_data();
    void panelRequestBringsTheWindowUp();
    void lostPasswordDialogConnectsToTheLoginServer();
    void pluginsAreUnloadedOneOrAll();

private:
    void makeMain();
    bool signIn();

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
};

void tst_VorlynMainLinks::initTestCase()
{
    VFont::init();
    // The branding names the mandator the external login id is asked for.
    {
        VConfig config(QCoreApplication::applicationDirPath() + QStringLiteral("/vorlyn.config"));
        config.addSection(QStringLiteral("Global"))
            ->addItem(new VConfigItemStr(QStringLiteral("Mandator"), LinksMandator));
        config.save();
    }
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = LinksUserId;
    account.password = VorlynLoginView::credentialDigest(LinksPassword);
    m_service->addAccount(account);
    commtest::useShortIntervals(*m_service);
}

void tst_VorlynMainLinks::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VorlynMainLinks::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
    m_service->clearReceived();
    m_service->clearReplies();
}

void tst_VorlynMainLinks::cleanup()
{
    for (VBrowser *browser : linksBrowserWindows())
        browser->close();
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
}

void tst_VorlynMainLinks::makeMain()
{
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(LinksUserId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

bool tst_VorlynMainLinks::signIn()
{
    makeMain();
    m_main->slotLogin(QString::number(LinksUserId),
        VorlynLoginView::credentialDigest(LinksPassword), LinksPassword,
        VProtocolMessage::US_ONLINE, QNetworkProxy(QNetworkProxy::NoProxy), false, false);
    return QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 30000);
}

void tst_VorlynMainLinks::placeholdersAndSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    const QString iso = VLanguage::current().langIsoCode();
    QTest::newRow("placeholders in capitals")
        << QStringLiteral("www.example.org/p?l=%LANGID%&n=%NickName%&id=%vorlynid%")
        << QStringLiteral("http://www.example.org/p?l=%1&n=Ann%20%26%20Bo%2Fx%3Fy&id=100001")
               .arg(iso);
    QTest::newRow("https kept") << QStringLiteral("https://www.example.org/a")
                                << QStringLiteral("https://www.example.org/a");
    QTest::newRow("http kept") << QStringLiteral("http://www.example.org/a")
                               << QStringLiteral("http://www.example.org/a");
    QTest::newRow("host and port") << QStringLiteral("www.example.org:8080/a")
                                   << QStringLiteral("http://www.example.org:8080/a");
    QTest::newRow("mail") << QStringLiteral("mailto:help@example.org")
                          << QStringLiteral("mailto:help@example.org");
    QTest::newRow("own scheme") << QStringLiteral("vorlyn://open/settings")
                                << QStringLiteral("vorlyn://open/settings");
    QTest::newRow("session id in capitals is no placeholder") << QStringLiteral(
        "www.example.org/%SESSIONID%") << QStringLiteral("http://www.example.org/%25SESSIONID%25");
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://files.example.org/x") << QString();
}

void tst_VorlynMainLinks::placeholdersAndSchemes()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    QVERIFY(signIn());
    QVERIFY(VBaseUserModel::setGlobalValue(
        VBaseUserModel::currentUser(), QStringLiteral("Ann & Bo/x?y"), Vo::NicknameRole));
    QCOMPARE(VBaseUserModel::currentUser().nickname(), QStringLiteral("Ann & Bo/x?y"));
    m_service->clearReceived();
    LinksOpenedUrls urls;

    m_main->slotOpenUrl(QStringLiteral("Title"), url, true, QSize(300, 200));

    QCOMPARE(urls.urls, opened.isEmpty() ? QStringList() : QStringList { opened });
    QTest::qWait(100);
    QCOMPARE(m_service->receivedCount(ts::APPL_CONNECTION, ts::CMD_CL_CONN_CREATEEXTERNLOGINID), 0);
}

void tst_VorlynMainLinks::externalLoginIdFillsTheUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // %1: the login id, %2: the server id
    QTest::newRow("no scheme") << QStringLiteral(
        "www.example.org/in?s=%sessionid%&srv=%serverid%&l=%langid%")
                               << QStringLiteral("https://www.example.org/in?s=%1&srv=%2&l=")
            + VLanguage::current().langIsoCode();
    QTest::newRow("http becomes https") << QStringLiteral("http://www.example.org/%sessionid%")
                                        << QStringLiteral("https://www.example.org/%1");
    QTest::newRow("https") << QStringLiteral("https://www.example.org/?s=%sessionid%")
                           << QStringLiteral("https://www.example.org/?s=%1");
    QTest::newRow("server id only") << QStringLiteral("www.example.org/?srv=%serverid%")
                                    << QStringLiteral("https://www.example.org/?srv=%2");
    QTest::newRow("other scheme") << QStringLiteral("ftp://www.example.org/%sessionid%")
                                  << QString();
}

void tst_VorlynMainLinks::externalLoginIdFillsTheUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    QVERIFY(signIn());
    m_service->clearReceived();
    LinksOpenedUrls urls;

    m_main->slotOpenUrl(QString(), url, true, QSize());

    QTRY_COMPARE_WITH_TIMEOUT(
        m_service->receivedCount(ts::APPL_CONNECTION, ts::CMD_CL_CONN_CREATEEXTERNLOGINID), 1,
        30000);
    const VTestMessage request
        = m_service->received(ts::APPL_CONNECTION, ts::CMD_CL_CONN_CREATEEXTERNLOGINID).first();
    QCOMPARE(request.args.size(), 1);
    // ASCII text travels as bytes.
    QCOMPARE(request.args.first().type, quint8(ts::DT_BINARY));
    QCOMPARE(request.args.first().field, quint16(ts::DF_EXTERNPARTNERID));
    QCOMPARE(request.args.first().value.toByteArray(), LinksMandator.toLatin1());
    if (opened.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(urls.urls.isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 1, 30000);
    // The service hands out "ext-<user>-<n>"; the server id is the answer's application server.
    QString pattern = QRegularExpression::escape(
        QString(opened)
            .replace(QStringLiteral("%1"), QStringLiteral("LOGINID"))
            .replace(QStringLiteral("%2"), QStringLiteral("SERVERID")));
    pattern.replace(QStringLiteral("LOGINID"), QStringLiteral("ext\\-100001\\-\\d+"))
        .replace(QStringLiteral("SERVERID"), QStringLiteral("\\d+"));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                 .match(urls.urls.first())
                 .hasMatch(),
        qPrintable(urls.urls.first() + QLatin1Char(' ') + pattern));
}

void tst_VorlynMainLinks::externalLoginIdWithoutAnswerOpensNothing_data()
{
    QTest::addColumn<quint32>("errorCode");
    QTest::newRow("failed") << quint32(ts::REQERR_LOGIN_ERROR);
    QTest::newRow("answer without arguments") << quint32(0);
}

void tst_VorlynMainLinks::externalLoginIdWithoutAnswerOpensNothing()
{
    QFETCH(quint32, errorCode);
    QVERIFY(signIn());
    VTestService::Reply reply;
    reply.errorCode = errorCode;
    reply.args = QList<VTestArg>();
    m_service->setReply(ts::APPL_CONNECTION, ts::CMD_CL_CONN_CREATEEXTERNLOGINID, reply);
    m_service->clearReceived();
    LinksOpenedUrls urls;

    m_main->slotOpenUrl(QString(), QStringLiteral("www.example.org/%sessionid%"), true, QSize());
    QTRY_COMPARE_WITH_TIMEOUT(
        m_service->receivedCount(ts::APPL_CONNECTION, ts::CMD_CL_CONN_CREATEEXTERNLOGINID), 1,
        30000);
    QTest::qWait(300);
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(linksBrowserWindows().isEmpty());
}

void tst_VorlynMainLinks::externalLoginIdNeedsTheConnection()
{
    makeMain();
    LinksOpenedUrls urls;
    m_main->slotOpenUrl(QString(), QStringLiteral("www.example.org/%sessionid%"), true, QSize());
    QTest::qWait(200);
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(m_service->received().isEmpty());
}

void tst_VorlynMainLinks::programBrowserWindowIsReused()
{
    webtestserver::WebTestServer server;
    QVERIFY(server.isListening());
    server.setPage("/one.html", "<html><body>one</body></html>");
    server.setPage("/two.html", "<html><body>two</body></html>");
    makeMain();
    LinksOpenedUrls urls;
    // Without a scheme, as the branding often writes them.
    m_main->slotOpenUrl(QStringLiteral("Help"),
        server.address(QStringLiteral("/one.html")).mid(int(qstrlen("http://"))), false,
        QSize(320, 240));
    QCOMPARE(linksBrowserWindows().size(), 1);
    const QPointer<VBrowser> first = linksBrowserWindows().first();
    QCOMPARE(first->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(first->minimumSize(), QSize(320, 240));
    QTRY_COMPARE_WITH_TIMEOUT(
        first->webBrowser()->location(), server.url(QStringLiteral("/one.html")), 30000);

    m_main->slotOpenUrl(
        QString(), server.address(QStringLiteral("/two.html")), false, QSize(-1, -1));
    QCOMPARE(linksBrowserWindows(), QList<VBrowser *> { first.data() });
    // Without a title the window is named by the URL.
    QCOMPARE(first->windowTitle(), server.address(QStringLiteral("/two.html")));
    QTRY_COMPARE_WITH_TIMEOUT(
        first->webBrowser()->location(), server.url(QStringLiteral("/two.html")), 30000);

    // Closed, the window is gone; the next URL makes a new one.
    first->close();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 30000);
    m_main->slotOpenUrl(QString(), server.address(QStringLiteral("/one.html")), false, QSize());
    QCOMPARE(linksBrowserWindows().size(), 1);
    QVERIFY(urls.urls.isEmpty());
}

void tst_VorlynMainLinks::applicationOrUrl()
{
    makeMain();
    LinksOpenedUrls urls;
    // Without an application: the URL, exactly as slotOpenUrl opens it.
    m_main->slotOpenApplication(QStringLiteral("Shop"), QString(), QStringList(),
        QStringLiteral("shop.example.org/%langid%"), true, QSize());
    QCOMPARE(urls.urls,
        QStringList {
            QStringLiteral("http://shop.example.org/") + VLanguage::current().langIsoCode() });

    // With one: the program runs with its arguments, and no URL opens.
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    m_main->slotOpenApplication(QStringLiteral("Shop"), QStringLiteral("touch"),
        QStringList { marker }, QStringLiteral("shop.example.org"), true, QSize());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    QCOMPARE(urls.urls.size(), 1);
}

void tst_VorlynMainLinks::panelRequestBringsTheWindowUp_data()
{
    QTest::addColumn<bool>("activate");
    QTest::newRow("activate") << true;
    QTest::newRow("keep the focus") << false;
}

void tst_VorlynMainLinks::panelRequestBringsTheWindowUp()
{
    QFETCH(bool, activate);
    makeMain();
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    field->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, 30000);
    m_main->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(m_main->windowState() & Qt::WindowMinimized, 30000);

    m_main->slotOpenPanel(VComponentCommunication::vvpVoip, activate);

    QVERIFY(m_main->isVisible());
    QVERIFY(!(m_main->windowState() & Qt::WindowMinimized));
    if (activate) {
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isActiveWindow(), 30000);
    } else {
        QTest::qWait(200);
        QCOMPARE(QApplication::focusWidget(), field);
    }
}

void tst_VorlynMainLinks::lostPasswordDialogConnectsToTheLoginServer()
{
    makeMain();
    bool connected = false;
    whenModalShows<VorlynLostpassword>([&connected](VorlynLostpassword *dialog) {
        connected = QTest::qWaitFor(
            [] { return VCommMain::instance().isConnectedToLoginServer(); }, 10000);
        dialog->reject();
    });
    m_main->slotLostPassword(QNetworkProxy(QNetworkProxy::NoProxy));
    QVERIFY(connected);
    QVERIFY(!VCommMain::instance().isOnline());
}

void tst_VorlynMainLinks::pluginsAreUnloadedOneOrAll()
{
    // Two of the loader's test plug-ins installed beside the (private copy of the) program.
    const QString folder = VDir::applicationsPluginPath();
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file :
        { QStringLiteral("libvorlynChat.so"), QStringLiteral("libvorlynSms.so") }) {
        const QString built = qEnvironmentVariable("TST_APP_PLUGIN_DIR") + QLatin1Char('/') + file;
        QFile::remove(folder + QLatin1Char('/') + file);
        QFile::remove(folder + QLatin1Char('/') + file + QStringLiteral(".info"));
        QVERIFY2(QFile::copy(built, folder + QLatin1Char('/') + file), qPrintable(built));
        QVERIFY(QFile::copy(built + QStringLiteral(".info"),
            folder + QLatin1Char('/') + file + QStringLiteral(".info")));
    }
    makeMain();
    QVERIFY(VBaseUserModel::initialize(QString::number(LinksUserId)));
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    loader->loadPlugins(true);
    QVERIFY(loader->isPluginLoaded(4));
    QVERIFY(loader->isPluginLoaded(18));

    // One plug-in on the bus's request; an id that is not loaded changes nothing.
    VComponentCommunication::emitUnloadPlugin(4);
    QVERIFY(!loader->isPluginLoaded(4));
    QVERIFY(loader->isPluginLoaded(18));
    VComponentCommunication::emitUnloadPlugin(99);
    QVERIFY(loader->isPluginLoaded(18));

    // After a logout: all of them, and the user's store is closed.
    m_main->slotUnloadPlugins();
    QVERIFY(!loader->isPluginLoaded(18));
    QVERIFY(!VBaseUserModel::currentUser().isValid());
}

QTEST_MAIN(tst_VorlynMainLinks)
#include "tst_vorlynmainlinks.moc"
