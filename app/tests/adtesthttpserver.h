#ifndef VORLYN_ADTESTHTTPSERVER_H
#define VORLYN_ADTESTHTTPSERVER_H

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

namespace vorlyn::adtest {

// A small HTTP/1.0 server on 127.0.0.1 for the advertisement and info-panel tests: it answers
// GET requests from a table of paths (anything else is a 404), closes each connection after
// its answer and records the paths asked for. Runs in the test's thread.
class AdTestHttpServer : public QObject
{
public:
    struct Page
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    quint16 port() const { return m_server.serverPort(); }

    void setPage(const QString &path, const QByteArray &contentType, const QByteArray &body,
        int status = 200)
    {
        m_pages.insert(path, Page { status, contentType, body });
    }
    void setHtml(const QString &path, const QString &html)
    {
        setPage(path, "text/html; charset=utf-8", html.toUtf8());
    }

    // The request targets (path and query) in the order they came.
    QStringList requested() const { return m_requested; }
    int count(const QString &path) const { return int(m_requested.count(path)); }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QString target = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        m_requested << target;
        const QString path = QUrl(target).path();
        Page page { 404, "text/html", "<html><body>not here</body></html>" };
        if (m_pages.contains(target))
            page = m_pages.value(target);
        else if (m_pages.contains(path))
            page = m_pages.value(path);
        QByteArray answer = "HTTP/1.0 " + QByteArray::number(page.status)
            + (page.status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: " + page.contentType
            + "\r\nContent-Length: " + QByteArray::number(page.body.size())
            + "\r\nConnection: close\r\n\r\n" + page.body;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Page> m_pages;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_requested;
};

// An animated GIF of two frames (red, then blue) of the given size, written without any image
// library: 7-bit LZW codes with a clear code often enough that the code width never grows.
inline QByteArray adTestGif(int width, int height)
{
    QByteArray gif("GIF89a");
    const auto le16 = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    le16(width);
    le16(height);
    gif.append(char(0xF6)); // global colour table of 128 entries
    gif.append(char(0));
    gif.append(char(0));
    for (int i = 0; i < 128; ++i) {
        const char rgb[3] = { char(i == 1 ? 0xff : 0), char(0), char(i == 2 ? 0xff : 0) };
        gif.append(rgb, 3);
    }
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const char colour : { char(1), char(2) }) {
        gif.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 100 ms per frame
        gif.append(char(0x2C));
        le16(0);
        le16(0);
        le16(width);
        le16(height);
        gif.append(char(0));
        gif.append(char(7)); // minimum code size: 8-bit codes, clear 128, end 129
        QByteArray codes;
        const int pixels = width * height;
        for (int i = 0; i < pixels; ++i) {
            if (i % 100 == 0)
                codes.append(char(0x80));
            codes.append(colour);
        }
        codes.append(char(0x81));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3B));
    return gif;
}

} // namespace vorlyn::adtest

#endif
