#ifndef VORLYN_VRSABASICKEY_H
#define VORLYN_VRSABASICKEY_H

#include "vbasickey.h"

namespace vorlyn {

// One half of an RSA key pair as a big-endian number without leading zero bytes. Halves are
// equal only when their kinds (ids) are equal too.
class VCOMM_EXPORT VRSABasicKey : public VBasicKey
{
public:
    VRSABasicKey();
    explicit VRSABasicKey(VKey *other);
    bool generate(unsigned bits) override;
    unsigned id() const override { return 2; }
    bool operator==(VKey *other) override;
};

// The private exponent d.
class VCOMM_EXPORT VRSAPrivateKey : public VRSABasicKey
{
public:
    VRSAPrivateKey();
    explicit VRSAPrivateKey(VKey *other);
    unsigned id() const override { return 3; }
};

// The modulus n.
class VCOMM_EXPORT VRSAPublicKey : public VRSABasicKey
{
public:
    VRSAPublicKey();
    explicit VRSAPublicKey(VKey *other);
    unsigned id() const override { return 4; }
};

} // namespace vorlyn

#endif
