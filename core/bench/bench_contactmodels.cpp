// The contact models under a synchronizer-sized batch: 1,000 contacts written with nicknames,
// tags and channels while a live dynamic list model or tree model watches the store. Counts
// the recomputations the batch starts (each one a layout change in the GUI thread) and the
// CPU time the GUI thread spends, writes and applied results together. Beside it, sortByRole
// over 2,000 contacts.

#include "vbaseusermodel.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactdynamictreemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace vorlyn;

namespace {

int g_userId = 20000;

double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// Writes the batch as the synchronizer does: bulk writes with its sender id.
void writeBatch(int count)
{
    const VContactList contacts = VBaseUserModel::createContactList(
        count, QStringLiteral("all"), VBaseUserModel::Synchronizer);
    VBaseUserModel::ValueMap values;
    QList<VCommunicationChannel> channels;
    for (const VContact &contact : contacts) {
        const int id = contact.toLocalId();
        values.insert(
            { contact, Vo::NicknameRole }, QStringLiteral("nick%1").arg((id * 7919) % 100003));
        values.insert({ contact, Vo::ForenameRole }, QStringLiteral("first%1").arg(id));
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(Vo::VorlynRovedavov);
        channel.setId(QString::number(100000 + id));
        channel.setAccountId(VBaseUserModel::currentUserVorlynId());
        channel.setStatus(id % 3 ? Vo::ChannelOffline : Vo::ChannelOnline);
        channel.setDefault(Vo::DefaultChannel);
        channels << channel;
    }
    VBaseUserModel::setGlobalValue(values, VBaseUserModel::Synchronizer);
    VBaseUserModel::addTagByContactList(
        contacts, QStringLiteral("contactlist"), {}, VBaseUserModel::Synchronizer);
    VBaseUserModel::addTagByContactList(
        contacts.mid(0, count / 2), QStringLiteral("friends"), {}, VBaseUserModel::Synchronizer);
    VBaseUserModel::addOrUpdateCommunicationChannelList(channels, VBaseUserModel::Synchronizer);
}

// Runs the event loop until no layout change came for 300 ms.
void settle(const int &layouts)
{
    QElapsedTimer quiet;
    int seen = layouts;
    quiet.start();
    while (quiet.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (layouts != seen) {
            seen = layouts;
            quiet.restart();
        }
    }
}

void BM_SynchronizerBatch(benchmark::State &state)
{
    const bool tree = state.range(0) == 1;
    double recomputes = 0;
    double guiMilliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VBaseUserModel::cleanup();
        VBaseUserModel::initialize(QString::number(++g_userId));
        std::unique_ptr<VAbstractContactDynamicModel> model;
        if (tree) {
            auto *treeModel = new VContactDynamicTreeModel(nullptr, Vo::SortByNickname);
            model.reset(treeModel);
        } else {
            model.reset(new VContactDynamicListModel(nullptr, Vo::SortByNickname));
        }
        int layouts = 0;
        QObject::connect(
            model.get(), &QAbstractItemModel::layoutChanged, [&layouts] { ++layouts; });
        if (tree) {
            static_cast<VContactDynamicTreeModel *>(model.get())->addTag(QStringLiteral("friends"));
            settle(layouts);
        }
        layouts = 0;
        state.ResumeTiming();

        const double cpuStart = threadCpuMilliseconds();
        writeBatch(1000);
        settle(layouts);
        guiMilliseconds += threadCpuMilliseconds() - cpuStart;
        recomputes += layouts;
        benchmark::DoNotOptimize(model->rowCount());

        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["recomputes"]
        = benchmark::Counter(recomputes, benchmark::Counter::kAvgIterations);
    state.counters["gui_cpu_ms"]
        = benchmark::Counter(guiMilliseconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SynchronizerBatch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("tree")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SortByRole(benchmark::State &state)
{
    VBaseUserModel::cleanup();
    VBaseUserModel::initialize(QString::number(++g_userId));
    const VContactList contacts
        = VBaseUserModel::createContactList(int(state.range(0)), QStringLiteral("all"));
    VBaseUserModel::ValueMap values;
    for (const VContact &contact : contacts)
        values.insert({ contact, Vo::NicknameRole },
            QStringLiteral("nick%1").arg((contact.toLocalId() * 7919) % 100003));
    VBaseUserModel::setGlobalValue(values);
    for (auto _ : state)
        benchmark::DoNotOptimize(contacts.sortByRole(Vo::NicknameRole));
}

BENCHMARK(BM_SortByRole)->Arg(2000)->ArgName("contacts")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The stores live in a temporary home of their own, never in the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    VBaseUserModel::setEventPassInterval(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    VBaseUserModel::cleanup();
    benchmark::Shutdown();
    return 0;
}
