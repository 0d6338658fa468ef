#include "vtooltippicturefileengine.h"
#include "vtooltippicturefileenginehandler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include <memory>
#include <thread>

using namespace vorlyn;

// The in-memory pictures of tooltips, read back through real file objects, the image reader
// and a label that renders mark-up.
class tst_VToolTipPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesCountFromOneAcrossPixmapsAndImages();
    void imageLoadsByName_data();
    void imageLoadsByName();
    void fileIsReadOnlyAndHoldsThePng();
    void writingAndDirectoryWorkIsRefused();
    void seekStopsAtTheEnd();
    void fileNameKinds_data();
    void fileNameKinds();
    void unknownNamesHaveNoFile_data();
    void unknownNamesHaveNoFile();
    void replacingChangesTheNextOpening();
    void replacingUnderAnUnknownNameRegistersNothing();
    void otherThreadsLoadTheBytes();
    void labelShowsThePicture();

private:
    static QImage filled(const QColor &color, QSize size = QSize(8, 6))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    static std::unique_ptr<VTooltipPictureFileEngine> engine(const QString &name)
    {
        QAbstractFileEngine *created = VTooltipPictureFileEngineHandler::instance()->create(name);
        auto *ours = dynamic_cast<VTooltipPictureFileEngine *>(created);
        if (!ours)
            delete created;
        return std::unique_ptr<VTooltipPictureFileEngine>(ours);
    }
};

void tst_VToolTipPicture::namesCountFromOneAcrossPixmapsAndImages()
{
    // Runs first: nothing else has registered a picture in this process.
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    QCOMPARE(provider->addPicture(QPixmap::fromImage(filled(Qt::red))),
        QStringLiteral("vtooltippicture:/pic1.png"));
    QCOMPARE(provider->addPicture(filled(Qt::green)), QStringLiteral("vtooltippicture:/pic2.png"));
    QCOMPARE(provider->addPicture(QPixmap::fromImage(filled(Qt::blue))),
        QStringLiteral("vtooltippicture:/pic3.png"));
}

void tst_VToolTipPicture::imageLoadsByName_data()
{
    QTest::addColumn<bool>("asPixmap");
    QTest::addColumn<QColor>("color");
    QTest::newRow("pixmap") << true << QColor(Qt::red);
    QTest::newRow("image") << false << QColor(Qt::darkCyan);
}

void tst_VToolTipPicture::imageLoadsByName()
{
    QFETCH(bool, asPixmap);
    QFETCH(QColor, color);
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    const QImage picture = filled(color, QSize(5, 7));
    const QString name = asPixmap ? provider->addPicture(QPixmap::fromImage(picture))
                                  : provider->addPicture(picture);
    const QImage loaded(name);
    QVERIFY(!loaded.isNull());
    QCOMPARE(loaded.size(), QSize(5, 7));
    QCOMPARE(loaded.pixelColor(2, 3), color);
    QCOMPARE(QImageReader(name).format(), QByteArray("png"));
}

void tst_VToolTipPicture::fileIsReadOnlyAndHoldsThePng()
{
    const QString name
        = VTooltipPictureFileEngineHandler::instance()->addPicture(filled(Qt::yellow, QSize(3, 3)));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 size = file.size();
    const QByteArray bytes = file.readAll();
    QCOMPARE(qint64(bytes.size()), size);
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    QImage decoded;
    QVERIFY(decoded.loadFromData(bytes, "PNG"));
    QCOMPARE(decoded.pixelColor(1, 1), QColor(Qt::yellow));
    // Reading past the end yields nothing.
    char rest[4];
    QCOMPARE(file.read(rest, sizeof rest), qint64(0));
    QVERIFY(file.atEnd());

    const QFileInfo info(name);
    QVERIFY(info.isFile());
    QVERIFY(info.isReadable());
    QVERIFY(!info.isWritable());
}

