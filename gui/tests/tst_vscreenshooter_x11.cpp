// The screenshot tool's real screen grab on an X server, compared with the picture that
// ImageMagick's import takes of the root window.

#include "screenshotfixture.h"
#include "vlinkbutton.h"
#include "vscreenshooter.h"
#include "vscreenshooterfullscreencutter.h"
#include "vsettings.h"

#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace screenshotfixture;

namespace {

// A window with a picture that no blank screen could match by chance.
class Pattern : public QWidget
{
public:
    Pattern()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); x += 4)
                painter.fillRect(x, y, 4, 1, QColor((x * 3) % 256, (y * 5) % 256, (x + y) % 256));
        }
    }
};

} // namespace

class tst_VScreenShooterX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void grabMatchesTheRootWindow_data();
    void grabMatchesTheRootWindow();
    void cutterTakesTheKeyboard();

private:
    QImage importRoot();

    QTemporaryDir m_folder;
    Pattern m_pattern;
};

void tst_VScreenShooterX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(registerPictures(m_folder.path()));
    m_pattern.setGeometry(100, 120, 320, 200);
    m_pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_pattern));
    QTest::qWait(200);
}

QImage tst_VScreenShooterX11::importRoot()
{
    const QString file = m_folder.filePath(QStringLiteral("root.png"));
    QFile::remove(file);
    QProcess import;
    import.start(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png24:") + file });
    if (!import.waitForFinished(30000) || import.exitCode() != 0) {
        qWarning() << "import failed:" << import.readAllStandardError();
        return QImage();
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void tst_VScreenShooterX11::grabMatchesTheRootWindow_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("whole desktop") << 0;
    QTest::newRow("delayed capture") << 1;
    QTest::newRow("after the now-button") << 2;
}

void tst_VScreenShooterX11::grabMatchesTheRootWindow()
{
    QFETCH(int, how);
    const QImage root = importRoot();
    QVERIFY(!root.isNull());
    QCOMPARE(root.size(), QSize(1280, 1024));
    // The pattern is on the screen, so the comparison means something.
    QCOMPARE(root.pixelColor(100 + 40, 120 + 10), QColor(120, 50, 50));

    QPixmap picture;
    if (how == 0) {
        picture = VScreenShooter::shootSimple();
    } else {
        Receiver receiver;
        VScreenShooter::shootDelayed(0, how == 2, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)),
            SLOT(soonScreenshotFailed()));
        if (how == 2) {
            QPointer<vorlyn::VLinkButton> button;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *link = qobject_cast<vorlyn::VLinkButton *>(widget))
                    button = link;
            }
            QVERIFY(button);
            QVERIFY(QTest::qWaitForWindowExposed(button));
            button->click();
        }
        QTRY_COMPARE(receiver.pictures.size(), 1);
        QCOMPARE(receiver.failures, 0);
        picture = receiver.pictures.first();
    }
    // The now-button is gone from the screen before the grab: the pictures match exactly.
    // Pixel by pixel: the file from import carries a colour space that the grab has not.
    const QImage grabbed = picture.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grabbed.size(), root.size());
    int differing = 0;
    for (int y = 0; y < root.height(); ++y) {
        for (int x = 0; x < root.width(); ++x)
            differing += grabbed.pixel(x, y) != root.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

void tst_VScreenShooterX11::cutterTakesTheKeyboard()
{
    vorlyn::VSettings(QStringLiteral("screenshot"), vorlyn::UserScope)
        .setValue(QStringLiteral("showhintdialog"), false);
    Receiver receiver;
    VScreenShooter::shootUserCutted(
        0, false, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)), SLOT(soonScreenshotFailed()));
    QPointer<VScreenShooter_FullscreenCutter> cutter;
    QTRY_VERIFY(
        (cutter = qobject_cast<VScreenShooter_FullscreenCutter *>(QApplication::activeWindow())));
    QCOMPARE(cutter->geometry(), QGuiApplication::primaryScreen()->geometry());
    QTest::mousePress(cutter, Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseMove(cutter, QPoint(200, 180));
    QTest::mouseRelease(cutter, Qt::LeftButton, {}, QPoint(419, 319));
    QTest::keyClick(cutter, Qt::Key_Return);
    QTRY_COMPARE(receiver.pictures.size(), 1);
    QCOMPARE(receiver.failures, 0);
    // The outlined part is the pattern window, as it was on the screen.
    QCOMPARE(receiver.pictures.first().toImage().convertToFormat(QImage::Format_RGB32),
        m_pattern.grab().toImage().convertToFormat(QImage::Format_RGB32));
    QTRY_VERIFY(cutter.isNull());
}

QTEST_MAIN(tst_VScreenShooterX11)
#include "tst_vscreenshooter_x11.moc"
