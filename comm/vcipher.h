#ifndef VORLYN_VCIPHER_H
#define VORLYN_VCIPHER_H

#include "vkey.h"

namespace vorlyn {

/*
 * An abstract cipher on buffers. Results are allocated for the caller: the buffer forms with
 * malloc (the caller frees), the byte-array forms as QByteArray. Every call may come from any
 * thread; failures return false and never throw.
 */
class VCOMM_EXPORT VCipher : public VCipherObject
{
public:
    // cmChained: CBC in the wire envelope (the service protocol); cmBlocks: each 16-byte block
    // enciphered alone behind a length word (the file-transfer engine). Any value but 0 is
    // taken as cmBlocks.
    enum cipherMode {
        cmChained = 0,
        cmBlocks = 1,
    };

    VCipher();
    VCipher(const VCipher &);
    VCipher &operator=(const VCipher &);
    ~VCipher() override;

    virtual bool encrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
        unsigned *reason, cipherMode mode)
        = 0;
    virtual bool encrypt(const char *in, unsigned inLength, VKey &key, char *&out,
        unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
        = 0;
    virtual bool decrypt(const QByteArray &in, VKey &key, QByteArray &out, unsigned *error,
        unsigned *reason, cipherMode mode)
        = 0;
    virtual bool decrypt(const char *in, unsigned inLength, VKey &key, char *&out,
        unsigned &outLength, unsigned *error, unsigned *reason, cipherMode mode)
        = 0;
};

// Sets up the crypto library once per process; always true.
VCOMM_EXPORT bool initVCipher();
// Fills the buffer with strong random bytes; false when the crypto library has none to give
// (there is no weaker fallback).
VCOMM_EXPORT bool randomFill(void *buffer, unsigned length);
// Size of the chained-mode envelope of a plaintext of that length: length + 8 rounded up to a
// multiple of 16.
VCOMM_EXPORT unsigned getAESBufferSize(unsigned length);
VCOMM_EXPORT QString getErrorString(unsigned code);
VCOMM_EXPORT QString getReasonString(unsigned code);

} // namespace vorlyn

#endif
