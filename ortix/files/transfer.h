#pragma once

// "Trasferisci": the readings of the field-book table paired by point name with the coordinates
// table, each pair a row of the known-points table.

#include "ortix/files/progress.h"
#include "platform/textgrid.h"

namespace ortix {

// Replaces the data rows of the known-points table (its title row stays) by one known point per
// pair of a coordinates row and a reading with exactly the same point name (case and blanks
// count): name, north and east from the coordinates, interior direction = the horizontal
// reading, exterior bearing "0.00" (not observed), side = the reduced distance. The rows follow
// the coordinates' order, and within one point the readings' order: coordinates A, B, C with
// readings C, A, A give A, A, C. Readings without coordinates and coordinates without readings
// are left out; with no name in common the known-points table ends with no data row. Texts are
// copied unchecked. Linear in the sizes of the two tables and of the result.
// Returns false, changing nothing, when the coordinates table has no data row or the progress
// hook cancelled; true when the known-points table was replaced.
bool TransferToKnownPoints(const platform::TextGrid& coordinates,
                           const platform::TextGrid& readings, platform::TextGrid& knownPoints,
                           const Progress& progress = {});

}  // namespace ortix
