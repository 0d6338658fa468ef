#include "vbasickey.h"
#include "vcommnetinterface.h"
#include "vcommparameters.h"
#include "vcommreceivebuffer.h"
#include "vconnectiondata.h"
#include "vprotocolmessage.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

Q_DECLARE_METATYPE(VCommNetInterface::FrameResult)

namespace {

// Counts the network thread's signals in the test's thread: they arrive queued, so the test
// reads only what its own thread wrote.
class TstNetworkSignals : public QObject
{
public:
    explicit TstNetworkSignals(VCommNetInterface *network)
    {
        connect(network, &VCommNetInterface::onConnectSuccess, this, [this] { ++connected; });
        connect(network, &VCommNetInterface::onConnectFailed, this, [this](const QString &error) {
            ++failed;
            lastError = error;
        });
        connect(network, &VCommNetInterface::onDisconnected, this, [this] { ++disconnected; });
        connect(network, &VCommNetInterface::onDisconnectedByUser, this, [this] { ++closed; });
    }

    int connected = 0;
    int failed = 0;
    int disconnected = 0;
    int closed = 0;
    QString lastError;
};

} // namespace

// The wire frame of the network thread, checked against the test service's own codec, which
// was written apart from it: what one side writes the other must read.
class tst_VCommNetInterface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void plainFrameReadsBackInTheServiceCodec();
    void encryptedFrameReadsBackInTheServiceCodec();
    void encryptedEmptyMessageHasOneEnvelopeOf32Bytes();
    void serviceFramesDecode_data();
    void serviceFramesDecode();
    void frameInPiecesIsDeliveredOnceComplete();
    void twoFramesInOneReadAreBothDelivered();
    void frameSizeLimit_data();
    void frameSizeLimit();
    void longAnswerIsRead();
    void badFrames_data();
    void badFrames();
    void frameHeaderIsCheckedOnTheWire_data();
    void frameHeaderIsCheckedOnTheWire();
    void floodOfFramesHoldsUpNeitherDisconnectNorShutdown_data();
    void floodOfFramesHoldsUpNeitherDisconnectNorShutdown();
    void encryptedFrameWithoutSessionKeyIsNotWritten();
    void receiveBufferCompactsAndKeepsOrder();
    void connectWhilePendingIsRefused();
    void threadThatWentIdleEndsCleanly();
    void systemProxyEntries();

private:
    std::unique_ptr<VBasicKey> m_key;
    QByteArray m_keyBytes;
};

void tst_VCommNetInterface::init()
{
    m_key = std::make_unique<VBasicKey>();
    QVERIFY(m_key->generate(256));
    m_keyBytes = m_key->toBinary(false);
}

static VProtocolMessage sampleMessage(quint16 headerValue)
{
    VProtocolMessage message(VProtocolDef::APPL_CHAT, 0x0001);
    message.setHeader(vprotocol::ProtocolHeader(headerValue));
    vprotocol::ProtocolCommand *command = message.commandptr();
    command->setRequestId(77);
    command->setErrorCode(5);
    message.addArg(VProtocolDef::DT_INT8, 1, -3);
    message.addArg(VProtocolDef::DT_UINT16, 2, 65535);
    message.addArg(VProtocolDef::DT_INT32, 3, -100000);
    message.addArg(VProtocolDef::DT_UINT32, 4, 4000000000u);
    message.addArg(VProtocolDef::DT_INT64, 5, qint64(-1) << 40);
    message.addArg(VProtocolDef::DT_DOUBLE, 6, 0.1);
    message.addArg(VProtocolDef::DT_FLOAT, 7, 1.5);
    message.addArg(VProtocolDef::DT_TEXT, 8, QStringLiteral("grüße"));
    message.addArg(VProtocolDef::DT_ASCII, 9, QStringLiteral("abc"));
    message.addArg(VProtocolDef::DT_BINARY, 10, QByteArray("\x00\xff", 2));
    return message;
}

