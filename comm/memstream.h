#ifndef VORLYN_MEMSTREAM_H
#define VORLYN_MEMSTREAM_H

#include "vcomm_export.h"

#include <QMutex>

namespace vorlyn {

/*
 * A growable byte buffer with a read/write position and typed reads and writes, in which the
 * server connection assembles and takes apart its frames. It owns a buffer that grows with each
 * write past its end, or wraps a buffer of the caller's, which never grows.
 *
 * Threads: each raw read, write, peek, fill and clear takes the stream's own mutex, so one
 * thread may append while another reads. Size and position queries, positioning and resize are
 * not locked; a caller that combines them with raw access from another thread locks around the
 * whole sequence itself.
 *
 * Integers are written little-endian (byte order 1, the default) or big-endian (any other
 * byte order); floating-point values are always little-endian.
 *
 * A shared stream hands its buffer to its copies and never releases it; such copies must not
 * outlive the original or a growth of its buffer.
 */
class VCOMM_EXPORT memStream
{
public:
    explicit memStream(bool shared = false);
    // Wraps the caller's buffer, which stays the caller's and must outlive the stream.
    memStream(void *data, unsigned size, bool fixed);
    memStream(const memStream &other);
    virtual ~memStream();

    virtual memStream read(unsigned n);
    virtual unsigned read(void *dst, unsigned n);
    virtual unsigned write(const memStream &other);
    virtual unsigned write(const void *src, unsigned n);
    virtual unsigned peek(void *dst, unsigned n);
    virtual unsigned fill(int byte, unsigned n);
    virtual bool gotoposition(quint64 position);
    virtual void gotobegin();
    virtual void gotoend();
    virtual bool eod();
    virtual bool resize(quint64 n);
    virtual bool expand(unsigned n);
    virtual bool reduce(unsigned n);
    virtual void clear(bool release);
    virtual bool isempty();
    virtual bool isEmpty();
    virtual quint64 getposition();
    virtual quint64 getsize();
    virtual quint64 length();
    virtual quint64 getcapacity();
    virtual bool loadfromfile(const char *path);
    virtual bool savetofile(const char *path);

    uchar *data() const { return m_data; }
    uchar *getmem() const { return m_data; }
    uchar *dataatpos() const { return m_data ? m_data + m_position : nullptr; }
    quint16 byteOrder() const { return m_byteOrder; }
    void setByteOrder(quint16 order) { m_byteOrder = order; }

    memStream &operator=(const memStream &other);
    memStream &operator=(const char *text);
    memStream &operator+=(unsigned n);
    memStream &operator-=(unsigned n);
    memStream &operator++();
    memStream &operator--();
    memStream &operator+=(const char *text);
    memStream &operator<<(const char *text);
    memStream &operator+=(memStream &other);
    memStream &operator<<(memStream &other);
    // Writes all of this stream's bytes into the other stream at its position.
    memStream &operator>>(memStream &other);

    memStream &operator<<(char value);
    memStream &operator<<(signed char value);
    memStream &operator<<(unsigned char value);
    memStream &operator<<(short value);
    memStream &operator<<(unsigned short value);
    memStream &operator<<(int value);
    memStream &operator<<(unsigned int value);
    memStream &operator<<(qint64 value);
    memStream &operator<<(quint64 value);
    memStream &operator<<(float value);
    memStream &operator<<(double value);
    memStream &operator<<(long double value);

    // A read that finds fewer bytes than the type's width copies what remains and leaves the
    // rest of the target as it was.
    memStream &operator>>(char &value);
    memStream &operator>>(signed char &value);
    memStream &operator>>(unsigned char &value);
    memStream &operator>>(short &value);
    memStream &operator>>(unsigned short &value);
    memStream &operator>>(int &value);
    memStream &operator>>(unsigned int &value);
    memStream &operator>>(qint64 &value);
    memStream &operator>>(quint64 &value);
    memStream &operator>>(float &value);
    memStream &operator>>(double &value);
    memStream &operator>>(long double &value);
    // Copies all bytes, from the start and whatever the position, into a buffer of at least
    // getsize() bytes.
    memStream &operator>>(char *buffer);

private:
    template <typename T> memStream &writeInteger(T value);
    template <typename T> memStream &readInteger(T &value);
    template <typename T> memStream &writeRaw(T value);
    template <typename T> memStream &readRaw(T &value);
    void releaseBuffer();

    uchar *m_data = nullptr;
    QMutex m_mutex;
    bool m_ownsBuffer = true;
    bool m_fixed = false;
    bool m_shared = false;
    quint16 m_byteOrder = 1;
    quint64 m_size = 0;
    quint64 m_capacity = 0;
    quint64 m_position = 0;
};

} // namespace vorlyn

#endif
