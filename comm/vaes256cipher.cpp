#include "vaes256cipher.h"

#include "vdebug.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <QtEndian>

#include <pthread.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vorlyn {

namespace {

QMutex s_aesEncryptMutex;
QMutex s_aesDecryptMutex;
QMutex s_aesChainedMutex;

constexpr unsigned AesBlockSize = 16;
constexpr unsigned AesKeySize = 32;
// Inputs up to this size are deciphered in one pass.
constexpr unsigned ShortInputSize = 256;
// Random bytes are drawn from the crypto library this many at a time: each draw costs about as
// much as enciphering a few kilobytes, and an envelope needs at most 19 of them.
constexpr unsigned RandomPoolSize = 4096;

// Counts forks: a child must not reuse the random bytes its parent drew before the fork.
std::atomic<unsigned> s_forkGeneration { 0 };

void countFork()
{
    s_forkGeneration.fetch_add(1, std::memory_order_relaxed);
}

void watchForks()
{
    static const bool s_watching = pthread_atfork(nullptr, nullptr, countFork) == 0;
    Q_UNUSED(s_watching);
}

// Wipes a buffer of plaintext or random bytes on the stack when it goes out of scope.
class Wiper
{
public:
    Wiper(void *buffer, size_t size)
        : m_buffer(buffer)
        , m_size(size)
    { }
    ~Wiper() { OPENSSL_cleanse(m_buffer, m_size); }
    Wiper(const Wiper &) = delete;
    Wiper &operator=(const Wiper &) = delete;

private:
    void *m_buffer;
    size_t m_size;
};

void logCipherError(const char *what)
{
    VDEBUG("Cipher") << what << getErrorString(unsigned(ERR_peek_last_error()));
    ERR_clear_error();
}

/*
 * What the AES cipher keeps with a key: the key bytes its contexts were keyed with, one context
 * per mode and direction (keyed on first use, afterwards only reset with the IV for the next
 * message), and random bytes for the envelopes' prefix and fill. Guarded by the key's mutex.
 */
class AesKeyState final : public VKeyCipherState
{
public:
    explicit AesKeyState(const unsigned char *key)
    {
        std::memcpy(m_key, key, AesKeySize);
        watchForks();
    }

    ~AesKeyState() override
    {
        for (EVP_CIPHER_CTX *ctx : m_contexts)
            EVP_CIPHER_CTX_free(ctx); // wipes the key schedule
        OPENSSL_cleanse(m_key, sizeof m_key);
        OPENSSL_cleanse(m_pool, sizeof m_pool);
    }

    AesKeyState(const AesKeyState &) = delete;
    AesKeyState &operator=(const AesKeyState &) = delete;

    // In constant time, word by word (the crypto library's byte loop costs more than the rest
    // of a short message's bookkeeping).
    bool matches(const unsigned char *key) const
    {
        quint64 difference = 0;
        for (unsigned i = 0; i < AesKeySize; i += 8)
            difference |= qFromUnaligned<quint64>(m_key + i) ^ qFromUnaligned<quint64>(key + i);
        return difference == 0;
    }

    // A context ready for a new message (CBC with the zero IV, or ECB), without padding; null
    // when the crypto library fails.
    EVP_CIPHER_CTX *start(bool encrypt, bool chained)
    {
        static const unsigned char zeroIv[AesBlockSize] = {};
        const unsigned char *iv = chained ? zeroIv : nullptr;
        EVP_CIPHER_CTX *&ctx = context(encrypt, chained);
        if (ctx) {
            if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) == 1)
                return ctx;
            logCipherError("Resetting the AES context failed:");
            discard(encrypt, chained);
        }
        ctx = EVP_CIPHER_CTX_new();
        if (!ctx
            || EVP_CipherInit_ex(ctx, chained ? EVP_aes_256_cbc() : EVP_aes_256_ecb(), nullptr,
                   m_key, iv, encrypt ? 1 : 0)
                != 1
            || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
            logCipherError("Setting up the AES context failed:");
            discard(encrypt, chained);
        }
        return ctx;
    }

    // After a failure the context is keyed anew on the next call.
    void discard(bool encrypt, bool chained)
    {
        EVP_CIPHER_CTX *&ctx = context(encrypt, chained);
        EVP_CIPHER_CTX_free(ctx);
        ctx = nullptr;
    }

    bool takeRandom(unsigned char *out, unsigned length)
    {
        const unsigned generation = s_forkGeneration.load(std::memory_order_relaxed);
        if (m_poolLeft < length || m_poolGeneration != generation) {
            m_poolLeft = 0;
            if (!randomFill(m_pool, sizeof m_pool))
                return false;
            m_poolLeft = sizeof m_pool;
            m_poolGeneration = generation;
        }
        // Bytes handed out are wiped from the pool, so that each is used once.
        m_poolLeft -= length;
        std::memcpy(out, m_pool + m_poolLeft, length);
        OPENSSL_cleanse(m_pool + m_poolLeft, length);
        return true;
    }

