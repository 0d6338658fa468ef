#include "showsettingspage.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdir.h"
#include "vfont.h"
#include "vsettings.h"
#include "vsettingsmain.h"
#include "vsettingswidget.h"
#include "vsimpletoolbox.h"
#include "vsimpletoolboxarea.h"
#include "vsimpletoolboxbutton.h"
#include "vtoolbar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

using namespace vorlyn;

namespace {

const QString kSettingsUser = QStringLiteral("4712");

// Warnings of failed connections made by signature fail the test that caused them.
QStringList s_warnings;
QtMessageHandler s_previousHandler = nullptr;
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QObject::connect")))
        s_warnings.append(message);
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

QString userSettingsFile(const QString &name)
{
    return VDir::settingsDataPath() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

} // namespace

/*
 * The settings window over its real pages and the pages of a signed test plug-in installed
 * beside a private copy of the test program: where the pages go, opening by id, the history,
 * Save and Cancel, and what survives the window.
 */
class tst_VSettingsMain : public QObject
{
    Q_OBJECT

public:
    // The parameter list is read once, early: the file must be there before the application.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("VORLYN_TEST_RESIZABLESETTINGS"))
            return;
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        QFile params(program.canonicalFilePath().section(QLatin1Char('/'), 0, -2)
            + QStringLiteral("/params.txt"));
        if (params.open(QIODevice::WriteOnly))
            params.write("--allowresizablesettings\n");
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void buildsHiddenOnFirstPageWithLoadedPages();
    void sizeIsFixedUnlessAllowedToResize();
    void geometryIsStoredOnCloseAndRestoredOnShow();
    void builtInPagesTakeTheFirstTenIndices();
    void pluginPagesGoWhereTheyAsk();
    void opensOnPageById_data();
    void opensOnPageById();
    void unknownIdLeavesTheWindowHidden();
    void sameRequestTwiceLeavesOneHistoryEntry();
    void backAndForwardStepThroughTheSwitches();
    void clickAfterBackDropsTheForwardSwitches();
    void saveAndCancelFollowThePage_data();
    void saveAndCancelFollowThePage();
    void switchingAwayFromARefusingPageEnablesSave();
    void enterOnARefusingPageSavesNothing();
    void escapeClosesWithoutSaving();
    void saveSavesEveryPageAndAnnouncesOnce();
    void cancelDropsEditsOfPluginPages();
    void signOutClosesWithoutSaving();
    void pluginPagesSurviveTheWindow();
    void launcherOpensTheWindow();

private:
    static VSettingsMain *openAt(int pageId);
    static VSettingsWidget *pluginPage(int number);
    static QLineEdit *editOf(VSettingsWidget *page);
    static VSimpleToolBoxButton *buttonWithText(
        const QList<QAbstractButton *> &buttons, const QString &text);
    static QString checkedPageButton(VSettingsMain *dialog);
    static void closeDialog();

    QString m_pack;
};

void tst_VSettingsMain::initTestCase()
{
    s_previousHandler = qInstallMessageHandler(recordWarnings);
    VFont::init();
    QVERIFY(VBaseUserModel::initialize(kSettingsUser));
    m_pack = QStringLiteral(VORLYN_SETTINGS_SKIN_PACK);
    QVERIFY2(QResource::registerResource(m_pack), qPrintable(m_pack));

    // The signed plug-in with six pages: group 1 index 0, group -1 index -1, group -1 index 2,
    // group 0 index -1 (destroyed before any window opens), and two in the application section,
    // one refusing Save, one hiding Save and Cancel.
    const QString built = qEnvironmentVariable("TST_SETTINGS_PLUGIN_DIR");
    const QString folder = VDir::applicationsPluginPath();
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file : QDir(built).entryList(QDir::Files))
        QVERIFY(QFile::copy(built + QLatin1Char('/') + file, folder + QLatin1Char('/') + file));
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    loader->loadPlugins(true);
    QCOMPARE(loader->settingsWidgets().size(), 6);
    delete loader->settingsWidgets().at(3).data();
    QVERIFY(loader->settingsWidgets().at(3).isNull());
}

