// The MIME map: the built-in table's figures and rows, the choice among several types of one
// extension, exact key matching, and the value semantics of copies.
#include "vmimemap.h"

#include <QFile>
#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace vorlyn;

namespace {

// A map that can be filled by hand, for the insertion order and the copy semantics.
class MimeMapFiller : public VMimeMap
{
public:
    MimeMapFiller() = default;
    explicit MimeMapFiller(const VMimeMap &other)
        : VMimeMap(other)
    { }
    using VMimeMap::insert;
};

// Every key of the built-in table, as the table file lists them.
QStringList mimeMapTableKeys()
{
    QFile file(QString::fromLocal8Bit(qgetenv("VORLYN_SOURCE_DIR"))
        + QStringLiteral("/gui/desktop/vmimemap.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList keys;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            keys << line.section(QLatin1Char('\t'), 0, 0);
    }
    return keys;
}

} // namespace

class tst_VMimeMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInTableHasItsFigures();
    void everyListedKeyIsPresentWithItsNumberOfTypes();
    void typesOfOneKeyComeInDescendingByteOrder();
    void tellingRowsGiveTheirTypes_data();
    void tellingRowsGiveTheirTypes();
    void preferenceChoosesAmongTypes_data();
    void preferenceChoosesAmongTypes();
    void unknownKeysGiveNothing_data();
    void unknownKeysGiveNothing();
    void insertAddsNewestFirstAndNeverReplaces();
    void copiesShareTheTableAndDetachWhenChanged();
};

void tst_VMimeMap::builtInTableHasItsFigures()
{
    const VMimeMap map = VMimeMap::knownMimeTypes();
    const QStringList keys = mimeMapTableKeys();
    QCOMPARE(keys.size(), 447);
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), 447);

    int pairs = 0;
    int keysWithSeveral = 0;
    qsizetype most = 0;
    QSet<QString> types;
    for (const QString &key : keys) {
        const QStringList list = map.getMimeTypes(key);
        QVERIFY2(!list.isEmpty(), qPrintable(key));
        pairs += list.size();
        keysWithSeveral += list.size() > 1 ? 1 : 0;
        most = std::max(most, list.size());
        for (const QString &type : list)
            types.insert(type);
    }
    QCOMPARE(pairs, 626);
    QCOMPARE(types.size(), 401);
    QCOMPARE(keysWithSeveral, 129);
    QCOMPARE(most, qsizetype(6));
}

void tst_VMimeMap::everyListedKeyIsPresentWithItsNumberOfTypes()
{
    // The keys with several types and their numbers; every other key has one.
    const QString several = QStringLiteral(
        ".aif 2 .aifc 2 .aiff 2 .arj 2 .asx 3 .au 2 .c 2 .cc 2 .cdf 3 .cer 2 .class 3 .com 2 "
        ".cpt 3 .crl 2 .crt 3 .csh 2 .css 2 .dl 2 .dwf 2 .dwg 3 .dxf 3 .elc 2 .evy 2 .f 2 .f90 2 "
        ".fif 2 .fli 2 .for 2 .fpx 2 .gl 2 .gz 2 .gzip 2 .h 2 .hh 2 .hqx 6 .iges 2 .igs 2 .jav 2 "
        ".java 2 .jfif 2 .kar 2 .ksh 2 .la 2 .lha 3 .lma 2 .lsp 2 .lzh 2 .lzx 3 .m 2 .mcd 2 "
        ".mcf 2 .mid 6 .midi 6 .mif 2 .mime 2 .mm 2 .mod 2 .mp2 5 .mp3 4 .mpa 2 .mpg 2 .p10 2 "
        ".p12 2 .p7c 2 .p7m 2 .pcl 2 .pfunk 2 .pgm 2 .pl 2 .pm 2 .pnm 2 .pot 2 .pps 2 .ppt 4 "
        ".ra 3 .ras 3 .rm 2 .rmp 2 .rng 2 .rt 2 .rtf 3 .rtx 2 .scm 4 .sdp 2 .sea 2 .sgm 2 "
        ".sgml 2 .sh 4 .shar 2 .shtml 2 .sit 2 .snd 2 .spc 2 .stl 3 .svf 2 .svr 2 .tbk 2 .tcl 2 "
        ".text 2 .tgz 2 .tsp 2 .ustar 2 .uu 2 .viv 2 .vivo 2 .voc 2 .vrml 3 .wp5 2 .wpd 2 "
        ".wri 2 .wrl 3 .wrz 2 .xbm 3 .xla 3 .xlb 3 .xlc 3 .xld 2 .xlk 2 .xll 3 .xlm 3 .xls 4 "
        ".xlt 2 .xlv 2 .xlw 4 .xml 2 .xpm 2 .xwd 2 .z 2 .zip 4");
    const QStringList words = several.split(QLatin1Char(' '));
    QHash<QString, int> counts;
    for (int i = 0; i + 1 < words.size(); i += 2)
        counts.insert(words.at(i), words.at(i + 1).toInt());
    QCOMPARE(counts.size(), 129);

    // A few keys of the full list that the table file could easily lose.
    const QStringList odd
        = { QStringLiteral(".3dm"), QStringLiteral(".c++"), QStringLiteral(".mc$"),
              QStringLiteral(".jfif-tbnl"), QStringLiteral(".x-png"), QStringLiteral(".zsh") };
    const VMimeMap map = VMimeMap::knownMimeTypes();
    for (const QString &key : odd)
        QVERIFY2(!map.getMimeTypes(key).isEmpty(), qPrintable(key));
    for (const QString &key : mimeMapTableKeys())
        QCOMPARE(map.getMimeTypes(key).size(), counts.value(key, 1));
}

