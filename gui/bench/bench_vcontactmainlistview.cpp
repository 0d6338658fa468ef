// 1,000 status changes in bursts of 20 on the main contact list, against a plain QListView that
// repaints per change: the repaints of the viewport and the time of both are printed, and the
// ratio of the times at the end. The gathering interval is 0 here, so that the waiting for the
// gathering timer is not measured; a burst is still repainted once. The store lives in a
// temporary home of its own.
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactmainlistdelegate.h"
#include "vcontactmainlistview.h"
#include "vfont.h"
#include "vsettings.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int ContactCount = 40;
constexpr int Changes = 1000;
constexpr int Burst = 20;
double g_mainNanoseconds = 0;
double g_plainNanoseconds = 0;

// Counts the paint events of a viewport.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A status change of one row, as the model reports it for the store's change signal.
void statusChanged(VAbstractContactModel *model, int row)
{
    model->setLastValueChangedRoleSet({ Vo::StatusRole });
    const QModelIndex index = model->index(row, 0);
    emit model->dataChanged(index, index);
}

void mainList(benchmark::State &state)
{
    VContactMainListView view;
    view.resize(300, 800);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    auto *model = qobject_cast<VAbstractContactModel *>(view.model());
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (auto _ : state) {
        for (int change = 0; change < Changes; change += Burst) {
            for (int i = 0; i < Burst; ++i)
                statusChanged(model, (change + i) % ContactCount);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    }
    state.counters["repaints"] = benchmark::Counter(
        double(counter.paints) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(mainList)->Unit(benchmark::kMillisecond);

void plainListView(benchmark::State &state)
{
    // The same model and rows as the main list; only the repaint per change differs.
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    model.setPersistentTagList({ QStringLiteral("contactlist") });
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(new VContactMainListDelegate(&view));
    view.resize(300, 800);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (auto _ : state) {
        for (int change = 0; change < Changes; ++change) {
            statusChanged(&model, change % ContactCount);
            QCoreApplication::processEvents();
        }
    }
    state.counters["repaints"] = benchmark::Counter(
        double(counter.paints) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(plainListView)->Unit(benchmark::kMillisecond);

// Collects the time per iteration of both benchmarks for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.benchmark_name() == "mainList")
                g_mainNanoseconds = run.GetAdjustedRealTime();
            else if (run.benchmark_name() == "plainListView")
                g_plainNanoseconds = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/run")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    VFont::init();
    VBaseUserModel::initialize(QStringLiteral("31338"));
    {
        VSettings(QStringLiteral("contactlist"), UserScope).setValue(QStringLiteral("sorting"), 0);
        const VContactList contacts
            = VBaseUserModel::createContactList(ContactCount, QStringLiteral("all"));
        QList<VCommunicationChannel> channels;
        for (const VContact &contact : contacts) {
            VCommunicationChannel channel;
            channel.setContact(contact);
            channel.setType(Vo::VorlynRovedavov);
            channel.setId(QString::number(200000 + contact.toLocalId()));
            channel.setAccountId(QStringLiteral("default"));
            channel.setStatus(Vo::ChannelOnline);
            channel.setDefault(Vo::DefaultChannel);
            channels << channel;
        }
        VBaseUserModel::addOrUpdateCommunicationChannelList(channels);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("contactlist"), {});
    }
    VContactMainListView::setDeferredRepaintInterval(0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_mainNanoseconds > 0 && g_plainNanoseconds > 0)
        std::printf("main list (gathered) / plain list view (per change): %.2f\n",
            g_mainNanoseconds / g_plainNanoseconds);
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
