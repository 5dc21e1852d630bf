#pragma once

// The weighted, iterated least-squares adjustment of the station, with the statistics a surveyor
// checks before signing a result: the global test of the unit-weight error, the error ellipses,
// and for every observation its redundancy, its studentized residual, the test for a blunder and
// the unit-weight error that would result without it.
//
// The unknowns are the station's north and east and, when interior directions are used, their
// orientation z (reading = bearing - z). Each observation is weighted by its a priori standard
// deviation sigma, p = 1/sigma², so that the a priori unit-weight error m0 is 1 and the a
// posteriori m0 is a plain ratio (1 when the a priori values are right). The equations are
// linearised around the provisional position and solved again from each new position
// (Gauss-Newton) until the correction of the position is below kConvergenceLength.
//
// Units: lengths are taken as metres; coordinates and sides in m, angles in gon; residuals and
// standard deviations of angles in cc (1 cc = 1e-4 gon), of lengths in mm.
//
// This is a second adjustment beside the page's single equal-weight linearisation
// (adjustment.h), which it leaves as it is. It works on the same Survey: one observation per
// entry of survey.observations, in that order; switching an observation off leaves it in the
// list and out of the adjustment (AnalysisOptions::off), so that every index stays what it was.

#include "ortix/adjustment/observations.h"
#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// Iterations stop once the position moves by less than this, m (0.1 mm).
inline constexpr double kConvergenceLength = 1e-4;
inline constexpr int kMaxIterations = 20;
// Below this redundancy number an observation is not controlled by the others: its residual is
// (nearly) 0 whatever its error, so it is neither studentized nor tested.
inline constexpr double kUncontrolledRedundancy = 1e-6;
// The overall significance of the blunder test across all the observations.
inline constexpr double kOutlierOverallSignificance = 0.05;

inline constexpr std::string_view kNoConvergenceMessage =
    "La compensazione non converge in 20 iterazioni: controlla le coordinate approssimate!!";
inline constexpr std::string_view kBadSigmaMessage =
    "Gli scarti quadratici medi a priori devono essere positivi!!";
inline constexpr std::string_view kBadConfidenceMessage =
    "Il livello di confidenza deve essere compreso tra 0 e 100 %!!";
// A measured side below zero, of the known point of data row `row` (1-based):
// "Il lato misurato verso P1 (riga 3) è negativo!!".
std::string NegativeSideMessage(const std::string& name, int row);

// A priori standard deviations of the observations.
struct AprioriSigmas {
    double directionCc = 10;  // interior directions, cc, > 0
    double bearingCc = 10;    // exterior bearings, cc, > 0
    double sideMm = 5;        // sides: constant part, mm, > 0
    double sidePpm = 0;       // sides: part proportional to the length, ppm (mm per km), >= 0
};

// The a priori standard deviation of an observation: cc for directions and bearings, mm for
// sides (a + b·s, s in km). Example: a side of 500 m with 5 mm + 2 ppm gives 6 mm.
double SigmaOf(const Observation& observation, const AprioriSigmas& sigmas);

struct AnalysisOptions {
    AprioriSigmas sigmas;
    // Confidence level of the global test and of the confidence ellipse, (0, 1).
    double confidence = 0.95;
    // Scale the standard deviations and the ellipses, and studentize the residuals, with the a
    // priori m0 (1) and test them against the normal distribution; by default the a posteriori
    // m0 and Pope's tau distribution.
    bool aprioriM0 = false;
    // off[i] leaves survey.observations[i] out of the adjustment; entries beyond the vector's end
    // are on.
    std::vector<bool> off;
};

// An error ellipse: semi-axes in mm, a >= b, and the bearing of a.
struct ErrorEllipse {
    double aMm = 0;
    double bMm = 0;
    double bearing = 0;  // gon, [0, 200): the axis of a, clockwise from north
};

// The test of m0 a posteriori / m0 a priori against the interval that the chi-squared
// distribution with dof degrees of freedom gives at the confidence level:
// sqrt(chi2((1 - P)/2) / dof) <= m0'/m0 <= sqrt(chi2((1 + P)/2) / dof).
struct GlobalTest {
    double lower = 0;
    double upper = 0;
    bool passed = false;
};

