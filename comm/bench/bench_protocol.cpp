// Messages per second for encoding and decoding typical messages, and bytes per second of the
// chained AES envelope beside plain EVP AES-256-CBC over the same sizes, so that the ratio
// shows what the envelope (random prefix and fill, length word, copies, locks) costs.
#include "vaes256cipher.h"
#include "vbasickey.h"
#include "vloginprotocolmessage.h"
#include "vprotocolmessage.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <vector>

using namespace vorlyn;

namespace {

VProtocolMessage chatMessage()
{
    VProtocolMessage message(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CL_CH_SENDMESSAGE);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.commandptr()->setRequestId(1234);
    message.addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_TOUSERID, 4711u);
    message.addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE,
        QStringLiteral("Hello, this is a typical chat line of a few dozen letters."));
    message.addArg(VProtocolDef::DT_DOUBLE, VProtocolDef::DF_TIMESTAMP, 45123.5);
    return message;
}

VProtocolMessage userDataMessage()
{
    VProtocolMessage message(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETUSERINFOS);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERCOUNT, 20);
    for (int i = 0; i < 20; ++i)
        message.addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, 100000 + i);
    message.addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 10);
    for (int i = 0; i < 10; ++i)
        message.addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELD, 55 + i);
    return message;
}

void BM_EncodeChatMessage(benchmark::State &state)
{
    for (auto _ : state) {
        VProtocolMessage message = chatMessage();
        benchmark::DoNotOptimize(message.createMessage());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeChatMessage);

void BM_DecodeChatMessage(benchmark::State &state)
{
    const QByteArray bytes = chatMessage().createMessage();
    for (auto _ : state) {
        VProtocolMessage message = VProtocolMessage::fromByteArray(bytes);
        benchmark::DoNotOptimize(
            message.nextArg(VProtocolDef::DF_TOUSERID, VProtocolDef::DT_UINT32));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeChatMessage);

void BM_EncodeUserDataRequest(benchmark::State &state)
{
    for (auto _ : state) {
        VProtocolMessage message = userDataMessage();
        benchmark::DoNotOptimize(message.createMessage());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeUserDataRequest);

void BM_DecodeUserDataRequest(benchmark::State &state)
{
    const QByteArray bytes = userDataMessage().createMessage();
    for (auto _ : state) {
        VProtocolMessage message = VProtocolMessage::fromByteArray(bytes);
        while (message.hasNextArg())
            benchmark::DoNotOptimize(message.nextArg());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeUserDataRequest);

void BM_BuildLoginMessage(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            VLoginProtocolMessage::createLoginServerLogin(QStringLiteral("12345678"),
                QByteArray("password"), QString(), QStringLiteral("M"), QString(), 0x05000000u, 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildLoginMessage);

VBasicKey &benchKey()
{
    static VBasicKey key;
    if (key.size() == 0)
        key.fromBinary(QByteArray(32, '\x17'), false);
    return key;
}

void BM_EnvelopeEncrypt(benchmark::State &state)
{
    const QByteArray plain(int(state.range(0)), 'p');
    VAES256Cipher cipher;
    QByteArray out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            cipher.encrypt(plain, benchKey(), out, nullptr, nullptr, VCipher::cmChained));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnvelopeEncrypt)->Arg(64)->Arg(16384);

void BM_EnvelopeDecrypt(benchmark::State &state)
{
    VAES256Cipher cipher;
    QByteArray encrypted;
    cipher.encrypt(QByteArray(int(state.range(0)), 'p'), benchKey(), encrypted, nullptr, nullptr,
        VCipher::cmChained);
    QByteArray out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            cipher.decrypt(encrypted, benchKey(), out, nullptr, nullptr, VCipher::cmChained));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnvelopeDecrypt)->Arg(64)->Arg(16384);

// Plain EVP AES-256-CBC over the envelope's size, for comparison.
void evpCbc(benchmark::State &state, bool encrypt)
{
    const int length = int(getAESBufferSize(unsigned(state.range(0))));
    std::vector<unsigned char> in(size_t(length), 'p');
    std::vector<unsigned char> out(size_t(length) + 16);
    const unsigned char key[32] = { 0x17 };
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int written = 0;
        int final = 0;
        EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, out.data(), &written, in.data(), length);
        EVP_CipherFinal_ex(ctx, out.data() + written, &final);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainEvpCbcEncrypt(benchmark::State &state)
{
    evpCbc(state, true);
}
BENCHMARK(BM_PlainEvpCbcEncrypt)->Arg(64)->Arg(16384);

void BM_PlainEvpCbcDecrypt(benchmark::State &state)
{
    evpCbc(state, false);
}
BENCHMARK(BM_PlainEvpCbcDecrypt)->Arg(64)->Arg(16384);

} // namespace

BENCHMARK_MAIN();
