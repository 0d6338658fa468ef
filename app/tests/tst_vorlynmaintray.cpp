#include "commtestsupport.h"
#include "traytestsupport.h"
#include "vtestdaemon.h"

#include "vabout.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginsynchonizer.h"
#include "vloginuserdatamodel.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vorlyntray.h"
#include "vregisterwizard.h"
#include "vsettings.h"
#include "vsettingsmain.h"
#include "vtestservice.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace vorlyn;

namespace tst_vorlynmaintray {

constexpr quint32 CleoId = 100003;
const QString CleoPassword = QStringLiteral("secret-cleo");
// An account whose activation is still outstanding.
constexpr quint32 DoraId = 100004;
const QString DoraPassword = QStringLiteral("secret-dora");

// The visible entries of a menu, separators as "-".
QStringList visibleEntries(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return entries;
}

// The window that Qt docks into the tray host for the icon.
QWidget *trayIconWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget;
    }
    return nullptr;
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The X window that holds the icon's window: the tray host's once it is docked.
bool trayIconIsDocked()
{
    QWidget *icon = trayIconWindow();
    if (!icon || !icon->isVisible())
        return false;
    const QString tree = runTool(QStringLiteral("xwininfo"),
        { QStringLiteral("-children"), QStringLiteral("-id"), QString::number(icon->winId()) });
    const QRegularExpressionMatch parent
        = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)( \\(the root)?"))
              .match(tree);
    if (!parent.hasMatch() || !parent.captured(2).isEmpty())
        return false;
    // Taken in by the tray host is not yet shown there: a click before the host maps the icon
    // goes to no window.
    const QString state = runTool(
        QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(icon->winId()) });
    return state.contains(QStringLiteral("Map State: IsViewable"));
}

// Notes when the program reads a tray host's announcement: the MANAGER client message that a
// host sends to the root window once it owns a tray selection. Asking the X server for the
// selection's owner finds a new host before the program has read that message among its events;
// when it does read it, Qt takes it as a new tray and builds every tray icon window again, and a
// click already sent to the old window is lost. Watch from before the host starts.
class TrayHostAnnouncementWatch : public QAbstractNativeEventFilter
{
public:
    TrayHostAnnouncementWatch()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (m_connection) {
            static const char manager[] = "MANAGER";
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection,
                xcb_intern_atom(m_connection, 0, sizeof(manager) - 1, manager), nullptr);
            if (reply) {
                m_managerAtom = reply->atom;
                std::free(reply);
            }
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~TrayHostAnnouncementWatch() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool canWatch() const { return m_managerAtom != XCB_ATOM_NONE; }
    bool announced() const { return m_announced; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_announced || !canWatch() || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (client->type != m_managerAtom || client->format != 32)
            return false;
        // The selection the host took, "_NET_SYSTEM_TRAY_S" and the screen number.
        xcb_get_atom_name_reply_t *name = xcb_get_atom_name_reply(
            m_connection, xcb_get_atom_name(m_connection, client->data.data32[1]), nullptr);
        if (name) {
            const QByteArray selection(
                xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
            m_announced = selection.startsWith("_NET_SYSTEM_TRAY_S");
            std::free(name);
        }
        return false;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_managerAtom = XCB_ATOM_NONE;
    bool m_announced = false;
};

// Answers every registration wizard that runs modally while it lives: first the inspection
// given (if any), then reject. Wizards that open again cannot block the test.
class TrayWizardAnswerer : public QObject
{
public:
    explicit TrayWizardAnswerer(std::function<void(VRegisterWizard *)> inspect = {})
        : m_inspect(std::move(inspect))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            VRegisterWizard *wizard = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *candidate = qobject_cast<VRegisterWizard *>(top);
                if (candidate && candidate->isVisible() && candidate->isModal())
                    wizard = candidate;
            }
            if (!wizard)
                return;
            ++shown;
            activationOnly = activationOnly && wizard->isActivationOnly();
            if (m_inspect) {
                auto inspect = std::move(m_inspect);
                m_inspect = {};
                inspect(wizard);
            }
            wizard->reject();
        });
        m_poll.start(5);
    }

    int shown = 0;
    bool activationOnly = true;

private:
    QTimer m_poll;
    std::function<void(VRegisterWizard *)> m_inspect;
};

// Counts the paint events of a widget.
class TrayPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace tst_vorlynmaintray

using namespace tst_vorlynmaintray;
using traytest::trayPicture;

