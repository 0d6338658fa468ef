#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "traytestsupport.h"

#include "vcommmain.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginsynchonizer.h"
#include "vloginuserdatamodel.h"
#include "vmandatorconfig.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vorlyntray.h"
#include "vsettings.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace tst_vorlynmainstatus {

constexpr quint32 BenId = 100002;
const QString BenPassword = QStringLiteral("secret-ben");

QString coreFile()
{
    return VDir::settingsDataPath(true) + QStringLiteral("/core.ini");
}

QVariant coreValue(quint32 userId, const QString &key)
{
    QSettings core(coreFile(), QSettings::IniFormat);
    return core.value(QStringLiteral("%1/%2").arg(userId).arg(key));
}

void setCoreValue(quint32 userId, const QString &key, const QVariant &value)
{
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.setValue(QStringLiteral("%1/%2").arg(userId).arg(key), value);
}

// Counts the complete writes of "core.ini" in the settings folder, as the kernel reports them:
// a settings file is written to a temporary file that is then renamed over it (the file itself
// is also opened for writing while the settings lock it, so closes are not counted).
class CoreWriteCounter
{
public:
    CoreWriteCounter()
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_watch = inotify_add_watch(
            m_fd, QFile::encodeName(VDir::settingsDataPath(true)).constData(), IN_MOVED_TO);
    }
    ~CoreWriteCounter() { ::close(m_fd); }
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }

    // The writes since the previous call.
    int take()
    {
        int writes = 0;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof(buffer));
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && qstrcmp(event->name, "core.ini") == 0)
                    ++writes;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return writes;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace tst_vorlynmainstatus

using namespace tst_vorlynmainstatus;
using traytest::trayPicture;

// The main controller's own status: automatic away from the idle time, the status the user
// chooses, the reaction to the connection's status changes, and the window's title and
// geometry. Real logins against the local test service; the idle time comes from the test.
class tst_VorlynMainStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstShowOfTheProcessRestoresTheGeometry();
    void geometry_data();
    void geometry();
    void autoAwayFollowsTheIdleTime_data();
    void autoAwayFollowsTheIdleTime();
    void aTickWithTheSameIdleValueDoesNothing();
    void aChosenStatusIsNeverChangedByTheIdleTime_data();
    void aChosenStatusIsNeverChangedByTheIdleTime();
    void standByWhileAwayEndsAwayAndTheTimerStartsAgainAfterTheLogin();
    void statusChoices_data();
    void statusChoices();
    void statusChoicesBeforeTheContactListDoNothing();
    void trayFollowsTheOwnStatus_data();
    void trayFollowsTheOwnStatus();
    void savedLoginAndAutoStatus_data();
    void savedLoginAndAutoStatus();
    void statusReactionsWriteTheSettingsOnlyOnChange_data();
    void statusReactionsWriteTheSettingsOnlyOnChange();
    void windowTitle_data();
    void windowTitle();

private:
    void makeMain();
    void signIn();
    // Sets the idle seconds and waits until the away timer has seen them.
    bool idleFor(int seconds);
    bool serverStatusIs(int status);

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
    int m_idleSeconds = 0;
};

void tst_VorlynMainStatus::initTestCase()
{
    traytest::installThreadSafeMessageHandler();
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account ben;
    ben.userId = BenId;
    ben.password = VorlynLoginView::credentialDigest(BenPassword);
    m_service->addAccount(ben);
    commtest::useShortIntervals(*m_service);
    VorlynMain::setIdleTimeSource([this] { return m_idleSeconds; });
    VorlynMain::setAwayTickInterval(10);
}

void tst_VorlynMainStatus::cleanupTestCase()
{
    VorlynMain::setIdleTimeSource({});
    VorlynMain::setAwayTickInterval(2000);
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
    traytest::restoreMessageHandler();
}

void tst_VorlynMainStatus::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(coreFile());
    QFile::remove(VDir::settingsDataPath(true) + QStringLiteral("/vorlyn.ini"));
    QFile::remove(VDir::settingsDataPath(true) + QStringLiteral("/settings.ini"));
    VMandatorConfig::instance()->unload();
    m_idleSeconds = 0;
    m_service->clearReceived();
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(BenId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
}

