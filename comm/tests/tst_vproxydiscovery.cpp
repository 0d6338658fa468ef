// Proxy discovery against real sources: registry values in the in-memory registry, the proxy
// environment variable, the GNOME settings through gsettings (keyfile back end in the test's own
// config folder), a PAC script served by a local HTTP server and evaluated by libpacparser
// (checked against pactester), and tinyproxy as the proxy the script names.
#include "vproxydiscovery.h"
#include "vregistryreader.h"
#include "vtestdaemon.h"

#include <QtNetwork>
#include <QtTest>

using namespace vorlyn;

namespace {

quint16 freeTcpPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool gsettingsSet(const QString &schema, const QString &key, const QString &value)
{
    QProcess process;
    process.start(QStringLiteral("gsettings"), { "set", schema, key, value });
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

QByteArray dword(quint32 value)
{
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

class tst_VProxyDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void splitsProxyLists_data();
    void splitsProxyLists();
    void recognisesLiteralAddresses_data();
    void recognisesLiteralAddresses();
    void splitsHostAndPort_data();
    void splitsHostAndPort();
    void resolvesEntries_data();
    void resolvesEntries();
    void readsPacAnswers_data();
    void readsPacAnswers();
    void registryManualSetting_data();
    void registryManualSetting();
    void registryScriptNeedsNoProxyEnable();
    void environmentProxy();
    void desktopManualProxy();
    void desktopScriptMatchesPactester_data();
    void desktopScriptMatchesPactester();
    void discoveredProxyCarriesRequests();
    void desktopWithoutProxyGivesNothing();

private:
    QString writePac(const QString &name, const QByteArray &script);
    QByteArray pactester(const QString &pacFile, const QString &url);

    QTemporaryDir m_dir;
    VTestDaemon m_http;
    VTestDaemon m_tinyproxy;
    quint16 m_httpPort = 0;
    quint16 m_proxyPort = 0;
    VMemoryRegistry m_registry;
};

QString tst_VProxyDiscovery::writePac(const QString &name, const QByteArray &script)
{
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(script);
    return file.fileName();
}

QByteArray tst_VProxyDiscovery::pactester(const QString &pacFile, const QString &url)
{
    QProcess process;
    process.start(QStringLiteral("pactester"), { "-p", pacFile, "-u", url, "-c", "127.0.0.1" });
    process.waitForFinished(10000);
    return process.readAllStandardOutput().trimmed();
}

void tst_VProxyDiscovery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The GNOME settings go to a key file in the test's own config folder.
    qputenv("GSETTINGS_BACKEND", "keyfile");

    // The HTTP server that serves the PAC script and a page to fetch through the proxy.
    QFile page(m_dir.filePath("hello.txt"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("hello through the proxy\n");
    page.close();
    m_http.start(QStringLiteral("python3"),
        { "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", m_dir.path() });
    QVERIFY(m_http.waitForStarted());
    // "Serving HTTP on 127.0.0.1 port N (...)"
    QByteArray banner;
    QTRY_VERIFY_WITH_TIMEOUT((banner += m_http.readAllStandardOutput()).contains(" port "), 60000);
    m_httpPort = QRegularExpression(" port (\\d+)")
                     .match(QString::fromLatin1(banner))
                     .captured(1)
                     .toUShort();
    QVERIFY(m_httpPort != 0);

    // tinyproxy on a free port, in the foreground, logging requests.
    m_proxyPort = freeTcpPort();
    const QString config = m_dir.filePath("tinyproxy.conf");
    QFile conf(config);
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nLogFile \"%2\"\n"
                              "LogLevel Info\nMaxClients 10\nAllow 127.0.0.1\n")
                   .arg(m_proxyPort)
                   .arg(m_dir.filePath("tinyproxy.log"))
                   .toUtf8());
    conf.close();
    m_tinyproxy.setProcessChannelMode(QProcess::MergedChannels);
    m_tinyproxy.start(QStringLiteral("tinyproxy"), { "-d", "-c", config });
    QVERIFY(m_tinyproxy.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_proxyPort);
            return socket.waitForConnected(200);
        }(),
        10000);
}

void tst_VProxyDiscovery::init()
{
    VRegistryReader::setCurrent(&m_registry);
    m_registry = VMemoryRegistry();
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "mode", "none"));
}

void tst_VProxyDiscovery::cleanup()
{
    VRegistryReader::setCurrent(nullptr);
}

void tst_VProxyDiscovery::cleanupTestCase()
{
    m_tinyproxy.stop();
    m_http.stop();
}

void tst_VProxyDiscovery::splitsProxyLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("two") << "a:1;b:2" << QStringList { "a:1", "b:2" };
    QTest::newRow("trailing separator") << "a:1;b:2;" << QStringList { "a:1", "b:2", "" };
    QTest::newRow("one") << "a:1" << QStringList { "a:1" };
    QTest::newRow("empty") << "" << QStringList { "" };
}