void tst_VMimeMap::typesOfOneKeyComeInDescendingByteOrder()
{
    const VMimeMap map = VMimeMap::knownMimeTypes();
    for (const QString &key : mimeMapTableKeys()) {
        const QStringList types = map.getMimeTypes(key);
        for (int i = 1; i < types.size(); ++i)
            QVERIFY2(types.at(i - 1).toUtf8() > types.at(i).toUtf8(), qPrintable(key));
    }
}

void tst_VMimeMap::tellingRowsGiveTheirTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("inserted"); // in insertion order
    QTest::addColumn<QString>("standard");

    auto row = [](const char *key, QStringList inserted, const char *standard) {
        QTest::newRow(key) << QString::fromUtf8(key) << inserted << QString::fromUtf8(standard);
    };
    row(".zip",
        { "application/x-compressed", "application/x-zip-compressed", "application/zip",
            "multipart/x-zip" },
        "application/zip");
    row(".gz", { "application/x-compressed", "application/x-gzip" }, "application/x-compressed");
    row(".tgz", { "application/gnutar", "application/x-compressed" }, "application/gnutar");
    row(".hqx",
        { "application/binhex", "application/binhex4", "application/mac-binhex",
            "application/mac-binhex40", "application/x-binhex40", "application/x-mac-binhex40" },
        "application/binhex4");
    row(".mid",
        { "application/x-midi", "audio/midi", "audio/x-mid", "audio/x-midi", "music/crescendo",
            "x-music/x-midi" },
        "music/crescendo");
    row(".mp3", { "audio/mpeg3", "audio/x-mpeg-3", "video/mpeg", "video/x-mpeg" }, "video/mpeg");
    row(".mpg", { "audio/mpeg", "video/mpeg" }, "video/mpeg");
    row(".xls",
        { "application/excel", "application/vnd.ms-excel", "application/x-excel",
            "application/x-msexcel" },
        "application/vnd.ms-excel");
    row(".ppt",
        { "application/mspowerpoint", "application/powerpoint", "application/vnd.ms-powerpoint",
            "application/x-mspowerpoint" },
        "application/vnd.ms-powerpoint");
    row(".rtf", { "application/rtf", "application/x-rtf", "text/richtext" }, "text/richtext");
    row(".xml", { "application/xml", "text/xml" }, "text/xml");
    row(".css", { "application/x-pointplus", "text/css" }, "text/css");
    row(".c", { "text/plain", "text/x-c" }, "text/plain");
    row(".dwf", { "drawing/x-dwf (old)", "model/vnd.dwf" }, "model/vnd.dwf");
    row(".elc", { "application/x-bytecode.elisp (compiled elisp)", "application/x-elc" },
        "application/x-bytecode.elisp (compiled elisp)");
    row(".py", { "text/x-script.phyton" }, "text/x-script.phyton");
    row(".pyc", { "applicaiton/x-bytecode.python" }, "applicaiton/x-bytecode.python");
    row(".mc$", { "application/x-magic-cap-package-1.0" }, "application/x-magic-cap-package-1.0");
    row(".x-png", { "image/png" }, "image/png");
    row(".doc", { "application/msword" }, "application/msword");
    row(".pdf", { "application/pdf" }, "application/pdf");
    row(".exe", { "application/octet-stream" }, "application/octet-stream");
    row(".txt", { "text/plain" }, "text/plain");
    row(".htm", { "text/html" }, "text/html");
    row(".html", { "text/html" }, "text/html");
    row(".jpg", { "image/jpeg" }, "image/jpeg");
    row(".jpeg", { "image/jpeg" }, "image/jpeg");
    row(".png", { "image/png" }, "image/png");
    row(".gif", { "image/gif" }, "image/gif");
    row(".bmp", { "image/bmp" }, "image/bmp");
    row(".tif", { "image/tiff" }, "image/tiff");
    row(".wav", { "audio/wav" }, "audio/wav");
    row(".avi", { "video/avi" }, "video/avi");
    row(".mov", { "video/quicktime" }, "video/quicktime");
    row(".swf", { "application/x-shockwave-flash" }, "application/x-shockwave-flash");
}

