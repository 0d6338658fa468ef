#include "recordingstyle.h"

#include "vbutton.h"
#include "viconbutton.h"
#include "vlinkbutton.h"

#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeHintFollowsTextArrowAndIcon();
    void linkButtonIsTwoPixelsWider();
    void derivedPicturesChangeColours_data();
    void derivedPicturesChangeColours();
    void newNormalPictureDiscardsDerivedVariants();
    void backgroundFollowsState();
    void arrowIsDrawnNinePixelsWideRightOfText_data();
    void arrowIsDrawnNinePixelsWideRightOfText();
    void fakeClickShowsPressedLookWithoutClicking();
    void fakeClickOnDisabledButtonDoesNothing();
    void fakeClickKeepsEnabledLookWhenDisabledMeanwhile();
    void iconButtonKeepsNoText();
    void iconSizeFollowsIcon();
    void menuOpensAboveWhenTooTall();
    void wideMenuEndsAtAvailableRightEdge();
    void removedMenuActionIsForgotten();

private:
    static QPixmap solid(QColor color, QSize size = QSize(8, 8))
    {
        QPixmap p(size);
        p.fill(color);
        return p;
    }
};

void tst_VButton::sizeHintFollowsTextArrowAndIcon()
{
    VButton button;
    button.setText(QStringLiteral("Hello"));
    const QFontMetrics fm = button.fontMetrics();
    const QRect b = fm.boundingRect(QStringLiteral("Hello"));
    QCOMPARE(button.sizeHint(), QSize(b.width() + 3, b.height() + 1));

    button.setArrowType(Qt::DownArrow);
    QCOMPARE(button.sizeHint().width(), b.width() + 3 + fm.height() / 2 + 7);

    button.setArrowType(Qt::NoArrow);
    button.setIcon(QIcon(solid(Qt::red, QSize(20, 40))));
    QCOMPARE(button.sizeHint(), QSize(b.width() + 3 + 20 + 4, std::max(b.height() + 1, 40)));

    button.setBackgroundPicture(solid(Qt::blue, QSize(300, 50)));
    QCOMPARE(button.sizeHint(), QSize(300, 50));
}

void tst_VButton::linkButtonIsTwoPixelsWider()
{
    VButton plain;
    plain.setText(QStringLiteral("link"));
    VLinkButton link(QStringLiteral("link"), nullptr);
    QCOMPARE(link.sizeHint().width(), plain.sizeHint().width() + 2);
    QVERIFY(link.drawTextAsLink());
    QVERIFY(link.underlineAtHover());
}

void tst_VButton::derivedPicturesChangeColours_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("disabled");
    QTest::newRow("black") << 0 << 0 << 0 << 192;
    QTest::newRow("white") << 255 << 255 << 242 << 255;
    QTest::newRow("grey 100") << 100 << 114 << 95 << 155;
    QTest::newRow("light 240") << 240 << 255 << 228 << 237;
}

void tst_VButton::derivedPicturesChangeColours()
{
    QFETCH(int, value);
    QFETCH(int, hover);
    QFETCH(int, down);
    QFETCH(int, disabled);
    const QPixmap normal = solid(QColor(value, value, value));
    const auto check = [](const QPixmap &p, int expected) {
        const QColor c = p.toImage().pixelColor(3, 3);
        return c.red() == expected && c.green() == expected && c.blue() == expected
            && c.alpha() == 255;
    };
    QVERIFY(check(VButton::createHoverPixmap(normal), hover));
    QVERIFY(check(VButton::createDownPixmap(normal), down));
    QVERIFY(check(VButton::createDisabledPixmap(normal), disabled));
    QVERIFY(VButton::createHoverPixmap(QPixmap()).isNull());
}

void tst_VButton::newNormalPictureDiscardsDerivedVariants()
{
    VButton button;
    button.setBackgroundPicture(solid(Qt::gray));
    button.setBackgroundPictureHovered(solid(Qt::red));
    button.setBackgroundPictureDown(solid(Qt::green));
    button.setBackgroundPictureDisabled(solid(Qt::blue));
    button.setBackgroundPicture(solid(Qt::black));
    QVERIFY(button.backgroundPictureHovered().isNull());
    QVERIFY(button.backgroundPictureDown().isNull());
    QVERIFY(button.backgroundPictureDisabled().isNull());
}

void tst_VButton::backgroundFollowsState()
{
    VButton button;
    button.resize(20, 10);
    button.setBackgroundPicture(solid(QColor(100, 100, 100)));
    QCOMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(100, 100, 100));

    button.setEnabled(false);
    QCOMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(155, 155, 155));

    button.setEnabled(true);
    button.setDown(true);
    const QImage down = WidgetTest::render(&button);
    QCOMPARE(down.pixelColor(5, 5), QColor(95, 95, 95));
    // Pressed, the content moves down by the offset through down: the top row stays empty.
    QCOMPARE(down.pixelColor(5, 0).alpha(), 0);
}

