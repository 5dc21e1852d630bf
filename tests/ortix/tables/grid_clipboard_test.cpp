// The clipboard texts of the grids: a pasted spreadsheet range read into rows, written into a
// table, and a range of cells copied out, each against hand-written texts.

#include "ortix/tables/grid_clipboard.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ortix::CellRange;
using ortix::PasteIntoGrid;
using ortix::PasteLayout;

// A grid from its rows, title row first.
platform::TextGrid GridOf(const Rows& rows) {
    // The column count comes from the first row, so rows must hold at least one row. A shorter
    // later row leaves its remaining cells as the grid created them.
    platform::TextGrid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            g.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
        }
    }
    return g;
}

// The grid is read back whole, including the title row, so a test compares every cell at once.
Rows RowsOf(const platform::TextGrid& g) {
    Rows out;
    for (int r = 0; r < g.RowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < g.ColCount(); ++c) {
            out.back().emplace_back(g.Cell(c, r));
        }
    }
    return out;
}

// The known-points table: name, then five numbers; a new row is a point with nothing observed.
const PasteLayout kKnownPoints{{false, true, true, true, true, true},
                               {"", "0.00", "0.00", "0.00", "0.00", "0.00"}};
const Rows kTitles = {{"NOME", "N", "E", "Dir", "Anom", "Lato"}};

