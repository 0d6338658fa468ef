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
#include "vorlynbench.h"
#include "vsettings.h"

#include <QApplication>
#include <QListView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int ContactCount = 40;
constexpr int Changes = 1000;
constexpr int Burst = 20;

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

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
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
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double gathered = reporter.realTime("mainList");
    const double plain = reporter.realTime("plainListView");
    if (gathered > 0 && plain > 0)
        std::printf(
            "main list (gathered) / plain list view (per change): %.2f\n", gathered / plain);
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
