#include "skintestutil.h"
#include "vpalette.h"
#include "vstyle.h"
#include "vstyleheron.h"
#include "vstylespecialbutton.h"
#include "vstylespecialframe.h"
#include "vstylespecialtabbar.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

namespace {

QByteArray solidPng(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

bool near(QRgb pixel, QColor expected, int tolerance = 3)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance
        && qAbs(qGreen(pixel) - expected.green()) <= tolerance
        && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

const QColor gray(130, 130, 130);
const QColor blue(0, 0, 255);
const QColor green(0, 160, 0);
const QColor ripple(200, 0, 0);
const QColor closeColor(200, 100, 50);
const QColor basePictureColor(0, 200, 200);

} // namespace

class tst_VStyleSpecial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void factoriesShareOneInstancePerKind();
    void induceSetsTheKindsStyle_data();
    void induceSetsTheKindsStyle();
    void hoverStripIsDrawnOnlyWhileHovered();
    void kindWithoutPicturesDrawsNoPanel();
    void sizeHintFollowsPicturesAndMargins();
    void disabledPanelIsDimmed();
    void pressedEnabledButtonMovesDown_data();
    void pressedEnabledButtonMovesDown();
    void focusRectOnlyAfterKeyboardNavigation();
    void autoHoverPicturesAreLightened_data();
    void autoHoverPicturesAreLightened();
    void menuButtonLabelReservesTheArrow();
    void tabOutlineAndJoints();
    void selectedTabJoinsTheBaseOnlyWhereSet();
    void textRectOffsets_data();
    void textRectOffsets();
    void closeButtonRect_data();
    void closeButtonRect();
    void closePictureFollowsTheButtonState();
    void dropMarker_data();
    void dropMarker();
    void baseLineIsOpenUnderTheSelectedTab();
    void basePictureReplacesTheLine();
    void explicitTabTextColourIsKept();
    void frameBorderKind();
    void framePictureKind();
    void drawSpecialStylingWithoutWidget();

private:
    QTemporaryDir m_dir;
};

void tst_VStyleSpecial::initTestCase()
{
    QMap<QString, QByteArray> files;
    const char *pieces[] = { "topleft", "top", "topright", "left", "center", "right", "bottomleft",
        "bottom", "bottomright" };
    for (const char *piece : pieces) {
        files.insert(QStringLiteral("button_store_gray_%1.png").arg(QLatin1String(piece)),
            solidPng(4, 4, gray));
        files.insert(QStringLiteral("button_store_blue_%1.png").arg(QLatin1String(piece)),
            solidPng(4, 4, blue));
        files.insert(QStringLiteral("button_store_green_%1.png").arg(QLatin1String(piece)),
            solidPng(4, 4, green));
    }
    const char *ripplePieces[] = { "top_left", "top", "top_right", "left", "center", "right",
        "bottom_left", "bottom", "bottom_right" };
    int shade = 0;
    for (const char *piece : ripplePieces)
        files.insert(QStringLiteral("ripple_frame_%1.png").arg(QLatin1String(piece)),
            solidPng(3, 3, QColor(200, 0, 20 * shade++)));
    for (const char *part : { "left", "middle", "right" }) {
        files.insert(QStringLiteral("ripple_schalter_%1_normal-12x40.png").arg(QLatin1String(part)),
            solidPng(12, 40, gray));
        files.insert(QStringLiteral("ripple_schalter_%1_hover-12x40.png").arg(QLatin1String(part)),
            solidPng(12, 40, blue));
        files.insert(QStringLiteral("fs_button_dark_%1.png").arg(QLatin1String(part)),
            solidPng(5, 30, gray));
    }
    files.insert(QStringLiteral("fs_arrow_left.png"), solidPng(14, 9, blue));
    files.insert(QStringLiteral("ripple_button_hover-1x29.png"), solidPng(1, 29, ripple));
    files.insert(QStringLiteral("contactlist_actions_button_side.png"), solidPng(4, 22, Qt::black));
    files.insert(QStringLiteral("contactlist_actions_button_body.png"), solidPng(4, 22, Qt::black));
    files.insert(QStringLiteral("tabclose-10x10.png"), solidPng(10, 10, closeColor));
    files.insert(QStringLiteral("tabbar_contactlist_base.png"), solidPng(2, 2, basePictureColor));
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("special"), files);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
    VPalette::init();
}

