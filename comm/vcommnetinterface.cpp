#include "vcommnetinterface.h"

#include "vaes256cipher.h"
#include "vbasickey.h"
#include "vcommmsginterface.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vprotocolmessage.h"

#include <QAbstractEventDispatcher>
#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace vorlyn {

namespace {

template <typename T> void netInterfaceAppend(QByteArray &bytes, T value)
{
    uchar buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    bytes.append(reinterpret_cast<const char *>(buffer), sizeof(T));
}

// The argument records of the service form.
QByteArray netInterfaceArgumentRecords(const VProtocolMessage &message)
{
    QByteArray records;
    for (const vprotocol::ProtocolArg &arg : message.args()) {
        const uchar type = arg.type();
        const QVariant value = arg.variant();
        const bool text = value.metaType().id() == QMetaType::QString;
        records.append(
            char(type == VProtocolDef::DT_ASCII ? uchar(VProtocolDef::DT_BINARY) : type));
        netInterfaceAppend<quint16>(records, arg.field());
        switch (type) {
        case VProtocolDef::DT_INT8:
        case VProtocolDef::DT_UINT8:
            records.append(char(value.toLongLong()));
            break;
        case VProtocolDef::DT_INT16:
        case VProtocolDef::DT_UINT16:
            netInterfaceAppend<quint16>(records, quint16(value.toLongLong()));
            break;
        case VProtocolDef::DT_INT32:
        case VProtocolDef::DT_UINT32:
            netInterfaceAppend<quint32>(records, quint32(value.toLongLong()));
            break;
        case VProtocolDef::DT_INT64:
            netInterfaceAppend<qint64>(records, value.toLongLong());
            break;
        case VProtocolDef::DT_UINT64:
            netInterfaceAppend<quint64>(records, value.toULongLong());
            break;
        case VProtocolDef::DT_FLOAT: {
            const float f = float(value.toDouble());
            quint32 bits;
            std::memcpy(&bits, &f, sizeof bits);
            netInterfaceAppend<quint32>(records, bits);
            break;
        }
        case VProtocolDef::DT_DOUBLE: {
            const double d = value.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            netInterfaceAppend<quint64>(records, bits);
            break;
        }
        case VProtocolDef::DT_BINARY: {
            const QByteArray bytes = text ? value.toString().toUtf8() : value.toByteArray();
            netInterfaceAppend<quint32>(records, quint32(bytes.size()));
            records.append(bytes);
            break;
        }
        case VProtocolDef::DT_ASCII: {
            const QByteArray bytes = text ? value.toString().toLatin1() : value.toByteArray();
            netInterfaceAppend<quint32>(records, quint32(bytes.size()));
            records.append(bytes);
            break;
        }
        case VProtocolDef::DT_UNKNOWN:
            VDEBUG("vcomm") << "VCommNetInterface >> DT_UNKOWN field in message";
            break;
        default:
            break;
        }
    }
    return records;
}

QByteArray netInterfaceFrameHeader(quint16 headerValue, quint32 packetLength)
{
    QByteArray header;
    header.append(char(0x74));
    header.append(char(0));
    header.append(char(1));
    header.append(char(0));
    netInterfaceAppend<quint16>(header, headerValue);
    netInterfaceAppend<quint32>(header, packetLength);
    return header;
}

QMutex s_netInterfaceProxyMutex;
QStringList s_netInterfaceProxyList;
VCommNetInterface::ProxyFinder s_netInterfaceProxyFinder = nullptr;

// The system's proxies for a target, as Qt finds them (the proxy environment variables).
QStringList netInterfaceEnvironmentProxies(const QString &target)
{
    QStringList proxies;
    const QList<QNetworkProxy> found
        = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(target)));
    for (const QNetworkProxy &proxy : found) {
        if (proxy.type() != QNetworkProxy::NoProxy && !proxy.hostName().isEmpty())
            proxies.append(proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port()));
    }
    return proxies;
}

} // namespace

