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
#include "tools/ortix_cli/cli_common.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix::cli {

struct AnalysisArgs {
    std::string input;
    AnalysisOptions options;
    bool json = false;                  // --json, when the command takes it
    std::optional<std::string> output;  // -o, when the command takes it
    bool help = false;
};

// The help lines of the options every analysis command takes.
inline constexpr std::string_view kAnalysisOptionsUsage =
    "      --sigma-dir CC        s.q.m. a priori delle direzioni interne in cc (10)\n"
    "      --sigma-bearing CC    s.q.m. a priori delle anomalie esterne in cc (10)\n"
    "      --sigma-side MM[+PPM] s.q.m. a priori dei lati, mm + ppm (5+0)\n"
    "      --confidence P        livello di confidenza, in % o come frazione (95)\n"
    "      --apriori             precisioni, ellissi e test dei residui da m0 a priori\n";

// Parses the arguments after the command's name; `json` and `output` say whether the command
// takes --json and -o. Throws UsageError, with the core's own message for a value out of range.
AnalysisArgs ParseAnalysisArgs(std::string_view command, std::span<const std::string> args,
                               bool json, bool output);

// The analysis of the file, loaded as "Carica punti noti" loads it; the station as the file
// gives it. Throws the errors of loading and of the analysis.
Analysis AnalyseFile(const std::string& path, const AnalysisOptions& options,
                     StationInput& station);

}  // namespace ortix::cli