void tst_VorlynMainStatus::cleanup()
{
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
}

void tst_VorlynMainStatus::makeMain()
{
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

void tst_VorlynMainStatus::signIn()
{
    makeMain();
    m_main->slotLogin(QString::number(BenId), VorlynLoginView::credentialDigest(BenPassword),
        BenPassword, VProtocolMessage::US_ONLINE, QNetworkProxy(QNetworkProxy::NoProxy), false,
        false);
    QVERIFY(QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 30000));
    QVERIFY(m_main->m_awayTimerId != -1);
    QVERIFY(serverStatusIs(VProtocolMessage::US_ONLINE));
    QVERIFY(idleFor(0));
}

bool tst_VorlynMainStatus::idleFor(int seconds)
{
    m_idleSeconds = seconds;
    return QTest::qWaitFor([this, seconds] { return m_main->m_lastIdleSeconds == seconds; }, 5000);
}

bool tst_VorlynMainStatus::serverStatusIs(int status)
{
    return QTest::qWaitFor([this, status] { return m_service->userStatus() == status; }, 5000);
}

void tst_VorlynMainStatus::firstShowOfTheProcessRestoresTheGeometry()
{
    // The first window of the process is made before its stored geometry exists; its first
    // show still takes the stored one.
    makeMain();
    const QRect stored(QPoint(40, 30), QSize(300, 480));
    {
        QMainWindow other;
        other.setGeometry(stored);
        VSettings settings(QStringLiteral("vorlyn"), ProgramScope);
        settings.setValue(QStringLiteral("window/geometry"), other.saveGeometry());
    }
    m_main->show();
    QCOMPARE(m_main->size(), stored.size());
    // Later shows keep where the user put the window.
    m_main->hide();
    m_main->resize(320, 500);
    m_main->show();
    QCOMPARE(m_main->size(), QSize(320, 500));
}

void tst_VorlynMainStatus::geometry_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("restored");
    QTest::newRow("nothing stored") << QByteArray() << false;
    QTest::newRow("broken bytes") << QByteArray("\x01\xd9\xd0\xcb garbage", 12) << false;
    QTest::newRow("saved by the window") << QByteArray("saved") << true;
}