VCommNetInterface::VCommNetInterface(VConnectionData *connectionData, QObject *parent)
    : QThread(parent)
    , m_connectionData(connectionData)
{
    VDEBUG("vcomm") << "VCommNetInterface >> Created!";
}

VCommNetInterface::~VCommNetInterface()
{
    VDEBUG("vcomm") << "VCommNetInterface >> Deleting!";
    // The owner has ended the thread. When run() went idle and returned on its own before,
    // shutdownAndWait() had nothing to stop and only QThread's internal lock, which
    // ThreadSanitizer does not see, orders the thread's last writes (the socket state, the
    // local address) before this point. run() holds m_runMutex until its end: taking it here
    // orders the members' destruction after everything the thread did, visibly.
    {
        QMutexLocker runLocker(&m_runMutex);
    }
    if (m_connectionData && m_proxy)
        m_connectionData->setProxy(nullptr);
    delete m_proxy;
    VDEBUG("vcomm") << "VCommNetInterface >> Deleted!";
}

bool VCommNetInterface::connectTo(const QString &host, quint16 port, int timeoutMs)
{
    if (m_disconnectRequested || m_connectRequested)
        return false;
    VDEBUG("vcomm") << "VCommNetInterface >> Do connect to: " << host << ":" << port;
    {
        QMutexLocker locker(&m_targetMutex);
        m_host = host;
        m_port = port;
        m_connectTimeout = timeoutMs;
    }
    m_connectPhase = 1;
    m_disconnectRequested = false;
    m_connected = false;
    m_connectRequested = true;
    if (!isRunning())
        start(QThread::InheritPriority);
    wake();
    return true;
}

bool VCommNetInterface::disconnectFrom()
{
    if (m_disconnectRequested || (m_socketExists && m_socketUnconnected))
        return false;
    VDEBUG("vcomm") << "VCommNetInterface >> Do disconnect!";
    m_connectRequested = false;
    m_connected = false;
    m_disconnectRequested = true;
    if (!isRunning())
        start(QThread::InheritPriority);
    wake();
    return true;
}

void VCommNetInterface::setProxy(const QNetworkProxy *proxy)
{
    QNetworkProxy *old = nullptr;
    {
        QMutexLocker locker(&m_targetMutex);
        old = m_proxy;
        if (proxy) {
            VDEBUG("vcomm") << "VCommNetInterface >> proxy: " << proxy->hostName() << ":"
                            << proxy->port();
            m_proxy = new QNetworkProxy(*proxy);
        } else {
            m_proxy = nullptr;
        }
        // Published before the old copy goes, so a reader never sees a deleted proxy.
        if (m_connectionData)
            m_connectionData->setProxy(m_proxy);
    }
    delete old;
}

void VCommNetInterface::shutdownAndWait()
{
    if (m_stop || isFinished() || !isRunning())
        return;
    VDEBUG("vcomm") << "VCommNetInterface >> Shutdown!";
    m_stop = true;
    wake();
    QMutexLocker locker(&m_runMutex);
}

void VCommNetInterface::wake()
{
    std::lock_guard<std::mutex> locker(m_wakeMutex);
    if (m_dispatcher)
        m_dispatcher->wakeUp();
}

void VCommNetInterface::waitForWork(QEventLoop *loop, QTimer *timer, qint64 timeoutMs)
{
    if (timeoutMs <= 0) {
        loop->processEvents(QEventLoop::AllEvents);
        return;
    }
    // Returns on the first event: socket activity, a wake-up or the timer.
    timer->start(int(timeoutMs));
    loop->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    timer->stop();
}

