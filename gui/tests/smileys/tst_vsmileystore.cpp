// The favourites store: checksum names, the checks made when the store is read, storing,
// adding from a file with its limits and re-encoding, and removing.
#include "smileytestutil.h"
#include "vsmileystore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using vorlyn::VSmileyStore;
using namespace smileytest;

class tst_VSmileyStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesPicturesByTheirChecksum_data();
    void namesPicturesByTheirChecksum();
    void readsOnlyFilesThatPassTheChecks_data();
    void readsOnlyFilesThatPassTheChecks();
    void storesTheSamePictureOnce();
    void storesAChecksumTwinUnderItsOwnName();
    void leavesAnUnreadableFileUnstored();
    void addsWithinTheLimits_data();
    void addsWithinTheLimits();
    void refusesAPictureItCannotEncode();
    void removesTheReencodedTemporaryCopy();
    void removesOnlyStoredFavourites();
    void removesAReadOnlyFavouriteWithoutChangingIt();
};

void tst_VSmileyStore::namesPicturesByTheirChecksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    // The check value of CRC-16/X-25 (ISO 3309).
    QTest::newRow("check value") << QByteArray("123456789") << QStringLiteral("36974");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("0");
    QTest::newRow("one byte") << QByteArray("A") << QString::number(qChecksum(QByteArray("A")));
}

void tst_VSmileyStore::namesPicturesByTheirChecksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(VSmileyStore::checksumName(bytes), name);
    QCOMPARE(VSmileyStore::checksumPart(name + QStringLiteral(".3")), name);
}

void tst_VSmileyStore::readsOnlyFilesThatPassTheChecks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("log");
    const int limit = 99 * 1024;
    QTest::newRow("small picture")
        << pictureBytes(24, 24) << QString() << false << true << QString();
    QTest::newRow("200 x 200") << pictureBytes(200, 200) << QString() << false << true << QString();
    QTest::newRow("201 wide") << pictureBytes(201, 10) << QString() << false << false
                              << QStringLiteral("is bigger than 200 x 200 px");
    QTest::newRow("201 high") << pictureBytes(10, 201) << QString() << false << false
                              << QStringLiteral("is bigger than 200 x 200 px");
    QTest::newRow("99 KiB less a byte")
        << pictureBytes(50, 50, "PNG", limit - 1) << QString() << false << true << QString();
    QTest::newRow("99 KiB") << pictureBytes(50, 50, "PNG", limit) << QString() << false << false
                            << QStringLiteral("is bigger than 100 kb");
    QTest::newRow("renamed by the user") << pictureBytes(24, 24) << QString() << true << false
                                         << QStringLiteral("is not saved with right hash");
    QTest::newRow("checksum twin name")
        << pictureBytes(24, 24) << QStringLiteral(".1") << false << true << QString();
    // Not a picture: its size is 0 x 0, so it passes.
    QTest::newRow("no picture") << QByteArray("just some text") << QString() << false << true
                                << QString();
}

void tst_VSmileyStore::readsOnlyFilesThatPassTheChecks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(bool, renamed);
    QFETCH(bool, accepted);
    QFETCH(QString, log);
    QTemporaryDir folder;
    QString name = VSmileyStore::checksumName(bytes) + suffix;
    if (renamed)
        name = QStringLiteral("my-emoticon.png");
    QVERIFY(writeBytes(folder.path() + QLatin1Char('/') + name, bytes));
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(log)));
    const QStringList list = VSmileyStore::acceptedFavourites(folder.path());
    QCOMPARE(list, accepted ? QStringList { name } : QStringList());
}