void tst_VSettingsMain::init()
{
    s_warnings.clear();
    QFile::remove(userSettingsFile(QStringLiteral("vorlyn")));
    QFile::remove(userSettingsFile(QStringLiteral("settings")));
}

void tst_VSettingsMain::cleanup()
{
    closeDialog();
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_VSettingsMain::cleanupTestCase()
{
    closeDialog();
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    QResource::unregisterResource(m_pack);
    VBaseUserModel::cleanup();
    qInstallMessageHandler(s_previousHandler);
}

void tst_VSettingsMain::closeDialog()
{
    // Through instance() would build one: only an existing window is closed.
    QList<QPointer<VSettingsMain>> dialogs;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<VSettingsMain *>(window))
            dialogs.append(dialog);
    }
    for (const QPointer<VSettingsMain> &dialog : dialogs) {
        if (dialog)
            dialog->close();
        QTRY_VERIFY(dialog.isNull());
    }
}

VSettingsMain *tst_VSettingsMain::openAt(int pageId)
{
    VSettingsMain *dialog = VSettingsMain::instance();
    dialog->openSettingsDialog(pageId);
    return dialog;
}

VSettingsWidget *tst_VSettingsMain::pluginPage(int number)
{
    return VApplicationPluginLoader::instance()->settingsWidgets().value(number).data();
}

QLineEdit *tst_VSettingsMain::editOf(VSettingsWidget *page)
{
    return page ? page->findChild<QLineEdit *>(QStringLiteral("edit")) : nullptr;
}

VSimpleToolBoxButton *tst_VSettingsMain::buttonWithText(
    const QList<QAbstractButton *> &buttons, const QString &text)
{
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return qobject_cast<VSimpleToolBoxButton *>(button);
    }
    return nullptr;
}

QString tst_VSettingsMain::checkedPageButton(VSettingsMain *dialog)
{
    // The checked button that carries a page (section buttons carry none) in an open area.
    for (QAbstractButton *button : dialog->m_settingToolBox->buttonList()) {
        if (button->isChecked() && button->property("widgetId").isValid()
            && button->isVisibleTo(dialog))
            return button->text();
    }
    return QString();
}

void tst_VSettingsMain::buildsHiddenOnFirstPageWithLoadedPages()
{
    // A stored value reaches its page when the window is built.
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("tstsettingspages/tstsettings0"), QStringLiteral("kept"));
    }
    VSettingsMain *dialog = VSettingsMain::instance();
    QCOMPARE(VSettingsMain::instance(), dialog);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->windowFlags().testFlag(Qt::Window));
    QVERIFY(!dialog->parentWidget());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("vorlyn Settings"));
    QCOMPARE(dialog->saveButton->text(), QStringLiteral("Save"));
    QCOMPARE(dialog->cancelButton->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog->saveButton->isDefault());
    QVERIFY(!dialog->cancelButton->autoDefault());
    QCOMPARE(dialog->toolBar->height(), 42);
    QCOMPARE(dialog->statusBar->maximumHeight(), 57);
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 0);
    QCOMPARE(dialog->m_undoStack->count(), 0);
    QVERIFY(!dialog->currentPageButton());
    QAction *back = dialog->toolBar->backwardPeanutAction();
    QAction *forward = dialog->toolBar->forwardPeanutAction();
    QVERIFY(back && forward);
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QCOMPARE(editOf(pluginPage(0))->text(), QStringLiteral("kept"));
    for (QAbstractButton *button : dialog->m_settingToolBox->buttonList())
        QVERIFY(!button->isChecked());
}