void tst_VorlynMainStatus::geometry()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, restored);
    const QRect saved(QPoint(50, 60), QSize(310, 520));
    if (restored) {
        // What an earlier run wrote when it quit.
        makeMain();
        m_main->setGeometry(saved);
        m_main->saveWindowGeometry();
        delete m_main.data();
    } else if (!stored.isEmpty()) {
        VSettings settings(QStringLiteral("vorlyn"), ProgramScope);
        settings.setValue(QStringLiteral("window/geometry"), stored);
    }
    makeMain();
    if (restored) {
        QCOMPARE(m_main->geometry(), saved);
        return;
    }
    QCOMPARE(m_main->width(), 284);
    QCOMPARE(m_main->height(), 570);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(m_main->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(m_main->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void tst_VorlynMainStatus::autoAwayFollowsTheIdleTime_data()
{
    QTest::addColumn<int>("awayMinutes");
    QTest::addColumn<int>("extAwayMinutes");
    QTest::addColumn<QList<int>>("idle");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("away");
    QTest::addColumn<bool>("extAway");
    // -1: the setting is absent (5 and 15 minutes).
    QTest::newRow("299 s: online") << -1 << -1 << QList<int> { 299 } << 1 << false << false;
    QTest::newRow("300 s: away") << -1 << -1 << QList<int> { 300 } << 2 << true << false;
    QTest::newRow("900 s at once: away first")
        << -1 << -1 << QList<int> { 900 } << 2 << true << false;
    QTest::newRow("900 s while away: extended away")
        << -1 << -1 << QList<int> { 300, 900 } << 3 << true << true;
    QTest::newRow("899 s while away: still away")
        << -1 << -1 << QList<int> { 300, 899 } << 2 << true << false;
    QTest::newRow("input while away: online")
        << -1 << -1 << QList<int> { 300, 2 } << 1 << false << false;
    QTest::newRow("input while extended away: online")
        << -1 << -1 << QList<int> { 300, 900, 1 } << 1 << false << false;
    QTest::newRow("away again after input")
        << -1 << -1 << QList<int> { 300, 2, 301 } << 2 << true << false;
    QTest::newRow("away time 0: away at the first new value")
        << 0 << -1 << QList<int> { 1 } << 2 << true << false;
    QTest::newRow("own limits") << 1 << 2 << QList<int> { 59, 60, 120 } << 3 << true << true;
    QTest::newRow("extended limit below the away limit: one tick later")
        << 5 << 3 << QList<int> { 300, 301 } << 3 << true << true;
}

void tst_VorlynMainStatus::autoAwayFollowsTheIdleTime()
{
    QFETCH(int, awayMinutes);
    QFETCH(int, extAwayMinutes);
    QFETCH(QList<int>, idle);
    QFETCH(int, status);
    QFETCH(bool, away);
    QFETCH(bool, extAway);
    signIn();
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        if (awayMinutes >= 0)
            settings.setValue(QStringLiteral("generalsettings/awaytime"), awayMinutes);
        if (extAwayMinutes >= 0)
            settings.setValue(QStringLiteral("generalsettings/extawaytime"), extAwayMinutes);
    }
    for (int seconds : idle)
        QVERIFY(idleFor(seconds));
    QVERIFY(serverStatusIs(status));
    QCOMPARE(int(VCommMain::instance().currentUserStatus()), status);
    QCOMPARE(m_main->m_isAway, away);
    QCOMPARE(m_main->m_isExtAway, extAway);
    QTRY_COMPARE_WITH_TIMEOUT(trayPicture(),
        status == 1 ? QStringLiteral("tray_online-16x16.png")
                    : QStringLiteral("tray_away-16x16.png"),
        30000);
}

void tst_VorlynMainStatus::aTickWithTheSameIdleValueDoesNothing()
{
    signIn();
    QVERIFY(idleFor(200));
    // The limits are read again only when the idle value moves on.
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("generalsettings/awaytime"), 1);
    }
    QTest::qWait(100);
    QVERIFY(!m_main->m_isAway);
    QCOMPARE(m_service->userStatus(), 1);
    QVERIFY(idleFor(201));
    QVERIFY(serverStatusIs(2));
    QVERIFY(m_main->m_isAway);
}

void tst_VorlynMainStatus::aChosenStatusIsNeverChangedByTheIdleTime_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("do not disturb") << 5;
    QTest::newRow("invisible") << 6;
    QTest::newRow("away") << 2;
}

void tst_VorlynMainStatus::aChosenStatusIsNeverChangedByTheIdleTime()
{
    QFETCH(int, chosen);
    signIn();
    m_main->slotChangeStatus(VProtocolMessage::UserStatus(chosen));
    QVERIFY(serverStatusIs(chosen));
    for (int seconds : { 300, 900, 5000, 3 })
        QVERIFY(idleFor(seconds));
    QVERIFY(!m_main->m_isAway);
    QVERIFY(!m_main->m_isExtAway);
    QCOMPARE(int(VCommMain::instance().currentUserStatus()), chosen);
    QCOMPARE(m_service->userStatus(), chosen);
}

