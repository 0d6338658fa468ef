// The embedded web browser on the real web engine, against pages of a small HTTP server on
// 127.0.0.1: loading and its one report, refused and announced navigations, the program's own
// links, history, new windows, HTML shown through the private file, and POST navigations.

#include "vwebbrowser.h"
#include "webtestserver.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace vorlyn;
using webtestserver::WebTestServer;

namespace tst_vwebbrowser_helpers {

// Catches what the program hands to the desktop's web browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void openUrl(const QUrl &url) { urls << url; }
};

// Refuses every navigation whose text is in its list, connected directly as the receivers of
// the program do; records every announced navigation.
class Gate : public QObject
{
    Q_OBJECT

public:
    QStringList refuse;
    QStringList announced;
    QUrl rewriteTo;

public Q_SLOTS:
    void beforeNavigate(QUrl &url, bool &cancel)
    {
        announced << url.toString();
        if (refuse.contains(url.toString()))
            cancel = true;
        if (!rewriteTo.isEmpty())
            url = rewriteTo;
    }
};

} // namespace tst_vwebbrowser_helpers

using namespace tst_vwebbrowser_helpers;

class tst_VWebBrowser : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void makesNoEngineBeforeAPageIsShown();
    void preparingTooLateOnlyWarns();
    void reportsEachLoadOnce_data();
    void reportsEachLoadOnce();
    void stopDuringALoadReportsTheFailureOnce();
    void announcesNavigationsAndFollowsTheVeto_data();
    void announcesNavigationsAndFollowsTheVeto();
    void programLinksThatNobodyTakesGoNowhere();
    void changedAddressIsOnlyReported();
    void backAndForwardFollowTheHistory();
    void newWindows_data();
    void newWindows();
    void htmlIsShownFromOnePrivateFile();
    void emptyHtmlGoesStraightIntoThePage();
    void shownHtmlCannotReadLocalFiles();
    void htmlFolderGoesWithTheBrowser();
    void navigationWithPostSendsBodyAndContentType();
    void cleanupTestCase();

private:
    static QWebEngineView *engineOf(VWebBrowser &browser);
    static void runScript(VWebBrowser &browser, const QString &script);
    // Loads the URL and waits for its one report; returns the reported value.
    static bool load(VWebBrowser &browser, const QUrl &url);

    WebTestServer *m_server = nullptr;
    UrlCatcher m_catcher;
};

void tst_VWebBrowser::initTestCase()
{
    m_server = new WebTestServer(this);
    QVERIFY(m_server->isListening());
    m_server->setPage("/a.html", "<html><head><title>A</title></head><body>page a</body></html>");
    m_server->setPage("/b.html", "<html><head><title>B</title></head><body>page b</body></html>");
    m_server->setPage("/c.html", "<html><head><title>C</title></head><body>page c</body></html>");
    m_server->setPage("/slow.html", "<html><body>slow</body></html>");
    m_server->setPage("/links.html",
        "<html><body>"
        "<a id='l1' href='vorlyn://startadressbook/'>1</a>"
        "<a id='l2' href='vorlyn://startadressbook'>2</a>"
        "<a id='l3' href='vorlyn://startadressbook/?x=1'>3</a>"
        "<a id='l4' href='/b.html'>4</a>"
        "<a id='l5' href='/a%20b.html'>5</a>"
        "<a id='blank' href='/c.html' target='_blank'>6</a>"
        "</body></html>");
    m_server->setPage("/a%20b.html", "<html><body>blank in name</body></html>");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_catcher, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &m_catcher, "openUrl");
}

void tst_VWebBrowser::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    m_catcher.urls.clear();
}

