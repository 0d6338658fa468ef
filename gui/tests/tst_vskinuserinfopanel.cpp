#include "vcontact.h"
#include "vdir.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettings.h"
#include "vskinuserinfopanelsettingsback.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

class tst_VSkinUserInfoPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void loadsTheBuiltInBacksInOrder();
    void builtInBackAcceptsOnlyColorizeAndSelection();
    void sameValueEmitsNoChange();
    void savingCopiesTheUsersPicture_data();
    void savingCopiesTheUsersPicture();
    void newSourceRemovesTheOldBackupOnlyWhenSaved();
    void loadKeepsTheFirstSelectedBack();
    void removingTheSelectedBackLeavesNoSelection();
    void backupNameFromTheSettingsMustBeTheProgramsOwn_data();
    void backupNameFromTheSettingsMustBeTheProgramsOwn();
    void userBackCountIsCapped();
    void panelWithTabsIsShorterAndUnderlined();
    void missingPictureShowsTheWarning();
    void previewDrawsTheFramedSample();
    void nothingHappensWithoutAUser();

private:
    QString writePicture(
        const QString &name, const char *format, QColor color, QSize size = QSize(10, 10));
    VSkinUserInfoPanelSettingsBack *addUserBack(const QString &source);
    static QStringList backupFiles();

    QTemporaryDir m_dir;
};

void tst_VSkinUserInfoPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    VPalette::init();
}

void tst_VSkinUserInfoPanel::init()
{
    VContact::setCurrentUser(VContact(3), QStringLiteral("123456"));
    {
        VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.remove(QStringLiteral("uip"));
    }
    QDir(VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), false))
        .removeRecursively();
    VSkinUserInfoPanel::settings().load();
}

QString tst_VSkinUserInfoPanel::writePicture(
    const QString &name, const char *format, QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_dir.filePath(name);
    if (!image.save(path, format))
        return QString();
    return path;
}

VSkinUserInfoPanelSettingsBack *tst_VSkinUserInfoPanel::addUserBack(const QString &source)
{
    auto *back = new VSkinUserInfoPanelSettingsBack(
        source, QSizeF(1.0, 1.0), QPoint(0, 0), false, true, QColor(), QColor());
    VSkinUserInfoPanel::settings().addBack(back);
    return back;
}

QStringList tst_VSkinUserInfoPanel::backupFiles()
{
    return QDir(VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), false))
        .entryList(QDir::Files, QDir::Name);
}

void tst_VSkinUserInfoPanel::loadsTheBuiltInBacksInOrder()
{
    const auto &backs = VSkinUserInfoPanel::settings().backs();
    QCOMPARE(backs.size(), 14);
    QCOMPARE(backs.first()->source(), QStringLiteral(":/skin_uip_hearts.png"));
    QCOMPARE(backs.at(8)->preferredColor(), QColor(146, 213, 0));
    QCOMPARE(backs.last()->backgroundColor(), QColor(46, 32, 40));
    QVERIFY(backs.first()->isStandard());
    QVERIFY(!VSkinUserInfoPanel::settings().selectedBack());

    // Groups are named by the stripped source names.
    backs.at(11)->setColorize(true);
    VSkinUserInfoPanel::settings().save();
    VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
    QCOMPARE(settings.value(QStringLiteral("uip/standard_orangenature/colorize")).toBool(), true);
    QCOMPARE(
        settings.value(QStringLiteral("uip/standard_hearts/isselected"), true).toBool(), false);
    QVERIFY(!settings.contains(QStringLiteral("uip/standard_hearts/source")));
    QCOMPARE(settings.value(QStringLiteral("uip/userbackscount")).toInt(), 0);
}

