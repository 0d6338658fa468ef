#include "vchatsettings.h"
#include "vdir.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "vcolorpicker.h"

using namespace vorlyn;

namespace {

constexpr auto kUser = "4711";

QString settingsFile()
{
    return VDir::settingsDataPath(true) + QStringLiteral("/settings.ini");
}

// The per-user settings file as any other program reads it.
QVariant stored(const QString &key)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    return file.value(QLatin1String(kUser) + QLatin1Char('/') + key);
}

void store(const QString &key, const QVariant &value)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.setValue(QLatin1String(kUser) + QLatin1Char('/') + key, value);
}

QStringList storedKeys()
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.beginGroup(QLatin1String(kUser));
    QStringList keys = file.allKeys();
    keys.sort();
    return keys;
}

QByteArray fileBytes()
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A family the font database really has, so that the family box shows it as it is.
QString installedFamily(int n)
{
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.at(qMin(n, int(families.size()) - 1));
}

} // namespace

class tst_VChatSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void pageDescribesItself();
    void firstStartShowsDefaults();
    void loadShowsStoredOptions_data();
    void loadShowsStoredOptions();
    void loadShowsStoredFont();
    void storedSizeSelectsListedSize_data();
    void storedSizeSelectsListedSize();
    void saveWithoutChangeWritesOnlyTheAlwaysWrittenKeys();
    void firstSaveWritesTheColour();
    void changedOptionIsWritten_data();
    void changedOptionIsWritten();
    void sizeBoxWithoutSelectionKeepsStoredSize();
    void storedColourThatIsNoColourReadsAsInvalid();
    void reloadDropsUnsavedEdits();
    void systemFontChangesOnlyTheWidgets();
    void previewFollowsTheWidgets();
    void swatchShowsTheColour();

private:
    template <typename T> T *child(VChatSettings &page, const char *name)
    {
        T *widget = page.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
};

void tst_VChatSettings::initTestCase()
{
    // The program sets up its skin fonts at start; the standard chat font follows from them.
    VFont::init();
    QVERIFY(VInputTextEdit::standardFont().pointSizeF() > 0);
}

void tst_VChatSettings::init()
{
    QFile::remove(settingsFile());
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.setValue(QStringLiteral("login/lastAccount"), QLatin1String(kUser));
}

void tst_VChatSettings::pageDescribesItself()
{
    VChatSettings page(nullptr);
    QCOMPARE(page.title(), QStringLiteral("Chat"));
    QCOMPARE(int(page.id()), 5);
    QCOMPARE(int(page.group()), -1);
    QCOMPARE(page.index(), -1);
    QVERIFY(page.enableSaveButton());
    QCOMPARE(child<QTabWidget>(page, "tabWidget")->currentIndex(), 0);
    QCOMPARE(child<QTextEdit>(page, "m_PreviewTextEdit")->toPlainText(),
        QStringLiteral("ABC abc 123 !?;"));
    QVERIFY(child<QTextEdit>(page, "m_PreviewTextEdit")->isReadOnly());

    QComboBox *sizes = child<QComboBox>(page, "m_FontSizeComboBox");
    QStringList expected;
    for (int size : QFontDatabase::standardSizes())
        expected.append(QString::number(size));
    QStringList shown;
    for (int i = 0; i < sizes->count(); ++i)
        shown.append(sizes->itemText(i));
    QCOMPARE(shown, expected);

    auto *picker = child<VColorPicker>(page, "m_ColorToolButton");
    QVERIFY(picker->toolTip().contains(QStringLiteral("Choose font color")));
    QVERIFY(picker->colorCount() > 1);
    // Nothing is read or written before the dialog asks.
    QVERIFY(!QFile::exists(settingsFile()));
}