void tst_VProxyDiscovery::splitsProxyLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(proxydiscovery::splitProxyList(text), entries);
}

void tst_VProxyDiscovery::recognisesLiteralAddresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("literal");
    QTest::newRow("dotted") << "10.0.0.1" << true;
    QTest::newRow("name") << "proxy.example.org" << false;
    QTest::newRow("long last part") << "1.2.3.4444" << false;
    // Without a further dot the last piece is read again: short numeric hosts count as literal.
    QTest::newRow("two parts") << "1.2" << true;
    QTest::newRow("number only") << "12" << true;
    QTest::newRow("number too long") << "1234" << false;
    QTest::newRow("scheme form") << "http=1.2.3.4" << false;
}

void tst_VProxyDiscovery::recognisesLiteralAddresses()
{
    QFETCH(QString, host);
    QFETCH(bool, literal);
    QCOMPARE(proxydiscovery::isNumericIpAddress(host), literal);
}

void tst_VProxyDiscovery::splitsHostAndPort_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host and port") << "proxy:3128"
                                   << "proxy" << 3128;
    QTest::newRow("no port") << "proxy"
                             << "proxy" << 0;
    QTest::newRow("port cut to 16 bits") << "proxy:70000"
                                         << "proxy" << 4464;
    QTest::newRow("port not a number") << "proxy:x"
                                       << "proxy" << 0;
}

void tst_VProxyDiscovery::splitsHostAndPort()
{
    QFETCH(QString, entry);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString gotHost;
    quint16 gotPort = 1;
    proxydiscovery::splitHostPort(entry, &gotHost, &gotPort);
    QCOMPARE(gotHost, host);
    QCOMPARE(int(gotPort), port);
}

void tst_VProxyDiscovery::resolvesEntries_data()
{
    QTest::addColumn<QStringList>("raw");
    QTest::addColumn<QStringList>("resolved");
    QTest::newRow("literal") << QStringList { "10.1.2.3:3128" } << QStringList { "10.1.2.3:3128" };
    QTest::newRow("name") << QStringList { "localhost:8080" } << QStringList { "127.0.0.1:8080" };
    QTest::newRow("no port") << QStringList { "localhost" } << QStringList { "127.0.0.1:0" };
    QTest::newRow("per-protocol form") << QStringList { "http=localhost:80" } << QStringList();
    QTest::newRow("empty entry") << QStringList { "10.0.0.1:1", "" }
                                 << QStringList { "10.0.0.1:1" };
    QTest::newRow("unresolvable") << QStringList { "no-such-host.invalid:80" } << QStringList();
    QTest::newRow("nothing") << QStringList() << QStringList();
}

void tst_VProxyDiscovery::resolvesEntries()
{
    QFETCH(QStringList, raw);
    QFETCH(QStringList, resolved);
    QCOMPARE(proxydiscovery::resolveProxyList(raw), resolved);
}

void tst_VProxyDiscovery::readsPacAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("proxies");
    QTest::newRow("direct") << "DIRECT"
                            << "";
    QTest::newRow("two proxies") << "PROXY a:1; PROXY b:2; DIRECT"
                                 << "a:1;b:2";
    QTest::newRow("socks skipped") << "SOCKS s:1080; HTTP h:80"
                                   << "h:80";
    QTest::newRow("nothing") << ""
                             << "";
}

void tst_VProxyDiscovery::readsPacAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, proxies);
    QCOMPARE(proxydiscovery::proxyTextOfPacAnswer(answer), proxies);
}

void tst_VProxyDiscovery::registryManualSetting_data()
{
    QTest::addColumn<quint32>("enable");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("proxies");
    QTest::newRow("enabled") << 1u << "10.9.8.7:3128;localhost:8080"
                             << QStringList { "10.9.8.7:3128", "127.0.0.1:8080" };
    QTest::newRow("disabled") << 0u << "10.9.8.7:3128" << QStringList();
    QTest::newRow("other value than 1") << 2u << "10.9.8.7:3128" << QStringList();
    QTest::newRow("per-protocol form") << 1u << "http=proxy:80;https=proxy:443" << QStringList();
}

void tst_VProxyDiscovery::registryManualSetting()
{
    QFETCH(quint32, enable);
    QFETCH(QString, server);
    QFETCH(QStringList, proxies);
    const QString key = proxydiscovery::internetSettingsKey();
    m_registry.addKey(VRegistryReader::CurrentUser, key);
    m_registry.setValue(VRegistryReader::CurrentUser, key, "ProxyEnable",
        VRegistryReader::TypeDword, dword(enable));
    m_registry.setString(VRegistryReader::CurrentUser, key, "ProxyServer", server);
    QCOMPARE(discoverProxies("example.org"), proxies);
}

