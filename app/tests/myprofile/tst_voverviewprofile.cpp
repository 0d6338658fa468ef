#include "vfont.h"
#include "voverviewprofile.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

const QColor Edge(153, 153, 153);
const QColor Soft(193, 193, 193);
const QColor Outside(Qt::green);

QPixmap solid(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The card as it paints itself, over a green ground.
QImage paintCard(VOverviewProfile &card)
{
    QImage image(card.size(), QImage::Format_ARGB32);
    image.fill(Outside);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The leftmost column in which a pixel of that colour lies inside the rectangle; -1 if none.
int leftmostColumn(const QImage &image, const QRect &area, const QColor &color)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixelColor(x, y) == color)
                return x;
        }
    }
    return -1;
}

} // namespace

// The profile card of the overview: its painting checked pixel by pixel in an image, its two
// modes and its mouse handling.
class tst_VOverviewProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void paintsFrameWithResultCardGeometry();
    void smallPictureFillsThePictureSquare_data();
    void smallPictureFillsThePictureSquare();
    void widePromptPictureIsCentredWithoutText();
    void promptDrawsTextBesideThePicture();
    void ageShiftsTheGenderSign_data();
    void ageShiftsTheGenderSign();
    void promptCardClickEmitsClicked();
    void profileCardClicks_data();
    void profileCardClicks();
    void profileDataLeavesPromptMode();
    void cursorFollowsTheCard();
    void hoverMarksOnlyThePrompt_data();
    void hoverMarksOnlyThePrompt();
};

void tst_VOverviewProfile::initTestCase()
{
    VFont::init();
}

void tst_VOverviewProfile::cleanup()
{
    // Zoom popups opened by a test.
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_VOverviewProfile::paintsFrameWithResultCardGeometry()
{
    VOverviewProfile card;
    QCOMPARE(card.size(), QSize(184, 96));
    QVERIFY(card.hasMouseTracking());
    card.setProfileData(QPixmap(), QPixmap(), QString(), QString(), 0, 0);
    const QImage image = paintCard(card);

    // Frame (6,4)-(177,91): edges stop four pixels before the corners.
    for (const QPoint p : { QPoint(10, 4), QPoint(90, 4), QPoint(173, 4), QPoint(10, 91),
             QPoint(173, 91), QPoint(6, 8), QPoint(6, 87), QPoint(177, 8), QPoint(177, 87) })
        QCOMPARE(image.pixelColor(p), Edge);
    // Rounded corners: two short segments each, and three softer points.
    for (const QPoint p : { QPoint(8, 5), QPoint(9, 5), QPoint(7, 6), QPoint(7, 7), QPoint(175, 5),
             QPoint(174, 5), QPoint(176, 6), QPoint(176, 7), QPoint(8, 90), QPoint(7, 89),
             QPoint(175, 90), QPoint(176, 88) })
        QCOMPARE(image.pixelColor(p), Edge);
    for (const QPoint p : { QPoint(9, 4), QPoint(6, 7), QPoint(7, 5), QPoint(174, 4),
             QPoint(177, 7), QPoint(176, 5), QPoint(9, 91), QPoint(6, 88), QPoint(7, 90),
             QPoint(174, 91), QPoint(177, 88), QPoint(176, 90) })
        QCOMPARE(image.pixelColor(p), Soft);
    // The very corners and everything outside the frame stay unpainted; inside is white.
    for (const QPoint p : { QPoint(6, 4), QPoint(177, 4), QPoint(6, 91), QPoint(177, 91),
             QPoint(5, 40), QPoint(178, 40), QPoint(90, 3), QPoint(90, 92), QPoint(0, 0) })
        QCOMPARE(image.pixelColor(p), Outside);
    for (const QPoint p : { QPoint(8, 6), QPoint(175, 88), QPoint(120, 80), QPoint(7, 50) })
        QCOMPARE(image.pixelColor(p), QColor(Qt::white));
    QCOMPARE(card.cardRect(), QRect(QPoint(8, 6), QPoint(175, 89)));
}

void tst_VOverviewProfile::smallPictureFillsThePictureSquare_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::newRow("profile mode") << false;
    QTest::newRow("prompt mode") << true;
}