void tst_VChatSettings::firstStartShowsDefaults()
{
    VChatSettings page(nullptr);
    page.load();
    QVERIFY(child<QCheckBox>(page, "m_SaveChatHistoryCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "m_SoundCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "m_SmileySoundCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "m_InsertTextCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "m_TabsCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "m_SaveFontCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "m_FileTransferCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "m_EnterToVoiceCheckBox")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_BoldToolButton")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_ItalicToolButton")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_UnderlineToolButton")->isChecked());

    const int standardSize = int(VInputTextEdit::standardFont().pointSizeF());
    QComboBox *sizes = child<QComboBox>(page, "m_FontSizeComboBox");
    QVERIFY(sizes->currentIndex() >= 0);
    QVERIFY(sizes->currentText().toInt() <= standardSize);
    QVERIFY(sizes->currentIndex() + 1 == sizes->count()
        || sizes->itemText(sizes->currentIndex() + 1).toInt() > standardSize);
    // No colour stored: no swatch.
    QVERIFY(child<QLabel>(page, "label")->pixmap().isNull());
    QVERIFY(!QFile::exists(settingsFile()) || storedKeys().isEmpty());
}

void tst_VChatSettings::loadShowsStoredOptions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("checked");

    QTest::newRow("history off") << "savehistory" << QVariant(false) << "m_SaveChatHistoryCheckBox"
                                 << false;
    QTest::newRow("sound off") << "soundother" << QVariant(false) << "m_SoundCheckBox" << false;
    QTest::newRow("smiley sound off")
        << "soundsmiley" << QVariant(false) << "m_SmileySoundCheckBox" << false;
    QTest::newRow("insert plain shows inverted")
        << "insertplain" << QVariant(true) << "m_InsertTextCheckBox" << false;
    QTest::newRow("separate windows")
        << "tabbedchat" << QVariant(false) << "m_TabsCheckBox" << false;
    QTest::newRow("save font") << "savefont" << QVariant(true) << "m_SaveFontCheckBox" << true;
    QTest::newRow("no transfer notices")
        << "filetransfer" << QVariant(false) << "m_FileTransferCheckBox" << false;
    QTest::newRow("voice without asking")
        << "voicewithoutrequest" << QVariant(true) << "m_EnterToVoiceCheckBox" << true;
    QTest::newRow("text as a variant converts")
        << "savefont" << QVariant(QStringLiteral("true")) << "m_SaveFontCheckBox" << true;
    QTest::newRow("number as a variant converts")
        << "soundother" << QVariant(0) << "m_SoundCheckBox" << false;
}

void tst_VChatSettings::loadShowsStoredOptions()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, box);
    QFETCH(bool, checked);
    store(QStringLiteral("chat/") + key, value);

    VChatSettings page(nullptr);
    page.load();
    QCOMPARE(child<QCheckBox>(page, box.toLatin1().constData())->isChecked(), checked);
}

void tst_VChatSettings::loadShowsStoredFont()
{
    const QString family = installedFamily(1);
    store(QStringLiteral("defaultfont/bold"), true);
    store(QStringLiteral("defaultfont/italic"), true);
    store(QStringLiteral("defaultfont/underline"), true);
    store(QStringLiteral("defaultfont/fontname"), family);
    store(QStringLiteral("defaultfont/fontsize"), 18);
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::darkGreen));

    VChatSettings page(nullptr);
    page.load();
    QVERIFY(child<QToolButton>(page, "m_BoldToolButton")->isChecked());
    QVERIFY(child<QToolButton>(page, "m_ItalicToolButton")->isChecked());
    QVERIFY(child<QToolButton>(page, "m_UnderlineToolButton")->isChecked());
    QCOMPARE(child<QFontComboBox>(page, "m_FontFamilyComboBox")->currentFont().family(), family);
    QCOMPARE(child<QComboBox>(page, "m_FontSizeComboBox")->currentText(), QStringLiteral("18"));
    QCOMPARE(child<VColorPicker>(page, "m_ColorToolButton")->currentColor(), QColor(Qt::darkGreen));
    QCOMPARE(
        child<QLabel>(page, "label")->pixmap().toImage().pixelColor(8, 8), QColor(Qt::darkGreen));
}

