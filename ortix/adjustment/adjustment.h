#pragma once

// Least-squares adjustment of the plane position of one isolated new point P from its survey
// (observations.h), linearised once around the provisional position P0 = (north0, east0), all
// observations of the same weight.
//
// The orientation unknown of the interior directions is eliminated by reducing their
// coefficients by their means, which leaves 2 x 2 normal equations. The corrections are applied
// once and not iterated.
//
// Angles are gon; coordinates north (X/N) and east (Y/E) in the length unit of the data.

#include "ortix/adjustment/observations.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// The messages of a run (Windows-1252 texts); each is thrown as a SurveyError with its Fault.
inline constexpr std::string_view kMissingDataMessage = "Inserisci i dati per il calcolo!!";
inline constexpr std::string_view kConversionMessage = "Errore di conversione Stringa!!";
inline constexpr std::string_view kSingularMessage =
    "Geometria insufficiente: il sistema delle equazioni normali \xE8 singolare!!";
inline constexpr std::string_view kNoRedundancyMessage =
    "Nessuna osservazione sovrabbondante: impossibile stimare gli errori medi!!";
// The table before it is read: fewer than three rows are refused with the program's own message,
// followed by what is missing. TooFewRowsMessage(1): "Inserisci i dati per il calcolo!! Servono
// almeno tre punti noti: la tabella ne ha uno solo." (0 rows: "la tabella \xE8 vuota.", 2 rows:
// "la tabella ne ha due.").
inline constexpr int kMinKnownPointRows = 3;
std::string TooFewRowsMessage(int dataRows);
// Fewer than two known points carry observations, or fewer observations than unknowns: the
// point is not fixed. Fault::MissingData for the points, Fault::TooFewObservations for the
// observations. The messages say what is missing:
// TooFewObservedPointsMessage: "...: solo TRIG 12 ne ha!!", "...: nessun punto noto ne ha!!";
// TooFewObservationsMessage(2, 3): "Osservazioni insufficienti: 2 osservazioni per 3 incognite
// (nord, est e disorientamento); ne servono almeno 4!!".
inline constexpr std::string_view kTooFewPointsMessage =
    "Servono almeno due punti noti con le loro osservazioni";
std::string TooFewObservedPointsMessage(const Survey& survey);
std::string TooFewObservationsMessage(int observations, int unknowns);
// Throws SurveyError with the message that fits when fewer than two points carry observations
// or there are fewer observations than unknowns (north, east and, with interior directions,
// their orientation); as many as the unknowns fix the point without redundancy
// (ComputePrecision says so).
// Example: directions to two points (2 observations, 3 unknowns) throw
// Fault::TooFewObservations.
void RequireEnoughObservations(const Survey& survey);

// P0 on the known point of data row `row` (1-based, as in the table):
// "Il punto approssimato coincide con il punto noto P1 (riga 3): distanza nulla!!".
std::string ZeroDistanceMessage(const std::string& name, int row);

// Below this share of N11·N22 the determinant is rounding noise: the normal matrix is singular.
inline constexpr double kSingularDetRatio = 1e-12;

// What the adjusted point says of one known point: the sight from the adjusted P to it, and the
// differences between what was measured and what the adjusted position gives.
struct AdjustedSight {
    double bearing = 0;              // adjusted P -> point, gon, [0, 400)
    double distance = 0;             // length
    double reading = 0;              // adjusted interior reading t = bearing - z, gon, [0, 400)
    double directionDifference = 0;  // r - t, gon, (-200, 200]; 0 without a direction
    double bearingDifference = 0;    // reversed alpha - bearing, gon, (-200, 200]; 0 without
    double sideDifference = 0;       // s - distance, length; 0 without a side
};

// Everything one adjustment computes.
struct Adjustment {
    Survey survey;
    ObservationCounts counts;
    double north0 = 0, east0 = 0;  // provisional P0
    // One equation per observation of the survey, in its order; the direction coefficients
    // reduced by their means, the constants l not.
    std::vector<Equation> equations;
    double z0 = 0;                    // mean orientation, gon, (0, 400]; 0 without directions
    double sumADir = 0, sumBDir = 0;  // sums of the unreduced direction coefficients
    NormalEquations normals;
    double det = 0;
    double dN = 0, dE = 0;       // corrections, length
    double north = 0, east = 0;  // adjusted P
    double z = 0;                // adjusted orientation, gon, [0, 400); 0 without directions
    double sumV2 = 0;            // sum of the squared residuals, gon^2
    int f = 0;                   // degrees of freedom
    double m0 = 0;               // mean error of unit weight, gon
    double mN = 0, mE = 0;       // mean errors of north and east, length
    double men = 0;              // covariance of north and east, length^2
    double teta = 0;             // bearing of the semi-axis a, gon, [-50, 50]
    double a = 0, b = 0;         // semi-axes of the error ellipse, length
    // One per known point, in table order, once the adjusted observations are computed.
    std::vector<AdjustedSight> adjusted;
};

