// generateDynamicList over stores of 2,000 and 10,000 contacts (about 20 values, 3 channels and
// 3 tags each), for each sort mode, with and without a filter. Beside each store run the same
// final SQL runs straight through the SQLite C API, so the ratio shows the store's own overhead.

#include "vbaseusermodel.h"
#include "vdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

using namespace vorlyn;

namespace {

QTemporaryDir *g_home = nullptr;
int g_openStore = 0;

// Fills the store file of user <contacts> straight through SQLite, then opens it.
void openStore(int contacts)
{
    if (g_openStore == contacts)
        return;
    VBaseUserModel::cleanup();
    const QString userId = QString::number(contacts);
    const QString file = VDir::userdbDataPath(true) + QLatin1Char('/') + userId + ".userdb";
    if (!QFile::exists(file)) {
        // Create the schema through the store, then fill it in bulk.
        VBaseUserModel::initialize(userId);
        VBaseUserModel::cleanup();
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *value = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT OR REPLACE INTO contactValues VALUES (?, ?, ?, ?)", -1, &value, nullptr);
        sqlite3_stmt *tag = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT OR IGNORE INTO tags VALUES (?, ?, 0, ?, ?, ?)", -1, &tag, nullptr);
        sqlite3_stmt *channel = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO communicationChannels (localId, status, type, id, isDefault, account) "
            "VALUES (?, ?, ?, ?, ?, 'default')",
            -1, &channel, nullptr);
        const int roles[] = { 33, 34, 35, 36, 37, 232, 233, 234, 237, 332, 333, 334, 336, 432, 433,
            532, 534, 536, 735, 934 };
        const char *tags[] = { "all", "friends", "work", "family", "sport" };
        for (int id = 10; id < 10 + contacts; ++id) {
            for (int role : roles) {
                QByteArray text;
                if (role == 33)
                    text = QByteArray::number(id);
                else if (role == 34)
                    text = "nick" + QByteArray::number((id * 7919) % 100003);
                else
                    text = "value " + QByteArray::number(role) + " of " + QByteArray::number(id);
                sqlite3_bind_int(value, 1, id);
                sqlite3_bind_int(value, 2, role);
                sqlite3_bind_int(value, 3, role == 35 && id % 3 == 0 ? 1 : 0);
                sqlite3_bind_text(value, 4, text.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(value);
                sqlite3_reset(value);
            }
            const int tagIndex[] = { 0, 1 + id % 4, 1 + (id + 1) % 4 };
            for (int t : tagIndex) {
                sqlite3_bind_int(tag, 1, id);
                sqlite3_bind_int(tag, 2, t == 0 ? 0 : 1);
                sqlite3_bind_int(tag, 3, t == 0 ? 1 : 0);
                sqlite3_bind_text(tag, 4, tags[t], -1, SQLITE_STATIC);
                sqlite3_bind_text(tag, 5, tags[t], -1, SQLITE_STATIC);
                sqlite3_step(tag);
                sqlite3_reset(tag);
            }
            const int types[] = { 10, 40, 20000 };
            for (int c = 0; c < 3; ++c) {
                const QByteArray cid = QByteArray::number(id) + "@net" + QByteArray::number(c);
                sqlite3_bind_int(channel, 1, id);
                sqlite3_bind_int(channel, 2, 1 + (id + c) % 9);
                sqlite3_bind_int(channel, 3, types[c]);
                sqlite3_bind_text(channel, 4, cid.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(channel, 5, c == 0 ? 400 : 0);
                sqlite3_step(channel);
                sqlite3_reset(channel);
            }
        }
        sqlite3_finalize(value);
        sqlite3_finalize(tag);
        sqlite3_finalize(channel);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    VBaseUserModel::initialize(userId);
    g_openStore = contacts;
}

void BM_GenerateDynamicList(benchmark::State &state)
{
    const int contacts = int(state.range(0));
    const auto sorting = Vo::ContactListSorting(state.range(1));
    const QString filter = state.range(2) ? QStringLiteral("ick1") : QString();
    openStore(contacts);
    const VContactList exclude { VBaseUserModel::currentUser() };
    qsizetype found = 0;
    for (auto _ : state) {
        const VContactList list = VBaseUserModel::generateDynamicList(
            filter, {}, {}, { QStringLiteral("block") }, exclude, sorting, Vo::ShowAllContacts);
        found = list.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["contacts"] = double(found);
}

// The statement generateDynamicList builds for these inputs, run through the C API with the
// same bindings and the same "*" LIKE (registered the same way as the store's driver does).
void vbenchLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!pattern || !text) {
        sqlite3_result_null(context);
        return;
    }
    unsigned int escape
        = argc == 3 ? reinterpret_cast<const unsigned char *>(sqlite3_value_text(argv[2]))[0] : 0;
    QByteArray p(pattern);
    QByteArray rewritten;
    for (int i = 0; i < p.size(); ++i) {
        if (escape && uchar(p[i]) == escape && i + 1 < p.size()) {
            rewritten += p[i];
            rewritten += p[++i];
        } else {
            rewritten += p[i] == '*' ? '%' : p[i];
        }
    }
    sqlite3_result_int(context, sqlite3_strlike(rewritten.constData(), text, escape) == 0);
}

void BM_RawSql(benchmark::State &state)
{
    const int contacts = int(state.range(0));
    const auto sorting = Vo::ContactListSorting(state.range(1));
    const bool filtered = state.range(2) != 0;
    openStore(contacts);
    const QString file
        = VDir::userdbDataPath(true) + QLatin1Char('/') + QString::number(contacts) + ".userdb";
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        vbenchLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        vbenchLike, nullptr, nullptr, nullptr);
    const QString nickname
        = QStringLiteral("(SELECT value FROM contactValues WHERE localId == cv.localId AND "
                         "valueName = 34 ORDER BY scope DESC) COLLATE NOCASE");
    QString sort = QLatin1Char(' ') + nickname;
    if (sorting == Vo::SortByStatus)
        sort = QStringLiteral("(SELECT COALESCE( (SELECT status FROM communicationChannels WHERE "
                              "localId = cv.localId  AND remove IS NULL ORDER BY isDefault DESC, "
                              "status LIMIT 1),9999 )), ")
            + nickname;
    else if (sorting == Vo::SortByChannelType)
        sort = QStringLiteral(" (SELECT type FROM communicationChannels WHERE localId = cv.localId "
                              " AND remove IS NULL ORDER BY isDefault DESC, type LIMIT 1), ")
            + nickname;
    QStringList conditions;
    if (filtered)
        conditions << QStringLiteral(
            "(valueName IN (?, ?, ?) AND value LIKE ? ESCAPE '\\' OR EXISTS (SELECT localId FROM "
            "tags WHERE localId = cv.localId AND lowerTag = ?) OR EXISTS (SELECT localId FROM "
            "communicationChannels WHERE localId = cv.localId AND  id LIKE ? ESCAPE '\\' AND "
            "remove IS NULL))");
    else
        conditions << QStringLiteral("valueName = ?");
    conditions
        << QStringLiteral("localId NOT IN (%1)").arg(VBaseUserModel::currentUser().toLocalId());
    conditions << QStringLiteral(
        "NOT EXISTS (SELECT localId FROM tags WHERE localId = cv.localId AND lowerTag IN (?))");
    const QByteArray sql = QStringLiteral(
        "SELECT localId FROM contactValues cv WHERE  %1 AND EXISTS (SELECT localId FROM tags WHERE "
        "localId = cv.localId  AND lowerTag = 'all')  GROUP BY localId ORDER BY %2")
                               .arg(conditions.join(QLatin1String(" AND ")), sort)
                               .toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        int i = 1;
        if (filtered) {
            for (const char *role : { "34", "35", "36" })
                sqlite3_bind_text(statement, i++, role, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, i++, "*ick1*", -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, i++, "ick1", -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, i++, "*ick1*", -1, SQLITE_STATIC);
        } else {
            sqlite3_bind_text(statement, i++, "34", -1, SQLITE_STATIC);
        }
        sqlite3_bind_text(statement, i++, "block", -1, SQLITE_STATIC);
        found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
            ++found;
        }
        sqlite3_reset(statement);
    }
    state.counters["contacts"] = double(found);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void storeArguments(benchmark::internal::Benchmark *b)
{
    for (int contacts : { 2000, 10000 })
        for (int sorting : { 0, 1, 2 })
            for (int filter : { 0, 1 })
                b->Args({ contacts, sorting, filter });
    b->ArgNames({ "contacts", "sort", "filter" })->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GenerateDynamicList)->Apply(storeArguments);
BENCHMARK(BM_RawSql)->Apply(storeArguments);

} // namespace

int main(int argc, char **argv)
{
    // The stores live in a temporary home of their own, never in the user's.
    QTemporaryDir home;
    g_home = &home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    VBaseUserModel::cleanup();
    benchmark::Shutdown();
    return 0;
}
