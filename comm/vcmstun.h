#ifndef VORLYN_VCMSTUN_H
#define VORLYN_VCMSTUN_H

#include "vconnectionmodule.h"

#include <QMutex>
#include <QString>

namespace vorlyn {

/*
 * Runs one STUN test in its own thread and keeps the result: the NAT type and the public
 * address and port under which the STUN server saw this computer. The test itself is the STUN
 * client's NAT test, reached through natTest(); the module chooses the server, calls the client
 * once and turns its text answer into fields. It always ends with onSuccess().
 *
 * Threads: process() runs in the module thread and writes the results before onSuccess(); the
 * facade reads them after the queued signal arrived. m_resultMutex guards the results (type,
 * public address and port), which startModule() resets before the module runs again.
 */
class VCOMM_EXPORT VCMStun : public VConnectionModule
{
    Q_OBJECT

public:
    // The STUN client's NAT test: server ("host" or "host:port", 3478 by default), whether the
    // NAT preserves ports, whether it supports hairpinning, the local port (0: the client picks
    // one), a buffer of at least 22 bytes for the mapped address "a.b.c.d:port", the local
    // interface address or null. Returns a VCommMain::NatType value.
    using NatTest = int (*)(const char *server, bool &preservesPort, bool &hairpin, int localPort,
        char *mappedAddress, const char *localAddress);
    // Installs the STUN client. The built-in one (stunNatTypeTest) is installed from the start;
    // with none every test ends as a failure (type 1) with no mapped address.
    static void setNatTest(NatTest test);
    static NatTest natTest();

    VCMStun(VConnectionData *connectionData, VCommNetInterface *network,
        VCommMsgInterface *messages, const QString &stunServer, int localPort,
        const QString &localAddress);
    ~VCMStun() override;

    void startModule() override;
    void stopModule() override;

    int natType() const;
    QString publicAddress() const;
    int publicPort() const;
    QString privateAddress() const { return m_privateAddress; }
    QString stunServer() const { return m_stunServer; }

    // Splits the client's "address:port" text.
    static void parseMappedAddress(const QString &text, QString *address, int *port);

protected:
    void process() override;

private:
    std::atomic<bool> m_active { false };
    mutable QMutex m_resultMutex;
    QString m_stunServer;
    QString m_privateAddress;
    QString m_publicAddress = QStringLiteral("0.0.0.0");
    int m_localPort;
    int m_publicPort = 0;
    int m_natType = 0;
};

} // namespace vorlyn

#endif