void tst_VSkinUserInfoPanel::builtInBackAcceptsOnlyColorizeAndSelection()
{
    VSkinUserInfoPanelSettingsBack *back = VSkinUserInfoPanel::settings().backs().first();
    QSignalSpy spy(back, &VSkinUserInfoPanelSettingsBack::onChanged);
    back->setSource(QStringLiteral("/tmp/x.png"));
    back->setScaling(QSizeF(2, 2));
    back->setOffset(QPoint(3, 3));
    back->setTiled(true);
    back->setBackgroundColor(Qt::red);
    back->setPreferredColor(Qt::red);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(back->source(), QStringLiteral(":/skin_uip_hearts.png"));
    QCOMPARE(back->scaling(), QSizeF(1, 1));
    QCOMPARE(back->backgroundColor(), QColor(245, 179, 155));
    back->setColorize(true);
    back->setIsSelected(true);
    QCOMPARE(spy.count(), 2);
    QVERIFY(back->colorize());
    QCOMPARE(VSkinUserInfoPanel::settings().selectedBack(), back);
}

void tst_VSkinUserInfoPanel::sameValueEmitsNoChange()
{
    VSkinUserInfoPanelSettingsBack *back = addUserBack(QStringLiteral("/nowhere/a.png"));
    QSignalSpy spy(back, &VSkinUserInfoPanelSettingsBack::onChanged);
    back->setSource(QStringLiteral("/nowhere/a.png"));
    back->setTiled(true);
    back->setOffset(QPoint(0, 0));
    back->setScaling(QSizeF(1.0, 1.0 + 1e-13));
    back->setIsSelected(true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(back->scaling(), QSizeF(1.0, 1.0));
    back->setScaling(QSizeF(1.0, 1.5));
    QCOMPARE(spy.count(), 1);
    QVERIFY(back->isChanged());
}

void tst_VSkinUserInfoPanel::savingCopiesTheUsersPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("jpeg") << "photo.JPG"
                          << "JPG"
                          << "jpg" << true;
    QTest::newRow("png") << "photo.png"
                         << "PNG"
                         << "png" << true;
    QTest::newRow("bmp") << "photo.bmp"
                         << "BMP"
                         << "png" << false;
    QTest::newRow("no suffix") << "photo"
                               << "BMP"
                               << "png" << false;
}

void tst_VSkinUserInfoPanel::savingCopiesTheUsersPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    QFETCH(bool, unchanged);
    const QString source = writePicture(name, qPrintable(format), QColor(0, 0, 255));
    QVERIFY(!source.isEmpty());
    VSkinUserInfoPanelSettingsBack *back = addUserBack(source);
    VSkinUserInfoPanel::settings().save();

    const QStringList files = backupFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY(VSkinUserInfoPanelSettingsBack::isValidBackupName(files.first()));
    QCOMPARE(QFileInfo(files.first()).suffix(), suffix);
    QCOMPARE(back->backupSource(), files.first());
    const QString backupPath
        = VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), false)
        + QLatin1Char('/') + files.first();
    QFile original(source);
    QFile copy(backupPath);
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll() == original.readAll(), unchanged);
    QVERIFY(QImage(backupPath).pixelColor(5, 5).blue() > 240);

    VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
    QCOMPARE(settings.value(QStringLiteral("uip/userbackscount")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("uip/user_0/source")).toString(), source);
    QCOMPARE(settings.value(QStringLiteral("uip/user_0/backupsource")).toString(), files.first());
    QCOMPARE(settings.value(QStringLiteral("uip/user_0/isselected")).toBool(), true);

    // The backup wins over the chosen file, which may be gone.
    QFile::remove(source);
    VSkinUserInfoPanel::settings().load();
    QCOMPARE(VSkinUserInfoPanel::settings().backs().size(), 15);
    VSkinUserInfoPanelSettingsBack *loaded = VSkinUserInfoPanel::settings().selectedBack();
    QVERIFY(loaded && !loaded->isStandard());
    QImage panel(269, 80, QImage::Format_ARGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    loaded->draw(&painter, panel.rect(), panel.rect(), false);
    painter.end();
    QVERIFY(panel.pixelColor(100, 20).blue() > 240 && panel.pixelColor(100, 20).red() < 10);
}

