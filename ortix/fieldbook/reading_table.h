#pragma once

// The readings table (ReadingColumn) as a view of one reduced set-up: one data row per point.

#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/model/progress.h"
#include "platform/textgrid.h"

namespace ortix {

// Replaces the data rows of `readings` (its title row stays) by the points of the reduced
// set-up, in order of first appearance.
//
// A point read once, in face I, is written as the book wrote it, so that a book with one set-up
// per station, one face and one round gives the table it always gave: SDR in gon and Pregeo
// copy the texts of the file, SDR in degrees or mils writes the angles in gon with
// "0.00000000", a blank SDR slope distance is "0.00", the reduced distance is slope distance x
// sin(zenith) in "0.000" (the Pregeo short form copies its distance, and its zenith is
// "100.0000"). Every other point, and every GSI point, is written with fixed decimals: angles in
// gon with "0.00000", lengths with "0.0000"; the reduced distance is the mean horizontal distance
// when the book records one, else slope distance x sin(zenith), and "0.0000" when the point has
// no distance (not observed). The target height is written with "0.000", empty when not recorded.
//
// Returns false, leaving the table as it was, when the progress hook cancelled (it is called
// over the second half of [0, 1]). Throws platform::ListIndexError, changing nothing, when the
// table has fewer than ReadingColumn::kCount columns.
// Example: SDR "09F1S1 A 25.500 100.0000 12.3456 pillar" read once gives the row
// A, 12.3456, 100.0000, 25.500, 25.500, pillar, and the target height of the last "03" record.
bool FillReadingTable(const StationSetup& setup, const ReducedSetup& reduced,
                      platform::TextGrid& readings, const Progress& progress = {});

}  // namespace ortix
