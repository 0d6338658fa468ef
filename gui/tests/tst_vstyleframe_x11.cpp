#include "vpalette.h"
#include "vsexyback.h"
#include "vstyle.h"
#include "vstyleframe.h"
#include "vtestdaemon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorlyn;

// Under a real X server with a window manager: a window in the program's style with the styled
// frame, moved and resized through the window manager by pointer drags on its frame.
class tst_VStyleFrameX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void screenshotShowsTheStyledFrame();
    void dragOnTheCaptionMovesTheWindow();
    void dragOnTheCornerResizesTheWindow();

private:
    bool xdotool(const QStringList &arguments);
    void drag(QPoint from, QPoint to);

    VTestDaemon m_windowManager;
    QTemporaryDir m_folder { QDir::home().filePath(QStringLiteral("screenshots-XXXXXX")) };
    std::unique_ptr<VSexyBack> m_window;
};

bool tst_VStyleFrameX11::xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

void tst_VStyleFrameX11::drag(QPoint from, QPoint to)
{
    QVERIFY(xdotool(
        { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()) }));
    QTest::qWait(100);
    QVERIFY(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    QTest::qWait(200);
    const QPoint middle = (from + to) / 2;
    QVERIFY(xdotool(
        { QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()) }));
    QTest::qWait(100);
    QVERIFY(
        xdotool({ QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()) }));
    QTest::qWait(200);
    QVERIFY(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
}

void tst_VStyleFrameX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of the test runner");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    QVERIFY(m_folder.isValid());
    m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager.waitForStarted());
    QTest::qWait(1000); // openbox takes the screen

    QVERIFY(VStyle::init(QStringLiteral("heron")));
    VPalette::changeUsersChoice(QColor(30, 110, 190));
    QVERIFY(VStyleFrame::instance().isActive());

    m_window = std::make_unique<VSexyBack>(nullptr);
    m_window->setType(VStyle::VPE_NormalBack);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(new QLabel(QStringLiteral("A window in the program's style")));
    m_window->setWindowTitle(QStringLiteral("Heron"));
    m_window->resize(420, 300);
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QTest::qWait(500);
    QVERIFY(VStyleFrame::instance().isStyledWindow(m_window.get()));
}

void tst_VStyleFrameX11::cleanupTestCase()
{
    m_window.reset();
    m_windowManager.stop(3000);
}

// Checks one screenshot of the styled frame; returns what did not hold, or an empty text.
static QString styledFrameProblem(const QImage &image, const QWidget *window)
{
    const QRect g = window->frameGeometry();
    // Openbox puts no decoration of its own around the frameless window.
    if (g.size() != window->size())
        return QStringLiteral("the window manager decorated the window");
    const QPoint o = g.topLeft();

    // The rounded corner lets the desktop through; one pixel further in is the frame.
    const QColor desktop = image.pixelColor(o + QPoint(0, 0));
    if (image.pixelColor(o + QPoint(-5, 150)) != desktop)
        return QStringLiteral("the corner is not cut out");
    if (image.pixelColor(o + QPoint(6, 6)) == desktop)
        return QStringLiteral("no frame inside the corner");

    // The caption bar is tinted with the frame colour, not the window's background.
    const QColor caption = image.pixelColor(o + QPoint(200, 14));
    const QColor content = image.pixelColor(o + QPoint(200, 150));
    if (caption == desktop || caption == content)
        return QStringLiteral("no caption bar");
    // The caption buttons (close at the right) differ from the plain caption.
    const VStyleFrame::Geometry geometry = VStyleFrame::instance().geometryOf(window);
    const QRect close = VStyleFrame::closeButtonRect(geometry);
    if (!close.isValid() || image.pixelColor(o + close.center()) == caption)
        return QStringLiteral("no close button");
    // The title text darkens or lightens some pixels of the caption left of the buttons.
    for (int x = 30; x < 150; ++x) {
        if (image.pixelColor(o + QPoint(x, 14)) != caption)
            return QString();
    }
    return QStringLiteral("no title text");
}

void tst_VStyleFrameX11::screenshotShowsTheStyledFrame()
{
    // The window manager and the X server settle in their own time: look again until the
    // screen shows the frame, then keep that screenshot.
    QImage image;
    QString problem = QStringLiteral("no screenshot");
    QElapsedTimer waited;
    waited.start();
    while (!problem.isEmpty() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents();
        image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        problem = styledFrameProblem(image, m_window.get());
        if (!problem.isEmpty())
            QTest::qWait(100);
    }
    const QString path = m_folder.filePath(QStringLiteral("heron-frame.png"));
    QVERIFY(image.save(path));
    qInfo() << "screenshot saved as" << path;
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void tst_VStyleFrameX11::dragOnTheCaptionMovesTheWindow()
{
    const QPoint before = m_window->frameGeometry().topLeft();
    const QPoint grip = before + QPoint(200, 14);
    // A busy machine may lose the first synthetic drag; one more try tells a slow window
    // manager from a frame that does not move.
    for (int attempt = 0; attempt < 2 && m_window->frameGeometry().topLeft() == before; ++attempt) {
        drag(grip, grip + QPoint(60, 40));
        QTest::qWaitFor([&] { return m_window->frameGeometry().topLeft() != before; }, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_window->frameGeometry().topLeft() != before, 5000);
    const QPoint moved = m_window->frameGeometry().topLeft() - before;
    QVERIFY2(qAbs(moved.x() - 60) <= 2 && qAbs(moved.y() - 40) <= 2,
        qPrintable(QStringLiteral("moved by %1, %2").arg(moved.x()).arg(moved.y())));
}

void tst_VStyleFrameX11::dragOnTheCornerResizesTheWindow()
{
    const QSize before = m_window->size();
    // Inside the bottom-right corner area, clear of the rounded cut-out.
    const QPoint corner
        = m_window->frameGeometry().topLeft() + QPoint(before.width() - 10, before.height() - 3);
    for (int attempt = 0; attempt < 2 && m_window->size() == before; ++attempt) {
        drag(corner, corner + QPoint(50, 30));
        QTest::qWaitFor([&] { return m_window->size() != before; }, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_window->size() != before, 5000);
    QVERIFY(m_window->width() > before.width());
    QVERIFY(m_window->height() > before.height());
}

QTEST_MAIN(tst_VStyleFrameX11)
#include "tst_vstyleframe_x11.moc"
