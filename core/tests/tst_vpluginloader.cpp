#include "tstplugininterface.h"
#include "vpluginloader.h"

#include <QtTest>

using namespace vorlyn;

// The plug-ins "alpha" and "beta" are built and signed by the build (TST_PLUGIN_DIR); the tests
// copy and damage them in a temporary folder and check every verdict also with the openssl
// command line against the public key built into vcore.
class tst_VPluginLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void builtInKeyIsRsa3072();
    void loadsGenuinePlugin_data();
    void loadsGenuinePlugin();
    void refusesUnsignedOrDamaged_data();
    void refusesUnsignedOrDamaged();
    void acceptsSignatureFileLayouts_data();
    void acceptsSignatureFileLayouts();
    void loadsTheBytesThatWereChecked();
    void privateCopyIsOwnerOnly();
    void refusedFileKeepsPreviousName();
    void goodSignatureOnNonLibraryFailsToLoad();
    void samePluginTwiceSharesInstance();

private:
    QString built(const QString &name) const
    {
        return m_pluginDir + QStringLiteral("/libtstplugin") + name + QStringLiteral(".so");
    }
    QString work(const QString &name) const { return m_work.filePath(name); }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static int run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        p.readAllStandardOutput();
        return p.exitCode();
    }
    // Signs a file as the build does: "<file>.info" with the hex signature and a line break.
    bool signWith(const QString &key, const QString &file)
    {
        const QString sig = work(QStringLiteral("sign.bin"));
        if (run(QStringLiteral("openssl"),
                { QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-sign"), key,
                    QStringLiteral("-out"), sig, file })
            != 0)
            return false;
        return writeFile(file + QStringLiteral(".info"), readFile(sig).toHex() + '\n');
    }
    // What the openssl command line says of the first word of a signature file.
    bool opensslVerifies(const QString &file, const QString &info, const QString &publicKey)
    {
        const QByteArray word = readFile(info).simplified().split(' ').value(0);
        const QString sig = work(QStringLiteral("verify.bin"));
        if (!writeFile(sig, QByteArray::fromHex(word)))
            return false;
        return run(QStringLiteral("openssl"),
                   { QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-verify"),
                       publicKey, QStringLiteral("-signature"), sig, file })
            == 0;
    }
    static QString mappedPathContaining(const QString &fragment)
    {
        const QList<QByteArray> lines = readFile(QStringLiteral("/proc/self/maps")).split('\n');
        for (const QByteArray &line : lines) {
            const qsizetype slash = line.indexOf('/');
            if (slash >= 0 && line.contains(fragment.toUtf8()))
                return QString::fromUtf8(line.mid(slash));
        }
        return QString();
    }

    QString m_pluginDir;
    QString m_buildKey;
    QTemporaryDir m_keys;
    QTemporaryDir m_work;
};

void tst_VPluginLoader::initTestCase()
{
    m_pluginDir = qEnvironmentVariable("TST_PLUGIN_DIR");
    m_buildKey = qEnvironmentVariable("VORLYN_PLUGIN_SIGNING_KEY");
    QVERIFY(QFileInfo::exists(built(QStringLiteral("alpha"))));
    QVERIFY(QFileInfo::exists(built(QStringLiteral("beta"))));
    QVERIFY(QFileInfo::exists(m_buildKey));
    QVERIFY(m_keys.isValid());

    QFile key(QStringLiteral(":/keypublic.pem"));
    QVERIFY(key.open(QIODevice::ReadOnly));
    QVERIFY(writeFile(m_keys.filePath(QStringLiteral("public.pem")), key.readAll()));
    // A key pair of the same kind that the program does not trust.
    QCOMPARE(run(QStringLiteral("openssl"),
                 { QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                     QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:3072"),
                     QStringLiteral("-out"), m_keys.filePath(QStringLiteral("other.pem")) }),
        0);
    QCOMPARE(run(QStringLiteral("openssl"),
                 { QStringLiteral("pkey"), QStringLiteral("-in"),
                     m_keys.filePath(QStringLiteral("other.pem")), QStringLiteral("-pubout"),
                     QStringLiteral("-out"), m_keys.filePath(QStringLiteral("other-public.pem")) }),
        0);
}

