#pragma once

// Coordinate files (".asp"): one point a line, the fields name, east, north, height and
// description separated by ",", without a header, quoting or escaping. East comes before north,
// the reverse of the coordinates table. The description is the rest of the line and may hold
// commas of its own. Lines are written with CR LF; CR LF, LF and CR are read.

#include "ortix/model/progress.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix {

// Appends the points of a coordinate file's bytes to the coordinates table. The first point
// replaces the table's last data row (the empty row of a cleared table), each further point goes
// into a new row after it, the rows above stay: n lines grow the table by n - 1 rows, a file
// without lines removes the last data row. A table without data rows gets the points after its
// title row, and the title row is never removed. Each line gives four fields split with
// TakeField and "," into name, east, north and height, and what is left whole into the
// description; a short line repeats its last field ('P1,100,200' gives height and description
// 200 too). No text is checked.
// Returns true when the load is done, false when the progress hook cancelled (the table as it
// was).
bool ReadCoordinates(std::string_view bytes, platform::TextGrid& coordinates,
                     const Progress& progress = {});

// ReadCoordinates on the file's bytes. Throws platform::FileError "Cannot open file %s" before
// the table is touched.
bool LoadCoordinates(const std::string& path, platform::TextGrid& coordinates,
                     const Progress& progress = {});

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
