#include "vcommreceivebuffer.h"

#include <cstring>

namespace vorlyn {

void VCommReceiveBuffer::append(const char *data, int length)
{
    QMutexLocker locker(&m_mutex);
    if (!data || length <= 0)
        return;
    m_stream.gotoposition(quint64(m_writeEnd));
    m_writeEnd += int(m_stream.write(data, unsigned(length)));
}

int VCommReceiveBuffer::peek(char *destination, int length)
{
    QMutexLocker locker(&m_mutex);
    if (length <= 0 || m_writeEnd - m_readPosition < length)
        return 0;
    std::memcpy(destination, m_stream.data() + m_readPosition, size_t(length));
    return length;
}

QByteArray VCommReceiveBuffer::read(int length)
{
    QMutexLocker locker(&m_mutex);
    QByteArray bytes;
    if (length >= 0 && m_writeEnd - m_readPosition >= length) {
        bytes = QByteArray(
            reinterpret_cast<const char *>(m_stream.data()) + m_readPosition, qsizetype(length));
        m_readPosition += length;
    }
    compact();
    return bytes;
}

void VCommReceiveBuffer::clear()
{
    QMutexLocker locker(&m_mutex);
    m_writeEnd = 0;
    m_readPosition = 0;
    m_stream.clear(false);
}

bool VCommReceiveBuffer::isEmpty()
{
    QMutexLocker locker(&m_mutex);
    return m_readPosition == m_writeEnd;
}

int VCommReceiveBuffer::available()
{
    QMutexLocker locker(&m_mutex);
    return m_writeEnd - m_readPosition;
}

void VCommReceiveBuffer::compact()
{
    if (m_readPosition == 0 || m_readPosition * 2 < m_writeEnd)
        return;
    const int unread = m_writeEnd - m_readPosition;
    if (unread > 0)
        std::memmove(m_stream.data(), m_stream.data() + m_readPosition, size_t(unread));
    m_writeEnd = unread;
    m_readPosition = 0;
    m_stream.resize(quint64(unread));
}

} // namespace vorlyn
