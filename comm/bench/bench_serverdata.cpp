// Cost of the server table and map formats: writing and reading result sets of 1,000 to 10,000
// rows of 5 columns, and parsing data maps of 100 to 1,000 entries. Items processed are cells
// (entries for the map), so the report shows the time per cell; the complexity fit shows
// whether the cost grows linearly with the row count.
#include "vserverdatamap.h"
#include "vserverdataresultset.h"

#include <benchmark/benchmark.h>

using namespace vorlyn;

namespace {

constexpr int kColumns = 5;

VServerDataResultSet table(int rows)
{
    VServerDataResultSet set;
    set.AssignFrom({ "ID", "CAPTION", "ISOCODE", "VERSION", "COMMENT" }, rows);
    for (int row = 0; row < rows; ++row) {
        set.__setXY(0, row, QByteArray::number(row));
        set.__setXY(1, row, "Caption of row " + QByteArray::number(row));
        set.__setXY(2, row, "DE");
        set.__setXY(3, row, QByteArray::number(row * 7));
        set.__setXY(4, row, QByteArray(40, 'c'));
    }
    return set;
}

void BM_ResultSetWrite(benchmark::State &state)
{
    const VServerDataResultSet set = table(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(set.AsString());
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResultSetWrite)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_ResultSetRead(benchmark::State &state)
{
    const QByteArray bytes = table(int(state.range(0))).AsString();
    for (auto _ : state) {
        VServerDataResultSet set;
        benchmark::DoNotOptimize(set.AssignFromString(bytes));
        for (set.first(); set.neof(); set.next())
            benchmark::DoNotOptimize(set.value(QStringLiteral("CAPTION"), true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResultSetRead)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_DataMapParse(benchmark::State &state)
{
    VServerDataMap map;
    for (int i = 0; i < state.range(0); ++i)
        map.insert(QStringLiteral("KEY_%1").arg(i), QStringLiteral("value number %1").arg(i), true);
    const std::string block = map.AsBinary(false);
    for (auto _ : state) {
        VServerDataMap parsed(block);
        benchmark::DoNotOptimize(parsed.isValid());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DataMapParse)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
