#include "designpagetestsupport.h"
#include "modaltestutil.h"
#include "vdesignsettingspage.h"
#include "vdesignsettingspageuserinfopanellistview.h"
#include "vdesignsettingspageuserinfopanelwizard.h"
#include "vmessagebox.h"
#include "vpalette.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;
using namespace designpagetest;

class tst_VDesignSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void contract();
    void namedColourSetsTheSlider_data();
    void namedColourSetsTheSlider();
    void sliderKeepsHueAndValue();
    void sliderDarkensAColourWithoutHue();
    void customColour();
    void customColourField_data();
    void customColourField();
    void droppedPictureGoesThroughTheWizardAndIsSaved();
    void resetDropsThePictureAndTheColour();
    void cancelledChangesAreUndoneByLoad();
    void unloadablePictureIsRefused();
    void deletedDefaultFolderStartsInPictures();

private:
    void selectColourRow(int row);
    int rowOf(const QString &name) const;

    QTemporaryDir m_dir;
    VDesignSettingsPage *m_page = nullptr;
};

void tst_VDesignSettingsPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(installSkins());
}

void tst_VDesignSettingsPage::init()
{
    freshHeaderSettings();
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        settings.clear();
    }
    m_page = new VDesignSettingsPage(nullptr);
    m_page->load();
    m_page->resize(700, 500);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void tst_VDesignSettingsPage::cleanup()
{
    VPalette::resetUsersChoice();
    delete m_page;
    m_page = nullptr;
}

int tst_VDesignSettingsPage::rowOf(const QString &name) const
{
    QAbstractItemModel *model = m_page->m_colorListView->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name)
            return row;
    return -1;
}

