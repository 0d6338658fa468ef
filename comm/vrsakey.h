#ifndef VORLYN_VRSAKEY_H
#define VORLYN_VRSAKEY_H

#include "vrsabasickey.h"

#include <memory>

namespace vorlyn {

/*
 * An RSA key pair, generated for each key exchange. The crypto library's key object is the
 * key itself (key()); the two halves hold the private exponent and the modulus as bytes.
 * Two key pairs are equal only when they are the same object.
 */
class VCOMM_EXPORT VRSAKey : public VKey
{
public:
    VRSAKey();
    explicit VRSAKey(VKey *other);
    ~VRSAKey() override;

    QString toString() override;
    // A new key pair of that many bits with the public exponent 65537.
    bool generate(unsigned bits) override;
    QByteArray toBinary(bool reverse) override;
    unsigned toBinary(
        unsigned char *destination, unsigned destinationLength, bool reverse) override;
    unsigned toBinary(unsigned char **out, bool reverse) override;
    void fromBinary(const QByteArray &bytes, bool reverse) override;
    void fromBinary(unsigned char *source, unsigned length, bool reverse) override;
    unsigned char *data() const override { return nullptr; }
    unsigned size() const override { return 0; }
    // The crypto library's key object (EVP_PKEY), null before the first generate or assign.
    void *key() const override;
    unsigned id() const override { return 5; }
    bool operator==(VKey *other) override;

    VRSAPrivateKey *privateKey() const { return m_privateKey.get(); }
    VRSAPublicKey *publicKey() const { return m_publicKey.get(); }

protected:
    void assign(VKey *other) override;

private:
    void freeKey();

    void *m_key = nullptr;
    std::unique_ptr<VRSAPrivateKey> m_privateKey;
    std::unique_ptr<VRSAPublicKey> m_publicKey;
};

} // namespace vorlyn

#endif
