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
//   "non registrata"), "Letture : n" TAB "Punti : n" TAB "Segnalati : n", the tolerances, a
//   line that tells the rows apart, an empty line, the title row of the table (Punto, Riga,
//   Faccia, Giro, Hz (gon), V (gon), Di (m), Do (m), hp (m), c (cc), i (cc)), then per point
//     one row per reading used, in file order: the point, its line, its face (I or II), its
//       round, and the values as read (gon "0.00000", lengths "0.0000", target height "0.000");
//     the row "  media": faces "n_I/n_II", rounds, the reduced values, c and i in cc ("0.0");
//     with two rounds or distances or more, the row "  scarti": the spreads of the directions
//       and zeniths (cc) and of the distances (mm) under their columns;
//     one row "   * " and the text of each flag (FlagTexts);
//   an empty line, "Collimazione media c : " and "Errore d'indice medio i : " in cc with the
//   number of face pairs they are taken over (or "nessuna coppia di facce").
// The point is padded on the right to 12 characters, the cells on the left to their column's
// width, so that with TAB stops of 8 (as PrintReport prints) the columns line up.
// Throws nothing.
// Example: a point A read once on line 7 gives the rows "A" + 11 blanks, TAB, "    7", TAB,
// "     I", TAB, "   1", ... and "  media" + 5 blanks, TAB, 5 blanks, TAB, "   1/0", ...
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
