#pragma once

// Leica GSI field books (".gsi"), GSI-8 and GSI-16: blocks of words, one block a line or many on
// one line.
//
// A word is a two-digit word index (WI), four information characters, a sign and 8 data
// characters (GSI-8) or 16 (GSI-16, a block that starts with '*'), then a blank. The sixth
// character of a numeric word is its unit: for angles 2 gon (5 decimals), 3 decimal degrees (5
// decimals), 4 sexagesimal DDDMMSSs (tenths of a second last), 5 mil (4 decimals); for lengths
// 0 metres (mm digits), 1 international feet / 1000, 6 metres (0.1 mm), 7 feet / 10000, 8 metres
// (0.01 mm). Lengths are converted to metres, angles to gon.

#include "ortix/fieldbook/book.h"
#include "ortix/model/progress.h"

#include <optional>
#include <span>
#include <string_view>

namespace ortix {

// The set-ups, sights and stored points of a GSI field book, in strict file order.
//
// Words read: 11 point number; 21 horizontal reading; 22 zenith reading; 25 the circle
// orientation of an on-board set-up; 31 slope distance (0: not measured); 32 horizontal
// distance (0: not recorded); 33 height difference; 41-49 codes and 71-79 remarks (the first
// one is the sight's code); 81/82/83 target east/north/height; 84/85/86 station east/north/
// height; 87 target height; 88 instrument height. Point numbers, codes and remarks lose their
// leading zeros (padding); other word indexes are skipped unread.
//
// A block is a line, or on a line holding many blocks, the words from one '*' or word 11 to the
// next. A block with a reading (21, 22, 31 or 32) is a sight of the current set-up; an 88 in it
// is the sight's instrument height (and the set-up's, when the set-up has none). A block with no
// reading that holds 84-86 or 88 opens a set-up whose station is its point number (its line the
// block's). Sights before the first such block form a set-up without a station. A block with no
// reading and no station word that holds 81-83 is a stored point. An 87 anywhere sets the target
// height of the sights from its block on. Horizontal readings after an on-board orientation are
// bearings already, and are read as readings all the same.
//
// Returns nullopt when the progress hook cancelled. Throws SurveyError Fault::EmptyFile for a
// file without any line, and Fault::MalformedRecord naming the line and the word for a word that
// cannot be read: a word cut short or running into the next, a word index that is not two
// digits, a sign other than '+' or '-', a number with other characters than digits, a unit that
// the word cannot have, minutes or seconds of 60 or more, a zenith of 400 gon or more:
// "Riga 3 del libretto, parola '22.104+09X00000': dati non numerici!!".
// Example: "110001+00000100 21.102+11545200 22.102+09885300 31..00+00005165 " is a sight of
// point 100: Hz 115.452 gon, V 98.853 gon, S 51.65 m.
std::optional<FieldBook> ReadGsiFieldBook(std::span<const std::string_view> lines,
                                          const Progress& progress = {});

}  // namespace ortix
