#include "vaes256cipher.h"

#include "memstream.h"
#include "vdebug.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <QtEndian>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vorlyn {

namespace {

QMutex s_aesEncryptMutex;
QMutex s_aesDecryptMutex;
QMutex s_aesChainedMutex;

struct AesCipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One pass of AES-256 over whole blocks without padding: CBC with a zero IV or ECB.
bool aesRun(bool encrypt, bool chained, const unsigned char *key, const unsigned char *in,
    unsigned char *out, unsigned length)
{
    std::unique_ptr<EVP_CIPHER_CTX, AesCipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    static const unsigned char zeroIv[16] = {};
    const EVP_CIPHER *cipher = chained ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    int written = 0;
    int final = 0;
    const bool ok = ctx
        && EVP_CipherInit_ex(
               ctx.get(), cipher, nullptr, key, chained ? zeroIv : nullptr, encrypt ? 1 : 0)
            == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_CipherUpdate(ctx.get(), out, &written, in, int(length)) == 1
        && EVP_CipherFinal_ex(ctx.get(), out + written, &final) == 1
        && unsigned(written + final) == length;
    if (!ok) {
        VDEBUG("Cipher") << "AES failed:" << getErrorString(unsigned(ERR_peek_last_error()));
        ERR_clear_error();
    }
    return ok;
}

void aesClearErrorWords(unsigned *error, unsigned *reason)
{
    if (error)
        *error = 0;
    if (reason)
        *reason = 0;
}

} // namespace

VAES256Cipher::VAES256Cipher() = default;

VAES256Cipher::~VAES256Cipher() = default;

bool VAES256Cipher::encrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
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

bool VAES256Cipher::decrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
    unsigned *reason, cipherMode mode)
{
    char *buffer = nullptr;
    unsigned length = 0;
    if (in.size() > qsizetype(UINT_MAX)
        || !decrypt(in.constData(), unsigned(in.size()), key, buffer, length, error, reason, mode))
        return false;
    out = QByteArray(buffer, qsizetype(length));
    if (buffer)
        OPENSSL_cleanse(buffer, length);
    std::free(buffer);
    return true;
}

bool VAES256Cipher::encrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
{
    QMutexLocker operationLocker(&s_aesEncryptMutex);
    QMutexLocker keyLocker(key.mutex());
    aesClearErrorWords(error, reason);
    outLength = 0;
    if (key.size() != 32 || !in || inLength < 1 || inLength > unsigned(INT_MAX) - 32)
        return false;
    try {
        const bool chained = mode == cmChained;
        const unsigned total
            = chained ? getAESBufferSize(inLength) : qMax(16u, (inLength + 4 + 15) / 16 * 16);
        // The plaintext is assembled in a byte stream (little-endian words).
        memStream plain;
        if (!plain.resize(total))
            return false;
        plain.gotobegin();
        if (chained) {
            quint32 salt = 0;
            if (!randomFill(&salt, sizeof salt))
                return false;
            plain << salt << quint32(inLength + 8);
            plain.write(in, inLength);
            const unsigned fill = total - 8 - inLength;
            if (fill > 0 && !randomFill(plain.dataatpos(), fill)) {
                OPENSSL_cleanse(plain.data(), total);
                return false;
            }
        } else {
            plain << quint32(inLength);
            plain.write(in, inLength);
            plain.fill(0, total - 4 - inLength);
        }
        auto *cipherText = static_cast<char *>(std::malloc(total));
        if (!cipherText) {
            OPENSSL_cleanse(plain.data(), total);
            return false;
        }
        bool ok;
        if (chained) {
            QMutexLocker chainedLocker(&s_aesChainedMutex);
            ok = aesRun(true, true, key.data(), plain.data(),
                reinterpret_cast<unsigned char *>(cipherText), total);
        } else {
            ok = aesRun(true, false, key.data(), plain.data(),
                reinterpret_cast<unsigned char *>(cipherText), total);
        }
        OPENSSL_cleanse(plain.data(), total);
        if (!ok) {
            std::free(cipherText);
            VDEBUG("Cipher") << (chained ? "Fatal error encrypting data!" : "Error encrypting!");
            return false;
        }
        out = cipherText;
        outLength = total;
        return true;
    } catch (...) {
        VDEBUG("Cipher") << "Error encrypting!";
        return false;
    }
}

bool VAES256Cipher::decrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
{
    QMutexLocker operationLocker(&s_aesDecryptMutex);
    QMutexLocker keyLocker(key.mutex());
    aesClearErrorWords(error, reason);
    outLength = inLength;
    if (key.size() != 32 || !in || inLength < 16 || inLength > unsigned(INT_MAX) - 16)
        return false;
    try {
        const bool chained = mode == cmChained;
        if (chained && inLength % 16 != 0)
            return false; // never made by the encrypting side
        const unsigned total = (inLength + 15) / 16 * 16;
        std::unique_ptr<unsigned char[]> cipherText(new unsigned char[total]);
        std::memcpy(cipherText.get(), in, inLength);
        std::memset(cipherText.get() + inLength, 0, total - inLength);
        memStream plain;
        if (!plain.resize(total))
            return false;
        bool ok;
        if (chained) {
            QMutexLocker chainedLocker(&s_aesChainedMutex);
            ok = aesRun(false, true, key.data(), cipherText.get(), plain.data(), total);
        } else {
            ok = aesRun(false, false, key.data(), cipherText.get(), plain.data(), total);
        }
        if (!ok) {
            VDEBUG("Cipher") << (chained ? "Fatal error decrypting data!" : "Error decrypting!");
            return false;
        }
        plain.gotobegin();
        unsigned offset;
        unsigned length;
        if (chained) {
            quint32 salt = 0;
            quint32 envelope = 0;
            plain >> salt >> envelope;
            if (envelope < 8 || envelope > inLength) {
                OPENSSL_cleanse(plain.data(), total);
                VDEBUG("Cipher") << "Invalid decrypted data length!";
                return false;
            }
            offset = 8;
            length = envelope - 8;
        } else {
            quint32 plainLength = 0;
            plain >> plainLength;
            if (plainLength > inLength - 4) {
                OPENSSL_cleanse(plain.data(), total);
                return false;
            }
            offset = 4;
            length = plainLength;
        }
        // At least one byte, so that a zero-length result is still a buffer to free.
        auto *result = static_cast<char *>(std::malloc(qMax(1u, length)));
        if (!result) {
            OPENSSL_cleanse(plain.data(), total);
            return false;
        }
        std::memcpy(result, plain.data() + offset, length);
        OPENSSL_cleanse(plain.data(), total);
        out = result;
        outLength = length;
        return true;
    } catch (...) {
        VDEBUG("Cipher") << "Error decrypting!";
        return false;
    }
}

} // namespace vorlyn
