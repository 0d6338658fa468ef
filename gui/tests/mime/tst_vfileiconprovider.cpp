// The file icon provider against the real shared MIME database and the Adwaita icon theme: which
// questions reach the desktop's file information (counted by a watching instance that passes
// them on), the rules of the class-wide caches, folders and failed answers.
#include "platform/vshellfileinfo.h"
#include "vfileiconprovider.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

using vorlyn::VShellFileInfo;

// Passes every question on to the real answers and logs it as "name|byExtension|size".
class IconShellWatcher : public VShellFileInfo
{
public:
    QPixmap fileIcon(const QString &path, bool byExtension, IconSize size) const override
    {
        iconCalls << QStringLiteral("%1|%2|%3")
                         .arg(QFileInfo(path).fileName())
                         .arg(int(byExtension))
                         .arg(int(size));
        if (silent)
            return QPixmap();
        return VShellFileInfo::fileIcon(path, byExtension, size);
    }
    QString typeName(const QString &path, bool byExtension) const override
    {
        typeCalls << QStringLiteral("%1|%2").arg(QFileInfo(path).fileName()).arg(int(byExtension));
        if (silent)
            return QString();
        if (wordy > 0)
            return QString(wordy, QLatin1Char('t'));
        return VShellFileInfo::typeName(path, byExtension);
    }
    void clear()
    {
        iconCalls.clear();
        typeCalls.clear();
    }

    mutable QStringList iconCalls;
    mutable QStringList typeCalls;
    bool silent = false; // answers nothing, as a failing desktop would
    int wordy = 0; // answers type names of this length
};

namespace {

QImage iconProviderImage(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class tst_VFileIconProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sameSuffixInAnyCaseSharesOneEntry_data();
    void sameSuffixInAnyCaseSharesOneEntry();
    void nameWithoutSuffixIsAskedEveryTime_data();
    void nameWithoutSuffixIsAskedEveryTime();
    void existingExecutablesGetTheirOwnIcon();
    void missingFileGetsIconAndTypeOfItsExtension_data();
    void missingFileGetsIconAndTypeOfItsExtension();
    void folderGetsStandardProviderAnswers();
    void failedAnswersAreNotKept();
    void iconCacheKeepsTheHundredMostRecent();
    void typeCacheKeepsFiftyThousandCharacters();

private:
    QString makeFile(const QString &name, bool executable = false);

    QTemporaryDir m_dir;
    IconShellWatcher *m_shell = nullptr;
};

void tst_VFileIconProvider::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The offscreen platform names no icon folders: take the system's data folders.
    QStringList iconFolders = QIcon::themeSearchPaths();
    const QString dataDirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    const QStringList dataFolders = dataDirs.isEmpty()
        ? QStringList({ QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share") })
        : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : dataFolders)
        iconFolders << folder + QStringLiteral("/icons");
    QIcon::setThemeSearchPaths(iconFolders);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    QVERIFY2(!QIcon::fromTheme(QStringLiteral("text-x-generic")).isNull(),
        "the Adwaita icon theme is missing");
}

void tst_VFileIconProvider::init()
{
    m_shell = new IconShellWatcher;
    VShellFileInfo::setInstance(m_shell);
}

void tst_VFileIconProvider::cleanup()
{
    VShellFileInfo::setInstance(nullptr);
    delete m_shell;
    m_shell = nullptr;
}

QString tst_VFileIconProvider::makeFile(const QString &name, bool executable)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(executable ? "#!/bin/sh\nexit 0\n" : "some content\n");
    file.close();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

void tst_VFileIconProvider::sameSuffixInAnyCaseSharesOneEntry_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("existing");

    QTest::newRow("missing pdf") << "Report.PDF"
                                 << "notes.pdf" << false;
    QTest::newRow("existing odt") << "Draft.Odt"
                                  << "letter.ODT" << true;
    QTest::newRow("missing then existing tar") << "backup.tar"
                                               << "Old.TAR" << false;
}

void tst_VFileIconProvider::sameSuffixInAnyCaseSharesOneEntry()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, existing);

    const QString firstPath = existing ? makeFile(first) : m_dir.filePath(first);
    const QString secondPath = makeFile(second);
    QVERIFY(!firstPath.isEmpty() && !secondPath.isEmpty());
    const VFileIconProvider provider;

    const QIcon firstIcon = provider.icon(QFileInfo(firstPath));
    const QString firstType = provider.type(QFileInfo(firstPath));
    const QString byExtension = existing ? QStringLiteral("0") : QStringLiteral("1");
    QCOMPARE(m_shell->iconCalls,
        QStringList({ first + QLatin1Char('|') + byExtension + QStringLiteral("|16"),
            first + QLatin1Char('|') + byExtension + QStringLiteral("|32") }));
    QCOMPARE(m_shell->typeCalls, QStringList({ first + QLatin1Char('|') + byExtension }));
    QVERIFY(!firstIcon.isNull());
    QVERIFY(!firstType.isEmpty());

    // Another provider object: the caches belong to the class.
    m_shell->clear();
    const VFileIconProvider other;
    const QIcon secondIcon = other.icon(QFileInfo(secondPath));
    QCOMPARE(other.type(QFileInfo(secondPath)), firstType);
    QVERIFY(m_shell->iconCalls.isEmpty());
    QVERIFY(m_shell->typeCalls.isEmpty());
    QCOMPARE(secondIcon.cacheKey(), firstIcon.cacheKey());
}

