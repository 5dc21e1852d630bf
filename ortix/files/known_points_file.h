#pragma once

// The known-points file (.not): the whole input of one adjustment as text.
//
// Line 1 holds the station's name and provisional north and east; every further line one data
// row of the known-points table, its six cells in column order. Fields are separated by "," with no
// quoting, the texts are moved unchanged (no trimming, no number reformatting), and no title row,
// header or count is written. Lines are written with CR LF; CR LF, LF and CR are read.

#include "ortix/adjustment/observations.h"
#include "ortix/model/tables.h"
#include "platform/ordered_jobs.h"
#include "platform/textfile.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix {

// Fills the station and the known-points table from the bytes of a file, as "Carica punti noti"
// does. From line 1 the first field is the station's name, the second its provisional north,
// the rest of the line whole its provisional east. Each further line fills one data row: five
// fields into columns 0 to 4, the rest of the line whole into column 5. A line with fewer fields
// repeats its last one ('A,1,2' gives A, 1, 2, 2, 2, 2); extra fields stay in column 5 with their
// commas; an empty line gives six empty cells. The table ends with one data row per point line; a
// file with no point line keeps row 1 as it was. Throws SurveyError Fault::EmptyFile for bytes with
// no line; the station and the table are then left exactly as they were. The table needs the six
// known-point columns.
void ParseKnownPoints(std::string_view bytes, StationInput& station,
                      platform::TextGrid& knownPoints);

// The survey of a file's bytes read straight into numbers, without a table, for a caller that
// only adjusts it: the same station and the same points as ParseKnownPoints then ReadSurvey give,
// with the same failures (SurveyError Fault::EmptyFile, Fault::Conversion and Fault::OutOfRange
// naming the row and column). `station` changes only when it succeeds.
Survey ParseKnownPointsSurvey(std::string_view bytes, StationInput& station);
// The same survey and the same failures, the point lines cut at line starts into up to `jobs`
// pieces of at least `minPieceBytes` bytes each (one piece when they hold fewer) and read side
// by side. The one-argument form uses platform::DefaultJobs() and pieces of 512 KiB or more.
Survey ParseKnownPointsSurvey(std::string_view bytes, StationInput& station, unsigned jobs,
                              size_t minPieceBytes);
// ParseKnownPointsSurvey on the file's bytes, on up to `jobs` threads; failures as
// LoadKnownPoints.
Survey LoadKnownPointsSurvey(const std::string& path, StationInput& station,
                             unsigned jobs = platform::DefaultJobs());

// The bytes of a file holding the station and the data rows of the known-points table, every
// line ended by CR LF, which ParseKnownPoints reads back to the same station and table.
// {"S1", "100.5", "200"} and one row P1,1,2,0.00,0.00, (empty side) give
// "S1,100.5,200\r\nP1,1,2,0.00,0.00,\r\n".
// Throws SurveyError, before a byte is formed, for a text that would read back cut at a comma:
// Fault::CommaInName for the station's name or a point's name (CheckStationName,
// CheckPointName: "Il nome 'CAMPANILE, CROCE' (riga 3) contiene una virgola: ..."),
// Fault::CommaInField for the station's north or a number of a row before its side. The side
// and the station's east end their lines and may hold commas.
std::string FormatKnownPoints(const StationInput& station, const platform::TextGrid& knownPoints);

// The bytes of a known-points file with new provisional coordinates of the station: line 1
// becomes name + "," + north + "," + east, name being line 1's first field as ParseKnownPoints
// reads it (up to the first ",", or the whole line). The old north and east are replaced;
// line 1's end, whether CR LF, LF, CR or none, and every further byte stay as they were. Throws
// SurveyError Fault::EmptyFile for bytes with no line, and Fault::CommaInName when line 1 has
// more than three fields (a station name written with its comma: "1,0,100,200" is refused, as
// the name cannot be told from the coordinates).
// "100,5123.40,2345.70\r\nA,1,2,3,4,5\r\n" with "5123.4012", "2345.6987" gives
// "100,5123.4012,2345.6987\r\nA,1,2,3,4,5\r\n".
std::string WithStationCoordinates(std::string_view bytes, std::string_view north,
                                   std::string_view east);

// ParseKnownPoints on the file's bytes. Throws platform::FileError "Cannot open file %s", and
// SurveyError Fault::EmptyFile naming the file ("Il file di punti noti S1.not è vuoto!!");
// after any of them the station and the table are unchanged.
void LoadKnownPoints(const std::string& path, StationInput& station,
                     platform::TextGrid& knownPoints);

// FormatKnownPoints written atomically over the file. Throws its SurveyError before the file is
// touched, and platform::FileError "Cannot create file %s", leaving the old file as it was.
// `options` lets a confirmed overwrite replace a read-only file.
void SaveKnownPoints(const std::string& path, const StationInput& station,
                     const platform::TextGrid& knownPoints, platform::SaveOptions options = {});

}  // namespace ortix