void tst_VPluginLoader::init()
{
    QVERIFY(m_work.isValid());
    QDir dir(m_work.path());
    for (const QString &f : dir.entryList(QDir::Files))
        QVERIFY(dir.remove(f));
}

void tst_VPluginLoader::builtInKeyIsRsa3072()
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
        { QStringLiteral("pkey"), QStringLiteral("-pubin"), QStringLiteral("-in"),
            m_keys.filePath(QStringLiteral("public.pem")), QStringLiteral("-text"),
            QStringLiteral("-noout") });
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("3072 bit"));
}

void tst_VPluginLoader::loadsGenuinePlugin_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("alpha") << QStringLiteral("alpha");
    QTest::newRow("beta") << QStringLiteral("beta");
}

void tst_VPluginLoader::loadsGenuinePlugin()
{
    QFETCH(QString, name);
    const QString file = built(name);
    const QString info = file + QStringLiteral(".info");
    QCOMPARE(readFile(info).trimmed().size(), 768); // 384 signature bytes in hex
    QVERIFY(opensslVerifies(file, info, m_keys.filePath(QStringLiteral("public.pem"))));

    VPluginLoader loader(file);
    QCOMPARE(loader.fileName(), QFileInfo(file).canonicalFilePath());
    QObject *root = loader.instance();
    QVERIFY2(root, qPrintable(loader.errorString()));
    QVERIFY(loader.isLoaded());
    auto *plugin = qobject_cast<TstPluginInterface *>(root);
    QVERIFY(plugin);
    QCOMPARE(plugin->greeting(), name);
}

void tst_VPluginLoader::refusesUnsignedOrDamaged_data()
{
    // How the plug-in copy "libvictim.so" and its signature file are damaged; "openssl" says
    // whether the signature word can be checked by the command line at all.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("openssl");
    QTest::newRow("one flipped byte") << QStringLiteral("flip") << true;
    QTest::newRow("last byte flipped") << QStringLiteral("flip-last") << true;
    QTest::newRow("one byte appended") << QStringLiteral("append") << true;
    QTest::newRow("signed with another key") << QStringLiteral("other-key") << true;
    QTest::newRow("signature of another plug-in") << QStringLiteral("other-plugin") << true;
    QTest::newRow("signature digit changed") << QStringLiteral("digit") << true;
    QTest::newRow("signature file missing") << QStringLiteral("no-info") << false;
    QTest::newRow("signature file empty") << QStringLiteral("empty-info") << false;
    QTest::newRow("signature file blank") << QStringLiteral("blank-info") << false;
    QTest::newRow("signature not hex") << QStringLiteral("not-hex") << false;
    QTest::newRow("non-hex letters inside") << QStringLiteral("letter-inside") << false;
    QTest::newRow("odd number of digits") << QStringLiteral("odd") << false;
    QTest::newRow("signature cut short") << QStringLiteral("short") << true;
    QTest::newRow("named by base name") << QStringLiteral("base-name") << false;
    QTest::newRow("plug-in file missing") << QStringLiteral("no-plugin") << false;
}

