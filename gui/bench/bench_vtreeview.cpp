// A tree of 10,000 rows (100 branches of 99 children, every branch expanded): the recursive
// count of visible rows behind the fitted size hint, and a size-hint pass of the tree's
// delegate over every visible row.
#include "vtreeview.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

using vorlyn::VTreeView;

namespace {

struct BenchTree
{
    BenchTree()
    {
        for (int branch = 0; branch < 100; ++branch) {
            auto *item = new QStandardItem(QStringLiteral("Branch %1").arg(branch));
            for (int child = 0; child < 99; ++child)
                item->appendRow(
                    new QStandardItem(QStringLiteral("Leaf %1.%2").arg(branch).arg(child)));
            model.appendRow(item);
        }
        view.setModel(&model);
        view.expandAll();
        view.setFitSizeHintAtContent(true);
    }
    QStandardItemModel model;
    VTreeView view;
};

void visibleRowCount(benchmark::State &state)
{
    BenchTree tree;
    for (auto _ : state) {
        // The timer's slot: counts the visible rows and stores the fitted size hint.
        QMetaObject::invokeMethod(&tree.view, "soonSizeHintAdaptionTimerTimeout");
        benchmark::DoNotOptimize(tree.view.sizeHint());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(visibleRowCount)->Unit(benchmark::kMillisecond);

void sizeHintPass(benchmark::State &state)
{
    BenchTree tree;
    QAbstractItemDelegate *delegate = tree.view.itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(&tree.view);
    QList<QModelIndex> rows;
    for (int branch = 0; branch < 100; ++branch) {
        const QModelIndex parent = tree.model.index(branch, 0);
        rows << parent;
        for (int child = 0; child < 99; ++child)
            rows << tree.model.index(child, 0, parent);
    }
    for (auto _ : state) {
        int height = 0;
        for (const QModelIndex &index : std::as_const(rows))
            height += delegate->sizeHint(option, index).height();
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(sizeHintPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
