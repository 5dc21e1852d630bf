#pragma once

// Pregeo field books (".dat"): records of fields separated by "|". A type "1" record opens a
// set-up, the type "2" records right after it are its sights.

#include "ortix/fieldbook/book.h"
#include "ortix/model/progress.h"

#include <optional>
#include <span>
#include <string_view>

namespace ortix {

// The set-ups and sights of a Pregeo field book, in file order.
//
// A type "1" record 1|station|instrument height|... opens a set-up; field 3 is its instrument
// height when it is a number (a GPS base record holds a vector there, and no height). The type
// "2" records that follow are its sights, up to a record of another type; type "2" records with
// no set-up open (at the start, or after another record) form a set-up without a station. Two
// forms of sight:
//   short 2|point|Hz|distance|: the distance is horizontal, there is no zenith; the table keeps
//     zenith "100.0000" and the distance's text as slope and reduced distance;
//   long 2|point|Hz|zenith|slope distance|target height|note| (recognised by a number in field
//     5): the target height when field 6 is a number, the note when field 7 is there.
// A record whose horizontal reading holds "," is a GPS vector: no sight, skipped and counted in
// FieldBook::skippedRecords. Fields are split as TakeField splits them: a field asked for beyond
// the last repeats the last ('2|A|10.5' has distance 10.5). A blank horizontal reading or
// distance is not recorded; a slope distance of 0 is not measured.
//
// Returns nullopt when the progress hook cancelled. Throws SurveyError Fault::Conversion
// (FieldBookNumber) for a horizontal reading, a zenith or a distance that is not a number.
// Example: "1|100|1.624|" and "2|1200|84.3936|75.3981|60.592|1.532|" give set-up 100,
// instrument height 1.624, with sight 1200: Hz 84.3936, V 75.3981, S 60.592, target 1.532.
std::optional<FieldBook> ReadPregeoFieldBook(std::span<const std::string_view> lines,
                                             const Progress& progress = {});

}  // namespace ortix
