#include "designpagetestsupport.h"
#include "vdesignsettingspageuserinfopanelwizard.h"
#include "vbaseusermodel.h"
#include "vlinkbutton.h"
#include "vorlynmainview.h"
#include "vorlynuserinfopanel.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace designpagetest;

class tst_VDesignSettingsPageUserInfoPanelWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void results_data();
    void results();
    void saveNeedsAPictureAndAFrame_data();
    void saveNeedsAPictureAndAFrame();
    void firstShowIsFittedAndCentred();
    void linkSwitchesBetweenFittedAndOriginalSize();
    void hitZones_data();
    void hitZones();
    void dragging_data();
    void dragging();
    void doubleClickTogglesTheFrame();
    void geometryIsKeptOnlyWhenClosedFromTheFrame();
    void previewPaintsTheFrameAndTheTint();
    void targetIsTheMainViewsHeader();

private:
    QPixmap picture(QSize size, QColor color = QColor(40, 120, 200)) const;
};

QPixmap tst_VDesignSettingsPageUserInfoPanelWizard::picture(QSize size, QColor color) const
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

void tst_VDesignSettingsPageUserInfoPanelWizard::initTestCase()
{
    QVERIFY(installSkins());
}

void tst_VDesignSettingsPageUserInfoPanelWizard::init()
{
    freshHeaderSettings();
}

void tst_VDesignSettingsPageUserInfoPanelWizard::results_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRectF>("pictureRect");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QSizeF>("scaling");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("half size, same place")
        << QSize(538, 144) << QRectF(100, 100, 269, 72) << QRectF(100, 100, 269, 72)
        << QSizeF(0.5, 0.5) << QPoint(0, 0);
    QTest::newRow("frame twice as wide")
        << QSize(538, 144) << QRectF(100, 100, 269, 72) << QRectF(100, 100, 538, 72)
        << QSizeF(0.25, 0.5) << QPoint(0, 0);
    QTest::newRow("frame moved")
        << QSize(269, 72) << QRectF(50, 60, 269, 72) << QRectF(60, 63, 269, 72)
        << QSizeF(1.0, 1.0) << QPoint(10, 3);
    QTest::newRow("frame half size moved")
        << QSize(269, 72) << QRectF(0, 0, 269, 72) << QRectF(-7, 5, 134.5, 36)
        << QSizeF(2.0, 2.0) << QPoint(-14, 10);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::results()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRectF, pictureRect);
    QFETCH(QRectF, frame);
    QFETCH(QSizeF, scaling);
    QFETCH(QPoint, offset);
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(pictureSize), nullptr);
    QCOMPARE(wizard.targetSize(), QSize(269, 72));
    wizard.setPictureRect(pictureRect);
    wizard.setClippingRect(frame);
    QVERIFY(qAbs(wizard.clippingScaling().width() - scaling.width()) < 1e-6);
    QVERIFY(qAbs(wizard.clippingScaling().height() - scaling.height()) < 1e-6);
    QCOMPARE(wizard.clippingOffset(), offset);
    QVERIFY(wizard.m_buttonBox->button(QDialogButtonBox::Save)->isEnabled());
    // A one-coloured picture prefers a colour of its own hue.
    const QColor preferred = wizard.preferredColorOfClipping();
    QVERIFY(preferred.isValid());
    QVERIFY(qAbs(preferred.hsvHue() - QColor(40, 120, 200).hsvHue()) <= 3);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::saveNeedsAPictureAndAFrame_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRectF>("frame");
    QTest::newRow("empty picture") << QSize() << QRectF(10, 10, 269, 72);
    QTest::newRow("frame without width") << QSize(100, 50) << QRectF(10, 10, 0, 72);
    QTest::newRow("frame without height") << QSize(100, 50) << QRectF(10, 10, 269, 0);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::saveNeedsAPictureAndAFrame()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRectF, frame);
    VDesignSettingsPageUserInfoPanelWizard wizard(
        pictureSize.isValid() ? picture(pictureSize) : QPixmap(), nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.setClippingRect(frame);
    QVERIFY(!wizard.isResultValid());
    QVERIFY(!wizard.m_buttonBox->button(QDialogButtonBox::Save)->isEnabled());
    QCOMPARE(wizard.clippingScaling(), QSizeF());
    QCOMPARE(wizard.preferredColorOfClipping(), QColor());
    // A frame with area again: Save is offered once more (not for the empty picture).
    wizard.setClippingRect(QRectF(10, 10, 269, 72));
    QCOMPARE(wizard.m_buttonBox->button(QDialogButtonBox::Save)->isEnabled(),
        pictureSize.isValid());
}

