#include "vrsabasickey.h"

namespace vorlyn {

VRSABasicKey::VRSABasicKey() = default;

VRSABasicKey::VRSABasicKey(VKey *other)
    : VBasicKey(other)
{ }

bool VRSABasicKey::generate(unsigned)
{
    return false;
}

bool VRSABasicKey::operator==(VKey *other)
{
    return other && other->id() == id() && VKey::operator==(other);
}

VRSAPrivateKey::VRSAPrivateKey() = default;

VRSAPrivateKey::VRSAPrivateKey(VKey *other)
    : VRSABasicKey(other)
{ }

VRSAPublicKey::VRSAPublicKey() = default;

VRSAPublicKey::VRSAPublicKey(VKey *other)
    : VRSABasicKey(other)
{ }

} // namespace vorlyn
