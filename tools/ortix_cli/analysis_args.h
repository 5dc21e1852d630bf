#pragma once

// The command line shared by ortix-cli analyse and plot: one known-points file and the a priori
// values of the analysis.
//
//   FILE.not [--sigma-dir CC] [--sigma-bearing CC] [--sigma-side MM[+PPM]] [--confidence P]
//            [--apriori]
//
// P is a percentage (95, 99.5) or a fraction below 1 (0.95).

#include "ortix/analysis/analysis.h"
#include "ortix/model/tables.h"
#include "platform/command_line.h"
#include "tools/ortix_cli/cli_common.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ortix::cli {

struct AnalysisArgs {
    std::string input;
    AnalysisOptions options;
    bool json = false;                  // --json, when the command takes it
    std::optional<std::string> output;  // -o, when the command takes it
};

// "--sigma-side": MM or MM+PPM, both numbers; otherwise "--sigma-side: 'x' non è un numero".
void CheckSigmaSide(std::string_view option, std::string_view value);

// The options every analysis command takes.
inline constexpr std::array<platform::OptionSpec, 5> kAnalysisOptions = {
    platform::WithValue("--sigma-dir", "CC", "s.q.m. a priori delle direzioni interne in cc (10)")
        .Checked(platform::CheckNumber),
    platform::WithValue("--sigma-bearing", "CC",
                        "s.q.m. a priori delle anomalie esterne in cc (10)")
        .Checked(platform::CheckNumber),
    platform::WithValue("--sigma-side", "MM[+PPM]", "s.q.m. a priori dei lati, mm + ppm (5+0)")
        .Checked(CheckSigmaSide),
    platform::WithValue("--confidence", "P", "livello di confidenza, in % o come frazione (95)")
        .Checked(platform::CheckNumber),
    platform::Flag("--apriori", "precisioni, ellissi e test dei residui da m0 a priori"),
};

// A command's table: the analysis options, then its own.
template <std::size_t N>
constexpr std::array<platform::OptionSpec, kAnalysisOptions.size() + N> WithAnalysisOptions(
    const std::array<platform::OptionSpec, N>& own) {
    std::array<platform::OptionSpec, kAnalysisOptions.size() + N> all{};
    std::size_t i = 0;
    for (const platform::OptionSpec& option : kAnalysisOptions) {
        all[i++] = option;
    }
    for (const platform::OptionSpec& option : own) {
        all[i++] = option;
    }
    return all;
}

// The parsed arguments of a command whose table is WithAnalysisOptions(...); `json` and
// `output` say whether it takes --json and -o (then required). Throws UsageError, with the
// core's own message for a value out of range.
AnalysisArgs ReadAnalysisArgs(std::string_view command, const platform::ParsedArgs& args, bool json,
                              bool output);

// The analysis of the file, loaded as "Carica punti noti" loads it; the station as the file
// gives it. Throws the errors of loading and of the analysis.
Analysis AnalyseFile(const std::string& path, const AnalysisOptions& options,
                     StationInput& station);

}  // namespace ortix::cli