static void checkSample(const VTestMessage &decoded)
{
    QCOMPARE(decoded.applicationId, quint16(VProtocolDef::APPL_CHAT));
    QCOMPARE(decoded.command, quint16(1));
    QCOMPARE(decoded.requestId, 77u);
    QCOMPARE(decoded.errorCode, 5u);
    QCOMPARE(decoded.args.size(), 10);
    QCOMPARE(decoded.args.at(0).value.toInt(), -3);
    QCOMPARE(decoded.args.at(1).value.toUInt(), 65535u);
    QCOMPARE(decoded.args.at(2).value.toInt(), -100000);
    QCOMPARE(decoded.args.at(3).value.toUInt(), 4000000000u);
    QCOMPARE(decoded.args.at(4).value.toLongLong(), qint64(-1) << 40);
    QCOMPARE(decoded.args.at(5).value.toDouble(), 0.1);
    QCOMPARE(decoded.args.at(6).value.toDouble(), 1.5);
    QCOMPARE(decoded.args.at(7).value.toByteArray(), QStringLiteral("grüße").toUtf8());
    // DT_ASCII travels as type 32.
    QCOMPARE(decoded.args.at(8).type, quint8(32));
    QCOMPARE(decoded.args.at(8).value.toByteArray(), QByteArrayLiteral("abc"));
    QCOMPARE(decoded.args.at(9).value.toByteArray(), QByteArray("\x00\xff", 2));
}

void tst_VCommNetInterface::plainFrameReadsBackInTheServiceCodec()
{
    QByteArray frame;
    QVERIFY(VCommNetInterface::encodeFrame(sampleMessage(0), m_key.get(), &frame));
    QCOMPARE(frame.left(4), QByteArray("t\x00\x01\x00", 4));
    VTestMessage decoded;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&frame, QByteArray(), &decoded, &error),
        VTestFrameCodec::Result::Message);
    QVERIFY(frame.isEmpty());
    QCOMPARE(decoded.headerValue, quint16(0));
    checkSample(decoded);
}

void tst_VCommNetInterface::encryptedFrameReadsBackInTheServiceCodec()
{
    QByteArray frame;
    QVERIFY(VCommNetInterface::encodeFrame(sampleMessage(1), m_key.get(), &frame));
    QCOMPARE(quint16(frame.at(4)), quint16(1));
    VTestMessage decoded;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&frame, m_keyBytes, &decoded, &error),
        VTestFrameCodec::Result::Message);
    checkSample(decoded);
}

void tst_VCommNetInterface::encryptedEmptyMessageHasOneEnvelopeOf32Bytes()
{
    QByteArray frame;
    QVERIFY(VCommNetInterface::encodeFrame(
        VProtocolMessage(VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_CL_MS_ALIVE), m_key.get(),
        &frame));
    QCOMPARE(frame.size(), 10 + 32);
    QCOMPARE(qFromLittleEndian<quint32>(frame.constData() + 6), 32u);
}

void tst_VCommNetInterface::serviceFramesDecode_data()
{
    QTest::addColumn<int>("headerValue");
    QTest::newRow("plain") << 0;
    QTest::newRow("encrypted") << 1;
}

void tst_VCommNetInterface::serviceFramesDecode()
{
    QFETCH(int, headerValue);
    VTestMessage push(ts::APPL_USERDATA, ts::CMD_UD_CL_OFFLINEMESSAGES, quint16(headerValue));
    push.requestId = 1234;
    push.add(ts::DT_UINT16, 1, 3).add(ts::DT_TEXT, 2, QStringLiteral("ä")).add(ts::DT_INT8, 3, -1);
    push.add(ts::DT_UINT64, 4, qulonglong(1) << 63).add(ts::DT_FLOAT, 5, 0.5);
    const QByteArray frame = VTestFrameCodec::encodeFrame(push, m_keyBytes);
    VCommReceiveBuffer buffer;
    buffer.append(frame.constData(), int(frame.size()));
    VProtocolMessage *message = nullptr;
    bool more = true;
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more),
        VCommNetInterface::FrameResult::Message);
    std::unique_ptr<VProtocolMessage> owner(message);
    QVERIFY(!more);
    QCOMPARE(message->command().requestId(), 1234u);
    QCOMPARE(message->command().command(), quint16(ts::CMD_UD_CL_OFFLINEMESSAGES));
    QCOMPARE(message->header().headerValue(), quint16(1));
    const QList<vprotocol::ProtocolArg> args = message->args();
    QCOMPARE(args.size(), 5);
    QCOMPARE(args.at(0).variant(), QVariant(3));
    QCOMPARE(args.at(1).utf8String(), QStringLiteral("ä"));
    QCOMPARE(args.at(2).variant(), QVariant(-1));
    QCOMPARE(args.at(3).variant(), QVariant(qulonglong(1) << 63));
    QCOMPARE(args.at(4).variant(), QVariant(0.5));
}

