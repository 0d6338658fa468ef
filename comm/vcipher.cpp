#include "vcipher.h"

#include "vdebug.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>

namespace vorlyn {

VCipher::VCipher() = default;

VCipher::VCipher(const VCipher &)
    : VCipherObject()
{ }

VCipher &VCipher::operator=(const VCipher &)
{
    return *this;
}

VCipher::~VCipher() = default;

bool initVCipher()
{
    // OpenSSL 3 does its own locking; all that is left to do once is to load its error texts.
    // Every key and cipher object comes through here, the network thread once per frame: after
    // the first call this is one guard check, not a lock.
    static const bool s_cipherInitialized = [] {
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        VDEBUG("Cipher") << "Initialized!";
        return true;
    }();
    return s_cipherInitialized;
}

bool randomFill(void *buffer, unsigned length)
{
    initVCipher();
    if (length == 0)
        return true;
    if (!buffer || length > unsigned(INT_MAX))
        return false;
    if (RAND_bytes(static_cast<unsigned char *>(buffer), int(length)) == 1)
        return true;
    VDEBUG("Cipher") << "No random bytes available:"
                     << getErrorString(unsigned(ERR_peek_last_error()));
    ERR_clear_error();
    return false;
}

unsigned getAESBufferSize(unsigned length)
{
    const quint64 total = quint64(length) + 8;
    if (total < 16)
        return 16;
    return unsigned((total + 15) / 16 * 16);
}

QString getErrorString(unsigned code)
{
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

QString getReasonString(unsigned code)
{
    const char *text = ERR_reason_error_string(code);
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace vorlyn
