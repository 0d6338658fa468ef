#include "skintestutil.h"
#include "vpalette.h"
#include "vskin.h"
#include "vskinbase.h"
#include "vskinheron.h"
#include "vskinpatchwork.h"
#include "vskinuserinfopanel.h"
#include "vskinpatchworkpatch.h"
#include "vskinpatchworkpatchelements.h"

#include <QApplication>
#include <QDomDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

namespace {

QByteArray skinDocument(const QString &decorations)
{
    return QStringLiteral("<vorlyn><skin>%1</skin></vorlyn>").arg(decorations).toUtf8();
}

// Paints one element of a patchwork into a white image.
QImage paint(VSkinPatchwork &patchwork, VStyle::VStylePrimitiveElement element, QSize size,
    QRect clip = QRect())
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    patchwork.draw(element, &painter, image.rect(), clip.isNull() ? image.rect() : clip, nullptr);
    return image;
}

QRgb red()
{
    return qRgb(255, 0, 0);
}

} // namespace

class tst_VSkinPatchwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void targetsNameElements_data();
    void targetsNameElements();
    void laterDecorationWins();
    void backgroundAloneIsAPatch();
    void invalidDecorationsAreDropped_data();
    void invalidDecorationsAreDropped();
    void brokenDocumentsKeepPatches();
    void readsAnchors_data();
    void readsAnchors();
    void lineRunsBetweenAnchors();
    void rectangleFillsInclusiveCorners();
    void pictureAtNaturalSizeIsClipped();
    void pictureStretchesToTheCorner();
    void pictureBesideTheDocumentIsFound();
    void coloredPictureFollowsColorize();
    void radialGradientDefaultRadius();
    void gradientStopsNeedPositionAndColor();
    void registryAsksTheSkins();
    void registryFallsBackToUsersChoice();

private:
    QTemporaryDir m_dir;
};

void tst_VSkinPatchwork::initTestCase()
{
    VPalette::init();
    VPalette::changeUsersChoice(QColor(0, 0, 255));
}

void tst_VSkinPatchwork::targetsNameElements_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("element");
    QTest::newRow("any case") << "chatback" << int(VStyle::VPE_ChatBack);
    QTest::newRow("first") << "TreeViewBack" << int(VStyle::VPE_TreeViewBack);
    QTest::newRow("last") << "HdVideoPromotionPanelBack"
                          << int(VStyle::VPE_HdVideoPromotionPanelBack);
    QTest::newRow("with prefix") << "VPE_ChatBack" << int(VStyle::VPE_Nothing);
    QTest::newRow("leading blank") << " chatback" << int(VStyle::VPE_Nothing);
    QTest::newRow("end marker") << "EndOfPrimitiveElement" << int(VStyle::VPE_Nothing);
    QTest::newRow("start alias") << "StartOfPrimitiveElement" << int(VStyle::VPE_Nothing);
    QTest::newRow("unknown") << "ChatBackground" << int(VStyle::VPE_Nothing);
}

void tst_VSkinPatchwork::targetsNameElements()
{
    QFETCH(QString, target);
    QFETCH(int, element);
    QCOMPARE(int(VSkinPatchwork::targetStringToEnum(target)), element);
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(
        QStringLiteral("<decoration target=\"%1\" backcolor=\"#ff0000\"/>").arg(target)))));
    QCOMPARE(patchwork.patches().size(), element == VStyle::VPE_Nothing ? 0 : 1);
}

void tst_VSkinPatchwork::laterDecorationWins()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(
        QStringLiteral("<decoration target='ChatBack' backcolor='#00ff00'/><Decoration "
                       "target='CHATBACK' backcolor='#ff0000'/>")))));
    QCOMPARE(patchwork.patches().size(), 1);
    QCOMPARE(paint(patchwork, VStyle::VPE_ChatBack, QSize(4, 4)).pixel(1, 1), red());
}

void tst_VSkinPatchwork::backgroundAloneIsAPatch()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='NormalBack' backcolor='#ff0000'/>"
        "<decoration target='LoginBack' colorrole='UsersChoice' color='#00ff00'/>")))));
    const QImage image = paint(patchwork, VStyle::VPE_NormalBack, QSize(10, 10), QRect(2, 2, 3, 3));
    QCOMPARE(image.pixel(2, 2), red());
    QCOMPARE(image.pixel(4, 4), red());
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255));
    // The role comes before the colour.
    QCOMPARE(paint(patchwork, VStyle::VPE_LoginBack, QSize(4, 4)).pixel(0, 0), qRgb(0, 0, 255));
    // An element without a patch is not painted.
    VSkinPatchwork &skin = patchwork;
    QImage untouched(4, 4, QImage::Format_ARGB32);
    untouched.fill(Qt::white);
    QPainter painter(&untouched);
    QVERIFY(
        !skin.draw(VStyle::VPE_ChatBack, &painter, untouched.rect(), untouched.rect(), nullptr));
}

