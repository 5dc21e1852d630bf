#pragma once

// SDR field books (".sdr", versions "20" and "33"): fixed-position records. The header gives the
// version, the angle unit and the order of coordinates; "02" records open a set-up, "03" records
// set the target height, "09" records are the sights.

#include "ortix/fieldbook/book.h"
#include "ortix/model/progress.h"

#include <optional>
#include <span>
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

// The set-ups and sights of an SDR field book, in file order.
//
// The header is the first line beginning with "00" (a lone STX line or byte before it is
// skipped; without such a line, line 1 is the header). Its characters 8-9 give the version; a
// version other than "20" and "33" gives a book without set-ups. Its character 41 gives the
// angle unit: "2" or a blank (or a shorter header) gon, "1" degrees and "3" mils, converted to
// gon; character 45 the order of coordinates, "2" east before north.
//
// Records, positions counted from 1 (version "20" / "33"):
//   "02" opens a set-up: station 5-8 / 5-20, north 9-18 / 21-36, east 19-28 / 37-52 (swapped
//        when east comes first), height 29-38 / 53-68, instrument height 39-48 / 69-84;
//   "03" the target height 5-14 / 5-20, for the sights after it until the next one;
//   "09" a sight (fields as above); one whose station is not the current set-up's opens a set-up
//        of that station, which also serves books without "02" records.
// A blank field is not recorded; a slope distance of 0 (or blank) is not measured; a blank
// horizontal reading is not recorded; the zenith must be a number. Lengths are in the book's
// unit. Other records are skipped.
//
// Returns nullopt when the progress hook cancelled. Throws:
//   SurveyError Fault::EmptyFile for a file without any line;
//   SurveyError Fault::UnknownAngleUnit naming the code of another angle unit;
//   SurveyError Fault::Conversion (FieldBookNumber) for a field that is not a number.
// Example: "00NMSDR33 ..." then "02TP S1 ... 1.550" and "09F1 S1 A 25.500 100.0000 12.3456"
// give one set-up S1, instrument height 1.55, with one sight A: Hz 12.3456, V 100, S 25.5.
std::optional<FieldBook> ReadSdrFieldBook(std::span<const std::string_view> lines,
                                          const Progress& progress = {});

}  // namespace ortix