void tst_VCommNetInterface::frameInPiecesIsDeliveredOnceComplete()
{
    QByteArray frame;
    QVERIFY(VCommNetInterface::encodeFrame(sampleMessage(1), m_key.get(), &frame));
    VCommReceiveBuffer buffer;
    VProtocolMessage *message = nullptr;
    bool more = false;
    for (int i = 0; i < frame.size() - 1; ++i) {
        buffer.append(frame.constData() + i, 1);
        QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more),
            VCommNetInterface::FrameResult::NeedMore);
    }
    buffer.append(frame.constData() + frame.size() - 1, 1);
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more),
        VCommNetInterface::FrameResult::Message);
    delete message;
    QVERIFY(buffer.isEmpty());
}

void tst_VCommNetInterface::twoFramesInOneReadAreBothDelivered()
{
    QByteArray first;
    QByteArray second;
    QVERIFY(VCommNetInterface::encodeFrame(sampleMessage(0), m_key.get(), &first));
    QVERIFY(VCommNetInterface::encodeFrame(sampleMessage(1), m_key.get(), &second));
    const QByteArray both = first + second;
    VCommReceiveBuffer buffer;
    buffer.append(both.constData(), int(both.size()));
    VProtocolMessage *message = nullptr;
    bool more = false;
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more),
        VCommNetInterface::FrameResult::Message);
    delete message;
    QVERIFY(more);
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more),
        VCommNetInterface::FrameResult::Message);
    delete message;
    QVERIFY(!more);
}

void tst_VCommNetInterface::frameSizeLimit_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<bool>("written");
    QTest::newRow("exactly the limit") << 102400 << true;
    QTest::newRow("one byte over") << 102401 << false;
}

void tst_VCommNetInterface::frameSizeLimit()
{
    QFETCH(int, frameSize);
    QFETCH(bool, written);
    // header 10, command 18, record 3 + 4 + n
    const int n = frameSize - 10 - 18 - 7;
    VProtocolMessage message(VProtocolDef::APPL_CHAT, 1);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.addArg(VProtocolDef::DT_BINARY, 1, QByteArray(n, 'x'));
    QByteArray frame;
    QCOMPARE(VCommNetInterface::encodeFrame(message, m_key.get(), &frame), written);
    if (!written)
        return;
    QCOMPARE(frame.size(), frameSize);
    VCommReceiveBuffer buffer;
    buffer.append(frame.constData(), int(frame.size()));
    VProtocolMessage *decoded = nullptr;
    bool more = false;
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &decoded, &more),
        VCommNetInterface::FrameResult::Message);
    delete decoded;
}

void tst_VCommNetInterface::longAnswerIsRead()
{
    // An answer beyond the send limit, as the basic data of 2,000 contacts: the program never
    // sends such a frame, but reads it.
    VProtocolMessage message(VProtocolDef::APPL_USERDATA, 3);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.addArg(VProtocolDef::DT_BINARY, 1, QByteArray(300000, 'x'));
    // The sender refuses it; the same bytes with the limit lifted are what a server sends.
    QByteArray refused;
    QVERIFY(!VCommNetInterface::encodeFrame(message, m_key.get(), &refused));
    const int n = 300000;
    QByteArray payload = message.command().create();
    payload.append(char(VProtocolDef::DT_BINARY)).append("\x01\x00", 2);
    uchar size[4];
    qToLittleEndian(quint32(n), size);
    payload.append(reinterpret_cast<const char *>(size), 4).append(QByteArray(n, 'x'));
    QByteArray frame("t\x00\x01\x00\x00\x00", 6);
    uchar length[4];
    qToLittleEndian(quint32(payload.size()), length);
    frame.append(reinterpret_cast<const char *>(length), 4).append(payload);
    QVERIFY(frame.size() > VCommNetInterface::MaxFrameSize);

    VCommReceiveBuffer buffer;
    buffer.append(frame.constData(), int(frame.size()) - 1);
    VProtocolMessage *decoded = nullptr;
    bool more = false;
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &decoded, &more),
        VCommNetInterface::FrameResult::NeedMore);
    buffer.append(frame.constData() + frame.size() - 1, 1);
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &decoded, &more),
        VCommNetInterface::FrameResult::Message);
    QVERIFY(decoded);
    QCOMPARE(decoded->args().first().variant().toByteArray().size(), 300000);
    delete decoded;
}

