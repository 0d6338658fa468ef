#include "skintestutil.h"

#include "vbaseusermodel.h"
#include "vcontactavatar.h"
#include "vcontactavatarpicturesignaler.h"
#include "vcontactavatarzoom.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

using namespace vorlyn;

// The contact picture widget, its static drawing and its zoom popup, with pictures from a
// resource pack built by the test and contacts in a real store.
class tst_VContactAvatar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void frameGageAtFirstShowing_data();
    void frameGageAtFirstShowing();
    void replacementPictureBySize_data();
    void replacementPictureBySize();
    void contactWithoutPictureShowsScaledDefault();
    void fixedDrawingNeedsOneVerticalAndOneHorizontalFlag();
    void fixedDrawingNeverScales();
    void disabledLookVeilsAndHidesTheMark();
    void toolBarLookDrawsItsBox();
    void toolTipOfTheContact();
    void clickNeedsAPressOnTheWidget();
    void invalidReplacementPicturesParkTheContact();
    void dropStoresTheFirstImageFile();
    void fileThatIsNoPictureKeepsThePicture();
    void contextMenuRemovesThePicture();
    void zoomOpensOnlyWithSomethingToShow();
    void zoomPopupIsASquareAroundThePicture();
    void zoomPopupMovesToTheFirstPlaceOnScreen();
    void zoomPopupTakesALatePicture();
    void zoomPopupClosesAfterItsTimeout();

private:
    static QByteArray png(const QColor &color, QSize size = QSize(24, 24));
    static QPixmap pixmap(const QColor &color, QSize size)
    {
        return QPixmap::fromImage(image(color, size));
    }
    static QImage image(const QColor &color, QSize size)
    {
        QImage result(size, QImage::Format_ARGB32);
        result.fill(color);
        return result;
    }
    static QImage render(const VContact &contact, QSize size, bool stretch, bool framed,
        bool zoomMark, Qt::Alignment alignment, const QPixmap &small, const QPixmap &middle,
        const QPixmap &large, VContactAvatar::VContactAvatarType type, bool enabled = true);
    static QList<VContactAvatarZoom *> openPopups();

    QTemporaryDir m_dir;
    VContact m_anna;
};

QByteArray tst_VContactAvatar::png(const QColor &color, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image(color, size).save(&buffer, "PNG");
    return bytes;
}

QImage tst_VContactAvatar::render(const VContact &contact, QSize size, bool stretch, bool framed,
    bool zoomMark, Qt::Alignment alignment, const QPixmap &small, const QPixmap &middle,
    const QPixmap &large, VContactAvatar::VContactAvatarType type, bool enabled)
{
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
    painter.setPen(Qt::cyan);
    VContactAvatar::draw(contact, &painter, QRect(QPoint(0, 0), size), stretch, framed, zoomMark, 2,
        false, alignment, small, middle, large, type, enabled);
    // The painter is left as it was found.
    if (painter.pen().color() != QColor(Qt::cyan))
        qWarning("draw changed the painter");
    painter.end();
    return canvas;
}

QList<VContactAvatarZoom *> tst_VContactAvatar::openPopups()
{
    QList<VContactAvatarZoom *> popups;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *popup = qobject_cast<VContactAvatarZoom *>(widget))
            popups << popup;
    }
    return popups;
}

void tst_VContactAvatar::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect|draw changed")));
    QMap<QString, QByteArray> files;
    const int sizes[] = { 16, 24, 26, 32, 48, 56, 64, 78, 90, 100, 128 };
    for (int size : sizes)
        files.insert(QStringLiteral("userpic-%1x%1.png").arg(size),
            png(QColor(0, size, 0), QSize(size, size)));
    files.insert(QStringLiteral("zoom+-24x24.png"), png(Qt::blue, QSize(10, 10)));
    files.insert(QStringLiteral("toolbar_schatten_Userbild.png"), png(Qt::gray, QSize(4, 4)));
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("avatar"), files);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
}

