#include "traytestsupport.h"
#include "vtestdaemon.h"

#include "vcommmain.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vorlynmain.h"
#include "vorlyntray.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vorlynmaindesktops {

// Runs xdotool and returns its output, trimmed; a null string when it failed.
QString desktopTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return output.isNull() ? QStringLiteral("") : output;
}

} // namespace tst_vorlynmaindesktops

using namespace tst_vorlynmaindesktops;

// A click on the tray icon brings the main window forward where it is: the desktop helpers number
// screens, not the window manager's virtual desktops (openbox's, four by default), and do not move
// a window between them.
class tst_VorlynMainDesktops : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void clickLeavesTheWindowOnItsDesktop_data();
    void clickLeavesTheWindowOnItsDesktop();
    void windowNotYetShownIsOnTheFirstScreen();

private:
    std::unique_ptr<VTestDaemon> m_windowManager;
    QPointer<VorlynMain> m_main;
};

void tst_VorlynMainDesktops::initTestCase()
{
    traytest::installThreadSafeMessageHandler();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    // One screen, whatever the window manager does.
    QCOMPARE(VDesktop::currentActiveDesktop(), 0);

    m_windowManager = std::make_unique<VTestDaemon>();
    m_windowManager->start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        desktopTool({ QStringLiteral("get_num_desktops") }).toInt() >= 3, 10000);
    QCOMPARE(VDesktop::currentActiveDesktop(), 0);

    VFont::init();
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(100005);
    saved.setActivated(true);
}

void tst_VorlynMainDesktops::cleanupTestCase()
{
    m_windowManager->stop();
    traytest::restoreMessageHandler();
}

void tst_VorlynMainDesktops::cleanup()
{
    delete m_main.data();
    desktopTool({ QStringLiteral("set_desktop"), QStringLiteral("0") });
    QTRY_COMPARE_WITH_TIMEOUT(
        desktopTool({ QStringLiteral("get_desktop") }), QStringLiteral("0"), 30000);
}

void tst_VorlynMainDesktops::clickLeavesTheWindowOnItsDesktop_data()
{
    QTest::addColumn<int>("active");
    QTest::newRow("the same desktop") << 0;
    QTest::newRow("the second desktop") << 1;
    QTest::newRow("the third desktop") << 2;
}

void tst_VorlynMainDesktops::clickLeavesTheWindowOnItsDesktop()
{
    QFETCH(int, active);
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QCOMPARE(VDesktop::currentDesktop(m_main), 0);
    const QString window = QString::number(m_main->winId());
    QTRY_COMPARE_WITH_TIMEOUT(desktopTool({ QStringLiteral("get_desktop_for_window"), window }),
        QStringLiteral("0"), 30000);

    // The user goes to another desktop, where the window is not.
    QVERIFY(!desktopTool({ QStringLiteral("set_desktop"), QString::number(active) }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(
        desktopTool({ QStringLiteral("get_desktop") }), QString::number(active), 30000);
    // Still the one screen.
    QCOMPARE(VDesktop::currentActiveDesktop(), 0);

    // What Qt's tray raises for a click on the icon: the window comes forward, on its desktop.
    QMetaObject::invokeMethod(VorlynTray::instance(), "activated",
        Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
    QVERIFY(QTest::qWaitForWindowActive(m_main, 30000));
    QVERIFY(m_main->isVisible());
    QCOMPARE(
        desktopTool({ QStringLiteral("get_desktop_for_window"), window }), QStringLiteral("0"));
    QCOMPARE(VDesktop::currentDesktop(m_main), 0);
}

void tst_VorlynMainDesktops::windowNotYetShownIsOnTheFirstScreen()
{
    QWidget never;
    QCOMPARE(VDesktop::currentDesktop(&never), 0);
    QCOMPARE(VDesktop::currentDesktop(nullptr), 0);
    // Asking to move it does nothing, and creates no window.
    VDesktop::setDesktop(&never, 1);
    QVERIFY(!never.testAttribute(Qt::WA_WState_Created));
}

QTEST_MAIN(tst_VorlynMainDesktops)
#include "tst_vorlynmaindesktops.moc"
