#ifndef VORLYN_VRSA1024CIPHER_H
#define VORLYN_VRSA1024CIPHER_H

#include "vcipher.h"

namespace vorlyn {

/*
 * Raw RSA without padding, as the key exchange with the login servers requires: encryption
 * with a key pair (VRSAKey) or a bare modulus (VRSAPublicKey, exponent 65537), decryption of
 * exactly 128 bytes with a key pair. Raw RSA is only safe for the random session key the
 * server sends; use it for nothing else. The mode is ignored. The key's mutex is held for each
 * call.
 */
class VCOMM_EXPORT VRSA1024Cipher : public VCipher
{
public:
    VRSA1024Cipher();
    ~VRSA1024Cipher() override;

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