void tst_VStyleSpecial::factoriesShareOneInstancePerKind()
{
    QVERIFY(VStyleSpecialButton::forKind(1005));
    QCOMPARE(VStyleSpecialButton::forKind(1005), VStyleSpecialButton::forKind(1005));
    QVERIFY(!VStyleSpecialButton::forKind(1010));
    QVERIFY(!VStyleSpecialButton::forKind(1018));
    QVERIFY(!VStyleSpecialButton::forKind(1000));
    QVERIFY(VStyleSpecialTabBar::forKind(1018));
    QCOMPARE(VStyleSpecialTabBar::forKind(1019), VStyleSpecialTabBar::forKind(1019));
    QVERIFY(!VStyleSpecialTabBar::forKind(1005));
    QVERIFY(VStyleSpecialFrame::forKind(1028));
    QCOMPARE(VStyleSpecialFrame::forKind(1010), VStyleSpecialFrame::forKind(1010));
    QVERIFY(!VStyleSpecialFrame::forKind(1018));
}

void tst_VStyleSpecial::induceSetsTheKindsStyle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("factory");
    QTest::newRow("button") << 1021 << 1;
    QTest::newRow("tab bar") << 1022 << 2;
    QTest::newRow("frame") << 1024 << 3;
}

void tst_VStyleSpecial::induceSetsTheKindsStyle()
{
    QFETCH(int, kind);
    QFETCH(int, factory);
    QFrame widget;
    widget.setFrameShape(QFrame::Box);
    VStyle::induceSpecialStyling(&widget, VStyle::VSpecialStylingType(kind));
    widget.ensurePolished();
    QCOMPARE(widget.property("vstyle_specialstyling").toInt(), kind);
    QStyle *expected = factory == 1 ? static_cast<QStyle *>(VStyleSpecialButton::forKind(kind))
        : factory == 2              ? static_cast<QStyle *>(VStyleSpecialTabBar::forKind(kind))
                                    : static_cast<QStyle *>(VStyleSpecialFrame::forKind(kind));
    QCOMPARE(widget.style(), expected);
    QCOMPARE(widget.frameShape(), factory == 3 ? QFrame::StyledPanel : QFrame::Box);
    VStyle::induceSpecialStyling(&widget, VStyle::VSST_None);
    QCOMPARE(widget.style(), QApplication::style());
}

void tst_VStyleSpecial::hoverStripIsDrawnOnlyWhileHovered()
{
    QStyle *style = VStyleSpecialButton::forKind(1006);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 29);
    option.state = QStyle::State_Enabled;
    QImage image = blank(40, 29);
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    }
    QCOMPARE(image, blank(40, 29));
    option.state |= QStyle::State_MouseOver;
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    }
    QVERIFY(near(image.pixel(1, 10), Qt::white));
    QVERIFY(near(image.pixel(2, 10), ripple));
    QVERIFY(near(image.pixel(37, 28), ripple));
    QVERIFY(near(image.pixel(38, 10), Qt::white));
}

void tst_VStyleSpecial::kindWithoutPicturesDrawsNoPanel()
{
    QStyle *style = VStyleSpecialButton::forKind(1014);
    for (QStyle::State state :
        { QStyle::State(QStyle::State_Enabled), QStyle::State_Enabled | QStyle::State_MouseOver,
            QStyle::State(QStyle::State_On), QStyle::State(QStyle::State_None) }) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 30, 20);
        option.state = state;
        QImage image = blank(30, 20);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        painter.end();
        QCOMPARE(image, blank(30, 20));
    }
}

void tst_VStyleSpecial::sizeHintFollowsPicturesAndMargins()
{
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 10, 10);
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = QStringLiteral("Go");
    const QSize contents(30, 14);
    const QSize base = windows->sizeFromContents(QStyle::CT_PushButton, &option, contents);

    const QSize switchSize = VStyleSpecialButton::forKind(1005)->sizeFromContents(
        QStyle::CT_PushButton, &option, contents);
    QCOMPARE(switchSize, QSize(base.width() + 12, 42));

    const QSize arrowSize = VStyleSpecialButton::forKind(1008)->sizeFromContents(
        QStyle::CT_PushButton, &option, contents);
    QCOMPARE(arrowSize, QSize(14 + 8, 30 + 1));

    const QSize actionSize = VStyleSpecialButton::forKind(1007)->sizeFromContents(
        QStyle::CT_PushButton, &option, QSize(1, 1));
    QCOMPARE(actionSize, QSize(79, 23));
}