// The tray icon and its menu on a real X server. With VORLYN_TRAY_HOST=trayer the test starts
// trayer as the tray host and clicks the docked icon with xdotool; with "none" there is no tray
// at all, and the icon's activation is raised as Qt raises it. VORLYN_TRAY_PARAMS are the start
// parameters the test writes beside its program copy.
class tst_VorlynMainTray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void iconShowsInTheTrayHost();
    void mouseOnTheIcon_data();
    void mouseOnTheIcon();
    void menuBeforeAnyLogin();
    void menuWhileTheAccountWaitsForActivation();
    void menuAfterSignIn();
    void statusMenuSetsTheStatus_data();
    void statusMenuSetsTheStatus();
    void supportMenuFollowsAltS_data();
    void supportMenuFollowsAltS();
    void externalLoginEntryShowsTheSetting_data();
    void externalLoginEntryShowsTheSetting();
    void settingsEntryAndLauncherOpenTheSettings();
    void aboutEntryOpensTheAboutWindow();
    void clickBringsTheWindow_data();
    void clickBringsTheWindow();
    void clickWhileOnlineWithoutActivationOpensTheActivation();
    void closingTheWindow_data();
    void closingTheWindow();
    void blinking_data();
    void blinking();
    void refreshSetsThePictureAgain_data();
    void refreshSetsThePictureAgain();

private:
    bool hasTrayHost() const { return m_trayHost != nullptr; }
    void makeMain();
    void signIn(quint32 userId, const QString &password);
    // Opens the tray menu the way the user does (or, without throughIcon, as Qt's tray opens it)
    // and returns its visible entries.
    QStringList openMenu(bool throughIcon = true);
    void clickIcon(
        const QStringList &xdotoolClick = { QStringLiteral("1") }, bool throughIcon = true);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<VTestDaemon> m_trayHost;
    QPointer<VorlynMain> m_main;
    bool m_supportMenu = false;
    QElapsedTimer m_lastClick;
};

void tst_VorlynMainTray::initTestCase()
{
    traytest::installThreadSafeMessageHandler();
    // The start parameters, read once per process.
    const QString params = qEnvironmentVariable("VORLYN_TRAY_PARAMS");
    if (!params.isEmpty()) {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/params.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(params.toUtf8());
    }
    m_supportMenu = params.contains(QLatin1String("--supportmenu"));

    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account cleo;
    cleo.userId = CleoId;
    cleo.password = VorlynLoginView::credentialDigest(CleoPassword);
    m_service->addAccount(cleo);
    VTestService::Account dora;
    dora.userId = DoraId;
    dora.password = VorlynLoginView::credentialDigest(DoraPassword);
    dora.activated = false;
    m_service->addAccount(dora);
    commtest::useShortIntervals(*m_service);
    VorlynTray::setBlinkInterval(60);

    const QString host = qEnvironmentVariable("VORLYN_TRAY_HOST", QStringLiteral("trayer"));
    if (host == QLatin1String("trayer")) {
        TrayHostAnnouncementWatch announcement;
        QVERIFY2(announcement.canWatch(), "the tray test runs on X11");
        m_trayHost = std::make_unique<VTestDaemon>();
        m_trayHost->start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                QStringLiteral("24"), QStringLiteral("--expand"), QStringLiteral("false") });
        QVERIFY2(m_trayHost->waitForStarted(10000), "trayer (Debian package trayer) must run");
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
        // Until the program has read it, an icon docked now would be built again under a click.
        QTRY_VERIFY_WITH_TIMEOUT(announcement.announced(), 10000);
    } else {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    }
}

void tst_VorlynMainTray::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
    if (m_trayHost)
        m_trayHost->stop();
    traytest::restoreMessageHandler();
}

void tst_VorlynMainTray::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath(true) + QStringLiteral("/core.ini"));
    QFile::remove(VDir::settingsDataPath(true) + QStringLiteral("/settings.ini"));
    m_service->clearReceived();
    for (quint32 id : { CleoId, DoraId }) {
        VLoginUserData saved = VLoginUserDataModel::instance()->addUser(id);
        saved.setActivated(id == CleoId);
        saved.setCompleteWizardDisplayd(true);
    }
}

