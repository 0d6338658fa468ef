#include "vpalette.h"
#include "vstatusbar.h"
#include "vstyle.h"
#include "vstyleheron.h"
#include "vtoolbar.h"
#include "vtoolbarentrails.h"

#include <QApplication>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>
#include <QToolButton>
#include <QtTest>

using namespace vorlyn;

class tst_VStyleHeron : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answersTheProgramValues();
    void itemHeightsFollowTheFont();
    void scrollBarMetricsComeFromThePictures();
    void tabCloseButtonRect_data();
    void tabCloseButtonRect();
    void tabSpaceGrowsForACloseButton();
    void toolButtonSizeFollowsTheToolBar_data();
    void toolButtonSizeFollowsTheToolBar();
    void separatorExtentComesFromTheToolBar();
    void menuButtonPopupBecomesDelayed();
    void busyBarsRunOneTimer();
    void destroyedBusyBarLeavesTheAnimation_data();
    void destroyedBusyBarLeavesTheAnimation();
    void busyChunkSwings_data();
    void busyChunkSwings();
    void narrowBusyBarDrawsNoChunk();
    void dropMarkerAtTheLeftEdge();
    void tabBarTabOfAVersionOneOptionIsDrawn();
    void skinElementsGoThroughTheSkins();
    void branchIndicatorNeedsChildren();
    void programIconsAreCachedPerValue();
    void qtValuesWrapTheStandardPixmap();

private:
    VStyleHeron *style() const { return qobject_cast<VStyleHeron *>(QApplication::style()); }
    static QImage blank(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(qRgba(1, 2, 3, 255));
        return image;
    }
};

void tst_VStyleHeron::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QVERIFY(style());
    VPalette::changeUsersChoice(QColor(40, 110, 200));
}

void tst_VStyleHeron::answersTheProgramValues()
{
    QStyleOption option;
    QCOMPARE(style()->styleHint(VStyle::SH_ProgramStyle, &option), 1);
    QVERIFY(VStyle::isStyleFitForVorlyn());
    QCOMPARE(style()->sizeFromContents(VStyleHeron::CT_StatusBar, &option, QSize(300, 5), nullptr),
        QSize(300, 57));
    QCOMPARE(style()->pixelMetric(QStyle::PM_TabBarTabVSpace), 12);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth), 3);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ToolBarIconSize), 29);
    QCOMPARE(
        style()->sizeFromContents(QStyle::CT_Splitter, &option, QSize(9, 9), nullptr), QSize(2, 2));
}

void tst_VStyleHeron::itemHeightsFollowTheFont()
{
    QStyleOption option;
    QFont font;
    font.setPixelSize(20);
    option.fontMetrics = QFontMetrics(font);
    QCOMPARE(style()->pixelMetric(VStyleHeron::PM_TreeViewItemHeight, &option),
        option.fontMetrics.height() + 8);
    QCOMPARE(style()->pixelMetric(VStyleHeron::PM_ListViewItemHeight, &option),
        option.fontMetrics.height() + 8);
}

void tst_VStyleHeron::scrollBarMetricsComeFromThePictures()
{
    // The groove is 14 wide; the slider's least length is its two caps (4 each) and the middle (1).
    QCOMPARE(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 14);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ScrollBarSliderMin), 9);
}

void tst_VStyleHeron::tabCloseButtonRect_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QRect>("expected");
    // Tab (0, 0) 100 x 30, close picture 10 x 10: the left edge lies at right - w - 9 = 80.
    QTest::newRow("north") << int(QTabBar::RoundedNorth) << false << false << QRect(80, 10, 10, 10);
    QTest::newRow("north selected")
        << int(QTabBar::RoundedNorth) << false << true << QRect(80, 12, 10, 10);
    QTest::newRow("north rtl") << int(QTabBar::RoundedNorth) << true << false
                               << QRect(6, 10, 10, 10);
    QTest::newRow("west") << int(QTabBar::RoundedWest) << false << false << QRect(45, 10, 10, 10);
    QTest::newRow("west rtl") << int(QTabBar::RoundedWest) << true << false << QRect(45, 6, 10, 10);
}

void tst_VStyleHeron::tabCloseButtonRect()
{
    QFETCH(int, shape);
    QFETCH(bool, rtl);
    QFETCH(bool, selected);
    QFETCH(QRect, expected);
    VStyleOptionTab option;
    option.rect = shape == QTabBar::RoundedWest ? QRect(0, 0, 100, 30) : QRect(0, 0, 100, 30);
    if (shape == QTabBar::RoundedWest)
        option.rect = QRect(0, 0, 100, 30);
    option.shape = QTabBar::Shape(shape);
    option.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.closeButtonShown = true;
    QRect r = style()->subElementRect(VStyleHeron::SE_TabCloseButton, &option, nullptr);
    if (shape == QTabBar::RoundedWest) {
        // Centred horizontally: (100 - 10) / 2 = 45; top = bottom - h - 10 = 29 - 20 = 9 ... the
        // bottom edge of (0, 0, 100, 30) is 29.
        expected.moveTop(rtl ? 6 : 29 - 10 - 10);
    }
    QCOMPARE(r, expected);

    // Without the shown flag, and for a plain tab option, there is no close button.
    option.closeButtonShown = false;
    QCOMPARE(style()->subElementRect(VStyleHeron::SE_TabCloseButton, &option, nullptr), QRect());
    QStyleOptionTab plain;
    plain.rect = option.rect;
    QCOMPARE(style()->subElementRect(VStyleHeron::SE_TabCloseButton, &plain, nullptr), QRect());
}