void tst_VorlynMainStatus::standByWhileAwayEndsAwayAndTheTimerStartsAgainAfterTheLogin()
{
    signIn();
    QVERIFY(idleFor(300));
    QVERIFY(serverStatusIs(2));
    QSignalSpy loginSuccess(&VCommMain::instance(), &VCommMain::onLoginSuccess);

    QMetaObject::invokeMethod(&VCommMain::instance(), "suspendVorlyn");
    QCOMPARE(m_main->m_awayTimerId, -1);
    QCOMPARE(m_main->m_lastIdleSeconds, 0);
    QVERIFY(!m_main->m_isAway);
    QVERIFY(m_main->m_offlineByUser);
    // Online was asked for before the connection closed (the resume logs in with it), and is
    // the saved status.
    QCOMPARE(VLoginUserDataModel::instance()->findUser(BenId).status(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    // The contact list stays for the time of the stand-by.
    QVERIFY(m_main->m_contactListShown);

    // The user comes back, the computer wakes up and logs in again, online.
    m_idleSeconds = 1;
    QMetaObject::invokeMethod(&VCommMain::instance(), "deSuspendVorlyn");
    QTRY_VERIFY_WITH_TIMEOUT(loginSuccess.count() == 1, 20000);
    QVERIFY(m_main->m_awayTimerId != -1);
    QVERIFY(serverStatusIs(1));
    // The timer runs again.
    QVERIFY(idleFor(300));
    QVERIFY(m_main->m_isAway);
    QVERIFY(serverStatusIs(2));
}

void tst_VorlynMainStatus::statusChoices_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("online");
    QTest::newRow("online from away") << 1 << 1 << true;
    QTest::newRow("away") << 2 << 2 << true;
    QTest::newRow("extended away") << 3 << 3 << true;
    QTest::newRow("do not disturb") << 5 << 5 << true;
    QTest::newRow("invisible") << 6 << 6 << true;
    QTest::newRow("busy: nothing") << 4 << 2 << true;
    QTest::newRow("extended invisible: nothing") << 7 << 2 << true;
    QTest::newRow("unknown: nothing") << 42 << 2 << true;
    QTest::newRow("offline") << 0 << 2 << false;
}

void tst_VorlynMainStatus::statusChoices()
{
    QFETCH(int, chosen);
    QFETCH(int, status);
    QFETCH(bool, online);
    signIn();
    m_main->slotChangeStatus(VProtocolMessage::US_AWAY);
    QVERIFY(serverStatusIs(2));
    m_main->slotChangeStatus(VProtocolMessage::UserStatus(chosen));
    if (online) {
        QVERIFY(serverStatusIs(status));
        QTest::qWait(50);
        QCOMPARE(m_service->userStatus(), status);
        QVERIFY(VCommMain::instance().isOnline());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isLoggedIn(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 30000);
    QVERIFY(!m_main->m_userStatesReady);
    QCOMPARE(trayPicture(), QStringLiteral("tray_offline-16x16.png"));
    // Offline by choice keeps the contact list; choosing a status logs in again with it.
    QVERIFY(m_main->m_contactListShown);
    m_main->slotChangeDnd();
    QTRY_VERIFY_WITH_TIMEOUT(m_service->isLoggedIn(), 20000);
    QVERIFY(serverStatusIs(5));
    QTRY_COMPARE_WITH_TIMEOUT(trayPicture(), QStringLiteral("tray_dnd-16x16.png"), 30000);
}

void tst_VorlynMainStatus::statusChoicesBeforeTheContactListDoNothing()
{
    makeMain();
    const int connections = m_service->connectionCount();
    m_main->slotChangeOnline();
    m_main->slotChangeAway();
    m_main->slotChangeExAway();
    m_main->slotChangeDnd();
    m_main->slotChangeInvisible();
    QTest::qWait(200);
    QVERIFY(!VCommMain::instance().isConnectedToLoginServer());
    QCOMPARE(m_service->connectionCount(), connections);
    QVERIFY(m_service->received().isEmpty());
}

void tst_VorlynMainStatus::trayFollowsTheOwnStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("picture");
    QTest::newRow("offline") << 0 << QStringLiteral("tray_offline-16x16.png");
    QTest::newRow("online") << 1 << QStringLiteral("tray_online-16x16.png");
    QTest::newRow("away") << 2 << QStringLiteral("tray_away-16x16.png");
    QTest::newRow("extended away") << 3 << QStringLiteral("tray_away-16x16.png");
    QTest::newRow("busy") << 4 << QStringLiteral("tray_dnd-16x16.png");
    QTest::newRow("do not disturb") << 5 << QStringLiteral("tray_dnd-16x16.png");
    QTest::newRow("invisible") << 6 << QStringLiteral("tray_offline-16x16.png");
    // Unknown values leave the picture as it was.
    QTest::newRow("extended invisible") << 7 << QStringLiteral("new_mail-16");
    QTest::newRow("beyond") << 99 << QStringLiteral("new_mail-16");
}

void tst_VorlynMainStatus::trayFollowsTheOwnStatus()
{
    QFETCH(int, status);
    QFETCH(QString, picture);
    makeMain();
    QCOMPARE(trayPicture(), QStringLiteral("tray_offline-16x16.png"));
    VorlynTray::instance()->slotTransfer();
    VorlynTray::instance()->slotStopAction();
    QCOMPARE(trayPicture(), QStringLiteral("new_mail-16"));
    m_main->slotCurrentUserStatusChanged(VProtocolMessage::UserStatus(status));
    QCOMPARE(trayPicture(), picture);
}

void tst_VorlynMainStatus::savedLoginAndAutoStatus_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("serverStatus");
    QTest::addColumn<int>("savedStatus");
    QTest::addColumn<bool>("autoStatus");
    QTest::addColumn<int>("statusAtNextStart");
    QTest::newRow("away by the idle time") << "idle 300" << 2 << 1 << true << 1;
    QTest::newRow("extended away by the idle time") << "idle 300 900" << 3 << 1 << true << 1;
    QTest::newRow("input after away") << "idle 300 4" << 1 << 1 << false << 1;
    QTest::newRow("do not disturb chosen") << "choose 5" << 5 << 5 << false << 5;
    QTest::newRow("invisible chosen") << "choose 6" << 6 << 6 << false << 6;
    QTest::newRow("away chosen") << "choose 2" << 2 << 2 << false << 2;
    // A mark left by an earlier auto-away stays when the user chooses away himself (and the
    // next start then reads online).
    QTest::newRow("away chosen keeps the mark") << "mark choose 2" << 2 << 2 << true << 1;
    QTest::newRow("extended away chosen keeps the mark") << "mark choose 3" << 3 << 3 << true << 1;
    QTest::newRow("online chosen clears the mark") << "mark choose 2 1" << 1 << 1 << false << 1;
}

