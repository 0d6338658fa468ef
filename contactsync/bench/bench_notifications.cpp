// 1,000 status notifications pushed by the local test service on 127.0.0.1 to a logged-in
// client with 1,000 known users: the time from the first push until the last status is in the
// store. Beside it the same 1,000 channel status updates by raw SQLite, one statement each; the
// ratio of the two is printed at the end.
#include "../tests/synctestsupport.h"
#include "vorlynbench.h"
#include "vtestdirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;

namespace {

constexpr int NotifyBenchUsers = 1000;
constexpr quint32 NotifyBenchOwn = 100001;

double s_notifySeconds = 0;
double s_rawNotifySeconds = 0;
int s_notifyRuns = 0;
int s_rawNotifyRuns = 0;

bool notifyBenchWait(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

quint32 notifyBenchUser(int i)
{
    return 200000 + quint32(i);
}

void BM_StatusNotificationsIntoTheStore(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vorlyn/db"))
            .removeRecursively();
        auto service = std::make_unique<VTestService>();
        VTestService::Account account;
        account.userId = NotifyBenchOwn;
        account.password = QByteArrayLiteral("secret");
        service->start(1);
        service->addAccount(account);
        commtest::useShortIntervals(*service);
        QList<quint32> known;
        for (int i = 0; i < NotifyBenchUsers; ++i) {
            VTestDirectory::User user;
            user.id = notifyBenchUser(i);
            user.revision = 1;
            service->directory().addUser(user);
            known.append(user.id);
        }
        service->directory().setList(NotifyBenchOwn, VTestDirectory::KnownUsers, known);
        VBaseUserModel::initialize(QString::number(NotifyBenchOwn));
        VContactSynchronizer::Intervals intervals;
        intervals.idleMs = 60000;
        auto sync = std::make_unique<VContactSynchronizer>(intervals);
        sync->connectSessionSignals();
        QObject::connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, sync.get(),
            &VContactSynchronizer::onLoginSuccess);
        bool inMainLoop = false;
        QObject::connect(
            sync.get(), &VContactSynchronizer::stateEntered, [&inMainLoop](const QString &name) {
                inMainLoop = inMainLoop || name == QLatin1String("LR: idle");
            });
        sync->init();
        if (!login(QString::number(NotifyBenchOwn))
            || !notifyBenchWait([&inMainLoop] { return inMainLoop; }, 600000)) {
            state.SkipWithError("login did not reach the main loop");
            return;
        }
        const VContact lastContact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(notifyBenchUser(NotifyBenchUsers - 1)), QString());
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < NotifyBenchUsers; ++i) {
            VTestMessage push(testservice::APPL_GENERAL, VProtocolDef::CMD_MS_CL_USERSTATUS);
            push.add(testservice::DT_UINT32, VProtocolDef::DF_USERID, notifyBenchUser(i));
            push.add(testservice::DT_UINT8, VProtocolDef::DF_USERSTATUS, 1u);
            service->sendPush(push);
        }
        const bool stored = notifyBenchWait(
            [&lastContact] {
                return VBaseUserModel::defaultCommunicationChannel(lastContact, Vo::VorlynRovedavov)
                           .status()
                    == Vo::ChannelOnline;
            },
            600000);
        if (!stored) {
            state.SkipWithError("the last status did not reach the store");
            return;
        }
        s_notifySeconds += timer.nsecsElapsed() / 1e9;
        ++s_notifyRuns;

        state.PauseTiming();
        sync.reset();
        commtest::destroyFacade();
        VBaseUserModel::cleanup();
        service.reset();
        VCommParameters::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatusNotificationsIntoTheStore)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 1,000 status updates of service channels by raw SQLite, each its own statement and
// commit as each notification is its own write.
void BM_RawSqliteStatusUpdates(benchmark::State &state)
{
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = (dir.path() + QStringLiteral("/raw%1.db").arg(run++)).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db,
            "CREATE TABLE channels(localId INTEGER, type INTEGER, id TEXT, account TEXT, "
            "status INTEGER, PRIMARY KEY(localId, type, id, account));",
            nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO channels VALUES(?1, 10, ?2, '100001', 8)", -1, &insert, nullptr);
        for (int i = 0; i < NotifyBenchUsers; ++i) {
            const QByteArray id = QByteArray::number(notifyBenchUser(i));
            sqlite3_bind_int(insert, 1, i + 2);
            sqlite3_bind_text(insert, 2, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt *update = nullptr;
        sqlite3_prepare_v2(db,
            "UPDATE channels SET status = 1 WHERE type = 10 AND id = ?1 AND account = '100001'", -1,
            &update, nullptr);
        for (int i = 0; i < NotifyBenchUsers; ++i) {
            const QByteArray id = QByteArray::number(notifyBenchUser(i));
            sqlite3_bind_text(update, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        s_rawNotifySeconds += timer.nsecsElapsed() / 1e9;
        ++s_rawNotifyRuns;
        sqlite3_close(db);
    }
}
BENCHMARK(BM_RawSqliteStatusUpdates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never the real home.
    const VorlynBench::PrivateHome home(VorlynBench::CacheFolder);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_notifyRuns > 0 && s_rawNotifyRuns > 0) {
        const double through = s_notifySeconds / s_notifyRuns;
        const double raw = s_rawNotifySeconds / s_rawNotifyRuns;
        std::printf("%d status notifications into the store: %.1f ms; raw SQLite updates: %.2f ms; "
                    "ratio %.0f\n",
            NotifyBenchUsers, through * 1000, raw * 1000, raw > 0 ? through / raw : 0.0);
    }
    return 0;
}