void tst_VorlynMainTray::cleanup()
{
    if (m_main && m_main->m_trayMenu)
        m_main->m_trayMenu->hide();
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline() || comm.isConnectedToLoginServer())
        comm.logout();
    QTRY_VERIFY_WITH_TIMEOUT(!comm.isOnline() && !comm.isConnectedToLoginServer(), 10000);
    delete m_main.data();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget))
            widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VBaseUserModel::cleanup();
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isLoggedIn(), 30000);
}

void tst_VorlynMainTray::makeMain()
{
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
    if (hasTrayHost())
        QTRY_VERIFY_WITH_TIMEOUT(trayIconIsDocked(), 10000);
}

void tst_VorlynMainTray::signIn(quint32 userId, const QString &password)
{
    makeMain();
    m_main->slotLogin(QString::number(userId), VorlynLoginView::credentialDigest(password),
        password, VProtocolMessage::US_ONLINE, QNetworkProxy(QNetworkProxy::NoProxy), false, false);
}

QStringList tst_VorlynMainTray::openMenu(bool throughIcon)
{
    QMenu *menu = m_main->m_trayMenu;
    if (hasTrayHost() && throughIcon)
        clickIcon({ QStringLiteral("3") });
    else
        menu->popup(QPoint(20, 20));
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) {
        return { QStringLiteral("menu did not open"),
            QString::number(trayIconWindow() ? trayIconWindow()->winId() : 0) };
    }
    const QStringList entries = visibleEntries(menu);
    // Closed as the user closes it.
    QTest::keyClick(menu, Qt::Key_Escape);
    return entries;
}

