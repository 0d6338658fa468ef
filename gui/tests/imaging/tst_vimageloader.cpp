#include "commtestsupport.h"
#include "imagehttpresponder.h"
#include "proxytestsupport.h"
#include "vcommmain.h"
#include "vorlynutilitiesgui.h"
#include "vtestdaemon.h"
#include "vtestservice.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vorlyn::VorlynUtilitiesGui;

namespace {

QByteArray imageLoaderPng(const QSize &size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The outcome of downloads, received through the slots that loadImageFromUrl connects by name.
class ImageLoaderReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QPair<QImage, QUrl>> succeeded;
    QList<QUrl> failed;
    QPointer<QObject> lastSender;
    bool senderWasLoader = false;
    int outcomes() const { return int(succeeded.size() + failed.size()); }

public Q_SLOTS:
    void onSucceeded(const QImage &image, const QUrl &url)
    {
        lastSender = sender();
        senderWasLoader = qobject_cast<VVorlynUtilitiesGui_ImageLoader *>(sender());
        succeeded.append({ image, url });
    }
    void onFailed(const QUrl &url)
    {
        lastSender = sender();
        failed.append(url);
    }
};

class tst_VImageLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void download_data();
    void download();
    void redirectLoopIsBounded();
    void refusedAddressesFailAtOnce_data();
    void refusedAddressesFailAtOnce();
    void redirectToAnotherSchemeIsRefused_data();
    void redirectToAnotherSchemeIsRefused();
    void slotsMayBeLeftOut();
    void loaderDeletesItselfAfterReporting();
    void everyCallDownloadsAgain();
    void downloadsThroughTheServerConnectionsProxy();

private:
    std::unique_ptr<imagehttp::ImageHttpResponder> m_http;
};