void tst_VSettingsMain::sizeIsFixedUnlessAllowedToResize()
{
    const bool resizable = qEnvironmentVariableIsSet("VORLYN_TEST_RESIZABLESETTINGS");
    VSettingsMain *dialog = openAt(-1);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (!resizable) {
        QCOMPARE(dialog->size(), QSize(710, 570));
        QCOMPARE(dialog->minimumSize(), QSize(710, 570));
        QCOMPARE(dialog->maximumSize(), QSize(710, 570));
        dialog->resize(500, 400);
        QCOMPARE(dialog->size(), QSize(710, 570));
    } else {
        QVERIFY(dialog->maximumSize() != dialog->minimumSize());
        dialog->resize(760, 620);
        QTRY_COMPARE(dialog->size(), QSize(760, 620));
    }
}

void tst_VSettingsMain::geometryIsStoredOnCloseAndRestoredOnShow()
{
    const bool resizable = qEnvironmentVariableIsSet("VORLYN_TEST_RESIZABLESETTINGS");
    VSettingsMain *dialog = openAt(-1);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QSize size = resizable ? QSize(740, 600) : QSize(710, 570);
    dialog->resize(size);
    QTRY_COMPARE(dialog->size(), size);
    const QByteArray geometry = dialog->saveGeometry();
    closeDialog();

    QSettings file(userSettingsFile(QStringLiteral("vorlyn")), QSettings::IniFormat);
    QCOMPARE(file.value(kSettingsUser + QStringLiteral("/settingswindow/geometry")).toByteArray(),
        geometry);

    dialog = openAt(-1);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->size(), size);
}

void tst_VSettingsMain::builtInPagesTakeTheFirstTenIndices()
{
    VSettingsMain *dialog = VSettingsMain::instance();
    QStackedWidget *stack = dialog->m_pageStackedWidget;
    QCOMPARE(stack->count(), 15);
    const QList<int> ids { 0, 1, 3, 4, 19, 21, 23, 24, 25, 14, 100, 101, 102, 104, 105 };
    for (int i = 0; i < stack->count(); ++i)
        QCOMPARE(int(qobject_cast<VSettingsWidget *>(stack->widget(i))->id()), ids.at(i));

    // The page buttons, section by section, each carrying its page's stack index.
    const QList<QPair<VSimpleToolBoxArea *, QStringList>> areas {
        { dialog->m_generalArea,
            { QStringLiteral("Settings"), QStringLiteral("Design"),
                QStringLiteral("Connection data"), QStringLiteral("Notifications") } },
        { dialog->m_accountsArea, { QStringLiteral("Plug-in page 0") } },
        { dialog->m_phoneArea, { QStringLiteral("Dial-in"), QStringLiteral("Forwarding") } },
        { dialog->m_applicationArea,
            { QStringLiteral("Image transfer"), QStringLiteral("Plug-in page 1"),
                QStringLiteral("Plug-in page 4"), QStringLiteral("Plug-in page 5") } },
        { dialog->m_contactListArea,
            { QStringLiteral("View"), QStringLiteral("List managment"),
                QStringLiteral("Groups") } },
    };
    const QHash<QString, int> indexOf { { QStringLiteral("Settings"), 0 },
        { QStringLiteral("Design"), 1 }, { QStringLiteral("Connection data"), 2 },
        { QStringLiteral("Notifications"), 3 }, { QStringLiteral("Dial-in"), 4 },
        { QStringLiteral("Forwarding"), 5 }, { QStringLiteral("Image transfer"), 6 },
        { QStringLiteral("View"), 7 }, { QStringLiteral("List managment"), 8 },
        { QStringLiteral("Groups"), 9 }, { QStringLiteral("Plug-in page 0"), 10 },
        { QStringLiteral("Plug-in page 1"), 11 }, { QStringLiteral("Plug-in page 4"), 13 },
        { QStringLiteral("Plug-in page 5"), 14 } };
    for (const auto &[area, texts] : areas) {
        QStringList shown;
        for (QAbstractButton *button : area->buttonList()) {
            shown << button->text();
            QCOMPARE(button->property("widgetId").toInt(), indexOf.value(button->text()));
            // The test plug-in's pages bring no icon.
            if (!button->text().startsWith(QLatin1String("Plug-in")))
                QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
        }
        QCOMPARE(shown, texts);
    }
    // Section buttons carry no page; they read as index 0.
    for (QAbstractButton *section : dialog->m_settingToolBox->VSimpleToolBoxArea::buttonList()) {
        if (section->text() == QLatin1String("Plug-in page 2"))
            continue;
        QVERIFY(!section->property("widgetId").isValid());
        QVERIFY2(!section->icon().isNull(), qPrintable(section->text()));
    }
}

