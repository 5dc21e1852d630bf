#pragma once

// The texts a string grid exchanges with a spreadsheet through the clipboard: a range of cells
// as tab-separated text, one row a line. Plain functions over TextGrid, so the whole exchange is
// tested without a clipboard or a window.

#include "platform/textgrid.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// A rectangle of cells in grid coordinates (row 0 is the title row), bounds included.
struct CellRange {
    int firstCol = 0;
    int firstRow = 1;
    int lastCol = 0;
    int lastRow = 1;
};

// The cells of `range` as a spreadsheet copies them: cells joined by TAB, rows by LF, no line
// end after the last row. A TAB, CR or LF inside a cell becomes a blank, so the text always
// reads back as the same rectangle. Throws platform::ListIndexError for a range outside the grid.
// Example: rows {"A","1.5"}, {"B","2"} give "A\t1.5\nB\t2".
std::string CopyText(const platform::TextGrid& grid, const CellRange& range);

// A pasted text as rows of cells: lines end in LF or CR LF (a lone CR ends a line too), one line
// end after the last row is dropped, cells are split at TAB and kept as they are (blanks too).
// An empty text is no row; a line with no TAB is one cell.
// Example: "A\t1,5\r\nB\t2\r\n" gives {{"A", "1,5"}, {"B", "2"}}.
std::vector<std::vector<std::string>> ParsePastedText(std::string_view text);

// A number typed or pasted with the decimal comma, written with the point: every ',' becomes
// '.'. Example: "5123,40" gives "5123.40"; "1.234,5" gives "1.234.5" (not a number, and the
// conversion will say so).
std::string WithDecimalPoint(std::string_view text);

// The most rows a table reaches by a paste, its title row included (the row count is a 32-bit
// integer).
inline constexpr int kMaxPasteRows = 2147483646;

// How a paste is written into a grid.
struct PasteLayout {
    // numeric[c] is true for a column that holds numbers; its pasted commas become points.
    // Columns beyond the vector hold text.
    std::vector<bool> numeric;
    // What a row added by the paste holds before the pasted cells are written, column by
    // column; columns beyond it stay empty.
    std::vector<std::string> newRow;
    // The most rows the table may reach, its title row included.
    int maxRows = kMaxPasteRows;
};

// Writes the pasted rows into `grid` with their first cell at (col, row): the table grows by
// the rows it needs (each new row from layout.newRow), cells beyond the last column are cut,
// and a row longer or shorter than the others covers only its own cells. Returns the range
// written; a paste of no rows writes nothing and returns an empty range (lastRow < firstRow).
// Throws platform::ListIndexError for a start outside the data rows (row < 1 or col or row
// beyond the grid); the grid is then untouched. Throws platform::UserMessage "Troppe righe da
// incollare nella tabella" when the table would have more than layout.maxRows rows, before
// anything is written: a paste that ends exactly on the limit is written.
// Example: {{"P1", "10,5"}} at (0, 1) of the known points writes "P1" and "10.5".
CellRange PasteIntoGrid(platform::TextGrid& grid, int col, int row,
                        const std::vector<std::vector<std::string>>& rows,
                        const PasteLayout& layout);

}  // namespace ortix