void tst_VFileIconProvider::nameWithoutSuffixIsAskedEveryTime_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");

    QTest::newRow("missing") << "README" << false;
    QTest::newRow("existing") << "Makefile" << true;
    QTest::newRow("trailing dot") << "archive." << false;
}

void tst_VFileIconProvider::nameWithoutSuffixIsAskedEveryTime()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);

    const QString path = existing ? makeFile(name) : m_dir.filePath(name);
    const VFileIconProvider provider;
    for (int round = 1; round <= 3; ++round) {
        QVERIFY(!provider.icon(QFileInfo(path)).isNull());
        QVERIFY(!provider.type(QFileInfo(path)).isEmpty());
        QCOMPARE(m_shell->iconCalls.size(), 2 * round);
        QCOMPARE(m_shell->typeCalls.size(), round);
    }
}

void tst_VFileIconProvider::existingExecutablesGetTheirOwnIcon()
{
    const QString one = makeFile(QStringLiteral("one.sh"), true);
    const QString two = makeFile(QStringLiteral("two.sh"), true);
    QVERIFY(QFileInfo(one).isExecutable());
    const VFileIconProvider provider;

    QVERIFY(!provider.icon(QFileInfo(one)).isNull());
    QVERIFY(!provider.icon(QFileInfo(two)).isNull());
    QVERIFY(!provider.icon(QFileInfo(one)).isNull());
    QCOMPARE(m_shell->iconCalls,
        QStringList({ QStringLiteral("one.sh|0|16"), QStringLiteral("one.sh|0|32"),
            QStringLiteral("two.sh|0|16"), QStringLiteral("two.sh|0|32"),
            QStringLiteral("one.sh|0|16"), QStringLiteral("one.sh|0|32") }));

    // Their type name is kept by suffix like any other.
    const QString type = provider.type(QFileInfo(one));
    QCOMPARE(provider.type(QFileInfo(two)), type);
    QCOMPARE(m_shell->typeCalls, QStringList({ QStringLiteral("one.sh|0") }));

    // A plain file of that suffix is asked (the executables left nothing in the cache) and
    // kept, then a missing one is answered from the cache.
    m_shell->clear();
    const QString plain = makeFile(QStringLiteral("three.sh"));
    provider.icon(QFileInfo(plain));
    provider.icon(QFileInfo(m_dir.filePath(QStringLiteral("four.sh"))));
    QCOMPARE(m_shell->iconCalls,
        QStringList({ QStringLiteral("three.sh|0|16"), QStringLiteral("three.sh|0|32") }));
}

void tst_VFileIconProvider::missingFileGetsIconAndTypeOfItsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("themeIcon"); // the icon the theme has for the type

    QTest::newRow("picture") << "photo.png"
                             << "image/png"
                             << "image-x-generic";
    QTest::newRow("web page") << "page.html"
                              << "text/html"
                              << "text-html";
    QTest::newRow("music") << "song.mp3"
                           << "audio/mpeg"
                           << "audio-x-generic";
    QTest::newRow("document") << "paper.pdf"
                              << "application/pdf"
                              << "x-office-document";
}

void tst_VFileIconProvider::missingFileGetsIconAndTypeOfItsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, mimeType);
    QFETCH(QString, themeIcon);

    // The name lies in a folder of a missing drive of another computer, in effect.
    const QString path = m_dir.filePath(QStringLiteral("far/away/") + name);
    QVERIFY(!QFileInfo::exists(path));
    const VFileIconProvider provider;

    const QString type = provider.type(QFileInfo(path));
    QCOMPARE(type, QMimeDatabase().mimeTypeForName(mimeType).comment());
    QVERIFY(!type.isEmpty());

    const QIcon icon = provider.icon(QFileInfo(path));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QIcon expected = QIcon::fromTheme(themeIcon);
    QVERIFY(!expected.isNull());
    QCOMPARE(iconProviderImage(icon, 16), iconProviderImage(expected, 16));
    QCOMPARE(iconProviderImage(icon, 32), iconProviderImage(expected, 32));
    for (const QString &call : std::as_const(m_shell->iconCalls))
        QVERIFY2(call.startsWith(name + QStringLiteral("|1|")), qPrintable(call));
}