void tst_VOverviewProfile::smallPictureFillsThePictureSquare()
{
    QFETCH(bool, prompt);
    VOverviewProfile card;
    const QPixmap red = solid(QSize(52, 52), Qt::red);
    if (prompt)
        card.setPrompt(red, QStringLiteral("Create"));
    else
        card.setProfileData(red, red, QStringLiteral("Zoe"), QString(), 0, 0);
    const QImage image = paintCard(card);
    QCOMPARE(card.pictureRect(), QRect(QPoint(12, 11), QPoint(63, 62)));
    QCOMPARE(image.pixelColor(37, 36), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::red));
    // Nothing of the picture left of or above its square.
    QCOMPARE(leftmostColumn(image, QRect(0, 0, 184, 96), Qt::red) >= 12, true);
}

void tst_VOverviewProfile::widePromptPictureIsCentredWithoutText()
{
    VOverviewProfile card;
    card.setPrompt(solid(QSize(120, 40), Qt::blue), QStringLiteral("www.example.org"));
    const QImage image = paintCard(card);
    // Inner area (8,6)-(175,89), 168 wide: the picture starts at 8 + (168 - 120) / 2.
    QCOMPARE(card.pictureRect(), QRect(QPoint(32, 10), QSize(120, 40)));
    QCOMPARE(image.pixelColor(32, 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(151, 49), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(31, 10), QColor(Qt::white));
    QVERIFY(card.promptRect().isNull());
    // Below the picture nothing is drawn: no prompt text.
    for (int y = 52; y < 89; ++y) {
        for (int x = 9; x < 175; ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    }
}

void tst_VOverviewProfile::promptDrawsTextBesideThePicture()
{
    VOverviewProfile card;
    card.setPrompt(solid(QSize(48, 48), Qt::red), QStringLiteral("Single Profil \njetzt anlegen"));
    paintCard(card);
    QVERIFY(card.isPromptMode());
    const QRect text = card.promptRect();
    QVERIFY(!text.isEmpty());
    // Text area: from inner left + 66 and inner top + 5, centred vertically.
    QVERIFY(text.left() >= 74);
    QVERIFY(text.top() > 11);
    QVERIFY(text.bottom() < 89);
}

void tst_VOverviewProfile::ageShiftsTheGenderSign_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("gender");
    QTest::addColumn<bool>("ageShown");
    QTest::newRow("one year, male") << 1 << 1 << true;
    QTest::newRow("199 years, female") << 199 << 2 << true;
    QTest::newRow("no age, male") << 0 << 1 << false;
    QTest::newRow("200 years, female") << 200 << 2 << false;
    QTest::newRow("unknown age, male") << -1 << 1 << false;
}

void tst_VOverviewProfile::ageShiftsTheGenderSign()
{
    QFETCH(int, age);
    QFETCH(int, gender);
    QFETCH(bool, ageShown);
    VOverviewProfile card;
    card.setProfileData(QPixmap(), QPixmap(), QStringLiteral("Zoe"), QString(), age, gender);
    const QImage image = paintCard(card);
    const QImage sign = QImage(
        gender == 1 ? QStringLiteral(":/male-10x10.png") : QStringLiteral(":/female-10x10.png"));
    QVERIFY(!sign.isNull());
    const QColor signColor = sign.pixelColor(0, 5);
    const int left = leftmostColumn(image, QRect(74, 11, 100, 78), signColor);
    QVERIFY(left >= 74);
    if (ageShown) {
        // The age text stands first; the sign follows it three pixels after its end.
        VFont::init();
        QFont font = VFont::font(VFont::Bodytext);
        const QString text = QCoreApplication::translate("vorlyn::VOverviewProfile", "%n year(s)",
            "age of user in years, please interpret 0 years as not set by user, and please "
            "distinguish between singular, dual and plural",
            age);
        QCOMPARE(text, QStringLiteral("%1 year(s)").arg(age));
        QCOMPARE(left, 74 + QFontMetrics(font).horizontalAdvance(text) + 3);
    } else {
        QCOMPARE(left, 74);
    }
    // The other sign is not drawn.
    const QImage other = QImage(
        gender == 1 ? QStringLiteral(":/female-10x10.png") : QStringLiteral(":/male-10x10.png"));
    QCOMPARE(leftmostColumn(image, QRect(0, 0, 184, 96), other.pixelColor(0, 5)), -1);
}

void tst_VOverviewProfile::promptCardClickEmitsClicked()
{
    VOverviewProfile card;
    card.setPrompt(solid(QSize(120, 40), Qt::blue), QStringLiteral("www.example.org"));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSignalSpy clicked(&card, &VOverviewProfile::clicked);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(clicked.count(), 2);
    QTest::mouseClick(&card, Qt::RightButton, {}, QPoint(100, 80));
    QCOMPARE(clicked.count(), 2);
}

void tst_VOverviewProfile::profileCardClicks_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("on the picture") << true << QPoint(30, 30) << int(Qt::LeftButton) << 0 << true;
    QTest::newRow("beside the picture")
        << true << QPoint(120, 60) << int(Qt::LeftButton) << 1 << false;
    QTest::newRow("picture square without picture")
        << false << QPoint(30, 30) << int(Qt::LeftButton) << 1 << false;
    QTest::newRow("right button") << true << QPoint(120, 60) << int(Qt::RightButton) << 0 << false;
    QTest::newRow("outside the card") << true << QPoint(2, 2) << int(Qt::LeftButton) << 0 << false;
}