void tst_VSmileyStore::storesTheSamePictureOnce()
{
    QTemporaryDir store;
    QTemporaryDir source;
    const QByteArray bytes = pictureBytes(30, 30);
    const QString first = source.filePath(QStringLiteral("a.png"));
    const QString second = source.filePath(QStringLiteral("copy of a.png"));
    QVERIFY(writeBytes(first, bytes));
    QVERIFY(writeBytes(second, bytes));
    const QString stored = VSmileyStore::saveInFavourites(first, store.path());
    QCOMPARE(stored, store.filePath(VSmileyStore::checksumName(bytes)));
    QCOMPARE(VSmileyStore::saveInFavourites(second, store.path()), stored);
    QCOMPARE(QDir(store.path()).entryList(QDir::Files).size(), 1);
}

void tst_VSmileyStore::storesAChecksumTwinUnderItsOwnName()
{
    QTemporaryDir store;
    QTemporaryDir source;
    const auto [one, other] = checksumTwins();
    QVERIFY(one != other);
    QVERIFY(writeBytes(source.filePath(QStringLiteral("one")), one));
    QVERIFY(writeBytes(source.filePath(QStringLiteral("other")), other));
    const QString crc = VSmileyStore::checksumName(one);
    const QString first
        = VSmileyStore::saveInFavourites(source.filePath(QStringLiteral("one")), store.path());
    const QString second
        = VSmileyStore::saveInFavourites(source.filePath(QStringLiteral("other")), store.path());
    QCOMPARE(first, store.filePath(crc));
    QCOMPARE(second, store.filePath(crc + QStringLiteral(".1")));
    QFile stored(second);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), other);
    // Both load again, and adding either once more finds its own copy.
    QCOMPARE(VSmileyStore::acceptedFavourites(store.path()).size(), 2);
    QCOMPARE(VSmileyStore::saveInFavourites(source.filePath(QStringLiteral("other")), store.path()),
        second);
    QCOMPARE(VSmileyStore::saveInFavourites(source.filePath(QStringLiteral("one")), store.path()),
        first);
}

void tst_VSmileyStore::leavesAnUnreadableFileUnstored()
{
    QTemporaryDir store;
    const QString missing = store.filePath(QStringLiteral("nothing/here.png"));
    QCOMPARE(VSmileyStore::saveInFavourites(missing, store.path()), missing);
    QVERIFY(QDir(store.path()).entryList(QDir::Files).isEmpty());
}

void tst_VSmileyStore::addsWithinTheLimits_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<bool>("storedAsItIs");

    const QByteArray gif200 = pictureBytes(200, 200, "PNG");
    QTest::newRow("400 x 100 PNG is shrunk") << QStringLiteral("wide.png") << pictureBytes(400, 100)
                                             << int(VSmileyStore::Added) << QSize(200, 50) << false;
    QTest::newRow("100 x 400 PNG is shrunk") << QStringLiteral("tall.png") << pictureBytes(100, 400)
                                             << int(VSmileyStore::Added) << QSize(50, 200) << false;
    QByteArray finestJpeg;
    {
        QBuffer buffer(&finestJpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(QColor(10, 120, 200));
        photo.save(&buffer, "JPG", 100);
    }
    QTest::newRow("small JPEG re-encoded") << QStringLiteral("photo.jpg") << finestJpeg
                                           << int(VSmileyStore::Added) << QSize(40, 30) << false;
    QTest::newRow("SVG as it is")
        << QStringLiteral("face.svg")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                      "<circle cx=\"10\" cy=\"10\" r=\"8\" fill=\"red\"/></svg>")
        << int(VSmileyStore::Added) << QSize(20, 20) << true;
    QTest::newRow("SVG 201 wide") << QStringLiteral("wide.svg")
                                  << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                "width=\"201\" height=\"20\"></svg>")
                                  << int(VSmileyStore::TooLarge) << QSize() << false;
    QTest::newRow("TIFF 99 KiB") << QStringLiteral("big.tif")
                                 << pictureBytes(100, 100, "TIFF", 99 * 1024)
                                 << int(VSmileyStore::TooBig) << QSize() << false;
    QTest::newRow("TIFF as it is") << QStringLiteral("small.tiff") << pictureBytes(20, 20, "TIFF")
                                   << int(VSmileyStore::Added) << QSize(20, 20) << true;
}

