#include "vrsa1024cipher.h"

#include "vdebug.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vorlyn {

namespace {

const unsigned s_rsaBlockSize = 128;

void rsaClearErrorWords(unsigned *error, unsigned *reason)
{
    if (error)
        *error = 0;
    if (reason)
        *reason = 0;
}

// Reports the crypto library's last error through the out-words and empties its queue.
bool rsaLibraryFailure(unsigned *error, unsigned *reason, char *&out, unsigned &outLength)
{
    const unsigned long code = ERR_peek_last_error();
    if (error)
        *error = unsigned(code);
    if (reason)
        *reason = unsigned(ERR_GET_REASON(code));
    VDEBUG("Cipher") << "RSA failed:" << getErrorString(unsigned(code));
    ERR_clear_error();
    out = nullptr;
    outLength = 0;
    return false;
}

// A public key from a big-endian modulus and the exponent 65537.
EVP_PKEY *rsaPublicKeyFromModulus(const unsigned char *modulus, unsigned length)
{
    BIGNUM *n = BN_bin2bn(modulus, int(length), nullptr);
    BIGNUM *e = nullptr;
    OSSL_PARAM_BLD *builder = OSSL_PARAM_BLD_new();
    OSSL_PARAM *params = nullptr;
    EVP_PKEY_CTX *ctx = nullptr;
    EVP_PKEY *key = nullptr;
    if (n && BN_dec2bn(&e, "65537") && builder
        && OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n) == 1
        && OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e) == 1
        && (params = OSSL_PARAM_BLD_to_param(builder))
        && (ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr))
        && EVP_PKEY_fromdata_init(ctx) == 1) {
        if (EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) != 1)
            key = nullptr;
    }
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(builder);
    BN_free(e);
    BN_free(n);
    return key;
}

} // namespace

VRSA1024Cipher::VRSA1024Cipher() = default;

VRSA1024Cipher::~VRSA1024Cipher() = default;

bool VRSA1024Cipher::encrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
    unsigned *reason, cipherMode mode)
{
    char *buffer = nullptr;
    unsigned length = 0;
    if (in.size() > qsizetype(UINT_MAX)
        || !encrypt(in.constData(), unsigned(in.size()), key, buffer, length, error, reason, mode))
        return false;
    out = QByteArray(buffer, qsizetype(length));
    std::free(buffer);
    return true;
}

bool VRSA1024Cipher::decrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
    unsigned *reason, cipherMode mode)
{
    char *buffer = nullptr;
    unsigned length = 0;
    if (in.size() > qsizetype(UINT_MAX)
        || !decrypt(in.constData(), unsigned(in.size()), key, buffer, length, error, reason, mode))
        return false;
    out = QByteArray(buffer, qsizetype(length));
    OPENSSL_cleanse(buffer, length);
    std::free(buffer);
    return true;
}

bool VRSA1024Cipher::encrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode)
{
    QMutexLocker keyLocker(key.mutex());
    rsaClearErrorWords(error, reason);
    outLength = 0;
    if (!in || inLength > s_rsaBlockSize)
        return false;
    EVP_PKEY *pkey = nullptr;
    bool transient = false;
    unsigned block = 0;
    if (key.id() == 5) {
        pkey = static_cast<EVP_PKEY *>(key.key());
        if (!pkey)
            return false;
        block = unsigned(EVP_PKEY_get_size(pkey));
    } else if (key.id() == 4) {
        if (key.size() == 0)
            return false;
        block = key.size();
        pkey = rsaPublicKeyFromModulus(key.data(), key.size());
        if (!pkey)
            return rsaLibraryFailure(error, reason, out, outLength);
        transient = true;
    } else {
        return false;
    }
    if (inLength > block) {
        if (transient)
            EVP_PKEY_free(pkey);
        return false;
    }
    // The input forms the most significant bytes of the number.
    std::vector<unsigned char> plain(block, 0);
    std::memcpy(plain.data(), in, inLength);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, pkey, nullptr);
    size_t written = 0;
    std::vector<unsigned char> cipherText;
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx) == 1
        && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING) == 1
        && EVP_PKEY_encrypt(ctx, nullptr, &written, plain.data(), plain.size()) == 1;
    if (ok) {
        cipherText.resize(written);
        ok = EVP_PKEY_encrypt(ctx, cipherText.data(), &written, plain.data(), plain.size()) == 1;
    }
    EVP_PKEY_CTX_free(ctx);
    if (transient)
        EVP_PKEY_free(pkey);
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!ok)
        return rsaLibraryFailure(error, reason, out, outLength);
    auto *result = static_cast<char *>(std::malloc(qMax<size_t>(1, written)));
    if (!result)
        return false;
    std::memcpy(result, cipherText.data(), written);
    out = result;
    outLength = unsigned(written);
    return true;
}

bool VRSA1024Cipher::decrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode)
{
    QMutexLocker keyLocker(key.mutex());
    rsaClearErrorWords(error, reason);
    outLength = 0;
    if (!in || inLength != s_rsaBlockSize || key.id() != 5 || !key.key())
        return false;
    auto *pkey = static_cast<EVP_PKEY *>(key.key());
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, pkey, nullptr);
    size_t written = 0;
    std::vector<unsigned char> plain;
    const auto *input = reinterpret_cast<const unsigned char *>(in);
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1
        && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING) == 1
        && EVP_PKEY_decrypt(ctx, nullptr, &written, input, inLength) == 1;
    if (ok) {
        plain.resize(written);
        ok = EVP_PKEY_decrypt(ctx, plain.data(), &written, input, inLength) == 1;
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok)
        return rsaLibraryFailure(error, reason, out, outLength);
    auto *result = static_cast<char *>(std::malloc(qMax<size_t>(1, written)));
    if (!result) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return false;
    }
    std::memcpy(result, plain.data(), written);
    OPENSSL_cleanse(plain.data(), plain.size());
    out = result;
    outLength = unsigned(written);
    return true;
}

} // namespace vorlyn