void tst_VStyleHeron::tabSpaceGrowsForACloseButton()
{
    VStyleOptionTab option;
    QCOMPARE(style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option), 31);
    option.closeButtonShown = true;
    QCOMPARE(style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option), 45);
    QStyleOptionTab plain;
    QCOMPARE(style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &plain), 31);
}

void tst_VStyleHeron::toolButtonSizeFollowsTheToolBar_data()
{
    QTest::addColumn<int>("hoverLook");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QSize>("expected");
    // Contents 20 x 20.
    QTest::newRow("gradient") << 1 << 12 << false << QSize(28, 33);
    QTest::newRow("glow") << 2 << 12 << false << QSize(29, 32);
    QTest::newRow("glow small gap") << 2 << 2 << false << QSize(24, 32);
    QTest::newRow("shadow with menu") << 3 << 12 << true << QSize(36, 32);
}

void tst_VStyleHeron::toolButtonSizeFollowsTheToolBar()
{
    QFETCH(int, hoverLook);
    QFETCH(int, gap);
    QFETCH(bool, menu);
    QFETCH(QSize, expected);
    VToolBar toolBar;
    toolBar.setHoverLook(VToolBar::VToolBarHoverLook(hoverLook));
    toolBar.setToolButtonGap(gap);
    auto *entrails = new VToolBarEntrails(&toolBar);
    auto *button = new QToolButton(entrails);
    QStyleOptionToolButton option;
    if (menu)
        option.features |= QStyleOptionToolButton::HasMenu;
    QCOMPARE(
        style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(20, 20), button), expected);
}

void tst_VStyleHeron::separatorExtentComesFromTheToolBar()
{
    VToolBar toolBar;
    toolBar.setSeparatorWidth(17);
    auto *child = new QWidget(&toolBar);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, &toolBar), 17);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, child), 17);
    QWidget other;
    QCOMPARE(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, &other), 10);
    QCOMPARE(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent), 10);
}

void tst_VStyleHeron::menuButtonPopupBecomesDelayed()
{
    QToolButton button;
    button.setPopupMode(QToolButton::MenuButtonPopup);
    style()->polish(&button);
    QCOMPARE(button.popupMode(), QToolButton::DelayedPopup);
}

void tst_VStyleHeron::busyBarsRunOneTimer()
{
    QProgressBar first;
    QProgressBar second;
    first.setRange(0, 0);
    QCOMPARE(style()->m_animationTimerId, 0);
    first.show();
    QVERIFY(style()->m_animationTimerId != 0);
    const int timer = style()->m_animationTimerId;
    second.show();
    QCOMPARE(style()->m_animationTimerId, timer);
    QCOMPARE(style()->m_animatedBars.size(), 2);
    first.hide();
    QVERIFY(style()->m_animationTimerId != 0);
    second.hide();
    QCOMPARE(style()->m_animationTimerId, 0);
    QVERIFY(style()->m_animatedBars.isEmpty());
}

void tst_VStyleHeron::destroyedBusyBarLeavesTheAnimation_data()
{
    QTest::addColumn<bool>("withItsWindow");
    QTest::newRow("bar alone") << false;
    QTest::newRow("bar with its window") << true;
}

void tst_VStyleHeron::destroyedBusyBarLeavesTheAnimation()
{
    // A shown bar inside a window gets no Hide event when it is destroyed, only Destroy, which
    // arrives when the object is no longer a QProgressBar.
    QFETCH(bool, withItsWindow);
    auto *window = new QWidget;
    auto *bar = new QProgressBar(window);
    bar->setRange(0, 0);
    window->show();
    QVERIFY(style()->m_animatedBars.contains(bar));
    QVERIFY(style()->m_animationTimerId != 0);
    if (withItsWindow)
        delete window;
    else
        delete bar;
    QVERIFY(style()->m_animatedBars.isEmpty());
    QCOMPARE(style()->m_animationTimerId, 0);
    if (!withItsWindow)
        delete window;
}

void tst_VStyleHeron::busyChunkSwings_data()
{
    // A 100-pixel bar: avail 96, L = 64, chunk 32 wide; s = (64 * step) / 20.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("chunkLeft");
    QTest::newRow("start") << 0 << 2;
    QTest::newRow("going right") << 10 << 2 + 32;
    QTest::newRow("turning back") << 25 << 2 + (64 - (80 % 64));
}

