// Messages per second for encoding and decoding typical messages. The wire cipher has its own
// benchmark (bench_cipher).
#include "vloginprotocolmessage.h"
#include "vprotocolmessage.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