void tst_VSettingsMain::pluginPagesGoWhereTheyAsk()
{
    VSettingsMain *dialog = VSettingsMain::instance();
    // The sections from top to bottom, as the tool box lays them out.
    const QList<QAbstractButton *> topLevel
        = dialog->m_settingToolBox->VSimpleToolBoxArea::buttonList();
    QList<QAbstractButton *> ordered = topLevel;
    QLayout *layout = dialog->m_settingToolBox->layout();
    std::sort(ordered.begin(), ordered.end(), [layout](QAbstractButton *a, QAbstractButton *b) {
        return layout->indexOf(a) < layout->indexOf(b);
    });
    QStringList sections;
    for (QAbstractButton *button : ordered)
        sections << button->text();
    QCOMPARE(sections,
        (QStringList { QStringLiteral("General Settings"), QStringLiteral("My Accounts"),
            QStringLiteral("Plug-in page 2"), QStringLiteral("Phone Settings"),
            QStringLiteral("vorlyn Application"), QStringLiteral("Contact list") }));
    // The page of group -1 and index 2 sits between the accounts area and the phone section.
    VSimpleToolBoxButton *top = buttonWithText(topLevel, QStringLiteral("Plug-in page 2"));
    VSimpleToolBoxButton *phone = buttonWithText(topLevel, QStringLiteral("Phone Settings"));
    QVERIFY(top && phone);
    QVERIFY(layout->indexOf(dialog->m_accountsArea) < layout->indexOf(top));
    QVERIFY(layout->indexOf(top) < layout->indexOf(phone));
    QCOMPARE(top->property("widgetId").toInt(), 12);
    QCOMPARE(dialog->m_pageStackedWidget->indexOf(pluginPage(0)), 10);
    QCOMPARE(dialog->m_pageStackedWidget->indexOf(pluginPage(1)), 11);
    QCOMPARE(dialog->m_pageStackedWidget->indexOf(pluginPage(2)), 12);
}

void tst_VSettingsMain::opensOnPageById_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("openArea");

    QTest::newRow("first page") << -1 << 0 << "Settings"
                                << "general";
    QTest::newRow("general settings") << 0 << 0 << "Settings"
                                      << "general";
    QTest::newRow("connection") << 3 << 2 << "Connection data"
                                << "general";
    QTest::newRow("call forwarding") << 21 << 5 << "Forwarding"
                                     << "phone";
    QTest::newRow("contact list view") << 24 << 7 << "View"
                                       << "contactlist";
    QTest::newRow("plug-in page among the sections") << 102 << 12 << "Plug-in page 2"
                                                     << "";
    QTest::newRow("plug-in page in an area") << 100 << 10 << "Plug-in page 0"
                                             << "accounts";
}

