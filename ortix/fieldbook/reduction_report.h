#pragma once

// The report "Riduzione del libretto": for one set-up, per point the readings used, the means,
// c, i, the spreads between rounds and the flags, and the set-up's mean c and i. Lines are
// Windows-1252 bytes; columns are separated by TAB and padded on the left with blanks; every
// line, the last included, ends with CR LF in the file.

#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"
#include "platform/textfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// The save dialog of the report: title, default extension, filter.
inline constexpr std::string_view kReductionReportTitle = "Salva Riduzione del libretto";
inline constexpr std::string_view kReductionReportExtension = "*.txt";
inline constexpr std::string_view kReductionReportFilter = "File di testo (*.txt) | *.txt";

// The lines of the report of set-up `setupNumber` (1-based) of the book named `bookName` (a file
// name; no line when empty), reduced into `reduced`:
//   "Riduzione del libretto", an empty line, "Libretto : " bookName, "Stazionamento : " number,
//   "Stazione : " station (or "(senza nome)"), "Altezza strumentale (m) : " in "0.000" (or
//   "non registrata"), "Letture : n", TAB "Punti : n", TAB "Segnalati : n", the tolerances, an
//   empty line, the title row of the table, then per point
//     one row per reading used, in file order: the point, its line, its face (I or II), its
//       round, and the values as read (gon "0.00000", lengths "0.0000", target height "0.000");
//     the row "media": faces "n_I/n_II", rounds, the reduced values, c and i in cc ("0.0");
//     with two rounds or distances or more, the row "scarti (cc, mm)": the spreads of the
//       directions and zeniths (cc) and of the distances (mm) under their columns;
//     one row "   * " and the text of each flag;
//   an empty line, the set-up's mean c and i in cc with the number of face pairs they are taken
//   over (or "nessuna coppia di facce"), and the number of flagged points.
// The point column is padded on the right to 16 characters, the others on the left to 12.
// Throws nothing.
// Example: a point A read once gives the rows "A" (padded) TAB "           7" TAB "           I"
// ... and "  media" (padded) TAB ... TAB "         1/0" TAB "           1" TAB ...
std::vector<std::string> ReductionReportLines(std::string_view bookName, int setupNumber,
                                              const StationSetup& setup,
                                              const ReducedSetup& reduced);

// ReductionReportLines, every line ended by CR LF.
std::string ReductionReport(std::string_view bookName, int setupNumber, const StationSetup& setup,
                            const ReducedSetup& reduced);

// ReductionReport written atomically over the file. Throws platform::FileError
// "Cannot create file %s", leaving an old file as it was.
void WriteReductionReport(const std::string& path, std::string_view bookName, int setupNumber,
                          const StationSetup& setup, const ReducedSetup& reduced,
                          platform::SaveOptions options = {});

}  // namespace ortix
