// The STUN client against real servers (coturn, stund) started on 127.0.0.1, against a port
// without listener, and against a scripted responder for the NAT kinds that a server on the
// loopback interface cannot show.
#include "stunclient.h"
#include "vcommmain.h"
#include "vtestdaemon.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace vorlyn;

namespace {

uint32_t ip(const char *dotted)
{
    return ntohl(inet_addr(dotted));
}

QByteArray stunHex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

int bindUdp(uint32_t address, uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(address);
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

uint16_t localPort(int fd)
{
    sockaddr_in addr {};
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &length);
    return ntohs(addr.sin_port);
}

// Two consecutive free UDP ports on 127.0.0.1 (and 127.0.0.2 when asked).
uint16_t freePortPair(bool alsoSecondAddress)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int probe = bindUdp(ip("127.0.0.1"), 0);
        const uint16_t port = localPort(probe);
        close(probe);
        if (port >= 65000)
            continue;
        int fds[4] = { bindUdp(ip("127.0.0.1"), port), bindUdp(ip("127.0.0.1"), port + 1),
            alsoSecondAddress ? bindUdp(ip("127.0.0.2"), port) : 0,
            alsoSecondAddress ? bindUdp(ip("127.0.0.2"), port + 1) : 0 };
        bool ok = true;
        for (int fd : fds) {
            ok = ok && fd >= 0;
            if (fd > 0)
                close(fd);
        }
        if (ok)
            return port;
    }
    return 0;
}

QByteArray stunAddressAttribute(uint16_t type, uint32_t address, uint16_t port, uint8_t family = 1)
{
    QByteArray bytes(12, 0);
    auto *p = reinterpret_cast<uint8_t *>(bytes.data());
    p[0] = uint8_t(type >> 8);
    p[1] = uint8_t(type);
    p[3] = 8;
    p[5] = family;
    p[6] = uint8_t(port >> 8);
    p[7] = uint8_t(port);
    p[8] = uint8_t(address >> 24);
    p[9] = uint8_t(address >> 16);
    p[10] = uint8_t(address >> 8);
    p[11] = uint8_t(address);
    return bytes;
}

QByteArray stunMessage(uint16_t type, const uint8_t *id, const QByteArray &attributes)
{
    QByteArray bytes(20, 0);
    bytes[0] = char(type >> 8);
    bytes[1] = char(type);
    bytes[2] = char(attributes.size() >> 8);
    bytes[3] = char(attributes.size());
    std::memcpy(bytes.data() + 4, id, 16);
    return bytes + attributes;
}

// A STUN server played by the test: primary 127.0.0.1:P, changed address 127.0.0.2:P+1, plus
// 127.0.0.2:P (where test I(2) goes) and 127.0.0.1:P+1 (change-port answers). What it answers
// is set per NAT kind.
class ScriptedResponder
{
public:
    struct Script
    {
        uint32_t mappedIp = ip("203.0.113.7");
        uint16_t mappedPort = 40000;
        uint16_t mappedPortI2 = 40000; // another port: symmetric NAT
        bool answerTestII = false;
        bool answerTestIII = false;
        bool answerTestI2 = true;
        bool mappedIsResponder = false; // maps the client to 127.0.0.1:P (hairpin echo)
        bool forgeId = false; // changes an id byte beyond the first
        bool answerFromStranger = false; // answers from 127.0.0.5
        bool errorResponse = false; // answers test I with a binding error response
        int padTo = 0; // pads the test I answer to this datagram size
    };

    explicit ScriptedResponder(const Script &script)
        : m_script(script)
    {
        m_port = freePortPair(true);
        m_primary = bindUdp(ip("127.0.0.1"), m_port);
        m_changePort = bindUdp(ip("127.0.0.1"), m_port + 1);
        m_altPrimaryPort = bindUdp(ip("127.0.0.2"), m_port);
        m_changed = bindUdp(ip("127.0.0.2"), m_port + 1);
        m_stranger = bindUdp(ip("127.0.0.5"), 0);
        m_thread = std::thread([this] { run(); });
    }
    ~ScriptedResponder()
    {
        m_stop = true;
        m_thread.join();
        for (int fd : { m_primary, m_changePort, m_altPrimaryPort, m_changed, m_stranger })
            close(fd);
    }
    uint16_t port() const { return m_port; }
    int testIRequests() const { return m_testIRequests; }
    int socket1Port() const { return m_socket1Port; }
    int socket2Port() const { return m_socket2Port; }

private:
    void reply(int fd, const sockaddr_in &to, const QByteArray &bytes)
    {
        sendto(fd, bytes.constData(), size_t(bytes.size()), 0,
            reinterpret_cast<const sockaddr *>(&to), sizeof to);
    }

