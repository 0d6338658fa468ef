#include "vaddcontactdialog.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vdir.h"
#include "vfont.h"
#include "vlabel.h"
#include "vlanguage.h"
#include "vorlynproductad.h"
#include "vorlynproductadmessage.h"
#include "vorlynproductadmessageapp.h"
#include "vorlynproductadmessageweb.h"
#include "vorlynproductadview.h"
#include "vorlynutilities.h"
#include "vsettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

using namespace vorlyn;

namespace {

// Records what the feature launcher was asked to open, as "request:argument".
class ProductAdLauncherLog : public QObject
{
public:
    ProductAdLauncherLog()
    {
        VComponentLauncher *launcher = VComponentLauncher::instance();
        connect(launcher, &VComponentLauncher::openPayment, this,
            [this](VComponentLauncher::PaymentDestination d) { add("payment", int(d)); });
        connect(launcher, &VComponentLauncher::openSettingsDialog, this,
            [this](int page) { add("settings", page); });
        connect(launcher, &VComponentLauncher::openMultiMessageChat, this,
            [this](const VContactList &list) { add("multimessage", int(list.size())); });
        connect(launcher, &VComponentLauncher::openWebfolder, this,
            [this](const VContact &contact) { add("webfolder", contact.toLocalId()); });
    }
    void add(const char *request, int argument)
    {
        requests << QStringLiteral("%1:%2").arg(QLatin1String(request)).arg(argument);
    }
    QStringList requests;
};

// Catches the addresses handed to the desktop's browser.
class ProductAdUrlCatcher : public QObject
{
    Q_OBJECT

public:
    ProductAdUrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~ProductAdUrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class tst_VorlynProductAd : public QObject
{
    Q_OBJECT

public:
    // The parameter list is read once, early: the file must be there before the application.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("VORLYN_TEST_FASTAD"))
            return;
        // This run's program is a private copy: its parameter file concerns nobody else.
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        QFile params(program.canonicalFilePath().section(QLatin1Char('/'), 0, -2)
            + QStringLiteral("/params.txt"));
        if (params.open(QIODevice::WriteOnly))
            params.write("--fastad\n");
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tableHoldsEveryMessageOnce();
    void messageTextCarriesTheStripFont();
    void applicationMessagesRunTheirAction_data();
    void applicationMessagesRunTheirAction();
    void unknownActionsDoNothing_data();
    void unknownActionsDoNothing();
    void downloadsMessageOpensTheWebSite();
    void cancelledChatChoiceChoosesNobody();
    void webMessagesPointAtTheirTopic_data();
    void webMessagesPointAtTheirTopic();
    void infoPanelUrlKeepsValuesWhole_data();
    void infoPanelUrlKeepsValuesWhole();

    void firstSignInDrawsFromTheFullPool();
    void oneCycleShowsEveryMessageOnce();
    void signInWithinTheWaitShowsTheLastMessageAgain();
    void lastDisplayInTheFutureDelaysTheNextDraw();
    void waitsTheTimeOfTheStartParameters();
    void unknownPoolIdsAreSkipped_data();
    void unknownPoolIdsAreSkipped();
    void checkTimerDrawsOnceTheWaitIsOver();
    void signOutKeepsTheStateAndStopsTheTimer();
    void quickSignOutAndInStartsOneTimer();
    void advertiseRequests_data();
    void advertiseRequests();

    void switchedOffDrawsNothingAndHidesTheStrip();
    void stripShowsTheDrawnMessage();
    void clickingTheStripRunsTheAction();
    void closedStripStaysHiddenUntilTheNextDraw();
    void closedByUserIsKeptPerUser();

private:
    void signIn();
    void signOut();
    void setActive(bool active);
    QStringList storedPool() const;
    QVariant stored(const QString &key) const;
    void store(const QString &key, const QVariant &value);
    int drawOne();

    VorlynProductAd *m_ad = nullptr;
    QDateTime m_now;
};

void tst_VorlynProductAd::initTestCase()
{
    // A fixed moment a year away from the real one: a clock that is not injected would show.
    m_now = QDateTime(QDate(2031, 5, 4), QTime(12, 0));
    VFont::init();
    QCOMPARE(VorlynUtilities::hasStartParameter(QStringLiteral("--fastad")),
        qEnvironmentVariableIsSet("VORLYN_TEST_FASTAD"));
    // German, so that the language code in the addresses is not empty.
    VLanguage::setCurrent(1031, true);
    QCOMPARE(VLanguage::current().langIsoCode(), QStringLiteral("de"));
}

void tst_VorlynProductAd::init()
{
    QDir(VDir::settingsDataPath(false)).removeRecursively();
    VContact::setCurrentUser(VContact(3), QStringLiteral("123456"));
    m_ad = VorlynProductAd::instance();
    m_ad->setInitializeDelay(0);
    m_ad->setCheckInterval(10);
    // One day in both modes; only waitsTheTimeOfTheStartParameters tells them apart.
    m_ad->setWaitingTimes(86400, 86400);
    m_ad->setClock([this] { return m_now; });
}

void tst_VorlynProductAd::cleanup()
{
    delete m_ad;
    m_ad = nullptr;
}

void tst_VorlynProductAd::signIn()
{
    VComponentCommunication::emitSignIn(QStringLiteral("123456"));
    QTRY_VERIFY_WITH_TIMEOUT(m_ad->isCheckTimerRunning(), 30000);
}

void tst_VorlynProductAd::signOut()
{
    VComponentCommunication::emitSignOut();
}

void tst_VorlynProductAd::setActive(bool active)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QStringLiteral("generalsettings/isvorlynproductadactive"), active);
}

