#include "vorlynutilities.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace vorlyn;

namespace {

class Closer : public QWidget
{
    Q_OBJECT

public:
    int regulatedCloses = 0;

public slots:
    void regulatedClose() { ++regulatedCloses; }
};

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The rows of an image that hold any pixel other than the background.
QList<int> paintedRows(const QImage &image, QRgb background)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                rows << y;
                break;
            }
        }
    }
    return rows;
}

} // namespace

class tst_VorlynUtilitiesFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void readFile();
    void writeFile_data();
    void writeFile();
    void createEmptyFile();
    void recursiveRemoveDirRemovesTheTree();
    void recursiveRemoveDirKeepsHiddenFilesAndSaysSo();
    void recursiveRemoveDirRemovesLinksNotTheirTargets();
    void versionFromTheVersionFile();
    void supportedImageFormats();
    void isSupportedImageFile_data();
    void isSupportedImageFile();
    void sizeOfPlainTextIgnoresTheWidth();
    void sizeOfRichTextWrapsAtTheWidth();
    void drawPlainTextInTheTextColour();
    void drawRichTextAlignedAtTheBottom();
    void drawRichTextCentredVertically();
    void escapeKeyClosesTheWidget();
    void escapeKeyCallsTheGivenSlot();
    void vectorLength_data();
    void vectorLength();
    void vectorAngle_data();
    void vectorAngle();
    void zeroVectorHasNoDirection();
    void sleepsBlockAtLeastTheTime();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_VorlynUtilitiesFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_VorlynUtilitiesFiles::cleanupTestCase()
{
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/version.vrs"));
}

void tst_VorlynUtilitiesFiles::readFile()
{
    writeBytes(path("data.bin"), QByteArray("a\0b\r\n", 5));
    QCOMPARE(VorlynUtilities::readFile(path("data.bin")), QByteArray("a\0b\r\n", 5));
    QCOMPARE(VorlynUtilities::readFile(path("missing")), QByteArray());
}

void tst_VorlynUtilitiesFiles::writeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("result");

    QTest::newRow("new file") << "new.txt" << QByteArray() << QByteArray("hello") << true;
    QTest::newRow("missing folders") << "a/b/c/new.txt" << QByteArray() << QByteArray("x") << true;
    QTest::newRow("old content replaced")
        << "old.txt" << QByteArray("a long old text") << QByteArray("new") << true;
    QTest::newRow("empty data") << "empty.txt" << QByteArray("old") << QByteArray() << false;
}

void tst_VorlynUtilitiesFiles::writeFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, data);
    QFETCH(bool, result);
    if (!before.isEmpty())
        writeBytes(path(name), before);

    QCOMPARE(VorlynUtilities::writeFile(path(name), data), result);
    QVERIFY(QFile::exists(path(name)));
    QCOMPARE(VorlynUtilities::readFile(path(name)), data);
}

