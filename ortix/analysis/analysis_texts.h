#pragma once

// The analysis as texts: the summary and the table of the observations that the window shows,
// and the plain-text listing of the command line, both from the same cells. Texts are
// Windows-1252, numbers in fixed patterns ("0.0000" and kin) with their unit.

#include "ortix/analysis/analysis.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// "Dir. int.", "Anom. est.", "Lato".
std::string_view KindLabel(ObservationKind kind);

// The columns of the table of the observations.
struct AnalysisColumn {
    enum : int {
        kKind,            // KindLabel
        kPoint,           // name of the known point
        kObserved,        // "0.00000 gon" or "0.0000 m"
        kAdjusted,        // the same patterns
        kResidual,        // v, "0.0 cc" or "0.0 mm"
        kRedundancy,      // r, "0.0" percent; empty when switched off
        kStudentized,     // w, "0.00"; empty when not controlled or switched off
        kEstimatedError,  // -v/r, "0.0 cc" or "0.0 mm"; empty as w
        kM0Without,       // "0.000"; empty when not available
        kNote,            // "SCARTO ANOMALO", "esclusa", "non controllata" or empty
        kCount
    };
};
inline constexpr std::array<std::string_view, AnalysisColumn::kCount> kAnalysisTitles = {
    "Tipo", "Punto", "Osservato",    "Compensato", "Residuo",
    "r %",  "w",     "Err. stimato", "m0 senza",   "Nota",
};
inline constexpr std::string_view kOutlierNote = "SCARTO ANOMALO";
inline constexpr std::string_view kOffNote = "esclusa";
inline constexpr std::string_view kUncontrolledNote = "non controllata";

using ObservationCells = std::array<std::string, AnalysisColumn::kCount>;

// An observed or adjusted value in its pattern and unit: "310.47380 gon", "668.4478 m".
std::string ValueText(ObservationKind kind, double value);

// The cells of observation i (an index into survey.observations).
// Example: a direction of 310.4738 gon to TRIG 12 adjusted by +3.2 cc gives "Dir. int.",
// "TRIG 12", "310.47380 gon", "310.47412 gon", "3.2 cc", ...
ObservationCells CellsOf(const Analysis& analysis, std::size_t i);

// One line of the summary: what it is, and its value with its unit.
struct SummaryLine {
    std::string label;
    std::string value;
    // The line tells of a doubt about the result: a global test that fails, outliers, a blunder
    // test that cannot be made.
    bool warning = false;
};

// The summary, in the order the listing prints it: iterations, a priori values, counts, the
// adjusted point with its standard deviations, m0, the global test, the two ellipses, the
// blunder test, the outliers, the observations no other controls (only when there are), and the
// observation whose removal lowers m0 most.
std::vector<SummaryLine> SummaryOf(const Analysis& analysis, const AprioriSigmas& sigmas);

// "L'esclusione di CAMPANILE (Dir. int.) abbassa m0 a posteriori da 1.874 a 0.652", or
// "Nessuna esclusione abbassa m0 a posteriori".
std::string LargestDecreaseText(const Analysis& analysis);

// The listing: the station's name, the summary, and the table of the observations in
// ListingOrder, columns aligned with blanks, lines ended by "\n".
std::string AnalysisListing(const Analysis& analysis, const AprioriSigmas& sigmas,
                            std::string_view stationName);

// The same text in consecutive parts, for a listing too long to hold whole: `write` receives
// parts of some tens or hundreds of kilobytes, each ending with a line, whose concatenation is
// AnalysisListing's text. Every value is formatted before the first part is written, so a value
// no pattern can show (platform::FloatFormat's ArithmeticError) is thrown with nothing written.
void WriteAnalysisListing(const Analysis& analysis, const AprioriSigmas& sigmas,
                          std::string_view stationName,
                          const std::function<void(std::string_view)>& write);

// The listing cut into pieces that can be formed apart, on several threads at once, and joined
// in order: Head(), then the pieces 0, 1, ... PieceCount() - 1, give AnalysisListing's text.
// The constructor forms the summary and measures the table's columns, and throws what the
// formatting of any value of the listing would throw (as WriteAnalysisListing); the pieces then
// throw nothing. The analysis must outlive the pieces.
class ListingPieces {
  public:
    // Observations of the survey, by index, that one piece covers; it lists those of one kind.
    static constexpr std::size_t kPieceObservations = 4096;

    ListingPieces(const Analysis& analysis, const AprioriSigmas& sigmas,
                  std::string_view stationName);

    // The station's name, the summary and the table's title line.
    const std::string& Head() const { return head_; }
    std::size_t PieceCount() const;
    // The table's lines of piece k (possibly none), appended to `out`.
    void AppendPiece(std::size_t k, std::string& out) const;

  private:
    const Analysis& an_;
    std::string head_;
    std::array<std::size_t, AnalysisColumn::kCount> width_{};
};

}  // namespace ortix