void tst_VMimeMap::tellingRowsGiveTheirTypes()
{
    QFETCH(QString, key);
    QFETCH(QStringList, inserted);
    QFETCH(QString, standard);

    const VMimeMap map = VMimeMap::knownMimeTypes();
    QStringList newestFirst = inserted;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(map.getMimeTypes(key), newestFirst);
    QCOMPARE(map.getMimeType(key, VMimeMap::PreferStandard), standard);
    QCOMPARE(map.getMimeType(key), standard);
}

void tst_VMimeMap::preferenceChoosesAmongTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("prefer");
    QTest::addColumn<QString>("expected");

    QTest::newRow(".zip standard") << ".zip" << 0 << "application/zip";
    QTest::newRow(".zip first") << ".zip" << 1 << "multipart/x-zip";
    QTest::newRow(".zip last") << ".zip" << 2 << "application/x-compressed";
    QTest::newRow(".zip 3 acts as last") << ".zip" << 3 << "application/x-compressed";
    QTest::newRow(".zip -1 acts as last") << ".zip" << -1 << "application/x-compressed";
    // Every type is marked: the standard choice falls back to the last.
    QTest::newRow(".gz standard") << ".gz" << 0 << "application/x-compressed";
    QTest::newRow(".gz first") << ".gz" << 1 << "application/x-gzip";
    // Only the markers count, not the media kind.
    QTest::newRow(".mp3 standard") << ".mp3" << 0 << "video/mpeg";
    QTest::newRow(".mid standard") << ".mid" << 0 << "music/crescendo";
    // "mac-" marks a type as well as "x-".
    QTest::newRow(".hqx standard") << ".hqx" << 0 << "application/binhex4";
    QTest::newRow(".hqx first") << ".hqx" << 1 << "application/x-mac-binhex40";
    QTest::newRow(".hqx last") << ".hqx" << 2 << "application/binhex";
    // One type: the same answer whatever the preference.
    for (int prefer : { 0, 1, 2, 3 }) {
        QTest::addRow(".jpg %d", prefer) << ".jpg" << prefer << "image/jpeg";
        QTest::addRow(".py %d", prefer) << ".py" << prefer << "text/x-script.phyton";
    }
}

void tst_VMimeMap::preferenceChoosesAmongTypes()
{
    QFETCH(QString, key);
    QFETCH(int, prefer);
    QFETCH(QString, expected);

    const VMimeMap map = VMimeMap::knownMimeTypes();
    QCOMPARE(map.getMimeType(key, VMimeMap::preferMimeType(prefer)), expected);
}

