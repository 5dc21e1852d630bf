#pragma once

// The two reports of the ground-opening page, built from the texts the page shows at the moment
// of saving: the report of one ground opening ("Salva  Risultato") and the report of the list of
// solutions with its means ("Salva  Medie"). Lines are Windows-1252 bytes; every line, the last
// included, ends with CR LF. R10(x) and R25(x) are x padded on the left with blanks to 10 and
// 25 characters (a longer text is written whole).

#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/solution_list.h"
#include "platform/textfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// Line 2 of the report of one ground opening.
inline constexpr std::string_view kGroundOpeningReportCredit =
    "Ortix - coordinate approssimate della stazione per apertura a terra";

// The save dialog of each report: title, default extension, filter.
inline constexpr std::string_view kGroundOpeningReportTitle = "Salva Risultato Apertura a terra";
inline constexpr std::string_view kGroundOpeningReportExtension = "*.txt";
inline constexpr std::string_view kGroundOpeningReportFilter = "File di testo (*.txt) | *.txt";
inline constexpr std::string_view kMeansReportTitle = "Salva File APT Medie";
inline constexpr std::string_view kMeansReportExtension = "*.txt";
inline constexpr std::string_view kMeansReportFilter = "File medie APT (*.txt) | *.txt";

// The text without leading and trailing blanks and control characters (bytes up to 32).
// "  P1\t" -> "P1"; inner blanks stay.
std::string TrimBlanks(std::string_view text);

// The 24 lines of the report of one ground opening, from the inputs and the display as the page
// shows them now (whether or not "CALCOLA" ran since the last selection; an emptied input of a
// freshly activated page gives ten blanks):
//   1 "Calcolo di Apertura a terra"
//   2 kGroundOpeningReportCredit
//   3 empty
//   4 "Stazione : " stationName
//   5 "Punto Orientamento : " orientationName trimmed (TrimBlanks)
//   6 "Punto Origine : " originName trimmed
//   7 empty
//   8 "Lettura Orientamento : " R10(orientationReading) TAB orientationSide
//   9 "Lettura Origine      : " R10(originReading) TAB originSide
//  10 "Alfa                 : " R10(alfa) TAB "ANGOLO P-S-0" (a zero at the end)
//  11 "Lato misurato        : " R10(side) TAB "DISTANZA P-S"
//  12 empty
//  13 "Y Orientamento " R10(orientationEast) TAB "X Orientamento " R10(orientationNorth) TAB
//     "Quadrante " quadrant
//  14 "Y Punto        " R10(originEast) TAB "X Punto        " R10(originNorth) TAB "(P-O)     "
//     R10(bearingPO)
//  15 "Delta Y        " R10(deltaEast) TAB "Delta X        " R10(deltaNorth) TAB "D         "
//     R10(distance)
//  16 empty
//  17 "Sen (Epsilon) = d * sen(alfa)/D   Epsilon = " R10(epsilon)
//  18 "Beta = 200 - (Alfa + Epsilon) " R10(beta)
//  19 "(P-O) = " R10(bearingPO) TAB sign
//  20 "Beta  = " R10(beta) TAB "="
//  21 "(P-S) = " R10(bearingPS)
//  22 empty
//  23 "X STAZIONE = " R10(stationNorth)
//  24 "Y STAZIONE = " R10(stationEast)
// With two stations (display.stations == 2) five lines follow: an empty one, "Due stazioni
// concordano con i dati (lato P - S maggiore di D), in m:", "Soluzione 1 : X = " R10(north) TAB
// "Y = " R10(east), the same for solution 2, "Stazione calcolata: soluzione " and its number.
// The side is the input's: the text the page shows now (d' after a computation, empty after the
// activation). The display's warning is not part of the report. Throws nothing.
// Example: line 23 of a station at north 10 is "X STAZIONE =    10.0000".
std::vector<std::string> GroundOpeningReportLines(const GroundOpeningInputs& inputs,
                                                  const GroundOpeningDisplay& display);

// GroundOpeningReportLines, every line ended by CR LF.
std::string GroundOpeningReport(const GroundOpeningInputs& inputs,
                                const GroundOpeningDisplay& display);

// GroundOpeningReport written atomically over the file. Throws platform::FileError
// "Cannot create file %s", leaving an old file as it was.
void WriteGroundOpeningReport(const std::string& path, const GroundOpeningInputs& inputs,
                              const GroundOpeningDisplay& display,
                              platform::SaveOptions options = {});

// The report of the means:
//  "Medie delle Aperture a Terra Calcolate", an empty line, then for the title row
//  kSolutionTitles and every data row of the list (the blank row of an empty list included)
//  R25(column 0) TAB R25(column 1) TAB R10(column 2) TAB R10(column 3) TAB R10(column 4)
//  (the east deviation, column 5, is not written), an empty line, "X/N Media = "
//  R10(meanNorthText) and "Y/E Media = " R10(meanEastText). Throws nothing.
// Example: an empty list gives the title line, the header, a line of 25 + 25 + 10 + 10 + 10
// blanks with the four TABs, and "X/N Media = " and "Y/E Media = " followed by ten blanks.
std::vector<std::string> MeansReportLines(const SolutionList& solutions);

// MeansReportLines, every line ended by CR LF.
std::string MeansReport(const SolutionList& solutions);

// MeansReport written atomically over the file. Throws platform::FileError
// "Cannot create file %s", leaving an old file as it was.
void WriteMeansReport(const std::string& path, const SolutionList& solutions,
                      platform::SaveOptions options = {});

}  // namespace ortix
