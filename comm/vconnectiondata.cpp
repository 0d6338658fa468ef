#include "vconnectiondata.h"

#include "vbasickey.h"
#include "vcommmsginterface.h"

#include <QNetworkProxy>

namespace vorlyn {

void VMessageQueue::append(VProtocolMessage *message)
{
    QMutexLocker locker(&m_mutex);
    m_messages.append(message);
    if (m_wakeUp)
        m_wakeUp();
}

void VMessageQueue::setWakeUp(std::function<void()> wakeUp)
{
    QMutexLocker locker(&m_mutex);
    m_wakeUp = std::move(wakeUp);
}

VProtocolMessage *VMessageQueue::first()
{
    QMutexLocker locker(&m_mutex);
    return m_messages.isEmpty() ? nullptr : m_messages.first();
}

VProtocolMessage *VMessageQueue::takeFirst()
{
    QMutexLocker locker(&m_mutex);
    return m_messages.isEmpty() ? nullptr : m_messages.takeFirst();
}

bool VMessageQueue::contains(VProtocolMessage *message)
{
    QMutexLocker locker(&m_mutex);
    return m_messages.contains(message);
}

void VMessageQueue::remove(VProtocolMessage *message)
{
    QMutexLocker locker(&m_mutex);
    m_messages.removeOne(message);
}

bool VMessageQueue::isEmpty()
{
    QMutexLocker locker(&m_mutex);
    return m_messages.isEmpty();
}

int VMessageQueue::count()
{
    QMutexLocker locker(&m_mutex);
    return int(m_messages.size());
}

VConnectionData::VConnectionData(QObject *parent)
    : QObject(parent)
    , m_sessionKey(new VBasicKey)
{ }

VConnectionData::~VConnectionData()
{
    delete m_sessionKey;
}

QNetworkProxy *VConnectionData::proxy() const
{
    QMutexLocker locker(&m_textMutex);
    return m_proxy;
}

void VConnectionData::setProxy(QNetworkProxy *proxy)
{
    QMutexLocker locker(&m_textMutex);
    m_proxy = proxy;
}

bool VConnectionData::proxyCopy(QNetworkProxy *target) const
{
    QMutexLocker locker(&m_textMutex);
    if (!m_proxy)
        return false;
    *target = *m_proxy;
    return true;
}

QString VConnectionData::extendedUserData(int which) const
{
    QMutexLocker locker(&m_textMutex);
    return which >= 1 && which <= 4 ? m_extended[which - 1] : QString();
}

void VConnectionData::setExtendedUserData(int which, const QString &text)
{
    QMutexLocker locker(&m_textMutex);
    if (which >= 1 && which <= 4)
        m_extended[which - 1] = text;
}

VCommMsgInterface *VConnectionData::messageThread() const
{
    QMutexLocker locker(&m_textMutex);
    return m_messageThread.data();
}

void VConnectionData::setMessageThread(VCommMsgInterface *thread)
{
    QMutexLocker locker(&m_textMutex);
    m_messageThread = thread;
}

} // namespace vorlyn