void tst_VMimeMap::unknownKeysGiveNothing_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("upper case") << ".ZIP";
    QTest::newRow("mixed case") << ".Zip";
    QTest::newRow("without dot") << "zip";
    QTest::newRow("empty") << "";
    QTest::newRow("only a dot") << ".";
    QTest::newRow("trailing blank") << ".zip ";
    QTest::newRow("unknown extension") << ".vorlyn";
    QTest::newRow("a type as key") << "application/zip";
}

void tst_VMimeMap::unknownKeysGiveNothing()
{
    QFETCH(QString, key);

    const VMimeMap map = VMimeMap::knownMimeTypes();
    for (int prefer : { 0, 1, 2 }) {
        const QString type = map.getMimeType(key, VMimeMap::preferMimeType(prefer));
        QVERIFY(type.isNull());
    }
    QVERIFY(map.getMimeTypes(key).isEmpty());
}

void tst_VMimeMap::insertAddsNewestFirstAndNeverReplaces()
{
    MimeMapFiller map;
    QVERIFY(map.getMimeTypes(QStringLiteral(".abc")).isEmpty());
    map.insert(QStringLiteral(".abc"), QStringLiteral("b/standard"));
    map.insert(QStringLiteral(".abc"), QStringLiteral("a/x-first"));
    map.insert(QStringLiteral(".abc"), QStringLiteral("c/mac-last"));
    map.insert(QStringLiteral(".abc"), QStringLiteral("a/x-first"));
    QCOMPARE(map.getMimeTypes(QStringLiteral(".abc")),
        QStringList({ QStringLiteral("a/x-first"), QStringLiteral("c/mac-last"),
            QStringLiteral("a/x-first"), QStringLiteral("b/standard") }));
    QCOMPARE(map.getMimeType(QStringLiteral(".abc"), VMimeMap::PreferFirst),
        QStringLiteral("a/x-first"));
    QCOMPARE(map.getMimeType(QStringLiteral(".abc"), VMimeMap::PreferStandard),
        QStringLiteral("b/standard"));
    QCOMPARE(map.getMimeType(QStringLiteral(".abc"), VMimeMap::PreferLast),
        QStringLiteral("b/standard"));
    // The markers are searched case-sensitively.
    map.insert(QStringLiteral(".up"), QStringLiteral("a/X-upper"));
    map.insert(QStringLiteral(".up"), QStringLiteral("b/x-lower"));
    QCOMPARE(map.getMimeType(QStringLiteral(".up")), QStringLiteral("a/X-upper"));
}

void tst_VMimeMap::copiesShareTheTableAndDetachWhenChanged()
{
    const VMimeMap first = VMimeMap::knownMimeTypes();
    MimeMapFiller changed(VMimeMap::knownMimeTypes());
    changed.insert(QStringLiteral(".zip"), QStringLiteral("zzz/newest"));
    changed.insert(QStringLiteral(".vorlyn"), QStringLiteral("application/x-vorlyn"));
    QCOMPARE(changed.getMimeType(QStringLiteral(".zip"), VMimeMap::PreferFirst),
        QStringLiteral("zzz/newest"));
    QCOMPARE(changed.getMimeTypes(QStringLiteral(".zip")).size(), 5);

    // Neither the table nor an earlier copy sees the change.
    const VMimeMap second = VMimeMap::knownMimeTypes();
    for (const VMimeMap *map : { &first, &second }) {
        QCOMPARE(map->getMimeTypes(QStringLiteral(".zip")).size(), 4);
        QVERIFY(map->getMimeTypes(QStringLiteral(".vorlyn")).isEmpty());
    }
    for (const QString &key : mimeMapTableKeys())
        QCOMPARE(second.getMimeTypes(key), first.getMimeTypes(key));

    VMimeMap assigned = changed;
    QCOMPARE(
        assigned.getMimeType(QStringLiteral(".vorlyn")), QStringLiteral("application/x-vorlyn"));
    assigned = second;
    QVERIFY(assigned.getMimeTypes(QStringLiteral(".vorlyn")).isEmpty());
}

QTEST_MAIN(tst_VMimeMap)
#include "tst_vmimemap.moc"
