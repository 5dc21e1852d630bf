#pragma once

// ortix-cli prepare: a known-points file from a field book and a coordinate list.
//
//   ortix-cli prepare --fieldbook F.sdr|F.dat|F.gsi --coordinates C.asp --station S
//                     [--setup N] [--north N --east E] [--shift-zero] [-o S.not]
//
// The readings of station S (of its set-up N, when given; a set-up without a station name takes
// S), reduced to one per point, are paired with the coordinates by point name, as "Carica
// Libretto", "Carica Coordinate" into a cleared table and "Trasferisci" pair them, and the
// result is written as "Salva punti noti" writes it (to S.not or standard output); line 1 holds S
// and the provisional coordinates, empty unless given. Readings of the station itself are never
// transferred. Exit 0 on success, 1 when the files give no known point or cannot be read or
// written, or when S was set up more than once and no --setup was given (the message lists the
// set-ups; nothing is written then), 2 for a wrong command line.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kPrepareCommand;

}  // namespace ortix::cli
