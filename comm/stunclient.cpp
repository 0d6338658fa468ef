#include "stunclient.h"

#include "vcommmain.h"
#include "vdebug.h"

#include <openssl/rand.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vorlyn {

namespace stun {

namespace {

constexpr uint32_t kStunNoInterface = 0x0100007F;
constexpr int kStunRounds = 7;
constexpr int kStunWaitMs = 150;

void stunPause()
{
    // Just over 10 ms between two requests, measured on the steady clock.
    std::this_thread::sleep_for(std::chrono::microseconds(10500));
}

bool stunRandomBytes(void *out, int size)
{
    return RAND_bytes(static_cast<unsigned char *>(out), size) == 1;
}

uint16_t stunRead16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t stunRead32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void stunWrite16(uint8_t *p, uint16_t value)
{
    p[0] = uint8_t(value >> 8);
    p[1] = uint8_t(value);
}

void stunWrite32(uint8_t *p, uint32_t value)
{
    stunWrite16(p, uint16_t(value >> 16));
    stunWrite16(p + 2, uint16_t(value));
}

bool stunParseAddress(const uint8_t *p, uint16_t length, Address *address)
{
    if (length != 8) {
        VDEBUG("stun") << "> hdrLen wrong for Address";
        return false;
    }
    const uint8_t family = p[1];
    if (family == 2) {
        VDEBUG("stun") << "> ipv6 not supported";
        return false;
    }
    if (family != 1) {
        VDEBUG("stun") << "> bad address family: " << family;
        return false;
    }
    address->port = stunRead16(p + 2);
    address->address = stunRead32(p + 4);
    return true;
}

bool stunParseString(const uint8_t *p, uint16_t length, StringAttribute *text)
{
    if (length >= 256) {
        VDEBUG("stun") << "> String is too large";
        return false;
    }
    if (length % 4 != 0) {
        VDEBUG("stun") << "> Bad length string " << length;
        return false;
    }
    std::memcpy(text->value, p, length);
    text->value[length] = 0;
    text->size = length;
    return true;
}

bool stunParseAttribute(uint16_t type, const uint8_t *p, uint16_t length, Message *m)
{
    const char *name = nullptr;
    bool ok = true;
    switch (type) {
    case 0x0001:
        name = "MappedAddress";
        ok = m->hasMappedAddress = stunParseAddress(p, length, &m->mappedAddress);
        break;
    case 0x0002:
        name = "ResponseAddress";
        ok = m->hasResponseAddress = stunParseAddress(p, length, &m->responseAddress);
        break;
    case 0x0003:
        name = "ChangeRequest";
        if (length != 4) {
            VDEBUG("stun") << "> hdr length = " << length << " expecting " << 4;
            VDEBUG("stun") << "> Incorrect size for ChangeRequest";
            ok = false;
        } else {
            m->hasChangeRequest = true;
            m->changeRequest = stunRead32(p);
        }
        break;
    case 0x0004:
        name = "SourceAddress";
        ok = m->hasSourceAddress = stunParseAddress(p, length, &m->sourceAddress);
        break;
    case 0x0005:
        name = "ChangedAddress";
        ok = m->hasChangedAddress = stunParseAddress(p, length, &m->changedAddress);
        break;
    case 0x0006:
        name = "Username";
        ok = m->hasUsername = stunParseString(p, length, &m->username);
        break;
    case 0x0007:
        name = "Password";
        ok = m->hasPassword = stunParseString(p, length, &m->password);
        break;
    case 0x0008:
        name = "MessageIntegrity";
        if (length != 20) {
            VDEBUG("stun") << "> MessageIntegrity must be 20 bytes";
            ok = false;
        } else {
            m->hasMessageIntegrity = true;
            std::memcpy(m->messageIntegrity, p, 20);
        }
        break;
    case 0x0009:
        name = "ErrorCode";
        if (length >= 262 || length < 4) {
            VDEBUG("stun") << "> head on Error too large";
            ok = false;
        } else {
            m->hasErrorCode = true;
            m->errorClass = p[2];
            m->errorNumber = p[3];
            std::memcpy(m->errorReason, p + 4, size_t(length - 4));
            m->errorReason[length - 4] = 0;
        }
        break;
    case 0x000A:
        name = "UnknownAttribute";
        if (length % 4 != 0 || length > 16) {
            ok = false;
        } else {
            m->hasUnknownAttributes = true;
            m->unknownAttributeCount = length / 2;
            for (int i = 0; i < m->unknownAttributeCount; ++i)
                m->unknownAttributes[i] = stunRead16(p + 2 * i);
        }
        break;
    case 0x000B:
        name = "ReflectedFrom";
        ok = m->hasReflectedFrom = stunParseAddress(p, length, &m->reflectedFrom);
        break;
    case 0x0021:
        m->xorOnly = true;
        break;
    case 0x8020:
        name = "XorMappedAddress";
        ok = m->hasXorMappedAddress = stunParseAddress(p, length, &m->xorMappedAddress);
        break;
    case 0x8022:
        name = "ServerName";
        ok = m->hasServerName = stunParseString(p, length, &m->serverName);
        break;
    case 0x8050:
        name = "secondaryAddress";
        ok = m->hasSecondaryAddress = stunParseAddress(p, length, &m->secondaryAddress);
        break;
    default:
        if (type < 0x8000) {
            VDEBUG("stun") << "> Unknown attribute type " << type;
            return false;
        }
        return true;
    }
    if (!ok)
        VDEBUG("stun") << "> problem parsing " << name;
    return ok;
}

sockaddr_in stunSocketAddress(const Address &address)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(address.port);
    to.sin_addr.s_addr = htonl(address.address);
    return to;
}

} // namespace

