#include "vcontact.h"
#include "vdir.h"
#include "vfont.h"
#include "vimagecompressionsettings.h"
#include "vimagecompressionsettingspage.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace vorlyn;

namespace {

const QString kUser = QStringLiteral("4720");

QString settingsFile()
{
    return VDir::settingsDataPath() + QStringLiteral("/settings.ini");
}

QVariant stored(const QString &key)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    return file.value(kUser + QStringLiteral("/imagecompression/") + key);
}

void store(const QString &key, const QVariant &value)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.setValue(kUser + QStringLiteral("/imagecompression/") + key, value);
}

} // namespace

/*
 * The image compression page over the user's real "settings" file, group "imagecompression",
 * read back by the settings objects the sending features use.
 */
class tst_VImageCompressionSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void identity();
    void noStoredValuesShowTheDefaults();
    void storedValuesAreShown_data();
    void storedValuesAreShown();
    void uncheckingCompressDisablesAndResetsTheBox();
    void savedValuesReachTheSettingsObjects_data();
    void savedValuesReachTheSettingsObjects();
    void secondLoadRestoresKeptValuesWithoutReadingTheFile();
    void saveBeforeLoadWritesNothing();
};

void tst_VImageCompressionSettingsPage::initTestCase()
{
    VFont::init();
    VContact::setCurrentUser(VContact(1), kUser);
}

void tst_VImageCompressionSettingsPage::init()
{
    QFile::remove(settingsFile());
}