void tst_VSmileyStore::addsWithinTheLimits()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(QSize, storedSize);
    QFETCH(bool, storedAsItIs);
    if (fileName.endsWith(QLatin1String("tif")) || fileName.endsWith(QLatin1String("tiff")))
        QVERIFY2(QImageReader::supportedImageFormats().contains("tiff"),
            "TIFF needs the Qt image format plug-ins");
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir store;
    QTemporaryDir source;
    const QString file = source.filePath(fileName);
    QVERIFY(writeBytes(file, bytes));
    QString stored;
    QCOMPARE(int(VSmileyStore::addFromFile(file, store.path(), &stored)), result);
    if (result != VSmileyStore::Added) {
        QVERIFY(QDir(store.path()).entryList(QDir::Files).isEmpty());
        return;
    }
    QCOMPARE(QFileInfo(stored).absolutePath(), QFileInfo(store.path()).absoluteFilePath());
    QCOMPARE(QImage(stored).size(), storedSize);
    QFile copy(stored);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll() == bytes, storedAsItIs);
    QCOMPARE(VSmileyStore::acceptedFavourites(store.path()),
        QStringList { QFileInfo(stored).fileName() });
}

void tst_VSmileyStore::refusesAPictureItCannotEncode()
{
    // A picture with a suffix that names no format Qt can write: storing the empty encoding
    // would give an empty favourite.
    QTemporaryDir store;
    QTemporaryDir source;
    const QString file = source.filePath(QStringLiteral("face.nosuchformat"));
    QVERIFY(writeBytes(file, pictureBytes(20, 20)));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("cannot be encoded")));
    QString stored;
    QCOMPARE(int(VSmileyStore::addFromFile(file, store.path(), &stored)),
        int(VSmileyStore::NotEncodable));
    QVERIFY(stored.isEmpty());
    QVERIFY(QDir(store.path()).entryList(QDir::Files).isEmpty());
}

void tst_VSmileyStore::removesTheReencodedTemporaryCopy()
{
    QTemporaryDir store;
    QTemporaryDir source;
    const QString file = source.filePath(QStringLiteral("wide.png"));
    QVERIFY(writeBytes(file, pictureBytes(300, 30)));
    const auto temporaryEntries = [] {
        return QDir(QDir::tempPath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = temporaryEntries();
    QString stored;
    QCOMPARE(int(VSmileyStore::addFromFile(file, store.path(), &stored)), int(VSmileyStore::Added));
    QVERIFY(QFile::exists(stored));
    QCOMPARE(temporaryEntries(), before);
}

void tst_VSmileyStore::removesOnlyStoredFavourites()
{
    QVERIFY(!VSmileyStore::removeFavourite(QStringLiteral(":/smileys/default/smile.png")));
    QTemporaryDir store;
    const QString path = storeBytes(store.path(), pictureBytes(10, 10));
    QVERIFY(VSmileyStore::removeFavourite(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!VSmileyStore::removeFavourite(path));
}

void tst_VSmileyStore::removesAReadOnlyFavouriteWithoutChangingIt()
{
    QTemporaryDir store;
    QTemporaryDir elsewhere;
    const QString path = storeBytes(store.path(), pictureBytes(12, 12));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, readOnly));
    // A second name of the same file shows what the removal did to the file itself.
    const QString link = elsewhere.filePath(QStringLiteral("link"));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
    QVERIFY(VSmileyStore::removeFavourite(path));
    QVERIFY(!QFile::exists(path));
    // The owner, group and other bits (the "user" bits say what this process may do).
    const QFileDevice::Permissions write
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(link) & write, QFileDevice::Permissions());
}

QTEST_MAIN(tst_VSmileyStore)
#include "tst_vsmileystore.moc"
