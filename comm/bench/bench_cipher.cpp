// Speed of the chained AES envelope (the wire cipher) beside plain EVP AES-256-CBC over the same
// sizes. The plain side is what a careful caller would write: one context per key, keyed once,
// and per message only the IV reset, one update and the final call into a buffer it keeps. At
// the end the run prints the envelope's speed as a share of the plain one (1.0: as fast), per
// direction and size, from the median CPU time per message over the repetitions (seven unless
// the command line asks for another number).
#include "vaes256cipher.h"
#include "vbasickey.h"
#include "vorlynbench.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace vorlyn;

namespace {

const unsigned char s_keyBytes[32] = { 0x17, 0x42, 0x99, 0x03 };
const std::vector<int64_t> s_sizes { 64, 16384 };

VBasicKey &benchKey()
{
    static VBasicKey key;
    if (key.size() == 0)
        key.fromBinary(QByteArray(reinterpret_cast<const char *>(s_keyBytes), 32), false);
    return key;
}

// A fresh cipher object per message, as the network thread makes one per frame.
void BM_EnvelopeEncrypt(benchmark::State &state)
{
    const QByteArray plain(int(state.range(0)), 'p');
    QByteArray out;
    for (auto _ : state) {
        VAES256Cipher cipher;
        if (!cipher.encrypt(plain, benchKey(), out, nullptr, nullptr, VCipher::cmChained)) {
            state.SkipWithError("encryption failed");
            break;
        }
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnvelopeEncrypt)->ArgsProduct({ s_sizes });

void BM_EnvelopeDecrypt(benchmark::State &state)
{
    QByteArray encrypted;
    {
        VAES256Cipher cipher;
        cipher.encrypt(QByteArray(int(state.range(0)), 'p'), benchKey(), encrypted, nullptr,
            nullptr, VCipher::cmChained);
    }
    QByteArray out;
    for (auto _ : state) {
        VAES256Cipher cipher;
        if (!cipher.decrypt(encrypted, benchKey(), out, nullptr, nullptr, VCipher::cmChained)
            || out.size() != state.range(0)) {
            state.SkipWithError("decryption failed");
            break;
        }
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnvelopeDecrypt)->ArgsProduct({ s_sizes });

// Plain EVP AES-256-CBC with a zero IV over the envelope's size of the same plaintext.
void evpCbc(benchmark::State &state, bool encrypt)
{
    const int length = int(getAESBufferSize(unsigned(state.range(0))));
    std::vector<unsigned char> in(size_t(length), 'p');
    std::vector<unsigned char> out(size_t(length) + 16);
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx
        || EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, s_keyBytes, iv, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        state.SkipWithError("no cipher context");
        EVP_CIPHER_CTX_free(ctx);
        return;
    }
    for (auto _ : state) {
        int written = 0;
        int final = 0;
        if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) != 1
            || EVP_CipherUpdate(ctx, out.data(), &written, in.data(), length) != 1
            || EVP_CipherFinal_ex(ctx, out.data() + written, &final) != 1) {
            state.SkipWithError("cipher failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainEvpCbcEncrypt(benchmark::State &state)
{
    evpCbc(state, true);
}
BENCHMARK(BM_PlainEvpCbcEncrypt)->ArgsProduct({ s_sizes });

void BM_PlainEvpCbcDecrypt(benchmark::State &state)
{
    evpCbc(state, false);
}
BENCHMARK(BM_PlainEvpCbcDecrypt)->ArgsProduct({ s_sizes });

// The console output, then the ratios of the pairs that ran.
class RatioReporter : public VorlynBench::TimeReporter
{
public:
    void Finalize() override
    {
        TimeReporter::Finalize();
        std::printf(
            "\nEnvelope speed as a share of plain EVP AES-256-CBC (CPU time per message):\n");
        for (const char *direction : { "Encrypt", "Decrypt" }) {
            for (int64_t size : s_sizes) {
                char envelopeName[64];
                char plainName[64];
                std::snprintf(envelopeName, sizeof envelopeName, "BM_Envelope%s/%lld", direction,
                    static_cast<long long>(size));
                std::snprintf(plainName, sizeof plainName, "BM_PlainEvpCbc%s/%lld", direction,
                    static_cast<long long>(size));
                const double envelope = cpuTime(envelopeName);
                const double plain = cpuTime(plainName);
                if (envelope <= 0 || plain <= 0)
                    continue;
                std::printf("  %s %6lld B: %.2f\n", direction, static_cast<long long>(size),
                    plain / envelope);
            }
        }
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The machine may be busy: repetitions in random order spread its changing load evenly over
    // the envelope and the plain runs, and the ratios come from the medians. Arguments given on
    // the command line come later and win.
    std::vector<char *> args { argv[0] };
    char repetitions[] = "--benchmark_repetitions=7";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), { repetitions, interleaving, aggregatesOnly });
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