void tst_VSettingsMain::opensOnPageById()
{
    QFETCH(int, pageId);
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, openArea);

    VSettingsMain *dialog = openAt(pageId);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), index);
    QCOMPARE(dialog->currentPageId(), pageId == -1 ? 0 : pageId);
    QCOMPARE(checkedPageButton(dialog), button);
    const QHash<QString, VSimpleToolBoxArea *> areas { { QStringLiteral("general"),
                                                           dialog->m_generalArea },
        { QStringLiteral("accounts"), dialog->m_accountsArea },
        { QStringLiteral("phone"), dialog->m_phoneArea },
        { QStringLiteral("application"), dialog->m_applicationArea },
        { QStringLiteral("contactlist"), dialog->m_contactListArea } };
    for (auto it = areas.cbegin(); it != areas.cend(); ++it)
        QCOMPARE(it.value()->isVisible(), it.key() == openArea);
    QVERIFY(dialog->m_undoStack->count() >= 1);
    QVERIFY(dialog->toolBar->backwardPeanutAction()->isEnabled());
    QVERIFY(!dialog->toolBar->forwardPeanutAction()->isEnabled());
}

void tst_VSettingsMain::unknownIdLeavesTheWindowHidden()
{
    VSettingsMain *dialog = openAt(4242);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->m_undoStack->count(), 0);
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 0);
    // An open window stays on its page.
    openAt(3);
    const int entries = dialog->m_undoStack->count();
    openAt(4242);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 2);
    QCOMPARE(dialog->m_undoStack->count(), entries);
}

void tst_VSettingsMain::sameRequestTwiceLeavesOneHistoryEntry()
{
    // One launcher request reaches the window twice while it is open.
    VSettingsMain *dialog = openAt(-1);
    openAt(4);
    const int entries = dialog->m_undoStack->count();
    openAt(4);
    QCOMPARE(dialog->m_undoStack->count(), entries);
    // So the first Back really moves.
    dialog->toolBar->backwardPeanutAction()->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 0);

    // The first page through its section button, asked for twice.
    dialog->toolBar->forwardPeanutAction()->trigger();
    openAt(-1);
    const int afterFirst = dialog->m_undoStack->count();
    openAt(-1);
    QCOMPARE(dialog->m_undoStack->count(), afterFirst);
}

void tst_VSettingsMain::backAndForwardStepThroughTheSwitches()
{
    VSettingsMain *dialog = openAt(-1);
    // The section button's switch brings the nested switch to its first page: both stay.
    QCOMPARE(dialog->m_undoStack->count(), 2);
    openAt(21);
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 5);
    QAction *back = dialog->toolBar->backwardPeanutAction();
    QAction *forward = dialog->toolBar->forwardPeanutAction();

    back->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 0);
    QVERIFY(dialog->m_generalArea->isVisible());
    QVERIFY(!dialog->m_phoneArea->isVisible());
    QVERIFY(forward->isEnabled());

    forward->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 5);
    QCOMPARE(checkedPageButton(dialog), QStringLiteral("Forwarding"));
    QVERIFY(dialog->m_phoneArea->isVisible());
    QVERIFY(!dialog->m_generalArea->isVisible());

    // Within one section: Notifications, then back to Forwarding's page and on again.
    VSimpleToolBoxButton *dialIn
        = buttonWithText(dialog->m_phoneArea->buttonList(), QStringLiteral("Dial-in"));
    dialIn->click();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 4);
    QCOMPARE(dialog->currentPageButton(), dialIn);
    back->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 5);
    QCOMPARE(checkedPageButton(dialog), QStringLiteral("Forwarding"));
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 4);
    QCOMPARE(checkedPageButton(dialog), QStringLiteral("Dial-in"));
    QVERIFY(!forward->isEnabled());
    QVERIFY(back->isEnabled());

    // Back to the very beginning: Back is disabled there, the first page is shown.
    while (back->isEnabled())
        back->trigger();
    QCOMPARE(dialog->m_undoStack->index(), 0);
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 0);
}

