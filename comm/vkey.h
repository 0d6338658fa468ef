#ifndef VORLYN_VKEY_H
#define VORLYN_VKEY_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

namespace vorlyn {

// Root of the keys and ciphers; constructing one sets up the crypto library once.
class VCipherObject
{
public:
    VCipherObject();
    virtual ~VCipherObject();
};

/*
 * An abstract key with a mutex of its own. Ciphers hold the key's mutex for a whole call;
 * code that changes a key other threads may be using brackets the change with lock() and
 * unlock(). The mutex is not recursive.
 */
class VCOMM_EXPORT VKey : public VCipherObject
{
public:
    VKey();
    VKey(const VKey &) = delete;
    VKey &operator=(const VKey &) = delete;
    ~VKey() override;

    virtual QString toString() = 0;
    virtual bool generate(unsigned bits) = 0;
    virtual QByteArray toBinary(bool reverse) = 0;
    virtual unsigned toBinary(unsigned char *destination, unsigned destinationLength, bool reverse)
        = 0;
    virtual unsigned toBinary(unsigned char **out, bool reverse) = 0;
    virtual void fromBinary(const QByteArray &bytes, bool reverse) = 0;
    virtual void fromBinary(unsigned char *source, unsigned length, bool reverse) = 0;
    virtual unsigned char *data() const = 0;
    virtual unsigned size() const = 0;
    virtual void *key() const = 0;
    virtual unsigned id() const;
    virtual void assign(VKey *other);
    virtual void lock();
    virtual void unlock();
    virtual QMutex *mutex();
    // Same size and the same bytes.
    virtual bool operator==(VKey *other);

private:
    QMutex m_mutex;
};

} // namespace vorlyn

#endif