void tst_VSkinPatchwork::invalidDecorationsAreDropped_data()
{
    QTest::addColumn<QString>("decoration");
    QTest::addColumn<bool>("kept");
    QTest::newRow("nothing") << "<decoration target='ChatBack'/>" << false;
    QTest::newRow("unknown role and bad colour")
        << "<decoration target='ChatBack' colorrole='ribbon' color='#xyz'/>" << false;
    QTest::newRow("only a line without end anchor")
        << "<decoration target='ChatBack'><line color='red'/></decoration>" << false;
    QTest::newRow("line without end anchor but background")
        << "<decoration target='ChatBack' backcolor='red'><line color='red'/></decoration>" << true;
    QTest::newRow("line with end anchor")
        << "<decoration target='ChatBack'><line color='red' valign2='bottom'/></decoration>"
        << true;
    QTest::newRow("line without colour")
        << "<decoration target='ChatBack'><line align2='right'/></decoration>" << false;
    QTest::newRow("picture without source")
        << "<decoration target='ChatBack'><picture/></decoration>" << false;
    QTest::newRow("unknown child")
        << "<decoration target='ChatBack'><circle color='red'/></decoration>" << false;
    QTest::newRow("empty target") << "<decoration backcolor='red'/>" << false;
}

void tst_VSkinPatchwork::invalidDecorationsAreDropped()
{
    QFETCH(QString, decoration);
    QFETCH(bool, kept);
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(decoration))));
    QCOMPARE(patchwork.patches().contains(VStyle::VPE_ChatBack), kept);
}

void tst_VSkinPatchwork::brokenDocumentsKeepPatches()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(
        skinDocument(QStringLiteral("<decoration target='ChatBack' backcolor='red'/>")))));
    QVERIFY(!patchwork.load(QStringLiteral("<vorlyn><skin>")));
    QVERIFY(!patchwork.load(QStringLiteral("<other><skin/></other>")));
    QVERIFY(!patchwork.load(QStringLiteral("<vorlyn><palette/></vorlyn>")));
    QVERIFY(!patchwork.loadFromFile(m_dir.filePath(QStringLiteral("missing.xml"))));
    QCOMPARE(patchwork.patches().size(), 1);
    // A document with a skin section but no valid decoration loads and empties the patchwork.
    QVERIFY(
        patchwork.load(QStringLiteral("<VORLYN><Skin><decoration target='x'/></Skin></VORLYN>")));
    QVERIFY(patchwork.patches().isEmpty());
}

void tst_VSkinPatchwork::readsAnchors_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("defaults first")
        << "" << false << int(Qt::AlignLeft | Qt::AlignTop) << QPoint(0, 0);
    QTest::newRow("defaults second") << "" << true << 0 << QPoint(0, 0);
    QTest::newRow("octal") << "offset='010'" << false << int(Qt::AlignLeft | Qt::AlignTop)
                           << QPoint(8, 0);
    QTest::newRow("hexadecimal") << "voffset='0x10'" << false << int(Qt::AlignLeft | Qt::AlignTop)
                                 << QPoint(0, 16);
    QTest::newRow("negative") << "hoffset='-5'" << false << int(Qt::AlignLeft | Qt::AlignTop)
                              << QPoint(-5, 0);
    QTest::newRow("not a number") << "offset='5px'" << false << int(Qt::AlignLeft | Qt::AlignTop)
                                  << QPoint(0, 0);
    QTest::newRow("trailing and middle") << "align='Trailing' valign='middle'" << false
                                         << int(Qt::AlignRight | Qt::AlignVCenter) << QPoint(0, 0);
    QTest::newRow("first name wins") << "align='right' halign='center'" << false
                                     << int(Qt::AlignRight | Qt::AlignTop) << QPoint(0, 0);
    QTest::newRow("second set") << "halignend='hcenter' valign2='bottom' offsetend='3' voffset2='4'"
                                << true << int(Qt::AlignHCenter | Qt::AlignBottom) << QPoint(3, 4);
    QTest::newRow("unknown second value") << "align2='middle'" << true << 0 << QPoint(0, 0);
}