void tst_VToolTipPicture::writingAndDirectoryWorkIsRefused()
{
    const QString name
        = VTooltipPictureFileEngineHandler::instance()->addPicture(filled(Qt::black));
    for (QIODevice::OpenMode mode :
        { QIODevice::OpenMode(QIODevice::WriteOnly), QIODevice::OpenMode(QIODevice::ReadWrite),
            QIODevice::OpenMode(QIODevice::WriteOnly | QIODevice::Append) }) {
        QFile file(name);
        QVERIFY(!file.open(mode));
    }
    QFile file(name);
    QVERIFY(!file.remove());
    QVERIFY(!file.rename(QStringLiteral("vtooltippicture:/other.png")));
    QVERIFY(!file.resize(0));
    QVERIFY(!file.setPermissions(QFileDevice::WriteOwner));

    auto opened = engine(name);
    QVERIFY(opened);
    QVERIFY(opened->open(QIODevice::ReadOnly));
    QCOMPARE(opened->write("x", 1), qint64(-1));
    QVERIFY(!opened->flush());
    QVERIFY(!opened->mkdir(name + QStringLiteral("/sub"), true));
    QVERIFY(!opened->rmdir(name, false));
    QVERIFY(!opened->copy(QStringLiteral("/tmp/copy.png")));
    QVERIFY(!opened->link(QStringLiteral("/tmp/link.png")));
    QVERIFY(opened->entryList(QDir::AllEntries, {}).isEmpty());
    QVERIFY(!opened->fileTime(QAbstractFileEngine::ModificationTime).isValid());
    // Read permissions for everybody, a regular file, nothing else.
    QCOMPARE(int(opened->fileFlags(QAbstractFileEngine::FileInfoAll)), 0x4444 | 0x20000);
    QCOMPARE(int(opened->fileFlags(QAbstractFileEngine::ExistsFlag)), 0);
}

void tst_VToolTipPicture::seekStopsAtTheEnd()
{
    const QString name
        = VTooltipPictureFileEngineHandler::instance()->addPicture(filled(Qt::magenta));
    auto opened = engine(name);
    QVERIFY(opened);
    QVERIFY(opened->open(QIODevice::ReadOnly));
    const qint64 size = opened->size();
    QVERIFY(size > 8);
    QVERIFY(!opened->atEnd());
    QVERIFY(!opened->seek(-1));
    QVERIFY(!opened->seek(size + 1));
    QCOMPARE(opened->pos(), qint64(0));
    QVERIFY(opened->seek(size - 2));
    char buffer[16];
    QCOMPARE(opened->read(buffer, sizeof buffer), qint64(2));
    QVERIFY(opened->atEnd());
    QCOMPARE(opened->read(buffer, sizeof buffer), qint64(0));
    QVERIFY(opened->seek(size));
    QVERIFY(opened->atEnd());
    QVERIFY(opened->seek(0));
    QCOMPARE(opened->read(buffer, 4), qint64(4));
    QCOMPARE(QByteArray(buffer + 1, 3), QByteArray("PNG"));
}

void tst_VToolTipPicture::fileNameKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("base name") << int(QAbstractFileEngine::BaseName) << "pic7.png";
    QTest::newRow("path") << int(QAbstractFileEngine::PathName) << "vtooltippicture:";
    QTest::newRow("absolute path")
        << int(QAbstractFileEngine::AbsolutePathName) << "vtooltippicture:";
    QTest::newRow("canonical path")
        << int(QAbstractFileEngine::CanonicalPathName) << "vtooltippicture:";
    QTest::newRow("default") << int(QAbstractFileEngine::DefaultName)
                             << "vtooltippicture:/pic7.png";
    QTest::newRow("absolute name")
        << int(QAbstractFileEngine::AbsoluteName) << "vtooltippicture:/pic7.png";
}

void tst_VToolTipPicture::fileNameKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    const QString seventh = QStringLiteral("vtooltippicture:/pic7.png");
    for (int guard = 0; !engine(seventh) && guard < 7; ++guard)
        provider->addPicture(filled(Qt::gray));
    auto opened = engine(seventh);
    QVERIFY(opened);
    QCOMPARE(opened->fileName(QAbstractFileEngine::FileName(kind)), expected);
    if (kind == QAbstractFileEngine::BaseName)
        QCOMPARE(QFileInfo(seventh).fileName(), expected);
}

