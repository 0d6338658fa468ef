#include "modaltestutil.h"
#include "referencedatafeed.h"
#include "translationfolder.h"
#include "vbaseusermodel.h"
#include "vdir.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vmessagebox.h"
#include "voperatingsystem.h"
#include "vssettingspage.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

const QString kPageUser = QStringLiteral("4713");
constexpr unsigned int kGerman = 1031;
constexpr unsigned int kEnglish = 1033;

QString settingsFile(const QString &name)
{
    return VDir::settingsDataPath() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString autostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/vorlyn.desktop");
}

// Answers every message box that opens while it lives, and counts them.
class BoxCounter
{
public:
    BoxCounter()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget())) {
                if (box->isVisible()) {
                    ++m_count;
                    box->accept();
                }
            }
        });
        m_poll.start(5);
    }
    int count() const { return m_count; }

private:
    QTimer m_poll;
    int m_count = 0;
};

} // namespace

/*
 * The general settings page against the user's real "settings" and "vorlyn" files, the
 * autostart entry in the test's own config folder and translation files beside a private copy
 * of the test program.
 */
class tst_VSSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstStartShowsTheDefaults();
    void awayTimeIsStoredAsTyped_data();
    void awayTimeIsStoredAsTyped();
    void optionsReachTheirFilesAndComeBack();
    void runAtLogonWritesAndRemovesTheAutostartEntry();
    void onlyLanguagesWithTranslationsAreListed();
    void untranslatedCurrentLanguageShowsNoRowAndStaysAlone();
    void languageChangeIsAnnouncedOnceBeforeItApplies();

private:
    std::unique_ptr<TranslationFolder> m_translations;
};

void tst_VSSettingsPage::initTestCase()
{
    VFont::init();
    QVERIFY(VBaseUserModel::initialize(kPageUser));
    VBaseData::provideLanguages({ { kGerman, QStringLiteral("German") },
        { 1036, QStringLiteral("French") }, { 3084, QStringLiteral("French (Canada)") },
        { 1040, QStringLiteral("Italian") }, { kEnglish, QStringLiteral("English") } });
    m_translations = std::make_unique<TranslationFolder>();
    QVERIFY(m_translations->add(QStringLiteral("core_de")));
    QVERIFY(m_translations->add(QStringLiteral("core_fr_ca")));
}

void tst_VSSettingsPage::init()
{
    VLanguage::setCurrent(kEnglish, true);
    QFile::remove(settingsFile(QStringLiteral("settings")));
    QFile::remove(settingsFile(QStringLiteral("vorlyn")));
    QFile::remove(settingsFile(QStringLiteral("core")));
    QFile::remove(autostartFile());
}

void tst_VSSettingsPage::cleanupTestCase()
{
    VLanguage::setCurrent(kEnglish, true);
    m_translations.reset();
    VBaseUserModel::cleanup();
}

void tst_VSSettingsPage::firstStartShowsTheDefaults()
{
    VSSettingsPage page;
    page.load();
    QCOMPARE(int(page.id()), 0);
    QCOMPARE(page.title(), QStringLiteral("Settings"));
    QCOMPARE(int(page.group()), -1);
    QCOMPARE(page.index(), -1);
    QVERIFY(page.enableSaveButton() && page.isSaveButtonVisible() && page.isCancelButtonVisible());
    QCOMPARE(page.tabWidget->tabText(0), QStringLiteral("Start settings"));
    QCOMPARE(page.leAwayTime->text(), QStringLiteral("5"));
    QVERIFY(!page.cbSignOnComputerStart->isChecked());
    QVERIFY(page.cbShowProductAd->isChecked());
    QVERIFY(page.cbShowNumberField->isChecked());
    QVERIFY(page.cbShowTabs->isChecked());
    QVERIFY(!page.cbHideMenu->isChecked());
    QVERIFY(!page.cbHideNotActiveTabs->isChecked());
    // No box switches another.
    page.cbShowTabs->setChecked(false);
    QVERIFY(page.cbHideNotActiveTabs->isEnabled());
    QVERIFY(page.leAwayTime->validator() == nullptr);
}

void tst_VSSettingsPage::awayTimeIsStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("extended");
    QTest::addColumn<QString>("reloaded");

    QTest::newRow("minutes") << "12"
                             << "12" << 17 << "12";
    QTest::newRow("letters") << "abc"
                             << "abc" << 5 << "0";
    QTest::newRow("empty") << ""
                           << "" << 5 << "0";
    QTest::newRow("zero") << "0"
                          << "0" << 5 << "0";
}

void tst_VSSettingsPage::awayTimeIsStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, extended);
    QFETCH(QString, reloaded);

    {
        VSSettingsPage page;
        page.load();
        page.leAwayTime->setText(typed);
        page.save();
    }
    QSettings file(settingsFile(QStringLiteral("settings")), QSettings::IniFormat);
    file.beginGroup(kPageUser + QStringLiteral("/generalsettings"));
    QCOMPARE(file.value(QStringLiteral("awaytime")).toString(), stored);
    QCOMPARE(file.value(QStringLiteral("extawaytime")).toInt(), extended);

    VSSettingsPage again;
    again.load();
    QCOMPARE(again.leAwayTime->text(), reloaded);
}

