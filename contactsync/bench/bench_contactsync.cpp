// A login of a user with 2,000 known users whose profiles all changed, through the local test
// service on 127.0.0.1: the time until ownUserDataReady() (the contact list is in the store) and
// until the extended profiles are drained, one user per pass. Beside it the same rows written
// into a fresh store file by raw SQLite in one transaction; the ratio of the two and the number
// of store transactions of the login are printed at the end.
#include "../tests/synctestsupport.h"
#include "vsqlitedriver.h"
#include "vtestdirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;

namespace {

constexpr int BenchUsers = 2000;
constexpr quint32 BenchOwn = 100001;

class BenchSynchronizer : public VContactSynchronizer
{
public:
    using VContactSynchronizer::VContactSynchronizer;
    bool drained() const { return m_userDataChannels.isEmpty(); }
};

double s_loginSeconds = 0;
double s_drainSeconds = 0;
double s_rawSeconds = 0;
int s_runs = 0;
int s_rawRuns = 0;
long long s_transactions = 0;

int benchTransactionHook(void *count)
{
    ++*static_cast<long long *>(count);
    return 0;
}

bool benchWait(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

void benchFillDirectory(VTestDirectory &directory)
{
    QList<quint32> known;
    for (int i = 0; i < BenchUsers; ++i) {
        const quint32 id = 200000 + quint32(i);
        VTestDirectory::User user;
        user.id = id;
        user.revision = 2;
        user.status = quint8(i % 2);
        user.fields.insert(
            2, VTestArg { 32, 2, QByteArray(QByteArray("user") + QByteArray::number(id)) });
        user.fields.insert(62, VTestArg { 32, 62, QByteArrayLiteral("Bonn") });
        user.fields.insert(
            65, VTestArg { 32, 65, QByteArray(QByteArray("+49 228 ") + QByteArray::number(id)) });
        directory.addUser(user);
        known.append(id);
    }
    directory.setList(BenchOwn, VTestDirectory::KnownUsers, known);
}

void BM_LoginWithChangedProfiles(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vorlyn/db"))
            .removeRecursively();
        auto service = std::make_unique<VTestService>();
        VTestService::Account account;
        account.userId = BenchOwn;
        account.password = QByteArrayLiteral("secret");
        service->start(1);
        service->addAccount(account);
        commtest::useShortIntervals(*service);
        benchFillDirectory(service->directory());
        VBaseUserModel::initialize(QString::number(BenchOwn));
        long long transactions = 0;
        // The store's own connection is the only writer of the file; count its commits (each
        // write outside an explicit transaction is one of its own).
        auto *driver = dynamic_cast<VSqliteDriver *>(
            QSqlDatabase::database(VBaseUserModel::databaseConnectionName(), false).driver());
        if (driver && driver->connection())
            sqlite3_commit_hook(driver->connection(), benchTransactionHook, &transactions);
        VContactSynchronizer::Intervals intervals;
        intervals.idleMs = 60000;
        auto sync = std::make_unique<BenchSynchronizer>(intervals);
        sync->connectSessionSignals();
        QObject::connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, sync.get(),
            &VContactSynchronizer::onLoginSuccess);
        bool ready = false;
        QObject::connect(
            sync.get(), &VContactSynchronizer::ownUserDataReady, [&ready] { ready = true; });
        sync->init();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        if (!login(QString::number(BenchOwn)) || !benchWait([&ready] { return ready; }, 600000)) {
            state.SkipWithError("login did not reach the contact list");
            return;
        }
        s_loginSeconds += timer.nsecsElapsed() / 1e9;
        if (!benchWait([&sync] { return sync->drained(); }, 1800000)) {
            state.SkipWithError("extended data not drained");
            return;
        }
        s_drainSeconds += timer.nsecsElapsed() / 1e9;
        ++s_runs;

        state.PauseTiming();
        if (driver && driver->connection())
            sqlite3_commit_hook(driver->connection(), nullptr, nullptr);
        s_transactions += transactions;
        sync.reset();
        commtest::destroyFacade();
        VBaseUserModel::cleanup();
        service.reset();
        VCommParameters::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginWithChangedProfiles)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same contacts, service channels, tags and values written by raw SQLite into a fresh file
// in one transaction.
void BM_RawSqliteRows(benchmark::State &state)
{
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        const QByteArray path = (dir.path() + QStringLiteral("/raw%1.db").arg(run++)).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db,
            "CREATE TABLE contacts(localId INTEGER PRIMARY KEY);"
            "CREATE TABLE channels(localId INTEGER, type INTEGER, id TEXT, account TEXT, "
            "status INTEGER, PRIMARY KEY(localId, type, id, account));"
            "CREATE TABLE tags(localId INTEGER, tag TEXT, options INTEGER, PRIMARY KEY(localId, "
            "tag));"
            "CREATE TABLE globalValues(localId INTEGER, role INTEGER, value, PRIMARY KEY(localId, "
            "role));",
            nullptr, nullptr, nullptr);
        QElapsedTimer timer;
        timer.start();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *contact = nullptr, *channel = nullptr, *tag = nullptr, *value = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO contacts VALUES(?1)", -1, &contact, nullptr);
        sqlite3_prepare_v2(
            db, "INSERT INTO channels VALUES(?1, ?2, ?3, ?4, ?5)", -1, &channel, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tags VALUES(?1, ?2, ?3)", -1, &tag, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO globalValues VALUES(?1, ?2, ?3)", -1, &value, nullptr);
        auto step = [](sqlite3_stmt *statement) {
            sqlite3_step(statement);
            sqlite3_reset(statement);
        };
        for (int i = 0; i < BenchUsers; ++i) {
            const int localId = i + 2;
            const QByteArray id = QByteArray::number(200000 + i);
            sqlite3_bind_int(contact, 1, localId);
            step(contact);
            for (const auto &[type, text] :
                { std::pair { 10, id }, std::pair { 10000, QByteArray("+49 228 " + id) } }) {
                sqlite3_bind_int(channel, 1, localId);
                sqlite3_bind_int(channel, 2, type);
                sqlite3_bind_text(channel, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(channel, 4, "100001", -1, SQLITE_STATIC);
                sqlite3_bind_int(channel, 5, 8);
                step(channel);
            }
            for (const char *name : { "all", "vorlyn", "contactlist" }) {
                sqlite3_bind_int(tag, 1, localId);
                sqlite3_bind_text(tag, 2, name, -1, SQLITE_STATIC);
                sqlite3_bind_int(tag, 3, 3);
                step(tag);
            }
            const QByteArray nick = QByteArray("user" + id);
            for (const auto &[role, text] : { std::pair { 34, nick },
                     std::pair { 333, QByteArray("Bonn") }, std::pair { 933, QByteArray("2") } }) {
                sqlite3_bind_int(value, 1, localId);
                sqlite3_bind_int(value, 2, role);
                sqlite3_bind_text(value, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                step(value);
            }
        }
        for (sqlite3_stmt *statement : { contact, channel, tag, value })
            sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        s_rawSeconds += timer.nsecsElapsed() / 1e9;
        ++s_rawRuns;
        sqlite3_close(db);
    }
}
BENCHMARK(BM_RawSqliteRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_runs > 0 && s_rawRuns > 0) {
        const double raw = s_rawSeconds / s_rawRuns;
        std::printf("login until ownUserDataReady: %.3f s, until drained: %.3f s\n",
            s_loginSeconds / s_runs, s_drainSeconds / s_runs);
        std::printf("raw SQLite, same rows, one transaction: %.4f s\n", raw);
        std::printf("store transactions per login: %lld\n", s_transactions / s_runs);
        std::printf("ratio login/raw: %.1f, drained/raw: %.1f\n", s_loginSeconds / s_runs / raw,
            s_drainSeconds / s_runs / raw);
    }
    return 0;
}
