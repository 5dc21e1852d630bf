#pragma once

// The list of the ground-opening solutions of one visit of the page, with the running means of
// the station coordinates: the solutions table with its counter nmedie, sums xsomma, ysomma and
// means xmedia, ymedia.
//
// Each solution adds its full-precision station to the sums, and its row shows the station with
// four decimals. A row's deviations are the mean minus the row's coordinates: for the row just
// appended from its full-precision values, for the other rows from their shown texts. A deletion
// subtracts the shown texts, so the sums keep the rounding residue of a deleted solution (less
// than 0.00005 per coordinate) until the page starts a new list.

#include "platform/textgrid.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// The columns of the solutions table, one ProvisionalSolution a data row.
struct SolutionColumn {
    enum : int {
        kOrientation,     // name of O as chosen
        kOrigin,          // name of P as chosen
        kNorth,           // station north as shown, "0.0000"
        kEast,            // station east as shown
        kNorthDeviation,  // mean north - the row's north, "0.0000"
        kEastDeviation,   // mean east - the row's east
        kCount
    };
};
// Title row of the solutions table. The blanks are part of the titles: the report of the means
// copies them.
inline constexpr std::array<std::string_view, SolutionColumn::kCount> kSolutionTitles = {
    "    Orientamento    ", "      Origine       ", "   X/N    ",
    "   Y/E    ",           " Scarto x ",           " Scarto y ",
};

// One data row of the solutions table, column by column.
struct ProvisionalSolution {
    std::string orientation;     // 0: name of O as chosen
    std::string origin;          // 1: name of P as chosen
    std::string north;           // 2: station north as shown, "0.0000"
    std::string east;            // 3: station east as shown
    std::string northDeviation;  // 4: xmedia - the row's north, "0.0000"
    std::string eastDeviation;   // 5: ymedia - the row's east

    friend bool operator==(const ProvisionalSolution&, const ProvisionalSolution&) = default;
};

class SolutionList {
  public:
    // The list as a freshly activated page has it (see Reset).
    SolutionList();

    // The state of a freshly activated page: no solution, nmedie, sums and means 0, one blank
    // data row (the table keeps its title row and one row of empty cells), empty mean texts.
    void Reset();

    // Appends a solution: nmedie + 1; the station (full precision) added to the sums; new means;
    // a new last row with the names, the station in "0.0000" and its deviations from the full
    // values; the deviations of every older row recomputed from its shown texts; the mean texts.
    // The first solution takes the place of the blank row. All or nothing: throws
    // platform::ArithmeticError for a value or a mean that is not finite, changing nothing.
    // Example: norths 100.0000 then 100.0002 give xmedia 100.0001 and deviations "0.0001",
    // "-0.0001".
    void Append(std::string_view orientation, std::string_view origin, double north, double east);

    // Deletes data row `row` (1 to nmedie, the row of the solutions table) and recomputes means and
    // deviations: nmedie - 1, the row's shown north and east (its four-decimal texts)
    // subtracted from the sums, means = sums / nmedie, the rows below moved up one, every row's
    // deviations from its shown texts, the mean texts. Deleting the only solution gives exactly
    // the state of Reset. Returns false and changes nothing for an empty list or a row outside
    // 1..nmedie.
    // Example: norths 100.0000, 100.0002, 100.0004, delete row 2: two rows, xmedia 100.0002,
    // deviations "0.0002" and "-0.0002".
    bool Delete(int row);

    // Number of solutions.
    int nmedie() const { return nmedie_; }
    // Sums of the station norths and easts, means = sums / nmedie (0 for an empty list).
    double xsomma() const { return xsomma_; }
    double ysomma() const { return ysomma_; }
    double xmedia() const { return xmedia_; }
    double ymedia() const { return ymedia_; }

    // The data rows the solutions table shows (its rows 1 onwards, in the order of computation):
    // the nmedie solutions, or the one blank row of an empty list.
    std::span<const ProvisionalSolution> Rows() const { return rows_; }

    // The mean texts the page shows: xmedia and ymedia in "0.0000", empty for an empty list.
    // "Trasferisci" copies them unchanged into the main page's provisional north and east.
    const std::string& meanNorthText() const { return xmedText_; }
    const std::string& meanEastText() const { return ymedText_; }

  private:
    struct Shown {
        double north = 0;  // the row's north text read back
        double east = 0;
    };

    int nmedie_ = 0;
    double xsomma_ = 0;
    double ysomma_ = 0;
    double xmedia_ = 0;
    double ymedia_ = 0;
    std::vector<ProvisionalSolution> rows_;
    std::vector<Shown> shown_;  // one per solution
    std::string xmedText_;
    std::string ymedText_;
};

// The solutions table as the page shows the list: kSolutionTitles in row 0 and one row per entry
// of Rows() (so two rows for an empty list, nmedie + 1 otherwise). Throws
// platform::ListIndexError for a table with fewer than SolutionColumn::kCount columns, before it
// changes anything.
void WriteSolutionTable(const SolutionList& solutions, platform::TextGrid& table);

}  // namespace ortix