QStringList tst_VorlynProductAd::storedPool() const
{
    return stored(QStringLiteral("adpool")).toStringList();
}

QVariant tst_VorlynProductAd::stored(const QString &key) const
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    return settings.value(QStringLiteral("productad/") + key);
}

void tst_VorlynProductAd::store(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.setValue(QStringLiteral("productad/") + key, value);
}

// Moves the clock a day on, lets the rotator see it and draws.
int tst_VorlynProductAd::drawOne()
{
    m_now = m_now.addSecs(86400);
    if (!QMetaObject::invokeMethod(m_ad, "checkForAd"))
        return -2;
    VorlynProductAdMessage *message = m_ad->currentAd();
    return message ? message->id() : -1;
}

void tst_VorlynProductAd::tableHoldsEveryMessageOnce()
{
    QSet<int> ids;
    for (const VorlynProductAdMessage *message : m_ad->messages())
        ids.insert(message->id());
    QSet<int> expected;
    for (int id = 0; id <= 37; ++id) {
        if (id != 3)
            expected.insert(id);
    }
    QCOMPARE(m_ad->messages().size(), 37);
    QCOMPARE(ids, expected);
    for (const VorlynProductAdMessage *message : m_ad->messages()) {
        QVERIFY2(!message->icon().isNull(), qPrintable(QString::number(message->id())));
        QCOMPARE(message->icon().pixmap(24, 24).size(), QSize(24, 24));
    }
}

void tst_VorlynProductAd::messageTextCarriesTheStripFont()
{
    const QString open
        = VFont::htmlFontTag(VFont::VFontType(VFont::Gray) | VFont::Bold | VFont::Underlined, true);
    VorlynProductAdMessage *message = m_ad->findMessage(0);
    QVERIFY(message);
    QCOMPARE(message->text(),
        open + QStringLiteral("Unlimited calls with our flatrates") + QStringLiteral("</span>"));
    QVERIFY(m_ad->findMessage(37)->text().contains(
        QStringLiteral("start your vorlyn Discussion</span>")));
}

void tst_VorlynProductAd::applicationMessagesRunTheirAction_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("request");
    QTest::newRow("flat rates") << 0 << "payment:5";
    QTest::newRow("two free minutes") << 1 << "payment:4";
    QTest::newRow("forwarding page") << 2 << "settings:21";
    QTest::newRow("dispatch page") << 5 << "settings:22";
    QTest::newRow("dial-in page") << 16 << "settings:19";
    QTest::newRow("credit") << 20 << "payment:0";
    QTest::newRow("social networks") << 24 << "settings:13";
    QTest::newRow("messenger accounts") << 26 << "settings:12";
    QTest::newRow("multi message, nobody chosen") << 28 << "multimessage:0";
}