void tst_VImageLoader::init()
{
    // The slots are connected by their signatures: a wrong one would only warn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_http = std::make_unique<imagehttp::ImageHttpResponder>();
    QVERIFY(m_http->isListening());
    imagehttp::Answer picture;
    picture.headers.append({ QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png") });
    picture.body = imageLoaderPng(QSize(17, 9), Qt::red);
    m_http->setAnswer("/picture.png", picture);
    // A picture whose name and type lie: the format comes from the data.
    imagehttp::Answer disguised = picture;
    disguised.headers = { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/plain") } };
    m_http->setAnswer("/picture.txt", disguised);
    m_http->setRedirect("/moved", "/picture.png");
    m_http->setRedirect("/moved-absolute", m_http->url("/picture.png").toEncoded(), 301);
    m_http->setRedirect("/twice", "/moved");
    m_http->setRedirect("/loop", "/loop");
    m_http->setAnswer("/empty", imagehttp::Answer());
    imagehttp::Answer garbage;
    garbage.headers.append({ QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png") });
    garbage.body = QByteArrayLiteral("\x89PNG\r\n\x1a\n but not really a picture");
    m_http->setAnswer("/garbage.png", garbage);
    imagehttp::Answer serverError;
    serverError.status = 500;
    serverError.reason = QByteArrayLiteral("Internal Server Error");
    serverError.body = picture.body; // an error page that happens to be a picture
    m_http->setAnswer("/error", serverError);
}

void tst_VImageLoader::cleanup()
{
    m_http.reset();
}

void tst_VImageLoader::download_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("pathsRequested");
    const QString picture = QStringLiteral("/picture.png");
    QTest::newRow("picture") << QByteArray("/picture.png") << true << QStringList { picture };
    QTest::newRow("format from the data")
        << QByteArray("/picture.txt") << true << QStringList { QStringLiteral("/picture.txt") };
    QTest::newRow("one redirect") << QByteArray("/moved") << true
                                  << QStringList { QStringLiteral("/moved"), picture };
    QTest::newRow("absolute redirect") << QByteArray(
        "/moved-absolute") << true << QStringList { QStringLiteral("/moved-absolute"), picture };
    QTest::newRow("two redirects")
        << QByteArray("/twice") << true
        << QStringList { QStringLiteral("/twice"), QStringLiteral("/moved"), picture };
    QTest::newRow("404") << QByteArray("/nothing.png") << false
                         << QStringList { QStringLiteral("/nothing.png") };
    QTest::newRow("500 with a picture as body")
        << QByteArray("/error") << false << QStringList { QStringLiteral("/error") };
    QTest::newRow("empty body") << QByteArray("/empty") << false
                                << QStringList { QStringLiteral("/empty") };
    QTest::newRow("undecodable body")
        << QByteArray("/garbage.png") << false << QStringList { QStringLiteral("/garbage.png") };
}

void tst_VImageLoader::download()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, success);
    QFETCH(QStringList, pathsRequested);
    ImageLoaderReceiver receiver;
    const QUrl url = m_http->url(path);
    VorlynUtilitiesGui::loadImageFromUrl(
        url, &receiver, SLOT(onSucceeded(QImage, QUrl)), SLOT(onFailed(QUrl)));
    QCOMPARE(receiver.outcomes(), 0); // the download runs in the background
    QTRY_COMPARE(receiver.outcomes(), 1);
    if (success) {
        QCOMPARE(receiver.succeeded.size(), 1);
        const QImage image = receiver.succeeded.first().first;
        QCOMPARE(image.size(), QSize(17, 9));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
        // The URL given at the start, also after redirects.
        QCOMPARE(receiver.succeeded.first().second, url);
    } else {
        QCOMPARE(receiver.failed, QList<QUrl> { url });
    }
    QStringList seen;
    for (const imagehttp::Seen &request : m_http->requests())
        seen << QString::fromLatin1(request.target);
    QCOMPARE(seen, pathsRequested);
    // Exactly one report: nothing follows later.
    QTest::qWait(50);
    QCOMPARE(receiver.outcomes(), 1);
}

void tst_VImageLoader::redirectLoopIsBounded()
{
    ImageLoaderReceiver receiver;
    const QUrl url = m_http->url("/loop");
    VorlynUtilitiesGui::loadImageFromUrl(
        url, &receiver, SLOT(onSucceeded(QImage, QUrl)), SLOT(onFailed(QUrl)));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.outcomes(), 1, 20000);
    QCOMPARE(receiver.failed, QList<QUrl> { url });
    // The first request and the redirects allowed, no more.
    const int hops = m_http->requestCount("/loop");
    QCOMPARE(hops, VVorlynUtilitiesGui_ImageLoader::MaximumRedirects + 1);
    QTest::qWait(100);
    QCOMPARE(m_http->requestCount("/loop"), hops); // nothing keeps going in the background
}

void tst_VImageLoader::refusedAddressesFailAtOnce_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("invalid") << QUrl(QStringLiteral("http://[::1"));
    QTest::newRow("empty") << QUrl();
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/etc/hostname"));
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/picture.png"));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/picture.png"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(imageLoaderPng(QSize(2, 2), Qt::blue).toBase64()));
    QTest::newRow("http without host") << QUrl(QStringLiteral("http:/picture.png"));
}

void tst_VImageLoader::refusedAddressesFailAtOnce()
{
    QFETCH(QUrl, url);
    ImageLoaderReceiver receiver;
    VorlynUtilitiesGui::loadImageFromUrl(
        url, &receiver, SLOT(onSucceeded(QImage, QUrl)), SLOT(onFailed(QUrl)));
    // Reported before the call returned, with the URL as given.
    QCOMPARE(receiver.failed, QList<QUrl> { url });
    QCOMPARE(receiver.succeeded.size(), 0);
    QTest::qWait(20);
    QCOMPARE(receiver.outcomes(), 1);
}

void tst_VImageLoader::redirectToAnotherSchemeIsRefused_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("file") << QByteArray("file:///etc/hostname");
    QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/picture.png");
    QTest::newRow("data") << QByteArray("data:image/png;base64,")
            + imageLoaderPng(QSize(2, 2), Qt::blue).toBase64();
}

void tst_VImageLoader::redirectToAnotherSchemeIsRefused()
{
    QFETCH(QByteArray, location);
    m_http->setRedirect("/elsewhere", location);
    ImageLoaderReceiver receiver;
    const QUrl url = m_http->url("/elsewhere");
    VorlynUtilitiesGui::loadImageFromUrl(
        url, &receiver, SLOT(onSucceeded(QImage, QUrl)), SLOT(onFailed(QUrl)));
    QTRY_COMPARE(receiver.outcomes(), 1);
    QCOMPARE(receiver.failed, QList<QUrl> { url });
}

