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

// A click on the tray icon brings the main window to the virtual desktop the user looks at. The
// desktops are openbox's (four by default), read and moved through the window manager's hints.
class tst_VorlynMainDesktops : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void clickBringsTheWindowToTheActiveDesktop_data();
    void clickBringsTheWindowToTheActiveDesktop();
    void windowNotYetShownHasNoDesktop();

private:
    std::unique_ptr<VTestDaemon> m_windowManager;
    QPointer<VorlynMain> m_main;
};

void tst_VorlynMainDesktops::initTestCase()
{
    traytest::installThreadSafeMessageHandler();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    // No window manager yet: nobody keeps desktops.
    QCOMPARE(VDesktop::currentActiveDesktop(), -1);

    m_windowManager = std::make_unique<VTestDaemon>();
    m_windowManager->start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(VDesktop::currentActiveDesktop(), 0, 10000);
    QVERIFY(desktopTool({ QStringLiteral("get_num_desktops") }).toInt() >= 3);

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
    QTRY_COMPARE_WITH_TIMEOUT(VDesktop::currentActiveDesktop(), 0, 30000);
}

void tst_VorlynMainDesktops::clickBringsTheWindowToTheActiveDesktop_data()
{
    QTest::addColumn<int>("active");
    QTest::newRow("the same desktop") << 0;
    QTest::newRow("the second desktop") << 1;
    QTest::newRow("the third desktop") << 2;
}

void tst_VorlynMainDesktops::clickBringsTheWindowToTheActiveDesktop()
{
    QFETCH(int, active);
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QTRY_COMPARE_WITH_TIMEOUT(VDesktop::currentDesktop(m_main), 0, 30000);
    const QString window = QString::number(m_main->winId());
    QCOMPARE(
        desktopTool({ QStringLiteral("get_desktop_for_window"), window }), QStringLiteral("0"));

    // The user goes to another desktop, where the window is not.
    QVERIFY(!desktopTool({ QStringLiteral("set_desktop"), QString::number(active) }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(VDesktop::currentActiveDesktop(), active, 30000);
    QCOMPARE(VDesktop::currentDesktop(m_main), 0);

    // What Qt's tray raises for a click on the icon.
    QMetaObject::invokeMethod(VorlynTray::instance(), "activated",
        Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
    QTRY_COMPARE_WITH_TIMEOUT(VDesktop::currentDesktop(m_main), active, 30000);
    QCOMPARE(
        desktopTool({ QStringLiteral("get_desktop_for_window"), window }), QString::number(active));
    QVERIFY(m_main->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void tst_VorlynMainDesktops::windowNotYetShownHasNoDesktop()
{
    QWidget never;
    QCOMPARE(VDesktop::currentDesktop(&never), -1);
    QCOMPARE(VDesktop::currentDesktop(nullptr), -1);
    // Asking to move it does nothing, and creates no window.
    VDesktop::setDesktop(&never, 1);
    QVERIFY(!never.testAttribute(Qt::WA_WState_Created));
}

QTEST_MAIN(tst_VorlynMainDesktops)
#include "tst_vorlynmaindesktops.moc"
