// The contact list settings page against the real "contactlist" file of the signed-in user:
// loading with and without stored keys, the layout buttons and their pictures, and what saving
// writes, read back with a plain QSettings.

#include "settingspagestestsupport.h"
#include "vcontactlistsettingpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

using namespace vorlyn;
using namespace settingspagestest;

namespace {

const QString File = QStringLiteral("contactlist");

QStringList userKeys()
{
    QSettings settings(
        VDir::settingsDataPath() + QStringLiteral("/contactlist.ini"), QSettings::IniFormat);
    settings.beginGroup(UserId);
    QStringList keys = settings.allKeys();
    keys.sort();
    return keys;
}

} // namespace

class tst_VContactListSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pageContract();
    void defaultsWithoutStoredKeys();
    void layoutButtonFromStoredKeys_data();
    void layoutButtonFromStoredKeys();
    void layoutButtonsInTheirGridAndPictures();
    void inStatusBoxFollowsMessengerType();
    void combosSelectTheStoredValue_data();
    void combosSelectTheStoredValue();
    void savingUnchangedWritesTheLoadedValues();
    void savingWritesTheControls();
    void oldLayoutKeyStaysUntouched();
    void reloadingSetsEveryControlAgain();

private:
    QWidget *child(VContactListSettingPage &page, const char *name)
    {
        return page.findChild<QWidget *>(QString::fromLatin1(name));
    }
    QCheckBox *box(VContactListSettingPage &page, const char *name)
    {
        return page.findChild<QCheckBox *>(QString::fromLatin1(name));
    }
    QComboBox *combo(VContactListSettingPage &page, const char *name)
    {
        return page.findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QPushButton *viewButton(VContactListSettingPage &page, int number)
    {
        return page.findChild<QPushButton *>(QStringLiteral("m_viewButton%1").arg(number));
    }
    int checkedViewButton(VContactListSettingPage &page)
    {
        int checked = 0;
        for (int number = 1; number <= 4; ++number) {
            if (viewButton(page, number)->isChecked()) {
                if (checked)
                    return -1; // more than one
                checked = number;
            }
        }
        return checked;
    }
};

void tst_VContactListSettingPage::initTestCase()
{
    // The runner gives every test a fresh home of its own.
    QVERIFY(QDir::homePath().contains(QStringLiteral("vorlyn-test.")));
    QVERIFY(installSkins());
    // The settings of the signed-in user go into the user's group.
    QVERIFY(freshStore());
    QCOMPARE(VContact::currentUserVorlynId(), UserId);
}

void tst_VContactListSettingPage::init()
{
    clearSettings(File);
}