void tst_VPluginLoader::refusesUnsignedOrDamaged()
{
    QFETCH(QString, damage);
    QFETCH(bool, openssl);
    const QString file = work(QStringLiteral("libvictim.so"));
    const QString info = file + QStringLiteral(".info");
    QByteArray bytes = readFile(built(QStringLiteral("alpha")));
    const QByteArray signature = readFile(built(QStringLiteral("alpha")) + QStringLiteral(".info"));
    const QByteArray word = signature.trimmed();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!word.isEmpty());
    QByteArray infoText = signature;

    if (damage == QLatin1String("flip"))
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
    else if (damage == QLatin1String("flip-last"))
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x80);
    else if (damage == QLatin1String("append"))
        bytes.append('\0');
    else if (damage == QLatin1String("other-plugin"))
        infoText = readFile(built(QStringLiteral("beta")) + QStringLiteral(".info"));
    else if (damage == QLatin1String("digit"))
        infoText = word.left(100) + (word.at(100) == '0' ? "1" : "0") + word.mid(101) + '\n';
    else if (damage == QLatin1String("empty-info"))
        infoText = QByteArray();
    else if (damage == QLatin1String("blank-info"))
        infoText = " \n\t\n";
    else if (damage == QLatin1String("not-hex"))
        infoText = "signature\n";
    else if (damage == QLatin1String("letter-inside"))
        // fromHex would skip "zz" and decode the genuine signature.
        infoText = word.left(10) + "zz" + word.mid(10) + '\n';
    else if (damage == QLatin1String("odd"))
        infoText = word + "0\n";
    else if (damage == QLatin1String("short"))
        infoText = word.left(word.size() - 2) + '\n';

    if (damage != QLatin1String("no-plugin"))
        QVERIFY(writeFile(file, bytes));
    if (damage == QLatin1String("other-key")) {
        QVERIFY(signWith(m_keys.filePath(QStringLiteral("other.pem")), file));
        // A real signature, just not by the build's key.
        QVERIFY(opensslVerifies(file, info, m_keys.filePath(QStringLiteral("other-public.pem"))));
    } else if (damage == QLatin1String("base-name")) {
        QVERIFY(writeFile(work(QStringLiteral("libvictim.info")), infoText));
    } else if (damage != QLatin1String("no-info")) {
        QVERIFY(writeFile(info, infoText));
    }

    if (openssl)
        QVERIFY(!opensslVerifies(file, info, m_keys.filePath(QStringLiteral("public.pem"))));

    VPluginLoader loader(file);
    QVERIFY(loader.fileName().isEmpty());
    QVERIFY(!loader.instance());
    QVERIFY(!loader.isLoaded());
    QVERIFY(!loader.load());
    QVERIFY(!loader.errorString().isEmpty());
    QVERIFY(mappedPathContaining(QStringLiteral("libvictim")).isEmpty());
}

void tst_VPluginLoader::acceptsSignatureFileLayouts_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("upper");
    QTest::newRow("trailing line")
        << QByteArray() << QByteArray("\nsigned by the build\n") << false;
    QTest::newRow("trailing words") << QByteArray() << QByteArray(" 2024 key-1") << false;
    QTest::newRow("no line break") << QByteArray() << QByteArray() << false;
    QTest::newRow("windows line break") << QByteArray() << QByteArray("\r\n") << false;
    QTest::newRow("leading blanks") << QByteArray(" \n\t") << QByteArray("\n") << false;
    QTest::newRow("upper-case digits") << QByteArray() << QByteArray("\n") << true;
}

void tst_VPluginLoader::acceptsSignatureFileLayouts()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, upper);
    const QString file = work(QStringLiteral("libtstpluginalpha.so"));
    QVERIFY(QFile::copy(built(QStringLiteral("alpha")), file));
    QByteArray word = readFile(built(QStringLiteral("alpha")) + QStringLiteral(".info")).trimmed();
    if (upper)
        word = word.toUpper();
    QVERIFY(writeFile(file + QStringLiteral(".info"), before + word + after));
    QVERIFY(opensslVerifies(
        file, file + QStringLiteral(".info"), m_keys.filePath(QStringLiteral("public.pem"))));

    VPluginLoader loader(file);
    QCOMPARE(loader.fileName(), QFileInfo(file).canonicalFilePath());
    auto *plugin = qobject_cast<TstPluginInterface *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(plugin->greeting(), QStringLiteral("alpha"));
}

void tst_VPluginLoader::loadsTheBytesThatWereChecked()
{
    // The file is replaced after the check and before the library is loaded: what runs is
    // still the checked plug-in, taken from the private copy and not from the given path.
    const QString file = work(QStringLiteral("libswapped.so"));
    QVERIFY(QFile::copy(built(QStringLiteral("alpha")), file));
    QVERIFY(QFile::copy(
        built(QStringLiteral("alpha")) + QStringLiteral(".info"), file + QStringLiteral(".info")));
    VPluginLoader loader(file);
    QCOMPARE(loader.fileName(), QFileInfo(file).canonicalFilePath());
    QVERIFY(QFile::remove(file));
    QVERIFY(writeFile(file, readFile(built(QStringLiteral("beta")))));

    auto *plugin = qobject_cast<TstPluginInterface *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(plugin->greeting(), QStringLiteral("alpha"));
    const QString mapped = mappedPathContaining(QStringLiteral("libswapped.so"));
    QVERIFY(!mapped.isEmpty());
    QVERIFY(mapped != QFileInfo(file).canonicalFilePath());
    QCOMPARE(readFile(mapped), readFile(built(QStringLiteral("alpha"))));
}

