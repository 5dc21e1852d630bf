#pragma once

// The adjustment report (.txt): the input, the counts, the equation matrix, the adjusted point
// with its ellipse and the adjusted observations, copied from the texts the main page shows.
// Columns are separated by TAB and aligned with blanks; a separator is a line of one blank; every
// line ends with CR LF.

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"
#include "platform/textgrid.h"

#include <functional>
#include <string>
#include <string_view>

namespace ortix {

// Follows the version text on line 3.
inline constexpr std::string_view kReportCredit =
    " - Ortix: compensazione ai minimi quadrati di un punto isolato";

// Where the bytes of a report go, piece by piece, as they are built.
using ByteSink = std::function<void(std::string_view bytes)>;

// What a report is made of: the program's title and version, the station, the known points as
// the report prints them, the counts and result texts, and the two result tables (each as the page
// shows it, or formed on the fly from an adjustment).
struct AdjustmentReportSource {
    std::string_view title;
    std::string_view version;
    const StationInput& station;
    const TableRows& knownPoints;
    const AdjustmentTexts& texts;
    const TableRows& equations;
    const TableRows& adjustedObservations;
    // Threads that form the rows of a large table side by side (1: all on the calling thread);
    // the bytes do not depend on it.
    unsigned threads = 1;
};

// Rewrites the five numeric cells of every data row of the known-points table as the report
// prints them, "0.0000" ("0.00" becomes "0.0000"): the same values, for a window that shows its
// table in the report's form. Every cell is converted first: a cell that is not a number (an
// empty one included) throws SurveyError Fault::Conversion naming its row and column, and the
// table stays as it was. The report writers below do not call it: they leave their table alone.
// Example: a row "P", "1", "2.5", "0.00", "0.00", "7" becomes "P", "1.0000", "2.5000",
// "0.0000", "0.0000", "7.0000".
void NormaliseKnownPoints(platform::TextGrid& knownPoints);

// Hands the report's bytes to the sink in order, in pieces of about a megabyte, all on the
// calling thread; with source.threads > 1 the rows of a table of more than 8192 data rows are
// formed on that many threads, in blocks. Nothing here can fail but the sink. The known-point lines put the name, padded to 25, directly before the north value
// padded to 10; the title rows and the rows of the two result tables have one blank after
// column 0.
// Example: a known point P1 whose five cells hold "0.0000" gives the line "P1", 23 blanks,
// "    0.0000", then four times TAB and "    0.0000".
void WriteAdjustmentReport(const AdjustmentReportSource& source, const ByteSink& sink);

// The whole report of the page's texts as one string, the known points' numbers printed in
// "0.0000" without changing the table. Every cell is checked first: a bad one throws SurveyError
// Fault::Conversion, naming its row and column, before any byte is formed.
std::string BuildAdjustmentReport(std::string_view title, std::string_view version,
                                  const StationInput& station,
                                  const platform::TextGrid& knownPoints,
                                  const AdjustmentTexts& texts);

// The report of the page's texts written atomically over the file; the table is left as it is.
// A bad cell throws SurveyError Fault::Conversion and nothing is written; a file that cannot be
// written throws platform::FileError "Cannot create file %s".
void WriteAdjustmentReportFile(const std::string& path, std::string_view title,
                               std::string_view version, const StationInput& station,
                               const platform::TextGrid& knownPoints, const AdjustmentTexts& texts,
                               platform::SaveOptions options = {});

}  // namespace ortix
