#include "modaltestutil.h"
#include "vdir.h"
#include "vimagecompressionsettings.h"
#include "vsettings.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

constexpr auto kCompressionUser = "4711";

// The per-user settings file as another program would read it.
QString compressionSettingsFile()
{
    return vorlyn::VDir::settingsDataPath(true) + QStringLiteral("/settings.ini");
}

QVariant storedCompressionValue(const QString &subgroup, const QString &key)
{
    QSettings file(compressionSettingsFile(), QSettings::IniFormat);
    return file.value(QStringLiteral("%1/imagecompression/%2/%3")
                          .arg(QLatin1String(kCompressionUser), subgroup, key));
}

void storeCompressionValue(const QString &subgroup, const QString &key, const QVariant &value)
{
    QSettings file(compressionSettingsFile(), QSettings::IniFormat);
    file.setValue(QStringLiteral("%1/imagecompression/%2/%3")
                      .arg(QLatin1String(kCompressionUser), subgroup, key),
        value);
}

// Answers the next dialog: "compress", "original" or "close", with or without the tick.
void answerCompressionDialog(const QString &answer, bool tick, bool *shown)
{
    whenModalShows<VImageCompressionSettingsDialog>(
        [answer, tick, shown](VImageCompressionSettingsDialog *dialog) {
            *shown = true;
            dialog->m_dontAskCheckBox->setChecked(tick);
            if (answer == QLatin1String("compress"))
                dialog->m_pushButton1->click();
            else if (answer == QLatin1String("original"))
                dialog->m_pushButton2->click();
            else
                dialog->reject();
        });
}

} // namespace

class tst_VImageCompressionSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void emptyFileGivesDefaults_data();
    void emptyFileGivesDefaults();
    void impactTable_data();
    void impactTable();
    void saveWritesFourKeys_data();
    void saveWritesFourKeys();
    void storedImpactIsReadAndQualityFollows();
    void dialogAnswers_data();
    void dialogAnswers();
    void laterAnswerWithoutTickIsUsedOnce();
    void dontAskSkipsTheDialog();
    void rejectedDialogKeepsTheFile();
    void withoutDestinationNothingHappens();
    void loadWithoutDestinationReusesTheBoundOne();
    void copiesCarryTheValues();
    void dialogForm();
};

void tst_VImageCompressionSettings::init()
{
    QFile::remove(compressionSettingsFile());
    vorlyn::VSettings core(QStringLiteral("core"), vorlyn::ProgramScope);
    core.setValue(QStringLiteral("login/lastAccount"), QLatin1String(kCompressionUser));
}

void tst_VImageCompressionSettings::emptyFileGivesDefaults_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("impact");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("maxSize");
    QTest::newRow("screenshot") << 1 << 1 << 76 << 0xFFFFFF;
    QTest::newRow("slide show") << 2 << 2 << 40 << 1024;
    QTest::newRow("other destination") << 7 << 2 << 40 << 1024;
}

void tst_VImageCompressionSettings::emptyFileGivesDefaults()
{
    QFETCH(int, destination);
    QFETCH(int, impact);
    QFETCH(int, quality);
    QFETCH(int, maxSize);
    VImageCompressionSettings settings;
    QVERIFY(!settings.isValid());
    QCOMPARE(settings.quality(), -1);
    QCOMPARE(settings.maxSize(), 0xFFFFFF);
    QVERIFY(settings.load(VImageCompressionSettings::Destination(destination), true));
    QVERIFY(settings.isValid());
    QCOMPARE(int(settings.destination()), destination);
    QCOMPARE(int(settings.impact()), impact);
    QCOMPARE(settings.quality(), quality);
    QCOMPARE(settings.maxSize(), maxSize);
    QVERIFY(!settings.dontAsk());
    // Loading alone writes nothing.
    QVERIFY(!QFile::exists(compressionSettingsFile())
        || !storedCompressionValue(QStringLiteral("screenshot"), QStringLiteral("impact"))
                .isValid());
}