void tst_VOverviewProfile::profileCardClicks()
{
    QFETCH(bool, withPicture);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, clicks);
    QFETCH(bool, zoomed);
    VOverviewProfile card;
    const QPixmap picture = withPicture ? solid(QSize(52, 52), Qt::red) : QPixmap();
    card.setProfileData(picture, withPicture ? solid(QSize(200, 200), Qt::red) : QPixmap(),
        QStringLiteral("Zoe"), QStringLiteral("Zoe Miller"), 30, 2);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QSignalSpy clicked(&card, &VOverviewProfile::clicked);
    QTest::mouseClick(&card, Qt::MouseButton(button), {}, at);
    QCOMPARE(clicked.count(), clicks);
    int opened = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible())
            ++opened;
    }
    QCOMPARE(opened > 0, zoomed);
}

void tst_VOverviewProfile::profileDataLeavesPromptMode()
{
    VOverviewProfile card;
    card.setPrompt(solid(QSize(48, 48), Qt::red), QStringLiteral("Create"));
    paintCard(card);
    QVERIFY(!card.promptRect().isNull());
    card.setProfileData(QPixmap(), QPixmap(), QStringLiteral("Zoe"), QString(), 3, 1);
    QVERIFY(!card.isPromptMode());
    QVERIFY(card.promptRect().isNull());
    QCOMPARE(card.name(), QStringLiteral("Zoe"));
    QCOMPARE(card.age(), 3);
    QCOMPARE(card.gender(), 1);
    // A prompt keeps the profile values.
    card.setPrompt(QPixmap(), QStringLiteral("Again"));
    QCOMPARE(card.name(), QStringLiteral("Zoe"));
}

void tst_VOverviewProfile::cursorFollowsTheCard()
{
    VOverviewProfile card;
    card.setProfileData(QPixmap(), QPixmap(), QStringLiteral("Zoe"), QString(), 3, 1);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QTest::mouseMove(&card, QPoint(100, 50));
    QTRY_COMPARE(card.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&card, QPoint(2, 2));
    QTRY_COMPARE(card.cursor().shape(), Qt::ArrowCursor);
}

void tst_VOverviewProfile::hoverMarksOnlyThePrompt_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::newRow("prompt mode") << true;
    QTest::newRow("profile mode") << false;
}

void tst_VOverviewProfile::hoverMarksOnlyThePrompt()
{
    QFETCH(bool, prompt);
    VOverviewProfile card;
    if (prompt)
        card.setPrompt(solid(QSize(48, 48), Qt::red), QStringLiteral("Create it now"));
    else
        card.setProfileData(QPixmap(), QPixmap(), QStringLiteral("Zoe"), QString(), 3, 1);
    const QImage plain = paintCard(card);
    QEnterEvent enter(QPointF(100, 50), QPointF(100, 50), QPointF(100, 50));
    QCoreApplication::sendEvent(&card, &enter);
    const QImage hovered = paintCard(card);
    // The prompt turns into the hovered link; a profile card stays as it is.
    QCOMPARE(hovered != plain, prompt);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    QCOMPARE(paintCard(card), plain);
}

QTEST_MAIN(tst_VOverviewProfile)
#include "tst_voverviewprofile.moc"
