// Throughput of the field-book readers on generated books of about 100 MB, from the file's bytes
// in memory (as a read leaves them) to the model of set-ups and sights, the split into lines
// included (target: 400 MB/s or more), and of the reduction of a set-up of two faces and rounds.
// Reported in bytes (MB/s) and sights per second.

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A letter and a number, "P12"; built in two steps, which keeps GCC 12's -Wrestrict quiet.
std::string Named(char letter, long long i) {
    std::string name(1, letter);
    name += std::to_string(i);
    return name;
}

// A GSI word: index, information characters, sign, data padded with zeros to 8 or 16.
void AppendWord(std::string& out, const char* wi, const char* info, std::uint64_t value,
                bool gsi16) {
    std::string data = std::to_string(value);
    out += wi;
    out += info;
    out += '+';
    out.append((gsi16 ? 16 : 8) - data.size(), '0');
    out += data;
    out += ' ';
}

void AppendNameWord(std::string& out, long long block, const std::string& name, bool gsi16) {
    std::string info = std::to_string(block % 10000);
    out += "11";
    out.append(4 - info.size(), '0');
    out += info;
    out += '+';
    out.append((gsi16 ? 16 : 8) - name.size(), '0');
    out += name;
    out += ' ';
}

// A GSI book of `blocks` sights of `points` points, face I and face II in turn, a station block
// every thousand, CR LF line ends: GSI-8 in gon, or GSI-16 in sexagesimal degrees with a target
// and an instrument height in every block.
std::string GsiBook(long long blocks, bool gsi16, long long points = 500) {
    std::string book;
    book.reserve(static_cast<size_t>(blocks) * (gsi16 ? 150 : 85));
    std::mt19937_64 rng(13);
    std::uniform_int_distribution<std::uint64_t> hz(0, 39999999);
    std::uniform_int_distribution<std::uint64_t> v(9000000, 10999999);
    std::uniform_int_distribution<std::uint64_t> dms(0, 360 * 3600 - 1);  // seconds
    std::uniform_int_distribution<std::uint64_t> d(1000, 900000);
    for (long long i = 0; i < blocks; ++i) {
        if (gsi16) {
            book += '*';
        }
        if (i % 1000 == 0) {
            AppendNameWord(book, i, Named('S', i / 1000), gsi16);
            AppendWord(book, "84", "..10", d(rng), gsi16);
            AppendWord(book, "85", "..10", d(rng), gsi16);
            AppendWord(book, "88", "..10", 1550, gsi16);
            book += "\r\n";
            if (gsi16) {
                book += '*';
            }
        }
        AppendNameWord(book, i, Named('P', i / 2 % points), gsi16);
        if (gsi16) {
            // DDDMMSSs with minutes and seconds below 60.
            const std::uint64_t a = dms(rng);
            AppendWord(book, "21", ".024", a / 3600 * 100000 + a / 60 % 60 * 1000 + a % 60 * 10,
                       gsi16);
            AppendWord(book, "22", ".024", 9000000, gsi16);
            AppendWord(book, "31", "...0", d(rng), gsi16);
            AppendWord(book, "87", "...0", 1500, gsi16);
            AppendWord(book, "88", "...0", 1550, gsi16);
        } else {
            AppendWord(book, "21", ".102", hz(rng), gsi16);
            AppendWord(book, "22", ".102", i % 2 == 0 ? v(rng) : 40000000 - v(rng), gsi16);
            AppendWord(book, "31", "..00", d(rng), gsi16);
            AppendWord(book, "32", "..00", d(rng), gsi16);
        }
        book += "\r\n";
    }
    return book;
}

std::string Field16(const std::string& text) {
    return text + std::string(16 - text.size(), ' ');
}

// An SDR33 book of `records` sights in gon, a station and a target height every thousand.
std::string Sdr33Book(long long records) {
    std::string book = "00NMSDR33 V04-04.34    12-Mar-24 09:41 ";
    book.resize(40, ' ');
    book += "211111\r\n";
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> angle(0, 400);
    std::uniform_real_distribution<double> zenith(80, 120);
    std::uniform_real_distribution<double> distance(1, 900);
    const platform::FloatFormat f4("0.0000");
    const platform::FloatFormat f3("0.000");
    for (long long i = 0; i < records; ++i) {
        if (i % 1000 == 0) {
            const std::string station = Named('S', i / 1000);
            book += "02TP" + Field16(station) + Field16("1000.000") + Field16("2000.000") +
                    Field16("100.000") + Field16("1.550") + "\r\n";
            book += "03NM" + Field16("1.600") + "\r\n";
        }
        book += "09F1" + Field16(Named('S', i / 1000)) + Field16(Named('P', i)) +
                Field16(f3(distance(rng))) + Field16(f4(zenith(rng))) + Field16(f4(angle(rng))) +
                Field16("spigolo") + "\r\n";
    }
    return book;
}

template <typename Reader>
void ReadBook(benchmark::State& state, const std::string& book, Reader reader) {
    size_t sights = 0;
    for (auto _ : state) {
        std::optional<ortix::FieldBook> read = reader(platform::SplitLineViews(book), {});
        sights = 0;
        for (const ortix::StationSetup& s : read->setups) {
            sights += s.sights.size();
        }
        benchmark::DoNotOptimize(sights);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sights));
    state.counters["file_MB"] = static_cast<double>(book.size()) / 1e6;
}

void BM_ReadGsi(benchmark::State& state) {
    const bool gsi16 = state.range(1) != 0;
    const std::string book = GsiBook(state.range(0), gsi16);
    state.SetLabel(gsi16 ? "GSI-16, degrees" : "GSI-8, gon");
    ReadBook(state, book, ortix::ReadGsiFieldBook);
}
BENCHMARK(BM_ReadGsi)
    ->Args({1250000, 0})
    ->Args({700000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadSdr(benchmark::State& state) {
    const std::string book = Sdr33Book(state.range(0));
    ReadBook(state, book, ortix::ReadSdrFieldBook);
}
BENCHMARK(BM_ReadSdr)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One set-up of `sights` readings of a tenth as many points, each in two faces and five rounds.
void BM_ReduceSetup(benchmark::State& state) {
    const std::string text = GsiBook(state.range(0), false, state.range(0) / 10);
    const std::vector<std::string_view> lines = platform::SplitLineViews(text);
    ortix::StationSetup setup;
    const std::optional<ortix::FieldBook> book = ortix::ReadGsiFieldBook(lines);
    for (const ortix::StationSetup& s : book->setups) {
        setup.sights.insert(setup.sights.end(), s.sights.begin(), s.sights.end());
    }
    for (auto _ : state) {
        const ortix::ReducedSetup r = ortix::ReduceSetup(setup);
        benchmark::DoNotOptimize(r.points.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * setup.sights.size()));
}
BENCHMARK(BM_ReduceSetup)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
