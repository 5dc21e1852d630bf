#include "ortix/provisional/point_lookup.h"

#include "ortix/model/tables.h"

namespace ortix {

int FindLastKnownPoint(const platform::TextGrid& knownPoints, std::string_view name) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    // Scanning backwards and stopping at the first match gives the row a forward scan that keeps
    // overwriting would end on.
    for (int row = knownPoints.RowCount() - 1; row >= 1; --row) {
        if (knownPoints.Cell(KnownPointColumn::kName, row) == name) {
            return row;
        }
    }
    return -1;
}

}  // namespace ortix
