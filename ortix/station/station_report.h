#pragma once

// The listing "Rilievo dalla stazione" and the texts a page shows of a survey from one station:
// the station (position, orientation, height, where each came from, with their standard
// deviations), the sights to known points of the analysis, the station's heights from the known
// points, the points surveyed, the check points, the directions only and the notes. Lines are
// Windows-1252 bytes; table columns are separated by TAB and padded on the left with blanks, so
// that with TAB stops of 8 (as PrintReport prints) they line up; every number carries its unit,
// in its label or in its column's title. Every line, the last included, ends with CR LF in the
// file.

#include "ortix/station/station_survey.h"
#include "platform/textfile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// The save dialog of the listing: title, default extension, filter.
inline constexpr std::string_view kStationReportTitle = "Salva Rilievo dalla stazione";
inline constexpr std::string_view kStationReportExtension = "*.txt";
inline constexpr std::string_view kStationReportFilter = "File di testo (*.txt) | *.txt";

// The station's part, one line each, as "label : value" (the listing's lines 4 on):
//   "Stazione : 100"
//   "Coordinate : compensate dai punti noti (4 punti noti, 8 osservazioni, m0 = 1.02)", or
//     "date", "dall'elenco delle coordinate (stazione su un punto noto)", "dal libretto", each
//     followed by the reason the sights did not fix the station when there is one;
//   "Nord (m) : 5123.4512" TAB "s.q.m. (mm) : 1.2" (or "fisso"), the same for "Est (m)";
//   "Orientamento (gon) : 137.24660" TAB "s.q.m. (cc) : 3.1" (or "fisso"), then
//     "Orientamento : compensato", "dato", "medio di 3 direzioni a punti noti" or "0: letture
//     orientate dallo strumento";
//   "Quota (m) : 152.310" TAB "s.q.m. (mm) : 4.0" (or "fissa"), or "Quota (m) : nessuna";
//     then "Quota : media pesata di 4 punti noti", "data", "dall'elenco delle coordinate",
//     "dal libretto" or "nessuna: i punti non hanno quota";
//   "Altezza strumentale (m) : 1.550" or "non registrata (presa 0)";
//   "Quote trigonometriche : k = 0.13, R = 6378000 m" or "senza curvatura e rifrazione";
//   "S.q.m. a priori : direzioni 10 cc, zenit 10 cc, distanze 5 mm + 0 ppm".
std::vector<std::string> StationSummaryLines(const StationSurvey& survey);

// The cells of one row of the heights table, in the order of kHeightTitles: the point, "s\xEC"
// or "no" (used), D (m, "0.000"), V (gon, "0.00000"), hi and hp (m, "0.000", hp followed by
// " *" when not recorded and taken as 0), the known height Q (m), dh (m, "0.000"), the
// station's height (m, "0.000"), its sigma (mm, "0.0"), the residual (mm, "0.0"), the
// standardized residual ("0.00"; empty when not tested) and "ANOMALO" for an outlier.
inline constexpr std::array<std::string_view, 12> kHeightTitles = {
    "Punto", "Usa",    "D (m)",  "V (gon)",    "hi (m)",   "hp (m)",
    "Q (m)", "dh (m)", "Qs (m)", "s.q.m.(mm)", "sc. (mm)", "w",
};
std::array<std::string, 12> HeightRowTexts(const KnownHeight& row);
// The line under the table: "Media pesata : 4 quote su 5, m0 = 0.87; test degli scarti:
// distribuzione normale, significativit\xE0 5 % complessiva (1.274 % per quota), valore
// critico 2.49". With one quota used: no m0, the test of the others only.
std::string HeightTestLine(const StationSurvey& survey);

// The cells of a point, in the order of kPointTitles: name, north and east (m, "0.0000"),
// height (m, "0.000"; empty without one), their sigmas (mm, "0.0"), code.
inline constexpr std::array<std::string_view, 8> kPointTitles = {
    "Punto", "Nord (m)", "Est (m)", "Quota (m)", "sN (mm)", "sE (mm)", "sQ (mm)", "Codice",
};
std::array<std::string, 8> PointRowTexts(const SurveyedPoint& point);

// The cells of a check point: name, the differences surveyed minus known (mm, "0.0"), the
// height's empty without both heights.
inline constexpr std::array<std::string_view, 4> kCheckTitles = {
    "Punto",
    "dN (mm)",
    "dE (mm)",
    "dQ (mm)",
};
std::array<std::string, 4> CheckRowTexts(const CheckPoint& check);

// The cells of a direction only: name and bearing (gon, "0.00000").
inline constexpr std::array<std::string_view, 2> kDirectionOnlyTitles = {"Punto", "Azimut (gon)"};
std::array<std::string, 2> DirectionOnlyRowTexts(const DirectionOnly& direction);

// The lines of the listing: "Rilievo dalla stazione", "Ortix - stazione, quota e punti
// rilevati", an empty line, "Libretto : " bookName (no line when empty), "Stazionamento : n"
// (no line when 0), StationSummaryLines; then, each after an empty line and only when it has
// rows:
//   "Osservazioni ai punti noti" (with an analysis): per observation its point, kind ("Dir."
//     or "Lato"), "s\xEC"/"no", the residual (cc or mm, "0.0"), the studentized residual and
//     "ANOMALO";
//   "Quote della stazione dai punti noti": the titles, the rows, HeightTestLine;
//   "Punti rilevati (n)": the titles and the rows;
//   "Punti di controllo (n)": differences rilevato - noto;
//   "Solo direzione (n)": the point and its bearing (gon, "0.00000");
//   "Note": each note after "- ".
// Throws nothing.
std::vector<std::string> StationReportLines(std::string_view bookName, int setupNumber,
                                            const StationSurvey& survey);

// StationReportLines, every line ended by CR LF.
std::string StationReport(std::string_view bookName, int setupNumber, const StationSurvey& survey);

// StationReport written atomically over the file. Throws platform::FileError
// "Cannot create file %s", leaving an old file as it was.
void WriteStationReport(const std::string& path, std::string_view bookName, int setupNumber,
                        const StationSurvey& survey, platform::SaveOptions options = {});

}  // namespace ortix
