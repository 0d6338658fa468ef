#include "vkey.h"

#include "vcipher.h"

#include <cstring>

namespace vorlyn {

VCipherObject::VCipherObject()
{
    initVCipher();
}

VCipherObject::~VCipherObject() = default;

VKeyCipherState::~VKeyCipherState() = default;

VKey::VKey() = default;

VKey::~VKey() = default;

unsigned VKey::id() const
{
    return 0;
}

void VKey::assign(VKey *other)
{
    if (other)
        fromBinary(other->data(), other->size(), false);
}

void VKey::lock()
{
    m_mutex.lock();
}

void VKey::unlock()
{
    m_mutex.unlock();
}

void VKey::dropCipherState()
{
    m_cipherState.reset();
}

QMutex *VKey::mutex()
{
    return &m_mutex;
}

bool VKey::operator==(VKey *other)
{
    if (!other || other->size() != size())
        return false;
    return size() == 0 || std::memcmp(other->data(), data(), size()) == 0;
}

} // namespace vorlyn