void tst_VStyleSpecial::disabledPanelIsDimmed()
{
    QStyle *style = VStyleSpecialButton::forKind(1007);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 30, 22);
    option.state = QStyle::State_None;
    QImage image = blank(30, 22);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    painter.end();
    // Black at opacity 0.45 over white.
    QVERIFY(near(image.pixel(15, 10), QColor(140, 140, 140), 3));
    QCOMPARE(painter.isActive(), false);
}

void tst_VStyleSpecial::pressedEnabledButtonMovesDown_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("shift");
    QTest::newRow("released") << int(QStyle::State_Enabled | QStyle::State_Raised) << 0;
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken) << 1;
    QTest::newRow("pressed disabled") << int(QStyle::State_Sunken) << 0;
}

void tst_VStyleSpecial::pressedEnabledButtonMovesDown()
{
    QFETCH(int, state);
    QFETCH(int, shift);
    QStyle *style = VStyleSpecialButton::forKind(1021);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State(state);
    option.fontMetrics = QFontMetrics(QApplication::font());
    QImage image = blank(40, 20);
    QPainter painter(&image);
    style->drawControl(QStyle::CE_PushButton, &option, &painter);
    painter.end();
    QCOMPARE(near(image.pixel(20, 0), green), shift == 0);
    QVERIFY(near(image.pixel(20, 1), green));
}

void tst_VStyleSpecial::focusRectOnlyAfterKeyboardNavigation()
{
    QStyle *style = VStyleSpecialButton::forKind(1014);
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 20, 10);
    option.backgroundColor = Qt::black;
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    const QImage untouched = image;
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    QCOMPARE(image, untouched);

    option.state |= QStyle::State_KeyboardFocusChange;
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    int whiteOnTop = 0;
    int whiteOnLeft = 0;
    for (int x = 0; x < 20; ++x)
        whiteOnTop += image.pixel(x, 0) == qRgb(255, 255, 255);
    for (int y = 0; y < 10; ++y)
        whiteOnLeft += image.pixel(0, y) == qRgb(255, 255, 255);
    QVERIFY(whiteOnTop >= 8 && whiteOnTop <= 12);
    QVERIFY(whiteOnLeft >= 4 && whiteOnLeft <= 6);
    for (int x = 1; x < 19; ++x)
        QCOMPARE(image.pixel(x, 5), qRgb(0, 0, 0));
}

void tst_VStyleSpecial::autoHoverPicturesAreLightened_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("checked") << true << blue;
    QTest::newRow("unchecked") << false << gray;
}

void tst_VStyleSpecial::autoHoverPicturesAreLightened()
{
    QFETCH(bool, checked);
    QFETCH(QColor, shown);
    QStyle *style = VStyleSpecialButton::forKind(1020);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    if (checked)
        option.state |= QStyle::State_On;
    QImage image = blank(40, 20);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    painter.end();
    QPixmap expected(1, 1);
    expected.fill(shown);
    VStyle::blendColorInPixmap(expected, Qt::white, 0.3);
    const QColor lightened = expected.toImage().pixelColor(0, 0);
    QVERIFY(lightened != shown);
    QVERIFY(near(image.pixel(20, 10), lightened));

    option.state &= ~QStyle::State_MouseOver;
    image = blank(40, 20);
    painter.begin(&image);
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    painter.end();
    QVERIFY(near(image.pixel(20, 10), shown));
}

void tst_VStyleSpecial::menuButtonLabelReservesTheArrow()
{
    QCOMPARE(VStyleSpecialButton::forKind(1021)->pixelMetric(QStyle::PM_MenuButtonIndicator), 16);
    QCOMPARE(VStyleSpecialButton::forKind(1021)->pixelMetric(QStyle::PM_ButtonShiftVertical), 0);
}

namespace {

VStyleOptionTab tabOption(QRect rect, bool selected)
{
    VStyleOptionTab option;
    option.rect = rect;
    option.shape = QTabBar::RoundedNorth;
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.position = QStyleOptionTab::Middle;
    option.palette = QApplication::palette();
    option.palette.setColor(QPalette::WindowText, QColor(10, 10, 10));
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.closeButtonState = QStyle::State_None;
    return option;
}

} // namespace

