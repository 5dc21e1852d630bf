#pragma once

// Finding a known point by name in the known-points table, as the point lists of the
// provisional-coordinate pages do: the window and the command line both hold that table and
// hand it over as it is, so a choice among a million points costs one scan and no copy.

#include "platform/textgrid.h"

#include <string_view>

namespace ortix {

// Row of the known-points table (a data row, 1 to RowCount() - 1) of the last point whose name
// (KnownPointColumn::kName) equals `name` (exact, case-sensitive, the whole text), or -1 when
// none does. With duplicate names the last one wins, as a scan of every row that keeps
// overwriting would give. An empty name matches a row with an empty name; the title row never
// matches. Throws platform::ListIndexError for a table without the known-point columns.
// Example: data rows named "A", "B", "A": FindLastKnownPoint(table, "A") = 3,
// FindLastKnownPoint(table, "a") = -1.
int FindLastKnownPoint(const platform::TextGrid& knownPoints, std::string_view name);

}  // namespace ortix