void tst_VChatSettings::storedSizeSelectsListedSize_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QString>("selected");

    const QList<int> sizes = QFontDatabase::standardSizes();
    QVERIFY(sizes.size() > 2);
    const int smallest = sizes.first();
    const int largest = sizes.last();

    QTest::newRow("listed") << QVariant(sizes.at(2)) << QString::number(sizes.at(2));
    // Between two listed sizes: the listed one below.
    for (int i = 1; i < sizes.size(); ++i) {
        if (sizes.at(i) - sizes.at(i - 1) > 1) {
            QTest::newRow("between")
                << QVariant(sizes.at(i) - 1) << QString::number(sizes.at(i - 1));
            break;
        }
    }
    QTest::newRow("above the largest") << QVariant(largest + 10) << QString::number(largest);
    QTest::newRow("below the smallest") << QVariant(smallest - 1) << QString();
    QTest::newRow("fraction is truncated")
        << QVariant(QString::number(sizes.at(2)) + QStringLiteral(".9"))
        << QString::number(sizes.at(2));
}

void tst_VChatSettings::storedSizeSelectsListedSize()
{
    QFETCH(QVariant, size);
    QFETCH(QString, selected);
    store(QStringLiteral("defaultfont/fontsize"), size);

    VChatSettings page(nullptr);
    page.load();
    QComboBox *box = child<QComboBox>(page, "m_FontSizeComboBox");
    QCOMPARE(box->currentText(), selected);
    QCOMPARE(box->currentIndex() < 0, selected.isEmpty());
}

void tst_VChatSettings::saveWithoutChangeWritesOnlyTheAlwaysWrittenKeys()
{
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::blue));
    store(QStringLiteral("defaultfont/fontname"), installedFamily(0));
    const QStringList before = storedKeys();

    VChatSettings page(nullptr);
    QSignalSpy changed(&page, &VChatSettings::sendSettingsChanged);
    page.load();
    page.save();
    QCOMPARE(changed.count(), 0);
    QStringList expected = before;
    expected << QStringLiteral("chat/filetransfer") << QStringLiteral("chat/voicewithoutrequest");
    expected.sort();
    QCOMPARE(storedKeys(), expected);
    QCOMPARE(stored(QStringLiteral("chat/filetransfer")).toBool(), true);
    QCOMPARE(stored(QStringLiteral("chat/voicewithoutrequest")).toBool(), false);
}

void tst_VChatSettings::firstSaveWritesTheColour()
{
    store(QStringLiteral("defaultfont/fontname"), installedFamily(0));
    VChatSettings page(nullptr);
    QSignalSpy changed(&page, &VChatSettings::sendSettingsChanged);
    page.load();
    page.save();
    QCOMPARE(changed.count(), 0);
    const QColor picked = child<VColorPicker>(page, "m_ColorToolButton")->currentColor();
    QVERIFY(picked.isValid());
    QCOMPARE(stored(QStringLiteral("defaultfont/fontcolor")).value<QColor>(), picked);
    // Stored now: the next save leaves it alone.
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::red));
    page.save();
    QCOMPARE(stored(QStringLiteral("defaultfont/fontcolor")).value<QColor>(), QColor(Qt::red));
}

void tst_VChatSettings::changedOptionIsWritten_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("raises");

    QTest::newRow("history") << "m_SaveChatHistoryCheckBox"
                             << "chat/savehistory" << QVariant(false) << true;
    QTest::newRow("sound") << "m_SoundCheckBox"
                           << "chat/soundother" << QVariant(false) << true;
    QTest::newRow("smiley sound") << "m_SmileySoundCheckBox"
                                  << "chat/soundsmiley" << QVariant(false) << true;
    QTest::newRow("keep formatting off means insert plain")
        << "m_InsertTextCheckBox"
        << "chat/insertplain" << QVariant(true) << true;
    QTest::newRow("tabs") << "m_TabsCheckBox"
                          << "chat/tabbedchat" << QVariant(false) << true;
    QTest::newRow("save font") << "m_SaveFontCheckBox"
                               << "chat/savefont" << QVariant(true) << false;
    QTest::newRow("bold") << "m_BoldToolButton"
                          << "defaultfont/bold" << QVariant(true) << false;
    QTest::newRow("italic") << "m_ItalicToolButton"
                            << "defaultfont/italic" << QVariant(true) << false;
    QTest::newRow("underline") << "m_UnderlineToolButton"
                               << "defaultfont/underline" << QVariant(true) << false;
    QTest::newRow("family") << "m_FontFamilyComboBox"
                            << "defaultfont/fontname" << QVariant(installedFamily(2)) << false;
    QTest::newRow("size") << "m_FontSizeComboBox"
                          << "defaultfont/fontsize" << QVariant(48) << false;
    QTest::newRow("colour") << "m_ColorToolButton"
                            << "defaultfont/fontcolor" << QVariant(QColor(Qt::magenta)) << false;
}