void tst_VStyleSpecial::tabOutlineAndJoints()
{
    QStyle *style = VStyleSpecialTabBar::forKind(1018);
    for (bool selected : { false, true }) {
        VStyleOptionTab option = tabOption(QRect(0, 0, 60, 25), selected);
        QImage image = blank(60, 25);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
        painter.end();
        // Outline rectangle: 4 pixels of spacing cut on the right, one of overlap at the bottom.
        const QColor outline = selected ? QColor(100, 100, 100) : QColor(180, 180, 180);
        const QColor light = VPalette::blendColor(outline, 0.5, Qt::white, false);
        QVERIFY(near(image.pixel(0, 12), outline));
        QVERIFY(near(image.pixel(55, 12), outline));
        QVERIFY(near(image.pixel(30, 0), outline));
        QVERIFY(near(image.pixel(56, 12), Qt::white));
        QVERIFY(near(image.pixel(0, 0), Qt::white));
        QCOMPARE(near(image.pixel(55, 24), light), selected);
        QCOMPARE(near(image.pixel(0, 24), light), selected);
    }
}

void tst_VStyleSpecial::selectedTabJoinsTheBaseOnlyWhereSet()
{
    // Kind 1019 paints the palette background into the inner rectangle and does not join.
    QStyle *style = VStyleSpecialTabBar::forKind(1019);
    const QColor back = VPalette::color(VPalette::ContactListTabBarSelected);
    QVERIFY(back.isValid());
    VStyleOptionTab option = tabOption(QRect(0, 0, 60, 25), true);
    QImage image = blank(60, 25);
    QPainter painter(&image);
    style->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
    painter.end();
    QVERIFY(near(image.pixel(1, 23), back));
    QVERIFY(near(image.pixel(1, 24), Qt::white));
    QVERIFY(near(image.pixel(0, 12), Qt::white));
    QVERIFY(near(image.pixel(57, 12), Qt::white));
    QVERIFY(near(image.pixel(56, 12), back));
}

void tst_VStyleSpecial::textRectOffsets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("1018 unselected") << 1018 << false << false << 0 << 1;
    QTest::newRow("1018 selected") << 1018 << true << false << 0 << 1;
    QTest::newRow("1022") << 1022 << false << false << 0 << 0;
    QTest::newRow("1019 with icon") << 1019 << true << true << -8 << 0;
}

void tst_VStyleSpecial::textRectOffsets()
{
    QFETCH(int, kind);
    QFETCH(bool, selected);
    QFETCH(bool, icon);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QStyle *style = VStyleSpecialTabBar::forKind(kind);
    VStyleOptionTab option = tabOption(QRect(0, 0, 90, 25), selected);
    option.text = QStringLiteral("Tab");
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        option.icon = QIcon(pixmap);
        option.iconSize = QSize(16, 16);
    }
    // The common tab layout with the same metrics, without the kind's own adjustments.
    class Reference : public QProxyStyle
    {
    public:
        explicit Reference(QStyle *kindStyle)
            : QProxyStyle(new QCommonStyle)
            , m_kindStyle(kindStyle)
        { }
        int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
            const QWidget *widget = nullptr) const override
        {
            return m_kindStyle->pixelMetric(metric, option, widget);
        }
        QStyle *m_kindStyle;
    } reference(style);
    QRect plain = reference.subElementRect(QStyle::SE_TabBarTabText, &option, nullptr);
    plain.setRight(plain.right() - (kind == 1018 ? 4 : kind == 1019 ? 2 : 5));
    plain.setBottom(plain.bottom() - 1);
    const QRect text = style->subElementRect(QStyle::SE_TabBarTabText, &option);
    QCOMPARE(text, plain.translated(dx, dy));
}

void tst_VStyleSpecial::closeButtonRect_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("expected");
    // Tab (0, 0) 80 × 25 moved by offsets 2 and 1: (0, 2)–(79, 25); outline (0, 2)–(75, 24).
    QTest::newRow("left to right") << true << false << QRect(60, 8, 10, 10);
    QTest::newRow("right to left") << true << true << QRect(10, 8, 10, 10);
    QTest::newRow("not shown") << false << false << QRect();
}

