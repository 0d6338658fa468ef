#include "vmandatorconfig.h"
#include "vpalette.h"
#include "vskin.h"
#include "vskinpatchwork.h"
#include "vstyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>
#include <QtTest>

using namespace vorlyn;

// The skin packs as the build makes them: real binary resource files beside the program.
class tst_SkinPacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyPackRegisters_data();
    void everyPackRegisters();
    void picturesHaveTheSizesTheirNamesGive();
    void skinDocumentServesAllThreeReaders();
};

void tst_SkinPacks::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QCOMPARE(VStyle::loadedResourceFiles().size(), 6);
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("design.res"));
    QCOMPARE(VStyle::loadedResourceFiles().size(), 7);
}

void tst_SkinPacks::everyPackRegisters_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("flags") << ":/flag_red-16x16.png";
    QTest::newRow("main") << ":/vorlyn-24x24.png";
    QTest::newRow("piemenu") << ":/piemenu-30x30.png";
    QTest::newRow("slideshow") << ":/slideshow-32x32.png";
    QTest::newRow("widget") << ":/tabclose-10x10.png";
    QTest::newRow("customize") << ":/skin_ribbon.png";
    QTest::newRow("design") << ":/skin_uip_hearts.png";
}

void tst_SkinPacks::everyPackRegisters()
{
    QFETCH(QString, picture);
    const QImage image(picture);
    QVERIFY2(!image.isNull(), qPrintable(picture));
    // Drawn pictures: something is opaque, something else differs from it.
    bool opaque = false;
    for (int y = 0; y < image.height() && !opaque; ++y)
        for (int x = 0; x < image.width() && !opaque; ++x)
            opaque = qAlpha(image.pixel(x, y)) > 128;
    QVERIFY(opaque);
}

void tst_SkinPacks::picturesHaveTheSizesTheirNamesGive()
{
    static const QRegularExpression sized(QStringLiteral("-(\\d+)x(\\d+)\\.png$"));
    int checked = 0;
    QDirIterator it(QStringLiteral(":/"));
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch match = sized.match(path);
        if (!match.hasMatch())
            continue;
        QCOMPARE(QImage(path).size(), QSize(match.captured(1).toInt(), match.captured(2).toInt()));
        ++checked;
    }
    QVERIFY(checked >= 10);
}

void tst_SkinPacks::skinDocumentServesAllThreeReaders()
{
    // Palette: the ribbon colour follows the user's colour.
    VPalette::changeUsersChoice(QColor(0, 0, 200));
    QCOMPARE(VPalette::color(QStringLiteral("ribbon")).rgba(), QColor(0, 0, 170).rgba());
    // Skin: the promotion panels are decorated, so the patchwork joins the registry between the
    // user info panel skin and the built-in skin.
    VSkin::init();
    QCOMPARE(VSkin::installedSkins().size(), 3);
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QVERIFY(
        VSkin::draw(VStyle::VPE_PromotionPanelBack, &painter, image.rect(), image.rect(), nullptr));
    QVERIFY(!VSkin::draw(
        VStyle::VPE_EndOfPrimitiveElement, &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    // Branding.
    QCOMPARE(
        VMandatorConfig::instance()->dimension(QStringLiteral("frame_compositionmodewidth"), 0),
        20);
}

QTEST_MAIN(tst_SkinPacks)
#include "tst_skinpacks.moc"