    void run()
    {
        while (!m_stop) {
            pollfd fds[2] = { { m_primary, POLLIN, 0 }, { m_altPrimaryPort, POLLIN, 0 } };
            if (poll(fds, 2, 20) <= 0)
                continue;
            for (const pollfd &entry : fds) {
                if (!(entry.revents & POLLIN))
                    continue;
                char buffer[2048];
                sockaddr_in from {};
                socklen_t length = sizeof from;
                const ssize_t n = recvfrom(entry.fd, buffer, sizeof buffer, 0,
                    reinterpret_cast<sockaddr *>(&from), &length);
                if (n < 20)
                    continue;
                handle(entry.fd, from, QByteArray(buffer, int(n)));
            }
        }
    }

    void handle(int fd, const sockaddr_in &from, const QByteArray &request)
    {
        uint8_t id[16];
        std::memcpy(id, request.constData() + 4, 16);
        const uint16_t type = uint16_t((uchar(request[0]) << 8) | uchar(request[1]));
        if (type == stun::BindingRequest && id[0] == stun::TestHairpin) {
            // The client's hairpin request reached the address it was mapped to: loop it back.
            if (m_script.mappedIsResponder)
                reply(fd, from, request);
            return;
        }
        const uint32_t changeFlags = request.size() >= 28 ? uchar(request[27]) : 0;
        if (id[0] == stun::TestI)
            m_socket1Port = ntohs(from.sin_port);
        if (id[0] == stun::TestII)
            m_socket2Port = ntohs(from.sin_port);
        if (m_script.forgeId)
            id[15] ^= 0x5A;
        uint32_t mappedIp = m_script.mappedIp;
        uint16_t mappedPort = m_script.mappedPort;
        if (m_script.mappedIsResponder) {
            mappedIp = ip("127.0.0.1");
            mappedPort = m_port;
        }
        QByteArray attributes = stunAddressAttribute(0x0001, mappedIp, mappedPort)
            + stunAddressAttribute(0x0005, ip("127.0.0.2"), m_port + 1);
        if (fd == m_altPrimaryPort) {
            if (!m_script.answerTestI2)
                return;
            attributes = stunAddressAttribute(0x0001, mappedIp, m_script.mappedPortI2);
            reply(m_altPrimaryPort, from, stunMessage(stun::BindingResponse, id, attributes));
            return;
        }
        if (changeFlags & 0x04) {
            if (m_script.answerTestII)
                reply(m_changed, from, stunMessage(stun::BindingResponse, id, attributes));
            return;
        }
        if (changeFlags & 0x02) {
            if (m_script.answerTestIII)
                reply(m_changePort, from, stunMessage(stun::BindingResponse, id, attributes));
            return;
        }
        ++m_testIRequests;
        if (m_script.padTo > 0) {
            const int padding = m_script.padTo - 20 - int(attributes.size()) - 4;
            QByteArray pad(4, 0);
            pad[0] = char(0x80);
            pad[1] = char(0x01);
            pad[2] = char(padding >> 8);
            pad[3] = char(padding);
            attributes += pad + QByteArray(padding, 'p');
        }
        const uint16_t answerType = m_script.errorResponse ? 0x0111 : stun::BindingResponse;
        reply(m_script.answerFromStranger ? m_stranger : m_primary, from,
            stunMessage(answerType, id, attributes));
    }

    Script m_script;
    uint16_t m_port = 0;
    int m_primary = -1;
    int m_changePort = -1;
    int m_altPrimaryPort = -1;
    int m_changed = -1;
    int m_stranger = -1;
    std::atomic<int> m_testIRequests = 0;
    std::atomic<int> m_socket1Port = 0;
    std::atomic<int> m_socket2Port = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

struct NatRun
{
    int result = -1;
    bool preservePort = false;
    bool hairpin = false;
    QByteArray publicAddress;
};

NatRun runDetect(const QByteArray &server, int port = 0, const char *localInterface = nullptr)
{
    NatRun run;
    char publicAddress[30];
    std::memset(publicAddress, 'x', sizeof publicAddress);
    run.hairpin = true;
    run.result = detectNatType(
        server.constData(), &run.preservePort, &run.hairpin, port, publicAddress, localInterface);
    // A call that fails before the test sequence leaves the buffer as it was, unterminated.
    run.publicAddress = QByteArray(publicAddress, qstrnlen(publicAddress, sizeof publicAddress));
    return run;
}

} // namespace

