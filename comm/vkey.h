#ifndef VORLYN_VKEY_H
#define VORLYN_VKEY_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <memory>

namespace vorlyn {

// Root of the keys and ciphers; constructing one sets up the crypto library once.
class VCipherObject
{
public:
    VCipherObject();
    virtual ~VCipherObject();
};

/*
 * What a cipher prepares from a key's bytes and keeps with the key between calls (keyed cipher
 * contexts). The key owns it; a cipher checks that it still matches the key's bytes before use.
 */
class VKeyCipherState
{
public:
    virtual ~VKeyCipherState();
};

/*
 * An abstract key with a mutex of its own. Ciphers hold the key's mutex for a whole call;
 * code that changes a key other threads may be using brackets the change with lock() and
 * unlock(). The mutex is not recursive.
 *
 * Threads: the mutex guards the key's bytes and the cipher state kept with them.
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

protected:
    // Subclasses call this when the bytes change, so that no key schedule of the old bytes stays
    // in memory longer than needed.
    void dropCipherState();

private:
    friend class VAES256Cipher;

    QMutex m_mutex;
    // Guarded by m_mutex.
    std::unique_ptr<VKeyCipherState> m_cipherState;
};

} // namespace vorlyn

#endif
