#pragma once

// SDR field books (".sdr", versions "20" and "33"): fixed-position records. The header gives the
// version and the angle unit, each "09" record one reading taken at a station.

#include "ortix/files/progress.h"
#include "platform/textgrid.h"

#include <span>
#include <string>
#include <string_view>

namespace ortix {

// The fields of an SDR "09" observation record. `version` is the header's "20" or "33"; each
// field is the record's characters at its position (fewer when the record is shorter), trimmed
// of spaces. Any other version gives an empty field. Positions, counted from 1, and widths:
//
//   field                  version "20"   version "33"
//   SdrStationName          5, 4            5, 16
//   SdrTargetName           9, 4           21, 16
//   SdrSlopeDistance       13, 10          37, 16
//   SdrZenithReading       23, 10          53, 16
//   SdrHorizontalReading   33, 10          69, 16
//   SdrDescription         43, 16          85, 16
//
// SdrSlopeDistance gives "0.00" for a field of blanks only (an angle-only sight), so
// "09F100011001          90.2166666..." (version "20") has slope distance "0.00".
// The views point into the record, or at static text.
std::string_view SdrStationName(std::string_view record, std::string_view version);
std::string_view SdrTargetName(std::string_view record, std::string_view version);
std::string_view SdrSlopeDistance(std::string_view record, std::string_view version);
std::string_view SdrZenithReading(std::string_view record, std::string_view version);
std::string_view SdrHorizontalReading(std::string_view record, std::string_view version);
std::string_view SdrDescription(std::string_view record, std::string_view version);

// The readings of `station` from the lines of an SDR field book, into `readings` (a fresh table
// whose title row is kept), one row per "09" record of the station in file order.
//
// The header is the first line beginning with "00" (a lone STX line or byte before it is
// skipped; without such a line, line 1 is the header). Its characters 8-9 give the version; a
// version other than "20" and "33" gives no reading. Its character 41 gives the angle unit:
// "2" or a blank (or a shorter header) gon, copied as the file writes them; "1" degrees and "3"
// mils, converted to gon and written with "0.00000000". The reduced distance is slope distance
// x SinGon(zenith), written with "0.000".
//
// Returns false when the progress hook cancelled. Throws, leaving `readings` as it was:
//   SurveyError Fault::EmptyFile for a file without any line;
//   SurveyError Fault::UnknownAngleUnit naming the code of another angle unit;
//   platform::ConversionError for a zenith or slope distance (or, in degrees or mils, a
//     horizontal reading) that is not a number.
bool ReadSdrFieldBook(std::span<const std::string_view> lines, const std::string& station,
                      platform::TextGrid& readings, const Progress& progress);

}  // namespace ortix
