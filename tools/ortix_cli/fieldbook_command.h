#pragma once

// ortix-cli fieldbook: the set-ups of a field book, one a line.
//
//   ortix-cli fieldbook LIBRETTO.sdr|.dat|.gsi [--json]
//
// Standard output gets one line per set-up, in file order, its fields separated by TAB: number
// (from 1), station (empty when the book names none), instrument height (m, "0.000", empty when
// not recorded), sights read, points after the reduction of faces and rounds, the set-up's first
// line in the file. With --json an array of objects {setup, station, instrument_height, sights,
// points, line, flags}, flags being the number of points the reduction flags with the default
// tolerances. A book that cannot be read: its message, exit 1. A wrong command line: exit 2.
// Example: "1\t\t\t23\t23\t2\n" for a book of 23 sights with no station block.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kFieldBookCommand;

}  // namespace ortix::cli