void tst_VImageCompressionSettings::impactTable_data()
{
    QTest::addColumn<int>("impact");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("maxSize");
    QTest::newRow("none") << 0 << 100 << 0xFFFFFF;
    QTest::newRow("medium") << 1 << 76 << 0xFFFFFF;
    QTest::newRow("heavy") << 2 << 40 << 1024;
    QTest::newRow("3") << 3 << 100 << 0xFFFFFF;
    QTest::newRow("-1") << -1 << 100 << 0xFFFFFF;
}

void tst_VImageCompressionSettings::impactTable()
{
    QFETCH(int, impact);
    QFETCH(int, quality);
    QFETCH(int, maxSize);
    VImageCompressionSettings settings;
    settings.setImpact(VImageCompressionSettings::Impact(impact));
    QCOMPARE(int(settings.impact()), impact); // kept even outside the table
    QCOMPARE(settings.quality(), quality);
    QCOMPARE(settings.maxSize(), maxSize);
}

void tst_VImageCompressionSettings::saveWritesFourKeys_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("subgroup");
    QTest::newRow("screenshot") << 1 << QStringLiteral("screenshot");
    QTest::newRow("slide show") << 2 << QStringLiteral("slideshow");
    QTest::newRow("unknown 5") << 5 << QStringLiteral("unknown5");
    QTest::newRow("unknown 12") << 12 << QStringLiteral("unknown12");
}

void tst_VImageCompressionSettings::saveWritesFourKeys()
{
    QFETCH(int, destination);
    QFETCH(QString, subgroup);
    VImageCompressionSettings settings;
    QVERIFY(settings.load(VImageCompressionSettings::Destination(destination), true));
    settings.setImpact(VImageCompressionSettings::ImpactNone);
    settings.setDontAsk(true);
    settings.save();
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("dontask")).toBool(), true);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("impact")).toInt(), 0);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("quality")).toInt(), 100);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("maxsize")).toInt(), 0xFFFFFF);
    // The file is the user's own.
    QCOMPARE(QFile::permissions(compressionSettingsFile()) & 0x0077, QFileDevice::Permissions());
}

void tst_VImageCompressionSettings::storedImpactIsReadAndQualityFollows()
{
    // Quality and size in the file do not count: they follow from the impact.
    storeCompressionValue(QStringLiteral("slideshow"), QStringLiteral("impact"), 1);
    storeCompressionValue(QStringLiteral("slideshow"), QStringLiteral("quality"), 3);
    storeCompressionValue(QStringLiteral("slideshow"), QStringLiteral("maxsize"), 10);
    storeCompressionValue(QStringLiteral("slideshow"), QStringLiteral("dontask"), true);
    VImageCompressionSettings settings;
    QVERIFY(settings.load(VImageCompressionSettings::DestinationSlideshow, false)); // no dialog
    QCOMPARE(settings.impact(), VImageCompressionSettings::ImpactMedium);
    QCOMPARE(settings.quality(), 76);
    QCOMPARE(settings.maxSize(), 0xFFFFFF);
    QVERIFY(settings.dontAsk());
}

void tst_VImageCompressionSettings::dialogAnswers_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("impact");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("maxSize");
    QTest::newRow("slide show, compress") << 2 << "compress" << false << 2 << 40 << 1024;
    QTest::newRow("slide show, original, ticked")
        << 2 << "original" << true << 0 << 100 << 0xFFFFFF;
    QTest::newRow("screenshot, compress is medium")
        << 1 << "compress" << false << 1 << 76 << 0xFFFFFF;
    QTest::newRow("screenshot, original") << 1 << "original" << true << 0 << 100 << 0xFFFFFF;
}