void tst_VWebBrowser::cleanup()
{
    // Deleting one window may delete others that it owns.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

QWebEngineView *tst_VWebBrowser::engineOf(VWebBrowser &browser)
{
    return browser.findChild<QWebEngineView *>();
}

void tst_VWebBrowser::runScript(VWebBrowser &browser, const QString &script)
{
    QWebEngineView *view = engineOf(browser);
    QVERIFY(view);
    bool done = false;
    view->page()->runJavaScript(script, [&done](const QVariant &) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

bool tst_VWebBrowser::load(VWebBrowser &browser, const QUrl &url)
{
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.navigate(url);
    if (!finished.wait(20000))
        return false;
    return finished.first().first().toBool();
}

void tst_VWebBrowser::makesNoEngineBeforeAPageIsShown()
{
    VWebBrowser browser;
    browser.show();
    browser.back();
    browser.forward();
    browser.refresh();
    browser.stop();
    browser.setBlockNewWindow(true);
    QVERIFY(browser.blockNewWindow());
    QVERIFY(browser.pluginsEnabled());
    browser.setPluginsEnabled(false);
    QVERIFY(browser.pluginsEnabled());
    QVERIFY(browser.html().isEmpty());
    QVERIFY(browser.location().isEmpty());
    QVERIFY(!engineOf(browser));

    QVERIFY(load(browser, m_server->url(QStringLiteral("/a.html"))));
    QVERIFY(engineOf(browser));
    QCOMPARE(browser.location(), m_server->url(QStringLiteral("/a.html")));
}

void tst_VWebBrowser::preparingTooLateOnlyWarns()
{
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("Too late: the application object exists already")));
    VWebBrowser::prepareApplication();
    // The scheme registered before the application still works.
    VWebBrowser browser;
    browser.show();
    QVERIFY(load(browser, m_server->url(QStringLiteral("/links.html"))));
    Gate gate;
    connect(&browser, &VWebBrowser::signalBeforeNavigate, &gate, &Gate::beforeNavigate,
        Qt::DirectConnection);
    runScript(browser, QStringLiteral("document.getElementById('l2').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(
        gate.announced, QStringList { QStringLiteral("vorlyn://startadressbook") }, 20000);
}

void tst_VWebBrowser::reportsEachLoadOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");

    QTest::newRow("page") << "/a.html" << true << "page a";
    QTest::newRow("encoded name") << "/a%20b.html" << true << "blank in name";
    QTest::newRow("not found") << "/missing.html" << false << "Not here";
}

void tst_VWebBrowser::reportsEachLoadOnce()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, shown);

    VWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    QSignalSpy completed(&browser, &VWebBrowser::signalNavigateComplete);
    const QUrl url = m_server->url(path);
    browser.navigate(url.toString(QUrl::FullyEncoded));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), ok);
    QVERIFY(browser.html().contains(shown));
    QCOMPARE(browser.location(), url);
    QVERIFY(!completed.isEmpty());
    QCOMPARE(completed.last().first().toString(), url.toString());

    // A later page gets its own single report; nothing more came for the first.
    QVERIFY(load(browser, m_server->url(QStringLiteral("/b.html"))));
    QCOMPARE(finished.size(), 2);
}

void tst_VWebBrowser::stopDuringALoadReportsTheFailureOnce()
{
    m_server->holdBack("/slow.html");
    VWebBrowser browser;
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    QSignalSpy requested(m_server, &WebTestServer::requested);
    browser.navigate(m_server->url(QStringLiteral("/slow.html")));
    QTRY_VERIFY_WITH_TIMEOUT(!requested.isEmpty(), 20000);
    browser.stop();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().toBool(), false);
    m_server->release("/slow.html");
    browser.stop();

    QVERIFY(load(browser, m_server->url(QStringLiteral("/b.html"))));
    QCOMPARE(finished.size(), 2);
}

