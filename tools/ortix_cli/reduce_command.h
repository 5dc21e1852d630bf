#pragma once

// ortix-cli reduce: one set-up of a field book reduced, as the report "Riduzione del libretto"
// or as JSON.
//
//   ortix-cli reduce LIBRETTO [--setup N | --station S] [--tol-c CC] [--tol-i CC]
//                    [--tol-dir CC] [--tol-zenith CC] [--tol-dist MM] [-o REPORT.txt] [--json]
//
// The set-up is chosen by number (from 1, as `fieldbook` lists them) or by station; with
// neither, the book's only set-up. A station set up more than once, or a book of several set-ups
// with none chosen, is a failure whose message lists them. The tolerances of the checks default
// to 30 cc (c and i from the set-up's means, the spreads of directions and zeniths between
// rounds) and 10 mm (the spread of the distances). The report goes to REPORT.txt, written
// atomically, or to standard output, byte for byte the file "Salva riduzione" writes; --json
// prints one object on standard output instead (with -o too: the report into the file, the
// object on standard output). Every flagged point is named on standard error; flags are no
// failure. Exit 0 on success, 1 when the book cannot be read, the set-up cannot be chosen or
// the report cannot be written (nothing is written then), 2 for a wrong command line.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kReduceCommand;

}  // namespace ortix::cli
