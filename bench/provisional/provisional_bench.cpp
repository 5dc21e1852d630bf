// Speed of the provisional-coordinate pages. Targets: choosing a point among 10^6 known points
// under 20 ms (one linear scan, no copy of the table); one ground opening or one resection,
// texts included, under 5 us; appending a solution linear in the list (all deviations change),
// 10^3 solutions under 1 ms each; the means report of 10^3 solutions under 1 ms.

#include "ortix/model/tables.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/provisional_reports.h"
#include "ortix/provisional/snellius.h"
#include "ortix/provisional/solution_list.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

// "P" and the number; built in two steps, which keeps GCC 12's -Wrestrict quiet.
std::string PointName(long long i) {
    std::string name = "P";
    name += std::to_string(i);
    return name;
}

// A table of known points with unique names; the point chosen is the middle one, and the scan
// still reads every row (the last matching row wins).
void BM_SelectOriginPoint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::TextGrid table = ortix::NewTable(ortix::kKnownPointTitles, count);
    for (int row = 1; row <= count; ++row) {
        const std::string name = PointName(row);
        const std::string_view cells[] = {name,       "5123.4567", "2345.6789",
                                          "123.4567", "0.00",      "456.789"};
        table.SetRow(row, cells);
    }
    ortix::GroundOpeningInputs in;
    in.originName = PointName(count / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ortix::SelectOriginPoint(table, in));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_SelectOriginPoint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RunGroundOpening(benchmark::State& state) {
    ortix::GroundOpeningInputs in;
    in.orientationName = "CAMPANILE";
    in.originName = "TRIG 12";
    in.orientationNorth = "5980.218";
    in.orientationEast = "1710.442";
    in.orientationReading = "222.1362";
    in.originNorth = "5612.734";
    in.originEast = "2801.115";
    in.originReading = "310.4738";
    for (auto _ : state) {
        in.side = "668.4478";
        ortix::SolutionList list;
        benchmark::DoNotOptimize(ortix::RunGroundOpening(in, list));
    }
}
BENCHMARK(BM_RunGroundOpening)->Unit(benchmark::kMicrosecond);

void BM_ComputeSnellius(benchmark::State& state) {
    const ortix::SnelliusInputs in{
        {"1200", "800", "399.5167"}, {"-100", "1100", "92.8401"}, {"-400", "-100", "207.4334"}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ortix::ComputeSnellius(in));
    }
}
BENCHMARK(BM_ComputeSnellius)->Unit(benchmark::kMicrosecond);

// The list grown to n solutions, one append at a time: n^2 / 2 deviations in all.
void BM_AppendSolutions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ortix::SolutionList list;
        for (int i = 0; i < count; ++i) {
            list.Append("O", "P", 5123.4 + i * 1e-4, 2345.7 - i * 1e-4);
        }
        benchmark::DoNotOptimize(list.xmedia());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_AppendSolutions)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MeansReport(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ortix::SolutionList list;
    for (int i = 0; i < count; ++i) {
        list.Append(PointName(i), "PILASTRO 3", 5123.4 + i * 1e-4, 2345.7);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string report = ortix::MeansReport(list);
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MeansReport)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
