#ifndef VORLYN_TESTS_WEBTESTSERVER_H
#define VORLYN_TESTS_WEBTESTSERVER_H

// A small HTTP server on 127.0.0.1 for the tests of the embedded web browser: it serves the pages
// a test puts in, answers 404 for every other path, and records every request it gets. One
// request per connection; answers that should arrive late wait for the test's release.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace webtestserver {

struct Request
{
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class WebTestServer : public QObject
{
    Q_OBJECT

public:
    explicit WebTestServer(QObject *parent = nullptr)
        : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &WebTestServer::accept);
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }

    // The address of a path on this server ("/page.html"), as text exactly as given.
    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
    }
    QUrl url(const QString &path) const { return QUrl(address(path)); }

    void setPage(const QByteArray &path, const QByteArray &html,
        const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"))
    {
        m_pages.insert(path, { html, contentType });
    }

    // Requests for this path get their answer only after release().
    void holdBack(const QByteArray &path) { m_held.insert(path, {}); }
    void release(const QByteArray &path)
    {
        const QList<QPointer<QTcpSocket>> sockets = m_held.take(path);
        for (const QPointer<QTcpSocket> &socket : sockets) {
            if (socket)
                answer(socket, path);
        }
    }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsFor(const QByteArray &path) const
    {
        QList<Request> found;
        for (const Request &request : m_requests) {
            if (request.target.split('?').first() == path)
                found << request;
        }
        return found;
    }

Q_SIGNALS:
    void requested(const QByteArray &target);

private:
    struct Page
    {
        QByteArray html;
        QByteArray contentType;
    };

    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int n = 1; n < lines.size(); ++n) {
            const int colon = lines.at(n).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(n).left(colon).trimmed().toLower(),
                    lines.at(n).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        m_buffers.remove(socket);
        m_requests << request;
        const QByteArray path = request.target.split('?').first();
        Q_EMIT requested(request.target);
        if (m_held.contains(path)) {
            m_held[path] << QPointer<QTcpSocket>(socket);
            return;
        }
        answer(socket, path);
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        const auto found = m_pages.constFind(path);
        QByteArray status = "200 OK";
        Page page;
        if (found == m_pages.constEnd()) {
            status = "404 Not Found";
            page = { "<html><body><h1>Not here</h1></body></html>", "text/html" };
        } else {
            page = *found;
        }
        QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: " + page.contentType
            + "\r\nContent-Length: " + QByteArray::number(page.html.size())
            + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + page.html;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Page> m_pages;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_held;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};

} // namespace webtestserver

#endif