void tst_VorlynMainStatus::savedLoginAndAutoStatus()
{
    QFETCH(QString, how);
    QFETCH(int, serverStatus);
    QFETCH(int, savedStatus);
    QFETCH(bool, autoStatus);
    QFETCH(int, statusAtNextStart);
    signIn();
    const QStringList steps = how.split(QLatin1Char(' '));
    bool idle = false;
    for (const QString &step : steps) {
        if (step == QLatin1String("idle")) {
            idle = true;
        } else if (step == QLatin1String("choose")) {
            idle = false;
        } else if (step == QLatin1String("mark")) {
            setCoreValue(BenId, QStringLiteral("autostatus"), true);
        } else if (idle) {
            QVERIFY(idleFor(step.toInt()));
        } else {
            m_main->slotChangeStatus(VProtocolMessage::UserStatus(step.toInt()));
            QVERIFY(serverStatusIs(step.toInt()));
        }
    }
    QVERIFY(serverStatusIs(serverStatus));
    QTRY_COMPARE_WITH_TIMEOUT(
        VLoginUserDataModel::instance()->findUser(BenId).status(), savedStatus, 30000);
    QCOMPARE(coreValue(BenId, QStringLiteral("status")).toInt(), savedStatus);
    QTRY_COMPARE_WITH_TIMEOUT(
        coreValue(BenId, QStringLiteral("autostatus")).toBool(), autoStatus, 30000);

    // The next start reads what was written: never away from the idle time.
    delete VLoginUserDataModel::instance();
    QCOMPARE(VLoginUserDataModel::instance()->findUser(BenId).status(), statusAtNextStart);
}

