// The server connection through the local test service on 127.0.0.1, with the intervals the
// service expects:
// - one request on a quiet connection (it rested for more than a pass before), beside a plain
//   TCP echo of a frame-sized block over the same loopback; the ratio of the two is printed at
//   the end;
// - requests under load: many queued at once, bound to one outgoing message per networkPassMs;
// - pushes under load: many sent at once, bound to one incoming message per messagePassMs.
// Waits run an event loop that wakes on the awaited signal: a polling wait would add its own
// interval to every round trip.
#include "../tests/commtestsupport.h"
#include "vcommmain.h"
#include "vtestservice.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace {

std::unique_ptr<VTestService> s_benchService;
CommTestReceiver *s_benchReceiver = nullptr;
// Sums of the hand-timed round trips, for the ratio.
double s_benchQuietSeconds = 0;
int s_benchQuietCount = 0;
double s_benchEchoSeconds = 0;
int s_benchEchoCount = 0;

// Runs the event loop until done() holds, re-checking whenever one of the senders reports.
bool benchWaitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(s_benchReceiver, &CommTestReceiver::changed, &loop, check);
    QObject::connect(s_benchService.get(), &VTestService::messageReceived, &loop, check);
    timer.start(timeoutMs);
    loop.exec();
    return done();
}

// Lets the connection rest: longer than a pass of either thread.
void benchRest()
{
    QEventLoop loop;
    QTimer::singleShot(4 * VCommParameters::current().networkPassMs, &loop, &QEventLoop::quit);
    loop.exec();
}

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
    if (!success.wait(30000))
        return false;
    // The requests that follow the login are answered before anything is measured.
    const bool settled = benchWaitFor(
        [] { return s_benchService->receivedCount(VProtocolDef::APPL_NEWUPDATE, 16) > 0; }, 10000);
    benchRest();
    return settled;
}

void benchSendRequest()
{
    auto *message = new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, 4711u);
    VCommMain::instance().sendMessage(
        message, nullptr, s_benchReceiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
}

void BM_QuietRoundTrip(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    for (auto _ : state) {
        benchRest();
        const qsizetype answered = s_benchReceiver->succeeded.size();
        const auto start = std::chrono::steady_clock::now();
        benchSendRequest();
        if (!benchWaitFor(
                [answered] { return s_benchReceiver->succeeded.size() > answered; }, 30000)) {
            state.SkipWithError("no answer");
            break;
        }
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        s_benchQuietSeconds += seconds;
        ++s_benchQuietCount;
    }
}

void BM_TcpEchoRoundTrip(benchmark::State &state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("cannot listen");
        return;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket *peer = server.nextPendingConnection()) {
            QObject::connect(
                peer, &QTcpSocket::readyRead, peer, [peer] { peer->write(peer->readAll()); });
        }
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!client.waitForConnected(5000)) {
        state.SkipWithError("cannot connect");
        return;
    }
    // The size of an encrypted request frame.
    const QByteArray block(42, 't');
    QEventLoop loop;
    QByteArray echoed;
    QObject::connect(&client, &QTcpSocket::readyRead, &loop, [&] {
        echoed += client.readAll();
        if (echoed.size() >= block.size())
            loop.quit();
    });
    for (auto _ : state) {
        echoed.clear();
        const auto start = std::chrono::steady_clock::now();
        client.write(block);
        loop.exec();
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        s_benchEchoSeconds += seconds;
        ++s_benchEchoCount;
    }
}

void BM_RequestsUnderLoad(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    const int count = int(state.range(0));
    const double bound = 1000.0 / VCommParameters::current().networkPassMs;
    double rate = 0;
    for (auto _ : state) {
        benchRest();
        const qsizetype answered = s_benchReceiver->succeeded.size();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            benchSendRequest();
        if (!benchWaitFor(
                [answered, count] { return s_benchReceiver->succeeded.size() >= answered + count; },
                600000)) {
            state.SkipWithError("requests lost");
            break;
        }
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        // count messages span count - 1 passes at least.
        rate = (count - 1) / seconds;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["passes_per_second"] = rate;
    state.counters["bound_per_second"] = bound;
    if (rate > bound)
        state.SkipWithError("more requests per second than the bound allows");
}

void BM_PushesUnderLoad(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    const int count = int(state.range(0));
    const double bound = 1000.0 / VCommParameters::current().messagePassMs;
    double rate = 0;
    for (auto _ : state) {
        benchRest();
        s_benchReceiver->pushes.clear();
        s_benchReceiver->pushGuards.clear();
        s_benchReceiver->pushArgs.clear();
        const auto start = std::chrono::steady_clock::now();
        quint32 lastPush = 0;
        for (int i = 0; i < count; ++i) {
            VTestMessage push(VProtocolDef::APPL_CHAT, 0x8001);
            push.add(32, VProtocolDef::DF_MESSAGE, QStringLiteral("A chat line of a few words."));
            lastPush = s_benchService->sendPush(push);
        }
        if (!benchWaitFor([count] { return s_benchReceiver->pushes.size() >= count; }, 600000)) {
            state.SkipWithError("pushes lost");
            break;
        }
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        rate = (count - 1) / seconds;
        // The answers leave at the outgoing rate; whatever runs next starts on a quiet line.
        benchWaitFor([lastPush] { return s_benchService->answerTo(lastPush).has_value(); }, 600000);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["passes_per_second"] = rate;
    state.counters["bound_per_second"] = bound;
    if (rate > bound)
        state.SkipWithError("more pushes per second than the bound allows");
}

} // namespace

BENCHMARK(BM_QuietRoundTrip)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TcpEchoRoundTrip)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestsUnderLoad)
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushesUnderLoad)
    ->Arg(500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_benchQuietCount > 0 && s_benchEchoCount > 0) {
        const double quiet = s_benchQuietSeconds / s_benchQuietCount * 1e6;
        const double echo = s_benchEchoSeconds / s_benchEchoCount * 1e6;
        std::printf(
            "Quiet round trip %.0f us, TCP echo %.0f us: ratio %.1f\n", quiet, echo, quiet / echo);
    }
    if (VCommMain::instancePtr())
        destroyFacade();
    delete s_benchReceiver;
    s_benchService.reset();
    return 0;
}