void tst_VImageCompressionSettings::dialogAnswers()
{
    QFETCH(int, destination);
    QFETCH(QString, answer);
    QFETCH(bool, tick);
    QFETCH(int, impact);
    QFETCH(int, quality);
    QFETCH(int, maxSize);
    bool shown = false;
    answerCompressionDialog(answer, tick, &shown);
    VImageCompressionSettings settings;
    QVERIFY(settings.load(VImageCompressionSettings::Destination(destination), false));
    QVERIFY(shown);
    QCOMPARE(int(settings.impact()), impact);
    QCOMPARE(settings.quality(), quality);
    QCOMPARE(settings.maxSize(), maxSize);
    QCOMPARE(settings.dontAsk(), tick);
    // The first answer is saved even without the tick: no impact was stored before.
    const QString subgroup
        = destination == 1 ? QStringLiteral("screenshot") : QStringLiteral("slideshow");
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("impact")).toInt(), impact);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("quality")).toInt(), quality);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("maxsize")).toInt(), maxSize);
    QCOMPARE(storedCompressionValue(subgroup, QStringLiteral("dontask")).toBool(), tick);
}

void tst_VImageCompressionSettings::laterAnswerWithoutTickIsUsedOnce()
{
    bool shown = false;
    answerCompressionDialog(QStringLiteral("compress"), false, &shown);
    VImageCompressionSettings first;
    QVERIFY(first.load(VImageCompressionSettings::DestinationSlideshow, false));
    QVERIFY(shown);
    QCOMPARE(
        storedCompressionValue(QStringLiteral("slideshow"), QStringLiteral("impact")).toInt(), 2);

    shown = false;
    answerCompressionDialog(QStringLiteral("original"), false, &shown);
    VImageCompressionSettings second;
    QVERIFY(second.load(VImageCompressionSettings::DestinationSlideshow, false));
    QVERIFY(shown);
    QCOMPARE(second.impact(), VImageCompressionSettings::ImpactNone);
    QCOMPARE(second.quality(), 100);
    // Used this once, not saved.
    QCOMPARE(
        storedCompressionValue(QStringLiteral("slideshow"), QStringLiteral("impact")).toInt(), 2);
    QCOMPARE(
        storedCompressionValue(QStringLiteral("slideshow"), QStringLiteral("quality")).toInt(), 40);

    // With the tick the later answer is saved and the dialog does not come again.
    shown = false;
    answerCompressionDialog(QStringLiteral("original"), true, &shown);
    VImageCompressionSettings third;
    QVERIFY(third.load(VImageCompressionSettings::DestinationSlideshow, false));
    QVERIFY(shown);
    QCOMPARE(
        storedCompressionValue(QStringLiteral("slideshow"), QStringLiteral("impact")).toInt(), 0);
    QCOMPARE(
        storedCompressionValue(QStringLiteral("slideshow"), QStringLiteral("dontask")).toBool(),
        true);
}

void tst_VImageCompressionSettings::dontAskSkipsTheDialog()
{
    storeCompressionValue(QStringLiteral("screenshot"), QStringLiteral("dontask"), true);
    storeCompressionValue(QStringLiteral("screenshot"), QStringLiteral("impact"), 0);
    // Any dialog that shows up is noted and closed, so that a fault cannot hang the test.
    bool shown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    watch.start(5);
    VImageCompressionSettings settings;
    QVERIFY(settings.load(VImageCompressionSettings::DestinationScreenshot, false));
    QVERIFY(!shown);
    QCOMPARE(settings.impact(), VImageCompressionSettings::ImpactNone);
    QVERIFY(settings.dontAsk());
}