void tst_VImageLoader::slotsMayBeLeftOut()
{
    ImageLoaderReceiver receiver;
    VorlynUtilitiesGui::loadImageFromUrl(
        m_http->url("/picture.png"), &receiver, nullptr, SLOT(onFailed(QUrl)));
    VorlynUtilitiesGui::loadImageFromUrl(
        m_http->url("/nothing.png"), &receiver, SLOT(onSucceeded(QImage, QUrl)), nullptr);
    VorlynUtilitiesGui::loadImageFromUrl(m_http->url("/picture.png"), nullptr, nullptr, nullptr);
    QTRY_COMPARE(m_http->requests().size(), 3);
    QTest::qWait(100);
    QCOMPARE(receiver.outcomes(), 0);
}

void tst_VImageLoader::loaderDeletesItselfAfterReporting()
{
    ImageLoaderReceiver receiver;
    VorlynUtilitiesGui::loadImageFromUrl(
        m_http->url("/picture.png"), &receiver, SLOT(onSucceeded(QImage, QUrl)), nullptr);
    QTRY_COMPARE(receiver.succeeded.size(), 1);
    // The sender is alive while it reports and gone once the event loop ran.
    QVERIFY(receiver.senderWasLoader);
    QTRY_VERIFY(receiver.lastSender.isNull());
}

void tst_VImageLoader::everyCallDownloadsAgain()
{
    ImageLoaderReceiver receiver;
    for (int i = 0; i < 2; ++i)
        VorlynUtilitiesGui::loadImageFromUrl(
            m_http->url("/picture.png"), &receiver, SLOT(onSucceeded(QImage, QUrl)), nullptr);
    QTRY_COMPARE(receiver.succeeded.size(), 2);
    QCOMPARE(m_http->requestCount("/picture.png"), 2);
}

void tst_VImageLoader::downloadsThroughTheServerConnectionsProxy()
{
    if (QStandardPaths::findExecutable(QStringLiteral("tinyproxy")).isEmpty())
        QFAIL("tinyproxy is needed (scripts/install-deps.sh)");
    using namespace vorlyn;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Log in through tinyproxy, as the user would with an HTTP proxy configured.
    VTestService service;
    const quint16 port = proxytest::portFreeOnBothLoopbacks();
    QVERIFY(port);
    service.setMessageServerAddress(QHostAddress(QStringLiteral("127.0.0.2")), port);
    QVERIFY(service.start(1, port));
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    service.addAccount(account);
    commtest::useShortIntervals(service);
    VCommParameters &p = VCommParameters::current();
    p.loginPortHttps = port;
    p.loginPortDirect = proxytest::freePort(QHostAddress::LocalHost);
    p.loginPortHttp = p.loginPortDirect;

    VTestDaemon proxyDaemon;
    quint16 proxyPort = 0;
    QVERIFY(
        proxytest::startProxy(proxyDaemon, QStringLiteral("http"), false, dir.path(), &proxyPort));
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxyPort);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedIn(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, &proxy, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(loggedIn.wait(20000));
    QCOMPARE(comm.usingProxy().port(), proxyPort);

    ImageLoaderReceiver receiver;
    const QUrl url = m_http->url("/moved");
    VorlynUtilitiesGui::loadImageFromUrl(
        url, &receiver, SLOT(onSucceeded(QImage, QUrl)), SLOT(onFailed(QUrl)));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.outcomes(), 1, 20000);
    QCOMPARE(receiver.succeeded.size(), 1);
    QCOMPARE(receiver.succeeded.first().second, url);
    // Both hops went through the proxy, which marks what it passes on.
    QCOMPARE(m_http->requests().size(), 2);
    for (const imagehttp::Seen &request : m_http->requests())
        QVERIFY2(request.headers.value("via").contains("tinyproxy"), request.target.constData());

    QVERIFY(commtest::destroyFacade());
    proxyDaemon.stop();
    VCommParameters::reset();
}

QTEST_MAIN(tst_VImageLoader)
#include "tst_vimageloader.moc"
