#include "ortix/provisional/known_point_rows.h"

#include "platform/errors.h"

namespace ortix {

int KnownPointList::Count() const {
    return static_cast<int>(rows_.size());
}

std::string_view KnownPointList::Cell(int column, int index) const {
    if (index < 0 || index >= Count()) {
        throw platform::ListIndexError(index);
    }
    const KnownPointTexts& row = rows_[static_cast<size_t>(index)];
    switch (column) {
        case kNameColumn:
            return row.name;
        case kNorthColumn:
            return row.north;
        case kEastColumn:
            return row.east;
        case kDirectionColumn:
            return row.direction;
        case kExteriorBearingColumn:
            return row.exteriorBearing;
        case kSideColumn:
            return row.side;
        default:
            throw platform::ListIndexError(column);
    }
}

int FindLastRow(const KnownPointRows& rows, std::string_view name) {
    // Scanning backwards and stopping at the first match gives the row a forward scan that keeps
    // overwriting would end on.
    for (int i = rows.Count() - 1; i >= 0; --i) {
        if (rows.Cell(kNameColumn, i) == name) {
            return i;
        }
    }
    return -1;
}

}  // namespace ortix