void tst_VCommNetInterface::badFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<VCommNetInterface::FrameResult>("result");
    auto header = [](quint16 headerValue, quint32 length) {
        QByteArray bytes("t\x00\x01\x00", 4);
        bytes.append(char(headerValue & 0xff)).append(char(headerValue >> 8));
        uchar l[4];
        qToLittleEndian(length, l);
        bytes.append(reinterpret_cast<const char *>(l), 4);
        return bytes;
    };
    QTest::newRow("wrong identifier") << QByteArray("u\x00\x01\x00\x00\x00\x12\x00\x00\x00", 10)
            + QByteArray(18, 0) << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("header value 0xFFFF") << QByteArray("t\x00\x01\x00\xff\xff\x12\x00\x00\x00", 10)
            + QByteArray(18, 0) << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("length over the cap") << header(0, VCommNetInterface::MaxReceiveFrameSize - 9)
                                         << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("huge length") << header(0, 0xFFFFFFFF) << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("payload shorter than a command part")
        << header(0, 5) + QByteArray(5, 0) << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("empty payload") << header(0, 0) << VCommNetInterface::FrameResult::Broken;
    QTest::newRow("undecryptable")
        << header(1, 16) + QByteArray(16, 'z') << VCommNetInterface::FrameResult::Dropped;
    QByteArray cut = header(0, 18 + 7) + QByteArray(18, 0);
    cut.append(char(32)).append(char(1)).append(char(0));
    cut.append("\x10\x00\x00\x00", 4); // 16 bytes announced, none there
    QTest::newRow("byte count past the end") << cut << VCommNetInterface::FrameResult::Dropped;
}

void tst_VCommNetInterface::badFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(VCommNetInterface::FrameResult, result);
    VCommReceiveBuffer buffer;
    buffer.append(frame.constData(), int(frame.size()));
    VProtocolMessage *message = nullptr;
    bool more = false;
    QCOMPARE(VCommNetInterface::decodeFrame(buffer, m_key.get(), &message, &more), result);
    QVERIFY(!message);
}

void tst_VCommNetInterface::frameHeaderIsCheckedOnTheWire_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("headerValue");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the service's header") << QByteArray("t\x00\x01\x00", 4) << 0 << true;
    QTest::newRow("wrong identifier") << QByteArray("T\x00\x01\x00", 4) << 0 << false;
    QTest::newRow("zero identifier") << QByteArray("\x00\x00\x01\x00", 4) << 0 << false;
    QTest::newRow("wrong major version") << QByteArray("t\x01\x01\x00", 4) << 0 << false;
    QTest::newRow("wrong minor version") << QByteArray("t\x00\x02\x00", 4) << 0 << false;
    QTest::newRow("message id not 0") << QByteArray("t\x00\x01\x07", 4) << 0 << false;
    QTest::newRow("header value 2") << QByteArray("t\x00\x01\x00", 4) << 2 << false;
    QTest::newRow("header value 0xFFFF") << QByteArray("t\x00\x01\x00", 4) << 0xFFFF << false;
}