void tst_VorlynMainStatus::statusReactionsWriteTheSettingsOnlyOnChange_data()
{
    QTest::addColumn<bool>("idleAway");
    QTest::addColumn<bool>("markBefore");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("firstWrites");
    QTest::newRow("online, no mark") << false << false << 1 << 0;
    QTest::newRow("online clears the mark") << false << true << 1 << 1;
    // The saved status changes once.
    QTest::newRow("do not disturb") << false << false << 5 << 1;
    QTest::newRow("away chosen") << false << false << 2 << 1;
    QTest::newRow("away chosen, mark kept") << false << true << 2 << 1;
    // Away from the idle time: the saved status stays online, the mark is set once.
    QTest::newRow("away by the idle time") << true << false << 2 << 1;
    QTest::newRow("away by the idle time, mark set") << true << true << 2 << 0;
}

void tst_VorlynMainStatus::statusReactionsWriteTheSettingsOnlyOnChange()
{
    QFETCH(bool, idleAway);
    QFETCH(bool, markBefore);
    QFETCH(int, reported);
    QFETCH(int, firstWrites);
    signIn();
    if (idleAway) {
        QVERIFY(idleFor(300));
        QVERIFY(serverStatusIs(2));
        QVERIFY(m_main->m_isAway);
    }
    // Let the connection's own report of the change pass before counting.
    QTest::qWait(200);
    setCoreValue(BenId, QStringLiteral("autostatus"), markBefore);
    CoreWriteCounter writes;
    QVERIFY(writes.isValid());
    m_main->slotCurrentUserStatusChanged(VProtocolMessage::UserStatus(reported));
    QCOMPARE(writes.take(), firstWrites);
    // Every further change of the contact store raises the same reaction again (one per
    // contact during a contact list synchronisation): nothing more reaches the file.
    for (int i = 0; i < 2000; ++i)
        m_main->slotCurrentUserStatusChanged(VProtocolMessage::UserStatus(reported));
    QCOMPARE(writes.take(), 0);
}

void tst_VorlynMainStatus::windowTitle_data()
{
    QTest::addColumn<QString>("captions");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("title");
    const QString id = QString::number(BenId);
    QTest::newRow("not signed in") << QString() << false << QStringLiteral("vorlyn");
    QTest::newRow("signed in") << QString() << true << QStringLiteral("vorlyn (ID: %1)").arg(id);
    QTest::newRow("branding caption, not signed in")
        << QStringLiteral("<caption target='mainwindow' text='Partner %1'/>") << false
        << QStringLiteral("Partner %1");
    QTest::newRow("branding caption, signed in")
        << QStringLiteral("<caption target='mainwindow' text='Partner %1'/>") << true
        << QStringLiteral("Partner %1").arg(id);
    QTest::newRow("branding caption for the signed-in state")
        << QStringLiteral("<caption target='mainwindow' text='Partner'/>"
                          "<caption target='mainwindowwithid' text='Partner, ID %1 (%1)'/>")
        << true << QStringLiteral("Partner, ID %1 (%1)").arg(id);
    QTest::newRow("caption for the signed-in state only")
        << QStringLiteral("<caption target='mainwindowwithid' text='Partner %1'/>") << false
        << QStringLiteral("vorlyn");
}

void tst_VorlynMainStatus::windowTitle()
{
    QFETCH(QString, captions);
    QFETCH(bool, signedIn);
    QFETCH(QString, title);
    if (!captions.isEmpty()) {
        QVERIFY(VMandatorConfig::instance()->load(
            QStringLiteral("<vorlyn><mandator><captions>%1</captions></mandator></vorlyn>")
                .arg(captions)));
    }
    if (signedIn)
        signIn();
    else
        makeMain();
    QCOMPARE(m_main->windowTitle(), title);
    if (!signedIn)
        return;
    // Sign-out goes back to the title without the id.
    m_main->slotSignOut();
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 30000);
    QVERIFY(!m_main->windowTitle().contains(QString::number(BenId)));
}

QTEST_MAIN(tst_VorlynMainStatus)
#include "tst_vorlynmainstatus.moc"
