#pragma once

// "Trasferisci": the readings of the field-book table paired by point name with the coordinates
// table, each pair a row of the known-points table.

#include "ortix/model/progress.h"
#include "platform/textgrid.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// Replaces the data rows of the known-points table (its title row stays) by one known point per
// pair of a coordinates row and a reading with exactly the same point name (case and blanks
// count): name, north and east from the coordinates, interior direction = the horizontal
// reading, exterior bearing "0.00" (not observed), side = the reduced distance. The rows follow
// the coordinates' order, and within one point the readings' order: coordinates A, B, C with
// readings C, A, A give A, A, C. Readings without coordinates and coordinates without readings
// are left out, and so are the readings of the station itself (a point named `station`, when it
// is not empty), which no adjustment can use; with no name in common the known-points table
// ends with no data row. Texts are copied unchecked. A point whose coordinates stand in several
// rows with the same values takes its readings once, from the first of them. Linear in the sizes
// of the two tables and of the result.
// Returns false, changing nothing, when the coordinates table has no data row or the progress
// hook cancelled; true when the known-points table was replaced. Throws, changing nothing,
// SurveyError Fault::ConflictingCoordinates when a sighted point has rows with other coordinates
// (the message names the first three: "Coordinate diverse per lo stesso punto: A (righe 3 e 8).
// Correggi le coordinate prima di trasferire!!"), Fault::TooManyRows when the pairs would not fit
// a table.
bool TransferToKnownPoints(const platform::TextGrid& coordinates,
                           const platform::TextGrid& readings, platform::TextGrid& knownPoints,
                           const Progress& progress = {}, std::string_view station = {});

// What a transfer leaves out and what it finds besides the pairs, to tell the user.
struct TransferSummary {
    // The sighted names that no coordinates row has, each once, in the readings' order (the
    // station's own name and empty names aside).
    std::vector<std::string> withoutCoordinates;
    int unnamedReadings = 0;  // readings without a point name
    int stationReadings = 0;  // readings of the station itself
    // The station's own coordinates, from the first coordinates row of its name whose north and
    // east are numbers; empty texts when the list has none.
    std::string stationNorth;
    std::string stationEast;
    bool StationLocated() const { return !stationNorth.empty(); }
};

// The summary of the transfer of these tables from `station` (compared exactly; empty: no
// station). Linear in the sizes of the tables. Example: readings A, S, Z from S with coordinates
// of A and S (5, 7) give withoutCoordinates {"Z"}, stationReadings 1, stationNorth "5",
// stationEast "7".
TransferSummary SummariseTransfer(const platform::TextGrid& coordinates,
                                  const platform::TextGrid& readings, std::string_view station);

// The lines that tell what a transfer of `transferred` known points did (Windows-1252):
// "Trasferiti 6 punti noti dalla stazione 100."; then, when there are, "Punti letti senza
// coordinate, non trasferiti (2): X, Y." (at most `named` names, then "e un altro" or "e altri N"),
// "Letture senza nome del punto, non trasferite: 1.", "Letture della stazione stessa, non
// trasferite: 1."
std::vector<std::string> TransferReportLines(int transferred, std::string_view station,
                                             const TransferSummary& summary, size_t named = 20);

// Whether the known-points table holds anything a user typed or loaded: a data row with a name,
// or with a number other than 0 (not observed) or a text in another cell. The default row, and
// that row as a saved report rewrites it ("0.0000"), hold nothing.
bool HoldsKnownPoints(const platform::TextGrid& knownPoints);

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
