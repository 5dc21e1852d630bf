#pragma once

// The resection from three known points a, b, c (the Snellius problem): the station p from the
// coordinates of the three points and the readings La, Lb, Lc taken at p towards them, by
// tangents of the bearings from p. ALFA = angle a p b and BETA = angle a p c, clockwise; t, k1 and
// k2 are the tangents of the bearings p -> a, p -> b and p -> c (east over north); p is the
// intersection of the lines through a and b, and the checks intersect b with c and go through b
// and through c.
//
// With three points and two angles there is no redundancy: the checks agree with the result on
// any data that give a solution, consistent or not, and reveal only a breakdown of the
// arithmetic.
//
// Angles are gon; coordinates north and east in the length unit of the data. Texts are
// Windows-1252 bytes, numbers read with platform::StrToFloat and shown with "0.0000".

#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix {

// The messages; each comes as an ortix::SurveyError with the Fault named beside it.
// Fault::SameResectionPoints: two of a, b, c with the same north and east.
inline constexpr std::string_view kSameResectionPointsMessage =
    "Due dei punti a, b e c hanno le stesse coordinate: scegli tre punti distinti!!";
// Fault::PointsInLine: |sin ALFA| <= 0.001.
inline constexpr std::string_view kAlfaInLineMessage =
    "ALFA (a p b) \xE8 quasi 0 o 200 gon: a e b sono in linea con p e non lo determinano. Scegli "
    "altri punti o un altro ordine (come punto a prendine uno non in linea con gli altri)!!";
// Fault::PointsInLine: |sin BETA| <= 0.001.
inline constexpr std::string_view kBetaInLineMessage =
    "BETA (a p c) \xE8 quasi 0 o 200 gon: a e c sono in linea con p e non lo determinano. Scegli "
    "altri punti o un altro ordine (come punto a prendine uno non in linea con gli altri)!!";
// Fault::DangerCircle: the angle b p c read at p equals the angle b a c of the coordinates
// (modulo 200 gon) to |sin| <= 0.001.
inline constexpr std::string_view kDangerCircleMessage =
    "Il punto p \xE8 sulla circonferenza che passa per a, b e c: la sua posizione non \xE8 "
    "determinata. Scegli altri punti!!";
// Fault::DueEastOrWest, naming the point: "Il punto b \xE8 esattamente a est o a ovest di p: ...".
std::string DueEastOrWestMessage(char point);
// Fault::CheckPointsInLine: b and c in the same or in opposite directions from p.
inline constexpr std::string_view kCheckPointsInLineMessage =
    "I punti b e c sono in linea con p: la verifica del Nord con b e c non si pu\xF2 calcolare. "
    "Scegli un altro punto o un altro ordine dei punti!!";

// Below this |sine| an angle counts as 0 or 200 gon, as for CotGon.
inline constexpr double kMinResectionSine = 0.001;
// A divisor this small against the terms it was formed from is zero to rounding.
inline constexpr double kDivisorRoundingRatio = 1e-12;

// The texts of one of the points a, b, c as the page shows them: copied by the selection from
// the known-points table.
struct ResectionPointTexts {
    std::string north;
    std::string east;
    std::string reading;  // the interior direction read at p, gon
};

// The nine inputs of the page.
struct SnelliusInputs {
    ResectionPointTexts a, b, c;
};

// The results of the page, each in "0.0000". The page shows north and east twice: as p and as the
// first of the checks.
struct SnelliusDisplay {
    std::string alfa;     // ALFA, angle a p b
    std::string beta;     // BETA, angle a p c
    std::string north;    // north of p, from a and b
    std::string east;     // east of p, through a
    std::string northBC;  // check: north from b and c
    std::string eastB;    // check: east through b
    std::string eastC;    // check: east through c
};

// The nine numbers, in the order they are read.
struct SnelliusValues {
    double eastA = 0, northA = 0;
    double eastB = 0, northB = 0;
    double eastC = 0, northC = 0;
    double readingA = 0, readingB = 0, readingC = 0;  // La, Lb, Lc, gon
};