void tst_VSkinPatchwork::readsAnchors()
{
    QFETCH(QString, attributes);
    QFETCH(bool, second);
    QFETCH(int, alignment);
    QFETCH(QPoint, offset);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<line %1/>").arg(attributes)));
    QDomElement element = document.documentElement();
    Qt::Alignment readAlignment;
    QPoint readOffset(99, 99);
    VSkinPatchwork::readOffsetAndAlignmentFromElement(element, readAlignment, readOffset, second);
    QCOMPARE(int(readAlignment), alignment);
    QCOMPARE(readOffset, offset);
}

void tst_VSkinPatchwork::lineRunsBetweenAnchors()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><line color='#ff0000' align2='center'/></decoration>")))));
    const QImage image = paint(patchwork, VStyle::VPE_ChatBack, QSize(21, 11));
    // From the top-left corner to the middle of the top edge (the end has no vertical flag).
    for (int x = 0; x <= 10; ++x)
        QCOMPARE(image.pixel(x, 0), red());
    QCOMPARE(image.pixel(11, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(5, 1), qRgb(255, 255, 255));
}

void tst_VSkinPatchwork::rectangleFillsInclusiveCorners()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(
        skinDocument(QStringLiteral("<decoration target='ChatBack'><rect color='#ff0000' "
                                    "align='right' align2='right' offset='-10'/></decoration>")))));
    const QImage image = paint(patchwork, VStyle::VPE_ChatBack, QSize(30, 5));
    int painted = 0;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (image.pixel(x, y) == red()) {
                ++painted;
                QCOMPARE(y, 0);
                QVERIFY(x >= 19 && x <= 29);
            }
        }
    }
    QCOMPARE(painted, 11);
}

void tst_VSkinPatchwork::pictureAtNaturalSizeIsClipped()
{
    QImage picture(6, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = m_dir.filePath(QStringLiteral("red.png"));
    QVERIFY(picture.save(path));
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><picture src='%1' hoffset='2' voffset='1'/></decoration>")
                                                              .arg(path)))));
    const QImage image = paint(patchwork, VStyle::VPE_ChatBack, QSize(20, 20), QRect(0, 0, 5, 20));
    QCOMPARE(image.pixel(2, 1), red());
    QCOMPARE(image.pixel(4, 6), red());
    QCOMPARE(image.pixel(5, 1), qRgb(255, 255, 255)); // outside the clip
    QCOMPARE(image.pixel(2, 7), qRgb(255, 255, 255)); // below the picture
}

void tst_VSkinPatchwork::pictureStretchesToTheCorner()
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(picture.save(path));
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(
        QStringLiteral("<decoration target='ChatBack'><picture source='%1' cover='Stretched' "
                       "align='center' valign='middle'/></decoration>")
            .arg(path)))));
    const QImage image = paint(patchwork, VStyle::VPE_ChatBack, QSize(21, 11));
    QCOMPARE(image.pixel(10, 5), red());
    QCOMPARE(image.pixel(20, 10), red());
    QCOMPARE(image.pixel(9, 5), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10, 4), qRgb(255, 255, 255));
}

void tst_VSkinPatchwork::pictureBesideTheDocumentIsFound()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("doc"));
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("doc/beside.png"))));
    QFile document(m_dir.filePath(QStringLiteral("doc/customize.xml")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><picture source='beside.png'/></decoration>")));
    document.close();
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.loadFromFile(document.fileName()));
    QVERIFY(!patchwork.documentFolder());
    QCOMPARE(paint(patchwork, VStyle::VPE_ChatBack, QSize(5, 5)).pixel(2, 2), red());
}

void tst_VSkinPatchwork::coloredPictureFollowsColorize()
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(QColor(128, 128, 128));
    const QString path = m_dir.filePath(QStringLiteral("grey.png"));
    QVERIFY(picture.save(path));
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><picture source='%1' colored='TRUE'/></decoration>")
                                                              .arg(path)))));
    VPalette::changeUsersChoice(QColor(0, 0, 255));
    const QRgb blue = paint(patchwork, VStyle::VPE_ChatBack, QSize(4, 4)).pixel(1, 1);
    QVERIFY(qBlue(blue) >= 253);
    QVERIFY(qRed(blue) <= 2);
    VPalette::changeUsersChoice(QColor(255, 0, 0));
    const QRgb recoloured = paint(patchwork, VStyle::VPE_ChatBack, QSize(4, 4)).pixel(1, 1);
    QVERIFY(qRed(recoloured) >= 253);
    QVERIFY(qBlue(recoloured) <= 2);
    VPalette::changeUsersChoice(QColor(0, 0, 255));
}