void tst_VWebBrowser::announcesNavigationsAndFollowsTheVeto_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shownPath");

    QTest::newRow("program link") << "l1"
                                  << "vorlyn://startadressbook/" << true << "/links.html";
    QTest::newRow("program link as written, without slash")
        << "l2"
        << "vorlyn://startadressbook" << true << "/links.html";
    QTest::newRow("program link with query")
        << "l3"
        << "vorlyn://startadressbook/?x=1" << true << "/links.html";
    QTest::newRow("web link refused") << "l4"
                                      << "/b.html" << true << "/links.html";
    QTest::newRow("web link followed") << "l4"
                                       << "/b.html" << false << "/b.html";
    QTest::newRow("encoded web link followed") << "l5"
                                               << "/a b.html" << false << "/a%20b.html";
}

void tst_VWebBrowser::announcesNavigationsAndFollowsTheVeto()
{
    QFETCH(QString, link);
    QFETCH(QString, announced);
    QFETCH(bool, refused);
    QFETCH(QString, shownPath);

    VWebBrowser browser;
    browser.show();
    Gate gate;
    connect(&browser, &VWebBrowser::signalBeforeNavigate, &gate, &Gate::beforeNavigate,
        Qt::DirectConnection);
    QVERIFY(load(browser, m_server->url(QStringLiteral("/links.html"))));
    const QString expected
        = announced.startsWith(QLatin1Char('/')) ? m_server->address(announced) : announced;
    if (refused)
        gate.refuse << expected;
    gate.announced.clear();

    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    runScript(browser, QStringLiteral("document.getElementById('%1').click()").arg(link));
    QTRY_VERIFY_WITH_TIMEOUT(!gate.announced.isEmpty(), 20000);
    QCOMPARE(gate.announced.first(), expected);
    if (!refused) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(finished.first().first().toBool());
    }
    // Another page as a marker: a refused navigation left no report of its own behind.
    QVERIFY(load(browser, m_server->url(QStringLiteral("/c.html"))));
    QCOMPARE(finished.size(), refused ? 1 : 2);
    browser.back();
    QTRY_COMPARE_WITH_TIMEOUT(browser.location(), m_server->url(shownPath), 20000);
}

void tst_VWebBrowser::programLinksThatNobodyTakesGoNowhere()
{
    VWebBrowser browser;
    browser.show();
    QVERIFY(load(browser, m_server->url(QStringLiteral("/links.html"))));
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    Gate gate;
    connect(&browser, &VWebBrowser::signalBeforeNavigate, &gate, &Gate::beforeNavigate,
        Qt::DirectConnection);
    runScript(browser, QStringLiteral("document.getElementById('l1').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(gate.announced.size(), 1, 20000);
    QVERIFY(load(browser, m_server->url(QStringLiteral("/c.html"))));
    QCOMPARE(finished.size(), 1);
    browser.back();
    QTRY_COMPARE_WITH_TIMEOUT(
        browser.location(), m_server->url(QStringLiteral("/links.html")), 20000);
    QVERIFY(browser.html().contains(QStringLiteral("startadressbook")));
    QVERIFY(m_catcher.urls.isEmpty());
}

void tst_VWebBrowser::changedAddressIsOnlyReported()
{
    VWebBrowser browser;
    browser.show();
    Gate gate;
    gate.rewriteTo = m_server->url(QStringLiteral("/c.html"));
    connect(&browser, &VWebBrowser::signalBeforeNavigate, &gate, &Gate::beforeNavigate,
        Qt::DirectConnection);
    const qsizetype asked = m_server->requestsFor("/c.html").size();
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("BeforeNavigate2 not implemented")));
    QVERIFY(load(browser, m_server->url(QStringLiteral("/a.html"))));
    QCOMPARE(gate.announced, QStringList { m_server->address(QStringLiteral("/a.html")) });
    QCOMPARE(browser.location(), m_server->url(QStringLiteral("/a.html")));
    QCOMPARE(m_server->requestsFor("/c.html").size(), asked);
}

