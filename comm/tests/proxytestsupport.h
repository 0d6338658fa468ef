#ifndef VORLYN_PROXYTESTSUPPORT_H
#define VORLYN_PROXYTESTSUPPORT_H

// Logins through a user proxy in tests: the test service's two servers on the two loopback
// addresses, and tinyproxy (HTTP) or microsocks (SOCKS 5) started on 127.0.0.1.

#include "vtestdaemon.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace vorlyn::proxytest {

inline quint16 freePort(const QHostAddress &address)
{
    QTcpServer server;
    return server.listen(address, 0) ? server.serverPort() : 0;
}

// A port free on 127.0.0.2 and 127.0.0.1 alike (a client behind a proxy keeps the port it reached
// the login server on, so the message server on 127.0.0.2 listens at the login server's port);
// 0 when none was found.
inline quint16 portFreeOnBothLoopbacks()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const quint16 candidate = freePort(QHostAddress(QStringLiteral("127.0.0.2")));
        QTcpServer probe;
        if (candidate && probe.listen(QHostAddress::LocalHost, candidate))
            return candidate;
    }
    return 0;
}

// Starts tinyproxy ("http") or microsocks ("socks5") on 127.0.0.1 at a free port, with the
// credentials proxyuser / proxypass when withAuth, its files in folder; true once it accepts
// connections.
inline bool startProxy(
    VTestDaemon &daemon, const QString &kind, bool withAuth, const QString &folder, quint16 *port)
{
    *port = freePort(QHostAddress::LocalHost);
    daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (kind == QLatin1String("http")) {
        const QString config = QDir(folder).filePath(QStringLiteral("tinyproxy.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\n"
                                  "Allow 127.0.0.1\nLogLevel Error\n")
                       .arg(*port)
                       .toLatin1());
        if (withAuth)
            file.write("BasicAuth proxyuser proxypass\n");
        file.close();
        daemon.start(
            QStringLiteral("tinyproxy"), { QStringLiteral("-d"), QStringLiteral("-c"), config });
    } else {
        QStringList args { QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
            QString::number(*port) };
        if (withAuth)
            args << QStringLiteral("-u") << QStringLiteral("proxyuser") << QStringLiteral("-P")
                 << QStringLiteral("proxypass");
        daemon.start(QStringLiteral("microsocks"), args);
    }
    if (!daemon.waitForStarted(5000))
        return false;
    const quint16 listening = *port;
    return QTest::qWaitFor(
        [listening] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, listening);
            return socket.waitForConnected(100);
        },
        5000);
}

} // namespace vorlyn::proxytest

#endif