void tst_VContactAvatar::init()
{
    static int user = 8400;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    QVERIFY(m_anna.isValid());
}

void tst_VContactAvatar::cleanup()
{
    qDeleteAll(openPopups());
    VBaseUserModel::cleanup();
}

void tst_VContactAvatar::frameGageAtFirstShowing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("setBefore");
    QTest::addColumn<int>("expected");
    QTest::newRow("48 x 48 keeps 2") << QSize(48, 48) << 0 << 2;
    QTest::newRow("80 x 60 gets 4") << QSize(80, 60) << 0 << 4;
    QTest::newRow("60 x 74 gets 4") << QSize(60, 74) << 0 << 4;
    QTest::newRow("set explicitly before") << QSize(80, 60) << 3 << 3;
}

void tst_VContactAvatar::frameGageAtFirstShowing()
{
    QFETCH(QSize, size);
    QFETCH(int, setBefore);
    QFETCH(int, expected);
    VContactAvatar avatar;
    avatar.setFixedSize(size);
    if (setBefore)
        avatar.setFrameGage(setBefore);
    avatar.show();
    QCOMPARE(avatar.frameGage(), expected);
}

void tst_VContactAvatar::replacementPictureBySize_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("500: large") << 500 << QColor(Qt::blue);
    QTest::newRow("120: middle") << 120 << QColor(Qt::red);
    QTest::newRow("60: small") << 60 << QColor(Qt::yellow);
}

void tst_VContactAvatar::replacementPictureBySize()
{
    QFETCH(int, side);
    QFETCH(QColor, expected);
    const QImage canvas
        = render(m_anna, QSize(side, side), true, true, false, Qt::AlignLeft | Qt::AlignTop,
            pixmap(Qt::yellow, QSize(10, 10)), pixmap(Qt::red, QSize(10, 10)),
            pixmap(Qt::blue, QSize(10, 10)), VContactAvatar::avtStandard);
    QCOMPARE(canvas.pixelColor(side / 2, side / 2), expected);
    // Framed: the outline in the palette's Mid colour, white inside, the picture inset by 2.
    QCOMPARE(
        canvas.pixelColor(0, side / 2).rgb(), QApplication::palette().color(QPalette::Mid).rgb());
    QCOMPARE(canvas.pixelColor(1, side / 2), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(2, side / 2), expected);
}

void tst_VContactAvatar::contactWithoutPictureShowsScaledDefault()
{
    const QImage canvas = render(m_anna, QSize(30, 30), true, true, false,
        Qt::AlignLeft | Qt::AlignTop, {}, {}, {}, VContactAvatar::avtStandard);
    // ":/userpic-24x24.png" scaled to the 26 x 26 inside the frame.
    QCOMPARE(canvas.pixelColor(2, 2), QColor(0, 24, 0));
    QCOMPARE(canvas.pixelColor(27, 27), QColor(0, 24, 0));
    QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::white));
}

void tst_VContactAvatar::fixedDrawingNeedsOneVerticalAndOneHorizontalFlag()
{
    for (Qt::Alignment alignment : { Qt::Alignment(Qt::AlignLeft), Qt::Alignment(Qt::AlignTop),
             Qt::Alignment(Qt::AlignLeft | Qt::AlignRight | Qt::AlignTop) }) {
        const QImage canvas = render(m_anna, QSize(64, 64), false, true, false, alignment, {}, {},
            {}, VContactAvatar::avtStandard);
        QImage untouched(QSize(64, 64), QImage::Format_ARGB32);
        untouched.fill(Qt::magenta);
        QCOMPARE(canvas, untouched);
    }
    const QImage centred = render(m_anna, QSize(64, 64), false, false, false,
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignJustify, {}, {}, {},
        VContactAvatar::avtStandard);
    // S = 64 unframed: the 64-pixel default picture fills the widget.
    QCOMPARE(centred.pixelColor(0, 0), QColor(0, 64, 0));
    QCOMPARE(centred.pixelColor(63, 63), QColor(0, 64, 0));
}

