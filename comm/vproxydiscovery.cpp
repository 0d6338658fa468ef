#include "vproxydiscovery.h"

#include "vdebug.h"
#include "vregistryreader.h"
#include "vsystemproxysettings.h"

#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstdio>

#include <pacparser.h>

namespace vorlyn {

namespace proxydiscovery {

namespace {

constexpr qint64 kProxyDiscoveryMaxScriptSize = 1024 * 1024;
constexpr int kProxyDiscoveryTimeoutMs = 15000;

QMutex &proxyDiscoveryPacMutex()
{
    static QMutex mutex;
    return mutex;
}

int proxyDiscoveryPacError(const char *format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    VDEBUG("comm") << "PAC script:" << QByteArray(text).trimmed().constData();
    return 0;
}

QByteArray proxyDiscoveryFetchScript(const QString &pacUrl)
{
    const QUrl url = QUrl::fromUserInput(pacUrl);
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly) || file.size() > kProxyDiscoveryMaxScriptSize) {
            VDEBUG("comm") << "Cannot read the PAC script file";
            return QByteArray();
        }
        return file.readAll();
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        VDEBUG("comm") << "PAC script URL of unsupported scheme" << url.scheme();
        return QByteArray();
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(kProxyDiscoveryTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (received > kProxyDiscoveryMaxScriptSize)
            reply->abort();
    });
    loop.exec();
    QByteArray script;
    if (reply->error() == QNetworkReply::NoError)
        script = reply->readAll();
    else
        VDEBUG("comm") << "Cannot download the PAC script:" << reply->errorString();
    delete reply;
    return script;
}

} // namespace

bool readRegistryString(const QString &keyPath, const QString &name, QString *value)
{
    VRegistryReader::ValueType type = VRegistryReader::TypeNone;
    QByteArray data;
    if (!VRegistryReader::current().queryValue(
            VRegistryReader::CurrentUser, keyPath, name, &type, &data)
        || type != VRegistryReader::TypeString)
        return false;
    QString text
        = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()), data.size() / 2);
    const qsizetype nul = text.indexOf(QChar(0));
    *value = nul < 0 ? text : text.left(nul);
    return true;
}

bool readRegistryDword(const QString &keyPath, const QString &name, quint32 *value)
{
    VRegistryReader::ValueType type = VRegistryReader::TypeNone;
    QByteArray data;
    if (!VRegistryReader::current().queryValue(
            VRegistryReader::CurrentUser, keyPath, name, &type, &data)
        || type != VRegistryReader::TypeDword || data.size() > 4)
        return false;
    quint32 number = 0;
    for (qsizetype i = data.size() - 1; i >= 0; --i)
        number = (number << 8) | uchar(data.at(i));
    *value = number;
    return true;
}

bool readRegistryFlag(const QString &keyPath, const QString &name, bool *value)
{
    quint32 number = 0;
    if (!readRegistryDword(keyPath, name, &number))
        return false;
    *value = number == 1;
    return true;
}

QStringList splitProxyList(const QString &text)
{
    QStringList entries;
    QString rest = text;
    qsizetype separator;
    while (!rest.isEmpty() && (separator = rest.indexOf(QLatin1Char(';'))) >= 0) {
        entries << rest.left(separator);
        rest = rest.mid(separator + 1);
    }
    entries << rest;
    return entries;
}

QStringList registryProxyList()
{
    QStringList entries;
    const QString key = internetSettingsKey();
    bool enabled = false;
    QString server;
    if (VRegistryReader::current().hasKey(VRegistryReader::CurrentUser, key)
        && readRegistryFlag(key, QStringLiteral("ProxyEnable"), &enabled) && enabled
        && readRegistryString(key, QStringLiteral("ProxyServer"), &server))
        entries << splitProxyList(server);
    const VSystemProxySettings system = VSystemProxySettings::read();
    if (system.proxyEnable)
        entries << splitProxyList(system.proxyServer);
    return entries;
}

QStringList autoConfigUrlProxyList(const QString &url)
{
    QString pacUrl;
    if (!readRegistryString(internetSettingsKey(), QStringLiteral("AutoConfigURL"), &pacUrl))
        pacUrl = VSystemProxySettings::read().autoConfigUrl;
    if (pacUrl.isEmpty())
        return QStringList();
    return proxiesForUrl(url, pacUrl);
}

