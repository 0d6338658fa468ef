// The result view of the contact search over 10,000 results: one page move (the page filter
// over all rows) and one paint of the shown page, against a plain QListView in the same grid
// whose QSortFilterProxyModel takes one fixed-string filter per move and whose cells are painted
// by QStyledItemDelegate. Prints the ratios.
#include "vorlynbench.h"
#include "vsearchcontactdialogview.h"

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

constexpr int RowCount = 10000;

QStandardItemModel *g_results = nullptr;
VSearchContactDialogView *g_view = nullptr;
QListView *g_reference = nullptr;
QSortFilterProxyModel *g_referenceProxy = nullptr;

void fillResults(QStandardItemModel *model)
{
    QPixmap picture(52, 52);
    picture.fill(Qt::darkCyan);
    for (int row = 0; row < RowCount; ++row) {
        auto *item = new QStandardItem(QStringLiteral("user %1").arg(row));
        item->setData(quint64(500000 + row), SearchResultFilterIdRole);
        item->setData(true, SearchResultValidRole);
        item->setData(QStringLiteral("user %1").arg(row), SearchResultNameRole);
        item->setData(QStringLiteral("%1").arg(500000 + row), SearchResultAccountsRole);
        item->setData(QStringLiteral("First Last %1").arg(row), SearchResultFullNameRole);
        item->setData(row % 70 + 1, SearchResultAgeRole);
        item->setData(row % 2 + 1, SearchResultGenderRole);
        item->setData(row % 8 + 1, SearchResultStatusRole);
        item->setData(true, SearchResultCanShowProfileRole);
        item->setData(row % 3 == 0, SearchResultCanAddRole);
        if (row % 4 == 0)
            item->setData(picture, SearchResultPictureRole);
        model->appendRow(item);
    }
}

void viewPageMove(benchmark::State &state)
{
    for (auto _ : state) {
        if (g_view->hasNextPage())
            g_view->nextPage();
        else
            g_view->firstPage();
    }
}
BENCHMARK(viewPageMove)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void referenceFilterMove(benchmark::State &state)
{
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % (RowCount / 9);
        g_referenceProxy->setFilterFixedString(QString::number(500000 + page * 9));
    }
}
BENCHMARK(referenceFilterMove)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void viewPaint(benchmark::State &state)
{
    g_view->firstPage();
    for (auto _ : state)
        g_view->viewport()->repaint();
}
BENCHMARK(viewPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void referencePaint(benchmark::State &state)
{
    // Ten cells shown, about one page of the result view.
    g_referenceProxy->setFilterFixedString(QStringLiteral("50000"));
    for (auto _ : state)
        g_reference->viewport()->repaint();
}
BENCHMARK(referencePaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);

    QStandardItemModel results;
    fillResults(&results);
    g_results = &results;

    VSearchContactDialogView view;
    view.setModel(&results);
    view.resize(view.sizeHint());
    view.show();
    g_view = &view;

    QListView reference;
    reference.setViewMode(QListView::IconMode);
    reference.setFlow(QListView::TopToBottom);
    reference.setWrapping(true);
    reference.setUniformItemSizes(true);
    reference.setGridSize(QSize(184, 96));
    reference.setItemDelegate(new QStyledItemDelegate(&reference));
    QSortFilterProxyModel proxy;
    proxy.setFilterRole(SearchResultFilterIdRole);
    proxy.setSourceModel(&results);
    reference.setModel(&proxy);
    reference.resize(view.sizeHint());
    reference.show();
    g_reference = &reference;
    g_referenceProxy = &proxy;
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double viewMove = reporter.realTime("viewPageMove");
    const double referenceMove = reporter.realTime("referenceFilterMove");
    const double viewPaintUs = reporter.realTime("viewPaint");
    const double referencePaintUs = reporter.realTime("referencePaint");
    if (viewMove > 0 && referenceMove > 0) {
        std::printf("page move over %d results: result view %.1f us, fixed-string proxy filter "
                    "%.1f us, ratio %.2f\n",
            RowCount, viewMove, referenceMove, viewMove / referenceMove);
    }
    if (viewPaintUs > 0 && referencePaintUs > 0) {
        std::printf("paint of one page of cards: result view %.1f us, QStyledItemDelegate "
                    "list %.1f us, ratio %.2f\n",
            viewPaintUs, referencePaintUs, viewPaintUs / referencePaintUs);
    }
    benchmark::Shutdown();
    return 0;
}