qint64 VCommNetInterface::nextWait() const
{
    // Work that is ready starts the next pass at once; socket events and wake-ups end the wait
    // early; without either the thread looks again after one pass.
    const qint64 pass = VCommParameters::current().networkPassMs;
    if (m_stop)
        return 0;
    if (!m_socket)
        return pass;
    const QAbstractSocket::SocketState state = m_socket->state();
    if (m_disconnectRequested) {
        return state == QAbstractSocket::UnconnectedState
                || state == QAbstractSocket::ConnectedState
            ? 0
            : pass;
    }
    if (m_connectRequested)
        return m_connectPhase == 1 || state == QAbstractSocket::ConnectedState ? 0 : pass;
    if (!m_connected)
        return pass;
    if (state != QAbstractSocket::ConnectedState)
        return 0;
    // In whole milliseconds, rounded up: the thread never wakes before its turn.
    const qint64 now = m_clock.nsecsElapsed();
    const auto until = [now](qint64 at) { return (at - now + 999999) / 1000000; };
    qint64 wait = pass;
    if (m_framesWaiting)
        wait = qMin(wait, until(m_nextFrameAt));
    if (m_connectionData && m_socket->bytesToWrite() == 0 && !m_connectionData->outgoing.isEmpty())
        wait = qMin(wait, until(m_nextSendAt));
    return qMax<qint64>(wait, 0);
}

bool VCommNetInterface::isConnected() const
{
    return m_socketExists && m_socketConnected;
}

quint16 VCommNetInterface::port() const
{
    QMutexLocker locker(&m_targetMutex);
    return m_port;
}

QString VCommNetInterface::localAddress() const
{
    if (!isRunning() || !m_socketExists)
        return QString();
    QMutexLocker locker(&m_targetMutex);
    return m_localAddress;
}

void VCommNetInterface::doOnProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    // The proxy gets the credentials that came with its settings and nothing else.
}

void VCommNetInterface::publishSocketState()
{
    const QAbstractSocket::SocketState state
        = m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
    m_socketExists = m_socket != nullptr;
    m_socketConnected = state == QAbstractSocket::ConnectedState;
    m_socketUnconnected = state == QAbstractSocket::UnconnectedState;
    QMutexLocker locker(&m_targetMutex);
    m_localAddress
        = m_socket && m_socketConnected ? m_socket->localAddress().toString() : QString();
}

void VCommNetInterface::run()
{
    m_stop = false;
    QMutexLocker runLocker(&m_runMutex);
    const VCommParameters &parameters = VCommParameters::current();
    m_socket = new QTcpSocket;
    m_socket->setReadBufferSize(0);
    connect(m_socket, &QTcpSocket::proxyAuthenticationRequired, this,
        &VCommNetInterface::doOnProxyAuthenticationRequired, Qt::DirectConnection);
    connect(m_socket, &QTcpSocket::stateChanged, m_socket, [this] { publishSocketState(); });
    publishSocketState();
    auto loop = std::make_unique<QEventLoop>();
    auto passTimer = std::make_unique<QTimer>();
    passTimer->setSingleShot(true);
    passTimer->setTimerType(Qt::PreciseTimer);
    {
        std::lock_guard<std::mutex> locker(m_wakeMutex);
        m_dispatcher = QAbstractEventDispatcher::instance();
    }
    const QPointer<VConnectionData> connectionData = m_connectionData;
    if (connectionData)
        connectionData->outgoing.setWakeUp([this] { wake(); });
    m_idleTimer.start();
    m_clock.start();
    m_nextSendAt = 0;
    m_nextFrameAt = 0;
    m_framesWaiting = false;

    qint64 wait = 0;
    while (!m_stop) {
        waitForWork(loop.get(), passTimer.get(), wait);
        if (m_stop)
            break;
        publishSocketState();
        const QAbstractSocket::SocketState state = m_socket->state();
        if (m_disconnectRequested) {
            if (state == QAbstractSocket::ConnectedState) {
                VDEBUG("vcomm") << "VCommNetInterface >> Got disconnect, closing connection!";
                m_socket->disconnectFromHost();
                if (m_socket->state() != QAbstractSocket::UnconnectedState)
                    m_socket->waitForDisconnected(parameters.networkWriteWaitMs);
            } else if (state != QAbstractSocket::UnconnectedState) {
                // Still closing or connecting: look again on the next pass.
            } else {
                VDEBUG("vcomm") << "VCommNetInterface >> Connection closed!";
                m_receiveBuffer.clear();
                m_disconnectRequested = false;
                publishSocketState();
                Q_EMIT onDisconnectedByUser();
            }
        } else if (m_connectRequested) {
            connectStep();
        } else if (m_connected && state != QAbstractSocket::ConnectedState) {
            VDEBUG("vcomm") << "VCommNetInterface >> Connection disconnected!";
            m_connectRequested = false;
            m_connected = false;
            m_disconnectRequested = true;
            m_receiveBuffer.clear();
            Q_EMIT onDisconnected();
        } else if (m_connected) {
            receiveStep();
            sendStep();
            m_idleTimer.restart();
        } else if (m_idleTimer.elapsed() > parameters.networkIdleMs) {
            VDEBUG("vcomm") << "VCommNetInterface >> Have nothing to do so exit run and go sleep!";
            break;
        }
        wait = nextWait();
    }

    if (connectionData)
        connectionData->outgoing.setWakeUp(nullptr);
    {
        std::lock_guard<std::mutex> locker(m_wakeMutex);
        m_dispatcher = nullptr;
    }
    passTimer.reset();
    m_framesWaiting = false;
    m_socketExists = false;
    m_socketConnected = false;
    m_socketUnconnected = true;
    m_connected = false;
    delete m_socket;
    m_socket = nullptr;
    loop.reset();
}