void tst_VContactAvatar::fixedDrawingNeverScales()
{
    // A 100 x 60 picture in a 64-pixel widget keeps its size and overflows.
    const QImage canvas
        = render(m_anna, QSize(64, 64), false, false, false, Qt::AlignLeft | Qt::AlignTop,
            pixmap(Qt::red, QSize(100, 60)), {}, {}, VContactAvatar::avtStandard);
    QCOMPARE(canvas.pixelColor(63, 55), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(10, 10), QColor(Qt::magenta));
}

void tst_VContactAvatar::disabledLookVeilsAndHidesTheMark()
{
    const QPixmap small = pixmap(Qt::black, QSize(10, 10));
    const QImage enabled = render(m_anna, QSize(40, 40), true, false, true,
        Qt::AlignLeft | Qt::AlignTop, small, {}, {}, VContactAvatar::avtStandard, true);
    QCOMPARE(enabled.pixelColor(2, 37), QColor(Qt::blue)); // the zoom mark, lower left
    QCOMPARE(enabled.pixelColor(20, 20), QColor(Qt::black));
    const QImage disabled = render(m_anna, QSize(40, 40), true, false, true,
        Qt::AlignLeft | Qt::AlignTop, small, {}, {}, VContactAvatar::avtStandard, false);
    QCOMPARE(disabled.pixelColor(2, 37).blue(), disabled.pixelColor(2, 37).red());
    QVERIFY(qAbs(disabled.pixelColor(20, 20).red() - 128) <= 2);
}

void tst_VContactAvatar::toolBarLookDrawsItsBox()
{
    const QImage canvas = render(m_anna, QSize(42, 31), false, true, false,
        Qt::AlignLeft | Qt::AlignTop, {}, {}, {}, VContactAvatar::avtToolBar);
    QCOMPARE(canvas.pixelColor(10, 5), QColor(223, 223, 223));
    QCOMPARE(canvas.pixelColor(20, 0), QColor(156, 156, 156));
    QCOMPARE(canvas.pixelColor(11, 1), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(25, 15), QColor(0, 26, 0)); // ":/userpic-26x26.png"
}

void tst_VContactAvatar::toolTipOfTheContact()
{
    QVERIFY(m_anna.setNickname(QStringLiteral("<b>Eve</b> & co")));
    VContactAvatar avatar;
    avatar.resize(40, 40);
    avatar.setContact(m_anna);
    avatar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&avatar));

    QHelpEvent own(QEvent::ToolTip, QPoint(5, 5), avatar.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&avatar, &own));
    // The nickname comes from another user: shown escaped, beside the default picture.
    QVERIFY(QToolTip::text().contains(QLatin1String("&lt;b&gt;Eve&lt;/b&gt;&nbsp;&amp;&nbsp;co")));
    QVERIFY(QToolTip::text().contains(QLatin1String("userpic-32x32.png")));

    const QString table = QStringLiteral("<table><tr><td>as it is</td></tr></table>");
    avatar.setToolTip(table);
    QHelpEvent given(QEvent::ToolTip, QPoint(5, 5), avatar.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&avatar, &given));
    QCOMPARE(QToolTip::text(), table);
    QToolTip::hideText();
}

void tst_VContactAvatar::clickNeedsAPressOnTheWidget()
{
    VContactAvatar avatar;
    avatar.resize(40, 40);
    QSignalSpy clicked(&avatar, &VContactAvatar::signalOnClicked);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
        avatar.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&avatar, &release);
    QCOMPARE(clicked.size(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), avatar.mapToGlobal(QPointF(5, 5)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&avatar, &press);
    QApplication::sendEvent(&avatar, &release);
    QCOMPARE(clicked.size(), 1);
    // Not under the mouse: nothing to zoom into.
    QVERIFY(openPopups().isEmpty());
    QApplication::sendEvent(&avatar, &release);
    QCOMPARE(clicked.size(), 1);
}