void tst_VSSettingsPage::optionsReachTheirFilesAndComeBack()
{
    {
        VSSettingsPage page;
        page.load();
        page.cbShowProductAd->setChecked(false);
        page.cbShowNumberField->setChecked(false);
        page.cbHideMenu->setChecked(true);
        page.cbShowTabs->setChecked(false);
        page.cbHideNotActiveTabs->setChecked(true);
        page.save();
    }
    QSettings settings(settingsFile(QStringLiteral("settings")), QSettings::IniFormat);
    settings.beginGroup(kPageUser + QStringLiteral("/generalsettings"));
    QCOMPARE(settings.value(QStringLiteral("isvorlynproductadactive")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("isnumberfieldvisible")).toBool(), false);
    QSettings vorlyn(settingsFile(QStringLiteral("vorlyn")), QSettings::IniFormat);
    vorlyn.beginGroup(kPageUser + QStringLiteral("/view"));
    QCOMPARE(vorlyn.value(QStringLiteral("autohideMenu")).toBool(), true);
    QCOMPARE(vorlyn.value(QStringLiteral("showtabs")).toBool(), false);
    QCOMPARE(vorlyn.value(QStringLiteral("hideunactivetabs")).toBool(), true);
    QVERIFY(!vorlyn.contains(QStringLiteral("autohidemenu")));

    VSSettingsPage again;
    again.load();
    QVERIFY(!again.cbShowProductAd->isChecked());
    QVERIFY(!again.cbShowNumberField->isChecked());
    QVERIFY(again.cbHideMenu->isChecked());
    QVERIFY(!again.cbShowTabs->isChecked());
    QVERIFY(again.cbHideNotActiveTabs->isChecked());
}

void tst_VSSettingsPage::runAtLogonWritesAndRemovesTheAutostartEntry()
{
    VSSettingsPage page;
    page.load();
    page.cbSignOnComputerStart->setChecked(true);
    QVERIFY(!QFile::exists(autostartFile()));
    page.save();
    QVERIFY(QFile::exists(autostartFile()));
    QFile entry(autostartFile());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("Exec="));
    entry.close();

    VSSettingsPage shown;
    shown.load();
    QVERIFY(shown.cbSignOnComputerStart->isChecked());
    // Unchecked and not saved: the entry stays.
    shown.cbSignOnComputerStart->setChecked(false);
    shown.load();
    QVERIFY(QFile::exists(autostartFile()));
    QVERIFY(shown.cbSignOnComputerStart->isChecked());
    shown.cbSignOnComputerStart->setChecked(false);
    shown.save();
    QVERIFY(!QFile::exists(autostartFile()));
    shown.load();
    QVERIFY(!shown.cbSignOnComputerStart->isChecked());
}

void tst_VSSettingsPage::onlyLanguagesWithTranslationsAreListed()
{
    VSSettingsPage page;
    QList<unsigned int> ids;
    QStringList names;
    for (int row = 0; row < page.cbLanguages->count(); ++row) {
        ids << page.cbLanguages->itemData(row, Qt::UserRole).toUInt();
        names << page.cbLanguages->itemText(row);
    }
    std::sort(ids.begin(), ids.end());
    // German and French (Canada) have files; French comes in through the file of its variant.
    QCOMPARE(ids, (QList<unsigned int> { kGerman, 1036, 3084 }));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    QCOMPARE(names, sorted);
}

void tst_VSSettingsPage::untranslatedCurrentLanguageShowsNoRowAndStaysAlone()
{
    VSSettingsPage page;
    page.load();
    QCOMPARE(page.cbLanguages->currentIndex(), -1);
    BoxCounter boxes;
    page.save();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(VLanguage::current().id(), kEnglish);
    QVERIFY(!QSettings(settingsFile(QStringLiteral("core")), QSettings::IniFormat)
                 .contains(kPageUser + QStringLiteral("/languageid")));
}

void tst_VSSettingsPage::languageChangeIsAnnouncedOnceBeforeItApplies()
{
    VSSettingsPage page;
    page.load();
    page.cbLanguages->setCurrentIndex(page.cbLanguages->findData(kGerman, Qt::UserRole));
    QString title;
    QString text;
    unsigned int languageWhileShown = 0;
    QMessageBox::StandardButtons buttons;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        buttons = box->buttons();
        languageWhileShown = VLanguage::current().id();
        box->accept();
    });
    page.save();
    QCOMPARE(title, QStringLiteral("Language change"));
    QCOMPARE(text,
        QStringLiteral(
            "You have changed the language settings, this settings will activated after relogin."));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(languageWhileShown, kEnglish);
    QCOMPARE(VLanguage::current().id(), kGerman);
    QSettings core(settingsFile(QStringLiteral("core")), QSettings::IniFormat);
    QCOMPARE(core.value(kPageUser + QStringLiteral("/languageid")).toUInt(), kGerman);

    // The next load shows the language; saving it again asks nothing.
    VSSettingsPage again;
    again.load();
    QCOMPARE(again.cbLanguages->currentData(Qt::UserRole).toUInt(), kGerman);
    BoxCounter boxes;
    again.save();
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_VSSettingsPage)
#include "tst_vssettingspage.moc"