void tst_VFileIconProvider::folderGetsStandardProviderAnswers()
{
    const QFileInfo folder(m_dir.path());
    QVERIFY(folder.isDir());
    const VFileIconProvider provider;
    const QFileIconProvider standard;

    QCOMPARE(provider.type(folder), standard.type(folder));
    const QIcon icon = provider.icon(folder);
    QVERIFY(!icon.isNull());
    QCOMPARE(iconProviderImage(icon, 16), iconProviderImage(standard.icon(folder), 16));
    QVERIFY(m_shell->iconCalls.isEmpty());
    QVERIFY(m_shell->typeCalls.isEmpty());

    // A folder whose name has a suffix neither uses nor fills the caches.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("photos.jpg")));
    const QFileInfo dotted(m_dir.filePath(QStringLiteral("photos.jpg")));
    QCOMPARE(provider.type(dotted), standard.type(dotted));
    provider.icon(dotted);
    QVERIFY(m_shell->iconCalls.isEmpty());
    const QFileInfo picture(m_dir.filePath(QStringLiteral("holiday.jpg")));
    QCOMPARE(provider.type(picture),
        QMimeDatabase().mimeTypeForName(QStringLiteral("image/jpeg")).comment());
    QCOMPARE(m_shell->typeCalls.size(), 1);
}

void tst_VFileIconProvider::failedAnswersAreNotKept()
{
    m_shell->silent = true;
    const QFileInfo info(m_dir.filePath(QStringLiteral("mute.blank")));
    const VFileIconProvider provider;
    const QString standardType = QFileIconProvider().type(info);
    QVERIFY(!standardType.isEmpty());

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(provider.icon(info).isNull());
        QCOMPARE(provider.type(info), standardType);
        QCOMPARE(m_shell->iconCalls.size(), 2 * round);
        QCOMPARE(m_shell->typeCalls.size(), round);
    }

    // Once the desktop answers, the answers are kept.
    m_shell->silent = false;
    m_shell->clear();
    QVERIFY(!provider.icon(info).isNull());
    QVERIFY(!provider.type(info).isEmpty());
    provider.icon(info);
    provider.type(info);
    QCOMPARE(m_shell->iconCalls.size(), 2);
    QCOMPARE(m_shell->typeCalls.size(), 1);
}

void tst_VFileIconProvider::iconCacheKeepsTheHundredMostRecent()
{
    const VFileIconProvider provider;
    auto info = [this](int number) {
        return QFileInfo(
            m_dir.filePath(QStringLiteral("file.e%1").arg(number, 3, 10, QLatin1Char('0'))));
    };
    // A hundred new extensions push out whatever the cache held before.
    for (int i = 0; i < 100; ++i)
        QVERIFY(!provider.icon(info(i)).isNull());
    QCOMPARE(m_shell->iconCalls.size(), 200);

    m_shell->clear();
    provider.icon(info(0)); // now the most recently used
    QVERIFY(m_shell->iconCalls.isEmpty());
    provider.icon(info(100)); // pushes out the least recently used: e001
    QCOMPARE(m_shell->iconCalls.size(), 2);

    m_shell->clear();
    provider.icon(info(0));
    provider.icon(info(2));
    provider.icon(info(99));
    QVERIFY(m_shell->iconCalls.isEmpty());
    provider.icon(info(1));
    QCOMPARE(m_shell->iconCalls,
        QStringList({ QStringLiteral("file.e001|1|16"), QStringLiteral("file.e001|1|32") }));
}

void tst_VFileIconProvider::typeCacheKeepsFiftyThousandCharacters()
{
    m_shell->wordy = 10000;
    const VFileIconProvider provider;
    auto info = [this](int number) {
        return QFileInfo(m_dir.filePath(QStringLiteral("long.w%1").arg(number)));
    };
    // Five names of 10000 characters fill the cache exactly.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(provider.type(info(i)).size(), 10000);
    QCOMPARE(m_shell->typeCalls.size(), 5);

    m_shell->clear();
    provider.type(info(0)); // now the most recently used
    QVERIFY(m_shell->typeCalls.isEmpty());
    provider.type(info(5)); // pushes out w1
    provider.type(info(0));
    provider.type(info(2));
    QCOMPARE(m_shell->typeCalls, QStringList({ QStringLiteral("long.w5|1") }));
    provider.type(info(1));
    QCOMPARE(m_shell->typeCalls.size(), 2);

    // A name longer than the whole cache is returned but never kept.
    m_shell->clear();
    m_shell->wordy = 50001;
    const QFileInfo huge(m_dir.filePath(QStringLiteral("long.huge")));
    QCOMPARE(provider.type(huge).size(), 50001);
    QCOMPARE(provider.type(huge).size(), 50001);
    QCOMPARE(m_shell->typeCalls.size(), 2);
}

QTEST_MAIN(tst_VFileIconProvider)
#include "tst_vfileiconprovider.moc"
