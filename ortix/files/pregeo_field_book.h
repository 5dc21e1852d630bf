#pragma once

// Pregeo field books (".dat"): records of fields separated by "|". A type "1" record starts a
// station, the type "2" records right after it are its readings.

#include "ortix/files/progress.h"
#include "platform/textgrid.h"

#include <span>
#include <string>
#include <string_view>

namespace ortix {

// The readings of `station` from the lines of a Pregeo field book, into `readings` (a fresh
// table whose title row is kept), in file order.
//
// A type "1" record whose second field is the station starts its readings, the type "2" records
// right after it. The short record 2|point|Hz|distance| gives zenith "100.0000" and the distance
// also as reduced distance; the long record 2|point|Hz|zenith|slope distance|target height|note|
// (recognised by a number in field 5) gives the zenith, the slope distance, the reduced distance
// slope distance x SinGon(zenith) in "0.000", and the note as description. A record whose
// horizontal reading holds "," (a GPS vector) is no reading and is skipped. A station record
// right after a run of readings starts a new run. Fields are split as TakeField splits them: a
// field asked for beyond the last repeats the last ('2|A|10.5' has distance 10.5).
//
// Returns false when the progress hook cancelled. Throws platform::ConversionError for the
// zenith of a long record that is not a number, leaving `readings` as it was.
bool ReadPregeoFieldBook(std::span<const std::string_view> lines, const std::string& station,
                         platform::TextGrid& readings, const Progress& progress);

}  // namespace ortix