void tst_VSettingsMain::clickAfterBackDropsTheForwardSwitches()
{
    VSettingsMain *dialog = openAt(3);
    openAt(4);
    QAction *back = dialog->toolBar->backwardPeanutAction();
    QAction *forward = dialog->toolBar->forwardPeanutAction();
    back->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 2);
    QVERIFY(forward->isEnabled());
    buttonWithText(dialog->m_generalArea->buttonList(), QStringLiteral("Design"))->click();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 1);
    QVERIFY(!forward->isEnabled());
    QVERIFY(!dialog->m_undoStack->canRedo());
    back->trigger();
    QCOMPARE(dialog->m_pageStackedWidget->currentIndex(), 2);
}

void tst_VSettingsMain::saveAndCancelFollowThePage_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("saveVisible");
    QTest::addColumn<bool>("cancelVisible");

    QTest::newRow("general settings") << 0 << true << true << true;
    QTest::newRow("connection") << 3 << true << true << true;
    QTest::newRow("notifications") << 4 << true << true << true;
    QTest::newRow("plug-in page") << 101 << true << true << true;
    QTest::newRow("page refusing Save") << 104 << false << true << true;
    QTest::newRow("page hiding the buttons") << 105 << true << false << false;
}

void tst_VSettingsMain::saveAndCancelFollowThePage()
{
    QFETCH(int, pageId);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, saveVisible);
    QFETCH(bool, cancelVisible);
    VSettingsMain *dialog = openAt(pageId);
    QCOMPARE(dialog->saveButton->isEnabled(), saveEnabled);
    QCOMPARE(dialog->saveButton->isVisibleTo(dialog), saveVisible);
    QCOMPARE(dialog->cancelButton->isVisibleTo(dialog), cancelVisible);
}

void tst_VSettingsMain::switchingAwayFromARefusingPageEnablesSave()
{
    VSettingsMain *dialog = openAt(104);
    QVERIFY(!dialog->saveButton->isEnabled());
    openAt(105);
    QVERIFY(dialog->saveButton->isHidden());
    QVERIFY(dialog->cancelButton->isHidden());
    openAt(4);
    QVERIFY(dialog->saveButton->isEnabled());
    QVERIFY(!dialog->saveButton->isHidden());
    QVERIFY(!dialog->cancelButton->isHidden());
    dialog->toolBar->backwardPeanutAction()->trigger();
    dialog->toolBar->backwardPeanutAction()->trigger();
    QCOMPARE(dialog->currentPageId(), 104);
    QVERIFY(!dialog->saveButton->isEnabled());
}

void tst_VSettingsMain::enterOnARefusingPageSavesNothing()
{
    VSettingsMain *dialog = openAt(104);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    editOf(pluginPage(0))->setText(QStringLiteral("not saved"));
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged);
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(dialog->m_pageStackedWidget->currentWidget(), Qt::Key_Enter);
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog->isVisible());
    // On a page that allows it, Enter saves.
    openAt(100);
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QSettings file(userSettingsFile(QStringLiteral("settings")), QSettings::IniFormat);
    QCOMPARE(
        file.value(kSettingsUser + QStringLiteral("/tstsettingspages/tstsettings0")).toString(),
        QStringLiteral("not saved"));
}

void tst_VSettingsMain::escapeClosesWithoutSaving()
{
    VSettingsMain *dialog = openAt(100);
    QPointer<VSettingsMain> guard(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    editOf(pluginPage(0))->setText(QStringLiteral("not saved"));
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged);
    QTest::keyClick(editOf(pluginPage(0)), Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(changed.count(), 0);
    QVERIFY(editOf(pluginPage(0))->text().isEmpty());
}

void tst_VSettingsMain::saveSavesEveryPageAndAnnouncesOnce()
{
    VSettingsMain *dialog = openAt(-1);
    QPointer<VSettingsMain> guard(dialog);
    // Edits on pages that are not shown, the plug-ins' among them.
    editOf(pluginPage(0))->setText(QStringLiteral("first"));
    editOf(pluginPage(2))->setText(QStringLiteral("third"));
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged);
    dialog->saveButton->click();
    QCOMPARE(changed.count(), 1);
    QTRY_VERIFY(guard.isNull());

    QSettings file(userSettingsFile(QStringLiteral("settings")), QSettings::IniFormat);
    file.beginGroup(kSettingsUser);
    QCOMPARE(file.value(QStringLiteral("tstsettingspages/tstsettings0")).toString(),
        QStringLiteral("first"));
    QCOMPARE(file.value(QStringLiteral("tstsettingspages/tstsettings2")).toString(),
        QStringLiteral("third"));
    // The built-in pages were saved as well.
    QCOMPARE(
        file.value(QStringLiteral("generalsettings/awaytime")).toString(), QStringLiteral("5"));
    QCOMPARE(file.value(QStringLiteral("balloonadviceautoclosetime")).toInt(), 8);
}