void tst_VorlynProductAd::applicationMessagesRunTheirAction()
{
    QFETCH(int, id);
    QFETCH(QString, request);
    ProductAdLauncherLog log;
    m_ad->findMessage(id)->excute();
    QCOMPARE(log.requests, QStringList { request });
}

void tst_VorlynProductAd::unknownActionsDoNothing_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("no action") << int(VorlynProductAdMessageApp::NoAction);
    QTest::newRow("above the table") << 6;
    QTest::newRow("far below") << -100;
}

void tst_VorlynProductAd::unknownActionsDoNothing()
{
    QFETCH(int, action);
    ProductAdLauncherLog log;
    ProductAdUrlCatcher urls;
    VorlynProductAdMessageApp message(
        99, QStringLiteral("x"), action, QUrl(QStringLiteral("https://example.org/")), {}, nullptr);
    message.excute();
    QVERIFY(log.requests.isEmpty());
    QVERIFY(urls.opened.isEmpty());

    // The filter message of the table is such a message.
    m_ad->findMessage(34)->excute();
    QVERIFY(log.requests.isEmpty());
    QVERIFY(urls.opened.isEmpty());
}

void tst_VorlynProductAd::downloadsMessageOpensTheWebSite()
{
    ProductAdUrlCatcher urls;
    m_ad->findMessage(29)->excute();
    QCOMPARE(urls.opened.size(), 1);
    const QUrl url = urls.opened.first();
    QCOMPARE(url.host(), VorlynProductAd::webSiteAddress().host());
    QCOMPARE(url.path(), QStringLiteral("/de/downloads/index"));
}

void tst_VorlynProductAd::cancelledChatChoiceChoosesNobody()
{
    using Single = void (VComponentLauncher::*)(const VCommunicationChannel &);
    using Multi = void (VComponentLauncher::*)(const QList<VCommunicationChannel> &);
    QSignalSpy single(VComponentLauncher::instance(), Single(&VComponentLauncher::openChat));
    QSignalSpy multi(VComponentLauncher::instance(), Multi(&VComponentLauncher::openChat));
    bool dialogSeen = false;
    QTimer::singleShot(0, this, [&dialogSeen] {
        auto *dialog = qobject_cast<VAddContactDialog *>(QApplication::activeModalWidget());
        dialogSeen = dialog && dialog->windowModality() == Qt::ApplicationModal;
        if (dialog)
            dialog->reject();
    });
    VorlynProductAdMessageApp message(
        99, QStringLiteral("x"), VorlynProductAdMessageApp::StartMultiChat, {}, {}, nullptr);
    message.excute();
    QVERIFY(dialogSeen);
    QCOMPARE(single.size(), 0);
    QCOMPARE(multi.size(), 0);
}

void tst_VorlynProductAd::webMessagesPointAtTheirTopic_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("topic");
    QTest::newRow("answerphone") << 6 << "voip";
    QTest::newRow("sms") << 18 << "sms";
    QTest::newRow("web folder") << 25 << "webfolder";
    QTest::newRow("audio conference") << 27 << "multichatvoice";
    QTest::newRow("video") << 30 << "videochatconference";
    QTest::newRow("file transfer") << 33 << "filetransfer";
    QTest::newRow("widget") << 36 << "widget";
    QTest::newRow("discussion") << 37 << "discussion";
}

void tst_VorlynProductAd::webMessagesPointAtTheirTopic()
{
    QFETCH(int, id);
    QFETCH(QString, topic);
    auto *message = qobject_cast<VorlynProductAdMessageWeb *>(m_ad->findMessage(id));
    QVERIFY(message);
    const QUrl url(message->url());
    QCOMPARE(url.scheme(), VorlynProductAdMessageWeb::infoPanelEndpoint().scheme());
    QCOMPARE(url.host(), VorlynProductAdMessageWeb::infoPanelEndpoint().host());
    QCOMPARE(url.path(), QStringLiteral("/infopanel/"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("thema")), topic);
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de"));
    QCOMPARE(query.queryItems().size(), 3);
    QCOMPARE(query.queryItems().at(0).first, QStringLiteral("thema"));
    QCOMPARE(query.queryItems().at(1).first, QStringLiteral("lang"));
    QCOMPARE(query.queryItems().at(2).first, QStringLiteral("mand"));
}