void tst_VCommNetInterface::frameHeaderIsCheckedOnTheWire()
{
    QFETCH(QByteArray, start);
    QFETCH(int, headerValue);
    QFETCH(bool, valid);
    VTestService service;
    QVERIFY(service.start(1));
    VConnectionData data;
    VCommNetInterface network(&data);
    const auto stop = qScopeGuard([&] {
        network.shutdownAndWait();
        network.wait();
        while (VProtocolMessage *message = data.incoming.takeFirst())
            delete message;
    });
    TstNetworkSignals seen(&network);
    QVERIFY(network.connectTo(QStringLiteral("127.0.0.1"), service.loginPort(), 5000));
    QTRY_COMPARE_WITH_TIMEOUT(seen.connected, 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(service.connectionCount(), 1, 30000);

    VTestMessage push(ts::APPL_USERDATA, ts::CMD_UD_CL_SYSTEMNOTICES, 0);
    push.requestId = 1001;
    push.add(ts::DT_UINT32, ts::DF_USERID, 4711u);
    QByteArray frame = VTestFrameCodec::encodeFrame(push);
    frame.replace(0, 4, start);
    frame[4] = char(headerValue & 0xff);
    frame[5] = char(headerValue >> 8);
    // A good frame follows: after a bad header nothing more is read.
    push.requestId = 1002;
    QVERIFY(service.sendRaw(frame + VTestFrameCodec::encodeFrame(push)));

    if (valid) {
        QTRY_COMPARE_WITH_TIMEOUT(data.incoming.count(), 2, 30000);
        QCOMPARE(data.incoming.first()->command().requestId(), 1001u);
        QCOMPARE(seen.disconnected, 0);
        QCOMPARE(service.connectionCount(), 1);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(seen.disconnected, 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(service.connectionCount(), 0, 30000);
    QCOMPARE(data.incoming.count(), 0);
}

void tst_VCommNetInterface::floodOfFramesHoldsUpNeitherDisconnectNorShutdown_data()
{
    QTest::addColumn<bool>("shutdown");
    QTest::newRow("disconnect") << false;
    QTest::newRow("shutdown") << true;
}

void tst_VCommNetInterface::floodOfFramesHoldsUpNeitherDisconnectNorShutdown()
{
    QFETCH(bool, shutdown);
    VTestService service;
    QVERIFY(service.start(1));
    VConnectionData data;
    VCommNetInterface network(&data);
    std::thread stopper;
    const auto stop = qScopeGuard([&] {
        if (stopper.joinable())
            stopper.join();
        network.shutdownAndWait();
        network.wait();
        while (VProtocolMessage *message = data.incoming.takeFirst())
            delete message;
    });
    TstNetworkSignals seen(&network);
    QVERIFY(network.connectTo(QStringLiteral("127.0.0.1"), service.loginPort(), 5000));
    QTRY_COMPARE_WITH_TIMEOUT(seen.connected, 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(service.connectionCount(), 1, 30000);

    // With the pause between two frames that the service expects, 5,000 frames take 50 s.
    QCOMPARE(VCommParameters::current().networkReceivePauseMs, 10);
    const int count = 5000;
    QByteArray flood;
    for (int i = 0; i < count; ++i) {
        VTestMessage push(ts::APPL_USERDATA, ts::CMD_UD_CL_SYSTEMNOTICES, 0);
        push.requestId = quint32(1000 + i);
        flood += VTestFrameCodec::encodeFrame(push);
    }
    QVERIFY(service.sendRaw(flood));
    QTRY_VERIFY_WITH_TIMEOUT(data.incoming.count() >= 5, 30000);

    if (shutdown) {
        // Waits for the thread's end; this thread keeps the service running meanwhile.
        std::atomic<bool> done { false };
        stopper = std::thread([&network, &done] {
            network.shutdownAndWait();
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
        QVERIFY(network.wait(5000));
    } else {
        QVERIFY(network.disconnectFrom());
        QTRY_VERIFY_WITH_TIMEOUT(seen.closed == 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(service.connectionCount(), 0, 30000);
    }
    // It stopped in the middle of the flood.
    QVERIFY(data.incoming.count() < count);
}

void tst_VCommNetInterface::encryptedFrameWithoutSessionKeyIsNotWritten()
{
    VBasicKey empty;
    QByteArray frame;
    QVERIFY(!VCommNetInterface::encodeFrame(sampleMessage(1), &empty, &frame));
}

void tst_VCommNetInterface::receiveBufferCompactsAndKeepsOrder()
{
    VCommReceiveBuffer buffer;
    QByteArray expected;
    QByteArray got;
    for (int i = 0; i < 200; ++i) {
        const QByteArray chunk(i % 13 + 1, char('a' + i % 26));
        buffer.append(chunk.constData(), int(chunk.size()));
        expected += chunk;
        got += buffer.read(i % 7 + 1);
    }
    got += buffer.read(buffer.available());
    QCOMPARE(got, expected);
    QVERIFY(buffer.isEmpty());
    char byte;
    QCOMPARE(buffer.peek(&byte, 1), 0);
    QVERIFY(buffer.read(1).isEmpty());
}

void tst_VCommNetInterface::connectWhilePendingIsRefused()
{
    VCommNetInterface network(nullptr);
    TstNetworkSignals seen(&network);
    QVERIFY(network.connectTo(QStringLiteral("127.0.0.1"), 9, 50));
    QVERIFY(!network.connectTo(QStringLiteral("127.0.0.1"), 9, 50));
    QTRY_COMPARE_WITH_TIMEOUT(seen.failed, 1, 30000);
    QVERIFY(!seen.lastError.isEmpty());
    network.shutdownAndWait();
    network.wait();
}

void tst_VCommNetInterface::threadThatWentIdleEndsCleanly()
{
    VTestService service;
    QVERIFY(service.start(1));
    VCommParameters::reset();
    const auto restore = qScopeGuard([] { VCommParameters::reset(); });
    VCommParameters::current().networkIdleMs = 100;
    VConnectionData data;
    auto network = std::make_unique<VCommNetInterface>(&data);
    TstNetworkSignals seen(network.get());
    QVERIFY(network->connectTo(QStringLiteral("127.0.0.1"), service.loginPort(), 5000));
    QTRY_COMPARE_WITH_TIMEOUT(seen.connected, 1, 30000);
    QVERIFY(network->isConnected());
    QCOMPARE(network->localAddress(), QStringLiteral("127.0.0.1"));

    QVERIFY(network->disconnectFrom());
    QTRY_COMPARE_WITH_TIMEOUT(seen.closed, 1, 30000);
    QVERIFY(!network->isConnected());
    QCOMPARE(network->localAddress(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(service.connectionCount(), 0, 30000);

    // With nothing left to do the thread ends on its own, still writing its socket state on
    // the way out. The owner's way down then: shutting down a thread that already ended returns
    // at once, and the object goes after everything that thread wrote (under ThreadSanitizer a
    // write left unordered fails the test). Nothing here looks at the thread's state in
    // between, so that only the way down orders the two.
    QVERIFY(network->wait(30000));
    QVERIFY(network->isFinished());
    network->shutdownAndWait();
    QVERIFY(network->wait(0));
    network.reset();
    QCOMPARE(seen.disconnected, 0);
    QCOMPARE(data.incoming.count(), 0);
}

static QStringList tstProxyList(const QString &)
{
    return { QStringLiteral("proxy.example:3128"), QStringLiteral("bare") };
}

void tst_VCommNetInterface::systemProxyEntries()
{
    VCommNetInterface::setSystemProxyFinder(&tstProxyList);
    QNetworkProxy proxy;
    QVERIFY(VCommNetInterface::nextSystemProxy(QStringLiteral("login.example"), &proxy));
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example"));
    QCOMPARE(proxy.port(), quint16(3128));
    QVERIFY(VCommNetInterface::nextSystemProxy(QStringLiteral("login.example"), &proxy));
    QCOMPARE(proxy.hostName(), QStringLiteral("bare"));
    QCOMPARE(proxy.port(), quint16(0));
    // Used up: discovered again from the first.
    QVERIFY(VCommNetInterface::nextSystemProxy(QStringLiteral("login.example"), &proxy));
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example"));
    VCommNetInterface::setSystemProxyFinder(nullptr);
}

QTEST_GUILESS_MAIN(tst_VCommNetInterface)
#include "tst_vcommnetinterface.moc"
