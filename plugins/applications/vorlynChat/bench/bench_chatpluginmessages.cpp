// Incoming chat messages through the chat plug-in's root object, against the server connection's
// own push round trip, both over the local test service on 127.0.0.1 with the short intervals of
// the tests (so that the connection's passes do not hide what the plug-in costs).
//
// Workload: 1,000 chat messages (4,0x8001) from one contact, one after the other: the service
// pushes a message and the next one once the client has answered the last.
// - Reference: a bare receiver registered for the push answers it at once.
// - Measured: the plug-in with the contact's tab open (its window shown) and the history on
//   shows each message in that tab, writes it to the history file and then answers.
// The time per message of both and their ratio are printed at the end, and the plug-in's time
// for its last 100 messages against its first 100.
#include "../../../../comm/tests/commtestsupport.h"
#include "chatplugin.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vlogger.h"
#include "vorlynbench.h"
#include "vtestservice.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace {

constexpr quint32 benchOwnId = 100001;
constexpr quint32 benchPeerId = 100002;
constexpr int benchMessages = 1000;

std::unique_ptr<VTestService> s_service;
CommTestReceiver *s_receiver = nullptr;
std::unique_ptr<ChatPlugin> s_plugin;
double s_rawSeconds = 0;
double s_pluginSeconds = 0;
// The plug-in's time for its first and its last 100 messages: whether a message costs more
// the longer the conversation grows.
constexpr int benchSample = 100;
double s_pluginFirstSeconds = 0;
double s_pluginLastSeconds = 0;

// Runs the event loop until done() holds, re-checking whenever the service or the bare receiver
// reports: a polling wait would add its own interval to every round trip.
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
    QObject::connect(s_receiver, &CommTestReceiver::changed, &loop, check);
    QObject::connect(s_service.get(), &VTestService::messageReceived, &loop, check);
    timer.start(timeoutMs);
    loop.exec();
    return done();
}

bool benchLogin()
{
    if (VCommMain::instancePtr() && VCommMain::instance().isOnline())
        return true;
    if (!VBaseUserModel::initialize(QString::number(benchOwnId)))
        return false;
    VLogger::initialize(QString::number(benchOwnId));
    const VContact peer = VBaseUserModel::createContact(QStringLiteral("Bob"), QString());
    VBaseUserModel::setGlobalValue(peer, QVariant(QString::number(benchPeerId)), Vo::VorlynIdRole);
    peer.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(benchPeerId), VBaseUserModel::currentUserVorlynId());

    s_service = std::make_unique<VTestService>();
    if (!s_service->start(1))
        return false;
    for (quint32 id : { benchOwnId, benchPeerId }) {
        VTestService::Account account;
        account.userId = id;
        account.password = QByteArrayLiteral("secret");
        s_service->addAccount(account);
    }
    useShortIntervals(*s_service);
    s_receiver = new CommTestReceiver;
    if (!loginOnlineAndWait(*s_service, benchOwnId, QByteArrayLiteral("secret")))
        return false;
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
    // The requests that follow the login are answered before anything is measured.
    return benchWaitFor(
        [] { return s_service->receivedCount(VProtocolDef::APPL_NEWUPDATE, 16) > 0; }, 10000);
}

VTestMessage benchChatPush(int i)
{
    VTestMessage push(VProtocolDef::APPL_CHAT, 0x8001);
    push.add(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, benchPeerId);
    push.add(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE,
        QStringLiteral("<span style=\"font-size:10pt;\">Line %1 of a chat, a few words long "
                       "with <b>some</b> mark-up.</span>")
            .arg(i)
            .toUtf8());
    return push;
}

// Pushes the messages one after the other, each once the last was answered; the seconds taken,
// or a negative value when an answer did not come. The times of the first and the last sample
// of messages go to first and last when given.
double benchRoundTrips(double *first = nullptr, double *last = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    auto sampleStart = start;
    for (int i = 0; i < benchMessages; ++i) {
        const auto now = std::chrono::steady_clock::now();
        if (i == benchSample && first)
            *first = std::chrono::duration<double>(now - start).count();
        if (i == benchMessages - benchSample)
            sampleStart = now;
        const quint32 id = s_service->sendPush(benchChatPush(i));
        if (id == 0 || !benchWaitFor([id] { return s_service->answerTo(id).has_value(); }, 30000)) {
            return -1;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    if (last)
        *last = std::chrono::duration<double>(end - sampleStart).count();
    return std::chrono::duration<double>(end - start).count();
}

void BM_RawPushRoundTrip(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    VCommMain::instance().setRequestHandler(
        VProtocolDef::APPL_CHAT, 0x8001, s_receiver, SLOT(onPush(Request *)));
    for (auto _ : state) {
        const double seconds = benchRoundTrips();
        if (seconds < 0) {
            state.SkipWithError("a push was not answered");
            break;
        }
        state.SetIterationTime(seconds);
        s_rawSeconds = seconds;
    }
    s_receiver->pushes.clear();
    s_receiver->pushGuards.clear();
    s_receiver->pushArgs.clear();
    state.SetItemsProcessed(state.iterations() * benchMessages);
}

void BM_ChatMessagesIntoOpenTab(benchmark::State &state)
{
    if (!benchLogin()) {
        state.SkipWithError("login failed");
        return;
    }
    // The plug-in takes the chat pushes over from the bare receiver.
    s_plugin = std::make_unique<ChatPlugin>();
    const VContact peer = VContact::fromVorlynId(QString::number(benchPeerId));
    VChatTab *tab = s_plugin->openChatTab(peer, true);
    if (!tab || !tab->chat()) {
        state.SkipWithError("no tab");
        return;
    }
    tab->chat()->show();
    for (auto _ : state) {
        const double seconds = benchRoundTrips(&s_pluginFirstSeconds, &s_pluginLastSeconds);
        if (seconds < 0) {
            state.SkipWithError("a message was not answered");
            break;
        }
        state.SetIterationTime(seconds);
        s_pluginSeconds = seconds;
    }
    if (s_plugin->chatTab(peer) != tab || tab->chat()->chatTabCount() != 1)
        state.SkipWithError("the messages did not all go into the one tab");
    state.SetItemsProcessed(state.iterations() * benchMessages);
}

} // namespace

BENCHMARK(BM_RawPushRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatMessagesIntoOpenTab)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    if (!home.isValid())
        return 1;
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_rawSeconds > 0 && s_pluginSeconds > 0) {
        const double raw = s_rawSeconds / benchMessages * 1e6;
        const double plugin = s_pluginSeconds / benchMessages * 1e6;
        std::printf("Chat message into an open tab %.0f us, raw push round trip %.0f us: "
                    "ratio %.2f\n",
            plugin, raw, plugin / raw);
        if (s_pluginFirstSeconds > 0) {
            std::printf("Plug-in: first %d messages %.0f us each, last %d %.0f us each: "
                        "ratio %.2f\n",
                benchSample, s_pluginFirstSeconds / benchSample * 1e6, benchSample,
                s_pluginLastSeconds / benchSample * 1e6,
                s_pluginLastSeconds / s_pluginFirstSeconds);
        }
    }
    if (s_plugin) {
        s_plugin->unload();
        s_plugin.reset();
    }
    if (VCommMain::instancePtr())
        destroyFacade();
    delete s_receiver;
    s_service.reset();
    VLogger::cleanup();
    VBaseUserModel::cleanup();
    return 0;
}