void tst_VSkinUserInfoPanel::newSourceRemovesTheOldBackupOnlyWhenSaved()
{
    VSkinUserInfoPanelSettingsBack *back
        = addUserBack(writePicture(QStringLiteral("a.png"), "PNG", Qt::blue));
    VSkinUserInfoPanel::settings().save();
    const QStringList first = backupFiles();
    QCOMPARE(first.size(), 1);

    // Choosing another picture and cancelling keeps the stored choice and its copy.
    back->setSource(writePicture(QStringLiteral("b.png"), "PNG", Qt::green));
    QVERIFY(back->backupSource().isEmpty());
    QCOMPARE(backupFiles(), first);
    VSkinUserInfoPanel::settings().load();
    back = VSkinUserInfoPanel::settings().selectedBack();
    QVERIFY(back);
    QCOMPARE(back->backupSource(), first.first());
    QCOMPARE(backupFiles(), first);

    // Saving the new choice replaces the copy.
    back->setSource(m_dir.filePath(QStringLiteral("b.png")));
    VSkinUserInfoPanel::settings().save();
    const QStringList second = backupFiles();
    QCOMPARE(second.size(), 1);
    QVERIFY(second != first);
    QCOMPARE(back->backupSource(), second.first());
}

void tst_VSkinUserInfoPanel::loadKeepsTheFirstSelectedBack()
{
    {
        VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.setValue(QStringLiteral("uip/standard_space/isselected"), true);
        settings.setValue(QStringLiteral("uip/standard_sea/isselected"), true);
    }
    VSkinUserInfoPanelSettings &panelSettings = VSkinUserInfoPanel::settings();
    QSignalSpy spy(&panelSettings, &VSkinUserInfoPanelSettings::onChanged);
    panelSettings.load();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(panelSettings.selectedBack(), panelSettings.backs().at(2));
    QVERIFY(!panelSettings.backs().at(10)->isSelected());
    QVERIFY(!panelSettings.isChanged());
}

void tst_VSkinUserInfoPanel::removingTheSelectedBackLeavesNoSelection()
{
    VSkinUserInfoPanelSettings &panelSettings = VSkinUserInfoPanel::settings();
    VSkinUserInfoPanelSettingsBack *back
        = addUserBack(writePicture(QStringLiteral("c.png"), "PNG", Qt::blue));
    QCOMPARE(panelSettings.selectedBack(), back);
    panelSettings.removeBack(0); // built-in: ignored
    panelSettings.removeBack(99); // out of range: ignored
    QCOMPARE(panelSettings.backs().size(), 15);
    panelSettings.removeBack(back);
    QCOMPARE(panelSettings.backs().size(), 14);
    QVERIFY(!panelSettings.selectedBack());
    QVERIFY(panelSettings.isChanged());
    VSkinUserInfoPanel skin;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    QVERIFY(
        !skin.draw(VStyle::VPE_UserInfoPanelBack, &painter, image.rect(), image.rect(), nullptr));
}

void tst_VSkinUserInfoPanel::backupNameFromTheSettingsMustBeTheProgramsOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own") << "0123456789abcdef0123456789abcdef.png" << true;
    QTest::newRow("absolute path") << "/PLANTED" << false;
    QTest::newRow("parent folder") << "../0123456789abcdef0123456789abcdef.png" << false;
    QTest::newRow("upper case") << "0123456789ABCDEF0123456789ABCDEF.png" << false;
    QTest::newRow("no suffix") << "0123456789abcdef0123456789abcdef" << false;
}

void tst_VSkinUserInfoPanel::backupNameFromTheSettingsMustBeTheProgramsOwn()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const QString planted = writePicture(QStringLiteral("planted.png"), "PNG", Qt::red);
    if (name == QLatin1String("/PLANTED"))
        name = planted;
    {
        VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.setValue(QStringLiteral("uip/userbackscount"), 1);
        settings.setValue(
            QStringLiteral("uip/user_0/source"), m_dir.filePath(QStringLiteral("gone.png")));
        settings.setValue(QStringLiteral("uip/user_0/backupsource"), name);
        settings.setValue(QStringLiteral("uip/user_0/isselected"), true);
    }
    QDir().mkpath(VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), true));
    QFile::copy(planted, m_dir.filePath(QStringLiteral("0123456789abcdef0123456789abcdef.png")));
    VSkinUserInfoPanel::settings().load();
    VSkinUserInfoPanelSettingsBack *back = VSkinUserInfoPanel::settings().selectedBack();
    QVERIFY(back);
    QCOMPARE(back->backupSource(), accepted ? name : QString());

    // A path never leads to a picture: the panel says that the picture is missing.
    QImage image(269, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    back->draw(&painter, image.rect(), image.rect(), false);
    painter.end();
    QVERIFY(image.pixelColor(3, 3) != QColor(Qt::red));
    QCOMPARE(image.pixelColor(3, 3), VPalette::color(VPalette::Warning));
}