void tst_VDesignSettingsPageUserInfoPanelWizard::firstShowIsFittedAndCentred()
{
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(800, 600)), nullptr);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Own picture"));
    QCOMPARE(wizard.size(), QSize(566, 493));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The virtual X server of the tests has one screen of a fixed size and no panels.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCOMPARE(area, QRect(0, 0, 1280, 1024));
    QCOMPARE(wizard.pos(), QPoint(area.x() + area.width() / 2 - 283, area.y() + area.height() / 2 - 246));
    QVERIFY(wizard.pictureRect().isNull());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // A real window system keeps the placement when the window is shown.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTRY_VERIFY((wizard.geometry().center() - area.center()).manhattanLength() <= 2);
    QVERIFY(!wizard.isFullSize());
    QCOMPARE(wizard.m_linkButton->text(), QStringLiteral("Switch to original size"));
    const QRect link = wizard.m_linkButton->geometry();
    const QRect buttons = wizard.m_buttonBox->geometry();
    const QRectF picture = wizard.pictureRect();
    QCOMPARE(picture, QRectF(82, link.bottom() + 4, link.right() - 82,
                          buttons.top() - 14 - (link.bottom() + 4)));
    const QRectF frame = wizard.clippingRect();
    QCOMPARE(frame.size(), QSizeF(269, 72));
    QCOMPARE(frame.x(), picture.x() + int(picture.width()) / 2 - 134);
    QCOMPARE(frame.y(), picture.y() + int(picture.height()) / 2 - 35);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::linkSwitchesBetweenFittedAndOriginalSize()
{
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(120, 90)), nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    const QRectF fitted = wizard.pictureRect();
    const QRectF frame = wizard.clippingRect();
    QTest::mouseClick(wizard.m_linkButton, Qt::LeftButton);
    QVERIFY(wizard.isFullSize());
    QCOMPARE(wizard.m_linkButton->text(), QStringLiteral("Switch to fitted size"));
    QCOMPARE(wizard.pictureRect().size(), QSizeF(120, 90));
    QCOMPARE(wizard.pictureRect().center(), fitted.center());
    QCOMPARE(wizard.clippingRect(), frame);

    wizard.setClippingRect(QRectF(0, 0, 30, 30));
    QTest::mouseClick(wizard.m_linkButton, Qt::LeftButton);
    QVERIFY(!wizard.isFullSize());
    QCOMPARE(wizard.m_linkButton->text(), QStringLiteral("Switch to original size"));
    QCOMPARE(wizard.pictureRect(), fitted);
    QCOMPARE(wizard.clippingRect(), frame);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::hitZones_data()
{
    // Picture (100, 150)-(400, 350); frame (100, 200)-(200, 250): its left edge lies on the
    // picture's left edge.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("zone");
    using W = VDesignSettingsPageUserInfoPanelWizard;
    QTest::newRow("outside") << QPoint(20, 20) << int(W::HitNothing);
    QTest::newRow("picture") << QPoint(300, 300) << int(W::HitPicture);
    QTest::newRow("frame") << QPoint(150, 225) << int(W::HitFrame);
    QTest::newRow("picture top-left") << QPoint(102, 148) << int(W::HitPictureTopLeft);
    QTest::newRow("picture top") << QPoint(250, 152) << int(W::HitPictureTop);
    QTest::newRow("picture top-right") << QPoint(400, 150) << int(W::HitPictureTopRight);
    QTest::newRow("picture right") << QPoint(403, 300) << int(W::HitPictureRight);
    QTest::newRow("picture bottom-right") << QPoint(397, 353) << int(W::HitPictureBottomRight);
    QTest::newRow("picture bottom") << QPoint(250, 350) << int(W::HitPictureBottom);
    QTest::newRow("picture bottom-left") << QPoint(100, 350) << int(W::HitPictureBottomLeft);
    QTest::newRow("picture left") << QPoint(98, 300) << int(W::HitPictureLeft);
    QTest::newRow("frame corner on picture edge") << QPoint(100, 200) << int(W::HitFrameTopLeft);
    QTest::newRow("frame left on picture left") << QPoint(100, 225) << int(W::HitFrameLeft);
    QTest::newRow("frame top") << QPoint(150, 197) << int(W::HitFrameTop);
    QTest::newRow("frame top-right") << QPoint(200, 200) << int(W::HitFrameTopRight);
    QTest::newRow("frame right") << QPoint(203, 225) << int(W::HitFrameRight);
    QTest::newRow("frame bottom-right") << QPoint(203, 253) << int(W::HitFrameBottomRight);
    QTest::newRow("frame bottom") << QPoint(150, 250) << int(W::HitFrameBottom);
    QTest::newRow("frame bottom-left") << QPoint(97, 247) << int(W::HitFrameBottomLeft);
    QTest::newRow("just beyond an edge") << QPoint(250, 146) << int(W::HitNothing);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::hitZones()
{
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(50, 50)), nullptr);
    wizard.setPictureRect(QRectF(100, 150, 300, 200));
    wizard.setClippingRect(QRectF(100, 200, 100, 50));
    QCOMPARE(wizard.hitTest(point), zone);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::dragging_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRectF>("picture");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<int>("cursor");
    const QRectF p(100, 150, 300, 200);
    const QRectF f(150, 200, 100, 50);
    QTest::newRow("move picture") << QPoint(300, 300) << QPoint(320, 290)
                                  << p.translated(20, -10) << f << int(Qt::ClosedHandCursor);
    QTest::newRow("move frame") << QPoint(200, 225) << QPoint(190, 235) << p
                                << f.translated(-10, 10) << int(Qt::ClosedHandCursor);
    QTest::newRow("frame bottom-right") << QPoint(250, 250) << QPoint(270, 260) << p
                                        << QRectF(150, 200, 120, 60) << int(Qt::SizeFDiagCursor);
    QTest::newRow("picture top") << QPoint(300, 150) << QPoint(300, 160)
                                 << QRectF(100, 160, 300, 190) << f << int(Qt::SizeVerCursor);
    QTest::newRow("frame left past right") << QPoint(150, 225) << QPoint(290, 225) << p
                                           << QRectF(250, 200, 40, 50) << int(Qt::SizeHorCursor);
    QTest::newRow("picture bottom past top") << QPoint(300, 350) << QPoint(300, 100)
                                             << QRectF(100, 100, 300, 50) << f
                                             << int(Qt::SizeVerCursor);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::dragging()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRectF, picture);
    QFETCH(QRectF, frame);
    QFETCH(int, cursor);
    VDesignSettingsPageUserInfoPanelWizard wizard(this->picture(QSize(60, 40)), nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.setPictureRect(QRectF(100, 150, 300, 200));
    wizard.setClippingRect(QRectF(150, 200, 100, 50));
    press(&wizard, from);
    // In steps, as a real drag: each step starts again from the rectangles at the press.
    moveTo(&wizard, (from + to) / 2, Qt::LeftButton);
    moveTo(&wizard, to, Qt::LeftButton);
    QCOMPARE(int(wizard.cursor().shape()), cursor);
    release(&wizard, to);
    QCOMPARE(wizard.pictureRect(), picture);
    QCOMPARE(wizard.clippingRect(), frame);
    // Without a button nothing moves.
    moveTo(&wizard, to + QPoint(30, 30));
    QCOMPARE(wizard.pictureRect(), picture);
    QCOMPARE(wizard.clippingRect(), frame);
}