void tst_VorlynProductAd::infoPanelUrlKeepsValuesWhole_data()
{
    QTest::addColumn<QString>("topic");
    QTest::newRow("plain") << "voip";
    QTest::newRow("ampersand") << "a&mand=evil";
    QTest::newRow("hash and plus") << "x#y+z";
    QTest::newRow("percent") << "100%25";
    QTest::newRow("blank") << "two words";
}

void tst_VorlynProductAd::infoPanelUrlKeepsValuesWhole()
{
    QFETCH(QString, topic);
    const QUrl url(VorlynProductAdMessageWeb::infoPanelUrl(topic));
    QVERIFY(url.isValid());
    QVERIFY(url.fragment().isEmpty());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("thema"), QUrl::FullyDecoded), topic);
    QCOMPARE(query.allQueryItemValues(QStringLiteral("mand")).size(), 1);
}

void tst_VorlynProductAd::firstSignInDrawsFromTheFullPool()
{
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    signIn();
    QCOMPARE(shown.size(), 1);
    QVERIFY(m_ad->isNewAdDue());
    VorlynProductAdMessage *message = m_ad->currentAd();
    QVERIFY(message);
    QVERIFY(!m_ad->isNewAdDue());
    const QStringList pool = storedPool();
    QCOMPARE(pool.size(), 36);
    QVERIFY(!pool.contains(QString::number(message->id())));
    QCOMPARE(stored(QStringLiteral("lastdisplaydad")).toInt(), message->id());
    QCOMPARE(stored(QStringLiteral("lastdisplayat")).toDateTime(), m_now);
    // Asking again without a new draw gives the same message.
    QCOMPARE(m_ad->currentAd(), message);
}

void tst_VorlynProductAd::oneCycleShowsEveryMessageOnce()
{
    signIn();
    QSet<int> seen;
    int first = m_ad->currentAd()->id();
    seen.insert(first);
    for (int i = 1; i < 37; ++i) {
        const int id = drawOne();
        QVERIFY2(!seen.contains(id), qPrintable(QStringLiteral("%1 twice").arg(id)));
        seen.insert(id);
    }
    QCOMPARE(seen.size(), 37);
    QVERIFY(storedPool().isEmpty());
    const int next = drawOne();
    QVERIFY(next >= 0);
    QCOMPARE(storedPool().size(), 36);
    QVERIFY(!storedPool().contains(QString::number(next)));
}

void tst_VorlynProductAd::signInWithinTheWaitShowsTheLastMessageAgain()
{
    signIn();
    const int drawn = m_ad->currentAd()->id();
    signOut();
    QVERIFY(!m_ad->isCheckTimerRunning());

    m_now = m_now.addSecs(3 * 3600);
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    signIn();
    QCOMPARE(shown.size(), 1);
    QVERIFY(!m_ad->isNewAdDue());
    QCOMPARE(m_ad->currentAd()->id(), drawn);
    QCOMPARE(storedPool().size(), 36);
}

void tst_VorlynProductAd::lastDisplayInTheFutureDelaysTheNextDraw()
{
    store(QStringLiteral("lastdisplayat"), m_now.addSecs(3600));
    store(QStringLiteral("lastdisplaydad"), 12);
    signIn();
    QVERIFY(!m_ad->isNewAdDue());
    QCOMPARE(m_ad->currentAd()->id(), 12);

    m_now = m_now.addSecs(3600 + 86400 - 1);
    QVERIFY(!QTest::qWaitFor([this] { return m_ad->isNewAdDue(); }, 100));
    m_now = m_now.addSecs(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_ad->isNewAdDue(), 30000);
}

void tst_VorlynProductAd::waitsTheTimeOfTheStartParameters()
{
    // The same test runs a second time with "--fastad" in the program's parameter file.
    const bool fast = qEnvironmentVariableIsSet("VORLYN_TEST_FASTAD");
    QCOMPARE(VorlynUtilities::hasStartParameter(QStringLiteral("--fastad")), fast);
    m_ad->setWaitingTimes(7200, 600);
    const qint64 wait = fast ? 600 : 7200;

    signIn();
    m_ad->currentAd();
    m_now = m_now.addSecs(wait - 1);
    bool drawn = true;
    QVERIFY(QMetaObject::invokeMethod(m_ad, "checkForAd", Q_RETURN_ARG(bool, drawn)));
    QVERIFY(!drawn);
    m_now = m_now.addSecs(1);
    QVERIFY(QMetaObject::invokeMethod(m_ad, "checkForAd", Q_RETURN_ARG(bool, drawn)));
    QVERIFY(drawn);
    // Due and not drawn yet: no second announcement.
    QVERIFY(QMetaObject::invokeMethod(m_ad, "checkForAd", Q_RETURN_ARG(bool, drawn)));
    QVERIFY(!drawn);
}

