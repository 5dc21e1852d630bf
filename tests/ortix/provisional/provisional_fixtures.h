#pragma once

// Known points and fixture files for the tests of the provisional coordinates.

#include "ortix/provisional/known_point_rows.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// A file of tests/data/provisional, found from the place of this header.
inline std::string ProvisionalDataFile(std::string_view name) {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("/ortix/provisional/")) + "/data/provisional/" +
           std::string(name);
}

// Rows of known-point texts together with the view the selectors read.
struct KnownPoints {
    explicit KnownPoints(std::vector<ortix::KnownPointTexts> r) : rows(std::move(r)) {}
    KnownPoints(const KnownPoints&) = delete;
    KnownPoints& operator=(const KnownPoints&) = delete;

    std::vector<ortix::KnownPointTexts> rows;
    ortix::KnownPointList view{rows};
};

}  // namespace testsupport
