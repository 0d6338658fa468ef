#include "vrsakey.h"

#include "vdebug.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <vector>

namespace vorlyn {

namespace {

// The big-endian bytes of one of the key's numbers, without leading zero bytes; empty when the
// key has no such number.
QByteArray rsaKeyNumber(EVP_PKEY *key, const char *name)
{
    BIGNUM *number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1 || !number)
        return QByteArray();
    QByteArray bytes(BN_num_bytes(number), Qt::Uninitialized);
    if (!bytes.isEmpty())
        BN_bn2bin(number, reinterpret_cast<unsigned char *>(bytes.data()));
    BN_clear_free(number);
    return bytes;
}

} // namespace

VRSAKey::VRSAKey()
    : m_privateKey(new VRSAPrivateKey)
    , m_publicKey(new VRSAPublicKey)
{ }

VRSAKey::VRSAKey(VKey *other)
    : VRSAKey()
{
    assign(other);
}

VRSAKey::~VRSAKey()
{
    freeKey();
}

void VRSAKey::freeKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY *>(m_key));
    m_key = nullptr;
}

QString VRSAKey::toString()
{
    return QString();
}

bool VRSAKey::generate(unsigned bits)
{
    freeKey();
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *key = nullptr;
    BIGNUM *exponent = BN_new();
    const bool made = ctx && exponent && BN_set_word(exponent, RSA_F4) == 1
        && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, int(bits)) == 1
        && EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx, exponent) == 1
        && EVP_PKEY_generate(ctx, &key) == 1;
    BN_free(exponent);
    EVP_PKEY_CTX_free(ctx);
    if (!made) {
        EVP_PKEY_free(key);
        VDEBUG("Cipher") << "RSA key generation failed";
        return false;
    }
    QByteArray d = rsaKeyNumber(key, OSSL_PKEY_PARAM_RSA_D);
    const QByteArray n = rsaKeyNumber(key, OSSL_PKEY_PARAM_RSA_N);
    if (d.isEmpty() || n.isEmpty()) {
        EVP_PKEY_free(key);
        return false;
    }
    m_key = key;
    m_privateKey->fromBinary(d, false);
    m_publicKey->fromBinary(n, false);
    OPENSSL_cleanse(d.data(), size_t(d.size()));
    return true;
}

QByteArray VRSAKey::toBinary(bool)
{
    return QByteArray();
}

unsigned VRSAKey::toBinary(unsigned char *, unsigned, bool)
{
    return 0;
}

unsigned VRSAKey::toBinary(unsigned char **out, bool)
{
    if (out)
        *out = nullptr;
    return 0;
}

void VRSAKey::fromBinary(const QByteArray &, bool) { }

void VRSAKey::fromBinary(unsigned char *, unsigned, bool) { }

void *VRSAKey::key() const
{
    return m_key;
}

bool VRSAKey::operator==(VKey *other)
{
    if (!other || other->id() != 5)
        return false;
    auto *pair = static_cast<VRSAKey *>(other);
    return pair->m_privateKey == m_privateKey && pair->m_publicKey == m_publicKey;
}

void VRSAKey::assign(VKey *other)
{
    if (!other || other->id() != 5)
        return;
    auto *pair = static_cast<VRSAKey *>(other);
    // The whole key object is duplicated (public exponent and all), so that the copy can
    // encrypt as well as decrypt.
    if (!m_key && pair->m_key)
        m_key = EVP_PKEY_dup(static_cast<EVP_PKEY *>(pair->m_key));
    m_privateKey->assign(pair->m_privateKey.get());
    m_publicKey->assign(pair->m_publicKey.get());
}

} // namespace vorlyn