QStringList autoDetectProxyList(const QString &url)
{
    if (!VSystemProxySettings::read().autoDetect)
        return QStringList();
    return proxiesForUrl(url, VSystemProxySettings::wpadUrl());
}

QString proxyTextOfPacAnswer(const QString &answer)
{
    QStringList proxies;
    const QStringList parts = answer.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.size() == 2
            && (words.at(0).compare(QLatin1String("PROXY"), Qt::CaseInsensitive) == 0
                || words.at(0).compare(QLatin1String("HTTP"), Qt::CaseInsensitive) == 0))
            proxies << words.at(1);
    }
    return proxies.join(QLatin1Char(';'));
}

QStringList proxiesForUrl(const QString &url, const QString &pacUrl)
{
    const QByteArray script = proxyDiscoveryFetchScript(pacUrl);
    if (script.isEmpty())
        return QStringList();
    const QByteArray urlBytes = url.toLatin1();
    const QByteArray host = QUrl(url).host().toLatin1();
    QString answer;
    {
        QMutexLocker locker(&proxyDiscoveryPacMutex());
        pacparser_set_error_printer(proxyDiscoveryPacError);
        if (!pacparser_init()) {
            VDEBUG("comm") << "Cannot start the PAC script engine";
            return QStringList();
        }
        if (pacparser_parse_pac_string(script.constData())) {
            if (const char *found = pacparser_find_proxy(urlBytes.constData(), host.constData()))
                answer = QString::fromLatin1(found);
        } else {
            VDEBUG("comm") << "The PAC script does not run";
        }
        pacparser_cleanup();
    }
    const QString proxies = proxyTextOfPacAnswer(answer);
    if (proxies.isEmpty())
        return QStringList();
    return splitProxyList(proxies);
}

void splitHostPort(const QString &entry, QString *host, quint16 *port)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    *host = colon < 0 ? entry : entry.left(colon);
    const QString portText = colon < 0 ? entry : entry.mid(colon + 1);
    bool ok = false;
    const qlonglong number = portText.toLongLong(&ok, 10);
    *port = ok ? quint16(number) : 0;
}

bool isNumericIpAddress(const QString &host)
{
    QString rest = host;
    int pieces = 0;
    bool numbers = true;
    while (pieces < 3 && numbers && !rest.isEmpty()) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        const QString piece = dot < 0 ? rest : rest.left(dot);
        rest = dot < 0 ? rest : rest.mid(dot + 1);
        piece.toInt(&numbers, 10);
        ++pieces;
    }
    return pieces == 3 && numbers && rest.size() <= 3;
}

QStringList resolveProxyList(const QStringList &raw)
{
    QStringList resolved;
    for (const QString &entry : raw) {
        QString host;
        quint16 port = 0;
        splitHostPort(entry, &host, &port);
        const QString portText = QString::number(port);
        if (isNumericIpAddress(host)) {
            resolved << host + QLatin1Char(':') + portText;
            continue;
        }
        if (host.isEmpty())
            continue;
        addrinfo hints {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *result = nullptr;
        if (getaddrinfo(host.toLatin1().constData(), nullptr, &hints, &result) != 0)
            continue;
        for (const addrinfo *it = result; it; it = it->ai_next) {
            char text[INET_ADDRSTRLEN] = {};
            const auto *address = reinterpret_cast<const sockaddr_in *>(it->ai_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                resolved << QString::fromLatin1(text) + QLatin1Char(':') + portText;
        }
        freeaddrinfo(result);
    }
    return resolved;
}

} // namespace proxydiscovery

QStringList discoverProxies(const QString &url)
{
    QString target = url;
    if (!target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        target.prepend(QLatin1String("http://"));
    QStringList raw = proxydiscovery::registryProxyList();
    raw << proxydiscovery::autoConfigUrlProxyList(target);
    raw << proxydiscovery::autoDetectProxyList(target);
    return proxydiscovery::resolveProxyList(raw);
}

} // namespace vorlyn
