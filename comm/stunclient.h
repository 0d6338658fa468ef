#ifndef VORLYN_STUNCLIENT_H
#define VORLYN_STUNCLIENT_H

#include "vcomm_export.h"

#include <cstddef>
#include <cstdint>

namespace vorlyn {

/*
 * Classic STUN client (binding requests over UDP after RFC 3489): finds the client's public UDP
 * address and the kind of NAT in front of it. Plain functions over POSIX sockets; they keep no
 * state between calls and block the calling thread for the whole test (about a second). The
 * connection's STUN module calls detectNatType from its own worker thread.
 *
 * Answers count only when their message type and all 16 bytes of the transaction id match a
 * request of this run and they come from the server or the changed address it announced (the
 * hairpin request from the client's own mapped address). Transaction ids come from OpenSSL's
 * random generator.
 */

// Returns a VCommMain::NatType value. server: host or dotted address,
// optionally ":port" (default 3478). preservePort, hairpin and publicAddress may be null;
// publicAddress needs at least 22 bytes and receives "a.b.c.d:port". port: local port of the
// first socket (the second uses port + 1); 0 picks one in 16384..32767. localInterface: null or
// the address to bind to, optionally ":port".
VCOMM_EXPORT int detectNatType(const char *server, bool *preservePort, bool *hairpin, int port,
    char *publicAddress, const char *localInterface);

// detectNatType in the form the connection's STUN module calls it (VCMStun::NatTest): the two
// flags as references, the mapped address into a buffer of at least 22 bytes, localAddress null
// for no particular interface. The flags are set to false before the test.
VCOMM_EXPORT int stunNatTypeTest(const char *server, bool &preservesPort, bool &hairpin,
    int localPort, char *mappedAddress, const char *localAddress);

namespace stun {

enum MessageType : uint16_t { BindingRequest = 0x0001, BindingResponse = 0x0101 };

enum TestNumber { TestI = 1, TestII = 2, TestIII = 3, TestI2 = 10, TestHairpin = 11 };

struct Address
{
    uint32_t address = 0; // host byte order
    uint16_t port = 0;
};

inline bool operator==(const Address &a, const Address &b)
{
    return a.address == b.address && a.port == b.port;
}

struct StringAttribute
{
    char value[256] = {};
    uint16_t size = 0;
};

struct Message
{
    uint16_t type = 0;
    uint16_t length = 0;
    uint8_t id[16] = {};

    bool hasMappedAddress = false;
    Address mappedAddress;
    bool hasResponseAddress = false;
    Address responseAddress;
    bool hasChangeRequest = false;
    uint32_t changeRequest = 0;
    bool hasSourceAddress = false;
    Address sourceAddress;
    bool hasChangedAddress = false;
    Address changedAddress;
    bool hasUsername = false;
    StringAttribute username;
    bool hasPassword = false;
    StringAttribute password;
    bool hasMessageIntegrity = false;
    uint8_t messageIntegrity[20] = {};
    bool hasErrorCode = false;
    uint8_t errorClass = 0;
    uint8_t errorNumber = 0;
    char errorReason[258] = {};
    bool hasUnknownAttributes = false;
    uint16_t unknownAttributes[8] = {};
    int unknownAttributeCount = 0;
    bool hasReflectedFrom = false;
    Address reflectedFrom;
    bool xorOnly = false;
    bool hasXorMappedAddress = false;
    Address xorMappedAddress;
    bool hasServerName = false;
    StringAttribute serverName;
    bool hasSecondaryAddress = false;
    Address secondaryAddress;
};

constexpr int kReceiveBufferSize = 2048;
constexpr uint16_t kDefaultPort = 3478;

// Host or dotted address with an optional ":port". Fails for a port of 65535 or more and for a
// name that does not resolve (the address is then 0x0100007F, "no specific interface").
VCOMM_EXPORT bool parseHostAddress(const char *text, Address *address, int defaultPort);
// A UDP socket bound to the port (0: the system's choice) and, unless the address is 0 or
// 0x0100007F, to that address; -1 on failure.
VCOMM_EXPORT int openUdpPort(uint16_t port, uint32_t interfaceAddress);
// One datagram into buffer (size bytes); *length receives its length. A datagram that fills the
// buffer to within one byte is reported as too large (*tooLarge) and fails.
VCOMM_EXPORT bool receiveDatagram(
    int fd, char *buffer, int size, int *length, Address *source, bool *tooLarge);
VCOMM_EXPORT bool sendDatagram(int fd, const char *data, int length, const Address &destination);
// A binding request for the test: CHANGE-REQUEST flags by test, the id given (16 bytes).
VCOMM_EXPORT Message buildBindingRequest(int test, const uint8_t id[16]);
// The message's bytes; returns their number (0 when the buffer is too small).
VCOMM_EXPORT size_t encodeStunMessage(const Message &message, char *buffer, size_t size);
// Decodes header and attributes. The header is kept even when an attribute is refused.
VCOMM_EXPORT bool parseStunMessage(const char *data, size_t size, Message *message);
// The test sequence; interfaceAddress receives the test I mapping when there is one.
VCOMM_EXPORT int runNatTests(
    const Address &server, bool *preservePort, bool *hairpin, int port, Address *interfaceAddress);

} // namespace stun

} // namespace vorlyn

#endif