// Tab separates cells, and LF, CR LF or a lone CR ends a line. One final line end adds no empty
// row, yet a text that is only a newline still gives one row holding one empty cell. Cells are
// neither trimmed nor converted, so commas and blanks survive; conversion belongs to
// PasteIntoGrid.
TEST(ParsePastedText, SplitsCellsAndLinesAsSpreadsheetsWriteThem) {
    const struct {
        const char* name;
        std::string text;
        Rows expected;
    } rows[] = {
        {"empty text", "", {}},
        {"one cell", "12,5", {{"12,5"}}},
        {"LF with a trailing newline", "A\t1\nB\t2\n", {{"A", "1"}, {"B", "2"}}},
        {"CR LF with a trailing newline", "A\t1\r\nB\t2\r\n", {{"A", "1"}, {"B", "2"}}},
        {"no trailing newline", "A\t1\r\nB\t2", {{"A", "1"}, {"B", "2"}}},
        {"lone CR line ends", "A\rB\r", {{"A"}, {"B"}}},
        {"empty cells kept", "\tx\t\n", {{"", "x", ""}}},
        {"a blank line inside", "A\n\nB", {{"A"}, {""}, {"B"}}},
        {"only a newline", "\r\n", {{""}}},
        {"blanks and commas kept", " PILASTRO, 3 \t1,5", {{" PILASTRO, 3 ", "1,5"}}},
        {"ragged rows", "A\t1\t2\nB\n", {{"A", "1", "2"}, {"B"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ortix::ParsePastedText(row.text), row.expected);
    }
}

// Commas become points only in the columns the layout marks as numeric: "5123,40" becomes
// "5123.40", while the name "PILASTRO, 3" keeps its comma. In the second case, three rows pasted
// at row 2 grow the table to 5 rows. Row 2 keeps "4.0" where nothing was pasted, the new rows 3
// and 4 take the layout's "0.00" defaults, and the range reaches column 2 because row E holds
// three cells.
TEST(PasteIntoGrid, WritesGrowsCutsAndConvertsCommas) {
    const Rows start = {kTitles[0],
                        {"A", "1.0", "2.0", "0.00", "0.00", "0.00"},
                        {"B", "3.0", "4.0", "0.00", "0.00", "0.00"}};
    const struct {
        const char* name;
        int col, row;
        Rows pasted;
        Rows expected;
        CellRange written;
    } rows[] = {
        {"over existing cells, commas become points in numbers only",
         0,
         1,
         {{"PILASTRO, 3", "5123,40"}},
         {kTitles[0],
          {"PILASTRO, 3", "5123.40", "2.0", "0.00", "0.00", "0.00"},
          {"B", "3.0", "4.0", "0.00", "0.00", "0.00"}},
         {0, 1, 1, 1}},
        {"new rows get the defaults where nothing is pasted",
         0,
         2,
         {{"C", "7"}, {"D"}, {"E", "8", "9"}},
         {kTitles[0],
          {"A", "1.0", "2.0", "0.00", "0.00", "0.00"},
          {"C", "7", "4.0", "0.00", "0.00", "0.00"},
          {"D", "0.00", "0.00", "0.00", "0.00", "0.00"},
          {"E", "8", "9", "0.00", "0.00", "0.00"}},
         {0, 2, 2, 4}},
        {"columns beyond the last are cut",
         4,
         1,
         {{"1,1", "2,2", "3,3", "4,4"}},
         {kTitles[0],
          {"A", "1.0", "2.0", "0.00", "1.1", "2.2"},
          {"B", "3.0", "4.0", "0.00", "0.00", "0.00"}},
         {4, 1, 5, 1}},
        {"an empty pasted cell empties the cell",
         1,
         2,
         {{""}},
         {kTitles[0],
          {"A", "1.0", "2.0", "0.00", "0.00", "0.00"},
          {"B", "", "4.0", "0.00", "0.00", "0.00"}},
         {1, 2, 1, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::TextGrid g = GridOf(start);
        // Each case starts from a fresh copy of start, so no case sees another's writes.
        const CellRange written = PasteIntoGrid(g, row.col, row.row, row.pasted, kKnownPoints);
        EXPECT_EQ(RowsOf(g), row.expected);
        EXPECT_EQ(written.firstCol, row.written.firstCol);
        EXPECT_EQ(written.firstRow, row.written.firstRow);
        EXPECT_EQ(written.lastCol, row.written.lastCol);
        // In the third case, four cells pasted at column 4 fit only in columns 4 and 5, so the
        // written range stops at column 5.
        EXPECT_EQ(written.lastRow, row.written.lastRow);
    }
}

// Row 0 is the title row and is refused. Row 2, one past the last row, is refused even though a
// paste can grow the table. Column 6, one past the last column, and column -1 are refused too.
// After each throw the grid must be exactly as it was.
TEST(PasteIntoGrid, NeverTouchesTheTitleRowAndRefusesCellsOutsideTheTable) {
    const Rows start = {kTitles[0], {"A", "1", "2", "3", "4", "5"}};
    for (const auto& [col, row] :
         std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {6, 1}, {-1, 1}}) {
        SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
        platform::TextGrid g = GridOf(start);
        EXPECT_THROW(PasteIntoGrid(g, col, row, {{"X", "9"}}, kKnownPoints),
                     platform::ListIndexError);
        EXPECT_EQ(RowsOf(g), start);
    }
    // No rows: nothing written, an empty range.
    platform::TextGrid g = GridOf(start);
    const CellRange none = PasteIntoGrid(g, 0, 1, {}, kKnownPoints);
    // An empty paste returns a range whose last row lies before its first, so a loop over its rows
    // does nothing.
    EXPECT_LT(none.lastRow, none.firstRow);
    EXPECT_EQ(RowsOf(g), start);
}

// The limit of a table's rows: a paste that ends exactly on it is written, one row more is
// refused with the table untouched. The limit is lowered here to a size a test can hold; the
// window uses kMaxPasteRows.
TEST(PasteIntoGrid, ThePasteThatReachesTheRowLimitIsWrittenOneMoreIsRefused) {
    const Rows start = {kTitles[0], {"A", "1", "2", "3", "4", "5"}, {"B", "1", "2", "3", "4", "5"}};
    PasteLayout limited = kKnownPoints;
    // maxRows counts the title row. From row 2, three rows end at index 4, giving 5 rows, which is
    // allowed. Four rows would give 6 rows, so that paste is refused before anything is written.
    limited.maxRows = 5;  // the title row and four data rows
    const struct {
        const char* name;
        int row;
        int pasted;
        bool written;
    } cases[] = {
        {"from row 2, three rows: five rows, on the limit", 2, 3, true},
        {"from row 2, four rows: six rows", 2, 4, false},
        {"from row 1, four rows: on the limit", 1, 4, true},
        {"from row 1, five rows", 1, 5, false},
        {"within the table", 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextGrid g = GridOf(start);
        const Rows pasted(static_cast<size_t>(c.pasted), std::vector<std::string>{"X", "9"});
        if (c.written) {
            const CellRange range = PasteIntoGrid(g, 0, c.row, pasted, limited);
            EXPECT_EQ(range.lastRow, c.row + c.pasted - 1);
            // The table never shrinks: a paste that ends inside it keeps the original 3 rows.
            EXPECT_EQ(g.RowCount(), std::max(3, c.row + c.pasted));
            EXPECT_LE(g.RowCount(), limited.maxRows);
            EXPECT_EQ(g.Cell(0, c.row + c.pasted - 1), "X");
        } else {
            try {
                PasteIntoGrid(g, 0, c.row, pasted, limited);
                ADD_FAILURE() << "no error";
            } catch (const platform::UserMessage& e) {
                // The refusal is a UserMessage, and its Italian text is compared exactly.
                EXPECT_STREQ(e.what(), "Troppe righe da incollare nella tabella");
            }
            EXPECT_EQ(RowsOf(g), start);
        }
    }
    // The window's limit is the largest row count a 32-bit integer holds, less one.
    EXPECT_EQ(kKnownPoints.maxRows, ortix::kMaxPasteRows);
    EXPECT_EQ(ortix::kMaxPasteRows, 2147483646);
}

// Rows are joined by a newline with none after the last. An empty last cell still leaves its tab,
// giving "2\t". Each tab, CR or LF inside a cell becomes one blank, so "3\r\n4" copies as "3  4".
// A range reaching column 3 of a 3-column grid throws.
TEST(CopyText, TabsBetweenCellsNewlinesBetweenRows) {
    const platform::TextGrid g =
        GridOf({{"T0", "T1", "T2"}, {"A", "1.5", "x"}, {"B", "2", ""}, {"C\tD", "3\r\n4", "y"}});
    const struct {
        const char* name;
        CellRange range;
        std::string expected;
    } rows[] = {
        {"one cell", {1, 1, 1, 1}, "1.5"},
        {"a block", {0, 1, 1, 2}, "A\t1.5\nB\t2"},
        {"an empty cell at a row's end", {1, 2, 2, 2}, "2\t"},
        {"separators inside cells become blanks", {0, 3, 1, 3}, "C D\t3  4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ortix::CopyText(g, row.range), row.expected);
    }
    EXPECT_THROW(ortix::CopyText(g, {0, 1, 3, 1}), platform::ListIndexError);
}

// What one grid copies another reads back cell for cell.
TEST(CopyText, PastesBackIntoTheSameCells) {
    // Names with blanks, numbers with points and empty cells must all come back unchanged. The
    // empty cell in column 2 of the last row stays empty and does not take the "0.00" default. The
    // target grid holds one data row and grows to two.
    const Rows table = {kTitles[0],
                        {"TRIG 12", "5612.734", "2801.115", "310.4738", "0.00", "668.4478"},
                        {"", "0.00", "", "0.00", "0.00", "0.00"}};
    const platform::TextGrid from = GridOf(table);
    platform::TextGrid to = GridOf({kTitles[0], {"", "0.00", "0.00", "0.00", "0.00", "0.00"}});
    PasteIntoGrid(to, 0, 1, ortix::ParsePastedText(ortix::CopyText(from, {0, 1, 5, 2})),
                  kKnownPoints);
    EXPECT_EQ(RowsOf(to), table);
}

}  // namespace
