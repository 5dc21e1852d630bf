#pragma once

// The known points as the point selectors of the provisional-coordinate pages read them: a light
// list of row texts, so the window (over its table) and the command line (over a file) share one
// scan without copying a table.

#include <span>
#include <string>
#include <string_view>

namespace ortix {

// The columns of a known-point row, as in the known-points table.
enum KnownPointColumn : int {
    kNameColumn = 0,
    kNorthColumn = 1,            // X / N
    kEastColumn = 2,             // Y / E
    kDirectionColumn = 3,        // interior direction read at the station, gon
    kExteriorBearingColumn = 4,  // exterior bearing read at the point, gon
    kSideColumn = 5,             // measured side station - point
};

// The data rows of the known-points table in table order, each cell the text as it stands (no
// number is read or checked here).
class KnownPointRows {
  public:
    virtual ~KnownPointRows() = default;
    // Number of data rows (0 or more).
    virtual int Count() const = 0;
    // Text of a cell: `column` a KnownPointColumn, `index` in [0, Count()) (the table's data row
    // index + 1 is the row of the string grid).
    virtual std::string_view Cell(int column, int index) const = 0;
};

// One row of texts held by the caller.
struct KnownPointTexts {
    std::string name, north, east, direction, exteriorBearing, side;
};

// KnownPointRows over records held by the caller, which must outlive the view.
// KnownPointList({{"P1", "100", "200", "10.5", "0.00", "87.3"}}).Cell(kEastColumn, 0) = "200".
class KnownPointList : public KnownPointRows {
  public:
    explicit KnownPointList(std::span<const KnownPointTexts> rows) : rows_(rows) {}
    int Count() const override;
    std::string_view Cell(int column, int index) const override;

  private:
    std::span<const KnownPointTexts> rows_;
};

// Index of the last data row whose name equals `name` (exact, case-sensitive, the whole text),
// or -1 when none does. With duplicate names the last one wins, as a scan of every row that
// keeps overwriting would give. An empty name matches a row with an empty name.
// Example: rows named "A", "B", "A": FindLastRow(rows, "A") = 2, FindLastRow(rows, "a") = -1.
int FindLastRow(const KnownPointRows& rows, std::string_view name);

}  // namespace ortix
