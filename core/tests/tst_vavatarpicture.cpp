#include "vavatarpicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QtTest>

using namespace vorlyn;

// Pictures made by the test, results checked with ImageMagick's identify. The large-avatar
// limits are read once per process from the start parameters, so those cases run in a child
// started with the parameters on its command line.
class tst_VAvatarPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void passesSmallJpegThroughUnchanged();
    void reencodesLargePictures_data();
    void reencodesLargePictures();
    void makesThumbnails_data();
    void makesThumbnails();
    void middlePictureIsJpegBytes();
    void convertsPixmapsToBytesAndBack();
    void rejectsBytesThatAreNoPicture();

private:
    struct Identity
    {
        QString format;
        int width = 0;
        int height = 0;
        int quality = 0;
    };
    Identity identify(const QByteArray &bytes);
    QByteArray runLarge(const QByteArray &input, const QStringList &parameters);
    QString m_identify;
};

namespace {

// Noise does not compress, so sizes and qualities matter.
QImage noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

QImage harshNoise(int width, int height, quint32 seed)
{
    QImage image = noise(width, height, seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(qRed(line[x]) & 0x80 ? 255 : 0, qGreen(line[x]) & 0x80 ? 255 : 0,
                qBlue(line[x]) & 0x80 ? 255 : 0);
    }
    return image;
}

QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

void tst_VAvatarPicture::initTestCase()
{
    m_identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    QVERIFY2(!m_identify.isEmpty(), "ImageMagick's identify is missing");
}

tst_VAvatarPicture::Identity tst_VAvatarPicture::identify(const QByteArray &bytes)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(bytes);
    file.flush();
    QProcess process;
    process.start(
        m_identify, { QStringLiteral("-format"), QStringLiteral("%m %w %h %Q"), file.fileName() });
    process.waitForFinished(30000);
    const QStringList fields
        = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char(' '));
    return { fields.value(0), fields.value(1).toInt(), fields.value(2).toInt(),
        fields.value(3).toInt() };
}

QByteArray tst_VAvatarPicture::runLarge(const QByteArray &input, const QStringList &parameters)
{
    QTemporaryFile in;
    if (!in.open())
        return "no input file";
    in.write(input);
    in.flush();
    const QString out = in.fileName() + QStringLiteral(".out");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        QStringList { QStringLiteral("--child-large"), in.fileName(), out } + parameters);
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return "child failed";
    QFile result(out);
    result.open(QIODevice::ReadOnly);
    const QByteArray bytes = result.readAll();
    result.remove();
    return bytes;
}

void tst_VAvatarPicture::passesSmallJpegThroughUnchanged()
{
    // 300 by 200 and below the byte limit: the very bytes come back.
    QByteArray jpeg;
    for (int quality = 95; quality > 0 && (jpeg.isEmpty() || jpeg.size() >= 102400); quality -= 5)
        jpeg = encode(noise(300, 200, 1), "JPEG", quality);
    QVERIFY(jpeg.size() > 40000 && jpeg.size() < 102400);
    QCOMPARE(VAvatarPicture::createLargePixmap(jpeg), jpeg);
}

void tst_VAvatarPicture::reencodesLargePictures_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("quality"); // 0: the first of 60, 55, ... that fits the limit

    const QByteArray png = encode(noise(300, 200, 2).scaled(300, 200), "PNG");
    // Full-swing noise in blocks of two by two pixels: scaling to half keeps it, so the encoding
    // stays large.
    const QByteArray bigJpeg = encode(harshNoise(400, 300, 3).scaled(800, 600), "JPEG", 100);
    QTest::newRow("PNG is re-encoded at 60") << png << QStringList() << 300 << 200 << 60;
    QTest::newRow("large JPEG is scaled down") << bigJpeg << QStringList() << 400 << 300 << 0;
    QTest::newRow("quality falls until the size fits")
        << bigJpeg << QStringList { "--avatarmaxsize", "40000" } << 400 << 300 << 0;
    QTest::newRow("quality parameter")
        << png << QStringList { "--avatarmaxquality", "30" } << 300 << 200 << 30;
    QTest::newRow("quality 0 is out of range")
        << png << QStringList { "--avatarmaxquality", "0" } << 300 << 200 << 60;
    QTest::newRow("quality 101 is out of range")
        << png << QStringList { "--avatarmaxquality", "101" } << 300 << 200 << 60;
    QTest::newRow("quality not a number")
        << png << QStringList { "--avatarmaxquality", "3x" } << 300 << 200 << 60;
    QTest::newRow("dimension parameter")
        << png << QStringList { "--avatarmaxdimension", "150" } << 150 << 100 << 60;
    QTest::newRow("small JPEG over a smaller dimension")
        << encode(noise(300, 150, 4), "JPEG", 50) << QStringList { "--avatarmaxdimension", "100" }
        << 100 << 50 << 60;
    QTest::newRow("nothing fits") << png << QStringList { "--avatarmaxsize", "1" } << 0 << 0 << -1;
}