enum class OutlierTest {
    Tau,     // studentized with m0 a posteriori, against Pope's tau distribution
    Normal,  // studentized with m0 a priori, against the normal distribution
    None,    // m0 a posteriori with one degree of freedom: every |tau| is 1, nothing to test
};

// What the analysis says of one observation.
struct ObservationResult {
    bool used = true;  // false when switched off
    double sigma = 0;  // a priori, cc or mm
    // The adjusted value, gon in [0, 400) or m. For an observation switched off: the value the
    // adjusted position gives (for a direction, with the adjusted orientation, or, with every
    // direction off, with the mean orientation of the directions at the adjusted position).
    double adjusted = 0;
    double residual = 0;    // v = adjusted - observed, cc or mm
    double redundancy = 0;  // r = p·q_vv, [0, 1]; 0 when switched off
    // w = v / (m0·sqrt(q_vv)), m0 a posteriori or a priori as the options say; empty when the
    // observation is switched off or not controlled (r < kUncontrolledRedundancy).
    std::optional<double> studentized;
    // -v / r, cc or mm: the error the observation would have if it alone were wrong; empty as
    // the studentized residual.
    std::optional<double> estimatedError;
    bool outlier = false;  // |w| above the critical value
    // m0 a posteriori of the adjustment without this observation, in closed form:
    // sqrt((sum p·v² - p_i·v_i² / r_i) / (dof - 1)); empty when switched off, when the others
    // would leave no degree of freedom, or when the others alone would not fix the station.
    std::optional<double> m0Without;
};

struct Analysis {
    Survey survey;  // as given, each observation's weight set to 1/sigma² (1/cc², 1/mm²)
    double north0 = 0, east0 = 0;  // provisional position, m
    int iterations = 0;            // linearisations solved
    double north = 0, east = 0;    // adjusted position, m
    bool hasOrientation = false;   // interior directions are used
    double orientation = 0;        // z, gon, [0, 400); 0 without directions
    double stdNorthMm = 0, stdEastMm = 0;
    double stdOrientationCc = 0;  // 0 without directions
    double m0Apriori = 1;
    double m0Aposteriori = 0;  // sqrt(sum p·v² / dof)
    bool aprioriM0 = false;    // the precision is scaled with m0 a priori
    double m0Scale = 0;        // the m0 that scales the precision: a posteriori, or 1
    double sumPvv = 0;         // sum p·v²
    int used = 0;              // observations in the adjustment
    int unknowns = 0;          // 3 with directions, else 2
    int dof = 0;               // used - unknowns, > 0
    double confidence = 0.95;
    GlobalTest globalTest;
    ErrorEllipse standardEllipse;
    ErrorEllipse confidenceEllipse;  // the standard one times sqrt(chi2(confidence, 2))
    double confidenceFactor = 0;     // sqrt(chi2(confidence, 2))
    OutlierTest outlierTest = OutlierTest::Tau;
    double testSignificance = 0;  // alpha0 = 1 - 0.95^(1/used), per observation
    double criticalValue = 0;     // of |w|; 0 with OutlierTest::None
    // Cofactors of north, east (m²) and their covariance, before scaling by m0².
    double qNN = 0, qEE = 0, qNE = 0;
    // Cofactors of the orientation with north and east (m·cc) and of the orientation alone
    // (cc²), before scaling by m0²; 0 without directions. With them, m0²·Q of (north, east, z)
    // propagates the station's uncertainty into the points surveyed from it.
    double qNZ = 0, qEZ = 0, qZZ = 0;
    // One per entry of survey.observations, in its order.
    std::vector<ObservationResult> observations;
    // The observation (index) whose removal lowers m0 a posteriori most; empty when no removal
    // lowers it.
    std::optional<std::size_t> largestM0Decrease;
};

// Throws SurveyError Fault::BadApriori (kBadSigmaMessage, kBadConfidenceMessage) for a sigma that
// is not positive (the ppm part may be 0) or a confidence outside (0, 1).
void CheckOptions(const AnalysisOptions& options);