void tst_VWebBrowser::backAndForwardFollowTheHistory()
{
    VWebBrowser browser;
    browser.show();
    QSignalSpy canBack(&browser, &VWebBrowser::signalCanGoBack);
    QSignalSpy canForward(&browser, &VWebBrowser::signalCanGoForward);
    const QUrl a = m_server->url(QStringLiteral("/a.html"));
    const QUrl b = m_server->url(QStringLiteral("/b.html"));
    QVERIFY(load(browser, a));
    QCOMPARE(canBack.last().first().toBool(), false);
    QCOMPARE(canForward.last().first().toBool(), false);
    QVERIFY(load(browser, b));
    QTRY_COMPARE_WITH_TIMEOUT(canBack.last().first().toBool(), true, 30000);

    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.back();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(browser.location(), a);
    QTRY_COMPARE_WITH_TIMEOUT(canBack.last().first().toBool(), false, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(canForward.last().first().toBool(), true, 30000);

    browser.forward();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QCOMPARE(browser.location(), b);
    QTRY_COMPARE_WITH_TIMEOUT(canForward.last().first().toBool(), false, 30000);
    QVERIFY(browser.html().contains(QStringLiteral("page b")));

    browser.refresh();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    QCOMPARE(m_server->requestsFor("/b.html").size() >= 2, true);
}

void tst_VWebBrowser::newWindows_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("toDesktop");

    const QString open = QStringLiteral("window.open('%1')");
    const QString click = QStringLiteral("document.getElementById('blank').click()");
    QTest::newRow("blocked, script") << true << open.arg("/c.html") << "/c.html" << false;
    QTest::newRow("blocked, link") << true << click << "/c.html" << false;
    QTest::newRow("allowed, script") << false << open.arg("/c.html") << "/c.html" << true;
    QTest::newRow("allowed, link") << false << click << "/c.html" << true;
    QTest::newRow("allowed, not a web page") << false << open.arg("about:blank") << "" << false;
    QTest::newRow("allowed, mail address")
        << false << open.arg("mailto:someone@example.org") << "mailto:someone@example.org" << true;
    QTest::newRow("allowed, file transfer address")
        << false << open.arg("ftp://127.0.0.1/file.txt") << "" << false;
}

void tst_VWebBrowser::newWindows()
{
    QFETCH(bool, block);
    QFETCH(QString, script);
    QFETCH(QString, target);
    QFETCH(bool, toDesktop);

    VWebBrowser browser;
    browser.show();
    browser.setBlockNewWindow(block);
    const QUrl links = m_server->url(QStringLiteral("/links.html"));
    QVERIFY(load(browser, links));
    const QWidgetList before = QApplication::topLevelWidgets();
    QSignalSpy doNavigate(&browser, &VWebBrowser::signalDoNavigate);
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    runScript(browser, script);

    if (block) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(doNavigate.size(), 1);
        QCOMPARE(browser.location(), m_server->url(target));
    } else if (toDesktop) {
        QTRY_COMPARE_WITH_TIMEOUT(m_catcher.urls.size(), 1, 20000);
        QCOMPARE(m_catcher.urls.first(),
            target.startsWith(QLatin1Char('/')) ? m_server->url(target) : QUrl(target));
    }
    // Whatever came of it: the page of the browser is the only one, and no window appeared.
    QVERIFY(load(browser, m_server->url(QStringLiteral("/a.html"))));
    QCOMPARE(QApplication::topLevelWidgets(), before);
    QCOMPARE(m_catcher.urls.size(), toDesktop ? 1 : 0);
    if (!block)
        QVERIFY(doNavigate.isEmpty());
}

