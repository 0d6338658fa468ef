// The tag page accepting the add-contact dialog with 1,000 contacts added to a tag and 1,000
// taken from it, over a store of 3,000 contacts: from the dialog's accept until the page has
// written the tag rows and shows the new contact list. Against the same tag rows written by raw
// SQLite (1,000 deletes and 1,000 inserts) in one transaction, into a file with the store's tags
// table. Restoring the starting state between iterations is not timed. The store lives in a
// temporary home of its own.
#include "modaltestutil.h"
#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vfont.h"
#include "viconbutton.h"
#include "vorlynbench.h"
#include "vtagadministration.h"
#include "vtagmodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int ContactCount = 3000;
constexpr int Changed = 1000;
const QString Tag = QStringLiteral("bench");

VContactList g_before; // carry the tag at the start of an iteration
VContactList g_after; // carry it once the dialog is accepted

void restoreStore()
{
    VBaseUserModel::removeTagByContactList(g_after, Tag);
    VBaseUserModel::addTagByContactList(g_before, Tag, {});
    QCoreApplication::processEvents();
    // The page's finished dialog goes, so the next click opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QModelIndex rowOfTag(const QAbstractItemModel *model)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(VTagModel::TagTextRole).toString() == Tag)
            return index;
    }
    return QModelIndex();
}

void tagPage(benchmark::State &state)
{
    VTagAdministration page;
    auto *tags = page.findChild<QListView *>(QStringLiteral("m_TagView"));
    auto *add = page.findChild<VIconButton *>(QStringLiteral("m_AddContactButton"));
    QElapsedTimer wait;
    wait.start();
    while (!rowOfTag(tags->model()).isValid() && wait.elapsed() < 10000)
        QTest::qWait(10);
    tags->setCurrentIndex(rowOfTag(tags->model()));
    if (!add->isEnabled()) {
        state.SkipWithError("the tag did not show");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
            dialog->initContactList(g_after);
            clock.start();
            dialog->accept();
        });
        add->click();
        if (!clock.isValid()) {
            state.SkipWithError("the dialog did not open");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        restoreStore();
    }
}
BENCHMARK(tagPage)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Deletes the tag rows of one list and inserts those of another in one transaction.
bool rewrite(sqlite3 *db, const VContactList &out, const VContactList &in)
{
    sqlite3_stmt *remove = nullptr;
    sqlite3_stmt *insert = nullptr;
    bool ok = exec(db, "BEGIN IMMEDIATE")
        && sqlite3_prepare_v2(
               db, "DELETE FROM tags WHERE localId = ? AND lowerTag = ?", -1, &remove, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db,
               "INSERT OR IGNORE INTO tags (localId, visibility, deleteAfterLogout, systemTag, "
               "tag, lowerTag) VALUES (?, 1, 0, 0, ?, ?)",
               -1, &insert, nullptr)
            == SQLITE_OK;
    for (const VContact &contact : out) {
        if (!ok)
            break;
        sqlite3_bind_int(remove, 1, contact.toLocalId());
        sqlite3_bind_text(remove, 2, "bench", -1, SQLITE_STATIC);
        ok = sqlite3_step(remove) == SQLITE_DONE;
        sqlite3_reset(remove);
    }
    for (const VContact &contact : in) {
        if (!ok)
            break;
        sqlite3_bind_int(insert, 1, contact.toLocalId());
        sqlite3_bind_text(insert, 2, "bench", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "bench", -1, SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(remove);
    sqlite3_finalize(insert);
    return exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

void rawSqlite(benchmark::State &state)
{
    const QByteArray file = QFile::encodeName(QDir::homePath() + QStringLiteral("/raw.sqlite"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.constData(), &db) != SQLITE_OK
        || !exec(db,
            "CREATE TABLE IF NOT EXISTS tags (localId integer,visibility integer,"
            "deleteAfterLogout integer,systemTag integer,tag text NOT NULL COLLATE NOCASE,"
            "lowerTag NOT NULL);"
            "CREATE UNIQUE INDEX IF NOT EXISTS indexTagsLocalIdTag ON tags (localId,lowerTag);"
            "CREATE INDEX IF NOT EXISTS indexTagsAll ON tags (localId,lowerTag COLLATE NOCASE,"
            "visibility,deleteAfterLogout,systemTag)")
        || !rewrite(db, {}, g_before)) {
        state.SkipWithError("the reference file could not be made");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        if (!rewrite(db, g_before, g_after)) {
            state.SkipWithError("the reference rows could not be written");
            break;
        }
        state.PauseTiming();
        rewrite(db, g_after, g_before);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}
BENCHMARK(rawSqlite)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    VFont::init();
    if (!VBaseUserModel::initialize(QStringLiteral("31340"))) {
        std::fprintf(stderr, "The contact store did not open\n");
        return 1;
    }
    const VContactList contacts
        = VBaseUserModel::createContactList(ContactCount, QStringLiteral("all"));
    if (contacts.size() != ContactCount) {
        std::fprintf(stderr, "The contacts were not created\n");
        return 1;
    }
    // The contact models list only contacts with a nickname.
    VBaseUserModel::ValueMap nicknames;
    for (int i = 0; i < contacts.size(); ++i)
        nicknames.insert({ contacts.at(i), Vo::NicknameRole }, QStringLiteral("Contact %1").arg(i));
    VBaseUserModel::setGlobalValue(nicknames);
    g_before = contacts.mid(0, Changed);
    g_after = contacts.mid(Changed, Changed);
    VBaseUserModel::addTagByContactList(g_before, Tag, {});

    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double pageMs = reporter.realTime("tagPage");
    const double rawMs = reporter.realTime("rawSqlite");
    if (pageMs > 0 && rawMs > 0) {
        std::printf("1,000 contacts added to a tag and 1,000 taken off: tag page %.2f ms, raw "
                    "SQLite in one transaction %.2f ms, ratio %.1f\n",
            pageMs, rawMs, pageMs / rawMs);
    } else {
        std::printf("no ratio: tag page %.2f ms, raw SQLite %.2f ms\n", pageMs, rawMs);
    }
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
