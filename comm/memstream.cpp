#include "memstream.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "memStream writes host bytes as little-endian");

namespace vorlyn {

memStream::memStream(bool shared)
    : m_shared(shared)
{ }

memStream::memStream(void *data, unsigned size, bool fixed)
    : m_data(static_cast<uchar *>(data))
    , m_ownsBuffer(false)
    , m_fixed(fixed)
    , m_size(size)
    , m_capacity(size)
{ }

memStream::memStream(const memStream &other)
{
    if (other.m_shared) {
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        m_shared = true;
        m_ownsBuffer = false;
        return;
    }
    write(const_cast<memStream &>(other));
}

memStream::~memStream()
{
    releaseBuffer();
}

void memStream::releaseBuffer()
{
    if (m_ownsBuffer && !m_fixed && !m_shared)
        std::free(m_data);
}

memStream memStream::read(unsigned n)
{
    memStream result;
    QMutexLocker locker(&m_mutex);
    const quint64 count = std::min<quint64>(n, m_size - m_position);
    if (count > 0) {
        result.write(m_data + m_position, unsigned(count));
        m_position += count;
    }
    return result;
}

unsigned memStream::read(void *dst, unsigned n)
{
    QMutexLocker locker(&m_mutex);
    const quint64 count = std::min<quint64>(n, m_size - m_position);
    if (count > 0) {
        std::memcpy(dst, m_data + m_position, count);
        m_position += count;
    }
    return unsigned(count);
}

unsigned memStream::write(const memStream &other)
{
    if (&other == this) {
        const QByteArray copy(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
        return write(copy.constData(), unsigned(copy.size()));
    }
    QMutexLocker otherLocker(&const_cast<memStream &>(other).m_mutex);
    if (other.m_size == 0)
        return 0;
    return write(other.m_data, unsigned(other.m_size));
}

unsigned memStream::write(const void *src, unsigned n)
{
    QMutexLocker locker(&m_mutex);
    if (n == 0)
        return 0;
    if (m_position + n > m_size && !resize(m_position + n))
        return 0;
    std::memmove(m_data + m_position, src, n);
    m_position += n;
    return n;
}

unsigned memStream::peek(void *dst, unsigned n)
{
    QMutexLocker locker(&m_mutex);
    const quint64 count = std::min<quint64>(n, m_size - m_position);
    if (count > 0)
        std::memcpy(dst, m_data + m_position, count);
    return unsigned(count);
}

unsigned memStream::fill(int byte, unsigned n)
{
    QMutexLocker locker(&m_mutex);
    if (n == 0)
        return 0;
    if (m_position + n > m_size && !resize(m_position + n))
        return 0;
    std::memset(m_data + m_position, byte, n);
    m_position += n;
    return n;
}

bool memStream::gotoposition(quint64 position)
{
    if (position > m_size)
        return false;
    m_position = position;
    return true;
}

void memStream::gotobegin()
{
    m_position = 0;
}

void memStream::gotoend()
{
    m_position = m_size;
}

bool memStream::eod()
{
    return m_position == m_size;
}

bool memStream::resize(quint64 n)
{
    if (n <= m_capacity) {
        m_size = n;
        m_position = std::min(m_position, n);
        return true;
    }
    if (!m_ownsBuffer || m_fixed)
        return false;
    if (n > std::numeric_limits<size_t>::max())
        return false;
    void *grown = std::realloc(m_data, size_t(n));
    if (!grown)
        return false;
    m_data = static_cast<uchar *>(grown);
    m_capacity = n;
    m_size = n;
    return true;
}

bool memStream::expand(unsigned n)
{
    return resize(m_size + n);
}

bool memStream::reduce(unsigned n)
{
    return resize(n > m_size ? 0 : m_size - n);
}

void memStream::clear(bool release)
{
    QMutexLocker locker(&m_mutex);
    m_size = 0;
    m_position = 0;
    if (release) {
        releaseBuffer();
        m_data = nullptr;
        m_capacity = 0;
    }
}

bool memStream::isempty()
{
    return m_size == 0;
}

bool memStream::isEmpty()
{
    return m_size == 0;
}

quint64 memStream::getposition()
{
    return m_position;
}

quint64 memStream::getsize()
{
    return m_size;
}

quint64 memStream::length()
{
    return m_size;
}

quint64 memStream::getcapacity()
{
    return m_capacity;
}

bool memStream::loadfromfile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    m_position = 0;
    if (!resize(quint64(bytes.size())))
        return false;
    if (bytes.isEmpty())
        return true;
    return write(bytes.constData(), unsigned(bytes.size())) == unsigned(bytes.size());
}

bool memStream::savetofile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QMutexLocker locker(&m_mutex);
    if (m_size == 0)
        return true;
    return file.write(reinterpret_cast<const char *>(m_data), qint64(m_size)) == qint64(m_size);
}