void tst_VWebBrowser::htmlIsShownFromOnePrivateFile()
{
    VWebBrowser browser;
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.setHtml(QStringLiteral("<html><body><p>first text</p></body></html>"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    QVERIFY(browser.html().contains(QStringLiteral("first text")));

    const QUrl location = browser.location();
    QVERIFY(location.isLocalFile());
    const QFileInfo file(location.toLocalFile());
    QVERIFY(QRegularExpression(QStringLiteral("^vorlynwb[0-9a-f]{32}\\.html$"))
                .match(file.fileName())
                .hasMatch());
    const QFileInfo folder(file.absolutePath());
    QCOMPARE(folder.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QCOMPARE(folder.permissions() & others, QFile::Permissions());
    QCOMPARE(folder.permissions() & owner, owner);
    // The page itself: read and written by the user only.
    QCOMPARE(file.permissions() & (others | QFile::ExeOwner), QFile::Permissions());
    QCOMPARE(file.permissions() & (QFile::ReadOwner | QFile::WriteOwner),
        QFile::ReadOwner | QFile::WriteOwner);

    browser.setHtml(QStringLiteral("<html><body><p>second text \u00e4</p></body></html>"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QCOMPARE(browser.location(), location);
    QVERIFY(browser.html().contains(QStringLiteral("second text \u00e4")));
    QFile written(file.absoluteFilePath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QStringLiteral("second text \u00e4")));
    QCOMPARE(QDir(folder.absoluteFilePath()).entryList(QDir::Files).size(), 1);
}

void tst_VWebBrowser::emptyHtmlGoesStraightIntoThePage()
{
    VWebBrowser browser;
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.setHtml(QStringLiteral("<p>shown before</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    browser.setHtml(QString());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QVERIFY(!browser.html().contains(QStringLiteral("shown before")));
    QVERIFY(!browser.location().isLocalFile());

    // A later text is shown from the file again.
    browser.setHtml(QStringLiteral("<p>shown after</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    QVERIFY(browser.location().isLocalFile());
    QVERIFY(browser.html().contains(QStringLiteral("shown after")));
}

void tst_VWebBrowser::shownHtmlCannotReadLocalFiles()
{
    QTemporaryDir home;
    const QString secret = home.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the secret");
    file.close();
    const QString address = QUrl::fromLocalFile(secret).toString(QUrl::FullyEncoded);

    VWebBrowser browser;
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.setHtml(
        QStringLiteral("<html><body><p id='r'>untouched</p><script>"
                       "var r = 'nothing';"
                       "try { var x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send();"
                       " r = 'read ' + x.responseText; } catch (e) { r = 'refused'; }"
                       "document.getElementById('r').textContent = r;"
                       "</script></body></html>")
            .arg(address));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    const QString html = browser.html();
    QVERIFY2(html.contains(QStringLiteral(">refused<")), qPrintable(html));
    QVERIFY(!html.contains(QStringLiteral("the secret")));
}

void tst_VWebBrowser::htmlFolderGoesWithTheBrowser()
{
    auto *browser = new VWebBrowser;
    browser->show();
    QSignalSpy finished(browser, &VWebBrowser::soonLoadFinished);
    browser->setHtml(QStringLiteral("<p>short life</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    const QString folder = QFileInfo(browser->location().toLocalFile()).absolutePath();
    QVERIFY(QFileInfo::exists(folder));
    delete browser;
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 30000);
}

void tst_VWebBrowser::navigationWithPostSendsBodyAndContentType()
{
    VWebBrowser browser;
    browser.show();
    QSignalSpy finished(&browser, &VWebBrowser::soonLoadFinished);
    browser.setNavigation(m_server->url(QStringLiteral("/a.html")).toString(),
        QByteArrayLiteral("name=Anna+B&city=K%C3%B6ln"),
        QStringLiteral("application/x-www-form-urlencoded"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    const QList<webtestserver::Request> posts = m_server->requestsFor("/a.html");
    QVERIFY(!posts.isEmpty());
    const webtestserver::Request &post = posts.last();
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.body, QByteArray("name=Anna+B&city=K%C3%B6ln"));
    QCOMPARE(post.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(browser.html().contains(QStringLiteral("page a")));
}

void tst_VWebBrowser::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("ftp"));
}

QTEST_MAIN(tst_VWebBrowser)
#include "tst_vwebbrowser.moc"
