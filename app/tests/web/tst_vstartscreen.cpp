// The start screen on the real web engine: its page comes from a small HTTP server on
// 127.0.0.1; the three program links open features through the feature launcher, every other
// address stays with the page; the check box writes the "don't show again" setting; the
// greeting follows the signed-in user's nickname from the contact store.

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vlabel.h"
#include "vlanguage.h"
#include "vsettings.h"
#include "vstartscreen.h"
#include "vwebbrowser.h"
#include "webtestserver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace vorlyn;
using webtestserver::WebTestServer;

class tst_VStartScreen : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadsThePageWithPlaceholdersReplaced_data();
    void loadsThePageWithPlaceholdersReplaced();
    void programLinksOpenFeatures_data();
    void programLinksOpenFeatures();
    void checkBoxWritesAndRemovesTheSetting_data();
    void checkBoxWritesAndRemovesTheSetting();
    void greetingShowsTheNicknameLiterally_data();
    void greetingShowsTheNicknameLiterally();
    void greetingFollowsTheContactStore();
    void isAFixedWindowThatGoesWhenClosed();

private:
    // Makes a start screen on the page and waits until it is loaded.
    VStartScreen *open(const QString &path, int id = 7);
    static void runScript(VStartScreen *screen, const QString &script);
    static QString shownGreeting(VStartScreen *screen);

    WebTestServer *m_server = nullptr;
    VContact m_me;
};

void tst_VStartScreen::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8901")));
    m_me = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    VContact::setCurrentUser(m_me, QStringLiteral("8901"));
    m_server = new WebTestServer(this);
    QVERIFY(m_server->isListening());
    m_server->setPage("/start.html",
        "<html><body><p>welcome</p>"
        "<a id='book' href='vorlyn://startadressbook/'>book</a>"
        "<a id='search' href='vorlyn://startsearching/'>search</a>"
        "<a id='widget' href='vorlyn://startwidget/'>widget</a>"
        "<a id='noslash' href='vorlyn://startadressbook'>no slash</a>"
        "<a id='query' href='vorlyn://startadressbook/?from=start'>query</a>"
        "<a id='upper' href='vorlyn://startwidget/Extra'>other path</a>"
        "<a id='web' href='/other.html'>other page</a>"
        "</body></html>");
    m_server->setPage("/other.html", "<html><body>other page</body></html>");
}

void tst_VStartScreen::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    VBaseUserModel::setValue(m_me, QStringLiteral("Anna"), Vo::NicknameRole);
    VLanguage::setCurrent(VLanguage(3079));
}

void tst_VStartScreen::cleanup()
{
    // Deleting one window may delete others that it owns.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    VSettings(QStringLiteral("vorlyn"), UserScope).remove(QStringLiteral("startscreen"));
}

void tst_VStartScreen::cleanupTestCase()
{
    VContact::setCurrentUser(VContact(), QString());
    VBaseUserModel::cleanup();
}

VStartScreen *tst_VStartScreen::open(const QString &path, int id)
{
    auto *screen = new VStartScreen(m_server->address(path), id);
    QSignalSpy finished(screen->m_form.webBrowser, &VWebBrowser::soonLoadFinished);
    screen->show();
    if (!finished.wait(20000))
        return nullptr;
    return screen;
}

