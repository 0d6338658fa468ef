// The message history store with 100,000 chat rows: appending a message, the newest messages of
// one contact (lastMessages) and a text search over the history as the history center runs it.
// Each is measured through the store and, beside it, as the same SQL run straight through the
// SQLite library on the same file, so the difference shows what the Qt layer costs.
//
// Runs in a private temporary home, never in the real one.
#include "vbaseusermodel.h"
#include "vlogger.h"
#include "vorlynbench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace vorlyn;

namespace {

constexpr int s_rows = 100000;
constexpr int s_contacts = 100;
const char *const s_userId = "4242";

VContact s_contact;
VCommunicationChannel s_channel;
QString s_historyFile;
QString s_userdbFile;

const char *const s_lastMessagesSql
    = "SELECT created, message, chatType, direction, channelType FROM chat2 WHERE channel IN "
      "(SELECT id || '\t' || type || '\t' || account FROM communicationChannels WHERE localId = "
      "?) AND chatType <> 0 ORDER BY created  DESC, rowid DESC LIMIT ?";
const char *const s_searchSql = "SELECT created, message FROM chat2 WHERE message LIKE ? ESCAPE "
                                "'\\' ORDER BY created DESC LIMIT 50";

// Fills the history once, in one transaction straight through SQLite (set-up, not measured).
void fillHistory(const QList<VCommunicationChannel> &channels)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(s_historyFile).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO chat2 (channel, created, message, chatType, direction, channelType) VALUES "
        "(?, ?, ?, 1, ?, 10)",
        -1, &insert, nullptr);
    for (int i = 0; i < s_rows; ++i) {
        const QByteArray key = VLogger::channelToString(channels.at(i % channels.size())).toUtf8();
        const QByteArray text
            = QStringLiteral("message %1 about %2")
                  .arg(i)
                  .arg(i % 97 == 0 ? QStringLiteral("holidays") : QStringLiteral("work"))
                  .toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, 1600000000 + i);
        sqlite3_bind_text(insert, 3, text.constData(), text.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, i % 2);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

sqlite3 *openDirect()
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(s_historyFile).constData(), &db);
    const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(s_userdbFile) + "' AS userdb";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    return db;
}

void BM_AppendChatMessage_VLogger(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        VLogger::appendChatMessage(s_channel, QStringLiteral("appended"), Vo::OutgoingCommunication,
            Vo::SingleChatType, now);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendChatMessage_VLogger)->Iterations(2000);

void BM_AppendChatMessage_Sqlite3(benchmark::State &state)
{
    sqlite3 *db = openDirect();
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO chat2 (channel, created, message, chatType, direction, channelType) VALUES "
        "(?,  ?,  ?,  ?, ?, ?)",
        -1, &insert, nullptr);
    const QByteArray key = VLogger::channelToString(s_channel).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, key.constData(), key.size(), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, QDateTime::currentSecsSinceEpoch());
        sqlite3_bind_text(insert, 3, "appended", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, 1);
        sqlite3_bind_int(insert, 5, 0);
        sqlite3_bind_int(insert, 6, 10);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendChatMessage_Sqlite3)->Iterations(2000);

void BM_LastMessages_VLogger(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(VLogger::lastMessages(s_contact, 20));
}
BENCHMARK(BM_LastMessages_VLogger)->Unit(benchmark::kMillisecond);

void BM_LastMessages_Sqlite3(benchmark::State &state)
{
    sqlite3 *db = openDirect();
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, s_lastMessagesSql, -1, &query, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(query, 1, s_contact.toLocalId());
        sqlite3_bind_int(query, 2, 20);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(query, 1));
            ++rows;
        }
        sqlite3_reset(query);
        if (rows != 20)
            state.SkipWithError("lastMessages query returned the wrong number of rows");
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}
BENCHMARK(BM_LastMessages_Sqlite3)->Unit(benchmark::kMillisecond);

// The history center's search: its own statement on the "logger" connection under the store's
// mutex, with the driver's "*" wildcard.
void BM_Search_VLogger(benchmark::State &state)
{
    QSqlQuery query(QSqlDatabase::database(VLogger::databaseConnectionName()));
    query.prepare(QString::fromLatin1(s_searchSql));
    for (auto _ : state) {
        QMutexLocker locker(VLogger::mutex());
        query.bindValue(0, QStringLiteral("*holidays*"));
        query.exec();
        int rows = 0;
        while (query.next()) {
            benchmark::DoNotOptimize(query.value(1));
            ++rows;
        }
        query.finish();
        if (rows != 50)
            state.SkipWithError("search returned the wrong number of rows");
    }
}
BENCHMARK(BM_Search_VLogger)->Unit(benchmark::kMillisecond);

void BM_Search_Sqlite3(benchmark::State &state)
{
    sqlite3 *db = openDirect();
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, s_searchSql, -1, &query, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(query, 1, "%holidays%", -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(query, 1));
            ++rows;
        }
        sqlite3_reset(query);
        if (rows != 50)
            state.SkipWithError("search returned the wrong number of rows");
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}
BENCHMARK(BM_Search_Sqlite3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(VorlynBench::CacheFolder);
    if (!home.isValid())
        return 1;
    QCoreApplication app(argc, argv);
    if (!VBaseUserModel::initialize(QString::fromLatin1(s_userId)))
        return 1;
    QList<VCommunicationChannel> channels;
    for (int i = 0; i < s_contacts; ++i) {
        const VContact contact
            = VBaseUserModel::createContact(QStringLiteral("Contact %1").arg(i), QString());
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(Vo::VorlynRovedavov);
        channel.setId(QString::number(100000 + i));
        channel.setAccountId(QStringLiteral("default"));
        VBaseUserModel::addOrUpdateCommunicationChannel(channel);
        channels << channel;
    }
    s_channel = channels.first();
    s_contact = s_channel.contact();
    s_historyFile = QSqlDatabase::database(VLogger::databaseConnectionName()).databaseName();
    s_userdbFile = QSqlDatabase::database(VBaseUserModel::databaseConnectionName()).databaseName();
    fillHistory(channels);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
