#pragma once

// Known points and fixture files for the tests of the provisional coordinates.

#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A file of tests/data/provisional (an absolute path, whatever folder the test runs in).
inline std::string ProvisionalDataFile(std::string_view name) {
    return std::string(ORTIX_TEST_DATA_DIR "/provisional/") + std::string(name);
}

// One known point as typed: name, north, east, interior direction, exterior bearing, side.
using KnownPointTexts = std::array<std::string_view, ortix::KnownPointColumn::kCount>;

// The known-points table with these data rows, in this order.
inline platform::TextGrid KnownPointTable(const std::vector<KnownPointTexts>& rows) {
    platform::TextGrid table = ortix::NewTable(ortix::kKnownPointTitles, 0);
    for (const KnownPointTexts& row : rows) {
        table.AppendRow();
        table.SetRow(table.RowCount() - 1, row);
    }
    return table;
}

}  // namespace testsupport