private:
    EVP_CIPHER_CTX *&context(bool encrypt, bool chained)
    {
        return m_contexts[(chained ? 2 : 0) + (encrypt ? 1 : 0)];
    }

    unsigned char m_key[AesKeySize];
    EVP_CIPHER_CTX *m_contexts[4] = {};
    unsigned char m_pool[RandomPoolSize];
    unsigned m_poolLeft = 0;
    unsigned m_poolGeneration = 0;
};

// The state kept with the key, made anew when there is none yet or the key's bytes changed.
// Only this cipher stores state in a key (the slot is private to it), so the state is ours.
AesKeyState &aesKeyState(std::unique_ptr<VKeyCipherState> &slot, const unsigned char *key)
{
    auto *state = static_cast<AesKeyState *>(slot.get());
    if (state && state->matches(key))
        return *state;
    slot.reset();
    slot = std::make_unique<AesKeyState>(key);
    return static_cast<AesKeyState &>(*slot);
}

bool cipherUpdate(EVP_CIPHER_CTX *ctx, unsigned char *out, const unsigned char *in, unsigned length)
{
    int written = 0;
    return EVP_CipherUpdate(ctx, out, &written, in, int(length)) == 1
        && unsigned(written) == length;
}

bool cipherFinal(EVP_CIPHER_CTX *ctx, unsigned char *out)
{
    int written = 0;
    return EVP_CipherFinal_ex(ctx, out, &written) == 1 && written == 0;
}

/*
 * The plaintext of a message as a run of whole blocks: the prefix words, the input and the fill
 * (random bytes in the chained mode, zero bytes in the block mode). It is never assembled in one
 * piece: the blocks that are all input are enciphered straight from the caller's buffer.
 */
struct AesFrame
{
    const unsigned char *prefix;
    unsigned prefixSize;
    const unsigned char *in;
    unsigned length;
    const unsigned char *fill;

    // The 16 frame bytes from offset on.
    void block(unsigned char *out, unsigned offset) const
    {
        unsigned done = 0;
        while (done < AesBlockSize) {
            const unsigned pos = offset + done;
            const unsigned char *from;
            unsigned available;
            if (pos < prefixSize) {
                from = prefix + pos;
                available = prefixSize - pos;
            } else if (pos < prefixSize + length) {
                from = in + (pos - prefixSize);
                available = prefixSize + length - pos;
            } else {
                from = fill + (pos - prefixSize - length);
                available = AesBlockSize - done;
            }
            const unsigned n = qMin(available, AesBlockSize - done);
            std::memcpy(out + done, from, n);
            done += n;
        }
    }
};

// Enciphers the frame of total bytes (a multiple of 16) into out.
bool aesSeal(EVP_CIPHER_CTX *ctx, const AesFrame &frame, unsigned char *out, unsigned total)
{
    unsigned char block[AesBlockSize];
    const Wiper blockWiper(block, sizeof block);
    frame.block(block, 0);
    bool ok = cipherUpdate(ctx, out, block, AesBlockSize);
    unsigned done = AesBlockSize;
    const unsigned used = frame.prefixSize + frame.length;
    if (ok && used > AesBlockSize) {
        const unsigned middle = (used - AesBlockSize) / AesBlockSize * AesBlockSize;
        if (middle > 0)
            ok = cipherUpdate(
                ctx, out + done, frame.in + (AesBlockSize - frame.prefixSize), middle);
        done += middle;
    }
    if (ok && done < total) {
        frame.block(block, done);
        ok = cipherUpdate(ctx, out + done, block, AesBlockSize);
        done += AesBlockSize;
    }
    return ok && done == total && cipherFinal(ctx, out + done);
}

// Deciphers the frame's blocks from the second one up to blocksEnd into out, straight from the
// input; a last input block that is cut short (block mode only) is deciphered as if filled up
// with zero bytes.
bool aesOpenBlocks(EVP_CIPHER_CTX *ctx, const unsigned char *in, unsigned inLength,
    unsigned blocksEnd, unsigned char *out)
{
    const unsigned direct = qMin(blocksEnd, inLength / AesBlockSize * AesBlockSize);
    if (direct > AesBlockSize && !cipherUpdate(ctx, out, in + AesBlockSize, direct - AesBlockSize))
        return false;
    if (direct < blocksEnd) {
        unsigned char source[AesBlockSize] = {};
        std::memcpy(source, in + direct, inLength - direct);
        if (!cipherUpdate(ctx, out + (direct - AesBlockSize), source, AesBlockSize))
            return false;
    }
    return true;
}

