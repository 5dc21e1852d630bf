#pragma once

// ortix-cli adjust: the adjustment of known-points files in batch.
//
//   ortix-cli adjust FILE.not [-o REPORT.txt]     report to REPORT.txt or standard output
//   ortix-cli adjust A.not B.not ... -d OUTDIR    OUTDIR/A.txt, OUTDIR/B.txt, ...
//
// Each file is loaded as "Carica punti noti" loads it, adjusted as "Calcola" adjusts it, and
// reported as "Salva Risultati" reports it. A file that fails gets its message on standard error
// and no report; the others go on. Exit 0 when every file succeeded, 1 when any failed, 2 for a
// wrong command line.

#include "ortix/files/adjustment_report.h"
#include "tools/ortix_cli/cli_common.h"

#include <string>

namespace ortix::cli {

extern const Command kAdjustCommand;

// The report of one known-points file, as the window would save it after "Calcola", handed to
// the sink as it is built (its tables are formed row by row from the adjustment, never held
// whole). Every failure comes before the first byte: the errors of loading
// (platform::FileError, SurveyError Fault::EmptyFile) and of the adjustment (SurveyError).
void WriteReportOfFile(const std::string& path, const ByteSink& sink);

}  // namespace ortix::cli
