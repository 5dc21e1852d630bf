// The survey from a station end to end, as ortix-cli points runs it: a GSI-16 field book of one
// set-up (five known points read in two faces, then n detail points read once) and a coordinate
// list read from files, the set-up chosen and reduced, the station adjusted with its height,
// every point computed with its precision, and the points written as CSV. At 10^4, 10^5 and 10^6
// points, to show that the time grows linearly; the target is 10^5 points under 0.5 s. Reported
// in points per second.

#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/model/tables.h"
#include "ortix/station/point_exports.h"
#include "ortix/station/station_survey.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGonPerRad = 200 / kPi;

// A GSI-16 word: index, information, sign, 16 characters.
void Word(std::string& out, const char* wiInfo, double value, int decimals) {
    const auto n =
        static_cast<std::uint64_t>(std::llround(std::fabs(value) * std::pow(10, decimals)));
    std::string digits = std::to_string(n);
    out += wiInfo;
    out += value < 0 ? '-' : '+';
    out.append(16 - digits.size(), '0');
    out += digits;
    out += ' ';
}

void Name(std::string& out, long long block, const std::string& name) {
    std::string number = std::to_string(block % 10000);
    out += "*11";
    out.append(4 - number.size(), '0');
    out += number;
    out += '+';
    out.append(16 - name.size(), '0');
    out += name;
    out += ' ';
}

struct Files {
    std::string book;
    std::string list;
};

// The station at (1000, 2000), height 100, instrument height 1.5, orientation 37.1234 gon; the
// readings exact to the book's digits.
Files WriteFiles(const std::string& folder, long long points) {
    const double n0 = 1000, e0 = 2000, h0 = 100, hi = 1.5, z = 37.1234, ht = 1.3;
    std::string book;
    book.reserve(static_cast<std::size_t>(points) * 110 + 1000);
    long long block = 1;
    Name(book, block++, "ST1");
    Word(book, "88...8", hi, 5);
    book += "\r\n";
    std::string list;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> offset(-150, 150);
    std::uniform_real_distribution<double> rise(-3, 3);
    const auto sight = [&](const std::string& name, double n, double e, double h, int face) {
        const double d = std::hypot(n - n0, e - e0);
        double hz = std::atan2(e - e0, n - n0) * kGonPerRad - z;
        hz = std::fmod(hz + 800, 400);
        const double v =
            std::atan2(d, h - h0 - hi + ht - 0.87 * d * d / (2 * 6378000.0)) * kGonPerRad;
        Name(book, block++, name);
        Word(book, "21.022", face == 1 ? hz : std::fmod(hz + 200, 400), 5);
        Word(book, "22.022", face == 1 ? v : 400 - v, 5);
        Word(book, "31...8", d / std::sin(v / kGonPerRad), 5);
        Word(book, "87...8", ht, 5);
        book += "71....+000000000000MURO \r\n";
    };
    const double known[5][3] = {{1150, 2080, 105.23},
                                {1020, 2210, 98.41},
                                {830, 2050, 96.12},
                                {940, 1850, 102.87},
                                {1210, 1890, 110.45}};
    for (int face = 1; face <= 2; ++face) {
        for (int k = 0; k < 5; ++k) {
            sight("K" + std::to_string(k + 1), known[k][0], known[k][1], known[k][2], face);
        }
    }
    for (int k = 0; k < 5; ++k) {
        list += "K" + std::to_string(k + 1) + "," + std::to_string(known[k][1]) + "," +
                std::to_string(known[k][0]) + "," + std::to_string(known[k][2]) + ",noto\r\n";
    }
    for (long long i = 0; i < points; ++i) {
        sight("P" + std::to_string(i), n0 + offset(rng), e0 + offset(rng), h0 + rise(rng), 1);
    }
    Files files{folder + "/rilievo.gsi", folder + "/noti.asp"};
    platform::WriteFileAtomic(files.book, book);
    platform::WriteFileAtomic(files.list, list);
    return files;
}

void BM_FieldBookToCsv(benchmark::State& state) {
    const long long points = state.range(0);
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("station-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    const Files files = WriteFiles(folder, points);
    const std::string csv = folder + "/punti.csv";
    std::size_t written = 0;
    for (auto _ : state) {
        const std::optional<ortix::FieldBookFile> file = ortix::LoadFieldBookFile(files.book);
        const ortix::FieldBook& book = file->Book();
        const ortix::StationSetup& setup = book.setups[ortix::ChooseSetup(book, {})];
        const ortix::ReducedSetup reduced = ortix::ReduceSetup(setup);
        platform::TextGrid list = ortix::NewTable(ortix::kCoordinateTitles, 0);
        ortix::LoadCoordinates(files.list, list);
        const ortix::StationSurvey survey = ortix::SurveyFromStation(setup, reduced, "", list, {});
        ortix::WritePointsFile(csv, ortix::PointFileFormat::Csv, survey.points);
        written = survey.points.size();
    }
    if (written != static_cast<std::size_t>(points)) {
        state.SkipWithError("not every point was computed");
    }
    state.SetItemsProcessed(state.iterations() * points);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FieldBookToCsv)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