void tst_VSkinUserInfoPanel::userBackCountIsCapped()
{
    {
        VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.setValue(QStringLiteral("uip/userbackscount"), 100000000);
    }
    VSkinUserInfoPanel::settings().load();
    QCOMPARE(VSkinUserInfoPanel::settings().backs().size(),
        14 + VSkinUserInfoPanelSettings::MaximumUserBacks);
    {
        VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.setValue(QStringLiteral("uip/userbackscount"), -5);
    }
    VSkinUserInfoPanel::settings().load();
    QCOMPARE(VSkinUserInfoPanel::settings().backs().size(), 14);
}

void tst_VSkinUserInfoPanel::panelWithTabsIsShorterAndUnderlined()
{
    VSkinUserInfoPanelSettingsBack *back
        = addUserBack(writePicture(QStringLiteral("d.png"), "PNG", QColor(0, 0, 255)));
    back->setBackgroundColor(QColor(0, 255, 0));
    VSkinUserInfoPanel skin;
    QImage image(269, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QVERIFY(
        skin.draw(VStyle::VPE_UserInfoPanelBackT, &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    QCOMPARE(image.pixelColor(100, 20), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(100, 62), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(100, 63), QColor(Qt::white));
    QCOMPARE(image.pixelColor(7, 93), QColor(160, 160, 160));
    QCOMPARE(image.pixelColor(261, 93), QColor(160, 160, 160));
    QCOMPARE(image.pixelColor(6, 93), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 92), QColor(Qt::white));

    // Not tiled, the picture is drawn once over the background colour.
    back->setTiled(false);
    image.fill(Qt::white);
    painter.begin(&image);
    QVERIFY(
        skin.draw(VStyle::VPE_UserInfoPanelBackI, &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(100, 5), QColor(0, 255, 0));
    QVERIFY(!skin.draw(VStyle::VPE_ChatBack, &painter, image.rect(), image.rect(), nullptr));
}

void tst_VSkinUserInfoPanel::missingPictureShowsTheWarning()
{
    VSkinUserInfoPanelSettingsBack *back
        = addUserBack(m_dir.filePath(QStringLiteral("missing.png")));
    QImage image(269, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    back->draw(&painter, image.rect(), QRect(0, 0, 50, 80), false);
    painter.end();
    QCOMPARE(image.pixelColor(10, 10), VPalette::color(VPalette::Warning));
    QCOMPARE(image.pixelColor(200, 2), QColor(Qt::white));
    bool text = false;
    for (int x = 50; x < 269 && !text; ++x)
        for (int y = 0; y < 80 && !text; ++y)
            text = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(!text); // the white text outside the clip area is white on white
}

void tst_VSkinUserInfoPanel::previewDrawsTheFramedSample()
{
    VSkinUserInfoPanelSettingsBack *back = addUserBack(
        writePicture(QStringLiteral("e.png"), "PNG", QColor(0, 0, 255), QSize(300, 80)));
    QImage image(140, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    back->draw(&painter, QRect(0, 0, 126, 44), QRect(0, 0, 126, 44), true);
    painter.end();
    QCOMPARE(image.pixelColor(60, 20), QColor(0, 0, 255));
    // The framed sample's shadow lies outside the sample itself.
    QVERIFY(image.pixelColor(128, 47) != QColor(Qt::white));
}

void tst_VSkinUserInfoPanel::nothingHappensWithoutAUser()
{
    VContact::setCurrentUser(VContact(), QString());
    VSkinUserInfoPanelSettings &panelSettings = VSkinUserInfoPanel::settings();
    addUserBack(QStringLiteral("/nowhere/f.png"));
    panelSettings.save();
    panelSettings.load();
    QCOMPARE(panelSettings.backs().size(), 15);
    QVERIFY(backupFiles().isEmpty());
}

QTEST_MAIN(tst_VSkinUserInfoPanel)
#include "tst_vskinuserinfopanel.moc"