void aesClearErrorWords(unsigned *error, unsigned *reason)
{
    if (error)
        *error = 0;
    if (reason)
        *reason = 0;
}

// Encryption under the locks; allocate(size) gives the output buffer or null.
template <typename Allocate>
bool aesEncrypt(std::unique_ptr<VKeyCipherState> &slot, const char *input, unsigned inLength,
    VKey &key, unsigned &outLength, unsigned *error, unsigned *reason, VCipher::cipherMode mode,
    Allocate allocate)
{
    QMutexLocker operationLocker(&s_aesEncryptMutex);
    QMutexLocker keyLocker(key.mutex());
    aesClearErrorWords(error, reason);
    outLength = 0;
    if (key.size() != AesKeySize || !input || inLength < 1 || inLength > unsigned(INT_MAX) - 32)
        return false;
    const bool chained = mode == VCipher::cmChained;
    try {
        AesKeyState &state = aesKeyState(slot, key.data());
        const auto *in = reinterpret_cast<const unsigned char *>(input);
        AesFrame frame { nullptr, 0, in, inLength, nullptr };
        unsigned char prefix[8];
        // The chained mode's 4 random prefix bytes, then its random fill (at most 15 bytes).
        unsigned char random[4 + AesBlockSize];
        const Wiper randomWiper(random, sizeof random);
        static const unsigned char zeroFill[AesBlockSize] = {};
        unsigned total;
        if (chained) {
            total = getAESBufferSize(inLength);
            const unsigned fill = total - 8 - inLength;
            if (!state.takeRandom(random, 4 + fill))
                return false;
            std::memcpy(prefix, random, 4);
            qToLittleEndian<quint32>(inLength + 8, prefix + 4);
            frame.prefixSize = 8;
            frame.fill = random + 4;
        } else {
            total = qMax(AesBlockSize, (inLength + 4 + 15) / AesBlockSize * AesBlockSize);
            qToLittleEndian<quint32>(inLength, prefix);
            frame.prefixSize = 4;
            frame.fill = zeroFill;
        }
        frame.prefix = prefix;
        unsigned char *out = allocate(total);
        bool ok = out != nullptr;
        if (ok) {
            QMutexLocker chainedLocker(chained ? &s_aesChainedMutex : nullptr);
            EVP_CIPHER_CTX *ctx = state.start(true, chained);
            ok = ctx && aesSeal(ctx, frame, out, total);
            if (ctx && !ok) {
                logCipherError("AES failed:");
                state.discard(true, chained);
            }
        }
        if (!ok) {
            VDEBUG("Cipher") << (chained ? "Fatal error encrypting data!" : "Error encrypting!");
            return false;
        }
        outLength = total;
        return true;
    } catch (...) {
        VDEBUG("Cipher") << "Error encrypting!";
        return false;
    }
}

