#include "vcmstun.h"

#include "stunclient.h"
#include "vcommparameters.h"
#include "vdebug.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <atomic>
#include <cstring>

namespace vorlyn {

namespace {

std::atomic<VCMStun::NatTest> s_stunNatTest { &stunNatTypeTest };
std::atomic<quint32> s_stunCallCounter { 0 };

} // namespace

void VCMStun::setNatTest(NatTest test)
{
    s_stunNatTest = test;
}

VCMStun::NatTest VCMStun::natTest()
{
    return s_stunNatTest;
}

VCMStun::VCMStun(VConnectionData *connectionData, VCommNetInterface *network,
    VCommMsgInterface *messages, const QString &stunServer, int localPort,
    const QString &localAddress)
    : VConnectionModule(connectionData, network, messages, nullptr)
    , m_stunServer(stunServer)
    , m_privateAddress(localAddress)
    , m_localPort(localPort)
{
    if (m_stunServer.isEmpty()) {
        // The counter and the object's address make two modules of the same second differ.
        const quint32 counter = ++s_stunCallCounter;
        const quint32 seed
            = quint32(QDateTime::currentSecsSinceEpoch()) + counter + quint32(quintptr(this));
        QRandomGenerator generator(seed);
        const QStringList servers = VCommParameters::current().stunServers;
        if (!servers.isEmpty())
            m_stunServer = servers.at(int(generator.bounded(quint32(8)) % servers.size()));
    }
    VDEBUG("vcomm") << "VCMStun >> Created!";
}

VCMStun::~VCMStun() = default;

void VCMStun::startModule()
{
    if (m_active)
        return;
    VDEBUG("vcomm") << "VCMStun >>Started!";
    {
        // Before the module is armed: a loop still running would otherwise start a test whose
        // results this reset could overwrite.
        QMutexLocker locker(&m_resultMutex);
        m_publicAddress = QStringLiteral("0.0.0.0");
        m_natType = 0;
        m_publicPort = 0;
    }
    m_active = true;
    VConnectionModule::startModule();
}

int VCMStun::natType() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_natType;
}

QString VCMStun::publicAddress() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_publicAddress;
}

int VCMStun::publicPort() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_publicPort;
}

void VCMStun::stopModule()
{
    VDEBUG("vcomm") << "VCMStun >>Stopped!";
    VConnectionModule::stopModule();
    m_active = false;
}

void VCMStun::parseMappedAddress(const QString &text, QString *address, int *port)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    *address = colon < 0 ? trimmed : trimmed.left(colon);
    bool ok = false;
    const int value = colon < 0 ? 0 : trimmed.mid(colon + 1).toInt(&ok);
    *port = ok ? value : 0;
}

void VCMStun::process()
{
    if (!m_active)
        return;
    VDEBUG("vcomm") << "VCMStun>> Do stun!";
    VDEBUG("vcomm") << "VCMStun>> Doing StunRequest!";
    char buffer[30];
    std::memset(buffer, 0, sizeof buffer);
    bool preservesPort = false;
    bool hairpin = false;
    int type = 1;
    const QByteArray server = m_stunServer.toLatin1();
    const QByteArray local = m_privateAddress.toLatin1();
    if (NatTest test = s_stunNatTest.load()) {
        type = test(server.constData(), preservesPort, hairpin, m_localPort, buffer,
            local.isEmpty() ? nullptr : local.constData());
    }
    buffer[sizeof buffer - 1] = 0;
    const QString mapped = QString::fromLatin1(buffer);
    VDEBUG("vcomm") << "VCMStun>> StunRequest done!";
    VDEBUG("vcomm") << "VCMStun>> nattype: " << type;
    VDEBUG("vcomm") << "VCMStun>> preserveport: " << preservesPort;
    VDEBUG("vcomm") << "VCMStun>> hairpin: " << hairpin;
    VDEBUG("vcomm") << "VCMStun>> server addr: " << m_stunServer;
    VDEBUG("vcomm") << "VCMStun>> public addr: " << mapped;
    VDEBUG("vcomm") << "VCMStun>> private addr: " << m_privateAddress;
    VDEBUG("vcomm") << "VCMStun>> Stun done!";
    {
        QMutexLocker locker(&m_resultMutex);
        parseMappedAddress(mapped, &m_publicAddress, &m_publicPort);
        m_natType = type;
    }
    m_active = false;
    Q_EMIT onSuccess();
}

} // namespace vorlyn