void tst_VorlynUtilitiesFiles::createEmptyFile()
{
    writeBytes(path("full.txt"), "content");
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    {
        QFile file(path("full.txt"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QVERIFY(VorlynUtilities::createEmptyFile(path("full.txt")));
    QCOMPARE(QFileInfo(path("full.txt")).size(), 0);
    QVERIFY(QFileInfo(path("full.txt")).lastModified() > old);

    QVERIFY(VorlynUtilities::createEmptyFile(path("fresh.txt")));
    QCOMPARE(QFileInfo(path("fresh.txt")).size(), 0);

    QVERIFY(!VorlynUtilities::createEmptyFile(path("no/such/folder.txt")));
    QVERIFY(!QFileInfo::exists(path("no")));
}

void tst_VorlynUtilitiesFiles::recursiveRemoveDirRemovesTheTree()
{
    QVERIFY(VorlynUtilities::recursiveRemoveDir(QDir(path("missing"))));

    QVERIFY(QDir().mkpath(path("tree/a/b")));
    QVERIFY(QDir().mkpath(path("tree/empty")));
    writeBytes(path("tree/top.txt"), "1");
    writeBytes(path("tree/a/b/deep.txt"), "2");
    QVERIFY(VorlynUtilities::recursiveRemoveDir(QDir(path("tree"))));
    QVERIFY(!QFileInfo::exists(path("tree")));
}

void tst_VorlynUtilitiesFiles::recursiveRemoveDirKeepsHiddenFilesAndSaysSo()
{
    QVERIFY(QDir().mkpath(path("tree/sub")));
    writeBytes(path("tree/visible.txt"), "1");
    writeBytes(path("tree/sub/.hidden"), "2");
    writeBytes(path("tree/sub/other.txt"), "3");

    QVERIFY(!VorlynUtilities::recursiveRemoveDir(QDir(path("tree"))));
    QVERIFY(!QFileInfo::exists(path("tree/visible.txt")));
    QVERIFY(!QFileInfo::exists(path("tree/sub/other.txt")));
    QVERIFY(QFileInfo::exists(path("tree/sub/.hidden")));
}

void tst_VorlynUtilitiesFiles::recursiveRemoveDirRemovesLinksNotTheirTargets()
{
    QVERIFY(QDir().mkpath(path("elsewhere")));
    writeBytes(path("elsewhere/precious.txt"), "keep");
    writeBytes(path("file.txt"), "keep too");
    QVERIFY(QDir().mkpath(path("tree")));
    QVERIFY(QFile::link(path("elsewhere"), path("tree/folderlink")));
    QVERIFY(QFile::link(path("file.txt"), path("tree/filelink")));

    QVERIFY(VorlynUtilities::recursiveRemoveDir(QDir(path("tree"))));
    QVERIFY(!QFileInfo::exists(path("tree")));
    QCOMPARE(VorlynUtilities::readFile(path("elsewhere/precious.txt")), QByteArray("keep"));
    QCOMPARE(VorlynUtilities::readFile(path("file.txt")), QByteArray("keep too"));
}

void tst_VorlynUtilitiesFiles::versionFromTheVersionFile()
{
    // The valid text is cached for the life of the process, so the invalid files come first.
    const QString versionFile
        = QCoreApplication::applicationDirPath() + QStringLiteral("/version.vrs");
    QFile::remove(versionFile);
    QCOMPARE(VorlynUtilities::vorlynVersionString(), QStringLiteral("0.0.0.0"));
    QCOMPARE(VorlynUtilities::vorlynVersionNumber(), 0u);

    const QList<QByteArray> invalid { "2.5.0.255", "2.5.0", "1.2.3.4.5", "" };
    for (const QByteArray &text : invalid) {
        writeBytes(versionFile, text);
        QCOMPARE(VorlynUtilities::vorlynVersionString(), QStringLiteral("0.0.0.0"));
        QCOMPARE(VorlynUtilities::vorlynVersionNumber(), 0u);
    }

    writeBytes(versionFile, "2.5.0.12");
    QCOMPARE(VorlynUtilities::vorlynVersionString(), QStringLiteral("2.5.0.12"));
    QCOMPARE(VorlynUtilities::vorlynVersionNumber(), (2u << 24) | (5u << 16) | (0u << 8) | 12u);

    writeBytes(versionFile, "3.0.0.0"); // read once: a new file is not looked at
    QCOMPARE(VorlynUtilities::vorlynVersionString(), QStringLiteral("2.5.0.12"));
    QCOMPARE(VorlynUtilities::vorlynVersionNumber(), 0x0205000Cu);
}

void tst_VorlynUtilitiesFiles::supportedImageFormats()
{
    const QString filter = VorlynUtilities::supportedImageFormatsFilter();
    const QStringList patterns = filter.split(QLatin1Char(' '));
    QCOMPARE(patterns.size(), QImageReader::supportedImageFormats().size());
    QVERIFY(patterns.contains(QStringLiteral("*.png")));
    for (const QString &pattern : patterns) {
        QVERIFY2(pattern.startsWith(QStringLiteral("*.")), qPrintable(pattern));
        QCOMPARE(pattern, pattern.toLower());
    }
}

void tst_VorlynUtilitiesFiles::isSupportedImageFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("supported");

    QTest::newRow("capitals") << "PHOTO.PNG" << true;
    QTest::newRow("mixed case") << "/some/where/x.PnG" << true;
    QTest::newRow("last suffix counts") << "archive.png.txt" << false;
    QTest::newRow("no suffix") << "photo" << false;
    QTest::newRow("trailing point") << "photo." << false;
    if (QImageReader::supportedImageFormats().contains("jpg"))
        QTest::newRow("jpeg") << "PHOTO.JPG" << true;
}

void tst_VorlynUtilitiesFiles::isSupportedImageFile()
{
    QFETCH(QString, name);
    QFETCH(bool, supported);
    QCOMPARE(VorlynUtilities::isSupportedImageFile(QFileInfo(name)), supported);
}

void tst_VorlynUtilitiesFiles::sizeOfPlainTextIgnoresTheWidth()
{
    const QFont font;
    const QString line
        = QStringLiteral("a rather long line of plain text that would wrap somewhere");
    const QSize narrow = VorlynUtilities::sizeOfHtmlText(line, font, Qt::AlignLeft, 10);
    const QSize wide = VorlynUtilities::sizeOfHtmlText(line, font, Qt::AlignLeft, 5000);
    QCOMPARE(narrow, wide);
    QCOMPARE(narrow.height(), QFontMetrics(font).height());
    QVERIFY(narrow.width() > 10);

    const QSize twoLines = VorlynUtilities::sizeOfHtmlText(
        QStringLiteral("first line\nsecond"), font, Qt::AlignLeft, 10);
    QCOMPARE(twoLines.height(), QFontMetrics(font).lineSpacing() + QFontMetrics(font).height());
}

void tst_VorlynUtilitiesFiles::sizeOfRichTextWrapsAtTheWidth()
{
    const QFont font;
    const QString html
        = QStringLiteral("<b>bold</b> words that are many, and more words after them");
    const QSize unwrapped = VorlynUtilities::sizeOfHtmlText(html, font, Qt::AlignLeft, -1);
    const QSize wrapped = VorlynUtilities::sizeOfHtmlText(html, font, Qt::AlignLeft, 80);
    QCOMPARE(wrapped.width(), 80);
    QVERIFY(wrapped.height() > 2 * unwrapped.height());
    QVERIFY(unwrapped.width() > 80);
    QVERIFY(unwrapped.height() < 3 * QFontMetrics(font).height());
}

void tst_VorlynUtilitiesFiles::drawPlainTextInTheTextColour()
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPalette palette;
    palette.setColor(QPalette::Text, Qt::red);
    {
        QPainter painter(&image);
        painter.setPen(Qt::blue);
        VorlynUtilities::drawHtmlText(&painter, QStringLiteral("MMMM"), QRect(0, 0, 200, 60),
            Qt::AlignLeft | Qt::AlignTop, palette);
        QCOMPARE(painter.pen().color(), QColor(Qt::blue)); // the painter is restored
    }
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).blue() < 100
                && image.pixel(x, y) != qRgb(255, 255, 255);
    }
    QVERIFY(red);
}