void tst_VStyleSpecial::closeButtonRect()
{
    QFETCH(bool, shown);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, expected);
    QStyle *style = VStyleSpecialTabBar::forKind(1018);
    VStyleOptionTab option = tabOption(QRect(0, 0, 80, 25), false);
    option.closeButtonShown = shown;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QCOMPARE(style->subElementRect(VStyleHeron::SE_TabCloseButton, &option), expected);

    // The text keeps room for the picture whenever the tab can be closed.
    option.closeButtonState = QStyle::State_Active;
    const QRect closable = style->subElementRect(QStyle::SE_TabBarTabText, &option);
    option.closeButtonState = QStyle::State_None;
    const QRect fixed = style->subElementRect(QStyle::SE_TabBarTabText, &option);
    QCOMPARE(closable.width(), fixed.width() - (rightToLeft ? 16 : 15));
}

void tst_VStyleSpecial::closePictureFollowsTheButtonState()
{
    QStyle *style = VStyleSpecialTabBar::forKind(1018);
    QPixmap normal(1, 1);
    normal.fill(closeColor);
    QPixmap hover = normal.copy();
    VStyle::changePixmapContrast(hover, 50);
    QPixmap pressed = normal.copy();
    VStyle::changePixmapContrast(pressed, -50);
    const QColor disabled = VStyle::createDisabledPicture(normal).toImage().pixelColor(0, 0);

    const struct
    {
        QStyle::State state;
        QColor colour;
    } rows[] = {
        { QStyle::State_Enabled, closeColor },
        { QStyle::State_Enabled | QStyle::State_MouseOver, hover.toImage().pixelColor(0, 0) },
        { QStyle::State_Enabled | QStyle::State_Sunken, pressed.toImage().pixelColor(0, 0) },
        { QStyle::State_None, disabled },
    };
    for (const auto &row : rows) {
        VStyleOptionTab option = tabOption(QRect(0, 0, 80, 25), false);
        option.closeButtonShown = true;
        option.closeButtonState = row.state;
        option.closeButtonRect = style->subElementRect(VStyleHeron::SE_TabCloseButton, &option);
        QImage image = blank(80, 25);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
        painter.end();
        QVERIFY2(near(image.pixel(65, 13), row.colour, 4),
            qPrintable(QColor(image.pixel(65, 13)).name()));
    }
}

void tst_VStyleSpecial::dropMarker_data()
{
    QTest::addColumn<QRect>("tab");
    QTest::addColumn<bool>("behindLast");
    QTest::addColumn<int>("line");
    QTest::newRow("before a tab") << QRect(30, 0, 60, 25) << false << 27;
    QTest::newRow("behind the last") << QRect(30, 0, 60, 25) << true << 86;
    QTest::newRow("clamped at the left") << QRect(2, 0, 60, 25) << false << 0;
}

void tst_VStyleSpecial::dropMarker()
{
    QFETCH(QRect, tab);
    QFETCH(bool, behindLast);
    QFETCH(int, line);
    QStyle *style = VStyleSpecialTabBar::forKind(1022);
    VStyleOptionTab option = tabOption(tab, false);
    option.isDropPosition = true;
    option.isDropBehindLast = behindLast;
    QImage image = blank(100, 25);
    QPainter painter(&image);
    style->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
    painter.end();
    QCOMPARE(QColor(image.pixel(line, 12)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(line + 1, 12)), QColor(Qt::red));
    QVERIFY(QColor(image.pixel(line + 2, 12)) != QColor(Qt::red));
    if (line > 0)
        QVERIFY(QColor(image.pixel(line - 1, 12)) != QColor(Qt::red));
}

void tst_VStyleSpecial::baseLineIsOpenUnderTheSelectedTab()
{
    QStyle *style = VStyleSpecialTabBar::forKind(1018);
    QStyleOptionTabBarBase option;
    option.rect = QRect(0, 0, 100, 4);
    option.shape = QTabBar::RoundedNorth;
    option.selectedTabRect = QRect(20, 0, 30, 4);
    QImage image = blank(100, 4);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_FrameTabBarBase, &option, &painter);
    painter.end();
    const QColor line = VPalette::color(VPalette::TabBarBase);
    QVERIFY(near(image.pixel(5, 0), line));
    QVERIFY(near(image.pixel(60, 0), line));
    QVERIFY(near(image.pixel(30, 0), Qt::white));
    QVERIFY(near(image.pixel(5, 1), Qt::white));
}