void tst_VStyleHeron::busyChunkSwings()
{
    QFETCH(int, step);
    QFETCH(int, chunkLeft);
    style()->m_animationStep = step;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 100, 20);
    option.state = QStyle::State_Horizontal | QStyle::State_Enabled;
    option.minimum = 0;
    option.maximum = 0;
    option.progress = 0;
    QImage image = blank(100, 20);
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_ProgressBarContents, &option, &painter);
    painter.end();
    int first = -1;
    int last = -1;
    for (int x = 0; x < 100; ++x) {
        if (image.pixel(x, 10) != qRgba(1, 2, 3, 255)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QCOMPARE(first, chunkLeft);
    QCOMPARE(last - first + 1, 32);
    style()->m_animationStep = 0;
}

void tst_VStyleHeron::narrowBusyBarDrawsNoChunk()
{
    // Narrower than the swing needs: no chunk instead of a division by zero.
    style()->m_animationStep = 7;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 5, 20);
    option.state = QStyle::State_Horizontal | QStyle::State_Enabled;
    QImage image = blank(5, 20);
    const QImage before = image;
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_ProgressBarContents, &option, &painter);
    painter.end();
    QCOMPARE(image, before);
    style()->m_animationStep = 0;
}

void tst_VStyleHeron::dropMarkerAtTheLeftEdge()
{
    // A drop marker at the first tab of a bar starting at x = 0 spans from -2 to 3: its two red
    // lines lie at x = 0 and 1.
    VStyleOptionTab option;
    option.rect = QRect(0, 0, 80, 24);
    option.shape = QTabBar::RoundedNorth;
    option.isDropPosition = true;
    option.palette = QApplication::palette();
    QImage image = blank(80, 24);
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
    painter.end();
    QCOMPARE(image.pixel(0, 12), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(1, 12), qRgb(255, 0, 0));
    QVERIFY(image.pixel(2, 12) != qRgb(255, 0, 0));
}

void tst_VStyleHeron::tabBarTabOfAVersionOneOptionIsDrawn()
{
    // Qt 6 tab options carry version 1; they are drawn all the same.
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 80, 24);
    option.shape = QTabBar::RoundedNorth;
    option.palette = QApplication::palette();
    option.text = QStringLiteral("Tab");
    QImage image = blank(80, 24);
    const QImage before = image;
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_TabBarTab, &option, &painter);
    painter.end();
    QVERIFY(image != before);
    // The outline is drawn in the palette's mid colour along the top edge.
    QCOMPARE(QColor(image.pixel(40, 0)).name(), option.palette.mid().color().name());
}

void tst_VStyleHeron::skinElementsGoThroughTheSkins()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 10, 10);
    QImage image = blank(10, 10);
    QPainter painter(&image);
    style()->drawPrimitive(QStyle::PrimitiveElement(VStyle::VPE_ChatBackT), &option, &painter);
    painter.end();
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
}

void tst_VStyleHeron::branchIndicatorNeedsChildren()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    QImage image = blank(20, 20);
    const QImage before = image;
    QPainter painter(&image);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
    QCOMPARE(image, before);
    option.state |= QStyle::State_Children;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
    painter.end();
    QVERIFY(image != before);
}

void tst_VStyleHeron::programIconsAreCachedPerValue()
{
    const auto away1 = QStyle::StandardPixmap(QStyle::SP_CustomBase + 3);
    const auto away2 = QStyle::StandardPixmap(QStyle::SP_CustomBase + 4);
    style()->m_iconCache.clear();
    const QIcon a = style()->standardIcon(away1);
    const QIcon b = style()->standardIcon(away2);
    QCOMPARE(style()->m_iconCache.size(), 2);
    QVERIFY(style()->m_iconCache.contains(int(away1)));
    QVERIFY(style()->m_iconCache.contains(int(away2)));
    // The program's own logo (104) is in the packs at 14, 16 and 24 pixels.
    const QIcon logo = style()->standardIcon(QStyle::StandardPixmap(QStyle::SP_CustomBase + 104));
    QCOMPARE(logo.availableSizes().size(), 3);
    QCOMPARE(VStyle::standardIcon(VStyle::VStyleStandardPixmap(QStyle::SP_CustomBase + 104))
                 .availableSizes()
                 .size(),
        3);
}

void tst_VStyleHeron::qtValuesWrapTheStandardPixmap()
{
    const int before = style()->m_iconCache.size();
    style()->standardIcon(QStyle::StandardPixmap(QStyle::SP_CustomBase + 137));
    style()->standardIcon(QStyle::SP_CustomBase);
    QCOMPARE(style()->m_iconCache.size(), before);
    const QPixmap inverted = style()->standardPixmap(QStyle::SP_ToolBarHorizontalExtensionButton);
    QCOMPARE(style()->standardPixmap(QStyle::SP_ToolBarHorizontalExtensionButton).toImage(),
        inverted.toImage());
}

QTEST_MAIN(tst_VStyleHeron)
#include "tst_vstyleheron.moc"