// The weighted, iterated adjustment and its statistics.
// The survey's coordinates in m, north0 and east0 the provisional position. Throws SurveyError:
// Fault::BadApriori (kBadSigmaMessage, kBadConfidenceMessage) for a sigma that is not positive
// (the ppm part may be 0) or a confidence outside (0, 1); Fault::OutOfRange for a side or a
// distance from the provisional position that no plane survey holds (CheckPlaneSurveyLengths);
// Fault::NegativeObservedSide for a
// side below zero; Fault::MissingData (kMissingDataMessage) when no observation is on;
// Fault::ZeroDistance (ZeroDistanceMessage) when the provisional or an intermediate position
// lies on a known point with an observation on; Fault::Singular (kSingularMessage) when the
// observations on do not fix the unknowns; Fault::NoConvergence (kNoConvergenceMessage) after
// kMaxIterations solutions without convergence or when the position runs away;
// Fault::NoRedundancy (kNoRedundancyMessage) when dof <= 0.
// Example: four interior directions to points around the station give 4 - 3 = 1 degree of
// freedom, redundancy numbers summing to 1, and OutlierTest::None by default.
Analysis Analyse(Survey survey, double north0, double east0, const AnalysisOptions& options);

// What the analysis starts from: the survey and the provisional position.
struct AnalysisInput {
    Survey survey;
    double north0 = 0;
    double east0 = 0;
};

// The data rows of the known-points table and the station's provisional north and east, read as
// the page reads them. Throws SurveyError Fault::MissingData (kMissingDataMessage) for an empty
// north or east; Fault::Conversion (kConversionMessage, then the cell or the field and its text)
// for a cell or coordinate that is not a number; Fault::OutOfRange for a value a survey cannot
// hold (see ReadKnownPointRows; a provisional coordinate beyond kMaxCoordinate).
AnalysisInput ReadAnalysisInput(const platform::TextGrid& knownPoints, const StationInput& station);

// ReadAnalysisInput, then Analyse. Unlike the page, a table of fewer than three rows is analysed
// when its observations leave a degree of freedom.
Analysis AnalyseTable(const platform::TextGrid& knownPoints, const StationInput& station,
                      const AnalysisOptions& options);

// The indices of the observations in the order a listing shows them: interior directions, then
// exterior bearings, then sides, each in table order.
std::vector<std::size_t> ListingOrder(const Survey& survey);

// f(i) for each index of ListingOrder, in its order, without forming the list.
template <typename F>
void ForEachInListingOrder(const Survey& survey, F&& f) {
    for (const ObservationKind kind :
         {ObservationKind::Direction, ObservationKind::Bearing, ObservationKind::Side}) {
        for (std::size_t i = 0; i < survey.observations.size(); ++i) {
            if (survey.observations[i].kind == kind) {
                f(i);
            }
        }
    }
}

// The listing order cut into pieces that can be formed apart: the observations' indices are
// taken in blocks of `block`, and piece k (0 <= k < ListingPieceCount) holds those of one kind
// (directions, then bearings, then sides) within one block. f(i) for each index of piece k, in
// table order; the pieces 0, 1, ... in turn give ForEachInListingOrder's order.
// Example: 10000 observations in blocks of 4096 give 3 blocks and 9 pieces; piece 4 holds the
// bearings among indices 4096 to 8191.
inline std::size_t ListingPieceCount(const Survey& survey, std::size_t block) {
    return 3 * ((survey.observations.size() + block - 1) / block);
}
template <typename F>
void ForEachInListingPiece(const Survey& survey, std::size_t block, std::size_t k, F&& f) {
    static constexpr ObservationKind kOrder[] = {ObservationKind::Direction,
                                                 ObservationKind::Bearing, ObservationKind::Side};
    const std::size_t n = survey.observations.size();
    const std::size_t blocks = (n + block - 1) / block;
    const ObservationKind kind = kOrder[k / blocks];
    const std::size_t begin = (k % blocks) * block;
    const std::size_t end = std::min(n, begin + block);
    for (std::size_t i = begin; i < end; ++i) {
        if (survey.observations[i].kind == kind) {
            f(i);
        }
    }
}

}  // namespace ortix