bool parseHostAddress(const char *text, Address *address, int defaultPort)
{
    char host[512];
    std::strncpy(host, text ? text : "", sizeof host - 1);
    host[sizeof host - 1] = 0;

    long port = defaultPort;
    if (char *colon = std::strchr(host, ':')) {
        *colon = 0;
        const char *rest = colon + 1;
        char *end = nullptr;
        errno = 0;
        const long number = std::strtol(rest, &end, 10);
        if (*rest == 0)
            port = 0;
        else if (end != rest && *end == 0 && errno == 0)
            port = number;
    }
    if (port >= 65535 || port < 0)
        return false;

    if (host[0] >= '0' && host[0] <= '9') {
        address->address = ntohl(inet_addr(host));
    } else {
        addrinfo hints {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo *result = nullptr;
        const int error = getaddrinfo(host, nullptr, &hints, &result);
        if (error != 0 || !result) {
            VDEBUG("stun") << "error was " << error;
            address->address = kStunNoInterface;
            return false;
        }
        address->address = ntohl(reinterpret_cast<sockaddr_in *>(result->ai_addr)->sin_addr.s_addr);
        freeaddrinfo(result);
    }
    address->port = uint16_t(port);
    return true;
}

int openUdpPort(uint16_t port, uint32_t interfaceAddress)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        VDEBUG("stun") << "> Could not create a UDP socket:" << errno;
        return -1;
    }
    Address bindAddress { INADDR_ANY, port };
    if (interfaceAddress != 0 && interfaceAddress != kStunNoInterface)
        bindAddress.address = interfaceAddress;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in addr = stunSocketAddress(bindAddress);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0)
        return fd;
    const int error = errno;
    close(fd);
    if (error == 0)
        VDEBUG("stun") << "> Could not bind socket";
    else if (error == EADDRINUSE)
        VDEBUG("stun") << "> Port " << port << " for receiving UDP is in use";
    else if (error != EADDRNOTAVAIL)
        VDEBUG("stun") << "> Could not bind UDP receive port"
                       << "> Error=" << error << std::strerror(error);
    return -1;
}