void tst_VContactListSettingPage::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactListSettingPage::pageContract()
{
    VContactListSettingPage page;
    QCOMPARE(int(page.id()), 24);
    QCOMPARE(int(page.group()), -1);
    QCOMPARE(page.index(), -1);
    QVERIFY(page.icon().isNull());
    QCOMPARE(page.title(), QStringLiteral("View"));
    QVERIFY(page.enableSaveButton());
    QVERIFY(page.isSaveButtonVisible());
    QVERIFY(page.isCancelButtonVisible());
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("m_tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), page.title());
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tab"));

    QComboBox *sorting = combo(page, "m_sortingComboBox");
    QCOMPARE(sorting->count(), 2);
    QCOMPARE(sorting->itemText(0), QStringLiteral("Nickname"));
    QCOMPARE(sorting->itemData(0).toInt(), 0);
    QCOMPARE(sorting->itemText(1), QStringLiteral("Online state"));
    QCOMPARE(sorting->itemData(1).toInt(), 1);
    QComboBox *doubleClick = combo(page, "m_doubleClickComboBox");
    const QStringList texts { "Chat", "VoIP", "Video-Chat", "SMS" };
    const QList<int> values { 1, 3, 4, 5 };
    QCOMPARE(doubleClick->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(doubleClick->itemText(i), texts.at(i));
        QCOMPARE(doubleClick->itemData(i).toInt(), values.at(i));
        QVERIFY(doubleClick->itemIcon(i).isNull());
    }
    QCOMPARE(box(page, "showStatusTextButton")->text(), QStringLiteral("show status text "));

    // The page keeps its own fonts: the first show does not turn the headings grey and plain.
    const QFont heading = child(page, "m_sortingLabel")->font();
    QVERIFY(heading.bold());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(child(page, "m_sortingLabel")->font(), heading);
    QVERIFY(child(page, "m_doubleClickLabel")->font().bold());
    QVERIFY(child(page, "m_sortingLabel")->minimumHeight()
        >= combo(page, "m_sortingComboBox")->sizeHint().height());
}

void tst_VContactListSettingPage::defaultsWithoutStoredKeys()
{
    VContactListSettingPage page;
    page.load();
    QCOMPARE(checkedViewButton(page), 1);
    QVERIFY(box(page, "showStatusTextButton")->isChecked());
    QVERIFY(box(page, "showRovedavovTypeButton")->isChecked());
    QVERIFY(box(page, "m_rovedavovInStatusIconCheckBox")->isChecked());
    QVERIFY(box(page, "m_rovedavovInStatusIconCheckBox")->isEnabled());
    QVERIFY(box(page, "showCameraButton")->isChecked());
    QVERIFY(!box(page, "showSystemTypeButton")->isChecked());
    QCOMPARE(combo(page, "m_sortingComboBox")->currentText(), QStringLiteral("Online state"));
    QCOMPARE(combo(page, "m_doubleClickComboBox")->currentText(), QStringLiteral("Chat"));
    // Loading wrote nothing.
    QVERIFY(userKeys().isEmpty());
}

void tst_VContactListSettingPage::layoutButtonFromStoredKeys_data()
{
    QTest::addColumn<QVariant>("view2");
    QTest::addColumn<QVariant>("view");
    QTest::addColumn<int>("checked");
    QTest::newRow("nothing") << QVariant() << QVariant() << 1;
    QTest::newRow("view2 1") << QVariant(1) << QVariant() << 1;
    QTest::newRow("view2 2") << QVariant(2) << QVariant(0) << 2;
    QTest::newRow("view2 3") << QVariant(3) << QVariant() << 3;
    QTest::newRow("view2 4 beats view") << QVariant(4) << QVariant(1) << 4;
    QTest::newRow("view 0") << QVariant() << QVariant(0) << 1;
    QTest::newRow("view 1") << QVariant() << QVariant(1) << 2;
    QTest::newRow("view 7") << QVariant() << QVariant(7) << 2;
    QTest::newRow("view2 out of range, view 1") << QVariant(5) << QVariant(1) << 2;
    QTest::newRow("view2 0, no view") << QVariant(0) << QVariant() << 1;
    QTest::newRow("view2 text") << QVariant(QStringLiteral("abc")) << QVariant() << 1;
}

void tst_VContactListSettingPage::layoutButtonFromStoredKeys()
{
    QFETCH(QVariant, view2);
    QFETCH(QVariant, view);
    QFETCH(int, checked);
    if (view2.isValid())
        storeValue(File, QStringLiteral("view2"), view2);
    if (view.isValid())
        storeValue(File, QStringLiteral("view"), view);
    VContactListSettingPage page;
    page.load();
    QCOMPARE(checkedViewButton(page), checked);
}

void tst_VContactListSettingPage::layoutButtonsInTheirGridAndPictures()
{
    VContactListSettingPage page;
    // 1 and 3 in the first row, 2 and 4 in the second.
    const QList<QPoint> cells { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }; // (row, column)
    QImage off[5];
    for (int number = 1; number <= 4; ++number) {
        QPushButton *button = viewButton(page, number);
        QVERIFY(button->isCheckable());
        QVERIFY(button->autoExclusive());
        QVERIFY(button->text().isEmpty());
        // The pictures of the skin pack: ticked and unticked differ.
        QCOMPARE(button->iconSize(), QSize(200, 66));
        QCOMPARE(button->minimumSize(), QSize(203, 69));
        const QIcon icon = button->icon();
        off[number] = icon.pixmap(QSize(200, 66), QIcon::Normal, QIcon::Off).toImage();
        const QImage on = icon.pixmap(QSize(200, 66), QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(off[number].size(), QSize(200, 66));
        QVERIFY(off[number] != on);
    }
    for (int number = 2; number <= 4; ++number)
        QVERIFY(off[number] != off[1]);

    page.resize(page.sizeHint());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int number = 1; number <= 4; ++number) {
        const QPoint cell = cells.at(number - 1);
        const QPoint here = viewButton(page, number)->pos();
        const QPoint first = viewButton(page, 1)->pos();
        QCOMPARE(here.y() > first.y(), cell.x() == 1);
        QCOMPARE(here.x() > first.x(), cell.y() == 1);
    }
    // Button 3 is in the first row, second column.
    QCOMPARE(viewButton(page, 3)->pos().y(), viewButton(page, 1)->pos().y());
}

void tst_VContactListSettingPage::inStatusBoxFollowsMessengerType()
{
    storeValue(File, QStringLiteral("showRovedavovType"), false);
    VContactListSettingPage page;
    page.load();
    QCheckBox *type = box(page, "showRovedavovTypeButton");
    QCheckBox *inStatus = box(page, "m_rovedavovInStatusIconCheckBox");
    QVERIFY(!type->isChecked());
    QVERIFY(!inStatus->isEnabled());
    // The disabled box keeps its tick, and is saved as it shows.
    QVERIFY(inStatus->isChecked());
    type->click();
    QVERIFY(inStatus->isEnabled());
    type->click();
    QVERIFY(!inStatus->isEnabled());
    page.save();
    QCOMPARE(storedValue(File, QStringLiteral("showRovedavovTypeInStatusIcon")).toString(),
        QStringLiteral("true"));
    QCOMPARE(
        storedValue(File, QStringLiteral("showRovedavovType")).toString(), QStringLiteral("false"));
}

void tst_VContactListSettingPage::combosSelectTheStoredValue_data()
{
    QTest::addColumn<QVariant>("doubleClick");
    QTest::addColumn<QVariant>("sorting");
    QTest::addColumn<QString>("doubleClickText");
    QTest::addColumn<QString>("sortingText");
    QTest::addColumn<QString>("savedDoubleClick");
    QTest::addColumn<QString>("savedSorting");
    QTest::newRow("video chat, nickname") << QVariant(4) << QVariant(0) << "Video-Chat"
                                          << "Nickname"
                                          << "4"
                                          << "0";
    QTest::newRow("sms, online") << QVariant(5) << QVariant(1) << "SMS"
                                 << "Online state"
                                 << "5"
                                 << "1";
    QTest::newRow("voip") << QVariant(3) << QVariant() << "VoIP"
                          << "Online state"
                          << "3"
                          << "1";
    // A value no item carries leaves the box without a current item; saving stores an empty
    // value, which readers take as 0.
    QTest::newRow("action menu 2") << QVariant(2) << QVariant(1) << QString() << "Online state"
                                   << ""
                                   << "1";
    QTest::newRow("unknown sorting") << QVariant(1) << QVariant(2) << "Chat" << QString() << "1"
                                     << "";
    QTest::newRow("text values") << QVariant(QStringLiteral("chat"))
                                 << QVariant(QStringLiteral("1.0")) << QString() << QString() << ""
                                 << "";
}

void tst_VContactListSettingPage::combosSelectTheStoredValue()
{
    QFETCH(QVariant, doubleClick);
    QFETCH(QVariant, sorting);
    QFETCH(QString, doubleClickText);
    QFETCH(QString, sortingText);
    QFETCH(QString, savedDoubleClick);
    QFETCH(QString, savedSorting);
    if (doubleClick.isValid())
        storeValue(File, QStringLiteral("doubleClickOnContact"), doubleClick);
    if (sorting.isValid())
        storeValue(File, QStringLiteral("sorting"), sorting);

    VContactListSettingPage page;
    page.load();
    QCOMPARE(combo(page, "m_doubleClickComboBox")->currentText(), doubleClickText);
    QCOMPARE(combo(page, "m_doubleClickComboBox")->currentIndex() < 0, doubleClickText.isEmpty());
    QCOMPARE(combo(page, "m_sortingComboBox")->currentText(), sortingText);
    page.save();
    QCOMPARE(
        storedValue(File, QStringLiteral("doubleClickOnContact")).toString(), savedDoubleClick);
    QCOMPARE(storedValue(File, QStringLiteral("sorting")).toString(), savedSorting);
    QCOMPARE(storedValue(File, QStringLiteral("sorting")).toInt(), savedSorting.toInt());
}

void tst_VContactListSettingPage::savingUnchangedWritesTheLoadedValues()
{
    VContactListSettingPage page;
    page.load();
    page.save();
    const QStringList eight { "doubleClickOnContact", "showCamera", "showRovedavovType",
        "showRovedavovTypeInStatusIcon", "showStatusText", "showSystemType", "sorting", "view2" };
    QCOMPARE(userKeys(), eight);
    QCOMPARE(storedValue(File, QStringLiteral("view2")).toInt(), 1);
    QCOMPARE(storedValue(File, QStringLiteral("sorting")).toInt(), 1);
    QCOMPARE(storedValue(File, QStringLiteral("doubleClickOnContact")).toInt(), 1);
    QCOMPARE(storedValue(File, QStringLiteral("showStatusText")).toBool(), true);
    QCOMPARE(storedValue(File, QStringLiteral("showRovedavovType")).toBool(), true);
    QCOMPARE(storedValue(File, QStringLiteral("showRovedavovTypeInStatusIcon")).toBool(), true);
    QCOMPARE(storedValue(File, QStringLiteral("showCamera")).toBool(), true);
    QCOMPARE(storedValue(File, QStringLiteral("showSystemType")).toBool(), false);

    // And a second round with other stored values writes them back as they were.
    clearSettings(File);
    storeValue(File, QStringLiteral("view2"), 4);
    storeValue(File, QStringLiteral("sorting"), 0);
    storeValue(File, QStringLiteral("doubleClickOnContact"), 5);
    storeValue(File, QStringLiteral("showCamera"), false);
    storeValue(File, QStringLiteral("showSystemType"), true);
    VContactListSettingPage again;
    again.load();
    again.save();
    QCOMPARE(userKeys(), eight);
    QCOMPARE(storedValue(File, QStringLiteral("view2")).toInt(), 4);
    QCOMPARE(storedValue(File, QStringLiteral("sorting")).toInt(), 0);
    QCOMPARE(storedValue(File, QStringLiteral("doubleClickOnContact")).toInt(), 5);
    QCOMPARE(storedValue(File, QStringLiteral("showCamera")).toBool(), false);
    QCOMPARE(storedValue(File, QStringLiteral("showSystemType")).toBool(), true);
}

void tst_VContactListSettingPage::savingWritesTheControls()
{
    VContactListSettingPage page;
    page.load();
    viewButton(page, 3)->click();
    QCOMPARE(checkedViewButton(page), 3);
    box(page, "showStatusTextButton")->click();
    box(page, "showSystemTypeButton")->click();
    combo(page, "m_sortingComboBox")->setCurrentIndex(0);
    combo(page, "m_doubleClickComboBox")->setCurrentIndex(1);
    page.save();
    QCOMPARE(storedValue(File, QStringLiteral("view2")).toInt(), 3);
    QCOMPARE(storedValue(File, QStringLiteral("showStatusText")).toBool(), false);
    QCOMPARE(storedValue(File, QStringLiteral("showSystemType")).toBool(), true);
    QCOMPARE(storedValue(File, QStringLiteral("sorting")).toInt(), 0);
    QCOMPARE(storedValue(File, QStringLiteral("doubleClickOnContact")).toInt(), 3);
    // The keys sit in the signed-in user's group, spelt as the readers spell them.
    QSettings raw(
        VDir::settingsDataPath() + QStringLiteral("/contactlist.ini"), QSettings::IniFormat);
    QCOMPARE(raw.childGroups(), QStringList { UserId });
    QVERIFY(raw.contains(UserId + QStringLiteral("/showRovedavovTypeInStatusIcon")));
}

void tst_VContactListSettingPage::oldLayoutKeyStaysUntouched()
{
    storeValue(File, QStringLiteral("view"), 1);
    VContactListSettingPage page;
    page.load();
    QCOMPARE(checkedViewButton(page), 2);
    page.save();
    QCOMPARE(storedValue(File, QStringLiteral("view2")).toInt(), 2);
    QCOMPARE(storedValue(File, QStringLiteral("view")).toInt(), 1);
}

void tst_VContactListSettingPage::reloadingSetsEveryControlAgain()
{
    storeValue(File, QStringLiteral("view2"), 4);
    storeValue(File, QStringLiteral("showCamera"), false);
    VContactListSettingPage page;
    page.load();
    // Edits that are not saved go with the next load, as when the dialog closes.
    viewButton(page, 2)->click();
    box(page, "showCameraButton")->click();
    box(page, "showRovedavovTypeButton")->click();
    combo(page, "m_sortingComboBox")->setCurrentIndex(0);
    page.load();
    QCOMPARE(checkedViewButton(page), 4);
    QVERIFY(!box(page, "showCameraButton")->isChecked());
    QVERIFY(box(page, "showRovedavovTypeButton")->isChecked());
    QVERIFY(box(page, "m_rovedavovInStatusIconCheckBox")->isEnabled());
    QCOMPARE(combo(page, "m_sortingComboBox")->currentText(), QStringLiteral("Online state"));
}

QTEST_MAIN(tst_VContactListSettingPage)
#include "tst_vcontactlistsettingpage.moc"
