#ifndef VORLYN_TESTS_IMAGEHTTPRESPONDER_H
#define VORLYN_TESTS_IMAGEHTTPRESPONDER_H

// A small HTTP responder on 127.0.0.1 for the image loader's tests: each path answers with a
// fixed status, headers and body, every other path with 404. It records the requests it gets
// (request line and headers). Connections are kept alive.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace imagehttp {

struct Answer
{
    int status = 200;
    QByteArray reason = QByteArrayLiteral("OK");
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct Seen
{
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

class ImageHttpResponder : public QObject
{
    Q_OBJECT

public:
    ImageHttpResponder()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &ImageHttpResponder::accept);
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QByteArray &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()) + QString::fromLatin1(path));
    }

    void setAnswer(const QByteArray &path, const Answer &answer) { m_answers.insert(path, answer); }
    void setRedirect(const QByteArray &path, const QByteArray &location, int status = 302)
    {
        Answer answer;
        answer.status = status;
        answer.reason = QByteArrayLiteral("Found");
        answer.headers.append({ QByteArrayLiteral("Location"), location });
        m_answers.insert(path, answer);
    }

    const QList<Seen> &requests() const { return m_seen; }
    int requestCount(const QByteArray &path) const
    {
        int count = 0;
        for (const Seen &seen : m_seen)
            count += seen.target == path ? 1 : 0;
        return count;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    }

    // Requests without a body, one after the other on a kept-alive connection.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        qsizetype end = -1;
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            buffer.remove(0, end + 4);
            answer(socket, lines);
        }
    }

    void answer(QTcpSocket *socket, const QList<QByteArray> &lines)
    {
        Seen seen;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        QByteArray target = requestLine.value(1);
        // A proxy may pass the absolute form on: keep only the path.
        if (target.startsWith("http"))
            target = QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
        seen.target = target;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                seen.headers.insert(
                    line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        m_seen.append(seen);

        Answer answer;
        if (m_answers.contains(target)) {
            answer = m_answers.value(target);
        } else {
            answer.status = 404;
            answer.reason = QByteArrayLiteral("Not Found");
            answer.body = QByteArrayLiteral("no such picture");
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason
            + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        for (const auto &header : std::as_const(answer.headers))
            reply += header.first + ": " + header.second + "\r\n";
        reply += "\r\n" + answer.body;
        socket->write(reply);
    }

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<Seen> m_seen;
};

} // namespace imagehttp

#endif