void tst_VDesignSettingsPageUserInfoPanelWizard::doubleClickTogglesTheFrame()
{
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(60, 40)), nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.setPictureRect(QRectF(100, 150, 300, 200));
    wizard.setClippingRect(QRectF(150, 200, 100, 50));
    sendMouse(&wizard, QEvent::MouseButtonDblClick, QPoint(200, 225), Qt::LeftButton,
        Qt::LeftButton);
    QCOMPARE(wizard.clippingRect(), wizard.pictureRect());
    sendMouse(&wizard, QEvent::MouseButtonDblClick, QPoint(200, 225), Qt::LeftButton,
        Qt::LeftButton);
    QCOMPARE(wizard.clippingRect(), QRectF(100 + 150 - 134, 150 + 100 - 35, 269, 72));
    // On the picture outside the frame: the display switches.
    QVERIFY(!wizard.isFullSize());
    sendMouse(&wizard, QEvent::MouseButtonDblClick, QPoint(380, 330), Qt::LeftButton,
        Qt::LeftButton);
    QVERIFY(wizard.isFullSize());
    QCOMPARE(wizard.pictureRect().size(), QSizeF(60, 40));
}

void tst_VDesignSettingsPageUserInfoPanelWizard::geometryIsKeptOnlyWhenClosedFromTheFrame()
{
    const QString key = QStringLiteral("uip/wizardgeometry");
    {
        VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(60, 40)), nullptr);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.m_buttonBox->button(QDialogButtonBox::Save)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        wizard.show();
        wizard.m_buttonBox->button(QDialogButtonBox::Cancel)->click();
    }
    QVERIFY(!VSettings(QStringLiteral("skins"), vorlyn::UserScope).contains(key));
    {
        VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(60, 40)), nullptr);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.setGeometry(QRect(QPoint(40, 30), QSize(640, 520)));
        QTRY_COMPARE(wizard.size(), QSize(640, 520));
        wizard.close();
    }
    QVERIFY(!VSettings(QStringLiteral("skins"), vorlyn::UserScope).value(key).toByteArray().isEmpty());
    VDesignSettingsPageUserInfoPanelWizard next(picture(QSize(60, 40)), nullptr);
    QCOMPARE(next.size(), QSize(640, 520));
}