void tst_VorlynProductAd::unknownPoolIdsAreSkipped_data()
{
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("mixed") << QStringList { "99", "5", "abc", "3", "7", "-1" }
                           << QList<int> { 5, 7 };
    QTest::newRow("only unknown") << QStringList { "38", "3", "x" } << QList<int> {};
}

void tst_VorlynProductAd::unknownPoolIdsAreSkipped()
{
    QFETCH(QStringList, pool);
    QFETCH(QList<int>, expected);
    store(QStringLiteral("adpool"), pool);
    signIn();
    QSet<int> drawn;
    drawn.insert(m_ad->currentAd()->id());
    for (qsizetype i = 1; i < expected.size(); ++i)
        drawn.insert(drawOne());
    if (expected.isEmpty()) {
        // Nothing known was left: the draw refilled the pool from the whole table.
        QCOMPARE(storedPool().size(), 36);
    } else {
        QCOMPARE(drawn, QSet<int>(expected.cbegin(), expected.cend()));
        QVERIFY(storedPool().isEmpty());
        drawOne();
        QCOMPARE(storedPool().size(), 36);
    }
}

void tst_VorlynProductAd::checkTimerDrawsOnceTheWaitIsOver()
{
    signIn();
    const int first = m_ad->currentAd()->id();
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    m_now = m_now.addSecs(86400);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30000);
    QVERIFY(m_ad->isNewAdDue());
    // Later ticks do not announce the same due message again.
    QTest::qWait(50);
    QCOMPARE(shown.size(), 1);
    QVERIFY(m_ad->currentAd()->id() != first);
    QCOMPARE(storedPool().size(), 35);
}

void tst_VorlynProductAd::signOutKeepsTheStateAndStopsTheTimer()
{
    signIn();
    const int drawn = m_ad->currentAd()->id();
    signOut();
    QVERIFY(!m_ad->isCheckTimerRunning());
    QVERIFY(!m_ad->currentAd()); // forgotten until the next sign-in reads it
    QCOMPARE(stored(QStringLiteral("lastdisplaydad")).toInt(), drawn);
    QCOMPARE(storedPool().size(), 36);

    // A new rotator (the next run of the program) continues the same cycle.
    delete m_ad;
    m_ad = VorlynProductAd::instance();
    m_ad->setInitializeDelay(0);
    m_ad->setClock([this] { return m_now; });
    signIn();
    QCOMPARE(m_ad->currentAd()->id(), drawn);
    QVERIFY(drawOne() != drawn);
    QCOMPARE(storedPool().size(), 35);
}

void tst_VorlynProductAd::quickSignOutAndInStartsOneTimer()
{
    m_ad->setInitializeDelay(100);
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    VComponentCommunication::emitSignIn(QStringLiteral("123456"));
    signOut();
    VComponentCommunication::emitSignIn(QStringLiteral("123456"));
    QTRY_VERIFY_WITH_TIMEOUT(m_ad->isCheckTimerRunning(), 30000);
    QTest::qWait(200); // the second delayed start has come too
    QCOMPARE(shown.size(), 1);
    signOut();
    QVERIFY(!m_ad->isCheckTimerRunning());
}

void tst_VorlynProductAd::advertiseRequests_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("standard rates, no message") << 3 << QStringList {};
    QTest::newRow("above the table") << 38 << QStringList {};
    QTest::newRow("negative") << -1 << QStringList {};
    QTest::newRow("flat rates") << 0 << QStringList { "payment:5" };
    QTest::newRow("forwarding") << 2 << QStringList { "settings:21" };
    QTest::newRow("multi message") << 28 << QStringList { "multimessage:0" };
}