class tst_StunClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesHostAddress_data();
    void parsesHostAddress();
    void encodesBindingRequests_data();
    void encodesBindingRequests();
    void parsesMessages_data();
    void parsesMessages();
    void receiveReportsOversizedDatagrams_data();
    void receiveReportsOversizedDatagrams();
    void unparsableServerFailsWithoutTraffic_data();
    void unparsableServerFailsWithoutTraffic();
    void portWithoutListenerIsBlocked();
    void barePortColonIsBlocked();
    void scriptedNatKinds_data();
    void scriptedNatKinds();
    void randomPortsAreConsecutive();
    void hairpinLoopBackIsSeen();
    void forgedOrForeignAnswersDoNotCount_data();
    void forgedOrForeignAnswersDoNotCount();
    void largeAnswersStillCount_data();
    void largeAnswersStillCount();
    void coturnAnswersTestOne();
    void stundClassifiesOpenInternet();
};

void tst_StunClient::parsesHostAddress_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<int>("port");
    QTest::newRow("address and port")
        << QByteArray("127.0.0.1:3479") << true << quint32(0x7F000001) << 3479;
    QTest::newRow("default port") << QByteArray("10.1.2.3") << true << quint32(0x0A010203) << 3478;
    QTest::newRow("34x") << QByteArray("127.0.0.1:34x") << true << quint32(0x7F000001) << 3478;
    QTest::newRow("abc") << QByteArray("127.0.0.1:abc") << true << quint32(0x7F000001) << 3478;
    QTest::newRow("65535") << QByteArray("127.0.0.1:65535") << false << quint32(0) << 0;
    QTest::newRow("bare colon") << QByteArray("127.0.0.1:") << true << quint32(0x7F000001) << 0;
    QTest::newRow("name") << QByteArray("localhost:5000") << true << quint32(0x7F000001) << 5000;
    QTest::newRow("unresolvable") << QByteArray("no-such-host.invalid") << false
                                  << quint32(0x0100007F) << 0;
}

void tst_StunClient::parsesHostAddress()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(quint32, address);
    QFETCH(int, port);
    stun::Address parsed;
    QCOMPARE(stun::parseHostAddress(text.constData(), &parsed, 3478), ok);
    if (ok || address != 0) {
        QCOMPARE(parsed.address, address);
        QCOMPARE(int(parsed.port), port);
    }
}

void tst_StunClient::encodesBindingRequests_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("flags");
    QTest::newRow("I") << 1 << 0;
    QTest::newRow("II") << 2 << 4;
    QTest::newRow("III") << 3 << 2;
    QTest::newRow("I(2)") << 10 << 0;
    QTest::newRow("hairpin") << 11 << 0;
    QTest::newRow("unknown") << 7 << 0;
}

void tst_StunClient::encodesBindingRequests()
{
    QFETCH(int, test);
    QFETCH(int, flags);
    uint8_t id[16];
    for (int i = 0; i < 16; ++i)
        id[i] = uint8_t(0xA0 + i);
    const stun::Message request = stun::buildBindingRequest(test, id);
    char buffer[64];
    QCOMPARE(stun::encodeStunMessage(request, buffer, sizeof buffer), size_t(28));
    QByteArray expected = stunHex("00 01 00 08") + QByteArray(1, char(test));
    for (int i = 1; i < 16; ++i)
        expected += char(0xA0 + i);
    expected += stunHex("00 03 00 04 00 00 00") + QByteArray(1, char(flags));
    QCOMPARE(QByteArray(buffer, 28), expected);
    QCOMPARE(stun::encodeStunMessage(request, buffer, 27), size_t(0));
}