memStream &memStream::operator=(const memStream &other)
{
    if (&other == this)
        return *this;
    if (resize(other.m_size)) {
        m_position = 0;
        write(other);
    }
    return *this;
}

memStream &memStream::operator=(const char *text)
{
    const size_t n = std::strlen(text);
    if (resize(n)) {
        m_position = 0;
        write(text, unsigned(n));
    }
    return *this;
}

memStream &memStream::operator+=(unsigned n)
{
    if (m_position + n <= m_size)
        m_position += n;
    return *this;
}

memStream &memStream::operator-=(unsigned n)
{
    if (n <= m_position)
        m_position -= n;
    return *this;
}

memStream &memStream::operator++()
{
    return *this += 1u;
}

memStream &memStream::operator--()
{
    return *this -= 1u;
}

memStream &memStream::operator+=(const char *text)
{
    write(text, unsigned(std::strlen(text)));
    return *this;
}

memStream &memStream::operator<<(const char *text)
{
    return *this += text;
}

memStream &memStream::operator+=(memStream &other)
{
    write(other);
    return *this;
}

memStream &memStream::operator<<(memStream &other)
{
    write(other);
    return *this;
}

memStream &memStream::operator>>(memStream &other)
{
    other.write(*this);
    return *this;
}

template <typename T> memStream &memStream::writeRaw(T value)
{
    uchar bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    write(bytes, sizeof(T));
    return *this;
}

template <typename T> memStream &memStream::readRaw(T &value)
{
    uchar bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    read(bytes, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
}

template <typename T> memStream &memStream::writeInteger(T value)
{
    uchar bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (m_byteOrder != 1)
        std::reverse(bytes, bytes + sizeof(T));
    write(bytes, sizeof(T));
    return *this;
}

template <typename T> memStream &memStream::readInteger(T &value)
{
    uchar bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (m_byteOrder != 1)
        std::reverse(bytes, bytes + sizeof(T));
    read(bytes, sizeof(T));
    if (m_byteOrder != 1)
        std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
}

memStream &memStream::operator<<(char value)
{
    return writeRaw(value);
}
memStream &memStream::operator<<(signed char value)
{
    return writeRaw(value);
}
memStream &memStream::operator<<(unsigned char value)
{
    return writeRaw(value);
}
memStream &memStream::operator<<(short value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(unsigned short value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(int value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(unsigned int value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(qint64 value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(quint64 value)
{
    return writeInteger(value);
}
memStream &memStream::operator<<(float value)
{
    return writeRaw(value);
}
memStream &memStream::operator<<(double value)
{
    return writeRaw(value);
}
memStream &memStream::operator<<(long double value)
{
    return writeRaw(double(value));
}

memStream &memStream::operator>>(char &value)
{
    return readRaw(value);
}
memStream &memStream::operator>>(signed char &value)
{
    return readRaw(value);
}
memStream &memStream::operator>>(unsigned char &value)
{
    return readRaw(value);
}
memStream &memStream::operator>>(short &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(unsigned short &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(int &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(unsigned int &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(qint64 &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(quint64 &value)
{
    return readInteger(value);
}
memStream &memStream::operator>>(float &value)
{
    return readRaw(value);
}
memStream &memStream::operator>>(double &value)
{
    return readRaw(value);
}

memStream &memStream::operator>>(long double &value)
{
    double d = double(value);
    readRaw(d);
    value = d;
    return *this;
}

memStream &memStream::operator>>(char *buffer)
{
    QMutexLocker locker(&m_mutex);
    if (m_size > 0)
        std::memcpy(buffer, m_data, m_size);
    return *this;
}

} // namespace vorlyn