bool receiveDatagram(int fd, char *buffer, int size, int *length, Address *source, bool *tooLarge)
{
    *tooLarge = false;
    sockaddr_in from {};
    socklen_t fromLength = sizeof from;
    const ssize_t received
        = recvfrom(fd, buffer, size_t(size), 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
    if (received < 0) {
        const int error = errno;
        if (error == ENOTSOCK)
            VDEBUG("stun") << "> Error fd not a socket";
        else if (error == ECONNRESET || error == ECONNREFUSED)
            VDEBUG("stun") << "> Error connection reset - host not reachable";
        else
            VDEBUG("stun") << "> Socket Error=" << error;
        return false;
    }
    if (received == 0) {
        VDEBUG("stun") << "> socket closed? zero len";
        return false;
    }
    *length = int(received);
    source->address = ntohl(from.sin_addr.s_addr);
    source->port = ntohs(from.sin_port);
    if (received + 1 >= size) {
        *tooLarge = true;
        return false;
    }
    buffer[received] = 0;
    return true;
}

bool sendDatagram(int fd, const char *data, int length, const Address &destination)
{
    ssize_t sent;
    if (destination.port == 0) {
        sent = send(fd, data, size_t(length), 0);
    } else {
        const sockaddr_in to = stunSocketAddress(destination);
        sent = sendto(
            fd, data, size_t(length), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
    }
    if (sent < 0) {
        const int error = errno;
        if (error == EAFNOSUPPORT)
            VDEBUG("stun") << "> err EAFNOSUPPORT in send";
        else if (error != ECONNREFUSED && error != EHOSTDOWN && error != EHOSTUNREACH)
            VDEBUG("stun") << "> err " << error << std::strerror(error) << " in send";
        return false;
    }
    if (sent == 0) {
        VDEBUG("stun") << "> no data sent in send";
        return false;
    }
    return sent == length;
}

Message buildBindingRequest(int test, const uint8_t id[16])
{
    Message message;
    message.type = BindingRequest;
    std::memcpy(message.id, id, 16);
    message.id[0] = uint8_t(test);
    message.hasChangeRequest = true;
    switch (test) {
    case TestII:
    case 4:
        message.changeRequest = 0x04;
        break;
    case TestIII:
        message.changeRequest = 0x02;
        break;
    case TestI:
    case 5:
    case TestI2:
    case TestHairpin:
        break;
    default:
        VDEBUG("stun") << "> Test " << test << " is unkown";
        break;
    }
    return message;
}

size_t encodeStunMessage(const Message &message, char *buffer, size_t size)
{
    const size_t total = 20 + (message.hasChangeRequest ? 8 : 0);
    if (size < total)
        return 0;
    auto *p = reinterpret_cast<uint8_t *>(buffer);
    stunWrite16(p, message.type);
    stunWrite16(p + 2, uint16_t(total - 20));
    std::memcpy(p + 4, message.id, 16);
    if (message.hasChangeRequest) {
        stunWrite16(p + 20, 0x0003);
        stunWrite16(p + 22, 4);
        stunWrite32(p + 24, message.changeRequest);
    }
    return total;
}

bool parseStunMessage(const char *data, size_t size, Message *message)
{
    *message = Message();
    if (size <= 19) {
        VDEBUG("stun") << "> Bad message";
        return false;
    }
    const auto *p = reinterpret_cast<const uint8_t *>(data);
    message->type = stunRead16(p);
    message->length = stunRead16(p + 2);
    std::memcpy(message->id, p + 4, 16);
    if (size != size_t(20) + message->length) {
        VDEBUG("stun") << "> Message header length doesn't match message size: " << message->length
                       << " - " << size;
        return false;
    }
    size_t remaining = message->length;
    p += 20;
    while (remaining > 0) {
        if (remaining < 4) {
            VDEBUG("stun") << "> claims attribute is larger than size of message";
            return false;
        }
        const uint16_t type = stunRead16(p);
        const uint16_t length = stunRead16(p + 2);
        if (size_t(length) + 4 > remaining) {
            VDEBUG("stun") << "> claims attribute is larger than size of message (attribute type="
                           << type << ")";
            return false;
        }
        if (!stunParseAttribute(type, p + 4, length, message))
            return false;
        p += 4 + length;
        remaining -= 4 + size_t(length);
    }
    return true;
}

int runNatTests(
    const Address &server, bool *preservePort, bool *hairpin, int port, Address *interfaceAddress)
{
    if (hairpin)
        *hairpin = false;
    if (port == 0) {
        uint32_t random = 0;
        stunRandomBytes(&random, sizeof random);
        port = int((random & 0x3FFF) | 0x4000);
    }
    const uint32_t interfaceIp = interfaceAddress ? interfaceAddress->address : 0;
    const int fd1 = openUdpPort(uint16_t(port), interfaceIp);
    const int fd2 = fd1 < 0 ? -1 : openUdpPort(uint16_t(port + 1), interfaceIp);
    if (fd1 < 0 || fd2 < 0) {
        if (fd1 >= 0)
            close(fd1);
        VDEBUG("stun") << "> Some problem opening port/interface to send on";
        return VCommMain::ntFailure;
    }

    // One transaction id per test for the whole run: a repeated request is the same
    // transaction, so a late answer to an earlier copy still counts.
    const int tests[] = { TestI, TestII, TestIII, TestI2, TestHairpin };
    uint8_t ids[5][16];
    for (auto &id : ids) {
        if (!stunRandomBytes(id, 16)) {
            close(fd1);
            close(fd2);
            VDEBUG("stun") << "> No random source for transaction ids";
            return VCommMain::ntFailure;
        }
    }
    const auto idOf = [&](int test) -> const uint8_t * {
        for (int i = 0; i < 5; ++i) {
            if (tests[i] == test) {
                ids[i][0] = uint8_t(test);
                return ids[i];
            }
        }
        return nullptr;
    };

    bool respTestI = false, respTestI2 = false, respTestII = false, respTestIII = false;
    bool respTestHairpin = false;
    bool mappedSame = true;
    Address testIMapping;
    Address testI2Destination = server;
    Address changedAddress;
    bool changedKnown = false;

    const auto send = [&](int fd, const Address &destination, int test) {
        const Message request = buildBindingRequest(test, idOf(test));
        char buffer[64];
        const size_t length = encodeStunMessage(request, buffer, sizeof buffer);
        sendDatagram(fd, buffer, int(length), destination);
        stunPause();
    };
    const auto fromServer = [&](const Address &source, bool primaryOnly) {
        if (source == server)
            return true;
        if (primaryOnly || !changedKnown)
            return false;
        const bool knownIp
            = source.address == server.address || source.address == changedAddress.address;
        const bool knownPort = source.port == server.port || source.port == changedAddress.port;
        return knownIp && knownPort;
    };

    int count = 0;
    while (count < kStunRounds) {
        pollfd fds[2] = { { fd1, POLLIN, 0 }, { fd2, POLLIN, 0 } };
        const int ready = poll(fds, 2, count == 0 ? 0 : kStunWaitMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            VDEBUG("stun") << "> Error " << error << std::strerror(error) << " in select";
            close(fd1);
            close(fd2);
            return VCommMain::ntFailure;
        }
        if (ready == 0) {
            ++count;
            if (!respTestI)
                send(fd1, server, TestI);
            if (respTestI && !respTestI2 && testI2Destination.address != 0
                && testI2Destination.port != 0)
                send(fd1, testI2Destination, TestI2);
            if (!respTestII)
                send(fd2, server, TestII);
            if (!respTestIII)
                send(fd2, server, TestIII);
            if (respTestI && !respTestHairpin && testIMapping.address != 0
                && testIMapping.port != 0)
                send(fd1, testIMapping, TestHairpin);
            continue;
        }
        for (const pollfd &entry : fds) {
            if (!(entry.revents & (POLLIN | POLLERR)))
                continue;
            char buffer[kReceiveBufferSize];
            int length = 0;
            Address source;
            bool tooLarge = false;
            if (!receiveDatagram(entry.fd, buffer, sizeof buffer, &length, &source, &tooLarge)
                && !tooLarge)
                continue;
            Message answer;
            parseStunMessage(buffer, size_t(std::min(length, kReceiveBufferSize)), &answer);
            if (length < 20)
                continue;
            const int test = answer.id[0];
            const uint8_t *expected = idOf(test);
            if (!expected || std::memcmp(expected, answer.id, 16) != 0)
                continue;
            if (test == TestHairpin) {
                if (answer.type == BindingRequest && source == testIMapping) {
                    if (hairpin)
                        *hairpin = true;
                    respTestHairpin = true;
                }
                continue;
            }
            if (answer.type != BindingResponse)
                continue;
            switch (test) {
            case TestI:
                if (!fromServer(source, true))
                    break;
                if (!respTestI) {
                    testIMapping = answer.mappedAddress;
                    if (preservePort)
                        *preservePort = testIMapping.port == port;
                    if (answer.hasChangedAddress) {
                        changedAddress = answer.changedAddress;
                        changedKnown = true;
                        testI2Destination.address = answer.changedAddress.address;
                    }
                    if (interfaceAddress)
                        *interfaceAddress = testIMapping;
                    count = 0;
                }
                respTestI = true;
                break;
            case TestII:
                if (fromServer(source, false))
                    respTestII = true;
                break;
            case TestIII:
                if (fromServer(source, false))
                    respTestIII = true;
                break;
            case TestI2:
                if (!fromServer(source, false))
                    break;
                if (!respTestI2)
                    mappedSame = answer.mappedAddress == testIMapping;
                respTestI2 = true;
                break;
            default:
                break;
            }
        }
    }

    bool isNat = true;
    if (respTestI) {
        const int probe = openUdpPort(0, testIMapping.address);
        if (probe >= 0) {
            isNat = false;
            close(probe);
        }
    }
    close(fd1);
    close(fd2);

    if (!respTestI)
        return VCommMain::ntBlocked;
    if (isNat) {
        if (respTestII)
            return VCommMain::ntConeNat;
        if (mappedSame)
            return respTestIII ? VCommMain::ntRestrictedNat : VCommMain::ntPortRestrictedNat;
        return VCommMain::ntSymNat;
    }
    return respTestII ? VCommMain::ntOpen : VCommMain::ntFirewall;
}

} // namespace stun

int detectNatType(const char *server, bool *preservePort, bool *hairpin, int port,
    char *publicAddress, const char *localInterface)
{
    // POSIX sockets need no start-up of their own.
    stun::Address serverAddress;
    if (!stun::parseHostAddress(server, &serverAddress, stun::kDefaultPort))
        return VCommMain::ntFailure;
    stun::Address interfaceAddress;
    if (localInterface)
        stun::parseHostAddress(localInterface, &interfaceAddress, 0);
    const int result
        = stun::runNatTests(serverAddress, preservePort, hairpin, port, &interfaceAddress);
    if (publicAddress) {
        const uint32_t a = interfaceAddress.address;
        std::snprintf(publicAddress, 22, "%u.%u.%u.%u:%u", (a >> 24) & 0xFF, (a >> 16) & 0xFF,
            (a >> 8) & 0xFF, a & 0xFF, unsigned(interfaceAddress.port));
    }
    return result;
}

int stunNatTypeTest(const char *server, bool &preservesPort, bool &hairpin, int localPort,
    char *mappedAddress, const char *localAddress)
{
    preservesPort = false;
    hairpin = false;
    return detectNatType(server, &preservesPort, &hairpin, localPort, mappedAddress, localAddress);
}

} // namespace vorlyn
