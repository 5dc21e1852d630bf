#pragma once

// Coordinate files (".asp"): one point a line, the fields name, east, north, height and
// description separated by ",", without a header, quoting or escaping. East comes before north,
// the reverse of the coordinates table. The description is the rest of the line and may hold
// commas of its own. Lines are written with CR LF; CR LF, LF and CR are read.

#include "ortix/model/progress.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"
#include "platform/textgrid.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// Appends the points of a coordinate file's bytes to the coordinates table, one row a line, after
// the rows it holds: no row is ever overwritten, except that an empty last data row (the one row
// of a cleared table) gives its place to the first point. A table without data rows gets the
// points after its title row, and the title row is never removed; a file without lines changes
// nothing. Each line gives four fields split with TakeField and "," into name, east, north and
// height, and what is left whole into the description; a short line repeats its last field
// ('P1,100,200' gives height and description 200 too). An empty line is an empty row.
// Every line is checked before the table is touched: its east, north and height must each be
// empty or a number (platform::TryStrToFloat), so that a file of another kind (a field book) is
// refused at its first line rather than loaded as names.
// Returns true when the load is done, false when the progress hook cancelled (the table as it
// was). Throws SurveyError Fault::MalformedRecord (CoordinateLineMessage, naming `source`, the
// file's name, when given) and changes nothing.
// Example: "A,1,2,3,a" into a table holding X gives X then A with north 2, east 1, height 3.
bool ReadCoordinates(std::string_view bytes, platform::TextGrid& coordinates,
                     const Progress& progress = {}, std::string_view source = {});

// ReadCoordinates on the file's bytes, its messages naming the file. Throws platform::FileError
// "Cannot open file %s" before the table is touched.
bool LoadCoordinates(const std::string& path, platform::TextGrid& coordinates,
                     const Progress& progress = {});

// The message of a line that is no point of a coordinate list, `line` counted from 1, `field`
// its Italian name ("est", "nord", "quota"), the text quoted through platform::EchoText:
// CoordinateLineMessage("punti.asp", 1, "est", "00NMSDR33") = "Il file punti.asp non \xE8 un
// elenco di coordinate: alla riga 1 l'est '00NMSDR33' non \xE8 un numero (ogni riga: punto,
// est, nord, quota, descrizione)!!"; without a name, "Il file non \xE8 ...".
std::string CoordinateLineMessage(std::string_view source, size_t line, std::string_view field,
                                  std::string_view text);

// Whether any data row of the coordinates table holds a text (a cleared table holds none).
bool HoldsCoordinates(const platform::TextGrid& coordinates);

// A name whose rows do not all give the same point: north and east the same texts or numbers
// ("100" and "100.000" agree), heights the same where both rows give one.
struct CoordinateConflict {
    std::string name;       // Windows-1252, as the table holds it
    std::vector<int> rows;  // every row of the name, 1-based data rows in table order
};

// The names of the table with rows that disagree, in the order of their first rows; rows
// without a name are left out. Linear in the rows (names found through a hash table).
// Example: A (5, 7) in rows 1 and 3 and A (5, 8) in row 4 give {"A", {1, 3, 4}}.
std::vector<CoordinateConflict> FindCoordinateConflicts(const platform::TextGrid& coordinates);

// "Lo stesso nome ha coordinate diverse: A (righe 1, 3 e 4), B (righe 2 e 5)." and, past
// `named` names, " E un altro nome." or " E altri N nomi."; empty for no conflict.
std::string CoordinateConflictsMessage(std::span<const CoordinateConflict> conflicts,
                                       size_t named = 10);

// The file's bytes for the data rows of the coordinates table, one line
// "name,east,north,height,description" each, ended by CR LF: the row P1, north 5, east 7,
// height 2, pillar gives "P1,7,5,2,pillar". ReadCoordinates reads them back to the same rows:
// throws SurveyError, before a byte is formed, Fault::CommaInName for a name with a comma
// (CheckPointName, the row of the coordinates table) and Fault::CommaInField for a comma in east,
// north or height. The description ends the line and may hold commas.
std::string CoordinatesText(const platform::TextGrid& coordinates);

// Writes CoordinatesText to the file, atomically: on failure the old file stays as it was, and
// CoordinatesText's SurveyError or platform::FileError "Cannot create file %s" is thrown.
// `options` lets a confirmed overwrite replace a read-only file.
void SaveCoordinates(const std::string& path, const platform::TextGrid& coordinates,
                     platform::SaveOptions options = {});

}  // namespace ortix
