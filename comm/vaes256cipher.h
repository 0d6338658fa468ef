#ifndef VORLYN_VAES256CIPHER_H
#define VORLYN_VAES256CIPHER_H

#include "vcipher.h"

namespace vorlyn {

/*
 * AES-256 under a 32-byte key. The chained mode is the service protocol's envelope: 4 random
 * bytes, the length word (plaintext length + 8, little-endian), the plaintext and random fill
 * to a multiple of 16, in CBC with an all-zero IV. The zero IV and the unauthenticated envelope
 * are what the servers speak; keep them to the wire. The block mode enciphers each 16-byte
 * block alone behind a length word (the file-transfer engine's form).
 *
 * Threads: all encryptions of the process share one lock, all decryptions another (and the
 * chained calls of both a third), so an encryption and a decryption may run at once; the key's
 * own mutex is held for each call. The cipher object keeps nothing between calls, so any number
 * of threads may share one. What is kept is kept with the key and guarded by the key's mutex:
 * its keyed cipher contexts (one per mode and direction, reset with the IV for each message,
 * keyed anew when the key's bytes change) and random bytes drawn in blocks for the envelopes.
 */
class VCOMM_EXPORT VAES256Cipher : public VCipher
{
public:
    VAES256Cipher();
    ~VAES256Cipher() override;

    bool encrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
        unsigned *reason, cipherMode mode) override;
    bool encrypt(const char *in, unsigned inLength, VKey &key, char *&out, unsigned &outLength,
        unsigned *error, unsigned *reason, cipherMode mode) override;
    bool decrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
        unsigned *reason, cipherMode mode) override;
    bool decrypt(const char *in, unsigned inLength, VKey &key, char *&out, unsigned &outLength,
        unsigned *error, unsigned *reason, cipherMode mode) override;
};

} // namespace vorlyn

#endif
