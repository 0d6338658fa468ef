#include "vbasickey.h"

#include "vcipher.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vorlyn {

VBasicKey::VBasicKey() = default;

VBasicKey::VBasicKey(VKey *other)
{
    if (other)
        setBytes(other->data(), other->size(), false);
}

VBasicKey::~VBasicKey()
{
    if (m_data)
        OPENSSL_cleanse(m_data, m_size);
    std::free(m_data);
}

void VBasicKey::setBytes(const unsigned char *source, unsigned length, bool reverse)
{
    dropCipherState();
    if (length != m_size) {
        if (m_data)
            OPENSSL_cleanse(m_data, m_size);
        std::free(m_data);
        m_data = length ? static_cast<unsigned char *>(std::malloc(length)) : nullptr;
        m_size = m_data ? length : 0;
    }
    if (m_size == 0)
        return;
    if (source)
        std::memmove(m_data, source, m_size);
    else
        std::memset(m_data, 0, m_size);
    if (reverse)
        std::reverse(m_data, m_data + m_size);
}

QString VBasicKey::toString()
{
    return QString::fromLatin1(toBinary(false).toHex());
}

bool VBasicKey::generate(unsigned bits)
{
    setBytes(nullptr, bits / 8, false);
    if (m_size == 0)
        return bits / 8 == 0;
    if (!randomFill(m_data, m_size)) {
        setBytes(nullptr, 0, false);
        return false;
    }
    return true;
}

QByteArray VBasicKey::toBinary(bool reverse)
{
    QByteArray bytes(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
    if (reverse)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

unsigned VBasicKey::toBinary(unsigned char *destination, unsigned destinationLength, bool reverse)
{
    if (!destination || destinationLength != m_size)
        return 0;
    if (m_size)
        std::memcpy(destination, m_data, m_size);
    if (reverse)
        std::reverse(destination, destination + m_size);
    return m_size;
}

unsigned VBasicKey::toBinary(unsigned char **out, bool reverse)
{
    if (!out || m_size == 0)
        return 0;
    auto *buffer = static_cast<unsigned char *>(std::malloc(m_size));
    if (!buffer)
        return 0;
    std::memcpy(buffer, m_data, m_size);
    if (reverse)
        std::reverse(buffer, buffer + m_size);
    *out = buffer;
    return m_size;
}

void VBasicKey::fromBinary(const QByteArray &bytes, bool reverse)
{
    setBytes(reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()),
        reverse);
}

void VBasicKey::fromBinary(unsigned char *source, unsigned length, bool reverse)
{
    setBytes(source, source ? length : 0, reverse);
}

} // namespace vorlyn
