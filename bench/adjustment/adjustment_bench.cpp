// The adjustment of 10 to 10^6 known-point rows, texts included (target: linear, 10^6 rows under
// 1 s); loading a known-points file of 10^6 lines and writing the report of 10^5 rows
// (targets: >= 100 MB/s each).

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/adjustment_report.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string BenchFile(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/ortix-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// A station at (5000, 3000) with known points 100 m to 2 km away, orientation 137 gon: every
// point an interior direction, every second one an exterior bearing, two in three a side, with
// noise of a few milligon and millimetres.
struct Station {
    ortix::StationInput station{"100", "5000.1200", "2999.9100"};
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
};

Station MakeStation(int rows) {
    Station s;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> bearing(0, 400);
    std::uniform_real_distribution<double> distance(100, 2000);
    std::normal_distribution<double> angleNoise(0, 0.0015);
    std::normal_distribution<double> lengthNoise(0, 0.004);
    const platform::FloatFormat f4("0.0000");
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
        std::string name = "P";
        name += std::to_string(i);
        const std::string cells[] = {name,
                                     f4(qn),
                                     f4(qe),
                                     f4(r),
                                     i % 2 == 0 ? f4(alpha) : "0.00",
                                     i % 3 != 0 ? f4(d + lengthNoise(rng)) : "0.00"};
        for (int col = 0; col < 6; ++col) {
            s.knownPoints.SetCell(col, i, cells[col]);
        }
    }
    return s;
}

// "Calcola" pressed again on the same page: the display holds the grids of the last run.
void BM_RunAdjustment(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Station s = MakeStation(rows);
    ortix::AdjustmentTexts display = ortix::NewAdjustmentTexts();
    ortix::RunAdjustment(s.knownPoints, s.station, display);
    for (auto _ : state) {
        ortix::RunAdjustment(s.knownPoints, s.station, display);
        benchmark::DoNotOptimize(display.north.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["matrix_rows"] = display.equations.RowCount() - 1;
}
BENCHMARK(BM_RunAdjustment)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first run on a new page (as ortix-cli runs it): every cell of the grids is new memory.
void BM_RunAdjustmentFirstRun(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Station s = MakeStation(rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto display = std::make_unique<ortix::AdjustmentTexts>(ortix::NewAdjustmentTexts());
        state.ResumeTiming();
        ortix::RunAdjustment(s.knownPoints, s.station, *display);
        benchmark::DoNotOptimize(display->north.data());
        state.PauseTiming();
        display.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RunAdjustmentFirstRun)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadKnownPoints(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Station s = MakeStation(rows);
    const std::string bytes = ortix::FormatKnownPoints(s.station, s.knownPoints);
    const std::string path = BenchFile("load.not");
    platform::WriteFileAtomic(path, bytes);
    ortix::StationInput station;
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
    for (auto _ : state) {
        ortix::LoadKnownPoints(path, station, knownPoints);
        benchmark::DoNotOptimize(knownPoints.Cell(0, 1).data());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadKnownPoints)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader `ortix-cli adjust` uses, from the file's bytes in memory straight to the survey's
// numbers, on a file of over 100 MB (target: 400 MB/s or more).
void BM_ParseKnownPointsSurvey(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const std::string bytes = ortix::FormatKnownPoints(s.station, s.knownPoints);
    for (auto _ : state) {
        ortix::StationInput station;
        const ortix::Survey survey = ortix::ParseKnownPointsSurvey(bytes, station);
        benchmark::DoNotOptimize(survey.points.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseKnownPointsSurvey)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same reader on a given number of threads (the second argument): 1 reads the lines in one
// piece on the calling thread.
void BM_ParseKnownPointsSurveyJobs(benchmark::State& state) {
    const Station s = MakeStation(static_cast<int>(state.range(0)));
    const std::string bytes = ortix::FormatKnownPoints(s.station, s.knownPoints);
    const auto jobs = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        ortix::StationInput station;
        const ortix::Survey survey =
            ortix::ParseKnownPointsSurvey(bytes, station, jobs, size_t{512} << 10);
        benchmark::DoNotOptimize(survey.points.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseKnownPointsSurveyJobs)
    ->Args({2000000, 1})
    ->Args({2000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SaveKnownPoints(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Station s = MakeStation(rows);
    const std::string path = BenchFile("save.not");
    size_t size = 0;
    for (auto _ : state) {
        ortix::SaveKnownPoints(path, s.station, s.knownPoints);
        size = ortix::FormatKnownPoints(s.station, s.knownPoints).size();
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_SaveKnownPoints)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report's bytes in memory, and the report written to a file (with its sync to disk).
void ReportBench(benchmark::State& state, bool toFile) {
    const int rows = static_cast<int>(state.range(0));
    Station s = MakeStation(rows);
    ortix::AdjustmentTexts display = ortix::NewAdjustmentTexts();
    ortix::RunAdjustment(s.knownPoints, s.station, display);
    const std::string path = BenchFile("report.txt");
    const std::string title(ortix::kTitleText);
    const std::string version(ortix::kVersionText);
    size_t size = 0;
    for (auto _ : state) {
        if (toFile) {
            ortix::WriteAdjustmentReportFile(path, title, version, s.station, s.knownPoints,
                                             display);
        } else {
            const std::string bytes =
                ortix::BuildAdjustmentReport(title, version, s.station, s.knownPoints, display);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    size = ortix::BuildAdjustmentReport(title, version, s.station, s.knownPoints, display).size();
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
    state.counters["report_MB"] = static_cast<double>(size) / 1e6;
}

void BM_BuildAdjustmentReport(benchmark::State& state) {
    ReportBench(state, false);
}
BENCHMARK(BM_BuildAdjustmentReport)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteAdjustmentReport(benchmark::State& state) {
    ReportBench(state, true);
}
BENCHMARK(BM_WriteAdjustmentReport)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole process of "ortix-cli adjust" on a file of 10^6 known points, report to a file:
// start, load, adjustment, report streamed into its file. CPU time and peak memory of the child
// (targets: 1.5 s, 400 MB).
void BM_CliAdjustProcess(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string input = BenchFile("cli.not");
    const std::string report = BenchFile("cli.txt");
    // The file is made in a child process: a spawned program's peak memory counts that of the
    // process that spawned it, which must stay small.
    const pid_t maker = fork();
    if (maker == 0) {
        const Station s = MakeStation(rows);
        platform::WriteFileAtomic(input, ortix::FormatKnownPoints(s.station, s.knownPoints));
        _exit(0);
    }
    int made = -1;
    if (maker < 0 || waitpid(maker, &made, 0) != maker || !WIFEXITED(made) ||
        WEXITSTATUS(made) != 0) {
        state.SkipWithError("the input file could not be made");
        return;
    }
    std::string cli = ORTIX_CLI_PATH;
    std::string adjust = "adjust";
    std::string in = input;
    std::string dashO = "-o";
    std::string out = report;
    char* argv[] = {cli.data(), adjust.data(), in.data(), dashO.data(), out.data(), nullptr};
    double cpuSeconds = 0;
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        int status = -1;
        rusage usage{};
        if (posix_spawn(&pid, cli.c_str(), nullptr, nullptr, argv, environ) != 0 ||
            wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("ortix-cli failed");
            break;
        }
        cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        peakKb = usage.ru_maxrss;
    }
    std::remove(input.c_str());
    std::remove(report.c_str());
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_CliAdjustProcess)
    ->Arg(1000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