void tst_VStartScreen::runScript(VStartScreen *screen, const QString &script)
{
    auto *view = screen->m_form.webBrowser->findChild<QWebEngineView *>();
    QVERIFY(view);
    bool done = false;
    view->page()->runJavaScript(script, [&done](const QVariant &) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

QString tst_VStartScreen::shownGreeting(VStartScreen *screen)
{
    QTextDocument document;
    document.setHtml(screen->m_nicknameLabel->text());
    return document.toPlainText();
}

void tst_VStartScreen::loadsThePageWithPlaceholdersReplaced_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QByteArray>("requested");

    QTest::newRow("no placeholder") << "/start.html?x=1" << QByteArray("/start.html?x=1");
    QTest::newRow("both") << "/start.html?country=$COUNTRYIC&lang=$LANGUAGEIC"
                          << QByteArray("/start.html?country=at&lang=de");
    QTest::newRow("each several times")
        << "/start.html?a=$LANGUAGEIC&b=$COUNTRYIC&c=$LANGUAGEIC&d=$COUNTRYIC"
        << QByteArray("/start.html?a=de&b=at&c=de&d=at");
    QTest::newRow("only in capitals") << "/start.html?c=$countryic&l=$LanguageIC"
                                      << QByteArray("/start.html?c=$countryic&l=$LanguageIC");
}

void tst_VStartScreen::loadsThePageWithPlaceholdersReplaced()
{
    QFETCH(QString, given);
    QFETCH(QByteArray, requested);

    const qsizetype before = m_server->requestsFor("/start.html").size();
    VStartScreen *screen = open(given);
    QVERIFY(screen);
    const QList<webtestserver::Request> asked = m_server->requestsFor("/start.html");
    QCOMPARE(asked.size(), before + 1);
    QCOMPARE(asked.last().target, requested);
    QVERIFY(screen->m_form.webBrowser->html().contains(QStringLiteral("welcome")));
    QVERIFY(screen->m_form.webBrowser->blockNewWindow());
}

void tst_VStartScreen::programLinksOpenFeatures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("shownPath");

    const QString click = QStringLiteral("document.getElementById('%1').click()");
    QTest::newRow("address book") << click.arg("book") << "addressbook"
                                  << "/start.html";
    QTest::newRow("search") << click.arg("search") << "search"
                            << "/start.html";
    QTest::newRow("web widget") << click.arg("widget") << "widget"
                                << "/start.html";
    QTest::newRow("web widget from a new window")
        << QStringLiteral("window.open('vorlyn://startwidget/')") << "widget"
        << "/start.html";
    QTest::newRow("without the closing slash") << click.arg("noslash") << ""
                                               << "/start.html";
    QTest::newRow("with a query") << click.arg("query") << ""
                                  << "/start.html";
    QTest::newRow("with another path") << click.arg("upper") << ""
                                       << "/start.html";
    QTest::newRow("web page") << click.arg("web") << ""
                              << "/other.html";
}

