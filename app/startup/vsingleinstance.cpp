#include "vsingleinstance.h"

#include "vdebug.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace vorlyn {

namespace {

// How long a connected peer may take to send its message.
constexpr int ReadTimeout = 2000;

// A folder that only this user can enter: owned by the user, not a symbolic link, mode 0700.
bool isPrivateFolder(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

QString VSingleInstance::runtimeFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    if (!runtime.isEmpty())
        VDEBUG("VSingleInstance") << "XDG_RUNTIME_DIR is not a private folder, not used:"
                                  << runtime;

    // Without a runtime folder: a private folder of our own in the user's cache folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/vorlyn-runtime");
    if (!QDir().mkpath(folder)) {
        VDEBUG("VSingleInstance") << "Can not create the folder" << folder;
        return QString();
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    if (!isPrivateFolder(folder)) {
        VDEBUG("VSingleInstance") << "The folder is not private, not used:" << folder;
        return QString();
    }
    return folder;
}

QString VSingleInstance::baseNameForKey(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vorlyn-") + QString::fromLatin1(hash.toHex().left(24));
}

VSingleInstance::VSingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_folder(runtimeFolder())
    , m_baseName(baseNameForKey(key))
{
    if (m_folder.isEmpty()) {
        // Nowhere to keep a lock: run as the only instance rather than not at all.
        VDEBUG("VSingleInstance") << "No private runtime folder: every start runs on its own";
        m_primary = true;
        return;
    }
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose process has ended is stale, however old it is.
    m_lock->setStaleLockTime(0);
    m_primary = m_lock->tryLock(0);
    if (!m_primary) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            VDEBUG("VSingleInstance")
                << "Can not take the lock" << lockFilePath() << "error" << m_lock->error();
            m_primary = true;
        }
        return;
    }

    // The socket of a primary instance that did not end cleanly is still there.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &VSingleInstance::acceptConnection);
    if (!m_server->listen(socketPath())) {
        VDEBUG("VSingleInstance") << "Can not listen on" << socketPath() << m_server->errorString();
    }
}

VSingleInstance::~VSingleInstance()
{
    if (m_server)
        m_server->close();
}

QString VSingleInstance::socketPath() const
{
    return m_folder + QLatin1Char('/') + m_baseName + QStringLiteral(".socket");
}

QString VSingleInstance::lockFilePath() const
{
    return m_folder + QLatin1Char('/') + m_baseName + QStringLiteral(".lock");
}

void VSingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection())
        readMessage(socket);
}

void VSingleInstance::readMessage(QLocalSocket *socket)
{
    // One message a connection: up to a line end or the end of the connection, at most
    // MaximumMessageSize bytes; a peer that takes too long is dropped.
    auto *buffer = new QByteArray;
    auto *done = new bool(false);
    QPointer<QLocalSocket> guard(socket);
    const auto finish = [this, socket, buffer, done](bool complete) {
        if (*done)
            return;
        *done = true;
        if (complete)
            emit messageReceived(QString::fromUtf8(*buffer));
        socket->abort();
        socket->deleteLater();
    };
    const auto read = [socket, buffer, finish] {
        while (socket->bytesAvailable() > 0 && buffer->size() < MaximumMessageSize) {
            char c;
            if (!socket->getChar(&c))
                break;
            if (c == '\n') {
                finish(true);
                return;
            }
            buffer->append(c);
        }
        if (buffer->size() >= MaximumMessageSize)
            finish(true);
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [read, finish] {
        read();
        finish(true);
    });
    connect(socket, &QObject::destroyed, this, [buffer, done] {
        delete buffer;
        delete done;
    });
    QTimer::singleShot(ReadTimeout, socket, [finish] { finish(false); });
    read();
    if (guard && guard->state() == QLocalSocket::UnconnectedState)
        finish(true);
}

bool VSingleInstance::sendMessage(const QString &message, int timeout)
{
    if (m_primary)
        return false;
    QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The primary instance may have taken its lock and not yet be listening.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired()) {
            VDEBUG("VSingleInstance") << "The running instance did not answer";
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(message.toUtf8().left(MaximumMessageSize) + '\n');
    bool written = true;
    while (socket.bytesToWrite() > 0 && written)
        written = socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 0)));
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(deadline.remainingTime(), 0)));
    return written;
}

} // namespace vorlyn
