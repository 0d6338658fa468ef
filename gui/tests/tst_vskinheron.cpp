#include "vpalette.h"
#include "vskinheron.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace vorlyn;

class tst_VSkinHeron : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void declinesElementsOutsideTheRange_data();
    void declinesElementsOutsideTheRange();
    void emptyElementsPaintNothing_data();
    void emptyElementsPaintNothing();
    void contactListBandsWithoutBackground_data();
    void contactListBandsWithoutBackground();
    void contactListRepaintsOnlyTheClippedBands();
    void contactListWithTinyRectDoesNotCrash();
    void lineRecipes_data();
    void lineRecipes();
    void fillsOnlyTheClipArea();

private:
    static QImage blank(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(qRgba(1, 2, 3, 255));
        return image;
    }
    VSkinHeron m_skin;
};

void tst_VSkinHeron::initTestCase()
{
    VStyle::init(QStringLiteral("heron"));
    VPalette::changeUsersChoice(QColor(40, 110, 200));
}

void tst_VSkinHeron::declinesElementsOutsideTheRange_data()
{
    QTest::addColumn<int>("element");
    QTest::newRow("below") << int(VStyle::VPE_TreeViewBack) - 1;
    QTest::newRow("end marker") << int(VStyle::VPE_EndOfPrimitiveElement);
    QTest::newRow("above") << int(VStyle::VPE_EndOfPrimitiveElement) + 5;
    QTest::newRow("qt element") << int(QStyle::PE_Frame);
}

void tst_VSkinHeron::declinesElementsOutsideTheRange()
{
    QFETCH(int, element);
    QImage image = blank(20, 20);
    const QImage before = image;
    QPainter painter(&image);
    QVERIFY(!m_skin.draw(
        VStyle::VStylePrimitiveElement(element), &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    QCOMPARE(image, before);
}

void tst_VSkinHeron::emptyElementsPaintNothing_data()
{
    QTest::addColumn<int>("element");
    QTest::newRow("tool box button") << int(VStyle::VPE_ToolBoxButtonBack);
    QTest::newRow("address selected") << int(VStyle::VPE_AddressSelectedBack);
    QTest::newRow("nothing") << int(VStyle::VPE_Nothing);
}

void tst_VSkinHeron::emptyElementsPaintNothing()
{
    QFETCH(int, element);
    QImage image = blank(20, 20);
    const QImage before = image;
    QPainter painter(&image);
    QVERIFY(m_skin.draw(
        VStyle::VStylePrimitiveElement(element), &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    QCOMPARE(image, before);
}

void tst_VSkinHeron::contactListBandsWithoutBackground_data()
{
    // For (0, 0)-(199, 599) without a background widget the core is (0, 100)-(199, 534):
    // h = 555, q = 138; top band 0-24, upper transition 24-161, middle 161-441, lower
    // transition 441-579, bottom band 579-599.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::newRow("top band") << 10 << int(VPalette::ContactListDark);
    QTest::newRow("top band end") << 23 << int(VPalette::ContactListDark);
    QTest::newRow("middle start") << 162 << int(VPalette::ContactListLight);
    QTest::newRow("middle") << 300 << int(VPalette::ContactListLight);
    QTest::newRow("middle end") << 440 << int(VPalette::ContactListLight);
    QTest::newRow("bottom band") << 585 << int(VPalette::ContactListDark);
    QTest::newRow("last row") << 599 << int(VPalette::ContactListDark);
}

void tst_VSkinHeron::contactListBandsWithoutBackground()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QImage image = blank(200, 600);
    QPainter painter(&image);
    QVERIFY(
        m_skin.draw(VStyle::VPE_ContactListBack, &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    // Column 0 lies left of the corner picture.
    QCOMPARE(QColor(image.pixel(0, row)).name(), VPalette::color(role).name());
}

void tst_VSkinHeron::contactListRepaintsOnlyTheClippedBands()
{
    QImage image = blank(200, 600);
    QPainter painter(&image);
    QVERIFY(m_skin.draw(
        VStyle::VPE_ContactListBack, &painter, image.rect(), QRect(0, 250, 200, 50), nullptr));
    painter.end();
    QCOMPARE(image.pixel(0, 10), qRgba(1, 2, 3, 255));
    QCOMPARE(image.pixel(0, 590), qRgba(1, 2, 3, 255));
    QCOMPARE(
        QColor(image.pixel(0, 300)).name(), VPalette::color(VPalette::ContactListLight).name());
}

void tst_VSkinHeron::contactListWithTinyRectDoesNotCrash()
{
    // h negative: q truncates toward zero and the bands stay empty or inverted.
    QImage image = blank(10, 10);
    QPainter painter(&image);
    QVERIFY(m_skin.draw(
        VStyle::VPE_ContactListBack, &painter, QRect(0, 0, 10, 10), image.rect(), nullptr));
    QVERIFY(m_skin.draw(
        VStyle::VPE_ContactListBackT, &painter, QRect(0, 0, 10, 10), image.rect(), nullptr));
}

void tst_VSkinHeron::lineRecipes_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");
    // rect is (0, 0)-(99, 99).
    QTest::newRow("tool bar bottom line")
        << int(VStyle::VPE_ToolBarBack) << QPoint(50, 99) << QColor(100, 100, 100);
    QTest::newRow("status bar top line")
        << int(VStyle::VPE_StatusBarBack) << QPoint(50, 0) << QColor(100, 100, 100);
    QTest::newRow("panel header") << int(VStyle::VPE_PanelHeader) << QPoint(50, 7)
                                  << QColor(160, 160, 160);
    QTest::newRow("application panel")
        << int(VStyle::VPE_ApplicationPanelBack) << QPoint(50, 1) << QColor(153, 153, 153);
    QTest::newRow("user info panel T line")
        << int(VStyle::VPE_UserInfoPanelBackT) << QPoint(50, 93) << QColor(160, 160, 160);
    QTest::newRow("user info panel IT line")
        << int(VStyle::VPE_UserInfoPanelBackIT) << QPoint(7, 93) << QColor(160, 160, 160);
    QTest::newRow("tranquil chat")
        << int(VStyle::VPE_ChatBackT) << QPoint(50, 50) << QColor(Qt::white);
}

void tst_VSkinHeron::lineRecipes()
{
    QFETCH(int, element);
    QFETCH(QPoint, point);
    QFETCH(QColor, color);
    QImage image = blank(100, 100);
    QPainter painter(&image);
    QVERIFY(m_skin.draw(
        VStyle::VStylePrimitiveElement(element), &painter, image.rect(), image.rect(), nullptr));
    painter.end();
    QCOMPARE(QColor(image.pixel(point)).name(), color.name());
}

void tst_VSkinHeron::fillsOnlyTheClipArea()
{
    QImage image = blank(100, 100);
    QPainter painter(&image);
    QVERIFY(m_skin.draw(
        VStyle::VPE_ToolTipBack, &painter, image.rect(), QRect(10, 10, 20, 20), nullptr));
    painter.end();
    QCOMPARE(image.pixel(5, 5), qRgba(1, 2, 3, 255));
    QCOMPARE(QColor(image.pixel(15, 15)).name(), VPalette::color(VPalette::ToolTipBack).name());
}

QTEST_MAIN(tst_VSkinHeron)
#include "tst_vskinheron.moc"
