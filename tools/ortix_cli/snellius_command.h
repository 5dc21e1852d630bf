#pragma once

// ortix-cli snellius: provisional coordinates of a station by resection from three known points.
//
//   ortix-cli snellius FILE.not A B C [--update]
//
// The station and the known points come from FILE.not as "Carica punti noti" loads them; A, B
// and C are chosen as the points a, b and c of the page "Snelius" and computed with "CALCOLA".
// Standard output gets nine lines "key: text", the texts the page shows:
//   alfa, beta       ALFA (a p b), BETA (a p c)
//   nord, est        p
//   nord_ab, nord_bc the check norths from a and b (= nord) and from b and c
//   est_a, est_b, est_c  the check easts through a (= est), b and c
// --update writes nord and est, as "Trasferisci" copies them, into line 1 of FILE.not as the
// provisional north and east; every other byte of the file stays. A failing computation: its
// message on standard error, nothing written, exit 1. A wrong command line: exit 2.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kSnelliusCommand;

}  // namespace ortix::cli
