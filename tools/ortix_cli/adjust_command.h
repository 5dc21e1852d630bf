#pragma once

// ortix-cli adjust: the adjustment of known-points files in batch.
//
//   ortix-cli adjust FILE.not [-o REPORT.txt] [--pdf REPORT.pdf] [--iterate]
//       report to REPORT.txt or standard output, printed to REPORT.pdf (then only there
//       without -o)
//   ortix-cli adjust A.not B.not ... -d OUTDIR [--pdf] [--iterate] [-j N]
//       OUTDIR/A.txt, OUTDIR/B.txt, ... and OUTDIR/A.pdf, OUTDIR/B.pdf, ...
//
// Each file is loaded as "Carica punti noti" loads it, adjusted as "Calcola" adjusts it (with
// --iterate until the point settles, AdjustUntilConverged), and reported as "Salva Risultati"
// reports it. A file that fails gets its message on standard error and no report; the others go
// on. A batch spreads its files over N threads and keeps its messages in the order of the files.
// Exit 0 when every file succeeded, 1 when any failed, 2 for a wrong command line.

#include "tools/ortix_cli/cli_common.h"

#include <string>

namespace ortix::cli {

extern const Command kAdjustCommand;

}  // namespace ortix::cli