void VCommNetInterface::connectStep()
{
    const VCommParameters &parameters = VCommParameters::current();
    if (m_connectPhase == 1) {
        if (m_socket->state() != QAbstractSocket::UnconnectedState) {
            VDEBUG("vcomm") << "VCommNetInterface >> Disconnecting first!";
            m_socket->disconnectFromHost();
            if (m_socket->state() != QAbstractSocket::UnconnectedState
                && !m_socket->waitForDisconnected(parameters.networkWriteWaitMs))
                m_socket->abort();
        }
        m_receiveBuffer.clear();
        VDEBUG("vcomm") << "VCommNetInterface >> Start connecting!";
        QString host;
        quint16 port;
        {
            QMutexLocker locker(&m_targetMutex);
            m_socket->setProxy(m_proxy ? *m_proxy : QNetworkProxy(QNetworkProxy::NoProxy));
            host = m_host;
            port = m_port;
        }
        m_socket->connectToHost(host, port, QIODevice::ReadWrite);
        m_connectPhase = 2;
        m_connectTimer.start();
        return;
    }
    if (m_connectPhase != 2)
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        VDEBUG("vcomm") << "VCommNetInterface >> Connected!";
        m_connectPhase = 0;
        m_connectRequested = false;
        m_connected = true;
        publishSocketState();
        Q_EMIT onConnectSuccess();
        return;
    }
    int timeout;
    {
        QMutexLocker locker(&m_targetMutex);
        timeout = m_connectTimeout;
    }
    if (m_connectTimer.elapsed() > timeout) {
        VDEBUG("vcomm") << "VCommNetInterface >> Start connection timeouted!";
        m_connectPhase = 0;
        m_connectRequested = false;
        const QString error = m_socket->error() == QAbstractSocket::UnknownSocketError
            ? QStringLiteral("Uknown error")
            : m_socket->errorString();
        Q_EMIT onConnectFailed(error);
    }
}

