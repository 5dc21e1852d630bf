#pragma once

// "Trasferisci": the readings of the field-book table paired by point name with the coordinates
// table, each pair a row of the known-points table.

#include "ortix/model/progress.h"
#include "platform/textgrid.h"

#include <vector>

namespace ortix {

// Replaces the data rows of the known-points table (its title row stays) by one known point per
// pair of a coordinates row and a reading with exactly the same point name (case and blanks
// count): name, north and east from the coordinates, interior direction = the horizontal
// reading, exterior bearing "0.00" (not observed), side = the reduced distance. The rows follow
// the coordinates' order, and within one point the readings' order: coordinates A, B, C with
// readings C, A, A give A, A, C. Readings without coordinates and coordinates without readings
// are left out; with no name in common the known-points table ends with no data row. Texts are
// copied unchecked. A point whose coordinates stand in several rows with the same values takes
// its readings once, from the first of them. Linear in the sizes of the two tables and of the
// result.
// Returns false, changing nothing, when the coordinates table has no data row or the progress
// hook cancelled; true when the known-points table was replaced. Throws, changing nothing,
// SurveyError Fault::ConflictingCoordinates when a sighted point has rows with other coordinates
// (the message names the first three: "Coordinate diverse per lo stesso punto: A (righe 3 e 8).
// Correggi le coordinate prima di trasferire!!"), Fault::TooManyRows when the pairs would not fit
// a table.
bool TransferToKnownPoints(const platform::TextGrid& coordinates,
                           const platform::TextGrid& readings, platform::TextGrid& knownPoints,
                           const Progress& progress = {});

// The rows of the known-points table whose interior direction reads as exactly 0, in table order
// (their 1-based row numbers). Right after a transfer every row holds a reading, so such a row is
// a sight read at zero (a backsight set to 0), which the adjustment would take for "not
// observed".
std::vector<int> ZeroDirections(const platform::TextGrid& knownPoints);

// The smallest of 100, 200, 300, 50, 150, 250, 350, 25, ... gon that, added to every interior
// direction of the table, leaves none of them 0 (mod 400); 0 when the table has no direction
// that reads as a number.
double DirectionShift(const platform::TextGrid& knownPoints);

// Adds `shiftGon` to the interior direction of every data row that reads as a number, brought
// back into [0, 400), written with as many decimals as it had (at least four). The adjusted point
// does not change: the orientation takes the constant. Texts that are not numbers stay as they
// are.
// Example: "0.0000" and "399.98765" shifted by 100 give "100.0000" and "99.98765".
void ShiftDirections(platform::TextGrid& knownPoints, double shiftGon);

}  // namespace ortix
