// The server connection through the local test service on 127.0.0.1: 1,000 pushes from the
// service to a handler and 200 request round trips, one after the other, with the intervals the
// service expects. Wall time and process CPU time per message (items).
#include "../tests/commtestsupport.h"
#include "vcommmain.h"
#include "vtestservice.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace {

std::unique_ptr<VTestService> s_benchService;
CommTestReceiver *s_benchReceiver = nullptr;

bool benchLogin()
{
    if (VCommMain::instance().isOnline())
        return true;
    s_benchService = std::make_unique<VTestService>();
    if (!s_benchService->start(1))
        return false;
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    s_benchService->addAccount(account);
    VCommParameters::reset();
    VCommParameters::current().loginPortDirect = s_benchService->loginPort();
    VCommParameters::current().requireNetworkInterface = false;
    // The login's STUN test stays on this machine.
    VCommParameters::current().stunServers = { QStringLiteral("127.0.0.1") };
    s_benchReceiver = new CommTestReceiver;
    VCommMain &comm = VCommMain::instance();
    comm.setRequestHandler(
        VProtocolDef::APPL_CHAT, 0x8001, s_benchReceiver, SLOT(onPush(Request *)));
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
        nullptr, QHostAddress(QHostAddress::LocalHost));
    return success.wait(30000);
}

void BM_Pushes(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    const int count = int(state.range(0));
    for (auto _ : state) {
        s_benchReceiver->pushes.clear();
        for (int i = 0; i < count; ++i) {
            VTestMessage push(VProtocolDef::APPL_CHAT, 0x8001);
            push.add(32, VProtocolDef::DF_MESSAGE, QStringLiteral("A chat line of a few words."));
            s_benchService->sendPush(push);
        }
        if (!QTest::qWaitFor([count] { return s_benchReceiver->pushes.size() >= count; }, 600000))
            state.SkipWithError("pushes lost");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RequestRoundTrips(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    const int count = int(state.range(0));
    VCommMain &comm = VCommMain::instance();
    for (auto _ : state) {
        s_benchReceiver->succeeded.clear();
        for (int i = 0; i < count; ++i) {
            auto *message = new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2);
            message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, 4711u);
            comm.sendMessage(message, nullptr, s_benchReceiver, SLOT(onSuccess(Request *)),
                SLOT(onFailed(Request *)));
            if (!QTest::qWaitFor([i] { return s_benchReceiver->succeeded.size() > i; }, 60000)) {
                state.SkipWithError("no answer");
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_Pushes)->Arg(1000)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_RequestRoundTrips)
    ->Arg(200)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (VCommMain::instancePtr())
        destroyFacade();
    delete s_benchReceiver;
    s_benchService.reset();
    return 0;
}
