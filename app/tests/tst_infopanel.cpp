// The info panel under the contact filter line: its form, and that leaving it either way
// stores at once, in the signed-in user's "vorlyn" settings, that it is not to come back;
// "Add now" asks for the messenger accounts page whether or not the plug-in that provides the
// page is loaded.

#include "infopanel.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vdir.h"
#include "vsettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace vorlyn;

namespace tst_infopanel {

const QString kInfoUser = QStringLiteral("4711");

QStringList s_warnings;
QtMessageHandler s_previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        s_warnings.append(message);
    s_previousHandler(type, context, message);
}

// The stored value as the file holds it: in the user's group of "vorlyn.ini".
QVariant storedValue()
{
    QSettings file(
        VDir::settingsDataPath(false) + QStringLiteral("/vorlyn.ini"), QSettings::IniFormat);
    return file.value(kInfoUser + QStringLiteral("/infopanel"));
}

} // namespace tst_infopanel

using namespace tst_infopanel;

class tst_InfoPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formAsDesigned();
    void connectsItsFormByName();
    void leavingStoresNotToComeBack_data();
    void leavingStoresNotToComeBack();

private:
    bool installPlugin(const QString &fileName);
};

void tst_InfoPanel::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(kInfoUser));
}

void tst_InfoPanel::init()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.remove(QStringLiteral("infopanel"));
}

void tst_InfoPanel::cleanupTestCase()
{
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    VBaseUserModel::cleanup();
}

bool tst_InfoPanel::installPlugin(const QString &fileName)
{
    const QString built = qEnvironmentVariable("TST_APP_PLUGIN_DIR") + QLatin1Char('/') + fileName;
    const QString folder = VDir::applicationsPluginPath();
    if (!QDir().mkpath(folder))
        return false;
    const QString target = folder + QLatin1Char('/') + fileName;
    return QFile::copy(built, target)
        && QFile::copy(built + QStringLiteral(".info"), target + QStringLiteral(".info"));
}

void tst_InfoPanel::formAsDesigned()
{
    QWidget mainView;
    auto *panel = new infoPanel(&mainView);
    QCOMPARE(panel->parentWidget(), &mainView);
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(panel->minimumHeight(), 114);
    QCOMPARE(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(panel->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    QCOMPARE(
        panel->vlabel->text(), QStringLiteral("Add your messenger and social networks accounts"));
    QCOMPARE(panel->vlabel->fontType(), VFont::VFontType(VFont::Bold));
    QVERIFY(!panel->vlabel->isElided());
    QVERIFY(!panel->vlabel->isLink());
    QVERIFY(panel->vlabel->wordWrap());
    QCOMPARE(panel->vlbSetupAccounts->text(), QStringLiteral("Add now"));
    QCOMPARE(panel->vlbSetupAccounts->fontType(), VFont::VFontType(VFont::Link_hover));
    QVERIFY(panel->vlbSetupAccounts->isLink());
    QCOMPARE(panel->wInfoPanel->frameShape(), QFrame::StyledPanel);
    QCOMPARE(panel->vbClose->iconSize(), QSize(12, 12));
    QVERIFY(!panel->vbClose->icon().isNull());

    // The seven networks, left to right, each a picture without text and at most 24 x 24.
    const QList<QLabel *> icons { panel->label, panel->label_2, panel->label_3, panel->label_4,
        panel->label_5, panel->label_6, panel->label_7 };
    int left = -1;
    mainView.resize(400, 200);
    mainView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainView));
    for (QLabel *icon : icons) {
        QVERIFY2(!icon->pixmap().isNull(), qPrintable(icon->objectName()));
        QVERIFY(icon->text().isEmpty());
        QVERIFY(icon->hasScaledContents());
        QVERIFY(icon->width() <= 24 && icon->height() <= 24);
        QVERIFY(icon->x() > left);
        left = icon->x();
    }
    // The close button sits at the right of the icons.
    QVERIFY(
        panel->vbClose->mapTo(panel, QPoint()).x() > panel->label_7->mapTo(panel, QPoint()).x());
}

void tst_InfoPanel::connectsItsFormByName()
{
    s_warnings.clear();
    s_previousHandler = qInstallMessageHandler(recordWarnings);
    {
        infoPanel panel(nullptr);
        panel.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    qInstallMessageHandler(s_previousHandler);
    for (const QString &warning : std::as_const(s_warnings))
        QVERIFY2(!warning.contains(QLatin1String("connect")), qPrintable(warning));
}

void tst_InfoPanel::leavingStoresNotToComeBack_data()
{
    QTest::addColumn<bool>("addNow");
    QTest::addColumn<bool>("accountsPlugin");
    QTest::newRow("close button") << false << false;
    QTest::newRow("add now without the accounts plug-in") << true << false;
    QTest::newRow("add now with the accounts plug-in") << true << true;
}

void tst_InfoPanel::leavingStoresNotToComeBack()
{
    QFETCH(bool, addNow);
    QFETCH(bool, accountsPlugin);

    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    if (accountsPlugin && !loader->isPluginLoaded(61440)) {
        QVERIFY(installPlugin(QStringLiteral("libvorlynImcomm.so")));
        loader->loadPlugins(true);
    }
    QCOMPARE(loader->isPluginLoaded(61440), accountsPlugin);

    QVERIFY(!storedValue().isValid());
    QSignalSpy pages(VComponentLauncher::instance(), &VComponentLauncher::openSettingsDialog);
    QWidget mainView;
    QPointer<infoPanel> panel = new infoPanel(&mainView);
    mainView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainView));

    if (addNow)
        QTest::mouseClick(panel->vlbSetupAccounts, Qt::LeftButton);
    else
        QTest::mouseClick(panel->vbClose, Qt::LeftButton);

    // Stored before the event loop runs again, in the user's group, as the main view reads it.
    QCOMPARE(storedValue(), QVariant(QStringLiteral("false")));
    QVERIFY(!VSettings(QStringLiteral("vorlyn"), UserScope)
                 .value(QStringLiteral("infopanel"), true)
                 .toBool());
    QCOMPARE(pages.count(), addNow ? 1 : 0);
    if (addNow)
        QCOMPARE(pages.first().first().toInt(), 12);
    QVERIFY(!panel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 30000);
}

QTEST_MAIN(tst_InfoPanel)
#include "tst_infopanel.moc"