void tst_StunClient::parsesMessages_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("sizeDelta");
    QTest::addColumn<bool>("ok");
    const QByteArray mapped = stunAddressAttribute(0x0001, 0x01020304, 5000);
    QTest::newRow("mapped and changed")
        << mapped + stunAddressAttribute(0x0005, 0x7F000002, 3479) << 0 << true;
    QTest::newRow("no attributes") << QByteArray() << 0 << true;
    QTest::newRow("length larger than datagram") << mapped << -1 << false;
    QTest::newRow("attribute beyond message") << stunHex("00 01 00 10 00 01 13 88") << 0 << false;
    QTest::newRow("unknown mandatory 0x7FFF") << mapped + stunHex("7F FF 00 00") << 0 << false;
    QTest::newRow("unknown optional 0x8001")
        << mapped + stunHex("80 01 00 04 01 02 03 04") << 0 << true;
    QTest::newRow("ipv6 family") << stunAddressAttribute(0x0001, 1, 1, 2) << 0 << false;
    QTest::newRow("address of 6 bytes") << stunHex("00 01 00 06 00 01 13 88 01 02") << 0 << false;
    QTest::newRow("change request of 5 bytes") << stunHex("00 03 00 05 00 00 00 04 00") << 0 << false;
    QTest::newRow("error code") << stunHex("00 09 00 08 00 00 04 14 61 62 63 64") << 0 << true;
    QTest::newRow("error code too short") << stunHex("00 09 00 02 00 00") << 0 << false;
    QTest::newRow("server name not a multiple of 4") << stunHex("80 22 00 03 61 62 63") << 0 << false;
    QTest::newRow("unknown attributes") << stunHex("00 0A 00 04 00 20 00 21") << 0 << true;
    QTest::newRow("xor only flag") << stunHex("00 21 00 00") << 0 << true;
    QTest::newRow("attribute head cut") << stunHex("00 01") << 0 << false;
}

void tst_StunClient::parsesMessages()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, sizeDelta);
    QFETCH(bool, ok);
    uint8_t id[16] = { 1, 2, 3 };
    const QByteArray bytes = stunMessage(stun::BindingResponse, id, attributes);
    stun::Message message;
    QCOMPARE(
        stun::parseStunMessage(bytes.constData(), size_t(bytes.size() + sizeDelta), &message), ok);
    // The header is kept whatever the attributes hold.
    QCOMPARE(message.type, uint16_t(stun::BindingResponse));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(message.id), 3), QByteArray("\1\2\3"));
    if (ok && attributes.startsWith(char(0))) {
        if (attributes.at(1) == 1) {
            QVERIFY(message.hasMappedAddress);
            QCOMPARE(message.mappedAddress.address, uint32_t(0x01020304));
            QCOMPARE(message.mappedAddress.port, uint16_t(5000));
        }
        if (attributes.at(1) == 9) {
            QCOMPARE(int(message.errorClass), 4);
            QCOMPARE(int(message.errorNumber), 20);
            QCOMPARE(QByteArray(message.errorReason), QByteArray("abcd"));
        }
    }

    stun::Message shortMessage;
    QVERIFY(!stun::parseStunMessage(bytes.constData(), 19, &shortMessage));
}

void tst_StunClient::receiveReportsOversizedDatagrams_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::newRow("2046") << 2046 << true;
    QTest::newRow("2047") << 2047 << false;
    QTest::newRow("2048") << 2048 << false;
}

void tst_StunClient::receiveReportsOversizedDatagrams()
{
    QFETCH(int, size);
    QFETCH(bool, ok);
    const int receiver = stun::openUdpPort(0, ip("127.0.0.1"));
    QVERIFY(receiver >= 0);
    const int sender = bindUdp(ip("127.0.0.1"), 0);
    const stun::Address to { ip("127.0.0.1"), localPort(receiver) };
    const QByteArray data(size, 'd');
    QVERIFY(stun::sendDatagram(sender, data.constData(), size, to));
    char buffer[2048];
    int length = 0;
    stun::Address source;
    bool tooLarge = false;
    QCOMPARE(
        stun::receiveDatagram(receiver, buffer, sizeof buffer, &length, &source, &tooLarge), ok);
    QCOMPARE(tooLarge, !ok);
    QCOMPARE(length, size);
    QCOMPARE(source.port, localPort(sender));
    close(receiver);
    close(sender);
}

void tst_StunClient::unparsableServerFailsWithoutTraffic_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::newRow("port out of range") << QByteArray("127.0.0.1:65535");
    QTest::newRow("unknown host") << QByteArray("no-such-host.invalid");
}