void tst_VButton::arrowIsDrawnNinePixelsWideRightOfText_data()
{
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("element");
    QTest::newRow("down") << int(Qt::DownArrow) << int(QStyle::PE_IndicatorArrowDown);
    QTest::newRow("up") << int(Qt::UpArrow) << int(QStyle::PE_IndicatorArrowUp);
    QTest::newRow("left") << int(Qt::LeftArrow) << int(QStyle::PE_IndicatorArrowLeft);
    QTest::newRow("right") << int(Qt::RightArrow) << int(QStyle::PE_IndicatorArrowRight);
}

void tst_VButton::arrowIsDrawnNinePixelsWideRightOfText()
{
    QFETCH(int, arrow);
    QFETCH(int, element);
    ScopedRecordingStyle style;
    VButton button;
    button.setText(QStringLiteral("Menu"));
    button.setArrowType(Qt::ArrowType(arrow));
    button.resize(button.sizeHint());
    style->clear();
    WidgetTest::render(&button);
    const auto arrows = style->primitives(element);
    QCOMPARE(arrows.size(), 1);
    const QFontMetrics fm = button.fontMetrics();
    QRect bounding;
    {
        QImage scratch(button.size(), QImage::Format_ARGB32);
        QPainter p(&scratch);
        p.setFont(button.font());
        QRect t = button.contentsRect();
        t.setRight(t.right() - (fm.height() / 2 + 7));
        p.drawText(t, int(button.alignment()), QStringLiteral("Menu"), &bounding);
    }
    QCOMPARE(arrows.first().rect.width(), 9);
    QCOMPARE(arrows.first().rect.left(), bounding.right() + fm.height() / 2 - 2);
    QCOMPARE(arrows.first().rect.top(), bounding.top() + 1);
}

void tst_VButton::fakeClickShowsPressedLookWithoutClicking()
{
    VButton button;
    button.resize(20, 10);
    button.setBackgroundPicture(solid(QColor(100, 100, 100)));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    button.fakeClicked(100);
    QCOMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(95, 95, 95));
    QTRY_COMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(100, 100, 100));
    QCOMPARE(clicked.count(), 0);
}

void tst_VButton::fakeClickOnDisabledButtonDoesNothing()
{
    VButton button;
    button.resize(20, 10);
    button.setBackgroundPicture(solid(QColor(100, 100, 100)));
    button.setEnabled(false);
    button.fakeClicked(100);
    QCOMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(155, 155, 155));
    QVERIFY(!button.m_shownDown);
}

void tst_VButton::fakeClickKeepsEnabledLookWhenDisabledMeanwhile()
{
    VButton button;
    button.resize(20, 10);
    button.setBackgroundPicture(solid(QColor(100, 100, 100)));
    button.fakeClicked(20);
    button.setEnabled(false);
    QCOMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(95, 95, 95));
    // After the fake click: not pressed, still the enabled look for a moment, then disabled.
    QTRY_COMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(100, 100, 100));
    QTRY_COMPARE(WidgetTest::render(&button).pixelColor(5, 5), QColor(155, 155, 155));
}

void tst_VButton::iconButtonKeepsNoText()
{
    VIconButton button;
    button.setText(QStringLiteral("ignored"));
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(!button.shadeIconAtHover());
}

void tst_VButton::iconSizeFollowsIcon()
{
    VButton button;
    button.setIcon(QIcon(solid(Qt::red, QSize(24, 16))));
    QCOMPARE(button.iconSize(), QSize(24, 16));
    button.setIcon(QIcon(solid(Qt::red, QSize(400, 200))));
    QCOMPARE(button.iconSize(), QSize(128, 64));
}

void tst_VButton::menuOpensAboveWhenTooTall()
{
    VButton button;
    const QRect a = button.screen()->availableGeometry();
    button.setGeometry(a.left() + 50, a.bottom() - 60, 80, 20);
    button.show();
    const QPoint below = button.menuPosition(QSize(50, 30));
    QCOMPARE(below, button.mapToGlobal(QPoint(0, 19)) + QPoint(0, 1));
    const QPoint above = button.menuPosition(QSize(50, 200));
    QCOMPARE(above.y(), button.mapToGlobal(QPoint(0, -200)).y() + 1);
}

void tst_VButton::wideMenuEndsAtAvailableRightEdge()
{
    VButton button;
    const QRect a = button.screen()->availableGeometry();
    button.setGeometry(a.right() - 100, a.top() + 50, 80, 20);
    button.show();
    const QPoint pos = button.menuPosition(QSize(300, 30));
    QCOMPARE(pos.x(), a.right() - 300);
}

void tst_VButton::removedMenuActionIsForgotten()
{
    VButton button;
    QMenu menu;
    button.setMenu(&menu);
    QCOMPARE(button.menu(), &menu);
    QVERIFY(button.actions().contains(menu.menuAction()));
    button.removeAction(menu.menuAction());
    QCOMPARE(button.menu(), nullptr);
    button.setMenu(&menu);
    button.setMenu(nullptr);
    QVERIFY(button.actions().isEmpty());
}

QTEST_MAIN(tst_VButton)
#include "tst_vbutton.moc"
