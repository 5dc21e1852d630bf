#pragma once

// What the command line prints of a field book: the list of its set-ups, as text or JSON, and
// the JSON of one reduced set-up. Texts are Windows-1252 bytes; JSON is UTF-8, numbers in full
// precision (the shortest text that reads back as the same double), null for what the book does
// not give.

#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// One set-up of a book, reduced to count its points and flags.
struct SetupSummary {
    int number = 0;  // 1-based
    std::string_view station;
    Recorded instrumentHeight;    // length
    size_t sights = 0;            // readings
    size_t points = 0;            // points after the reduction
    size_t line = 0;              // 1-based line of the set-up
    size_t flagged = 0;           // flagged points
    std::string_view firstPoint;  // of its first and last sight; empty without
    std::string_view lastPoint;
};

// Every set-up of the book in file order, each reduced with the tolerances. Throws nothing.
// Example: a book with set-ups S1 (3 sights of A, B, A) and S2 (none) gives
// {1, "S1", .., 3, 2, line, 0, "A", "A"} and {2, "S2", .., 0, 0, line, 0, "", ""}.
std::vector<SetupSummary> SummariseSetups(const FieldBook& book,
                                          const ReductionTolerances& tolerances = {});

// One line per set-up, each ended by LF, its fields separated by TAB: number, station,
// instrument height ("0.000", empty when not recorded), sights, points, line.
// Example: "1\tS1\t1.550\t3\t2\t5\n2\tS2\t\t0\t0\t9\n".
std::string SetupListing(std::span<const SetupSummary> setups);

// The same as a JSON array of objects with the keys setup, station (null when the set-up has
// none), instrument_height (null when not recorded), sights, points, line, flags (the number of
// flagged points). An empty book gives "[]".
// Example: [\n  {\n    "setup": 1,\n    "station": "S1",\n    "instrument_height": 1.55, ...
std::string SetupListJson(std::span<const SetupSummary> setups);

// One reduced set-up as a JSON object: setup, station, instrument_height, collimation_cc and
// index_cc (the set-up's means, null without face pairs), and points, an array in reduced order
// of {name, horizontal_gon, zenith_gon, slope_distance_m, horizontal_distance_m,
// target_height_m, faces: [n_I, n_II], rounds, collimation_cc, index_cc, spread_horizontal_cc,
// spread_zenith_cc, spread_distance_mm, flags: [texts]}.
// Example: {"setup": 2, "station": "S1", ..., "points": [{"name": "A", "horizontal_gon": 100,
// ... "faces": [1, 1], "rounds": 1, ... "flags": []}]} (written over several lines).
std::string ReductionJson(int setupNumber, const ReducedSetup& reduced);

}  // namespace ortix