void tst_VorlynMainTray::clickIcon(const QStringList &xdotoolClick, bool throughIcon)
{
    if (!hasTrayHost() || !throughIcon) {
        // What Qt's tray raises for a click.
        QMetaObject::invokeMethod(VorlynTray::instance(), "activated",
            Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
        return;
    }
    QWidget *icon = trayIconWindow();
    QVERIFY(icon);
    // A press soon after the previous one on the same spot would be a double click.
    if (m_lastClick.isValid()) {
        const qint64 wait = QApplication::doubleClickInterval() + 100 - m_lastClick.elapsed();
        if (wait > 0)
            QTest::qWait(int(wait));
    }
    m_lastClick.start();
    QStringList arguments { QStringLiteral("mousemove"), QStringLiteral("--window"),
        QString::number(icon->winId()), QStringLiteral("6"), QStringLiteral("6"),
        QStringLiteral("click") };
    arguments += xdotoolClick;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

void tst_VorlynMainTray::iconShowsInTheTrayHost()
{
    makeMain();
    VorlynTray *tray = VorlynTray::instance();
    QCOMPARE(tray->parent(), m_main.data());
    // The signal contextMenu() hides the menu getter of the base class.
    QCOMPARE(static_cast<QSystemTrayIcon *>(tray)->contextMenu(), m_main->m_trayMenu.data());
    QCOMPARE(trayPicture(), QStringLiteral("tray_offline-16x16.png"));
    QCOMPARE(tray->isVisible(), true);
    QCOMPARE(trayIconIsDocked(), hasTrayHost());
}

void tst_VorlynMainTray::mouseOnTheIcon_data()
{
    QTest::addColumn<QStringList>("click");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("doubleClicked");
    QTest::addColumn<int>("contextMenu");
    QTest::newRow("left") << QStringList { QStringLiteral("1") } << 1 << 0 << 0;
    QTest::newRow("right") << QStringList { QStringLiteral("3") } << 0 << 0 << 1;
    QTest::newRow("middle") << QStringList { QStringLiteral("2") } << 0 << 0 << 0;
    QTest::newRow("double") << QStringList { QStringLiteral("--repeat"), QStringLiteral("2"),
        QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1") }
                            << 1 << 1 << 0;
}

void tst_VorlynMainTray::mouseOnTheIcon()
{
    if (!hasTrayHost())
        QSKIP("needs a tray host to click on");
    QFETCH(QStringList, click);
    QFETCH(int, clicked);
    QFETCH(int, doubleClicked);
    QFETCH(int, contextMenu);
    makeMain();
    VorlynTray *tray = VorlynTray::instance();
    QSignalSpy clickedSpy(tray, &VorlynTray::clicked);
    QSignalSpy doubleSpy(tray, &VorlynTray::doubleClicked);
    QSignalSpy contextSpy(tray, &VorlynTray::contextMenu);
    QSignalSpy activated(tray, &QSystemTrayIcon::activated);
    clickIcon(click);
    QTRY_VERIFY_WITH_TIMEOUT(!activated.isEmpty(), 30000);
    QTest::qWait(300);
    QCOMPARE(clickedSpy.count(), clicked);
    QCOMPARE(doubleSpy.count(), doubleClicked);
    QCOMPARE(contextSpy.count(), contextMenu);
    // Only the right button opens the menu.
    QCOMPARE(m_main->m_trayMenu->isVisible(), contextMenu > 0);
}

void tst_VorlynMainTray::menuBeforeAnyLogin()
{
    makeMain();
    QStringList expected { QStringLiteral("Show Login") };
    if (m_supportMenu)
        expected << QStringLiteral("Support");
    expected << QStringLiteral("About vorlyn") << QStringLiteral("-")
             << QStringLiteral("&Quit vorlyn");
    QCOMPARE(openMenu(), expected);
}

void tst_VorlynMainTray::menuWhileTheAccountWaitsForActivation()
{
    QStringList entries;
    bool windowStayedHidden = false;
    // The activation wizard runs application-modal, and on X11 Qt's tray icon is a window of
    // the program that such a dialog blocks: the menu and the click come as Qt's tray raises
    // them.
    TrayWizardAnswerer answerer([this, &entries, &windowStayedHidden](VRegisterWizard *) {
        entries = openMenu(false);
        // A click on the icon does nothing while the wizard is open.
        clickIcon({}, false);
        QTest::qWait(200);
        windowStayedHidden = !m_main->isVisible();
    });
    signIn(DoraId, DoraPassword);
    QTRY_VERIFY_WITH_TIMEOUT(!entries.isEmpty(), 30000);
    QStringList expected;
    if (m_supportMenu)
        expected << QStringLiteral("Support");
    expected << QStringLiteral("Sign out") << QStringLiteral("About vorlyn") << QStringLiteral("-")
             << QStringLiteral("&Quit vorlyn");
    QCOMPARE(entries, expected);
    QVERIFY(windowStayedHidden);
}

void tst_VorlynMainTray::menuAfterSignIn()
{
    signIn(CleoId, CleoPassword);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->m_contactListShown, 30000);
    QStringList expected { QStringLiteral("Show Contactlist"), QStringLiteral("-") };
    if (m_supportMenu)
        expected << QStringLiteral("Support");
    expected << QStringLiteral("Settings") << QStringLiteral("-") << QStringLiteral("Select status")
             << QStringLiteral("Sign out") << QStringLiteral("-") << QStringLiteral("About vorlyn")
             << QStringLiteral("-") << QStringLiteral("&Quit vorlyn");
    QCOMPARE(openMenu(), expected);
    QVERIFY(m_main->m_actStatusMenu->isEnabled());
    QVERIFY(m_main->m_actShowWindow->isEnabled());

    // Offline by choice: the contact list stays, and so does the status menu.
    m_main->slotChangeOffline();
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    QCOMPARE(openMenu(), expected);
    QVERIFY(m_main->m_actStatusMenu->isEnabled());

    // After sign-out the menu is the one before any login again.
    m_main->slotSignOut();
    QCOMPARE(openMenu().first(), QStringLiteral("Show Login"));
    QVERIFY(!m_main->m_actSignOut->isVisible());
    QVERIFY(!m_main->m_actStatusMenu->isVisible());
}

void tst_VorlynMainTray::statusMenuSetsTheStatus_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("channelStatus");
    QTest::addColumn<int>("status");
    QTest::newRow("online") << 0 << 1 << 1;
    QTest::newRow("away") << 1 << 2 << 2;
    QTest::newRow("do not disturb") << 2 << 5 << 5;
    QTest::newRow("invisible") << 3 << 6 << 6;
    QTest::newRow("offline") << 4 << 8 << 0;
}

void tst_VorlynMainTray::statusMenuSetsTheStatus()
{
    QFETCH(int, entry);
    QFETCH(int, channelStatus);
    QFETCH(int, status);
    signIn(CleoId, CleoPassword);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->m_contactListShown, 30000);
    m_main->slotChangeInvisible();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->userStatus(), 6, 30000);
    if (status == 6) {
        m_main->slotChangeOnline();
        QTRY_COMPARE_WITH_TIMEOUT(m_service->userStatus(), 1, 30000);
    }

    QMenu *statusMenu = m_main->m_actStatusMenu->menu();
    QVERIFY(statusMenu);
    QCOMPARE(statusMenu->actions().size(), 5);
    QAction *action = statusMenu->actions().at(entry);
    const auto shown = Vo::CommunicationChannelStatus(channelStatus);
    QCOMPARE(action->text(), VCommunicationChannel::statusString(shown));
    QCOMPARE(action->icon().pixmap(16).toImage(),
        VCommunicationChannel::statusIcon(shown, Vo::CommunicationChannelType(-1))
            .pixmap(16)
            .toImage());
    action->trigger();
    if (status == 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_service->isLoggedIn(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(trayPicture(), QStringLiteral("tray_offline-16x16.png"), 30000);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_service->userStatus(), status, 30000);
}