void tst_VDesignSettingsPage::selectColourRow(int row)
{
    QListView *list = m_page->m_colorListView;
    list->selectionModel()->setCurrentIndex(
        list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void tst_VDesignSettingsPage::contract()
{
    QCOMPARE(m_page->title(), QStringLiteral("Design"));
    QCOMPARE(int(m_page->id()), 1);
    QCOMPARE(int(m_page->group()), -1);
    QCOMPARE(m_page->m_tabWidget->tabText(0), QStringLiteral("Design"));
    QAbstractItemModel *colours = m_page->m_colorListView->model();
    QCOMPARE(colours->rowCount(), 18);
    QCOMPARE(colours->index(0, 0).data().toString(), QStringLiteral("Strawberry"));
    QCOMPARE(colours->index(16, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Silver"));
    QCOMPARE(colours->index(16, 0).data(Qt::UserRole + 1).value<QColor>(), QColor(204, 204, 204));
    QCOMPARE(colours->index(17, 0).data(Qt::UserRole + 1).value<QColor>().rgba(), 0u);
    QCOMPARE(colours->index(6, 0).data(Qt::UserRole + 2).value<QPixmap>().size(), QSize(20, 20));
    QCOMPARE(m_page->m_colorListView->height(), 22);
    QCOMPARE(m_page->m_intensitySlider->hasTracking(), false);
}

void tst_VDesignSettingsPage::namedColourSetsTheSlider_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slider");
    QTest::newRow("Silver") << QStringLiteral("Silver") << 19;
    QTest::newRow("Strawberry") << QStringLiteral("Strawberry") << 100;
    QTest::newRow("Robin Hood") << QStringLiteral("Robin Hood") << 100;
    QTest::newRow("Ocean") << QStringLiteral("Ocean") << 57;
    QTest::newRow("Cappuccino") << QStringLiteral("Cappuccino") << 16;
}

void tst_VDesignSettingsPage::namedColourSetsTheSlider()
{
    QFETCH(QString, name);
    QFETCH(int, slider);
    const int row = rowOf(name);
    QVERIFY(row >= 0);
    const QColor colour = m_page->m_colorListView->model()->index(row, 0).data(Qt::UserRole + 1).value<QColor>();
    selectColourRow(row);
    QCOMPARE(m_page->m_intensitySlider->value(), slider);
    QCOMPARE(m_page->currentColor(), colour);
    QCOMPARE(VPalette::color(VPalette::UsersChoice), colour);
    QCOMPARE(m_page->m_colorListView->selectionModel()->selectedIndexes().size(), 1);
}

void tst_VDesignSettingsPage::sliderKeepsHueAndValue()
{
    const int ocean = rowOf(QStringLiteral("Ocean"));
    selectColourRow(ocean);
    const QColor base = m_page->currentColor();
    m_page->m_intensitySlider->setValue(30);
    QTRY_VERIFY(m_page->currentColor() != base);
    const QColor changed = m_page->currentColor();
    QVERIFY(qAbs(changed.hsvHueF() - base.hsvHueF()) < 0.01);
    QVERIFY(qAbs(changed.valueF() - base.valueF()) < 0.01);
    QVERIFY(qAbs(changed.hsvSaturationF() - 0.30) < 0.01);
    QCOMPARE(m_page->baseColor(), base);
    QVERIFY(m_page->m_colorListView->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(VPalette::color(VPalette::UsersChoice), changed);
    // Back to the picked intensity: the picked colour again.
    m_page->m_intensitySlider->setValue(57);
    QTRY_COMPARE(m_page->currentColor().rgb(), base.rgb());
}

void tst_VDesignSettingsPage::sliderDarkensAColourWithoutHue()
{
    selectColourRow(rowOf(QStringLiteral("Silver")));
    m_page->m_intensitySlider->setValue(100);
    QTRY_COMPARE(m_page->currentColor().rgb(), QColor(Qt::black).rgb());
    m_page->m_intensitySlider->setValue(0);
    QTRY_COMPARE(m_page->currentColor().rgb(), QColor(Qt::white).rgb());
}

void tst_VDesignSettingsPage::customColour()
{
    selectColourRow(rowOf(QStringLiteral("Kiwi")));
    const QColor kiwi = m_page->currentColor();
    bool shown = false;
    whenModalShows<QColorDialog>([&](QColorDialog *dialog) {
        shown = true;
        dialog->reject();
    });
    selectColourRow(17);
    QVERIFY(shown);
    QCOMPARE(m_page->currentColor(), kiwi);
    QCOMPARE(VPalette::color(VPalette::UsersChoice), kiwi);

    // A colour equal to a named one selects that entry.
    shown = false;
    whenModalShows<QColorDialog>([&](QColorDialog *dialog) {
        shown = true;
        dialog->setCurrentColor(QColor(90, 150, 210));
        dialog->accept();
    });
    selectColourRow(17);
    QVERIFY(shown);
    QCOMPARE(m_page->currentColor(), QColor(90, 150, 210));
    const QModelIndexList selected = m_page->m_colorListView->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), rowOf(QStringLiteral("Ocean")));
}

void tst_VDesignSettingsPage::customColourField_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");
    // 100 x 50: hue = x / 100, saturation = min(5 y / 50, 1), value = 1 - y / 50, alpha 192.
    QTest::newRow("top edge is white") << QPoint(40, 0) << QColor(255, 255, 255, 192);
    QTest::newRow("full red a fifth down") << QPoint(0, 10) << QColor::fromHsvF(0, 1, 0.8f, 192 / 255.f);
    QTest::newRow("half way hue") << QPoint(50, 10) << QColor::fromHsvF(0.5f, 1, 0.8f, 192 / 255.f);
    QTest::newRow("pale") << QPoint(25, 5) << QColor::fromHsvF(0.25f, 0.5f, 0.9f, 192 / 255.f);
    QTest::newRow("bottom is dark") << QPoint(70, 49) << QColor::fromHsvF(0.7f, 1, 0.02f, 192 / 255.f);
}

void tst_VDesignSettingsPage::customColourField()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    const QImage image = VDesignSettingsPage::colorField(100, 50).toImage();
    QCOMPARE(image.size(), QSize(100, 50));
    QVERIFY(image.hasAlphaChannel());
    const QColor actual = QColor::fromRgba(image.convertToFormat(QImage::Format_ARGB32).pixel(pixel));
    QVERIFY2(qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2
            && qAbs(actual.blue() - expected.blue()) <= 2 && qAbs(actual.alpha() - 192) <= 1,
        qPrintable(actual.name(QColor::HexArgb) + QStringLiteral(" vs ")
            + expected.name(QColor::HexArgb)));
    QVERIFY(VDesignSettingsPage::colorField(0, 5).isNull());
}

void tst_VDesignSettingsPage::droppedPictureGoesThroughTheWizardAndIsSaved()
{
    const QString path = writePicture(m_dir.filePath(QStringLiteral("own.png")),
        QColor(200, 40, 40), QSize(538, 144));
    QVERIFY(!path.isEmpty());
    const int before = m_page->m_userInfoPanelListView->model()->rowCount();
    bool shown = false;
    whenModalShows<VDesignSettingsPageUserInfoPanelWizard>(
        [&](VDesignSettingsPageUserInfoPanelWizard *wizard) {
            shown = true;
            QCOMPARE(wizard->parentWidget(), m_page);
            wizard->m_buttonBox->button(QDialogButtonBox::Save)->click();
        });
    emit m_page->m_userInfoPanelListView->onPictureDropped(path);
    // Queued: the wizard opens after the drop has returned.
    QVERIFY(!shown);
    QTRY_VERIFY(shown);
    QTRY_COMPARE(m_page->m_userInfoPanelListView->model()->rowCount(), before + 1);
    VSkinUserInfoPanelSettingsBack *back = VSkinUserInfoPanel::settings().selectedBack();
    QVERIFY(back);
    QCOMPARE(back->source(), path);
    QVERIFY(back->tiled());
    QVERIFY(!back->colorize());
    QCOMPARE(m_page->m_userInfoPanelListView->selectedBack(), back);
    QVERIFY(m_page->m_colorizeUserInfoPanelCheckBox->isEnabled());
    QVERIFY(m_page->m_colorizeUserInfoPanelCheckBox->isChecked());
    QVERIFY(back->preferredColor().isValid());
    QCOMPARE(m_page->currentColor(), back->preferredColor());

    m_page->m_tranquilCheckBox->setChecked(true);
    QTRY_VERIFY(VStyle::tranquilBackgrounds());
    m_page->save();
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    QCOMPARE(settings.value(QStringLiteral("paletteisuserschoicecolorset")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("paletteuserschoicecolorred")).toInt(),
        back->preferredColor().red());
    QCOMPARE(settings.value(QStringLiteral("styletranquilbackgrounds")).toBool(), true);
    VSettings skins(QStringLiteral("skins"), vorlyn::UserScope);
    QCOMPARE(skins.value(QStringLiteral("uip/userbackscount")).toInt(), 1);
    QVERIFY(!QDir(VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), false))
                 .entryList(QDir::Files).isEmpty());
    VStyle::setTranquilBackgrounds(false);
    VStyle::saveSettings();
}

