/*
 * Builds the empty tables the window starts with and fresh copies of a table's title row. In every
 * grid row 0 holds the column titles and data rows start at 1, so each builder asks the grid for
 * one row more than the data rows it is given. TableLike and SetDefaultKnownPointRow address cells
 * through the column names of the layouts, and RequireColumns guards a grid before anything is
 * read from it.
 */
#include "ortix/model/tables.h"

#include "platform/errors.h"

namespace ortix {

void SetTitleRow(platform::TextGrid& grid, std::span<const std::string_view> titles) {
    for (size_t col = 0; col < titles.size(); ++col) {
        grid.SetCell(static_cast<int>(col), 0, titles[col]);
    }
}

platform::TextGrid NewTable(std::span<const std::string_view> titles, int dataRows) {
    // Row 0 is the title row, hence dataRows + 1: NewTable(kReadingTitles, 1) gives 7 columns and
    // 2 rows.
    platform::TextGrid table(static_cast<int>(titles.size()), dataRows + 1);
    SetTitleRow(table, titles);
    return table;
}

platform::TextGrid TableLike(const platform::TextGrid& table, int columns, int dataRows) {
    // Checked before the new grid is built, so a short table throws and nothing is made.
    RequireColumns(table, columns);
    // The copy takes the source's own column count, not `columns`, so extra columns keep their
    // titles too.
    platform::TextGrid fresh(table.ColCount(), dataRows + 1);
    // A source with no rows gives a copy whose title row stays empty.
    if (table.RowCount() > 0) {
        for (int col = 0; col < table.ColCount(); ++col) {
            fresh.SetCell(col, 0, table.Cell(col, 0));
        }
    }
    return fresh;
}

void SetDefaultKnownPointRow(platform::TextGrid& knownPoints, int row) {
    knownPoints.SetCell(KnownPointColumn::kName, row, {});
    // Relies on the enum order: kNorth up to kCount covers the five numeric columns after kName.
    for (int col = KnownPointColumn::kNorth; col < KnownPointColumn::kCount; ++col) {
        knownPoints.SetCell(col, row, kNotObserved);
    }
}

platform::TextGrid NewKnownPointTable() {
    platform::TextGrid table = NewTable(kKnownPointTitles, 1);
    SetDefaultKnownPointRow(table, 1);
    return table;
}

platform::TextGrid NewReadingTable() {
    return NewTable(kReadingTitles, 1);
}

platform::TextGrid NewCoordinateTable() {
    return NewTable(kCoordinateTitles, 1);
}

void RequireColumns(const platform::TextGrid& table, int columns) {
    if (table.ColCount() < columns) {
        // The index reported is the last column required.
        throw platform::ListIndexError(columns - 1);
    }
}

}  // namespace ortix