void tst_VAvatarPicture::reencodesLargePictures()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, parameters);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, quality);
    const QByteArray result = runLarge(input, parameters);
    if (quality < 0) {
        QCOMPARE(result, QByteArray());
        return;
    }
    const int limit = parameters.contains(QStringLiteral("--avatarmaxsize"))
        ? parameters.value(parameters.indexOf(QStringLiteral("--avatarmaxsize")) + 1).toInt()
        : 102400;
    QVERIFY(result.size() > 0 && result.size() < limit);
    const Identity id = identify(result);
    QCOMPARE(id.format, QStringLiteral("JPEG"));
    QCOMPARE(id.width, width);
    QCOMPARE(id.height, height);
    if (quality > 0) {
        QCOMPARE(id.quality, quality);
        return;
    }
    // The first quality of the series whose encoding stays below the limit, byte for byte.
    QImage decoded;
    QVERIFY(decoded.loadFromData(input));
    const QImage thumbnail
        = decoded.scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray expected;
    int chosen = 60;
    for (; chosen >= 0; chosen -= 5) {
        expected = encode(thumbnail, "JPEG", chosen);
        if (expected.size() < limit)
            break;
    }
    QVERIFY(chosen >= 0);
    if (limit < 102400)
        QVERIFY2(chosen < 60, "the fixture should fit only at a lower quality");
    QCOMPARE(result, expected);
}

void tst_VAvatarPicture::makesThumbnails_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("keepSmaller");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("small is enlarged") << QSize(20, 10) << 48 << false << QSize(48, 24);
    QTest::newRow("small is kept") << QSize(20, 10) << 48 << true << QSize(20, 10);
    QTest::newRow("exact size kept") << QSize(48, 30) << 48 << true << QSize(48, 30);
    QTest::newRow("large portrait shrinks") << QSize(300, 600) << 100 << true << QSize(50, 100);
    QTest::newRow("large landscape shrinks") << QSize(640, 480) << 100 << false << QSize(100, 75);
}

void tst_VAvatarPicture::makesThumbnails()
{
    QFETCH(QSize, source);
    QFETCH(int, size);
    QFETCH(bool, keepSmaller);
    QFETCH(QSize, expected);
    const QByteArray png = encode(noise(source.width(), source.height(), 5), "PNG");
    QCOMPARE(VAvatarPicture::createThumbnailImage(png, size, keepSmaller).size(), expected);
    if (size == 48 && !keepSmaller) {
        QCOMPARE(VAvatarPicture::createSmallImage(png).size(), expected);
        QCOMPARE(VAvatarPicture::createSmallPixmap(png).size(), expected);
    }
}

void tst_VAvatarPicture::middlePictureIsJpegBytes()
{
    const QByteArray middle = VAvatarPicture::createMiddlePixmap(encode(noise(400, 200, 6), "PNG"));
    const Identity id = identify(middle);
    QCOMPARE(id.format, QStringLiteral("JPEG"));
    QCOMPARE(QSize(id.width, id.height), QSize(100, 50));
    QCOMPARE(
        VAvatarPicture::createMiddleImage(encode(noise(20, 40, 7), "PNG")).size(), QSize(50, 100));
}

void tst_VAvatarPicture::convertsPixmapsToBytesAndBack()
{
    const QPixmap pixmap = QPixmap::fromImage(noise(64, 32, 8));
    const QByteArray bytes = VAvatarPicture::pixmapToByteArray(pixmap);
    const Identity id = identify(bytes);
    QCOMPARE(id.format, QStringLiteral("JPEG"));
    QCOMPARE(QSize(id.width, id.height), QSize(64, 32));
    QCOMPARE(VAvatarPicture::pixmapByteArrayToPixmap(bytes).size(), QSize(64, 32));
}

void tst_VAvatarPicture::rejectsBytesThatAreNoPicture()
{
    const QByteArray junk = QByteArrayLiteral("\xff\xd8\xff junk that claims to be a JPEG");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("tImage\\.isNull\\(\\)")));
    QVERIFY(VAvatarPicture::createSmallImage(junk).isNull());
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("imageData\\.isEmpty\\(\\)")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("tImage\\.isNull\\(\\)")));
    QVERIFY(VAvatarPicture::createSmallPixmap(QByteArray()).isNull());
    QVERIFY(VAvatarPicture::createMiddleImage(junk).isNull());
    QVERIFY(VAvatarPicture::pixmapByteArrayToPixmap(junk).isNull());
    QVERIFY(VAvatarPicture::createThumbnailImage(junk, 48, true).isNull());
    QCOMPARE(VAvatarPicture::createLargePixmap(junk), QByteArray());
    QCOMPARE(VAvatarPicture::createLargePixmap(QByteArray()), QByteArray());
}

static int runAvatarPictureChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[2]));
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return 1;
    out.write(VAvatarPicture::createLargePixmap(in.readAll()));
    return 0;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--child-large") == 0)
        return runAvatarPictureChild(argc, argv);
    QGuiApplication app(argc, argv);
    tst_VAvatarPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vavatarpicture.moc"