void tst_VSettingsMain::cancelDropsEditsOfPluginPages()
{
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(
            QStringLiteral("tstsettingspages/tstsettings1"), QStringLiteral("stored"));
    }
    VSettingsMain *dialog = openAt(101);
    QPointer<VSettingsMain> guard(dialog);
    QCOMPARE(editOf(pluginPage(1))->text(), QStringLiteral("stored"));
    editOf(pluginPage(1))->setText(QStringLiteral("edited"));
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged);
    dialog->cancelButton->click();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(changed.count(), 0);

    dialog = openAt(101);
    QCOMPARE(editOf(pluginPage(1))->text(), QStringLiteral("stored"));
    QSettings file(userSettingsFile(QStringLiteral("settings")), QSettings::IniFormat);
    QCOMPARE(
        file.value(kSettingsUser + QStringLiteral("/tstsettingspages/tstsettings1")).toString(),
        QStringLiteral("stored"));
}

void tst_VSettingsMain::signOutClosesWithoutSaving()
{
    VSettingsMain *dialog = openAt(100);
    QPointer<VSettingsMain> guard(dialog);
    editOf(pluginPage(0))->setText(QStringLiteral("not saved"));
    QSignalSpy changed(
        VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged);
    Q_EMIT VComponentCommunication::instance()->signOut();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(changed.count(), 0);
    QVERIFY(editOf(pluginPage(0))->text().isEmpty());
    QVERIFY(!QSettings(userSettingsFile(QStringLiteral("settings")), QSettings::IniFormat)
                 .contains(kSettingsUser + QStringLiteral("/tstsettingspages/tstsettings0")));
}

void tst_VSettingsMain::pluginPagesSurviveTheWindow()
{
    VSettingsMain *first = openAt(-1);
    QPointer<VSettingsMain> guard(first);
    QPointer<VSettingsWidget> builtIn
        = qobject_cast<VSettingsWidget *>(first->m_pageStackedWidget->widget(0));
    QPointer<VSettingsWidget> page = pluginPage(2);
    QCOMPARE(page->parentWidget(), first->m_pageStackedWidget);
    first->close();
    QTRY_VERIFY(guard.isNull());
    QVERIFY(builtIn.isNull());
    QVERIFY(!page.isNull());
    QVERIFY(!page->parentWidget());
    QVERIFY(page->isHidden());

    // The next window takes the very same page objects at the same places.
    VSettingsMain *second = openAt(102);
    QVERIFY(second != nullptr);
    QCOMPARE(second->m_pageStackedWidget->indexOf(page), 12);
    QCOMPARE(second->m_pageStackedWidget->currentWidget(), page.data());
}

void tst_VSettingsMain::launcherOpensTheWindow()
{
    VComponentLauncher::emitOpenSettingsDialog(4);
    // No window existed: the launcher's signal reached none (the main controller opens it).
    VSettingsMain *dialog = openAt(3);
    QCOMPARE(dialog->currentPageId(), 3);
    VComponentLauncher::emitOpenSettingsDialog(4);
    QCOMPARE(dialog->currentPageId(), 4);
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(tst_VSettingsMain)
#include "tst_vsettingsmain.moc"