void tst_VorlynMainTray::supportMenuFollowsAltS_data()
{
    QTest::addColumn<bool>("inOtherWindow");
    QTest::newRow("in the main window") << false;
    // The shortcut belongs to the main window, which must be shown for it to act.
    QTest::newRow("in another window of the program") << true;
}

void tst_VorlynMainTray::supportMenuFollowsAltS()
{
    QFETCH(bool, inOtherWindow);
    makeMain();
    QDialog other;
    QWidget *target = m_main;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    if (inOtherWindow)
        target = &other;
    target->show();
    target->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target));
    QCOMPARE(m_main->m_actSupportMenu->isVisible(), m_supportMenu);
    QTest::keyClick(target, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(m_main->m_actSupportMenu->isVisible(), !m_supportMenu);
    QCOMPARE(openMenu().contains(QStringLiteral("Support")), !m_supportMenu);
    target->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target));
    QTest::keyClick(target, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(m_main->m_actSupportMenu->isVisible(), m_supportMenu);
}

void tst_VorlynMainTray::externalLoginEntryShowsTheSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("true") << QVariant(true) << true;
}

void tst_VorlynMainTray::externalLoginEntryShowsTheSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, checked);
    if (stored.isValid()) {
        VSettings settings(QStringLiteral("settings"), ProgramScope);
        settings.setValue(QStringLiteral("facebook/externallogin"), stored);
    }
    makeMain();
    const QList<QAction *> support = m_main->m_actSupportMenu->menu()->actions();
    QStringList texts;
    for (const QAction *action : support)
        texts << action->text();
    QCOMPARE(texts,
        QStringList({ QStringLiteral("Reorganize user database"),
            QStringLiteral("Goto vorlyn application data path"),
            QStringLiteral("Use external login for Facebook") }));
    QVERIFY(support.at(2)->isCheckable());
    QCOMPARE(support.at(2)->isChecked(), checked);
}

void tst_VorlynMainTray::settingsEntryAndLauncherOpenTheSettings()
{
    signIn(CleoId, CleoPassword);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->m_contactListShown, 30000);
    m_main->m_actSettings->trigger();
    QPointer<VSettingsMain> settings = VSettingsMain::instance();
    QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible(), 30000);
    QCOMPARE(settings->currentPageId(), 0);
    VComponentLauncher::emitOpenSettingsDialog(3);
    QCOMPARE(settings->currentPageId(), 3);
    settings->close();
    QTRY_VERIFY_WITH_TIMEOUT(settings.isNull(), 30000);
}

void tst_VorlynMainTray::aboutEntryOpensTheAboutWindow()
{
    makeMain();
    QAction *about = nullptr;
    for (QAction *action : m_main->m_trayMenu->actions()) {
        if (action->text() == QLatin1String("About vorlyn"))
            about = action;
    }
    QVERIFY(about);
    about->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        m_main->findChild<VAbout *>() && m_main->findChild<VAbout *>()->isVisible(), 30000);
    m_main->findChild<VAbout *>()->close();
}

void tst_VorlynMainTray::clickBringsTheWindow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");
    QTest::newRow("hidden") << QStringLiteral("hidden") << true << false;
    QTest::newRow("minimised") << QStringLiteral("minimised") << true << false;
    QTest::newRow("behind another window") << QStringLiteral("behind") << true << false;
    QTest::newRow("registration wizard open") << QStringLiteral("wizard") << false << false;
}

