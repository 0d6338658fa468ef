#ifndef VORLYN_VCOMMRECEIVEBUFFER_H
#define VORLYN_VCOMMRECEIVEBUFFER_H

#include "memstream.h"

#include <QByteArray>
#include <QMutex>

namespace vorlyn {

/*
 * First-in first-out byte buffer of the network thread: bytes from the socket are appended at
 * the write end and frames are taken from the read position. The unread bytes move to the front
 * once at least half of the buffer has been consumed. Every operation takes the buffer's own
 * mutex.
 */
class VCOMM_EXPORT VCommReceiveBuffer
{
public:
    void append(const char *data, int length);
    // Copies exactly length bytes without consuming them; 0 (nothing copied) when fewer are
    // buffered.
    int peek(char *destination, int length);
    // length bytes, consumed; empty (nothing consumed) when fewer are buffered.
    QByteArray read(int length);
    void clear();
    bool isEmpty();
    int available();

private:
    void compact();

    QMutex m_mutex;
    memStream m_stream;
    int m_writeEnd = 0;
    int m_readPosition = 0;
};

} // namespace vorlyn

#endif
