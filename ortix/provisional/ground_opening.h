#pragma once

// The ground opening: provisional coordinates of the station S from a near known point P (the
// origin, with the side S-P measured) and a far known point O (the orientation), both read at S.
// The triangle P-S-O is solved by the law of sines and S is placed from P by bearing and
// distance.
//
// Angles are gon; coordinates north (X/N) and east (Y/E) in the length unit of the data. The page
// works on texts: numbers are read with platform::StrToFloat and every number shown is written
// with the pattern "0.0000". Texts are Windows-1252 bytes.

#include "ortix/provisional/point_lookup.h"
#include "ortix/provisional/solution_list.h"
#include "ortix/survey/trig.h"
#include "platform/textgrid.h"

#include <array>
#include <string>
#include <string_view>

namespace ortix {

// The page's messages; each comes as an ortix::SurveyError with the Fault named beside it.
// Fault::NoPointsChosen: O or P not chosen (an empty name).
inline constexpr std::string_view kNoPointsChosenMessage = "Scegli i punti da calcolare!!";
// Fault::NoMeasuredSide: the side P-S is 0.
inline constexpr std::string_view kNoMeasuredSideMessage = "Occorre almeno un lato misurato!!";
// Fault::NegativeSide.
inline constexpr std::string_view kNegativeSideMessage =
    "Il lato misurato P - S \xE8 negativo: correggilo nei punti noti!!";
// Fault::CoincidentPoints: D = 0.
inline constexpr std::string_view kCoincidentPointsMessage =
    "I punti O e P hanno le stesse coordinate (D = 0): scegli un altro punto di orientamento!!";
// Fault::NoTriangle: |d * sin ALFA / D| >= 1.
inline constexpr std::string_view kNoTriangleMessage =
    "Nessun triangolo P-S-O: d * sen ALFA / D vale 1 o pi\xF9; controlla il lato misurato e le "
    "letture!!";
// Fault::AnglesOverFlat: ALFA + EPSILON above 200 gon, BETA would be negative.
inline constexpr std::string_view kAnglesOverFlatMessage =
    "ALFA + EPSILON supera 200 gon: nessun triangolo P-S-O concorda con le letture; controlla le "
    "letture e il lato misurato!!";
// Not a failure: with d' > D two points of the circle through P and O that sees them under ALFA
// lie at d' from P, and the data cannot tell which of them is the station. The sine rule gives
// the one with the acute EPSILON (solution 1); the other has EPSILON' = 200 - EPSILON
// (solution 2). Both are computed, the one chosen is shown with this note beside it and both
// stations named. With d' <= D the station is unique.
inline constexpr std::string_view kTwoStationsWarning =
    "Attenzione: il lato P - S supera la distanza P - O; due posizioni della stazione "
    "concordano con i dati (soluzioni 1 e 2)";
// Fault::NoSecondStation: solution 2 asked of data with one station.
inline constexpr std::string_view kNoSecondStationMessage =
    "Una sola stazione concorda con i dati: non c'\xE8 una seconda soluzione!!";
// Fault::UnknownPoint, for callers that take a point name from elsewhere than the point list
// (the command line): "Il punto PIPPO non \xE8 tra i punti noti!!".
std::string UnknownPointMessage(std::string_view name);

// How far ALFA + EPSILON may exceed 200 gon by rounding alone, gon.
inline constexpr double kFlatAngleTolGon = 1e-9;

// The label texts beside the two readings.
inline constexpr std::string_view kReadingRightText = "LETTURA A DESTRA";
inline constexpr std::string_view kReadingLeftText = "LETTURA A SINISTRA";

// The record of one ground opening. Fields up to `quadrant` repeat a TOPERAZIONE computed from P
// (station) towards O (target); the caller sets everything up to `side`, SolveGroundOpening the
// rest.
struct TOPERAZIONE2 {
    std::string orientationName;  // O
    std::string orientationSpare;
    std::string originName;  // P
    std::string originSpare;
    double orientationNorth = 0;
    double orientationEast = 0;
    double originNorth = 0;
    double originEast = 0;
    double deltaEast = 0;     // O east - P east
    double deltaNorth = 0;    // O north - P north
    double distance = 0;      // D, P-O, length
    double bearingPO = 0;     // bearing (P-O), gon, [0, 400)
    std::string quadrant;     // label of the bearing, e.g. "(+/-)"
    std::string stationName;  // S, for information
    double readingP = 0;      // LP, read at S towards P, gon
    double readingO = 0;      // LO, read at S towards O, gon
    double zenith = 100;      // reduces the side to the horizontal; always 100 gon
    double side = 0;          // d, side S-P as read, length
    double reducedSide = 0;   // d' = d * sin(zenith), length
    double alfa = 0;          // angle P-S-O at the station, gon, [0, 200] for readings in [0, 400)
    double beta = 0;          // angle S-P-O at P, gon
    double epsilon = 0;       // angle P-O-S at O, gon, [-100, 100]
    bool rightHand = false;   // the reading towards P is the larger: P right of O seen from S
    double bearingPS = 0;     // bearing (P-S), gon, [0, 400]
    std::string sign = "+";   // "-" when BETA was subtracted from bearing (P-O), "+" when added
    double stationNorth = 0;
    double stationEast = 0;
};

// The first thirteen fields copied from a bearing computed from P (station) towards O (target);
// the others as a new record has them.
TOPERAZIONE2 GroundOpeningRecord(const TOPERAZIONE& bearingPO);

// Solves the triangle of the record:
// 1. the readings onto one turn: LO += 400 when LP exceeds LO by more than 200, then LP += 400
//    when LO exceeds LP by more than 200 (readingO and readingP of the record change);
// 2. ALFA = the larger reading minus the smaller; rightHand when LP is the larger; ALFA = 0 and
//    rightHand false when they are equal;
// 3. d' = d * SinGon(zenith);
// 4. sin EPSILON = SinGon(ALFA) * d' / D, EPSILON = ArcSinGon of it;
// 5. BETA = 200 - (ALFA + EPSILON);
// 6. rightHand: bearing (P-S) = bearing (P-O) - BETA, sign "-", plus 400 when below 0, minus 400
//    when above 400; otherwise bearing (P-O) + BETA, sign "+", minus 400 when above 400 (exactly
//    400 stays 400);
// 7. station = P + d' * (CosGon, SinGon)(bearing (P-S)).
// Throws ortix::SurveyError, leaving the record as it was: Fault::NoMeasuredSide (d' = 0),
// NegativeSide (d' < 0), CoincidentPoints (D = 0), NoTriangle (|sin EPSILON| >= 1),
// AnglesOverFlat (ALFA + EPSILON > 200 + kFlatAngleTolGon); platform::ArithmeticError for a
// value that is not finite. A side longer than D is solved (see HasTwoStations).
// solution 2 takes EPSILON' = 200 - EPSILON in step 4 (the second station of HasTwoStations);
// with one station it fails AnglesOverFlat (callers check HasTwoStations first).
// Example: P (0, 0), O (1000, 0), LO = 0, LP = 100, d = 100 give ALFA = 100, rightHand,
// EPSILON = 6.3769, BETA = 93.6231, bearing (P-S) = 306.3769, sign "-", station
// (10.0000, -99.4987).
void SolveGroundOpening(TOPERAZIONE2& r, int solution = 1);

// True when d' > D: a second station agrees with the readings and the side as well as the one
// computed (kTwoStationsWarning).
bool HasTwoStations(const TOPERAZIONE2& r);

// The texts the computation reads, as the page shows them. The two names are the points chosen
// in the lists; the other texts are copied from the known-points table by the selections.
// `side` holds the side d as the table has it until a computation writes d' there with four
// decimals, which the next computation reads.
struct GroundOpeningInputs {
    std::string stationName;      // S, from the main page when the page is activated
    std::string orientationName;  // O
    std::string originName;       // P
    std::string orientationReading, orientationEast, orientationNorth;  // O: LO, east, north
    std::string originReading, originEast, originNorth;                 // P: LP, east, north
    std::string side;                                                   // P: d, then d'
};

// Every text one computation shows, each number in "0.0000". The page writes bearingPO and beta
// twice: once in the triangle, once in the written sum bearing (P-O), sign, BETA, bearing (P-S).
struct GroundOpeningDisplay {
    std::string alfa;
    std::string reducedSide;  // d'
    std::string deltaEast;
    std::string deltaNorth;
    std::string quadrant;  // the quadrant label, e.g. "(0/+)"
    std::string bearingPO;
    std::string distance;  // D
    std::string epsilon;
    std::string beta;
    std::string sign;  // "+" or "-"
    std::string bearingPS;
    std::string stationNorth;
    std::string stationEast;
    std::string orientationSide;  // kReadingRightText or kReadingLeftText, beside LO
    std::string originSide;       // the other one, beside LP
    std::string warning;          // kTwoStationsWarning, or empty
    // How many stations agree with the data (2 with the warning), which of them the texts above
    // show, and each station in "0.0000": [0] solution 1, [1] solution 2 (empty with one).
    int stations = 1;
    int solution = 1;
    std::array<std::string, 2> stationNorths;
    std::array<std::string, 2> stationEasts;
};

struct GroundOpeningResult {
    TOPERAZIONE2 record;  // full precision
    GroundOpeningDisplay display;
};

// The selection of O: the last known-point row named exactly inputs.orientationName fills
// orientationReading (direction), orientationEast and orientationNorth with its texts as they
// stand. Returns false, changing nothing, when no row has that name. Throws
// platform::ListIndexError for a table without the known-point columns.
// Example: rows "A" (north "1", east "2", direction "3") and "A" ("4", "5", "6"): choosing "A"
// gives orientationReading "6", orientationEast "5", orientationNorth "4".
bool SelectOrientationPoint(const platform::TextGrid& knownPoints, GroundOpeningInputs& inputs);
// The selection of P: originReading, originEast, originNorth and side from the last row named
// inputs.originName. Returns false, changing nothing, when no row has that name.
bool SelectOriginPoint(const platform::TextGrid& knownPoints, GroundOpeningInputs& inputs);

// What activating the page does to its inputs and list: the station name taken from the main
// page, no point chosen (both names empty; the window refills both lists with the known-point
// names), the seven input texts emptied, the list started again (SolutionList::Reset). This
// touches no GroundOpeningDisplay: the window empties its result fields itself.
void ActivateGroundOpeningPage(std::string_view stationName, GroundOpeningInputs& inputs,
                               SolutionList& solutions);

// The computation of "CALCOLA" up to the display: checks that both points are chosen, reads
// orientationNorth, orientationEast, originNorth, originEast (bearing P-O), then originReading,
// orientationReading and side, in this order, checks the side and solves the record; every
// number of the display in "0.0000", and the warning when HasTwoStations.
// Throws, with nothing to show: ortix::SurveyError Fault::NoPointsChosen (either name empty,
// before anything is read), platform::ConversionError for the first text that is not a number,
// and the errors of SolveGroundOpening.
// With two stations both are solved; record and display are those of `solution` (1 or 2), and
// the display names both. Solution 2 of data with one station throws SurveyError
// Fault::NoSecondStation.
// Example: O "1000" / "0" read "0", P "0" / "0" read "100" with side "100" display alfa
// "100.0000", quadrant "(0/+)", epsilon "6.3769", sign "-", bearingPS "306.3769", stationNorth
// "10.0000", stationEast "-99.4987", originSide "LETTURA A DESTRA", orientationSide
// "LETTURA A SINISTRA", no warning, one station.
GroundOpeningResult ComputeGroundOpening(const GroundOpeningInputs& inputs, int solution = 1);

// The whole "CALCOLA": ComputeGroundOpening, then the solution (the two names, the
// full-precision station) appended to the list, and d' written into inputs.side, the field the
// side was read from, as the page shows it (a second run reads the four-decimal d'). All or
// nothing: when anything throws, the inputs and the list are unchanged and there is nothing to
// show. The window then shows the returned texts and the list's rows and mean texts.
// With two stations the one of `solution` joins the list.
GroundOpeningDisplay RunGroundOpening(GroundOpeningInputs& inputs, SolutionList& solutions,
                                      int solution = 1);

}  // namespace ortix