void tst_VDesignSettingsPage::resetDropsThePictureAndTheColour()
{
    selectColourRow(rowOf(QStringLiteral("Rose")));
    QWidget *viewport = m_page->m_userInfoPanelListView->viewport();
    const QPoint centre = m_page->m_userInfoPanelListView->visualRect(
        m_page->m_userInfoPanelListView->model()->index(2, 0)).center();
    press(viewport, centre);
    release(viewport, centre);
    QVERIFY(VSkinUserInfoPanel::settings().selectedBack());
    QTRY_VERIFY(m_page->m_colorizeUserInfoPanelCheckBox->isEnabled());

    m_page->m_resetButton->click();
    QTRY_VERIFY(!VSkinUserInfoPanel::settings().selectedBack());
    QVERIFY(!m_page->m_colorizeUserInfoPanelCheckBox->isChecked());
    QTRY_VERIFY(!m_page->m_colorizeUserInfoPanelCheckBox->isEnabled());
    QVERIFY(!m_page->m_userInfoPanelListView->selectedBack());
    QCOMPARE(m_page->currentColor(), VPalette::color(VPalette::UsersChoice));
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    m_page->save();
    QCOMPARE(settings.value(QStringLiteral("paletteisuserschoicecolorset"), false).toBool(), false);
}

void tst_VDesignSettingsPage::cancelledChangesAreUndoneByLoad()
{
    const QColor before = VPalette::color(VPalette::UsersChoice);
    selectColourRow(rowOf(QStringLiteral("Desert")));
    QCOMPARE(VPalette::color(VPalette::UsersChoice), QColor(255, 232, 171));
    m_page->load();
    QCOMPARE(VPalette::color(VPalette::UsersChoice), before);
    QCOMPARE(m_page->currentColor(), before);
    QVERIFY(m_page->m_colorListView->selectionModel()->selectedIndexes().size() <= 1);
}

void tst_VDesignSettingsPage::unloadablePictureIsRefused()
{
    QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const int before = int(VSkinUserInfoPanel::settings().backs().size());
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        text = box->text();
        box->accept();
    });
    emit m_page->m_userInfoPanelListView->onPictureDropped(broken.fileName());
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY(text.contains(QStringLiteral("could not be loaded")));
    QCOMPARE(int(VSkinUserInfoPanel::settings().backs().size()), before);
}

void tst_VDesignSettingsPage::deletedDefaultFolderStartsInPictures()
{
    QVERIFY(QDir::home().path().startsWith(QDir::tempPath()) || qEnvironmentVariableIsSet("HOME"));
    QVERIFY(QDir().mkpath(VDir::myPicturesPath()));
    const QString gone = m_dir.filePath(QStringLiteral("gone"));
    {
        VSettings skins(QStringLiteral("skins"), vorlyn::UserScope);
        skins.setValue(QStringLiteral("uip/defaultfolder"), gone);
    }
    QString directory;
    QString caption;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        directory = dialog->directory().absolutePath();
        caption = dialog->windowTitle();
        dialog->reject();
    });
    m_page->m_addOwnUserInfoPanelButton->click();
    QTRY_VERIFY(!directory.isEmpty());
    QCOMPARE(caption, QStringLiteral("Choose own background image"));
    QCOMPARE(directory, QDir(VDir::myPicturesPath()).absolutePath());
    QVERIFY(directory.startsWith(QDir::homePath()));
    // A cancelled dialog keeps the stored folder.
    VSettings skins(QStringLiteral("skins"), vorlyn::UserScope);
    QCOMPARE(skins.value(QStringLiteral("uip/defaultfolder")).toString(), gone);
}

QTEST_MAIN(tst_VDesignSettingsPage)
#include "tst_vdesignsettingspage.moc"
