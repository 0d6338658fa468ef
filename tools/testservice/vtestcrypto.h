#ifndef VORLYN_VTESTCRYPTO_H
#define VORLYN_VTESTCRYPTO_H

#include <QByteArray>
#include <QString>

namespace vorlyn {

// The server side's share of the wire's cryptography, on OpenSSL's EVP interface: AES-256 in CBC
// mode with an all-zero IV and no padding (the frame envelope), raw RSA without padding (the key
// exchange) and random bytes. These primitives stay weak on purpose: the client speaks them.
// Every function is stateless and may be called from any thread.
class VTestCrypto
{
public:
    static constexpr int SessionKeySize = 32;
    static constexpr int RsaBlockSize = 128;
    static constexpr int DefaultSessionKeyOffset = 27;

    static QByteArray randomBytes(int count);

    // AES-256-CBC, zero IV, no padding; the data must be a non-empty multiple of 16 bytes and
    // the key 32 bytes. Empty on any failure.
    static QByteArray aesEncrypt(const QByteArray &key, const QByteArray &data);
    static QByteArray aesDecrypt(const QByteArray &key, const QByteArray &data);

    // Size of the envelope for a plaintext of this length: length + 8 rounded up to 16, at
    // least 16.
    static int envelopeSize(int length);
    // The envelope: 4 random bytes, the little-endian 32-bit length + 8, the plaintext, random
    // padding to envelopeSize; encrypted as one CBC run. Empty on failure.
    static QByteArray sealEnvelope(const QByteArray &key, const QByteArray &plaintext);
    // Decrypts and takes an envelope apart. Refuses a ciphertext that is not a non-empty multiple
    // of 16 bytes, a length word below 8 or above the ciphertext's size, and padding other than
    // the sender's rule gives; error says which.
    static bool openEnvelope(const QByteArray &key, const QByteArray &ciphertext,
        QByteArray *plaintext, QString *error = nullptr);

    // Raw RSA with the public exponent: block^exponent mod modulus, both big-endian, the block
    // as long as the modulus and below it. The result has the modulus's length, leading zero
    // bytes kept. Empty on failure.
    static QByteArray rsaRawEncrypt(
        const QByteArray &modulus, quint32 exponent, const QByteArray &block);

    // The login server's key-exchange answer: the client's 1024-bit modulus arrives
    // little-endian; the session key goes into bytes keyOffset to keyOffset + 31 of a
    // 128-byte block B whose other bytes are random except the most significant (B[127], kept 0
    // so that B stays below the modulus); B is read as a little-endian number, raised to 65537
    // modulo n and sent back little-endian. Empty when the modulus is not a 1024-bit number or
    // the key or offset do not fit.
    static QByteArray keyExchangeAnswer(const QByteArray &modulusLittleEndian,
        const QByteArray &sessionKey, int keyOffset = DefaultSessionKeyOffset);
};

} // namespace vorlyn

#endif