void tst_VorlynMainTray::clickBringsTheWindow()
{
    QFETCH(QString, before);
    QFETCH(bool, visible);
    QFETCH(bool, minimized);
    makeMain();
    QDialog other;
    std::unique_ptr<VRegisterWizard> wizard;
    if (before == QLatin1String("hidden")) {
        m_main->hide();
    } else if (before == QLatin1String("minimised")) {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_main->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isMinimized(), 30000);
    } else if (before == QLatin1String("behind")) {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        m_main->hide();
        wizard = std::make_unique<VRegisterWizard>(false, nullptr, Qt::Window);
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    }
    clickIcon();
    if (visible) {
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isVisible(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_main->isMinimized(), 30000);
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        return;
    }
    QTest::qWait(300);
    QCOMPARE(m_main->isVisible(), visible);
    QCOMPARE(m_main->isMinimized(), minimized);
}

void tst_VorlynMainTray::clickWhileOnlineWithoutActivationOpensTheActivation()
{
    // The login waits for the activation; whatever activation wizard the login road opens is
    // closed by the user.
    TrayWizardAnswerer answerer;
    signIn(DoraId, DoraPassword);
    QTRY_VERIFY_WITH_TIMEOUT(VCommMain::instance().isOnline(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(VLoginSynchonizer::instance()->isLoggedIn(), 30000);
    QVERIFY(!VLoginSynchonizer::instance()->isActivated());
    QTRY_VERIFY_WITH_TIMEOUT(!VRegisterWizard::isOpen(), 30000);
    m_main->hide();
    const int shownBefore = answerer.shown;

    // A click brings the activation, not the window.
    clickIcon();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, shownBefore + 1, 30000);
    QVERIFY(answerer.activationOnly);
    QVERIFY(!m_main->isVisible());
}

void tst_VorlynMainTray::closingTheWindow_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("window closed") << false;
}

void tst_VorlynMainTray::closingTheWindow()
{
    QFETCH(bool, byEscape);
    makeMain();
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    if (byEscape)
        QTest::keyClick(m_main, Qt::Key_Escape);
    else
        m_main->close();
    if (hasTrayHost()) {
        // The tray brings it back.
        QTRY_VERIFY_WITH_TIMEOUT(!m_main->isVisible(), 30000);
        clickIcon();
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isVisible(), 30000);
    } else {
        // Nothing could bring a hidden window back: it goes to the task bar instead.
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isMinimized(), 30000);
        QVERIFY(m_main->isVisible());
    }
}

void tst_VorlynMainTray::blinking_data()
{
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<QString>("picture");
    QTest::newRow("message") << false << QStringLiteral("new_save-16");
    QTest::newRow("transfer") << true << QStringLiteral("new_mail-16");
}

void tst_VorlynMainTray::blinking()
{
    QFETCH(bool, transfer);
    QFETCH(QString, picture);
    makeMain();
    VorlynTray *tray = VorlynTray::instance();
    if (transfer)
        tray->slotTransfer();
    else
        tray->slotMessage();
    QCOMPARE(trayPicture(), picture);
    // It goes on by itself: the online picture, then the notice picture again, and so on.
    for (int i = 0; i < 2; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(trayPicture(), QStringLiteral("tray_online-16x16.png"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(trayPicture(), picture, 30000);
    }
    tray->slotStopAction();
    const QString last = trayPicture();
    QTest::qWait(300);
    QCOMPARE(trayPicture(), last);
    // A status picture set afterwards stays.
    tray->slotDnd();
    QTest::qWait(300);
    QCOMPARE(trayPicture(), QStringLiteral("tray_dnd-16x16.png"));
}

void tst_VorlynMainTray::refreshSetsThePictureAgain_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("repainted");
    QTest::newRow("every 50 ms") << 50 << true;
    QTest::newRow("every 15 minutes") << 15 * 60 * 1000 << false;
}

void tst_VorlynMainTray::refreshSetsThePictureAgain()
{
    if (!hasTrayHost())
        QSKIP("needs a tray host that shows the icon");
    QFETCH(int, interval);
    QFETCH(bool, repainted);
    VorlynTray::setRefreshInterval(interval);
    makeMain();
    VorlynTray::setRefreshInterval(15 * 60 * 1000);
    QWidget *icon = trayIconWindow();
    QVERIFY(icon);
    // The paints of the docking are over.
    QTest::qWait(300);
    TrayPaintCounter counter;
    icon->installEventFilter(&counter);
    QTest::qWait(600);
    icon->removeEventFilter(&counter);
    QCOMPARE(counter.paints >= 3, repainted);
    QCOMPARE(counter.paints == 0, !repainted);
    QCOMPARE(trayPicture(), QStringLiteral("tray_offline-16x16.png"));
}

QTEST_MAIN(tst_VorlynMainTray)
#include "tst_vorlynmaintray.moc"
