// ortix-cli as whole processes, as a surveyor runs it.
//
// A small station (10 known points) adjusted by `ortix-cli adjust` against the floor, a minimal
// C++ program that reads the same file and writes a text of the report's size (cli_floor.cpp):
// target at most 1.5 times the floor's time. The floor runs twice, writing plainly and saving
// as a report is saved (synced, renamed, the folder synced); the counters give both ratios, and
// every figure is of the child process (wall time, CPU time, and the peak memory from wait4).
//
// A batch of 10^3 and 10^4 small stations, `ortix-cli adjust ... -d OUT`, against a loop of as
// many `ortix-cli adjust FILE -o OUT/FILE.txt` processes over the same files, one after the
// other: targets at least 10 times faster than the loop, and 10 times the files at most 12
// times the time (compare the per-station times of the two sizes).
//
// A million rows: `adjust` of a station seen from 10^6 known points under 1.0 s and 300 MB, and
// `analyse` of the same file, as a listing and as JSON written to a file, under 1.5 s and 400 MB
// (whole processes; the peak memory is the child's).

#include "bench/cli/child_process.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A fresh folder for one benchmark under TMPDIR, removed at the end.
class BenchFolder {
  public:
    explicit BenchFolder(const char* name) {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/ortix-cli-bench-" +
                std::to_string(::getpid()) + "-" + name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A station at about (5000, 3000) seen from `points` known points 100 m to 2 km away: interior
// directions to all, exterior bearings to every second, sides to two in three, with errors of
// a few milligon and millimetres; the provisional point some centimetres off.
std::string StationFile(int points, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> bearing(0, 400);
    std::uniform_real_distribution<double> distance(100, 2000);
    std::normal_distribution<double> angleNoise(0, 0.0015);
    std::normal_distribution<double> lengthNoise(0, 0.004);
    const platform::FloatFormat f4("0.0000");
    const double north = 5000 + static_cast<double>(seed % 100);
    const double east = 3000;
    const double z = 137;
    std::string file =
        "S" + std::to_string(seed) + "," + f4(north + 0.12) + "," + f4(east - 0.09) + "\r\n";
    for (int i = 1; i <= points; ++i) {
        const double theta = bearing(rng);
        const double d = distance(rng);
        double r = theta - z + angleNoise(rng);
        r = r <= 0 ? r + 400 : r;
        double alpha = theta + 200 + angleNoise(rng);
        alpha = alpha >= 400 ? alpha - 400 : alpha;
        file += "P" + std::to_string(i) + "," + f4(north + d * ortix::CosGon(theta)) + "," +
                f4(east + d * ortix::SinGon(theta)) + "," + f4(r) + "," +
                (i % 2 == 0 ? f4(alpha) : "0.00") + "," +
                (i % 3 != 0 ? f4(d + lengthNoise(rng)) : "0.00") + "\r\n";
    }
    return file;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CliAdjustSmallStation(benchmark::State& state) {
    const BenchFolder folder("small");
    const std::string input = folder.File("s10.not");
    const std::string report = folder.File("s10.txt");
    platform::WriteFileAtomic(input, StationFile(10, 1));
    const std::vector<std::string> cli = {ORTIX_CLI_PATH, "adjust", input, "-o", report};
    if (!bench::RunChild(cli).ok) {
        state.SkipWithError("ortix-cli failed");
        return;
    }
    const std::string size = std::to_string(platform::ReadFileBytes(report).size());
    const std::vector<std::string> floor = {CLI_FLOOR_PATH, input, folder.File("floor.txt"), size};
    std::vector<std::string> floorSynced = floor;
    floorSynced.emplace_back("--sync");
    std::vector<double> wall, floorWall, floorSyncedWall, cpu, floorCpu;
    double peak = 0;
    for (auto _ : state) {
        const bench::ChildRun a = bench::RunChild(cli);
        const bench::ChildRun b = bench::RunChild(floor);
        const bench::ChildRun c = bench::RunChild(floorSynced);
        if (!a.ok || !b.ok || !c.ok) {
            state.SkipWithError("a child failed");
            break;
        }
        state.SetIterationTime(a.wallSeconds);
        wall.push_back(a.wallSeconds);
        floorWall.push_back(b.wallSeconds);
        floorSyncedWall.push_back(c.wallSeconds);
        cpu.push_back(a.cpuSeconds);
        floorCpu.push_back(b.cpuSeconds);
        peak = std::max(peak, a.peakMb);
    }
    state.counters["wall_ms"] = Median(wall) * 1e3;
    state.counters["floor_ms"] = Median(floorWall) * 1e3;
    state.counters["floor_synced_ms"] = Median(floorSyncedWall) * 1e3;
    state.counters["x_floor"] = Median(wall) / Median(floorWall);
    state.counters["x_floor_synced"] = Median(wall) / Median(floorSyncedWall);
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["floor_cpu_ms"] = Median(floorCpu) * 1e3;
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_CliAdjustSmallStation)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CliBatchAgainstALoopOfProcesses(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    const BenchFolder folder(("batch-" + std::to_string(stations)).c_str());
    std::filesystem::create_directories(folder.File("rilievi"));
    std::vector<std::string> inputs;
    for (int i = 0; i < stations; ++i) {
        inputs.push_back(folder.File("rilievi/s" + std::to_string(100000 + i) + ".not"));
        platform::WriteFileAtomic(inputs.back(), StationFile(10, static_cast<unsigned>(i)));
    }
    std::vector<std::string> batch = {ORTIX_CLI_PATH, "adjust", "-d", folder.File("lotto")};
    batch.insert(batch.end(), inputs.begin(), inputs.end());
    double loopSeconds = 0;
    double batchSeconds = 0;
    double batchCpu = 0;
    double peak = 0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunChild(batch);
        if (!run.ok) {
            state.SkipWithError("the batch failed");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        batchSeconds = run.wallSeconds;
        batchCpu = run.cpuSeconds;
        peak = run.peakMb;
        loopSeconds = 0;
        for (const std::string& input : inputs) {
            const std::string name = std::filesystem::path(input).stem().string();
            const bench::ChildRun one = bench::RunChild(
                {ORTIX_CLI_PATH, "adjust", input, "-o", folder.File("ciclo-" + name + ".txt")});
            if (!one.ok) {
                state.SkipWithError("a process of the loop failed");
                return;
            }
            loopSeconds += one.wallSeconds;
        }
    }
    state.counters["batch_s"] = batchSeconds;
    state.counters["batch_cpu_s"] = batchCpu;
    state.counters["loop_s"] = loopSeconds;
    state.counters["x_loop"] = batchSeconds > 0 ? loopSeconds / batchSeconds : 0;
    state.counters["us_per_station"] = batchSeconds / stations * 1e6;
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_CliBatchAgainstALoopOfProcesses)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One command over a station of 10^6 known points, its standard output into a file; the
// counters give the child's wall and CPU time, its peak memory, and whether both targets hold.
void RunMillionRows(benchmark::State& state, const std::vector<std::string>& options,
                    bool toStdout, double targetSeconds, double targetMb) {
    static const BenchFolder folder("million");
    const std::string input = folder.File("m.not");
    if (!std::filesystem::exists(input)) {
        platform::WriteFileAtomic(input, StationFile(1000000, 7));
    }
    const std::string output = folder.File("m.out");
    std::vector<std::string> cli = {ORTIX_CLI_PATH};
    cli.insert(cli.end(), options.begin(), options.end());
    cli.push_back(input);
    if (!toStdout) {
        cli.insert(cli.end(), {"-o", output});
    }
    std::vector<double> wall, cpu;
    double peak = 0;
    for (auto _ : state) {
        // The last run's output goes before the child starts: freeing its hundreds of
        // megabytes is no part of this run's time.
        std::filesystem::remove(output);
        const bench::ChildRun run = bench::RunChild(cli, toStdout ? output : "/dev/null");
        if (!run.ok) {
            state.SkipWithError("ortix-cli failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall.push_back(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakMb);
    }
    state.counters["wall_ms"] = Median(wall) * 1e3;
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["peak_rss_MB"] = peak;
    state.counters["output_MB"] =
        static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
    state.counters["meets_target"] = Median(wall) < targetSeconds && peak < targetMb ? 1 : 0;
}

void BM_CliAdjustMillionRows(benchmark::State& state) {
    RunMillionRows(state, {"adjust"}, false, 1.0, 300);
}
BENCHMARK(BM_CliAdjustMillionRows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CliAnalyseListingMillionRows(benchmark::State& state) {
    RunMillionRows(state, {"analyse"}, true, 1.5, 400);
}
BENCHMARK(BM_CliAnalyseListingMillionRows)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CliAnalyseJsonMillionRows(benchmark::State& state) {
    RunMillionRows(state, {"analyse", "--json"}, true, 1.5, 400);
}
BENCHMARK(BM_CliAnalyseJsonMillionRows)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