void tst_VStartScreen::programLinksOpenFeatures()
{
    QFETCH(QString, script);
    QFETCH(QString, feature);
    QFETCH(QString, shownPath);

    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy addressBook(launcher, &VComponentLauncher::openAdressManager);
    QSignalSpy search(launcher, &VComponentLauncher::openSearchContactDialog);
    QSignalSpy widget(launcher, &VComponentLauncher::openWebWidget);
    VStartScreen *screen = open(QStringLiteral("/start.html"));
    QVERIFY(screen);
    VWebBrowser *browser = screen->m_form.webBrowser;
    QStringList announced;
    connect(browser, &VWebBrowser::signalBeforeNavigate, this,
        [&announced](QUrl &url, bool &) { announced << url.toString(); });
    QSignalSpy finished(browser, &VWebBrowser::soonLoadFinished);
    const qsizetype windows = QApplication::topLevelWidgets().size();
    runScript(screen, script);
    QTRY_VERIFY_WITH_TIMEOUT(!announced.isEmpty(), 20000);

    if (shownPath == QLatin1String("/other.html")) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(browser->location(), m_server->url(shownPath));
    }
    // The page's own marker navigation: whatever the link did has happened before it.
    runScript(screen, QStringLiteral("document.title = 'checked'"));
    QTRY_COMPARE_WITH_TIMEOUT(
        addressBook.size(), feature == QLatin1String("addressbook") ? 1 : 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(search.size(), feature == QLatin1String("search") ? 1 : 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(widget.size(), feature == QLatin1String("widget") ? 1 : 0, 30000);
    if (!addressBook.isEmpty())
        QVERIFY(!addressBook.first().first().value<VContact>().isValid());
    if (!search.isEmpty()) {
        QCOMPARE(search.first().at(0).toBool(), true);
        QCOMPARE(search.first().at(1).toBool(), false);
    }
    QCOMPARE(browser->location(), m_server->url(shownPath));
    // The screen stays open after a link.
    QVERIFY(screen->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void tst_VStartScreen::checkBoxWritesAndRemovesTheSetting_data()
{
    QTest::addColumn<bool>("byLabel");
    QTest::newRow("the box") << false;
    QTest::newRow("its text") << true;
}

void tst_VStartScreen::checkBoxWritesAndRemovesTheSetting()
{
    QFETCH(bool, byLabel);

    auto *screen = new VStartScreen(m_server->address(QStringLiteral("/start.html")), 42);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCheckBox *box = screen->m_form.checkBox;
    const auto click = [&] {
        if (byLabel)
            QTest::mouseClick(screen->m_form.label, Qt::LeftButton);
        else
            QTest::mouseClick(box, Qt::LeftButton);
    };
    const QString key = QStringLiteral("startscreen/nostartscreen");

    click();
    QVERIFY(box->isChecked());
    QCOMPARE(VSettings(QStringLiteral("vorlyn"), UserScope).value(key), QVariant(42));

    click();
    QVERIFY(!box->isChecked());
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    QVERIFY(!settings.contains(key));
    QVERIFY(!settings.value(key).isValid());
}

void tst_VStartScreen::greetingShowsTheNicknameLiterally_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<bool>("cut");

    QTest::newRow("plain") << "Anna" << false;
    QTest::newRow("mark-up characters") << "<b>&" << false;
    QTest::newRow("an entity") << "<b>&amp; Co" << false;
    QTest::newRow("too long") << QString(200, QLatin1Char('W')) << true;
    QTest::newRow("too long, mark-up at the cut")
        << QString(60, QLatin1Char('W')) + QString(80, QLatin1Char('&')) << true;
}

void tst_VStartScreen::greetingShowsTheNicknameLiterally()
{
    QFETCH(QString, nickname);
    QFETCH(bool, cut);

    QVERIFY(VBaseUserModel::setValue(m_me, nickname, Vo::NicknameRole));
    auto *screen = new VStartScreen(m_server->address(QStringLiteral("/start.html")), 1);
    const QString greeting = QStringLiteral("Hello ") + nickname;
    QCOMPARE(screen->windowTitle(), greeting);
    const QString shown = shownGreeting(screen);
    if (cut) {
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(greeting.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() < greeting.size());
    } else {
        QCOMPARE(shown, greeting);
    }
    QVERIFY(!screen->m_nicknameLabel->text().contains(QStringLiteral("<b>")));
}

void tst_VStartScreen::greetingFollowsTheContactStore()
{
    auto *screen = new VStartScreen(m_server->address(QStringLiteral("/start.html")), 1);
    QCOMPARE(shownGreeting(screen), QStringLiteral("Hello Anna"));
    QVERIFY(VBaseUserModel::setValue(m_me, QStringLiteral("Anni"), Vo::NicknameRole));
    QTRY_COMPARE_WITH_TIMEOUT(shownGreeting(screen), QStringLiteral("Hello Anni"), 30000);
    QCOMPARE(screen->windowTitle(), QStringLiteral("Hello Anni"));
}

void tst_VStartScreen::isAFixedWindowThatGoesWhenClosed()
{
    QPointer<VStartScreen> screen
        = new VStartScreen(m_server->address(QStringLiteral("/start.html")), 1);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->size(), QSize(550, 457));
    QCOMPARE(screen->minimumSize(), screen->maximumSize());
    QVERIFY(screen->m_form.checkBox->text().isEmpty());
    QCOMPARE(screen->m_form.label->text(),
        QStringLiteral("<span style=\"color:#ffffff\">Don\u00b4t show this screen at the next "
                       "start.</span>"));
    const QRect screenArea = screen->screen()->availableGeometry();
    QVERIFY(qAbs(screen->frameGeometry().center().x() - screenArea.center().x()) <= 2);
    screen->close();
    QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 30000);
}

QTEST_MAIN(tst_VStartScreen)
#include "tst_vstartscreen.moc"
