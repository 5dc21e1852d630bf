/*
 * Moves cells between a TextGrid and tab-separated text: CopyText writes a rectangle,
 * ParsePastedText splits a text into rows that may differ in length, and PasteIntoGrid checks the
 * start and the row limit, grows the grid with rows from the layout and writes the cells, passing
 * those of numeric columns through WithDecimalPoint.
 */
#include "ortix/tables/grid_clipboard.h"

#include "platform/errors.h"

#include <algorithm>

namespace ortix {

std::string CopyText(const platform::TextGrid& grid, const CellRange& range) {
    // Cell() checks the corners; every cell between them then lies in the grid.
    (void)grid.Cell(range.firstCol, range.firstRow);
    (void)grid.Cell(range.lastCol, range.lastRow);
    std::string out;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        if (r > range.firstRow) {
            out += '\n';
        }
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            if (c > range.firstCol) {
                out += '\t';
            }
            for (const char ch : grid.Cell(c, r)) {
                out += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
            }
        }
    }
    return out;
}

std::vector<std::vector<std::string>> ParsePastedText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    // Every row starts with one empty cell, so a line without TAB is one cell and "\t" alone gives
    // two empty cells.
    std::vector<std::string> cells(1);
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i++];
        if (ch == '\t') {
            cells.emplace_back();
        } else if (ch == '\n' || ch == '\r') {
            // CR LF is one line end; a CR followed by anything else ends its line alone.
            if (ch == '\r' && i < text.size() && text[i] == '\n') {
                ++i;
            }
            rows.push_back(std::move(cells));
            cells.assign(1, std::string());
        } else {
            cells.back() += ch;
        }
    }
    // The text after the last line end is a row unless nothing follows that line end.
    const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    // "A\nB" gives two rows and "A\n" one; "\n" alone gives one row of one empty cell.
    if (!text.empty() && !endsWithLineEnd) {
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string WithDecimalPoint(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

CellRange PasteIntoGrid(platform::TextGrid& grid, int col, int row,
                        const std::vector<std::vector<std::string>>& rows,
                        const PasteLayout& layout) {
    // Checked before anything is written, so a bad start leaves the grid as it was; row 0 is the
    // title row and never a paste start.
    if (row < 1 || row >= grid.RowCount()) {
        throw platform::ListIndexError(row);
    }
    if (col < 0 || col >= grid.ColCount()) {
        throw platform::ListIndexError(col);
    }
    if (rows.empty()) {
        return {col, row, col, row - 1};
    }
    // The paste reaches row + rows.size() rows, the title row included.
    if (row > layout.maxRows || rows.size() > static_cast<size_t>(layout.maxRows - row)) {
        throw platform::UserMessage("Troppe righe da incollare nella tabella");
    }
    const int lastRow = row + static_cast<int>(rows.size()) - 1;
    size_t widest = 0;
    for (const auto& cells : rows) {
        widest = std::max(widest, cells.size());
    }
    // The widest pasted row sets the last column, cut at the grid's last column.
    const int lastCol =
        col + static_cast<int>(std::min(widest, static_cast<size_t>(grid.ColCount() - col))) - 1;

    const int oldCount = grid.RowCount();
    if (lastRow >= oldCount) {
        // Filler rows are written only from oldCount on; rows the paste reaches that the grid
        // already had keep their other cells.
        grid.Reserve(lastRow + 1);
        grid.SetRowCount(lastRow + 1);
        for (int r = oldCount; r <= lastRow; ++r) {
            const int n = std::min(grid.ColCount(), static_cast<int>(layout.newRow.size()));
            for (int c = 0; c < n; ++c) {
                grid.SetCell(c, r, layout.newRow[static_cast<size_t>(c)]);
            }
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& cells = rows[i];
        const int r = row + static_cast<int>(i);
        for (size_t k = 0; k < cells.size(); ++k) {
            const int c = col + static_cast<int>(k);
            if (c >= grid.ColCount()) {
                break;
            }
            const bool numeric = static_cast<size_t>(c) < layout.numeric.size() &&
                                 layout.numeric[static_cast<size_t>(c)];
            grid.SetCell(c, r, numeric ? WithDecimalPoint(cells[k]) : cells[k]);
        }
    }
    // The range covers the widest row even where a shorter row wrote fewer cells.
    return {col, row, lastCol, lastRow};
}

}  // namespace ortix