void VCommNetInterface::sendStep()
{
    if (!m_connectionData || m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->bytesToWrite() != 0)
        return;
    // At most one message per pass of networkPassMs.
    const qint64 now = m_clock.nsecsElapsed();
    if (now < m_nextSendAt)
        return;
    VProtocolMessage *message = m_connectionData->outgoing.first();
    if (!message)
        return;
    m_nextSendAt = now + qint64(VCommParameters::current().networkPassMs) * 1000000;
    if (send(message)) {
        m_connectionData->outgoing.remove(message);
        if (message->command().responseId() != 0)
            m_connectionData->disposal.append(message);
        return;
    }
    const vprotocol::ProtocolCommand command = message->command();
    VDEBUG("vcomm") << "VCommNetInterface >> Can not send message:";
    VDEBUG("vcomm") << "VCommNetInterface >> command : " << command.command();
    VDEBUG("vcomm") << "VCommNetInterface >> reqid : " << command.requestId();
    VDEBUG("vcomm") << "VCommNetInterface >> respid : " << command.responseId();
    VDEBUG("vcomm") << "VCommNetInterface >> appid : " << command.applicationId();
    VDEBUG("vcomm") << "VCommNetInterface >> serverid : " << command.applicationServerId();
    VDEBUG("vcomm") << "VCommNetInterface >> errorcode : " << command.errorCode();
    m_connectionData->outgoing.remove(message);
    m_connectionData->failedToSend.append(message);
}

bool VCommNetInterface::send(VProtocolMessage *message)
{
    QByteArray frame;
    if (!encodeFrame(*message, m_connectionData ? m_connectionData->sessionKey() : nullptr, &frame))
        return false;
    qint64 written = 0;
    while (written < frame.size()) {
        const qint64 n = m_socket->write(frame.constData() + written, frame.size() - written);
        if (n < 0)
            return false;
        written += n;
    }
    m_socket->flush();
    m_socket->waitForBytesWritten(VCommParameters::current().networkWriteWaitMs);
    return true;
}

