#pragma once

// ortix-cli analyse: the weighted, iterated adjustment of a known-points file with its
// statistics and blunder test.
//
//   ortix-cli analyse FILE.not [--sigma-dir CC] [--sigma-bearing CC] [--sigma-side MM[+PPM]]
//                     [--confidence P] [--apriori] [--json]
//
// A listing in Italian on standard output (UTF-8), or with --json one JSON object. Exit 0 on
// success, 1 when the file cannot be read or analysed (its message on standard error, nothing
// on standard output), 2 for a wrong command line.

#include "ortix/analysis/analysis.h"
#include "tools/ortix_cli/cli_common.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ortix::cli {

extern const Command kAnalyseCommand;

// The analysis as one JSON object (UTF-8), its members in this order: iterations, north, east,
// orientation (m, m, gon), std_north_mm, std_east_mm, std_orientation_cc, m0_apriori,
// m0_aposteriori, dof, global_test {lower, upper, passed} (bounds of m0 a posteriori / m0 a
// priori), ellipse {a_mm, b_mm, alpha_gon, a_conf_mm, b_conf_mm}, observations (interior
// directions, exterior bearings, sides, each in table order) [{kind "dir" | "bearing" | "side",
// name, observed, adjusted (gon or m), residual (cc or mm), redundancy_pct, studentized (null
// when the observation is not controlled), outlier}], max_m0_decrease {name, kind, m0_without}
// (null when no removal lowers m0). Numbers in the shortest text that reads back to the same
// double; names converted from Windows-1252.
std::string AnalysisJson(const Analysis& analysis);

// The same text in consecutive parts, for an object too long to hold whole: `write` receives
// pieces of some tens of kilobytes whose concatenation is AnalysisJson's text.
void WriteAnalysisJson(const Analysis& analysis,
                       const std::function<void(std::string_view)>& write);

// The object cut into pieces that can be formed apart, on several threads at once, and joined
// in order: Head(), the pieces 0, 1, ... PieceCount() - 1, then Tail(), give AnalysisJson's
// text. A piece holds the observations of one kind among kPieceObservations indices of the
// survey. The analysis must outlive the pieces.
class JsonPieces {
  public:
    static constexpr std::size_t kPieceObservations = 4096;

    explicit JsonPieces(const Analysis& analysis);

    // Up to the observations' opening "[".
    const std::string& Head() const { return head_; }
    std::size_t PieceCount() const;
    // The observations of piece k (possibly none), appended to `out`.
    void AppendPiece(std::size_t k, std::string& out) const;
    // From the observations' closing "]" to the end.
    const std::string& Tail() const { return tail_; }

  private:
    const Analysis& an_;
    std::string head_;
    std::string tail_;
    std::optional<std::size_t> firstListed_;
};

}  // namespace ortix::cli
