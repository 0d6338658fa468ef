// Painting in the Heron style with the real skin packs: the contact-list background of a
// 300 x 800 widget, whole and with a small repaint area (one 300 x 24 row band in the middle),
// plain and tranquil; and a complete paint of a 30-row list view, without and with selected rows.
#include "vlistview.h"
#include "vpalette.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOption>

#include <benchmark/benchmark.h>

using vorlyn::VListView;
using vorlyn::VStyle;

namespace {

const QSize BenchHeron_BackgroundSize(300, 800);

void contactListBackground(
    benchmark::State &state, VStyle::VStylePrimitiveElement element, const QRect &repaintArea)
{
    QWidget widget;
    widget.resize(BenchHeron_BackgroundSize);
    QImage target(BenchHeron_BackgroundSize, QImage::Format_ARGB32_Premultiplied);
    const QRgb untouched = qRgba(1, 2, 3, 255);
    target.fill(untouched);
    QPainter painter(&target);
    QStyleOption option;
    option.initFrom(&widget);
    // The element is laid out over the whole widget; only the option's rectangle is painted.
    option.state |= QStyle::State_Mini;
    option.rect = repaintArea;
    QStyle *style = QApplication::style();
    // A run that paints nothing, or outside the repaint area, measures nothing.
    style->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, &widget);
    if (target.pixel(repaintArea.center()) == untouched
        || (repaintArea.top() > 0 && target.pixel(0, 0) != untouched)) {
        state.SkipWithError("the background was not painted where asked");
        return;
    }
    for (auto _ : state)
        style->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, &widget);
    state.SetItemsProcessed(state.iterations());
}

void BM_ContactListBackWhole(benchmark::State &state)
{
    contactListBackground(
        state, VStyle::VPE_ContactListBack, QRect(QPoint(0, 0), BenchHeron_BackgroundSize));
}
BENCHMARK(BM_ContactListBackWhole)->Unit(benchmark::kMicrosecond);

void BM_ContactListBackSmallClip(benchmark::State &state)
{
    contactListBackground(state, VStyle::VPE_ContactListBack, QRect(0, 388, 300, 24));
}
BENCHMARK(BM_ContactListBackSmallClip)->Unit(benchmark::kMicrosecond);

void BM_ContactListBackTranquilWhole(benchmark::State &state)
{
    contactListBackground(
        state, VStyle::VPE_ContactListBackT, QRect(QPoint(0, 0), BenchHeron_BackgroundSize));
}
BENCHMARK(BM_ContactListBackTranquilWhole)->Unit(benchmark::kMicrosecond);

void BM_ContactListBackTranquilSmallClip(benchmark::State &state)
{
    contactListBackground(state, VStyle::VPE_ContactListBackT, QRect(0, 388, 300, 24));
}
BENCHMARK(BM_ContactListBackTranquilSmallClip)->Unit(benchmark::kMicrosecond);

// A list view of 30 contacts with a status picture each, tall enough to show every row.
void itemView(benchmark::State &state, int selectedRows)
{
    QStandardItemModel model;
    QPixmap status(16, 16);
    status.fill(QColor(60, 180, 75));
    for (int row = 0; row < 30; ++row)
        model.appendRow(new QStandardItem(QIcon(status), QStringLiteral("Contact %1").arg(row)));
    VListView view;
    view.setModel(&model);
    view.resize(300, 30 * 24 + 10);
    for (int row = 0; row < selectedRows; ++row)
        view.selectionModel()->select(model.index(row * 3, 0), QItemSelectionModel::Select);
    view.show();
    QApplication::processEvents();
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

void BM_ListView30Rows(benchmark::State &state)
{
    itemView(state, 0);
}
BENCHMARK(BM_ListView30Rows)->Unit(benchmark::kMicrosecond);

void BM_ListView30RowsTenSelected(benchmark::State &state)
{
    itemView(state, 10);
}
BENCHMARK(BM_ListView30RowsTenSelected)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmarks live apart from the program: load the packs from the build's skins folder.
    for (const char *pack :
        { "flags", "main", "piemenu", "slideshow", "widget", "customize", "design" })
        VStyle::ensureResourceFileIsLoaded(
            QStringLiteral(VORLYN_SKINS_DIR "/heron/%1.res").arg(QLatin1String(pack)));
    VStyle::init(QStringLiteral("heron"));
    vorlyn::VPalette::changeUsersChoice(QColor(40, 110, 200));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