void VCommNetInterface::receiveStep()
{
    VBasicKey *key = m_connectionData ? m_connectionData->sessionKey() : nullptr;
    const int pause = VCommParameters::current().networkReceivePauseMs;
    m_framesWaiting = false;
    for (;;) {
        if (m_socket->bytesAvailable() > 0) {
            const QByteArray bytes = m_socket->readAll();
            m_receiveBuffer.append(bytes.constData(), int(bytes.size()));
        }
        // Between two frames: a shutdown, a disconnect or a lost socket comes first.
        if (m_stop || m_disconnectRequested || m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (m_receiveBuffer.available() < HeaderSize)
            return;
        // networkReceivePauseMs between two frames; the next one waits for a later pass.
        if (m_clock.nsecsElapsed() < m_nextFrameAt) {
            m_framesWaiting = true;
            return;
        }
        VProtocolMessage *message = nullptr;
        bool more = false;
        const FrameResult result = decodeFrame(m_receiveBuffer, key, &message, &more);
        if (result == FrameResult::NeedMore)
            return;
        if (result == FrameResult::Broken) {
            // Every later frame would be out of step: drop the connection.
            m_receiveBuffer.clear();
            m_socket->abort();
            return;
        }
        if (message && m_connectionData) {
            m_connectionData->incoming.append(message);
            VCommMsgInterface *messageThread = m_connectionData->messageThread();
            if (messageThread && !messageThread->isRunning())
                messageThread->start(QThread::InheritPriority);
        } else {
            delete message;
        }
        m_nextFrameAt = m_clock.nsecsElapsed() + qint64(pause) * 1000000;
        if (!more)
            return;
    }
}

bool VCommNetInterface::encodeFrame(
    const VProtocolMessage &message, VBasicKey *key, QByteArray *frame)
{
    const QByteArray records = netInterfaceArgumentRecords(message);
    const quint16 headerValue = message.header().headerValue();
    if (headerValue == 1 && key) {
        const QByteArray plain = message.command().create() + records;
        QByteArray cipherText;
        VAES256Cipher cipher;
        if (!cipher.encrypt(plain, *key, cipherText, nullptr, nullptr, VCipher::cmChained)) {
            VDEBUG("vcomm") << "VCommNetInterface >> Can not encrypt data!";
            qCritical("Error encrypting message");
            return false;
        }
        *frame = netInterfaceFrameHeader(headerValue, quint32(cipherText.size())) + cipherText;
    } else {
        *frame = netInterfaceFrameHeader(headerValue, quint32(CommandSize + records.size()))
            + message.command().create() + records;
    }
    if (frame->size() > MaxFrameSize) {
        VDEBUG("vcomm") << "VCommNetInterface >> Message size is to long: " << frame->size()
                        << " bytes";
        frame->clear();
        return false;
    }
    return true;
}

VCommNetInterface::FrameResult VCommNetInterface::decodeFrame(
    VCommReceiveBuffer &buffer, VBasicKey *key, VProtocolMessage **message, bool *more)
{
    *message = nullptr;
    *more = false;
    char header[HeaderSize];
    if (buffer.peek(header, HeaderSize) != HeaderSize)
        return FrameResult::NeedMore;
    const auto *h = reinterpret_cast<const uchar *>(header);
    const quint16 headerValue = qFromLittleEndian<quint16>(h + 4);
    const quint32 packetLength = qFromLittleEndian<quint32>(h + 6);
    // The service's frames start with 't', version 0.1 and message id 0, and their header
    // value is 0 (plain) or 1 (encrypted). Anything else is no frame of this protocol, and
    // nothing after it can be trusted to be in step.
    if (h[0] != 0x74 || h[1] != 0 || h[2] != 1 || h[3] != 0 || headerValue > 1) {
        VDEBUG("vcomm") << "VCommNetInterface >> Invalid frame header, dropping the connection:"
                        << QByteArray(header, HeaderSize).toHex();
        return FrameResult::Broken;
    }
    if (packetLength > quint32(MaxReceiveFrameSize - HeaderSize)) {
        VDEBUG("vcomm") << "VCommNetInterface >> Frame too long, dropping the connection:"
                        << packetLength << "bytes";
        return FrameResult::Broken;
    }
    if (buffer.available() < HeaderSize + int(packetLength))
        return FrameResult::NeedMore;
    buffer.read(HeaderSize);
    QByteArray payload = buffer.read(int(packetLength));
    *more = !buffer.isEmpty();

    if (headerValue == 1 && key) {
        QByteArray plain;
        VAES256Cipher cipher;
        if (!cipher.decrypt(payload, *key, plain, nullptr, nullptr, VCipher::cmChained)) {
            VDEBUG("vcomm") << "VCommNetInterface >> Can not decrypt frame, dropped!";
            return FrameResult::Dropped;
        }
        payload = plain;
    }
    if (payload.size() < CommandSize) {
        VDEBUG("vcomm") << "VCommNetInterface >> Frame without command part, dropping the "
                           "connection!";
        return FrameResult::Broken;
    }
    auto *result = new VProtocolMessage;
    result->setHeader(vprotocol::ProtocolHeader(1));
    result->setCommand(vprotocol::ProtocolCommand::fromByteArray(payload.left(CommandSize)));
    if (payload.size() > CommandSize
        && !readMessageFields(
            result, payload.constData() + CommandSize, int(payload.size() - CommandSize))) {
        VDEBUG("vcomm") << "VCommNetInterface >> Error reading message fields!";
        delete result;
        return FrameResult::Dropped;
    }
    *message = result;
    return FrameResult::Message;
}

bool VCommNetInterface::readMessageFields(VProtocolMessage *message, const char *data, int length)
{
    const auto *p = reinterpret_cast<const uchar *>(data);
    int pos = 0;
    while (pos < length) {
        if (length - pos < 3) {
            qWarning("invalid message field record");
            return false;
        }
        const uchar type = p[pos];
        const quint16 field = qFromLittleEndian<quint16>(p + pos + 1);
        pos += 3;
        const int left = length - pos;
        const uchar *v = p + pos;
        int width = 0;
        QVariant value;
        switch (type) {
        case VProtocolDef::DT_INT8:
            width = 1;
            if (left >= width)
                value = int(qint8(v[0]));
            break;
        case VProtocolDef::DT_UINT8:
            width = 1;
            if (left >= width)
                value = int(v[0]);
            break;
        case VProtocolDef::DT_INT16:
            width = 2;
            if (left >= width)
                value = int(qFromLittleEndian<qint16>(v));
            break;
        case VProtocolDef::DT_UINT16:
            width = 2;
            if (left >= width)
                value = int(qFromLittleEndian<quint16>(v));
            break;
        case VProtocolDef::DT_INT32:
            width = 4;
            if (left >= width)
                value = int(qFromLittleEndian<qint32>(v));
            break;
        case VProtocolDef::DT_UINT32:
            width = 4;
            if (left >= width)
                value = uint(qFromLittleEndian<quint32>(v));
            break;
        case VProtocolDef::DT_INT64:
            width = 8;
            if (left >= width)
                value = qFromLittleEndian<qint64>(v);
            break;
        case VProtocolDef::DT_UINT64:
            width = 8;
            if (left >= width)
                value = qFromLittleEndian<quint64>(v);
            break;
        case VProtocolDef::DT_FLOAT:
            width = 4;
            if (left >= width) {
                const quint32 bits = qFromLittleEndian<quint32>(v);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                value = double(f);
            }
            break;
        case VProtocolDef::DT_DOUBLE:
            width = 8;
            if (left >= width) {
                const quint64 bits = qFromLittleEndian<quint64>(v);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                value = d;
            }
            break;
        case VProtocolDef::DT_BINARY: {
            if (left < 4) {
                qWarning("invalid binary data size");
                return false;
            }
            const quint32 count = qFromLittleEndian<quint32>(v);
            if (count > quint32(left - 4)) {
                qWarning("invalid binary data size");
                return false;
            }
            value = QByteArray(reinterpret_cast<const char *>(v + 4), qsizetype(count));
            width = 4 + int(count);
            break;
        }
        default:
            // No value encoding: no argument; the next byte starts the next record.
            continue;
        }
        if (left < width) {
            qWarning("invalid message field record");
            return false;
        }
        pos += width;
        message->addArg(type, field, value);
    }
    return true;
}

QString VCommNetInterface::defaultLoginServer()
{
    const VCommParameters &parameters = VCommParameters::current();
    const int n = int(QRandomGenerator::global()->bounded(10));
    return n == 0 ? parameters.defaultLoginServer : parameters.numberedLoginServer.arg(n);
}

void VCommNetInterface::setSystemProxyFinder(ProxyFinder finder)
{
    QMutexLocker locker(&s_netInterfaceProxyMutex);
    s_netInterfaceProxyFinder = finder;
    s_netInterfaceProxyList.clear();
}

bool VCommNetInterface::nextSystemProxy(const QString &host, QNetworkProxy *proxy)
{
    QMutexLocker locker(&s_netInterfaceProxyMutex);
    if (s_netInterfaceProxyList.isEmpty()) {
        QString target = host;
        if (!target.startsWith(QLatin1String("http://")))
            target.prepend(QLatin1String("http://"));
        s_netInterfaceProxyList = s_netInterfaceProxyFinder
            ? s_netInterfaceProxyFinder(target)
            : netInterfaceEnvironmentProxies(target);
    }
    if (s_netInterfaceProxyList.isEmpty() || !proxy)
        return false;
    const QString entry = s_netInterfaceProxyList.takeFirst();
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    proxy->setType(QNetworkProxy::HttpProxy);
    proxy->setHostName(colon < 0 ? entry : entry.left(colon));
    proxy->setPort(colon < 0 ? 0 : entry.mid(colon + 1).toUShort());
    return true;
}

} // namespace vorlyn
