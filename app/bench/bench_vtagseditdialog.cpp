// Opening the tags edit dialog over a store whose contacts carry 2,000 tags and moving all of
// them to the contact ("all to the right", through its arrow button), against the same work on
// plain texts: a QSet difference of the 2,000 texts and the contact's own, and the union. The
// store lives in a temporary home of its own.
#include "vbaseusermodel.h"
#include "vfont.h"
#include "vorlynbench.h"
#include "vtagseditdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int TagCount = 2000;
constexpr int OwnTagCount = 20;
VContact g_contact;
QStringList g_allTexts;
QStringList g_ownTexts;

void dialogAllToTheRight(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        VTagsEditDialog dialog(g_contact);
        dialog.findChild<QAbstractButton *>(QStringLiteral("m_arrowButtonAllToRight"))->click();
        state.PauseTiming();
        rows += dialog.findChild<QListView *>(QStringLiteral("m_rightListView"))
                    ->model()
                    ->rowCount();
        state.ResumeTiming();
    }
    state.counters["rightRows"]
        = benchmark::Counter(double(rows) / double(std::max<qint64>(1, state.iterations())));
}
BENCHMARK(dialogAllToTheRight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void setDifference(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        const QSet<QString> own(g_ownTexts.cbegin(), g_ownTexts.cend());
        QSet<QString> left(g_allTexts.cbegin(), g_allTexts.cend());
        left.subtract(own);
        QSet<QString> right = own;
        right.unite(left);
        left.clear();
        benchmark::DoNotOptimize(right);
        rows += right.size();
    }
    state.counters["rightRows"]
        = benchmark::Counter(double(rows) / double(std::max<qint64>(1, state.iterations())));
}
BENCHMARK(setDifference)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    // 200 contacts with 10 tags each; the contact itself carries 20 of them.
    const VContactList contacts
        = VBaseUserModel::createContactList(TagCount / 10, QStringLiteral("all"));
    for (int i = 0; i < TagCount; ++i) {
        const QString text = QStringLiteral("tag %1").arg(i, 4, 10, QLatin1Char('0'));
        g_allTexts << text;
        VBaseUserModel::addTag(contacts.at(i / 10), text, {});
    }
    g_contact = VBaseUserModel::createContact(QStringLiteral("Target"), QStringLiteral("all"));
    for (int i = 0; i < OwnTagCount; ++i) {
        g_ownTexts << g_allTexts.at(i * 97 % TagCount);
        g_contact.addTag(g_ownTexts.last());
    }
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dialogMs = reporter.realTime("dialogAllToTheRight");
    const double setMs = reporter.realTime("setDifference");
    if (dialogMs > 0 && setMs > 0) {
        std::printf("open and move all %d tags to the contact: dialog over the store %.2f ms, "
                    "QSet difference of the texts %.3f ms, ratio %.1f\n",
            TagCount, dialogMs, setMs, dialogMs / setMs);
    }
    benchmark::Shutdown();
    VBaseUserModel::cleanup();
    return 0;
}