void tst_VSkinPatchwork::radialGradientDefaultRadius()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><gradient type='Radial'>"
        "<start align='center' valign='middle'/><endpoint align='center' valign='middle'/>"
        "<stop pos='0' color='#ff0000'/><stop position='1' "
        "color='#0000ff'/></gradient></decoration>")))));
    const QImage image = paint(patchwork, VStyle::VPE_ChatBack, QSize(91, 31));
    // 91 x 31 pixels: the radius is 31 / 3 (about 10.3) around the centre (45, 15).
    QVERIFY(qRed(image.pixel(45, 15)) > 200);
    QCOMPARE(image.pixel(45 + 12, 15), qRgb(0, 0, 255));
    QVERIFY(qBlue(image.pixel(45 + 8, 15)) < 255 && qRed(image.pixel(45 + 8, 15)) > 0);
}

void tst_VSkinPatchwork::gradientStopsNeedPositionAndColor()
{
    VSkinPatchwork patchwork;
    QVERIFY(patchwork.load(QString::fromUtf8(skinDocument(QStringLiteral(
        "<decoration target='ChatBack'><gradient><stop pos='1.5' color='red'/><stop "
        "position='0.5'/></gradient></decoration>"
        "<decoration target='ChatBackT'><gradient radius='x'><stop pos='1.5' "
        "color='red'/><colorpoint position='0.5' role='Warning'/></gradient></decoration>")))));
    QVERIFY(!patchwork.patches().contains(VStyle::VPE_ChatBack));
    QVERIFY(patchwork.patches().contains(VStyle::VPE_ChatBackT));
    const auto *gradient = qobject_cast<VSkinPatchworkPatchElementGradient *>(
        patchwork.patches().value(VStyle::VPE_ChatBackT)->elements().value(0));
    QVERIFY(gradient);
    QCOMPARE(gradient->stops().size(), 1);
    QCOMPARE(gradient->radius(), -1);
    QCOMPARE(gradient->stops().at(0)->colorRole(), int(VPalette::Warning));
}

void tst_VSkinPatchwork::registryAsksTheSkins()
{
    ScopedSkinDocument document(m_dir.path(),
        skinDocument(
            QStringLiteral("<decoration target='ChatBack' backcolor='#ff0000'/><decoration "
                           "target='ChatBackT' backcolor='#00ff00'/>")));
    QVERIFY(document.isRegistered());
    VSkin::init();
    // The user info panel skin asks first, the patchwork before the built-in skin.
    QCOMPARE(VSkin::installedSkins().size(), 3);
    QVERIFY(qobject_cast<VSkinUserInfoPanel *>(VSkin::installedSkins().first()));
    QVERIFY(qobject_cast<VSkinPatchwork *>(VSkin::installedSkins().at(1)));
    QVERIFY(qobject_cast<VSkinHeron *>(VSkin::installedSkins().last()));
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    QVERIFY(VSkin::draw(VStyle::VPE_ChatBack, &painter, image.rect(), image.rect(), nullptr));
    QCOMPARE(image.pixel(0, 0), red());
    // Tranquil backgrounds swap the chat background for its tranquil form.
    VStyle::setTranquilBackgrounds(true);
    QVERIFY(VSkin::draw(VStyle::VPE_ChatBack, &painter, image.rect(), image.rect(), nullptr));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 255, 0));
    VStyle::setTranquilBackgrounds(false);
    painter.end();
}

void tst_VSkinPatchwork::registryFallsBackToUsersChoice()
{
    {
        ScopedSkinDocument document(
            m_dir.path(), skinDocument(QString()), QStringLiteral("emptyskin"));
        QVERIFY(document.isRegistered());
        VSkin::init();
    }
    // Without decorations only the user info panel skin and the built-in skin are asked; an
    // element that no skin knows is filled with the user's colour.
    QCOMPARE(VSkin::installedSkins().size(), 2);
    QVERIFY(qobject_cast<VSkinUserInfoPanel *>(VSkin::installedSkins().first()));
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QVERIFY(!VSkin::draw(
        VStyle::VPE_EndOfPrimitiveElement, &painter, image.rect(), QRect(0, 0, 3, 3), nullptr));
    painter.end();
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(3, 3), qRgb(255, 255, 255));
}

QTEST_MAIN(tst_VSkinPatchwork)
#include "tst_vskinpatchwork.moc"
