#include "vconfig.h"
#include "vconfigitemstr.h"
#include "vconfigsection.h"
#include "vmainconfig.h"

#include <QtTest>

#include <thread>

using namespace vorlyn;

// The branding file is read once per process, so each case runs a fresh copy of this program
// (with TST_VMAINCONFIG_PROBE set) that prints what VMainConfig answers. "vorlyn.config" lies
// beside the program: the test writes it there and removes it again.
class tst_VMainConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void answersFromBrandingFile_data();
    void answersFromBrandingFile();
    void instanceIsSharedAcrossThreads();

private:
    QString brandingFile() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/vorlyn.config");
    }
};

void tst_VMainConfig::cleanup()
{
    QFile::remove(brandingFile());
}

void tst_VMainConfig::answersFromBrandingFile_data()
{
    QTest::addColumn<QString>("kind"); // how the branding file is made
    QTest::addColumn<QString>("mandator");
    QTest::addColumn<QString>("webmaster");
    QTest::newRow("no file") << QStringLiteral("none") << QString() << QString();
    QTest::newRow("both items") << QStringLiteral("both") << QStringLiteral("acme")
                                << QStringLiteral("web@acme.example");
    QTest::newRow("webmaster missing")
        << QStringLiteral("mandator") << QStringLiteral("acme") << QString();
    QTest::newRow("other section") << QStringLiteral("other") << QString() << QString();
    QTest::newRow("cut short") << QStringLiteral("cut") << QString() << QString();
    QTest::newRow("not a configuration") << QStringLiteral("text") << QString() << QString();
}

void tst_VMainConfig::answersFromBrandingFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, mandator);
    QFETCH(QString, webmaster);

    if (kind == QLatin1String("text")) {
        QFile f(brandingFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Global]\nMandator=acme\n");
    } else if (kind != QLatin1String("none")) {
        VConfig config(brandingFile());
        VConfigSection *section = config.addSection(
            kind == QLatin1String("other") ? QStringLiteral("Local") : QStringLiteral("Global"));
        section->addItem(new VConfigItemStr(QStringLiteral("Mandator"), QStringLiteral("acme")));
        if (kind != QLatin1String("mandator"))
            section->addItem(new VConfigItemStr(
                QStringLiteral("Webmaster"), QStringLiteral("web@acme.example")));
        config.save();
        if (kind == QLatin1String("cut")) {
            QFile f(brandingFile());
            QVERIFY(f.resize(f.size() - 3));
        }
    }

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TST_VMAINCONFIG_PROBE"), QStringLiteral("1"));
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 2);
    QCOMPARE(QString::fromUtf8(lines.at(0)), mandator);
    QCOMPARE(QString::fromUtf8(lines.at(1)), webmaster);
}

void tst_VMainConfig::instanceIsSharedAcrossThreads()
{
    VMainConfig *seen[8] = {};
    std::vector<std::thread> threads;
    for (auto &slot : seen)
        threads.emplace_back([&slot] { slot = VMainConfig::instance(); });
    for (auto &t : threads)
        t.join();
    QVERIFY(seen[0]);
    for (VMainConfig *p : seen)
        QCOMPARE(p, seen[0]);
    QCOMPARE(VMainConfig::instance(), seen[0]);
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TST_VMAINCONFIG_PROBE")) {
        QTextStream out(stdout);
        out << VMainConfig::instance()->mandator() << '\n'
            << VMainConfig::instance()->webmaster() << '\n';
        return 0;
    }
    tst_VMainConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vmainconfig.moc"