// The side residual v (gon) as a length: v·s/rho. Example: v = rho/1000 on a side of 50 gives
// 0.05.
double LinearResidual(double vGon, double side);

// The equations, their solution and the residuals, in the order of the computation: bearings and
// distances from P0, direction equations and the mean orientation z0, bearing and side equations,
// reduction of the direction coefficients by their means, normal equations summed point by point
// (direction, bearing, side), dN and dE, the adjusted point and orientation, the residuals and
// the sum of their squares (directions first, then bearings, then sides).
//
// Differences of directions are taken modulo the full circle (geodesy::NormalizeSignedGon), so
// readings on both sides of 0/400 gon adjust as well as any others; z0 is the mean of the
// orientation values taken around the first one when they straddle 0/400, and their plain mean
// otherwise. Throws SurveyError: Fault::OutOfRange first, for a side or a distance from P0 that
// no plane survey holds (CheckPlaneSurveyLengths); then the failures of
// RequireEnoughObservations, before anything is formed; Fault::ZeroDistance when P0 lies on a known
// point that carries an observation (the first one met in the order directions, bearings, sides);
// Fault::Singular when |det| <= kSingularDetRatio·N11·N22. Example: a point 100 due north of P0
// with only a side s gets a = -rho/100, b = 0 and l = rho·(100 - s)/100.
// The sights (bearing, distance, a, b of every observation) are computed on `threads` threads,
// in blocks of observations; every sum is still taken on the calling thread in the order above,
// so the result is the same, bit for bit, whatever the count.
Adjustment SolveAdjustment(Survey survey, double north0, double east0, unsigned threads = 1);

// Degrees of freedom, m0, mN, mE, MEN and the error ellipse. Where the ellipse formulas would
// divide zero by zero their limits are taken: m0 = 0 gives all zeros; MEN = 0 gives teta = 0,
// a = mN, b = mE; mN = mE with MEN != 0 gives teta = 50·sign(MEN), a, b = sqrt(h +- |MEN|).
// Throws SurveyError Fault::NoRedundancy when f <= 0.
// Example: four directions and nothing else give f = 4 - 3 = 1.
void ComputePrecision(Adjustment& adjustment);

// Bearing, distance and adjusted reading from the adjusted point to every known point, and the
// differences between the measured and the adjusted observations, angles in (-200, 200] gon.
// Example: an exterior bearing of 200 read at a point due north of P reverses to 400, which
// differs from the adjusted bearing 0 by 0. The points are taken in blocks on `threads` threads
// (each point on its own: the same numbers whatever the count).
void ComputeAdjustedObservations(Adjustment& adjustment, unsigned threads = 1);

// How far the single linearisation is from the truth of its own result: for every observation,
// the adjusted value the linear equations give (observed + v) against the value the adjusted
// point gives by the exact formulas (the bearing or distance from the adjusted point, the
// reading less the adjusted orientation). Angles in cc (1 gon = 10000 cc), sides in mm (lengths
// taken as metres). Provisional coordinates close to the result give differences far below the
// limits; a provisional point metres off gives centimetres, and the result needs another run
// from the adjusted point. Needs ComputeAdjustedObservations.
struct LinearisationError {
    double angleCc = 0;   // the largest difference of a direction or a bearing
    double lengthMm = 0;  // the largest difference of a side
};
inline constexpr double kLinearisationLimitCc = 1;
inline constexpr double kLinearisationLimitMm = 0.1;
LinearisationError EstimateLinearisationError(const Adjustment& adjustment);
// Whether the estimate is above either limit.
bool ExceedsLinearisationLimits(const LinearisationError& error);

// SolveAdjustment, ComputePrecision, ComputeAdjustedObservations: the whole adjustment in
// numbers, the per-observation and per-point work on `threads` threads. Exact observations give
// the true point with m0 = 0.
Adjustment Adjust(Survey survey, double north0, double east0, unsigned threads = 1);
Adjustment Adjust(std::span<const KnownPoint> rows, double north0, double east0);

}  // namespace ortix
