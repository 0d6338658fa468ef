// The browser window on the real web engine, against pages of a small HTTP server on
// 127.0.0.1: its optional bars, the tool bar driving the history, and closing.

#include "vbrowser.h"
#include "vstatusbar.h"
#include "vtoolbar.h"
#include "vwebbrowser.h"
#include "webtestserver.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using webtestserver::WebTestServer;

class tst_VBrowser : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();

    void hasTheBarsAskedFor_data();
    void hasTheBarsAskedFor();
    void toolBarDrivesTheHistory();
    void closingDeletesTheWindow();

private:
    WebTestServer *m_server = nullptr;
};

void tst_VBrowser::initTestCase()
{
    m_server = new WebTestServer(this);
    QVERIFY(m_server->isListening());
    m_server->setPage("/one.html", "<html><body>page one</body></html>");
    m_server->setPage("/two.html", "<html><body>page two</body></html>");
}

void tst_VBrowser::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VBrowser::hasTheBarsAskedFor_data()
{
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<bool>("statusBar");
    QTest::newRow("both") << true << true;
    QTest::newRow("tool bar") << true << false;
    QTest::newRow("status bar") << false << true;
    QTest::newRow("none") << false << false;
}

void tst_VBrowser::hasTheBarsAskedFor()
{
    QFETCH(bool, toolBar);
    QFETCH(bool, statusBar);

    VBrowser window(toolBar, statusBar);
    QVERIFY(window.webBrowser());
    QCOMPARE(window.findChild<VToolBar *>() != nullptr, toolBar);
    QCOMPARE(window.findChild<VStatusBar *>() != nullptr, statusBar);
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));

    // Top to bottom: tool bar, browser, status bar, without margins.
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect page = window.webBrowser()->geometry();
    QCOMPARE(page.top(), toolBar ? window.findChild<VToolBar *>()->geometry().bottom() + 1 : 0);
    QCOMPARE(page.bottom(),
        statusBar ? window.findChild<VStatusBar *>()->geometry().top() - 1 : window.height() - 1);
    QCOMPARE(page.width(), window.width());

    VBrowser plain;
    QVERIFY(plain.findChild<VToolBar *>());
    QVERIFY(plain.findChild<VStatusBar *>());
}

void tst_VBrowser::toolBarDrivesTheHistory()
{
    VBrowser window;
    window.show();
    VToolBar *bar = window.findChild<VToolBar *>();
    QAction *back = bar->backwardPeanutAction();
    QAction *forward = bar->forwardPeanutAction();
    QAction *refresh = bar->refreshPeanutAction();
    QVERIFY(back && forward && refresh);
    VWebBrowser *browser = window.webBrowser();
    QSignalSpy finished(browser, &VWebBrowser::soonLoadFinished);

    window.setUrl(m_server->address(QStringLiteral("/one.html")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    window.setUrl(m_server->address(QStringLiteral("/two.html")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(back->isEnabled(), 30000);

    back->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    QCOMPARE(browser->location(), m_server->url(QStringLiteral("/one.html")));
    QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!back->isEnabled(), 30000);

    forward->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 20000);
    QCOMPARE(browser->location(), m_server->url(QStringLiteral("/two.html")));
    QTRY_VERIFY_WITH_TIMEOUT(!forward->isEnabled(), 30000);

    const qsizetype asked = m_server->requestsFor("/two.html").size();
    refresh->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 5, 20000);
    QCOMPARE(m_server->requestsFor("/two.html").size(), asked + 1);
}

void tst_VBrowser::closingDeletesTheWindow()
{
    QPointer<VBrowser> window = new VBrowser;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
}

QTEST_MAIN(tst_VBrowser)
#include "tst_vbrowser.moc"
