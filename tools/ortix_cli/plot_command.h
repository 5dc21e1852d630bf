#pragma once

// ortix-cli plot: the plot of the analysed station written to a file, without a display.
//
//   ortix-cli plot FILE.not -o OUT.svg|OUT.png|OUT.pdf [the options of analyse but --json]
//
// The same picture the window's "Grafico" shows. Exit 0 on success, 1 when the file cannot be
// read or analysed or the plot cannot be written (nothing is written then), 2 for a wrong
// command line.

#include "tools/ortix_cli/cli_common.h"

namespace ortix::cli {

extern const Command kPlotCommand;

}  // namespace ortix::cli
