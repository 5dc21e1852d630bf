#pragma once

// Field books: the readings taken at one station, read from an instrument's file into the
// field-book table, one StationReading per data row, in the order of the file. The formats and
// their readers are listed in formats.h (SDR, Pregeo).
//
// Angles written into the table are gon. Texts are Windows-1252 bytes, as the files hold them.

#include "ortix/files/progress.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix {

// The station whose readings are read must have a name: throws SurveyError
// Fault::MissingStation "Inserisci il nome della Stazione!!" for an empty one. Blanks count as a
// name, since names are compared exactly.
void RequireStationName(std::string_view station);

// A number of a field book's record: throws SurveyError Fault::Conversion naming the line and
// the field when the text is not one: "Riga 12 del libretto, zenit: '99,5' non \xE8 un
// numero!!".
double FieldBookNumber(std::string_view text, size_t lineIndex, const char* field);

// Replaces the data rows of `readings` by the readings of `station`, read from a field book's
// bytes by the reader of the field-book format with this extension (with its dot, in any case:
// ".sdr", ".dat"); another extension leaves the table with one empty data row. The title row is
// kept. n readings give exactly n data rows; none give no data row at all. `station` is compared
// exactly (case and blanks count) with the station names of the file.
// Returns true when the table was replaced, false when the progress hook cancelled. Throws,
// leaving the table as it was: SurveyError Fault::MissingStation for an empty station, and the
// errors of the format's reader.
bool ReadFieldBook(std::string_view bytes, std::string_view extension, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress = {});

// ReadFieldBook on the file's bytes, with the extension of its name. Throws platform::FileError
// "Cannot open file %s" when the file cannot be read, and SurveyError Fault::EmptyFile naming the
// file when it has no line: "Il libretto rilievo.sdr è vuoto!!".
bool LoadFieldBook(const std::string& path, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress = {});

}  // namespace ortix