void tst_VImageCompressionSettings::rejectedDialogKeepsTheFile()
{
    storeCompressionValue(QStringLiteral("slideshow"), QStringLiteral("impact"), 1);
    const QByteArray before = [] {
        QFile file(compressionSettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    bool shown = false;
    answerCompressionDialog(QStringLiteral("close"), true, &shown);
    VImageCompressionSettings settings;
    QVERIFY(!settings.load(VImageCompressionSettings::DestinationSlideshow, false));
    QVERIFY(shown);
    // The impact read from the file stays in the object.
    QCOMPARE(settings.impact(), VImageCompressionSettings::ImpactMedium);
    QVERIFY(!settings.dontAsk());
    QFile file(compressionSettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void tst_VImageCompressionSettings::withoutDestinationNothingHappens()
{
    VImageCompressionSettings settings;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no destination in load")));
    QVERIFY(!settings.load(VImageCompressionSettings::DestinationNone, false));
    QVERIFY(!settings.isValid());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no destination in save")));
    settings.save();
    QVERIFY(
        !storedCompressionValue(QStringLiteral("unknown0"), QStringLiteral("impact")).isValid());
}

void tst_VImageCompressionSettings::loadWithoutDestinationReusesTheBoundOne()
{
    VImageCompressionSettings settings;
    QVERIFY(settings.load(VImageCompressionSettings::DestinationScreenshot, true));
    storeCompressionValue(QStringLiteral("screenshot"), QStringLiteral("impact"), 2);
    QVERIFY(settings.load(VImageCompressionSettings::DestinationNone, true));
    QCOMPARE(settings.destination(), VImageCompressionSettings::DestinationScreenshot);
    QCOMPARE(settings.impact(), VImageCompressionSettings::ImpactHeavy); // read again
}

void tst_VImageCompressionSettings::copiesCarryTheValues()
{
    VImageCompressionSettings original;
    QVERIFY(original.load(VImageCompressionSettings::DestinationSlideshow, true));
    original.setDontAsk(true);
    original.setObjectName(QStringLiteral("not a value"));
    const VImageCompressionSettings copy(original);
    VImageCompressionSettings assigned;
    assigned = original;
    const QList<const VImageCompressionSettings *> copies { &copy, &assigned };
    for (const VImageCompressionSettings *settings : copies) {
        QCOMPARE(settings->destination(), original.destination());
        QCOMPARE(settings->impact(), original.impact());
        QCOMPARE(settings->quality(), original.quality());
        QCOMPARE(settings->maxSize(), original.maxSize());
        QCOMPARE(settings->dontAsk(), true);
        QVERIFY(settings->objectName().isEmpty());
    }
}

void tst_VImageCompressionSettings::dialogForm()
{
    VImageCompressionSettingsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Image transfer"));
    QCOMPARE(dialog.minimumSize(), QSize(367, 350));
    QCOMPARE(dialog.maximumSize(), QSize(500, 420));
    QCOMPARE(dialog.chosenImpact(), 0);
    QCOMPARE(dialog.m_headerLabel->text(), QStringLiteral("How should the image be transfered?"));
    QVERIFY(dialog.m_headerLabel->wordWrap());
    QCOMPARE(dialog.m_dontAskCheckBox->text(),
        QStringLiteral("Don't ask anymore (changeable via settings dialog)"));
    QCOMPARE(dialog.groupBox->title(), QStringLiteral(":/imagecompression_group.png"));
    QCOMPARE(dialog.m_pushButton1->text(),
        QStringLiteral("<span style=\"font-size:x-large; font-weight:600;\">Compress</span>"
                       "<span style=\"font-size:small; font-weight:600;\"><br />Faster image "
                       "transfer</span>"));
    QCOMPARE(dialog.m_pushButton2->text(),
        QStringLiteral("<span style=\"font-size:x-large; font-weight:600;\">Original file</span>"
                       "<span style=\"font-size:small; font-weight:600;\"><br />Image transfer "
                       "lasts longer</span>"));
    for (QPushButton *button : { dialog.m_pushButton1, dialog.m_pushButton2 }) {
        QCOMPARE(button->property("vstyle_specialstyling").toInt(), 1013);
        for (QPalette::ColorGroup group :
            { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            QCOMPARE(button->palette().color(group, QPalette::ButtonText), QColor(Qt::white));
    }
    QVERIFY(dialog.m_sexyback->isAncestorOf(dialog.m_pushButton1));
}

QTEST_MAIN(tst_VImageCompressionSettings)
#include "tst_vimagecompressionsettings.moc"
