#include "vpublicpageconfig.h"
#include "vsettings.h"

#include <QtTest>

using namespace vorlyn;

// The public page addresses from the program settings, and which page addresses are opened.
class tst_VPublicPageConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultsEndWithSlash();
    void configuredValues();
    void pageUrl_data();
    void pageUrl();
    void isPageUrl_data();
    void isPageUrl();
};

void tst_VPublicPageConfig::init()
{
    VSettings(QStringLiteral("settings"), ProgramScope).remove(QStringLiteral("publicPage"));
}

void tst_VPublicPageConfig::defaultsEndWithSlash()
{
    QCOMPARE(VPublicPageConfig::fullBaseAddress(), QStringLiteral("https://vorlyn.me/"));
    QCOMPARE(VPublicPageConfig::shortBaseAddress(), QStringLiteral("vorlyn.me/"));
    QCOMPARE(VPublicPageConfig::brand(), QStringLiteral("vorlyn.me"));
}

void tst_VPublicPageConfig::configuredValues()
{
    {
        VSettings settings(QStringLiteral("settings"), ProgramScope);
        settings.setValue(QStringLiteral("publicPage/baseAddress"), "https://me.example.org/p");
        settings.setValue(QStringLiteral("publicPage/shortBaseAddress"), "me.example.org/p/");
        settings.setValue(QStringLiteral("publicPage/brand"), "Example Me");
    }
    QCOMPARE(VPublicPageConfig::fullBaseAddress(), QStringLiteral("https://me.example.org/p/"));
    QCOMPARE(VPublicPageConfig::shortBaseAddress(), QStringLiteral("me.example.org/p/"));
    QCOMPARE(VPublicPageConfig::brand(), QStringLiteral("Example Me"));
    QCOMPARE(VPublicPageConfig::pageUrl(QStringLiteral("anna")).toEncoded(),
        QByteArray("https://me.example.org/p/anna"));
}

void tst_VPublicPageConfig::pageUrl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("plain") << QStringLiteral("anna") << QByteArray("https://vorlyn.me/anna");
    QTest::newRow("path and query")
        << QStringLiteral("../x?y=1#z") << QByteArray("https://vorlyn.me/..%2Fx%3Fy%3D1%23z");
    QTest::newRow("percent") << QStringLiteral("100%") << QByteArray("https://vorlyn.me/100%25");
    QTest::newRow("umlaut") << QStringLiteral("jörg") << QByteArray("https://vorlyn.me/j%C3%B6rg");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("dot") << QStringLiteral(".") << QByteArray();
    QTest::newRow("dot dot") << QStringLiteral("..") << QByteArray();
}

void tst_VPublicPageConfig::pageUrl()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, url);
    QCOMPARE(VPublicPageConfig::pageUrl(name).toEncoded(), url);
}

void tst_VPublicPageConfig::isPageUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("page");
    QTest::newRow("page") << QStringLiteral("https://vorlyn.me/anna") << true;
    QTest::newRow("host in capitals") << QStringLiteral("HTTPS://VORLYN.ME/anna") << true;
    QTest::newRow("base alone") << QStringLiteral("https://vorlyn.me/") << false;
    QTest::newRow("other host") << QStringLiteral("https://vorlyn.me.example.org/anna") << false;
    QTest::newRow("user part") << QStringLiteral("https://vorlyn.me@example.org/anna") << false;
    QTest::newRow("plain http") << QStringLiteral("http://vorlyn.me/anna") << false;
    QTest::newRow("file") << QStringLiteral("file:///vorlyn.me/anna") << false;
}

void tst_VPublicPageConfig::isPageUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, page);
    QCOMPARE(VPublicPageConfig::isPageUrl(QUrl(url)), page);
}

QTEST_MAIN(tst_VPublicPageConfig)
#include "tst_vpublicpageconfig.moc"