void tst_VorlynUtilitiesFiles::drawRichTextAlignedAtTheBottom()
{
    // A document much taller than the rectangle: with bottom alignment its upper part is drawn
    // above the rectangle.
    QImage image(200, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect rect(0, 300, 200, 40);
    const QString html = QStringLiteral("<p>one</p><p>two</p><p>three</p><p>four</p><p>five</p>");
    {
        QPainter painter(&image);
        VorlynUtilities::drawHtmlText(
            &painter, html, rect, Qt::AlignLeft | Qt::AlignBottom, QPalette());
    }
    const QList<int> rows = paintedRows(image, qRgb(255, 255, 255));
    QVERIFY(!rows.isEmpty());
    QVERIFY2(rows.first() < rect.top(), qPrintable(QString::number(rows.first())));
    QVERIFY(rows.last() <= rect.bottom());
}

void tst_VorlynUtilitiesFiles::drawRichTextCentredVertically()
{
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect rect(0, 0, 200, 300);
    {
        QPainter painter(&image);
        VorlynUtilities::drawHtmlText(&painter, QStringLiteral("<b>MMM</b>"), rect,
            Qt::AlignLeft | Qt::AlignVCenter, QPalette());
    }
    const QList<int> rows = paintedRows(image, qRgb(255, 255, 255));
    QVERIFY(!rows.isEmpty());
    QVERIFY2(rows.first() > 100 && rows.last() < 200,
        qPrintable(QStringLiteral("%1..%2").arg(rows.first()).arg(rows.last())));
}

void tst_VorlynUtilitiesFiles::escapeKeyClosesTheWidget()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    VorlynUtilities::closeViaEscKey(nullptr); // nothing happens

    QWidget widget;
    VorlynUtilities::closeViaEscKey(&widget);
    widget.show();
    QApplication::setActiveWindow(&widget);
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    QTest::keyClick(&widget, Qt::Key_Escape);
    QTRY_VERIFY(!widget.isVisible());
}

