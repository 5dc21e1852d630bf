#pragma once

// ortix-cli points: the survey from one station of a field book: the station's position,
// orientation and height, and every point read from it with its precision.
//
//   ortix-cli points --fieldbook F [--setup N | --station S] [--coordinates C]
//                    [--north N --east E] [--height H] [--orientation GON]
//                    [--k K | --no-curvature] [--sigma-dir CC] [--sigma-zenith CC]
//                    [--sigma-side MM[+PPM]] [-o OUT.asp|OUT.csv|OUT.dxf] [--csv-italian]
//                    [--report R.txt] [--json]
//
// The station is computed as the page "Rilievo" computes it (ortix/station/station_survey.h).
// Standard output holds the listing "Rilievo dalla stazione" (UTF-8), or with --json one JSON
// object; with --report the listing goes into R.txt instead (Windows-1252) and standard output
// holds only the JSON, when asked. -o writes the points in the format of its extension. Exit 0 on
// success, 1 when a file cannot be read or written or the station cannot be computed (its
// message on standard error, nothing written), 2 for a wrong command line.

#include "ortix/station/station_survey.h"
#include "tools/ortix_cli/cli_common.h"

#include <string>

namespace ortix::cli {

extern const Command kPointsCommand;

// The survey as one JSON object (UTF-8), its members in this order:
//   station {name, north, east, height, orientation, std_north_mm, std_east_mm,
//            std_height_mm, source ("adjusted", "given" for a position typed or taken from the
//            coordinate list, "field book"), heights [{name, height (the station's height from
//            that point), residual_mm, standardized, outlier, used}]},
//   points [{name, north, east, height, code, std_north_mm, std_east_mm, std_height_mm}] in
//     field-book order,
//   checks [{name, d_north_mm, d_east_mm, d_height_mm}],
//   direction_only [names].
// null for what cannot be computed: a height without one, a standard deviation of what is held
// (typed, or from the list or the book), a residual without a mean, a standardized residual not
// tested. Numbers in the shortest text that reads back to the same double; names converted from
// Windows-1252.
std::string StationSurveyJson(const StationSurvey& survey);

}  // namespace ortix::cli
