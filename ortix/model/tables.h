#pragma once

// The layouts of the tables the survey is entered and imported in: which column holds what, the
// title row each table shows, and what a new row holds. Every reader, writer and computation
// addresses cells through these names, never through bare column numbers.
//
// Title texts are exact, blanks included: the text reports copy them to align their columns.

#include "platform/textgrid.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace ortix {

// The station whose position is adjusted, as typed: name, provisional north and east (texts, so
// that a file keeps them exactly as written).
struct StationInput {
    std::string name;
    std::string north;
    std::string east;
};

// The known-points table: one KnownPoint a data row. An observation of exactly 0 is one
// that was not made.
struct KnownPointColumn {
    enum : int {
        kName,             // name of the known point, free text
        kNorth,            // length
        kEast,             // length
        kDirection,        // interior direction read at the station towards the point, gon
        kExteriorBearing,  // bearing read at the point towards the station, gon
        kSide,             // measured horizontal distance point - station, length
        kCount
    };
};
inline constexpr std::array<std::string_view, KnownPointColumn::kCount> kKnownPointTitles = {
    "          NOME           ",
    "  X / N   ",
    "  Y / E   ",
    " Dir. Int.",
    "Anom. Est.",
    "    Lato  ",
};
// What a new or cleared known-points row holds in its numeric columns: nothing observed.
inline constexpr std::string_view kNotObserved = "0.00";

// The field-book table: one point of a reduced set-up a data row (ortix/fieldbook/).
struct ReadingColumn {
    enum : int {
        kPoint,            // name of the sighted point
        kHorizontal,       // horizontal reading, gon
        kZenith,           // zenith reading, gon (100 = horizontal sight)
        kSlopeDistance,    // length
        kReducedDistance,  // horizontal distance, "0.000"
        kDescription,      // description or code of the point
        kTargetHeight,     // height of the target above the point, length; empty: not recorded
        kCount
    };
};
inline constexpr std::array<std::string_view, ReadingColumn::kCount> kReadingTitles = {
    "  Punto  ",      " Lett. Azimut.", " Lett. Zenit.", " Distanza inc.",
    " Distanza rid.", " Descrizione",   " Alt. prisma",
};

// The coordinates table: one PointCoordinate a data row.
struct CoordinateColumn {
    enum : int { kPoint, kNorth, kEast, kHeight, kDescription, kCount };
};
inline constexpr std::array<std::string_view, CoordinateColumn::kCount> kCoordinateTitles = {
    "  Punto  ", "   X/N   ", "   Y/E   ", "    Q    ", " Descrizione",
};

// The most rows a table holds (the row count is a 32-bit integer).
inline constexpr int kMaxRows = 2147483646;

// Writes the titles into row 0, column by column; columns beyond the titles stay as they are.
// Throws platform::ListIndexError when the grid has fewer columns than titles.
void SetTitleRow(platform::TextGrid& grid, std::span<const std::string_view> titles);

// A table with `titles` as its title row and `dataRows` empty data rows.
platform::TextGrid NewTable(std::span<const std::string_view> titles, int dataRows);

// A table with the title row of `table` and `dataRows` empty data rows. Throws
// platform::ListIndexError when `table` has fewer than `columns` columns.
platform::TextGrid TableLike(const platform::TextGrid& table, int columns, int dataRows);

// Row `row` of the known-points table back to the default: no name, "0.00" in the five numeric
// columns. Throws platform::ListIndexError for a row that does not exist.
void SetDefaultKnownPointRow(platform::TextGrid& knownPoints, int row);

// The tables as the window starts them: the title row and one data row, the default known point
// in the known-points table, empty cells in the others.
platform::TextGrid NewKnownPointTable();
platform::TextGrid NewReadingTable();
platform::TextGrid NewCoordinateTable();

// Throws platform::ListIndexError when the table has fewer than `columns` columns.
void RequireColumns(const platform::TextGrid& table, int columns);

}  // namespace ortix