void tst_VContactAvatar::invalidReplacementPicturesParkTheContact()
{
    VContactAvatar avatar;
    avatar.setContact(m_anna);
    avatar.setReplacementPictures(pixmap(Qt::red, QSize(8, 8)), {}, {});
    avatar.setInvalidReplacementPictures();
    QCOMPARE(avatar.contact(), m_anna);
    QVERIFY(!avatar.m_contact.isValid());
    QVERIFY(avatar.m_smallReplacement.isNull());
    avatar.setReplacementPictures(pixmap(Qt::red, QSize(8, 8)), {}, {});
    QCOMPARE(avatar.m_contact, m_anna);
    QVERIFY(!avatar.m_parkedContact.isValid());
    avatar.resetReplacementPictures();
    QVERIFY(avatar.m_smallReplacement.isNull());
}

void tst_VContactAvatar::dropStoresTheFirstImageFile()
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    const QString second = dir.filePath(QStringLiteral("other.png"));
    for (const auto &[file, bytes] : { std::pair { text, QByteArray("no picture") },
             std::pair { picture, png(Qt::red, QSize(40, 40)) },
             std::pair { second, png(Qt::blue, QSize(40, 40)) } }) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    VContactAvatar avatar;
    QMimeData data;
    data.setUrls({ QUrl(QStringLiteral("https://example.org/x.png")), QUrl::fromLocalFile(text),
        QUrl::fromLocalFile(picture), QUrl::fromLocalFile(second) });
    // No contact: nothing is taken.
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&avatar, &refused);
    QVERIFY(!refused.isAccepted());

    avatar.setContact(m_anna);
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&avatar, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&avatar, &drop);
    const QPixmap stored = m_anna.picture();
    QVERIFY(!stored.isNull());
    QVERIFY(stored.toImage().pixelColor(20, 20).red() > 200);
    QVERIFY(stored.toImage().pixelColor(20, 20).blue() < 50);
}

void tst_VContactAvatar::fileThatIsNoPictureKeepsThePicture()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile good(picture);
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(png(Qt::red, QSize(40, 40)));
    good.close();
    QFile bad(broken);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG\r\n\x1a\n but nothing more");
    bad.close();
    VContactAvatar avatar;
    avatar.setContact(m_anna);
    avatar.storePictureFromFile(picture);
    const QImage before = m_anna.picture().toImage();
    QVERIFY(!before.isNull());
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("Cannot read the chosen file")));
    avatar.storePictureFromFile(broken);
    QCOMPARE(m_anna.picture().toImage(), before);
}

void tst_VContactAvatar::contextMenuRemovesThePicture()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red, QSize(40, 40)));
    file.close();
    VContactAvatar avatar;
    avatar.setContact(m_anna);
    avatar.storePictureFromFile(picture);
    QVERIFY(!m_anna.picture().isNull());
    QCOMPARE(avatar.m_changeAction->text(), QStringLiteral("Change Avatar"));
    QCOMPARE(avatar.m_removeAction->text(), QStringLiteral("Remove Avatar"));
    avatar.m_removeAction->trigger();
    QVERIFY(m_anna.picture().isNull());
    QVERIFY(m_anna.smallPicture().isNull());
}

void tst_VContactAvatar::zoomOpensOnlyWithSomethingToShow()
{
    VContactAvatar::zoom(m_anna, nullptr, QRect(10, 10, 20, 20), QPixmap(), nullptr, -1);
    VContactAvatar::zoom(VContact(-1), nullptr, QRect(10, 10, 20, 20), QPixmap(), nullptr, -1);
    QVERIFY(openPopups().isEmpty());
    VContactAvatarPictureSignaler signaler;
    QSignalSpy needed(&signaler, &VContactAvatarPictureSignaler::signalOnPictureNeeded);
    VContactAvatar::zoom(m_anna, nullptr, QRect(10, 10, 20, 20), QPixmap(), &signaler, -1);
    QCOMPARE(openPopups().size(), 1);
    QCOMPARE(needed.size(), 1);
}

