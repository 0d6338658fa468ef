// Switching the contact the address book shows, over a store of 5,000 contacts with published
// and private values and channels: making another entry of the address list current until the
// form is filled, against reading the same contact's values, channels and tags straight from
// the store file with the sqlite3 C API (prepared statements, opened read-only). The store lives
// in a temporary home of its own.
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontactdynamiclistmodel.h"
#include "vdir.h"
#include "vfont.h"
#include "vorlynbench.h"
#include "vprofiledialog.h"

#include <QApplication>
#include <QListView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int ContactCount = 5000;
const char UserId[] = "31341";
VContactList g_contacts;

void profileDialogSwitch(benchmark::State &state)
{
    VProfileDialog *dialog = VProfileDialog::instance();
    auto *list = dialog->findChild<QListView *>(QStringLiteral("m_ContactListView"));
    auto *model = static_cast<VContactDynamicListModel *>(list->model());
    if (!QTest::qWaitFor([&] { return model->rowCount() == ContactCount; }, 60000)) {
        state.SkipWithError("the address list did not list every contact");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        // Making the entry current fills the form synchronously.
        dialog->selectContact(g_contacts.at(next));
        next = (next + 997) % ContactCount;
        if (dialog->selectedContact()
            != g_contacts.at((next + ContactCount - 997) % ContactCount)) {
            state.SkipWithError("the contact was not shown");
            break;
        }
    }
}
BENCHMARK(profileDialogSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct Statement
{
    sqlite3_stmt *statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

void rawReads(benchmark::State &state)
{
    const QByteArray file = QFile::encodeName(VDir::userdbDataPath(true) + QLatin1Char('/')
        + QLatin1String(UserId) + QStringLiteral(".userdb"));
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the store file did not open");
        sqlite3_close(db);
        return;
    }
    Statement values, channels, tags;
    sqlite3_prepare_v2(db, "SELECT valueName, scope, value FROM contactValues WHERE localId = ?1",
        -1, &values.statement, nullptr);
    sqlite3_prepare_v2(db,
        "SELECT type, id, role, scope, status, account, oldid FROM communicationChannels WHERE "
        "localId = ?1 AND (remove IS NULL OR remove = 0) ORDER BY type, id",
        -1, &channels.statement, nullptr);
    sqlite3_prepare_v2(db, "SELECT tag, systemTag FROM tags WHERE localId = ?1 AND visibility = 1",
        -1, &tags.statement, nullptr);
    int next = 0;
    qint64 cells = 0;
    for (auto _ : state) {
        const int localId = g_contacts.at(next).toLocalId();
        next = (next + 997) % ContactCount;
        for (sqlite3_stmt *statement : { values.statement, channels.statement, tags.statement }) {
            sqlite3_reset(statement);
            sqlite3_bind_int(statement, 1, localId);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    cells += sqlite3_column_bytes(statement, column);
            }
        }
    }
    benchmark::DoNotOptimize(cells);
    sqlite3_close(db);
}
BENCHMARK(rawReads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void fillStore()
{
    g_contacts = VBaseUserModel::createContactList(ContactCount, QStringLiteral("all"));
    VBaseUserModel::ValueMap published;
    VBaseUserModel::ValueMap own;
    QList<VCommunicationChannel> channels;
    for (int i = 0; i < g_contacts.size(); ++i) {
        const VContact &contact = g_contacts.at(i);
        published.insert({ contact, Vo::NicknameRole }, QStringLiteral("Contact %1").arg(i));
        published.insert({ contact, Vo::ForenameRole }, QStringLiteral("First %1").arg(i));
        published.insert({ contact, Vo::LastNameRole }, QStringLiteral("Last %1").arg(i));
        published.insert({ contact, Vo::PrivateCityRole }, QStringLiteral("Berlin"));
        published.insert({ contact, Vo::PrivateZipCodeRole }, QStringLiteral("\"10115"));
        own.insert({ contact, Vo::ForenameRole }, QStringLiteral("Mine %1").arg(i));
        own.insert({ contact, Vo::OfficeNameRole }, QStringLiteral("Firm %1").arg(i % 50));
        VCommunicationChannel messenger;
        messenger.setContact(contact);
        messenger.setType(Vo::CommunicationChannelType(10));
        messenger.setId(QString::number(100000 + i));
        messenger.setStatus(Vo::ChannelOnline);
        messenger.setDefault(Vo::DefaultChannel);
        messenger.setAccountId(QStringLiteral("default"));
        channels << messenger;
        VCommunicationChannel mail;
        mail.setContact(contact);
        mail.setType(Vo::Email);
        mail.setId(QStringLiteral("c%1@example.org").arg(i));
        mail.setRole(Vo::PrivateEmailRole);
        mail.setScope(Vo::CommunicationChannelScope(2));
        mail.setStatus(Vo::ChannelBusy);
        mail.setAccountId(QStringLiteral("local"));
        channels << mail;
    }
    VBaseUserModel::setGlobalValue(published);
    VBaseUserModel::setPrivateValue(own);
    VBaseUserModel::addOrUpdateCommunicationChannelList(channels);
    VBaseUserModel::addTagByContactList(g_contacts, QStringLiteral("friends"), {});
}

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    VFont::init();
    if (!VBaseUserModel::initialize(QString::fromLatin1(UserId))) {
        std::fprintf(stderr, "The contact store did not open\n");
        return 1;
    }
    fillStore();
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dialogMs = reporter.realTime("profileDialogSwitch");
    const double rawMs = reporter.realTime("rawReads");
    if (dialogMs > 0 && rawMs > 0) {
        std::printf("showing another of %d contacts: address book %.2f ms, raw SQLite reads of "
                    "its values, channels and tags %.3f ms, ratio %.1f\n",
            ContactCount, dialogMs, rawMs, dialogMs / rawMs);
    }
    benchmark::Shutdown();
    delete VProfileDialog::existingInstance();
    VBaseUserModel::cleanup();
    return 0;
}