void tst_VChatSettings::changedOptionIsWritten()
{
    QFETCH(QString, widget);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, raises);
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::blue));
    store(QStringLiteral("defaultfont/fontname"), installedFamily(0));

    VChatSettings page(nullptr);
    QSignalSpy changed(&page, &VChatSettings::sendSettingsChanged);
    page.load();
    const QStringList before = storedKeys();
    QWidget *target = page.findChild<QWidget *>(widget);
    QVERIFY(target);
    if (auto *fontBox = qobject_cast<QFontComboBox *>(target))
        fontBox->setCurrentFont(QFont(value.toString()));
    else if (auto *picker = qobject_cast<VColorPicker *>(target))
        picker->setCurrentColor(value.value<QColor>());
    else if (auto *box = qobject_cast<QComboBox *>(target))
        box->setCurrentIndex(box->findText(value.toString()));
    else
        static_cast<QAbstractButton *>(target)->click();
    page.save();

    QCOMPARE(changed.count(), raises ? 1 : 0);
    if (value.typeId() == QMetaType::QColor)
        QCOMPARE(stored(key).value<QColor>(), value.value<QColor>());
    else
        QCOMPARE(stored(key).toString(), value.toString());
    QStringList expected = before;
    expected << key << QStringLiteral("chat/filetransfer")
             << QStringLiteral("chat/voicewithoutrequest");
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(storedKeys(), expected);

    // Written once: a second save changes nothing more and raises nothing.
    page.save();
    QCOMPARE(changed.count(), raises ? 1 : 0);
}

void tst_VChatSettings::sizeBoxWithoutSelectionKeepsStoredSize()
{
    const int belowAll = QFontDatabase::standardSizes().first() - 1;
    QVERIFY(belowAll > 0);
    store(QStringLiteral("defaultfont/fontsize"), belowAll);
    store(QStringLiteral("defaultfont/fontname"), installedFamily(0));

    VChatSettings page(nullptr);
    page.load();
    QCOMPARE(child<QComboBox>(page, "m_FontSizeComboBox")->currentIndex(), -1);
    page.showPreview();
    page.save();
    QCOMPARE(stored(QStringLiteral("defaultfont/fontsize")).toInt(), belowAll);

    // A file that already holds 0 shows the standard size and keeps the 0 until a size is chosen.
    store(QStringLiteral("defaultfont/fontsize"), 0);
    page.load();
    const int standardSize = int(VInputTextEdit::standardFont().pointSizeF());
    const int shown = child<QComboBox>(page, "m_FontSizeComboBox")->currentText().toInt();
    QVERIFY(shown > 0 && shown <= standardSize);
    QCOMPARE(stored(QStringLiteral("defaultfont/fontsize")).toInt(), 0);
}

void tst_VChatSettings::storedColourThatIsNoColourReadsAsInvalid()
{
    store(QStringLiteral("defaultfont/fontcolor"), QStringLiteral("no colour at all"));
    store(QStringLiteral("defaultfont/fontname"), installedFamily(0));
    VChatSettings page(nullptr);
    page.load();
    QVERIFY(child<QLabel>(page, "label")->pixmap().isNull());
    page.save();
    const QColor picked = child<VColorPicker>(page, "m_ColorToolButton")->currentColor();
    QCOMPARE(stored(QStringLiteral("defaultfont/fontcolor")).value<QColor>(), picked);
}