void tst_VProxyDiscovery::registryScriptNeedsNoProxyEnable()
{
    const QString pac = writePac("registry.pac",
        "function FindProxyForURL(url, host) { return \"PROXY 10.0.0.9:81; DIRECT\"; }");
    const QString key = proxydiscovery::internetSettingsKey();
    m_registry.addKey(VRegistryReader::CurrentUser, key);
    m_registry.setValue(
        VRegistryReader::CurrentUser, key, "ProxyEnable", VRegistryReader::TypeDword, dword(0));
    m_registry.setString(VRegistryReader::CurrentUser, key, "ProxyServer", "10.0.0.1:1");
    m_registry.setString(
        VRegistryReader::CurrentUser, key, "AutoConfigURL", QUrl::fromLocalFile(pac).toString());
    QCOMPARE(discoverProxies("example.org"), QStringList { "10.0.0.9:81" });
}

void tst_VProxyDiscovery::environmentProxy()
{
    qputenv("http_proxy", "http://user:secret@127.0.0.1:8888/");
    QCOMPARE(discoverProxies("example.org"), QStringList { "127.0.0.1:8888" });
}

void tst_VProxyDiscovery::desktopManualProxy()
{
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "mode", "manual"));
    QVERIFY(gsettingsSet("org.gnome.system.proxy.http", "host", "localhost"));
    QVERIFY(gsettingsSet("org.gnome.system.proxy.http", "port", "3129"));
    // The same proxy from the environment and the desktop is listed twice.
    qputenv("HTTP_PROXY", "localhost:3129");
    QCOMPARE(discoverProxies("example.org"), QStringList({ "127.0.0.1:3129", "127.0.0.1:3129" }));
}

void tst_VProxyDiscovery::desktopScriptMatchesPactester_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("evaluated");
    QTest::newRow("no scheme") << "example.org"
                               << "http://example.org";
    QTest::newRow("capital scheme kept") << "HTTP://example.org"
                                         << "HTTP://example.org";
    QTest::newRow("other host") << "http://other.org/x"
                                << "http://other.org/x";
}

void tst_VProxyDiscovery::desktopScriptMatchesPactester()
{
    QFETCH(QString, url);
    QFETCH(QString, evaluated);
    const QString pac = writePac("proxy.pac",
        QStringLiteral("function FindProxyForURL(url, host) {\n"
                       "  if (url.substring(0, 7) == \"http://\" && host == \"example.org\")\n"
                       "    return \"PROXY 127.0.0.1:%1; DIRECT\";\n"
                       "  return \"DIRECT\";\n}\n")
            .arg(m_proxyPort)
            .toUtf8());
    QVERIFY(m_httpPort != 0);
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "mode", "auto"));
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "autoconfig-url",
        QStringLiteral("http://127.0.0.1:%1/proxy.pac").arg(m_httpPort)));

    const QStringList found = discoverProxies(url);
    const QString expected = proxydiscovery::proxyTextOfPacAnswer(pactester(pac, evaluated));
    QCOMPARE(found, expected.isEmpty() ? QStringList() : expected.split(';'));
    QCOMPARE(found.isEmpty(), url != "example.org");
}

void tst_VProxyDiscovery::discoveredProxyCarriesRequests()
{
    writePac("proxy.pac",
        QStringLiteral("function FindProxyForURL(url, host) { return \"PROXY localhost:%1\"; }")
            .arg(m_proxyPort)
            .toUtf8());
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "mode", "auto"));
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "autoconfig-url",
        QStringLiteral("http://127.0.0.1:%1/proxy.pac").arg(m_httpPort)));
    const QStringList found = discoverProxies("example.org");
    QCOMPARE(found, QStringList { QStringLiteral("127.0.0.1:%1").arg(m_proxyPort) });

    // The entry is a working HTTP proxy: fetch the page through it.
    const qsizetype colon = found.first().indexOf(':');
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, found.first().left(colon),
        found.first().mid(colon + 1).toUShort()));
    QNetworkReply *reply = manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/hello.txt").arg(m_httpPort))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("hello through the proxy\n"));
    delete reply;
    QFile log(m_dir.filePath("tinyproxy.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("hello.txt"));
}

void tst_VProxyDiscovery::desktopWithoutProxyGivesNothing()
{
    QCOMPARE(discoverProxies("example.org"), QStringList());
    // Automatic detection asked for: the detection address does not answer here.
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "mode", "auto"));
    QVERIFY(gsettingsSet("org.gnome.system.proxy", "autoconfig-url", ""));
    QCOMPARE(discoverProxies("example.org"), QStringList());
}

QTEST_GUILESS_MAIN(tst_VProxyDiscovery)
#include "tst_vproxydiscovery.moc"
