// Frames from the wire are decrypted before anything else reads them: any ciphertext, in
// either mode, must be refused or give a result inside the input's length.
#include "vaes256cipher.h"
#include "vbasickey.h"

#include <QtGlobal>

#include <cstdlib>

// Refused frames write a debug line each; keep the fuzzer's output readable.
static const auto s_fuzzQuietHandler
    = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static vorlyn::VBasicKey *key = [] {
        auto *k = new vorlyn::VBasicKey;
        k->fromBinary(QByteArray(32, '\x42'), false);
        return k;
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VAES256Cipher cipher;
    for (auto mode : { vorlyn::VCipher::cmChained, vorlyn::VCipher::cmBlocks }) {
        QByteArray out;
        if (cipher.decrypt(bytes, *key, out, nullptr, nullptr, mode) && out.size() > bytes.size())
            std::abort();
    }
    return 0;
}