void tst_StunClient::unparsableServerFailsWithoutTraffic()
{
    QFETCH(QByteArray, server);
    const NatRun run = runDetect(server);
    QCOMPARE(run.result, int(VCommMain::ntFailure));
    // No test ran: the public address was never written.
    QCOMPARE(run.publicAddress, QByteArray(30, 'x'));
}

void tst_StunClient::portWithoutListenerIsBlocked()
{
    const uint16_t port = freePortPair(false);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(port));
    QCOMPARE(run.result, int(VCommMain::ntBlocked));
    QCOMPARE(run.hairpin, false);
    QCOMPARE(run.publicAddress, QByteArray("0.0.0.0:0"));
}

void tst_StunClient::barePortColonIsBlocked()
{
    const NatRun run = runDetect("127.0.0.1:", 0, "127.0.0.1");
    QCOMPARE(run.result, int(VCommMain::ntBlocked));
    // Test I unanswered: the interface that was passed in, port 0.
    QCOMPARE(run.publicAddress, QByteArray("127.0.0.1:0"));
}

void tst_StunClient::scriptedNatKinds_data()
{
    QTest::addColumn<bool>("answerII");
    QTest::addColumn<bool>("answerIII");
    QTest::addColumn<bool>("answerI2");
    QTest::addColumn<int>("mappedPortI2");
    QTest::addColumn<int>("result");
    QTest::newRow("cone") << true << true << true << 40000 << int(VCommMain::ntConeNat);
    QTest::newRow("restricted") << false << true << true << 40000
                                << int(VCommMain::ntRestrictedNat);
    QTest::newRow("port restricted")
        << false << false << true << 40000 << int(VCommMain::ntPortRestrictedNat);
    QTest::newRow("port restricted, no I(2) answer")
        << false << false << false << 40000 << int(VCommMain::ntPortRestrictedNat);
    QTest::newRow("symmetric") << false << false << true << 40001 << int(VCommMain::ntSymNat);
}

void tst_StunClient::scriptedNatKinds()
{
    QFETCH(bool, answerII);
    QFETCH(bool, answerIII);
    QFETCH(bool, answerI2);
    QFETCH(int, mappedPortI2);
    QFETCH(int, result);
    ScriptedResponder::Script script;
    script.answerTestII = answerII;
    script.answerTestIII = answerIII;
    script.answerTestI2 = answerI2;
    script.mappedPortI2 = uint16_t(mappedPortI2);
    ScriptedResponder responder(script);
    QVERIFY(responder.port() != 0);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(responder.port()), 40000);
    QCOMPARE(run.result, result);
    QCOMPARE(run.publicAddress, QByteArray("203.0.113.7:40000"));
    QVERIFY(run.preservePort);
    QVERIFY(!run.hairpin);
}

void tst_StunClient::randomPortsAreConsecutive()
{
    ScriptedResponder::Script script;
    script.mappedPort = 1; // a port the client's socket never has
    script.mappedPortI2 = 1;
    ScriptedResponder responder(script);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(responder.port()));
    QCOMPARE(run.result, int(VCommMain::ntPortRestrictedNat));
    QVERIFY(!run.preservePort);
    QVERIFY(responder.socket1Port() >= 16384 && responder.socket1Port() <= 32767);
    QCOMPARE(responder.socket2Port(), responder.socket1Port() + 1);
}

void tst_StunClient::hairpinLoopBackIsSeen()
{
    ScriptedResponder::Script script;
    script.mappedIsResponder = true;
    ScriptedResponder responder(script);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(responder.port()));
    QVERIFY(run.hairpin);
    // The mapped address is local: no NAT, and test II went unanswered.
    QCOMPARE(run.result, int(VCommMain::ntFirewall));
    QCOMPARE(run.publicAddress, "127.0.0.1:" + QByteArray::number(responder.port()));
}

void tst_StunClient::forgedOrForeignAnswersDoNotCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("id differs beyond its first byte") << 0;
    QTest::newRow("answer from another address") << 1;
    QTest::newRow("error response") << 2;
}

