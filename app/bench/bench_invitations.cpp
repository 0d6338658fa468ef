// Sorting the invitations before the wizard's last page: 5,000 addresses (half from the address
// books, half typed in), of which 3,000 belong to users of the service and 2,000 of those are
// already on the contact list, over a store of 2,000 listed contacts, against one raw SQL query
// over the store that reads the same contacts' messenger ids. Prints the ratio.
#include "request.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vdir.h"
#include "vinvitefriends.h"
#include "vorlynbench.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int AddressCount = 5000;
constexpr int ContactCount = 2000;
constexpr int UserCount = 3000;
const char UserId[] = "31342";

// An answer to the existence check, as the server connection hands it to the controller.
class AnswerRequest : public Request
{
public:
    explicit AnswerRequest(VProtocolMessage *response)
        : Request(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
    {
        setResponseMessage(response);
    }
};

QString address(int i)
{
    return QStringLiteral("friend%1@example.org").arg(i);
}

void fillStoreAndLists()
{
    const VContactList contacts
        = VBaseUserModel::createContactList(ContactCount, QStringLiteral("contactlist"));
    QList<VCommunicationChannel> channels;
    for (int i = 0; i < contacts.size(); ++i) {
        VCommunicationChannel messenger;
        messenger.setContact(contacts.at(i));
        messenger.setType(Vo::VorlynRovedavov);
        messenger.setId(QString::number(900000 + i));
        messenger.setAccountId(QString::fromLatin1(UserId));
        messenger.setDefault(Vo::DefaultCommunicationChannel(400));
        channels << messenger;
    }
    VBaseUserModel::addOrUpdateCommunicationChannelList(channels);

    QList<Friend> books;
    QList<Friend> typed;
    for (int i = 0; i < AddressCount; ++i) {
        Friend entry;
        entry.setEmail(address(i));
        (i % 2 ? typed : books).append(entry);
    }
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setMailClientFriends(books);
    controller->setUserInputFriends(typed);

    // The first 3,000 addresses belong to users; the first 2,000 users are contacts.
    auto *answer = new VProtocolMessage(VProtocolDef::APPL_USERDATA, 40);
    answer->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERCOUNT, uint(UserCount));
    for (int i = 0; i < UserCount; ++i) {
        answer->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_EMAIL, address(i));
        answer->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, uint(900000 + i));
        answer->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FIRSTNAME, QString());
        answer->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LASTNAME, QString());
    }
    QMetaObject::invokeMethod(controller, "checkIfUsersExistSucceeded", Qt::DirectConnection,
        Q_ARG(vorlyn::Request *, new AnswerRequest(answer)));
}

void prepareInvitations(benchmark::State &state)
{
    VInviteFriends *controller = VInviteFriends::Instance();
    for (auto _ : state)
        controller->prepareInvitations();
    if (controller->requestFriends().size() != UserCount - ContactCount
        || controller->mailFriends().size() != AddressCount - UserCount)
        state.SkipWithError("the invitations were sorted wrongly");
}
BENCHMARK(prepareInvitations)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void rawQuery(benchmark::State &state)
{
    const QByteArray file = QFile::encodeName(VDir::userdbDataPath(true) + QLatin1Char('/')
        + QLatin1String(UserId) + QStringLiteral(".userdb"));
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the store file did not open");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT c.id FROM communicationChannels c JOIN tags t ON t.localId = c.localId "
        "WHERE t.tag = 'contactlist' AND c.type = 10 AND (c.remove IS NULL OR c.remove = 0)",
        -1, &statement, nullptr);
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_reset(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows += sqlite3_column_bytes(statement, 0);
    }
    benchmark::DoNotOptimize(rows);
    if (rows == 0)
        state.SkipWithError("the query found no contacts");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(rawQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    if (!VBaseUserModel::initialize(QString::fromLatin1(UserId))) {
        std::fprintf(stderr, "The contact store did not open\n");
        return 1;
    }
    fillStoreAndLists();
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sortMs = reporter.realTime("prepareInvitations");
    const double rawMs = reporter.realTime("rawQuery");
    if (sortMs > 0 && rawMs > 0) {
        std::printf("sorting %d addresses over %d contacts: %.2f ms, one raw SQL query of the "
                    "contacts' messenger ids %.3f ms, ratio %.1f\n",
            AddressCount, ContactCount, sortMs, rawMs, sortMs / rawMs);
    }
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
