// The weighted, iterated analysis of a station with 10^3 to 10^6 known points, its statistics
// and the m0 without each observation included (target: 10^5 points under 2 s; the closed form
// keeps it linear, where re-adjusting without each observation would cost n analyses); the
// analysis read from the known-points table; the listing, the JSON object's texts and the plot's
// display list of 10^5 points.

#include "ortix/analysis/analysis.h"
#include "ortix/analysis/analysis_texts.h"
#include "ortix/analysis/station_plot.h"
#include "ortix/model/tables.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// A station at (5000, 3000) with known points 100 m to 2 km away, orientation 137 gon: every
// point an interior direction, every second one an exterior bearing, two in three a side, with
// noise of a few cc and millimetres; the provisional position half a metre off.
struct Station {
    ortix::StationInput station{"100", "5000.3500", "2999.6200"};
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
};

Station MakeStation(int rows) {
    Station s;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> bearing(0, 400);
    std::uniform_real_distribution<double> distance(100, 2000);
    std::normal_distribution<double> angleNoise(0, 0.0008);
    std::normal_distribution<double> lengthNoise(0, 0.004);
    const platform::FloatFormat f4("0.0000");
    const platform::FloatFormat f5("0.00000");
    const double north = 5000;
    const double east = 3000;
    const double z = 137;
    s.knownPoints.SetRowCount(rows + 1);
    for (int i = 1; i <= rows; ++i) {
        const double theta = bearing(rng);
        const double d = distance(rng);
        const double qn = north + d * ortix::CosGon(theta);
        const double qe = east + d * ortix::SinGon(theta);
        double r = theta - z + angleNoise(rng);
        r = r <= 0 ? r + 400 : r;
        double alpha = theta + 200 + angleNoise(rng);
        alpha = alpha >= 400 ? alpha - 400 : alpha;
        const std::string cells[] = {"P" + std::to_string(i),
                                     f4(qn),
                                     f4(qe),
                                     f5(r),
                                     i % 2 == 0 ? f5(alpha) : "0.00",
                                     i % 3 != 0 ? f4(d + lengthNoise(rng)) : "0.00"};
        for (int col = 0; col < 6; ++col) {
            s.knownPoints.SetCell(col, i, cells[col]);
        }
    }
    return s;
}

void BM_Analyse(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const ortix::AnalysisInput input = ortix::ReadAnalysisInput(s.knownPoints, s.station);
    const ortix::AnalysisOptions options;
    ortix::Analysis an;
    for (auto _ : state) {
        an = ortix::Analyse(input.survey, input.north0, input.east0, options);
        benchmark::DoNotOptimize(an.north);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<int64_t>(input.survey.observations.size()));
    state.counters["observations"] = static_cast<double>(input.survey.observations.size());
    state.counters["iterations"] = an.iterations;
    state.counters["m0"] = an.m0Aposteriori;
}
BENCHMARK(BM_Analyse)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// As ortix-cli analyse and the dialog run it: from the table's texts.
void BM_AnalyseTable(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const ortix::AnalysisOptions options;
    for (auto _ : state) {
        const ortix::Analysis an = ortix::AnalyseTable(s.knownPoints, s.station, options);
        benchmark::DoNotOptimize(an.north);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyseTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalysisListing(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const ortix::Analysis an = ortix::AnalyseTable(s.knownPoints, s.station, {});
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string listing = ortix::AnalysisListing(an, {}, "100");
        size = listing.size();
        benchmark::DoNotOptimize(listing.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_AnalysisListing)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlotStation(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const ortix::Analysis an = ortix::AnalyseTable(s.knownPoints, s.station, {});
    for (auto _ : state) {
        const ortix::StationPlot plot = ortix::PlotStation(an, "100");
        benchmark::DoNotOptimize(plot.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotStation)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