void tst_VorlynProductAd::advertiseRequests()
{
    QFETCH(int, id);
    QFETCH(QStringList, requests);
    signIn();
    const int drawn = m_ad->currentAd()->id();
    const QStringList pool = storedPool();
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    ProductAdLauncherLog log;
    VComponentCommunication::emitAdvertiseVorlynProduct(
        VComponentCommunication::VorlynProductAdId(id));
    QCOMPARE(log.requests, requests);
    QCOMPARE(shown.size(), 0);
    QCOMPARE(m_ad->currentAd()->id(), drawn);
    QCOMPARE(storedPool(), pool);
}

void tst_VorlynProductAd::switchedOffDrawsNothingAndHidesTheStrip()
{
    setActive(false);
    QSignalSpy shown(m_ad, &VorlynProductAd::showNewAd);
    signIn();
    m_now = m_now.addSecs(2 * 86400);
    QTest::qWait(50); // several ticks
    QCOMPARE(shown.size(), 0);
    QVERIFY(!m_ad->isNewAdDue());
    QVERIFY(!stored(QStringLiteral("lastdisplayat")).isValid());

    QWidget mainView;
    auto *strip = new VorlynProductAdView(&mainView);
    mainView.show();
    QVERIFY(!strip->isVisible());
    QVERIFY(!m_ad->currentAd());

    // Switched on again: the next tick draws and the strip shows.
    setActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), 30000);
    QVERIFY(m_ad->currentAd());
}

void tst_VorlynProductAd::stripShowsTheDrawnMessage()
{
    QWidget mainView;
    auto *strip = new VorlynProductAdView(&mainView);
    mainView.show();
    QVERIFY(!strip->isVisible()); // nothing drawn before the sign-in
    signIn();
    QVERIFY(strip->isVisible());
    VorlynProductAdMessage *message = m_ad->currentAd();
    QVERIFY(message);
    QCOMPARE(strip->textLabel()->text(), message->text());
    QVERIFY(strip->iconLabel()->isVisible());
    QCOMPARE(strip->iconLabel()->pixmap().size(), QSize(24, 24));
    QCOMPARE(storedPool().size(), 36);
    QCOMPARE(stored(QStringLiteral("closedbyuser")).toBool(), false);
}

void tst_VorlynProductAd::clickingTheStripRunsTheAction()
{
    QWidget mainView;
    auto *strip = new VorlynProductAdView(&mainView);
    mainView.show();
    store(QStringLiteral("adpool"), QStringList { "2" });
    signIn();
    QCOMPARE(m_ad->currentAd()->id(), 2);
    ProductAdLauncherLog log;
    QTest::mouseClick(strip->textLabel(), Qt::LeftButton);
    QCOMPARE(log.requests, QStringList { "settings:21" });
    QVERIFY(strip->isVisible());
}

void tst_VorlynProductAd::closedStripStaysHiddenUntilTheNextDraw()
{
    auto *mainView = new QWidget;
    auto *strip = new VorlynProductAdView(mainView);
    mainView->show();
    signIn();
    QVERIFY(strip->isVisible());
    QTest::mouseClick(strip->closeButton(), Qt::LeftButton);
    QVERIFY(!strip->isVisible());
    QCOMPARE(stored(QStringLiteral("closedbyuser")).toBool(), true);
    delete mainView;

    // Later sign-ins and a new main view within the day keep it hidden.
    signOut();
    m_now = m_now.addSecs(3600);
    QWidget secondView;
    strip = new VorlynProductAdView(&secondView);
    secondView.show();
    signIn();
    QVERIFY(!strip->isVisible());

    // The next draw shows it again and forgets the close.
    m_now = m_now.addSecs(86400);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), 30000);
    QCOMPARE(stored(QStringLiteral("closedbyuser")).toBool(), false);
}

void tst_VorlynProductAd::closedByUserIsKeptPerUser()
{
    QWidget mainView;
    auto *strip = new VorlynProductAdView(&mainView);
    strip->setClosedByUser(true);
    QVERIFY(strip->closedByUser());
    VContact::setCurrentUser(VContact(4), QStringLiteral("654321"));
    QVERIFY(!strip->closedByUser());
    VContact::setCurrentUser(VContact(3), QStringLiteral("123456"));
    QVERIFY(strip->closedByUser());
}

QTEST_MAIN(tst_VorlynProductAd)
#include "tst_vorlynproductad.moc"