// Decryption under the locks. A short input of whole blocks is deciphered in one pass on the
// stack, as each pass of the crypto library has a fixed cost. Of a longer one only the first
// block is deciphered before the length word is known; after that, only the blocks the result
// reaches into, straight into the output, so that the plaintext is not copied. allocate(room) gives
// an output buffer of room bytes (the result, then up to 15 bytes of the last block's fill, which
// are wiped) or null; failed(buffer, room) lets go of it after a failure.
template <typename Allocate, typename Failed>
bool aesDecrypt(std::unique_ptr<VKeyCipherState> &slot, const char *input, unsigned inLength,
    VKey &key, unsigned &outLength, unsigned *error, unsigned *reason, VCipher::cipherMode mode,
    Allocate allocate, Failed failed)
{
    QMutexLocker operationLocker(&s_aesDecryptMutex);
    QMutexLocker keyLocker(key.mutex());
    aesClearErrorWords(error, reason);
    outLength = inLength;
    if (key.size() != AesKeySize || !input || inLength < AesBlockSize
        || inLength > unsigned(INT_MAX) - AesBlockSize)
        return false;
    const bool chained = mode == VCipher::cmChained;
    if (chained && inLength % AesBlockSize != 0)
        return false; // never made by the encrypting side
    try {
        AesKeyState &state = aesKeyState(slot, key.data());
        const auto *in = reinterpret_cast<const unsigned char *>(input);
        QMutexLocker chainedLocker(chained ? &s_aesChainedMutex : nullptr);
        EVP_CIPHER_CTX *ctx = state.start(false, chained);
        unsigned char head[ShortInputSize];
        const unsigned firstPass
            = inLength <= ShortInputSize && inLength % AesBlockSize == 0 ? inLength : AesBlockSize;
        const Wiper headWiper(head, firstPass);
        if (!ctx || !cipherUpdate(ctx, head, in, firstPass)) {
            if (ctx) {
                logCipherError("AES failed:");
                state.discard(false, chained);
            }
            VDEBUG("Cipher") << (chained ? "Fatal error decrypting data!" : "Error decrypting!");
            return false;
        }
        unsigned offset;
        unsigned length;
        if (chained) {
            const quint32 envelope = qFromLittleEndian<quint32>(head + 4);
            if (envelope < 8 || envelope > inLength) {
                VDEBUG("Cipher") << "Invalid decrypted data length!";
                return false;
            }
            offset = 8;
            length = envelope - 8;
        } else {
            const quint32 plainLength = qFromLittleEndian<quint32>(head);
            if (plainLength > inLength - 4)
                return false;
            offset = 4;
            length = plainLength;
        }
        const unsigned end = offset + length;
        const unsigned blocksEnd = (end + AesBlockSize - 1) / AesBlockSize * AesBlockSize;
        const unsigned room = end <= firstPass ? length : blocksEnd - offset;
        unsigned char *out = allocate(room);
        if (!out)
            return false;
        std::memcpy(out, head + offset, qMin(length, firstPass - offset));
        const bool ok = end <= firstPass
            || aesOpenBlocks(ctx, in, inLength, blocksEnd, out + (AesBlockSize - offset));
        if (!ok) {
            logCipherError("AES failed:");
            state.discard(false, chained);
            failed(out, room);
            VDEBUG("Cipher") << (chained ? "Fatal error decrypting data!" : "Error decrypting!");
            return false;
        }
        OPENSSL_cleanse(out + length, room - length);
        outLength = length;
        return true;
    } catch (...) {
        VDEBUG("Cipher") << "Error decrypting!";
        return false;
    }
}

} // namespace

VAES256Cipher::VAES256Cipher() = default;

VAES256Cipher::~VAES256Cipher() = default;

bool VAES256Cipher::encrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
    unsigned *reason, cipherMode mode)
{
    if (in.size() > qsizetype(UINT_MAX))
        return false;
    QByteArray result;
    unsigned length = 0;
    const bool ok = aesEncrypt(key.m_cipherState, in.constData(), unsigned(in.size()), key, length,
        error, reason, mode, [&result](unsigned size) {
            result = QByteArray(qsizetype(size), Qt::Uninitialized);
            return reinterpret_cast<unsigned char *>(result.data());
        });
    if (ok)
        out = std::move(result);
    return ok;
}

bool VAES256Cipher::decrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
    unsigned *reason, cipherMode mode)
{
    if (in.size() > qsizetype(UINT_MAX))
        return false;
    QByteArray result;
    unsigned length = 0;
    const bool ok = aesDecrypt(
        key.m_cipherState, in.constData(), unsigned(in.size()), key, length, error, reason, mode,
        [&result](unsigned size) {
            result = QByteArray(qsizetype(size), Qt::Uninitialized);
            return reinterpret_cast<unsigned char *>(result.data());
        },
        [](unsigned char *buffer, unsigned size) { OPENSSL_cleanse(buffer, size); });
    if (!ok)
        return false;
    result.resize(qsizetype(length));
    out = std::move(result);
    return true;
}

bool VAES256Cipher::encrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
{
    unsigned char *buffer = nullptr;
    const bool ok = aesEncrypt(key.m_cipherState, in, inLength, key, outLength, error, reason, mode,
        [&buffer](unsigned size) {
            buffer = static_cast<unsigned char *>(std::malloc(size));
            return buffer;
        });
    if (!ok) {
        std::free(buffer);
        return false;
    }
    out = reinterpret_cast<char *>(buffer);
    return true;
}

bool VAES256Cipher::decrypt(const char *in, unsigned inLength, VKey &key, char *&out,
    unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
{
    unsigned char *buffer = nullptr;
    const bool ok = aesDecrypt(
        key.m_cipherState, in, inLength, key, outLength, error, reason, mode,
        [&buffer](unsigned size) {
            // At least one byte, so that a zero-length result is still a buffer to free.
            buffer = static_cast<unsigned char *>(std::malloc(qMax(1u, size)));
            return buffer;
        },
        [](unsigned char *data, unsigned size) { OPENSSL_cleanse(data, size); });
    if (!ok) {
        std::free(buffer);
        return false;
    }
    out = reinterpret_cast<char *>(buffer);
    return true;
}

} // namespace vorlyn