void tst_VorlynUtilitiesFiles::escapeKeyCallsTheGivenSlot()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    Closer widget;
    VorlynUtilities::closeViaEscKey(&widget, SLOT(regulatedClose()));
    widget.show();
    QApplication::setActiveWindow(&widget);
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    QTest::keyClick(&widget, Qt::Key_Escape);
    QTRY_COMPARE(widget.regulatedCloses, 1);
    QVERIFY(widget.isVisible());
}

void tst_VorlynUtilitiesFiles::vectorLength_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("length");

    QTest::newRow("3-4-5") << QPointF(0, 0) << QPointF(3, 4) << 5.0;
    QTest::newRow("negative") << QPointF(0, 0) << QPointF(-3, -4) << 5.0;
    QTest::newRow("between points") << QPointF(1, 1) << QPointF(4, 5) << 5.0;
    QTest::newRow("fraction") << QPointF(0.5, 0) << QPointF(0, 0) << 0.5;
    QTest::newRow("zero") << QPointF(2, 2) << QPointF(2, 2) << 0.0;
}

void tst_VorlynUtilitiesFiles::vectorLength()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, length);
    QCOMPARE(VorlynUtilities::vectorLength2d(from, to), length);
    QCOMPARE(VorlynUtilities::vectorLength2d(to - from), length);
    if (from.toPoint() == from && to.toPoint() == to) {
        QCOMPARE(VorlynUtilities::vectorLength2d(from.toPoint(), to.toPoint()), length);
        QCOMPARE(VorlynUtilities::vectorLength2d((to - from).toPoint()), length);
    }
}

void tst_VorlynUtilitiesFiles::vectorAngle_data()
{
    QTest::addColumn<QPoint>("vector");
    QTest::addColumn<double>("degrees");

    QTest::newRow("right") << QPoint(1, 0) << 0.0;
    QTest::newRow("up right") << QPoint(1, -1) << 45.0;
    QTest::newRow("up") << QPoint(0, -1) << 90.0;
    QTest::newRow("up left") << QPoint(-1, -1) << 135.0;
    QTest::newRow("left") << QPoint(-1, 0) << 180.0;
    QTest::newRow("down left") << QPoint(-1, 1) << 225.0;
    QTest::newRow("down") << QPoint(0, 1) << 270.0;
    QTest::newRow("down right") << QPoint(1, 1) << 315.0;
    QTest::newRow("long") << QPoint(-20, 0) << 180.0;
}

void tst_VorlynUtilitiesFiles::vectorAngle()
{
    QFETCH(QPoint, vector);
    QFETCH(double, degrees);
    QVERIFY(qFuzzyCompare(1.0 + VorlynUtilities::vectorAngle2d(vector), 1.0 + degrees));
    QVERIFY(qFuzzyCompare(1.0 + VorlynUtilities::vectorAngle2d(QPointF(vector)), 1.0 + degrees));
    const QPoint from(10, -7);
    QVERIFY(
        qFuzzyCompare(1.0 + VorlynUtilities::vectorAngle2d(from, from + vector), 1.0 + degrees));
    QVERIFY(
        qFuzzyCompare(1.0 + VorlynUtilities::vectorAngle2d(QPointF(from), QPointF(from + vector)),
            1.0 + degrees));
}

void tst_VorlynUtilitiesFiles::zeroVectorHasNoDirection()
{
    QVERIFY(std::isnan(VorlynUtilities::vectorAngle2d(QPoint(0, 0))));
    QVERIFY(std::isnan(VorlynUtilities::vectorAngle2d(QPointF(3, 3), QPointF(3, 3))));
}

void tst_VorlynUtilitiesFiles::sleepsBlockAtLeastTheTime()
{
    QElapsedTimer timer;
    timer.start();
    VorlynUtilities::msleep(20);
    QVERIFY(timer.elapsed() >= 20);
    timer.restart();
    VorlynUtilities::usleep(5000);
    QVERIFY(timer.nsecsElapsed() >= 5000000);
}

QTEST_MAIN(tst_VorlynUtilitiesFiles)
#include "tst_vorlynutilitiesfiles.moc"
