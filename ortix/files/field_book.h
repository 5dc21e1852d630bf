#pragma once

// Field books read by the format of their extension (formats.h: SDR, Pregeo, GSI), and the
// readings table of one station's set-up: the set-up reduced to one row per point
// (ortix/fieldbook/reading_table.h). Set-ups are never merged: a station set up twice is two
// set-ups, and the caller chooses one.
//
// Angles written into the table are gon. Texts are Windows-1252 bytes, as the files hold them.

#include "ortix/fieldbook/book.h"
#include "ortix/model/progress.h"
#include "platform/textgrid.h"

#include <optional>
#include <string>
#include <string_view>

namespace ortix {

// The station whose readings are read must have a name: throws SurveyError
// Fault::MissingStation "Inserisci il nome della Stazione!!" for an empty one. Blanks count as a
// name, since names are compared exactly.
void RequireStationName(std::string_view station);

// The field book of a file's bytes, read by the reader of the field-book format with this
// extension (with its dot, in any case: ".sdr", ".dat", ".gsi"); the bytes are kept with it.
// Returns nullopt when the progress hook cancelled (called over [0, 0.5]). Throws SurveyError
// Fault::UnknownFormat (FieldBookExtensionMessage) for an extension that no field-book format
// has, and the errors of the format's reader.
// Example: ReadFieldBookFile(bytes, ".gsi")->Book().setups.size().
std::optional<FieldBookFile> ReadFieldBookFile(std::string bytes, std::string_view extension,
                                               const Progress& progress = {});

// ReadFieldBookFile on the file's bytes, with the extension of its name. Throws
// platform::FileError "Cannot open file %s" when the file cannot be read (and the bounded
// reading's LineTooLongError, FileTooLargeError), and SurveyError Fault::EmptyFile naming the
// file when it has no line: "Il libretto rilievo.sdr \xE8 vuoto!!".
std::optional<FieldBookFile> LoadFieldBookFile(const std::string& path,
                                               const Progress& progress = {});

// Replaces the data rows of `readings` (the title row is kept; ReadingColumn::kCount columns)
// by the reduced set-up of `station` (FillReadingTable), read from a field book's bytes by the
// reader of the field-book format with this extension; another extension leaves the table with
// one empty data row. `station` is compared exactly (case and blanks count) with the station
// names of the file. `setup` (1-based, as the listings number them) picks a set-up; 0 takes the
// station's only set-up (of several, the only one with sights). A station that the book does not
// have gives a table without data rows. A book with one set-up per station, one face and one
// round gives, byte for byte, the table that its readings always gave.
// Returns true when the table was replaced, false when the progress hook cancelled. Throws,
// leaving the table as it was: SurveyError Fault::MissingStation for an empty station,
// Fault::SeveralSetups when the station has several set-ups and none is given (the message lists
// them), Fault::NoSuchSetup for a set-up the book does not have or of another station (one
// without a station takes any name), and the errors of the format's reader.
bool ReadFieldBook(std::string_view bytes, std::string_view extension, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress = {}, int setup = 0);

// ReadFieldBook on the file's bytes, with the extension of its name. Throws platform::FileError
// "Cannot open file %s" when the file cannot be read, and SurveyError Fault::EmptyFile naming the
// file when it has no line: "Il libretto rilievo.sdr \xE8 vuoto!!".
bool LoadFieldBook(const std::string& path, const std::string& station,
                   platform::TextGrid& readings, const Progress& progress = {}, int setup = 0);

}  // namespace ortix