void tst_VStyleSpecial::basePictureReplacesTheLine()
{
    QStyle *style = VStyleSpecialTabBar::forKind(1019);
    QStyleOptionTabBarBase option;
    option.rect = QRect(0, 0, 100, 6);
    option.shape = QTabBar::RoundedNorth;
    option.selectedTabRect = QRect(20, 0, 30, 6);
    QImage image = blank(100, 6);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_FrameTabBarBase, &option, &painter);
    painter.end();
    QVERIFY(near(image.pixel(5, 0), basePictureColor));
    QVERIFY(near(image.pixel(30, 1), basePictureColor));
    QVERIFY(near(image.pixel(30, 2), Qt::white));
}

void tst_VStyleSpecial::explicitTabTextColourIsKept()
{
    QStyle *style = VStyleSpecialTabBar::forKind(1022);
    const auto darkestOfLabel = [style](QColor text) {
        VStyleOptionTab option = tabOption(QRect(0, 0, 90, 25), false);
        option.text = QStringLiteral("MMMM");
        option.palette.setColor(QPalette::WindowText, text);
        QImage image = blank(90, 25);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter);
        painter.end();
        QColor darkest = Qt::white;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 90; ++x)
                if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                    darkest = image.pixel(x, y);
        return darkest;
    };
    // A grey text colour is replaced by the kind's label colour RGB (127, 127, 127).
    QVERIFY(near(darkestOfLabel(QColor(10, 10, 10)).rgb(), QColor(127, 127, 127), 8));
    const QColor kept = darkestOfLabel(QColor(150, 0, 0));
    QVERIFY(kept.red() > kept.green() + 60);
}

void tst_VStyleSpecial::frameBorderKind()
{
    QFrame frame;
    frame.resize(30, 20);
    VStyle::induceSpecialStyling(&frame, VStyle::VSpecialStylingType(1028));
    frame.ensurePolished();
    QCOMPARE(frame.frameShape(), QFrame::StyledPanel);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 30, 20);
    option.frameShape = QFrame::StyledPanel;
    option.lineWidth = 1;
    QImage image = blank(30, 20);
    QPainter painter(&image);
    frame.style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, &frame);
    painter.end();
    const QColor line = VPalette::color(VPalette::SeparationLine);
    QVERIFY(near(image.pixel(0, 0), line));
    QVERIFY(near(image.pixel(29, 19), line));
    QVERIFY(near(image.pixel(15, 19), line));
    QVERIFY(near(image.pixel(1, 1), Qt::white));
    QVERIFY(near(image.pixel(28, 18), Qt::white));
}

void tst_VStyleSpecial::framePictureKind()
{
    QStyle *style = VStyleSpecialFrame::forKind(1010);
    QStyleOption option;
    option.rect = QRect(0, 0, 30, 20);
    QImage image = blank(30, 20);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_Frame, &option, &painter);
    painter.end();
    QVERIFY(near(image.pixel(0, 0), QColor(200, 0, 0)));
    QVERIFY(near(image.pixel(15, 10), QColor(200, 0, 80)));
    QVERIFY(near(image.pixel(29, 19), QColor(200, 0, 160)));
}

void tst_VStyleSpecial::drawSpecialStylingWithoutWidget()
{
    QImage image = blank(40, 20);
    {
        QPainter painter(&image);
        VStyle::drawSpecialStyling(VStyle::VSpecialStylingType(1021), painter, QRect(0, 0, 40, 20),
            QStyle::State_Enabled, QString());
    }
    QVERIFY(near(image.pixel(20, 0), green));
    image = blank(30, 20);
    {
        QPainter painter(&image);
        VStyle::drawSpecialStyling(VStyle::VSpecialStylingType(1028), painter, QRect(0, 0, 30, 20),
            QStyle::State_Enabled, QString());
    }
    QVERIFY(near(image.pixel(0, 0), VPalette::color(VPalette::SeparationLine)));
}

QTEST_MAIN(tst_VStyleSpecial)
#include "tst_vstylespecial.moc"
