#include "vtestcrypto.h"

#include <QtEndian>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <memory>

namespace vorlyn {

namespace {

struct VTestCryptoFree
{
    void operator()(EVP_CIPHER_CTX *p) const { EVP_CIPHER_CTX_free(p); }
    void operator()(EVP_PKEY_CTX *p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(OSSL_PARAM_BLD *p) const { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM *p) const { OSSL_PARAM_free(p); }
    void operator()(BIGNUM *p) const { BN_free(p); }
};

template <typename T> using VTestCryptoPtr = std::unique_ptr<T, VTestCryptoFree>;

QByteArray vtestCryptoAes(const QByteArray &key, const QByteArray &data, bool encrypt)
{
    if (key.size() != VTestCrypto::SessionKeySize || data.isEmpty() || data.size() % 16 != 0)
        return QByteArray();
    VTestCryptoPtr<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return QByteArray();
    const unsigned char iv[16] = {};
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, iv, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return QByteArray();
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &written,
            reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        return QByteArray();
    out.truncate(written + last);
    return out;
}

QByteArray vtestCryptoReversed(QByteArray bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

void vtestCryptoSetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QByteArray VTestCrypto::randomBytes(int count)
{
    QByteArray bytes(qMax(count, 0), Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        return QByteArray();
    return bytes;
}

QByteArray VTestCrypto::aesEncrypt(const QByteArray &key, const QByteArray &data)
{
    return vtestCryptoAes(key, data, true);
}

QByteArray VTestCrypto::aesDecrypt(const QByteArray &key, const QByteArray &data)
{
    return vtestCryptoAes(key, data, false);
}

int VTestCrypto::envelopeSize(int length)
{
    return qMax(16, (length + 8 + 15) / 16 * 16);
}

QByteArray VTestCrypto::sealEnvelope(const QByteArray &key, const QByteArray &plaintext)
{
    const int total = envelopeSize(int(plaintext.size()));
    QByteArray envelope = randomBytes(total);
    if (envelope.size() != total)
        return QByteArray();
    qToLittleEndian<quint32>(quint32(plaintext.size() + 8), envelope.data() + 4);
    std::copy(plaintext.cbegin(), plaintext.cend(), envelope.begin() + 8);
    return aesEncrypt(key, envelope);
}

bool VTestCrypto::openEnvelope(
    const QByteArray &key, const QByteArray &ciphertext, QByteArray *plaintext, QString *error)
{
    if (ciphertext.isEmpty() || ciphertext.size() % 16 != 0) {
        vtestCryptoSetError(error,
            QStringLiteral("encrypted payload of %1 bytes is not a whole number of blocks")
                .arg(ciphertext.size()));
        return false;
    }
    const QByteArray envelope = aesDecrypt(key, ciphertext);
    if (envelope.size() != ciphertext.size()) {
        vtestCryptoSetError(error, QStringLiteral("cannot decrypt the payload"));
        return false;
    }
    const quint32 length = qFromLittleEndian<quint32>(envelope.constData() + 4);
    if (length < 8 || length > quint32(envelope.size())) {
        vtestCryptoSetError(error,
            QStringLiteral("invalid decrypted data length %1 in %2 bytes")
                .arg(length)
                .arg(envelope.size()));
        return false;
    }
    if (envelopeSize(int(length) - 8) != envelope.size()) {
        vtestCryptoSetError(error,
            QStringLiteral("envelope of %1 bytes for a length word of %2")
                .arg(envelope.size())
                .arg(length));
        return false;
    }
    if (plaintext)
        *plaintext = envelope.mid(8, int(length) - 8);
    return true;
}

QByteArray VTestCrypto::rsaRawEncrypt(
    const QByteArray &modulus, quint32 exponent, const QByteArray &block)
{
    if (modulus.isEmpty() || block.size() != modulus.size())
        return QByteArray();
    VTestCryptoPtr<BIGNUM> n(BN_bin2bn(reinterpret_cast<const unsigned char *>(modulus.constData()),
        int(modulus.size()), nullptr));
    VTestCryptoPtr<BIGNUM> e(BN_new());
    VTestCryptoPtr<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    if (!n || !e || !builder || BN_set_word(e.get(), exponent) != 1
        || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1
        || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return QByteArray();
    VTestCryptoPtr<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    VTestCryptoPtr<EVP_PKEY_CTX> fromData(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *rawKey = nullptr;
    if (!params || !fromData || EVP_PKEY_fromdata_init(fromData.get()) != 1
        || EVP_PKEY_fromdata(fromData.get(), &rawKey, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return QByteArray();
    VTestCryptoPtr<EVP_PKEY> key(rawKey);
    VTestCryptoPtr<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) != 1)
        return QByteArray();
    size_t outLength = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(block.constData());
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLength, in, size_t(block.size())) != 1)
        return QByteArray();
    QByteArray out(qsizetype(outLength), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLength, in,
            size_t(block.size()))
        != 1)
        return QByteArray();
    out.truncate(qsizetype(outLength));
    if (out.size() < modulus.size())
        out.prepend(QByteArray(modulus.size() - out.size(), '\0'));
    return out;
}

QByteArray VTestCrypto::keyExchangeAnswer(
    const QByteArray &modulusLittleEndian, const QByteArray &sessionKey, int keyOffset)
{
    // A 1024-bit modulus fills all 128 bytes and has its top bit set.
    if (modulusLittleEndian.size() != RsaBlockSize
        || (quint8(modulusLittleEndian.back()) & 0x80) == 0 || sessionKey.size() != SessionKeySize
        || keyOffset < 0 || keyOffset + SessionKeySize > RsaBlockSize - 1)
        return QByteArray();
    QByteArray block = randomBytes(RsaBlockSize);
    if (block.size() != RsaBlockSize)
        return QByteArray();
    std::copy(sessionKey.cbegin(), sessionKey.cend(), block.begin() + keyOffset);
    block[RsaBlockSize - 1] = '\0';
    const QByteArray cipher = rsaRawEncrypt(
        vtestCryptoReversed(modulusLittleEndian), 65537, vtestCryptoReversed(block));
    if (cipher.size() != RsaBlockSize)
        return QByteArray();
    return vtestCryptoReversed(cipher);
}

} // namespace vorlyn
