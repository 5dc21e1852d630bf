#pragma once

// The survey of one station as data: the known points and the list of observations that tie
// them to the station, each with its kind, its point, its value and its weight; and the
// observation equations, linearised around a position of the station, with the normal equations
// they form.
//
// Every observation equation reads v = a·dN + b·dE + l: dN, dE are the corrections to the
// station's north and east (length), a and b are in gon per length unit, l and v in gon (a side's
// equation is multiplied by rho/d so that its terms are angles too).
//
// Angles are gon; coordinates north (X/N) and east (Y/E) in the length unit of the data.

#include "platform/textgrid.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

enum class ObservationKind {
    Direction,  // interior direction: unoriented reading at the station towards the point, gon
    Bearing,    // exterior bearing: oriented reading at the point towards the station, gon
    Side,       // horizontal distance between the point and the station, length
};

// A point of known position.
struct ControlPoint {
    std::string name;
    double north = 0;
    double east = 0;
};

struct Observation {
    ObservationKind kind = ObservationKind::Direction;
    int point = 0;      // index into Survey::points
    double value = 0;   // gon for directions and bearings, length for sides
    double weight = 1;  // 1 / variance, in the unit of the equation; 1 for equal weights
};

// The known points in table order, and their observations: point by point, for each point its
// direction, bearing and side in that order, each only when it was made.
struct Survey {
    std::vector<ControlPoint> points;
    std::vector<Observation> observations;
};

// One data row of the known-points table as numbers; an observation of exactly 0 was not made.
struct KnownPoint {
    std::string name;
    double north = 0;
    double east = 0;
    double direction = 0;        // interior direction r read at P towards the point, gon
    double exteriorBearing = 0;  // exterior bearing alpha read at the point towards P, gon
    double side = 0;             // measured side s, length
};

// How many points, and how many observations of each kind.
struct ObservationCounts {
    int points = 0;
    int directions = 0;
    int bearings = 0;
    int sides = 0;
};

// The survey of the rows, in row order: {A: r = 10; B: alpha = 200, s = 50} gives the points A
// and B and the observations (Direction, 0, 10), (Bearing, 1, 200), (Side, 1, 50).
Survey SurveyOf(std::span<const KnownPoint> rows);

// What a known point may hold: angles in (-400, 800) gon, sides from 0 to kMaxSide, coordinates
// within 1e10 of 0 (national grids reach millions). Beyond these a value is a typing or unit
// error, not a survey.
inline constexpr double kMinAngleGon = -400;
inline constexpr double kMaxAngleGon = 800;
inline constexpr double kMaxCoordinate = 1e10;
// The longest side, and the farthest a known point may lie from the station, length: far beyond
// what a plane survey holds, where the equations would still give a point and a warning.
inline constexpr double kMaxSide = 1e7;

// The lengths of a survey around the station at (north0, east0) that a plane survey can hold:
// every side at most kMaxSide, and every known point within kMaxSide of the station. Throws
// SurveyError Fault::OutOfRange for the first that is not, in table order, naming the row:
// "Valore fuori dai limiti nella riga 2, colonna "Lato" (20000000): un lato di un rilievo piano
// non supera 10000000!!"; "Valore fuori dai limiti nella riga 3, colonne "X / N" e "Y / E"
// ('P3'): il punto dista 12000000 dalla stazione approssimata, oltre i 10000000 di un rilievo
// piano!!". A distance that is not a number (NaN coordinates) is refused as too far.
void CheckPlaneSurveyLengths(const Survey& survey, double north0, double east0);

// The data rows 1..RowCount()-1 of the known-points table as numbers, in table order. The name
// is taken as it is; the five numeric columns are converted and checked one after the other, so
// that the first bad cell is the one reported. Throws SurveyError:
//   Fault::Conversion for a cell that is not a number (an empty cell included), naming it:
//     "Errore di conversione Stringa!! (riga 3, colonna "Lato": '12,5')";
//   Fault::OutOfRange for a value beyond the limits above, naming the cell and the limit:
//     "Valore fuori dai limiti nella riga 3, colonna "Lato" (1e9): un lato di un rilievo piano
//     non supera 10000000!!".
// Example: "P1", "100", "200.5", "0.00", "0", "-0" gives {P1, 100, 200.5, 0, 0, 0}.
std::vector<KnownPoint> ReadKnownPointRows(const platform::TextGrid& knownPoints);

// The six texts of a known-points row (name, north, east, direction, bearing, side) as a
// KnownPoint, checked as ReadKnownPointRows checks a row of the table; `row` names it in the
// messages.
KnownPoint ConvertKnownPoint(std::span<const std::string_view> cells, int row);
// The same, with numbers a reader has already taken from the texts: for each column c (1 to 5)
// whose bit 1 << c is set in `read`, values[c] stands for the number of cells[c] (the one
// platform::TryStrToFloat gives) and is checked against the column's limits like a converted one.
// Example: cells "P1", "100", "x", ... with values[1] = 100 and read = 1 << 1 converts only "x".
KnownPoint ConvertKnownPoint(std::span<const std::string_view> cells, int row,
                             std::span<const double> values, unsigned read);

// The point and its observations appended to the survey, as SurveyOf takes a row.
void AddToSurvey(Survey& survey, const KnownPoint& point);
// The same, the name moved from a row given up.
void AddToSurvey(Survey& survey, KnownPoint&& point);

// A cell of the known-points table as a number: throws SurveyError Fault::Conversion naming the
// row and column when it is not one (no range check).
double KnownPointNumber(const platform::TextGrid& knownPoints, int row, int column);

// The survey of the data rows of the known-points table, as ReadKnownPointRows reads them.
Survey ReadSurvey(const platform::TextGrid& knownPoints);

// Points: {A: r = 10; B: alpha = 200, s = 50} gives 2 points, 1 direction, 1 bearing, 1 side.
ObservationCounts CountObservations(const Survey& survey);

// Where a sight from the station to a point lands: the bearing and distance of the line, and
// the coefficients a, b of an observation of that kind along it (a = rho·sin(theta)/d,
// b = -rho·cos(theta)/d for a direction, theta the bearing station -> point; the opposite signs
// for a bearing read at the point, theta the bearing point -> station; a = rho·cos(theta)/d,
// b = rho·sin(theta)/d for a side, theta point -> station). The distance is 0 when the two
// positions coincide, and the coefficients then are not formed.
struct Sight {
    double bearing = 0;   // gon, [0, 400)
    double distance = 0;  // length
    double a = 0;
    double b = 0;
};
// Directions look from the station to the point, bearings and sides from the point to the
// station. Example: a point 100 due north of the station has, for a side, bearing 200,
// a = -rho/100, b = 0.
Sight SightOf(ObservationKind kind, const ControlPoint& point, double stationNorth,
              double stationEast);

// One linearised observation equation, and its residual once the corrections are known.
struct Equation {
    double a = 0;
    double b = 0;
    double l = 0;
    double v = 0;
};

// The normal equations N·x + n = 0 of a list of equations, x = (dN, dE), summed in list order:
// N11 = sum p·a², N12 = sum p·a·b, N22 = sum p·b², n1 = sum p·a·l, n2 = sum p·b·l.
struct NormalEquations {
    double n11 = 0, n12 = 0, n22 = 0;
    double n1 = 0, n2 = 0;

    // Adds one equation of weight p. With p = 1 the sums are those of the plain squares and
    // products, bit for bit.
    void Add(const Equation& e, double p);
    // N11·N22 - N12².
    double Det() const;
};

}  // namespace ortix
