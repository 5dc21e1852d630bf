#pragma once

// ortix-cli ground-opening: provisional coordinates of a station by ground openings, in batch.
//
//   ortix-cli ground-opening FILE.not --orient O --origin P [--orient O2 --origin P2 ...]
//                            [-o REPORT.txt] [--update]
//
// The station and the known points come from FILE.not as "Carica punti noti" loads them. Each
// pair (the n-th --orient with the n-th --origin) is chosen afresh in the two lists of the page
// "Ap. a Terra" and computed with "CALCOLA", all into one list of solutions. The output is, for
// each pair, the report "Salva  Risultato" writes right after its computation, then the report
// "Salva  Medie" writes for the whole list: the very bytes of the window's files (CR LF,
// Windows-1252), to REPORT.txt or standard output. --update writes the means, as "Trasferisci"
// copies them, into line 1 of FILE.not as the provisional north and east; every other byte of
// the file stays. A station that a second position of the triangle would fit as well (side P-S
// longer than P-O) is computed, and the note goes to standard error. A failing pair: its
// message on standard error, nothing written, exit 1. A wrong command line: exit 2.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kGroundOpeningCommand;

}  // namespace ortix::cli