void tst_VToolTipPicture::unknownNamesHaveNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("registered name in capitals") << "VTOOLTIPPICTURE:/PIC1.PNG";
    QTest::newRow("scheme in capitals") << "VTOOLTIPPICTURE:/pic1.png";
    QTest::newRow("never registered") << "vtooltippicture:/pic99999.png";
    QTest::newRow("no number") << "vtooltippicture:/pic.png";
    QTest::newRow("scheme alone") << "vtooltippicture:";
}

void tst_VToolTipPicture::unknownNamesHaveNoFile()
{
    QFETCH(QString, name);
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    provider->addPicture(filled(Qt::red)); // pic1 exists at least
    QVERIFY(!engine(name));
    QFile file(name);
    QVERIFY(!file.open(QIODevice::ReadOnly));
    QVERIFY(QImage(name).isNull());
}

void tst_VToolTipPicture::replacingChangesTheNextOpening()
{
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    const QString name = provider->addPicture(QPixmap::fromImage(filled(Qt::red)));
    QCOMPARE(QImage(name).pixelColor(0, 0), QColor(Qt::red));

    provider->replacePicture(name, QPixmap::fromImage(filled(Qt::blue)));
    QCOMPARE(QImage(name).pixelColor(0, 0), QColor(Qt::blue));
    // From the pixmaps to the images and back, under the same name.
    provider->replacePicture(name, filled(Qt::green, QSize(4, 4)));
    QCOMPARE(QImage(name).size(), QSize(4, 4));
    QCOMPARE(QImage(name).pixelColor(0, 0), QColor(Qt::green));
    provider->replacePicture(name, QPixmap::fromImage(filled(Qt::white)));
    QCOMPARE(QImage(name).pixelColor(0, 0), QColor(Qt::white));

    // A null picture leaves the name without a file.
    provider->replacePicture(name, QImage());
    QVERIFY(!QFile(name).open(QIODevice::ReadOnly));
    QVERIFY(provider->addPicture(QPixmap()).startsWith(QLatin1String("vtooltippicture:/pic")));
}

void tst_VToolTipPicture::replacingUnderAnUnknownNameRegistersNothing()
{
    VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
    const QString before = provider->addPicture(filled(Qt::red));
    const int number = QStringView(before).mid(20).chopped(4).toInt();
    const QString unknown = QStringLiteral("vtooltippicture:/pic%1.png").arg(number + 1);
    provider->replacePicture(unknown, filled(Qt::blue));
    provider->replacePicture(unknown, QPixmap::fromImage(filled(Qt::blue)));
    QVERIFY(!QFile(unknown).open(QIODevice::ReadOnly));
    // The counter did not move: the next picture takes that very name.
    QCOMPARE(provider->addPicture(filled(Qt::green)), unknown);
    QCOMPARE(QImage(unknown).pixelColor(0, 0), QColor(Qt::green));
}

void tst_VToolTipPicture::otherThreadsLoadTheBytes()
{
    const QString name = VTooltipPictureFileEngineHandler::instance()->addPicture(
        QPixmap::fromImage(filled(Qt::darkRed)));
    QImage loaded;
    std::thread reader([&] { loaded = QImage(name); });
    reader.join();
    QCOMPARE(loaded.pixelColor(0, 0), QColor(Qt::darkRed));
}

void tst_VToolTipPicture::labelShowsThePicture()
{
    const QString name = VTooltipPictureFileEngineHandler::instance()->addPicture(
        QPixmap::fromImage(filled(QColor(250, 0, 0), QSize(20, 20))));
    QLabel label;
    label.setAutoFillBackground(true);
    label.setPalette(QPalette(Qt::white));
    label.setMargin(0);
    label.setText(QStringLiteral("<table><tr><td><img src=\"%1\"></td></tr></table>").arg(name));
    label.resize(label.sizeHint());
    const QImage shown = label.grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y) == QColor(250, 0, 0))
                ++red;
        }
    }
    QCOMPARE(red, 400);
}

QTEST_MAIN(tst_VToolTipPicture)
#include "tst_vtooltippicture.moc"