void tst_StunClient::forgedOrForeignAnswersDoNotCount()
{
    QFETCH(int, kind);
    ScriptedResponder::Script script;
    script.answerTestII = true;
    script.forgeId = kind == 0;
    script.answerFromStranger = kind == 1;
    script.errorResponse = kind == 2;
    ScriptedResponder responder(script);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(responder.port()));
    QCOMPARE(run.result, int(VCommMain::ntBlocked));
    QCOMPARE(run.publicAddress, QByteArray("0.0.0.0:0"));
    QVERIFY(responder.testIRequests() >= 6);
}

void tst_StunClient::largeAnswersStillCount_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("2046") << 2046;
    QTest::newRow("2047") << 2047;
    QTest::newRow("2048") << 2048;
}

void tst_StunClient::largeAnswersStillCount()
{
    QFETCH(int, size);
    ScriptedResponder::Script script;
    script.answerTestII = true;
    script.padTo = size;
    ScriptedResponder responder(script);
    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(responder.port()), 40000);
    QCOMPARE(run.result, int(VCommMain::ntConeNat));
    QCOMPARE(run.publicAddress, QByteArray("203.0.113.7:40000"));
}

void tst_StunClient::coturnAnswersTestOne()
{
    const QString turnserver = QStandardPaths::findExecutable("turnserver");
    if (turnserver.isEmpty())
        QFAIL("coturn's turnserver is not installed (scripts/install-deps.sh)");
    const uint16_t port = freePortPair(false);
    QTemporaryDir dir;
    VTestDaemon server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(turnserver,
        { "-n", "--stun-only", "--no-cli", "--no-tls", "--no-dtls", "-L", "127.0.0.1",
            "--listening-port", QString::number(port), "--log-file", dir.filePath("turn.log"),
            "--simple-log", "--pidfile", dir.filePath("turn.pid"), "--no-rfc5780" });
    QVERIFY(server.waitForStarted());
    // Ready once a binding request is answered.
    const int probe = bindUdp(ip("127.0.0.1"), 0);
    uint8_t id[16] = { stun::TestI, 9, 9, 9 };
    const stun::Message request = stun::buildBindingRequest(stun::TestI, id);
    char bytes[64];
    const size_t length = stun::encodeStunMessage(request, bytes, sizeof bytes);
    bool ready = false;
    for (int i = 0; i < 100 && !ready; ++i) {
        stun::sendDatagram(probe, bytes, int(length), { ip("127.0.0.1"), port });
        pollfd fd { probe, POLLIN, 0 };
        ready = poll(&fd, 1, 100) > 0;
    }
    close(probe);
    QVERIFY2(ready, server.readAll().constData());

    const NatRun run = runDetect("127.0.0.1:" + QByteArray::number(port), 0, "127.0.0.1");
    server.stop();
    // A loopback server maps the client to itself (no NAT); it cannot answer from another
    // address, so the change requests stay unanswered.
    QCOMPARE(run.result, int(VCommMain::ntFirewall));
    QVERIFY(run.preservePort);
    QVERIFY(run.publicAddress.startsWith("127.0.0.1:"));
    const int mappedPort = run.publicAddress.mid(10).toInt();
    QVERIFY(mappedPort >= 16384 && mappedPort <= 32767);
}

void tst_StunClient::stundClassifiesOpenInternet()
{
    const QString stund = QStandardPaths::findExecutable("stund", { "/usr/sbin", "/usr/bin" });
    if (stund.isEmpty())
        QFAIL("stund is not installed (scripts/install-deps.sh)");
    const uint16_t port = freePortPair(true);
    VTestDaemon server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(stund,
        { "-h", "127.0.0.1", "-a", "127.0.0.2", "-p", QString::number(port), "-o",
            QString::number(port + 1) });
    QVERIFY(server.waitForStarted());

    NatRun run;
    for (int attempt = 0; attempt < 20; ++attempt) {
        run = runDetect("127.0.0.1:" + QByteArray::number(port), 0, "127.0.0.1");
        if (run.result != VCommMain::ntBlocked)
            break;
    }
    server.stop();
    QCOMPARE(run.result, int(VCommMain::ntOpen));
    QVERIFY(run.preservePort);
    // Mapped to itself, socket 1 receives its own hairpin request.
    QVERIFY(run.hairpin);
    QVERIFY(run.publicAddress.startsWith("127.0.0.1:"));
}

QTEST_GUILESS_MAIN(tst_StunClient)
#include "tst_stunclient.moc"