void tst_VPluginLoader::privateCopyIsOwnerOnly()
{
    VPluginLoader loader(built(QStringLiteral("beta")));
    QVERIFY2(loader.instance(), qPrintable(loader.errorString()));
    const QString mapped = mappedPathContaining(QStringLiteral("libtstpluginbeta.so"));
    QVERIFY(!mapped.isEmpty());
    QVERIFY(!mapped.startsWith(m_pluginDir));
    const QFileInfo copy(mapped);
    QVERIFY(!(copy.permissions() & QFileDevice::WriteOwner));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    QCOMPARE(copy.permissions() & others, QFileDevice::Permissions());
    QDir folder = copy.dir(); // named by the SHA-256 of the bytes
    QCOMPARE(folder.dirName().size(), 64);
    QCOMPARE(QFileInfo(folder.path()).permissions() & others, QFileDevice::Permissions());
    QVERIFY(folder.cdUp());
    QVERIFY(folder.dirName().startsWith(QLatin1String("vorlyn-plugins-")));
    QCOMPARE(QFileInfo(folder.path()).permissions() & others, QFileDevice::Permissions());
}

void tst_VPluginLoader::refusedFileKeepsPreviousName()
{
    const QString bad = work(QStringLiteral("libtstpluginbad.so"));
    QVERIFY(writeFile(bad, readFile(built(QStringLiteral("beta")))));
    QVERIFY(writeFile(bad + QStringLiteral(".info"),
        readFile(built(QStringLiteral("alpha")) + QStringLiteral(".info"))));

    VPluginLoader loader;
    QVERIFY(loader.fileName().isEmpty());
    loader.setFileName(built(QStringLiteral("alpha")));
    const QString good = QFileInfo(built(QStringLiteral("alpha"))).canonicalFilePath();
    QCOMPARE(loader.fileName(), good);
    loader.setFileName(bad);
    QCOMPARE(loader.fileName(), good);
    auto *plugin = qobject_cast<TstPluginInterface *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(plugin->greeting(), QStringLiteral("alpha"));

    // Another good file replaces the name as usual.
    VPluginLoader other;
    other.setFileName(built(QStringLiteral("alpha")));
    other.setFileName(built(QStringLiteral("beta")));
    QCOMPARE(other.fileName(), QFileInfo(built(QStringLiteral("beta"))).canonicalFilePath());
    plugin = qobject_cast<TstPluginInterface *>(other.instance());
    QVERIFY2(plugin, qPrintable(other.errorString()));
    QCOMPARE(plugin->greeting(), QStringLiteral("beta"));
}

void tst_VPluginLoader::goodSignatureOnNonLibraryFailsToLoad()
{
    const QString file = work(QStringLiteral("libnotaplugin.so"));
    QVERIFY(writeFile(file, "this is not a shared library\n"));
    QVERIFY(signWith(m_buildKey, file));
    QVERIFY(opensslVerifies(
        file, file + QStringLiteral(".info"), m_keys.filePath(QStringLiteral("public.pem"))));

    VPluginLoader loader(file);
    QCOMPARE(loader.fileName(), QFileInfo(file).canonicalFilePath());
    QVERIFY(!loader.instance());
    QVERIFY(!loader.isLoaded());
    QVERIFY(!loader.errorString().isEmpty());
    QVERIFY(loader.errorString() != VPluginLoader().errorString());
}

void tst_VPluginLoader::samePluginTwiceSharesInstance()
{
    VPluginLoader first(built(QStringLiteral("alpha")));
    VPluginLoader second(built(QStringLiteral("alpha")));
    QObject *a = first.instance();
    QVERIFY2(a, qPrintable(first.errorString()));
    QCOMPARE(second.instance(), a);
}

QTEST_GUILESS_MAIN(tst_VPluginLoader)
#include "tst_vpluginloader.moc"