void tst_VImageCompressionSettingsPage::identity()
{
    VImageCompressionSettingsPage page;
    QCOMPARE(page.id(), VSettingsWidget::VSettingsPageId(23));
    QCOMPARE(page.title(), QStringLiteral("Image compression"));
    QCOMPARE(page.m_tabWidget->tabText(0), QStringLiteral("Image compression"));
    QCOMPARE(page.group(), VSettingsWidget::NoSettingsGroup);
    QVERIFY(page.isSaveButtonVisible());
    QVERIFY(page.isCancelButtonVisible());
    QCOMPARE(page.m_headerLabel2->text(), QStringLiteral("When sending pictures"));
    for (QComboBox *box : { page.m_impactComboBox1, page.m_impactComboBox2 }) {
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("None"));
        QCOMPARE(box->itemText(1), QStringLiteral("Medium"));
        QCOMPARE(box->itemText(2), QStringLiteral("Heavy"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(box->itemData(row, Qt::UserRole).toInt(), row);
    }
}

void tst_VImageCompressionSettingsPage::noStoredValuesShowTheDefaults()
{
    VImageCompressionSettingsPage page;
    page.load();
    QVERIFY(page.m_compressCheckBox1->isChecked());
    QCOMPARE(page.m_impactComboBox1->currentText(), QStringLiteral("Medium"));
    QVERIFY(page.m_impactComboBox1->isEnabled());
    QVERIFY(page.m_doAskCheckBox1->isChecked());
    QVERIFY(page.m_compressCheckBox2->isChecked());
    QCOMPARE(page.m_impactComboBox2->currentText(), QStringLiteral("Heavy"));
    QVERIFY(page.m_impactComboBox2->isEnabled());
    QVERIFY(page.m_doAskCheckBox2->isChecked());
    // Loading wrote nothing.
    QVERIFY(
        !QFile::exists(settingsFile()) || !stored(QStringLiteral("screenshot/impact")).isValid());
}

void tst_VImageCompressionSettingsPage::storedValuesAreShown_data()
{
    QTest::addColumn<int>("impact");
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<bool>("compressChecked");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("boxEnabled");

    QTest::newRow("none") << 0 << true << false << 0 << false;
    QTest::newRow("medium") << 1 << false << true << 1 << true;
    QTest::newRow("heavy") << 2 << true << true << 2 << true;
    // An unknown strength checks the box but leaves the strength without a row.
    QTest::newRow("unknown") << 7 << false << true << -1 << true;
}

void tst_VImageCompressionSettingsPage::storedValuesAreShown()
{
    QFETCH(int, impact);
    QFETCH(bool, dontAsk);
    QFETCH(bool, compressChecked);
    QFETCH(int, row);
    QFETCH(bool, boxEnabled);

    store(QStringLiteral("slideshow/impact"), impact);
    store(QStringLiteral("slideshow/dontask"), dontAsk);
    VImageCompressionSettingsPage page;
    page.load();
    QCOMPARE(page.m_compressCheckBox2->isChecked(), compressChecked);
    QCOMPARE(page.m_impactComboBox2->currentIndex(), row);
    QCOMPARE(page.m_impactComboBox2->isEnabled(), boxEnabled);
    QCOMPARE(page.m_doAskCheckBox2->isChecked(), !dontAsk);
    // The screenshot group keeps its defaults.
    QCOMPARE(page.m_impactComboBox1->currentIndex(), 1);
    QVERIFY(page.m_doAskCheckBox1->isChecked());

    if (impact == 7) {
        // Saving without a pick stores no compression.
        page.save();
        QCOMPARE(stored(QStringLiteral("slideshow/impact")).toInt(), 0);
    }
}

void tst_VImageCompressionSettingsPage::uncheckingCompressDisablesAndResetsTheBox()
{
    VImageCompressionSettingsPage page;
    page.load();
    page.m_compressCheckBox1->setChecked(false);
    QVERIFY(!page.m_impactComboBox1->isEnabled());
    QCOMPARE(page.m_impactComboBox1->currentText(), QStringLiteral("None"));
    // The other group is untouched.
    QVERIFY(page.m_impactComboBox2->isEnabled());
    QCOMPARE(page.m_impactComboBox2->currentText(), QStringLiteral("Heavy"));

    page.m_compressCheckBox1->setChecked(true);
    QVERIFY(page.m_impactComboBox1->isEnabled());
    QCOMPARE(page.m_impactComboBox1->currentText(), QStringLiteral("None"));
}

void tst_VImageCompressionSettingsPage::savedValuesReachTheSettingsObjects_data()
{
    QTest::addColumn<bool>("compress");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("impact");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("maxSize");

    QTest::newRow("heavy, don't ask") << true << 2 << false << 2 << 40 << 1024;
    QTest::newRow("medium, ask") << true << 1 << true << 1 << 76 << 0xFFFFFF;
    QTest::newRow("unchecked") << false << 2 << true << 0 << 100 << 0xFFFFFF;
    QTest::newRow("checked with none") << true << 0 << false << 0 << 100 << 0xFFFFFF;
}

void tst_VImageCompressionSettingsPage::savedValuesReachTheSettingsObjects()
{
    QFETCH(bool, compress);
    QFETCH(int, row);
    QFETCH(bool, ask);
    QFETCH(int, impact);
    QFETCH(int, quality);
    QFETCH(int, maxSize);

    {
        VImageCompressionSettingsPage page;
        page.load();
        page.m_impactComboBox1->setCurrentIndex(row);
        page.m_compressCheckBox1->setChecked(compress);
        page.m_doAskCheckBox1->setChecked(ask);
        page.save();
    }
    QCOMPARE(stored(QStringLiteral("screenshot/impact")).toInt(), impact);
    QCOMPARE(stored(QStringLiteral("screenshot/quality")).toInt(), quality);
    QCOMPARE(stored(QStringLiteral("screenshot/maxsize")).toInt(), maxSize);
    QCOMPARE(stored(QStringLiteral("screenshot/dontask")).toBool(), !ask);
    // The picture group is stored with what it showed.
    QCOMPARE(stored(QStringLiteral("slideshow/impact")).toInt(), 2);
    QCOMPARE(stored(QStringLiteral("slideshow/dontask")).toBool(), false);

    // What a sending feature reads.
    VImageCompressionSettings screenshots;
    QVERIFY(screenshots.load(VImageCompressionSettings::DestinationScreenshot, true));
    QCOMPARE(int(screenshots.impact()), impact);
    QCOMPARE(screenshots.quality(), quality);
    QCOMPARE(screenshots.maxSize(), maxSize);
    QCOMPARE(screenshots.dontAsk(), !ask);

    // A new page shows the saved values.
    VImageCompressionSettingsPage again;
    again.load();
    QCOMPARE(again.m_compressCheckBox1->isChecked(), impact != 0);
    QCOMPARE(again.m_impactComboBox1->currentIndex(), impact);
    QCOMPARE(again.m_doAskCheckBox1->isChecked(), ask);
}

void tst_VImageCompressionSettingsPage::secondLoadRestoresKeptValuesWithoutReadingTheFile()
{
    VImageCompressionSettingsPage page;
    page.load();
    // Edits that are not saved, and a file changed behind the page's back.
    page.m_compressCheckBox1->setChecked(false);
    page.m_doAskCheckBox2->setChecked(false);
    page.m_impactComboBox2->setCurrentIndex(1);
    store(QStringLiteral("screenshot/impact"), 2);
    store(QStringLiteral("slideshow/dontask"), true);

    page.load();
    QVERIFY(page.m_compressCheckBox1->isChecked());
    QVERIFY(page.m_impactComboBox1->isEnabled());
    QCOMPARE(page.m_impactComboBox1->currentText(), QStringLiteral("Medium"));
    QVERIFY(page.m_doAskCheckBox2->isChecked());
    QCOMPARE(page.m_impactComboBox2->currentText(), QStringLiteral("Heavy"));

    // After a save, a load shows the saved values.
    page.m_impactComboBox1->setCurrentIndex(0);
    page.save();
    page.m_impactComboBox1->setCurrentIndex(2);
    page.load();
    QCOMPARE(page.m_impactComboBox1->currentIndex(), 0);
    QVERIFY(!page.m_compressCheckBox1->isChecked());
    QVERIFY(!page.m_impactComboBox1->isEnabled());
}

void tst_VImageCompressionSettingsPage::saveBeforeLoadWritesNothing()
{
    VImageCompressionSettingsPage page;
    page.save();
    QVERIFY(!stored(QStringLiteral("screenshot/impact")).isValid());
    QVERIFY(!stored(QStringLiteral("slideshow/impact")).isValid());
}

QTEST_MAIN(tst_VImageCompressionSettingsPage)
#include "tst_vimagecompressionsettingspage.moc"