void tst_VDesignSettingsPageUserInfoPanelWizard::previewPaintsTheFrameAndTheTint()
{
    VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(60, 40), Qt::white), nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.setPictureRect(QRectF(100, 150, 300, 200));
    // The frame reaches beyond the picture: the preview continues the picture as tiles.
    wizard.setClippingRect(QRectF(300, 300, 200, 80));
    const QImage image = wizard.grab().toImage();
    const QColor tinted(image.pixel(150, 200));
    QVERIFY(tinted.red() > 200 && tinted.green() < 160 && tinted.blue() < 160);
    QCOMPARE(QColor(image.pixel(320, 320)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(450, 360)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(299, 340)), QColor(Qt::red));
}

void tst_VDesignSettingsPageUserInfoPanelWizard::targetIsTheMainViewsHeader()
{
    // A white picture of four times the target size, shown at half its size, in a frame of
    // exactly the target size at the top left of the picture.
    auto framedPreview = [this](VDesignSettingsPageUserInfoPanelWizard &wizard) {
        wizard.resize(900, 500);
        wizard.show();
        if (!QTest::qWaitForWindowExposed(&wizard))
            return QImage();
        const QSize target = wizard.targetSize();
        wizard.setPictureRect(QRectF(20, 120, target.width() * 2, target.height() * 2));
        wizard.setClippingRect(QRectF(QPointF(20, 120), QSizeF(target)));
        return wizard.grab().toImage().copy(QRect(QPoint(20, 120), target));
    };
    // Inside the frame's outline.
    auto nonWhitePixels = [](const QImage &image) {
        int count = 0;
        for (int y = 3; y < image.height() - 3; ++y) {
            for (int x = 3; x < image.width() - 3; ++x)
                count += QColor(image.pixel(x, y)) != QColor(Qt::white) ? 1 : 0;
        }
        return count;
    };

    // Without a main view the header has its standard width and nothing drawn over the picture.
    {
        VDesignSettingsPageUserInfoPanelWizard wizard(picture(QSize(4 * 269, 288), Qt::white),
            nullptr);
        QCOMPARE(wizard.targetSize(), QSize(269, 72));
        const QImage preview = framedPreview(wizard);
        QCOMPARE(preview.size(), QSize(269, 72));
        QCOMPARE(nonWhitePixels(preview), 0);
    }

    QVERIFY(VBaseUserModel::initialize(QStringLiteral("720001")));
    const auto closeStore = qScopeGuard([] { VBaseUserModel::cleanup(); });
    auto window = std::make_unique<QWidget>();
    window->resize(412, 700);
    new QVBoxLayout(window.get());
    auto *view = new VorlynMainView(window.get());
    window->layout()->addWidget(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(VorlynMainView::instance(), view);
    VorlynUserInfoPanel *panel = view->userInfoPanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible() && panel->width() > 0);
    // The header is as wide as the view, not of the standard width.
    QVERIFY2(panel->width() != 269, qPrintable(QString::number(panel->width())));

    VDesignSettingsPageUserInfoPanelWizard wizard(
        picture(QSize(4 * panel->width(), 288), Qt::white), nullptr);
    QCOMPARE(wizard.targetSize(), QSize(panel->width(), 72));
    // The results are relative to that width: a frame of the header's width over a picture
    // shown at half its size gives the scaling 0.5.
    const QImage preview = framedPreview(wizard);
    QCOMPARE(preview.size(), QSize(panel->width(), 72));
    QVERIFY(qAbs(wizard.clippingScaling().width() - 0.5) < 1e-6);
    QVERIFY(qAbs(wizard.clippingScaling().height() - 0.5) < 1e-6);
    QCOMPARE(wizard.clippingOffset(), QPoint(0, 0));
    // The preview shows the header's own foreground over the picture, and only its foreground:
    // the header's background does not cover the picture.
    const int drawn = nonWhitePixels(preview);
    QVERIFY2(drawn > 0, "no foreground of the header in the preview");
    QVERIFY2(drawn < preview.width() * preview.height() / 2, qPrintable(QString::number(drawn)));

    wizard.close();
    window.reset();
    QCOMPARE(VorlynMainView::instance(), nullptr);
}

QTEST_MAIN(tst_VDesignSettingsPageUserInfoPanelWizard)
#include "tst_vdesignsettingspageuserinfopanelwizard.moc"