void tst_VChatSettings::reloadDropsUnsavedEdits()
{
    store(QStringLiteral("chat/soundother"), false);
    store(QStringLiteral("defaultfont/fontsize"), 20);
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::blue));
    VChatSettings page(nullptr);
    page.load();
    child<QCheckBox>(page, "m_SoundCheckBox")->setChecked(true);
    child<QCheckBox>(page, "m_EnterToVoiceCheckBox")->setChecked(true);
    child<QToolButton>(page, "m_BoldToolButton")->setChecked(true);
    child<QComboBox>(page, "m_FontSizeComboBox")->setCurrentIndex(0);
    child<VColorPicker>(page, "m_ColorToolButton")->setCurrentColor(Qt::yellow);
    const QByteArray before = fileBytes();

    page.load();
    QVERIFY(!child<QCheckBox>(page, "m_SoundCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "m_EnterToVoiceCheckBox")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_BoldToolButton")->isChecked());
    QCOMPARE(child<QComboBox>(page, "m_FontSizeComboBox")->currentText(), QStringLiteral("20"));
    QCOMPARE(child<VColorPicker>(page, "m_ColorToolButton")->currentColor(), QColor(Qt::blue));
    QCOMPARE(fileBytes(), before);
}

void tst_VChatSettings::systemFontChangesOnlyTheWidgets()
{
    store(QStringLiteral("defaultfont/bold"), true);
    store(QStringLiteral("defaultfont/italic"), true);
    store(QStringLiteral("defaultfont/underline"), true);
    store(QStringLiteral("defaultfont/fontsize"), 36);
    store(QStringLiteral("defaultfont/fontcolor"), QColor(Qt::red));
    VChatSettings page(nullptr);
    page.load();
    const QByteArray before = fileBytes();

    child<QPushButton>(page, "m_DefaultPushButton")->click();
    QVERIFY(!child<QToolButton>(page, "m_BoldToolButton")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_ItalicToolButton")->isChecked());
    QVERIFY(!child<QToolButton>(page, "m_UnderlineToolButton")->isChecked());
    const int standardSize = VInputTextEdit::standardFont().pointSize();
    const int shown = child<QComboBox>(page, "m_FontSizeComboBox")->currentText().toInt();
    QVERIFY(shown > 0 && shown <= standardSize);
    QCOMPARE(child<VColorPicker>(page, "m_ColorToolButton")->currentColor(), QColor(Qt::black));
    // The colour notice repainted the swatch and the preview.
    QCOMPARE(child<QLabel>(page, "label")->pixmap().toImage().pixelColor(3, 3), QColor(Qt::black));
    QTextCursor cursor(child<QTextEdit>(page, "m_PreviewTextEdit")->document());
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::black));
    QCOMPARE(fileBytes(), before);
}

void tst_VChatSettings::previewFollowsTheWidgets()
{
    VChatSettings page(nullptr);
    page.load();
    child<QToolButton>(page, "m_BoldToolButton")->click();
    child<QToolButton>(page, "m_UnderlineToolButton")->click();
    QComboBox *sizes = child<QComboBox>(page, "m_FontSizeComboBox");
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("24")));
    child<VColorPicker>(page, "m_ColorToolButton")->setCurrentColor(Qt::darkCyan);

    QTextDocument *document = child<QTextEdit>(page, "m_PreviewTextEdit")->document();
    QCOMPARE(document->toPlainText(), QStringLiteral("ABC abc 123 !?;"));
    for (int position : { 1, 8, 14 }) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        const QTextCharFormat format = cursor.charFormat();
        QCOMPARE(format.font().weight(), QFont::Bold);
        QVERIFY(format.font().underline());
        QVERIFY(!format.font().italic());
        QCOMPARE(format.font().pointSize(), 24);
        QCOMPARE(format.foreground().color(), QColor(Qt::darkCyan));
    }
}

void tst_VChatSettings::swatchShowsTheColour()
{
    VChatSettings page(nullptr);
    page.setColor(QColor(12, 34, 56));
    const QImage swatch = child<QLabel>(page, "label")->pixmap().toImage();
    QCOMPARE(swatch.size(), QSize(16, 16));
    QCOMPARE(swatch.pixelColor(0, 0), QColor(12, 34, 56));
    QCOMPARE(swatch.pixelColor(15, 15), QColor(12, 34, 56));
    page.setColor(QColor());
    QVERIFY(child<QLabel>(page, "label")->pixmap().isNull());
}

QTEST_MAIN(tst_VChatSettings)
#include "tst_vchatsettings.moc"