struct SnelliusSolution {
    double alfa = 0;     // Lb - La, plus 400 when La > Lb, gon
    double beta = 0;     // Lc - La, plus 400 when La > Lc, gon
    double cotAlfa = 0;  // CotGon(alfa)
    double cotBeta = 0;  // CotGon(beta)
    double t = 0;        // tangent of the bearing p -> a
    double k1 = 0;       // tangent of the bearing p -> b
    double k2 = 0;       // tangent of the bearing p -> c
    double north = 0;    // Np, from a and b
    double northBC = 0;  // Np', from b and c
    double east = 0;     // Ep, through a
    double eastB = 0;    // Ep', through b
    double eastC = 0;    // Ep'', through c
};

// The selection of a, b or c (on every change of the text of its list, typed or chosen): the last
// known-point row named exactly `name` fills the point's reading (the interior direction), east
// and north with its texts as they stand. Returns false, leaving the texts as they were, when no
// row has that name. Throws platform::ListIndexError for a table without the known-point
// columns.
// Example: rows "A" and "B", typing "C" changes nothing; choosing "B" fills the three texts from
// row "B".
bool SelectResectionPoint(const platform::TextGrid& knownPoints, std::string_view name,
                          ResectionPointTexts& point);

// The resection in numbers:
// 1. La > Lb: Lb += 400; ALFA = Lb - La. La > Lc: Lc += 400; BETA = Lc - La.
// 2. cA = CotGon(ALFA), cB = CotGon(BETA);
//    t = (Eb·cA - Ec·cB - (cA - cB)·Ea - Nb + Nc) / (Nb·cA - Nc·cB - (cA - cB)·Na + Eb - Ec);
//    k1 = (t·cA + 1) / (cA - t); k2 = (t·cB + 1) / (cB - t);
//    Np = (Na·t - Nb·k1 - Ea + Eb) / (t - k1); Np' = (Nb·k1 - Nc·k2 - Eb + Ec) / (k1 - k2);
//    Ep = (Np - Na)·t + Ea; Ep' = (Np - Nb)·k1 + Eb; Ep'' = (Np - Nc)·k2 + Ec.
// Products and sums left to right, each quotient one division.
// Throws ortix::SurveyError before any division, in this order: Fault::SameResectionPoints;
// PointsInLine (kAlfaInLineMessage, then kBetaInLineMessage) when |sin| <= kMinResectionSine,
// where CotGon would stand in 99999.999999; DangerCircle; then for a divisor that is zero to
// rounding (kDivisorRoundingRatio of the terms of the quotient): DueEastOrWest for the divisors of
// t ('a'), k1
// ('b') and k2 ('c'), PointsInLine (ALFA) for t - k1, CheckPointsInLine for k1 - k2.
// platform::ArithmeticError for a value that is not finite.
// Example: a (1200, 800), b (-100, 1100), c (-400, -100) as north, east, La = 399.5167,
// Lb = 92.8401, Lc = 207.4334: ALFA = 93.3234, BETA = 207.9167, t = 0.5000, k1 = -2.6667,
// k2 = 0.6667, p = (200.0007, 300.0005) and the same in all checks (to four decimals).
SnelliusSolution SolveSnellius(const SnelliusValues& v);

// "CALCOLA": reads the east, then the north of a, b and c, then the readings of a, b and c, in
// this order, solves, and returns the texts in "0.0000". Throws platform::ConversionError for
// the first text that is not a number (an empty input: a point not chosen), and the errors of
// SolveSnellius; then there is nothing to show.
// "Trasferisci" copies north and east, as shown, into the main page's provisional north and east.
// Activating the page empties the nine inputs and the results (SnelliusInputs{},
// SnelliusDisplay{}); the texts of the three lists stay.
SnelliusDisplay ComputeSnellius(const SnelliusInputs& inputs);

}  // namespace ortix
