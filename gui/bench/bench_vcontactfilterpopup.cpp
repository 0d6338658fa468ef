// One keystroke in the contact filter over a store of 5,000 contacts: the first term goes to the
// store (three tag groups), the next one is narrowed from the cached result in memory. Beside
// them a plain SQLite LIKE over the nicknames of the same file; the ratios are printed at the
// end.

#include "vbaseusermodel.h"
#include "vcontactfilterpopupmodel.h"
#include "vdir.h"
#include "vorlynbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace vorlyn;

namespace {

constexpr int kContacts = 5000;
QString g_file;

// The store of user "5000", filled in bulk straight through SQLite, then opened.
void openStore()
{
    if (!g_file.isEmpty())
        return;
    const QString userId = QString::number(kContacts);
    g_file = VDir::userdbDataPath(true) + QLatin1Char('/') + userId + QStringLiteral(".userdb");
    VBaseUserModel::initialize(userId);
    VBaseUserModel::cleanup();
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(g_file).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *value = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT OR REPLACE INTO contactValues VALUES (?, ?, 0, ?)", -1, &value, nullptr);
    sqlite3_stmt *tag = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT OR IGNORE INTO tags VALUES (?, 0, 0, 1, ?, ?)", -1, &tag, nullptr);
    const char *networks[] = { "vorlyn", "icq", "contactlist" };
    for (int id = 10; id < 10 + kContacts; ++id) {
        const QByteArray texts[]
            = { QByteArray::number(id), "nick" + QByteArray::number((id * 7919) % 100003),
                  "fore" + QByteArray::number(id), "sur" + QByteArray::number(id) };
        for (int i = 0; i < 4; ++i) {
            sqlite3_bind_int(value, 1, id);
            sqlite3_bind_int(value, 2, 33 + i);
            sqlite3_bind_text(value, 3, texts[i].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(value);
            sqlite3_reset(value);
        }
        for (const char *name : { "all", "contactlist", networks[id % 3] }) {
            sqlite3_bind_int(tag, 1, id);
            sqlite3_bind_text(tag, 2, name, -1, SQLITE_STATIC);
            sqlite3_bind_text(tag, 3, name, -1, SQLITE_STATIC);
            sqlite3_step(tag);
            sqlite3_reset(tag);
        }
    }
    sqlite3_finalize(value);
    sqlite3_finalize(tag);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    VBaseUserModel::initialize(userId);
}

void storeKeystroke()
{
    VContactFilterPopupModel *model = VContactFilterPopupModel::instance();
    model->onSignOut();
    benchmark::DoNotOptimize(model->searchForTerm(QStringLiteral("ick1")).size());
}

void BM_FirstKeystrokeFromTheStore(benchmark::State &state)
{
    openStore();
    for (auto _ : state)
        storeKeystroke();
}
BENCHMARK(BM_FirstKeystrokeFromTheStore)->Unit(benchmark::kMillisecond);

// Forgets the cached terms but keeps the loaded contact values, as a change in the store does.
void storeKeystrokeKeepingItems()
{
    VContactFilterPopupModel *model = VContactFilterPopupModel::instance();
    emit VBaseUserModel::instance()->tagAdded(VContactList(), QString());
    benchmark::DoNotOptimize(model->searchForTerm(QStringLiteral("ick1")).size());
}

// The usual case: the contacts' values were read within the last 45 s.
void BM_NextKeystrokeFromTheCache(benchmark::State &state)
{
    openStore();
    VContactFilterPopupModel *model = VContactFilterPopupModel::instance();
    storeKeystroke();
    model->searchForTerm(QStringLiteral("ick12"));
    for (auto _ : state) {
        state.PauseTiming();
        storeKeystrokeKeepingItems();
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->searchForTerm(QStringLiteral("ick12")).size());
    }
}
BENCHMARK(BM_NextKeystrokeFromTheCache)->Unit(benchmark::kMillisecond);

// The first narrowing after sign-in, when every contact's values still have to be read.
void BM_NextKeystrokeColdValues(benchmark::State &state)
{
    openStore();
    VContactFilterPopupModel *model = VContactFilterPopupModel::instance();
    for (auto _ : state) {
        state.PauseTiming();
        storeKeystroke();
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->searchForTerm(QStringLiteral("ick12")).size());
    }
}
BENCHMARK(BM_NextKeystrokeColdValues)->Unit(benchmark::kMillisecond);

sqlite3 *openRaw()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

int rawLike(sqlite3 *db, const char *pattern)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT localId FROM contactValues WHERE valueName = 34 AND value LIKE ?", -1, &statement,
        nullptr);
    sqlite3_bind_text(statement, 1, pattern, -1, SQLITE_STATIC);
    int found = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++found;
    sqlite3_finalize(statement);
    return found;
}

void BM_RawSqliteLike(benchmark::State &state)
{
    openStore();
    sqlite3 *db = openRaw();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawLike(db, "%ick1%"));
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteLike)->Unit(benchmark::kMillisecond);

double averageMs(const std::function<void()> &step, int runs)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < runs; ++i)
        step();
    return double(clock.nsecsElapsed()) / 1e6 / runs;
}

void printRatios()
{
    openStore();
    VContactFilterPopupModel *model = VContactFilterPopupModel::instance();
    sqlite3 *db = openRaw();
    const double raw = averageMs([db] { rawLike(db, "%ick1%"); }, 50);
    const double store = averageMs(storeKeystroke, 20);
    double cached = 0;
    storeKeystroke();
    model->searchForTerm(QStringLiteral("ick12"));
    for (int i = 0; i < 20; ++i) {
        storeKeystrokeKeepingItems();
        cached += averageMs([model] { model->searchForTerm(QStringLiteral("ick12")); }, 1);
    }
    cached /= 20;
    sqlite3_close(db);
    std::printf("raw LIKE %.3f ms; store keystroke %.3f ms (%.1fx raw); cached keystroke %.3f ms "
                "(%.2fx raw)\n",
        raw, store, store / raw, cached, cached / raw);
}

} // namespace

int main(int argc, char **argv)
{
    // The store lives in a temporary home of its own, never in the user's.
    const VorlynBench::PrivateHome home(VorlynBench::Offscreen);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    VBaseUserModel::cleanup();
    benchmark::Shutdown();
    return 0;
}