void tst_VContactAvatar::zoomPopupIsASquareAroundThePicture()
{
    VContactAvatar::zoom(VContact(-1), nullptr, QRect(100, 100, 20, 20),
        pixmap(Qt::red, QSize(100, 60)), nullptr, -1);
    const QList<VContactAvatarZoom *> popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->size(), QSize(108, 108));
    QVERIFY(!popups.first()->m_loading);
    QImage shown(108, 108, QImage::Format_ARGB32);
    shown.fill(Qt::magenta);
    QPainter painter(&shown);
    VContactAvatarZoom::draw(VContact(-1), &painter, shown.rect(), pixmap(Qt::red, QSize(100, 60)));
    painter.end();
    QCOMPARE(shown.pixelColor(0, 0).rgb(), QApplication::palette().color(QPalette::Mid).rgb());
    QCOMPARE(shown.pixelColor(107, 107).rgb(), QApplication::palette().color(QPalette::Mid).rgb());
    QCOMPARE(shown.pixelColor(3, 10), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(54, 54), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(54, 24), QColor(Qt::red)); // top at (108 - 60) / 2 = 24
    QCOMPARE(shown.pixelColor(54, 23), QColor(Qt::white));
}

void tst_VContactAvatar::zoomPopupMovesToTheFirstPlaceOnScreen()
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(a.width() > 300 && a.height() > 300);
    // Near the right edge the popup cannot start at the origin's left: it ends at its right.
    const QRect origin(QPoint(a.right() - 79, a.top() + 100), QSize(64, 64));
    VContactAvatar::zoom(
        VContact(-1), nullptr, origin, pixmap(Qt::red, QSize(200, 200)), nullptr, -1);
    QList<VContactAvatarZoom *> popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->pos(), QPoint(origin.right() - 208, origin.top()));
    qDeleteAll(popups);

    // A popup that fits nowhere strictly inside is centred.
    const int side = std::min(a.width(), a.height()) - 8;
    VContactAvatar::zoom(VContact(-1), nullptr, a, pixmap(Qt::red, QSize(side, side)), nullptr, -1);
    popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(
        popups.first()->pos(), a.center() - QRect(QPoint(0, 0), popups.first()->size()).center());
}

void tst_VContactAvatar::zoomPopupTakesALatePicture()
{
    VContactAvatarPictureSignaler signaler;
    VContactAvatar::zoom(VContact(-1), nullptr, QRect(100, 100, 20, 20), QPixmap(), &signaler, -1);
    QList<VContactAvatarZoom *> popups = openPopups();
    QCOMPARE(popups.size(), 1);
    VContactAvatarZoom *popup = popups.first();
    QVERIFY(popup->m_loading);
    QCOMPARE(popup->size(), QSize(408, 408));
    signaler.signalize(QPixmap());
    QVERIFY(popup->m_loading);
    signaler.signalize(pixmap(Qt::red, QSize(50, 70)));
    QVERIFY(!popup->m_loading);
    QVERIFY(!popup->m_movie);
    QCOMPARE(popup->size(), QSize(78, 78));
}

void tst_VContactAvatar::zoomPopupClosesAfterItsTimeout()
{
    VContactAvatar::zoom(VContact(-1), nullptr, QRect(100, 100, 20, 20),
        pixmap(Qt::red, QSize(50, 50)), nullptr, 100);
    QCOMPARE(openPopups().size(), 1);
    QTRY_VERIFY(openPopups().isEmpty());
}

QTEST_MAIN(tst_VContactAvatar)
#include "tst_vcontactavatar.moc"
