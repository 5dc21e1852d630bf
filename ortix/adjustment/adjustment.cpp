#include "ortix/adjustment/adjustment.h"

#include "ortix/model/errors.h"
#include "ortix/survey/trig.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/ordered_jobs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "geodesy/gon.h"

namespace ortix {
namespace {

constexpr double kRho = kGonPerRad;
// The root of a variance-like quantity that rounding may have pushed just below zero.
double SqrtNonNegative(double x) {
    return x > 0 ? std::sqrt(x) : 0;
}

void RequireFinite(double x) {
    if (!std::isfinite(x)) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
    }
}

constexpr int kNoPoint = std::numeric_limits<int>::max();

[[noreturn]] void ThrowZeroDistance(const Survey& survey, int point) {
    throw SurveyError(
        Fault::ZeroDistance,
        ZeroDistanceMessage(survey.points[static_cast<size_t>(point)].name, point + 1));
}

// Observations per block when the sights or the adjusted observations are spread over threads.
constexpr size_t kBlock = size_t{1} << 16;

// body(first, end) for consecutive blocks of [0, count) on `threads` threads (on the calling
// thread alone for one thread or one block); the first exception, in the order of the blocks,
// is thrown again.
template <typename Body>
void ForBlocks(size_t count, unsigned threads, Body body) {
    const size_t blocks = (count + kBlock - 1) / kBlock;
    if (threads <= 1 || blocks <= 1) {
        body(size_t{0}, count);
        return;
    }
    platform::RunInOrder<int>(
        blocks, threads,
        [&](size_t b) {
            body(b * kBlock, std::min(count, (b + 1) * kBlock));
            return 0;
        },
        [](size_t, int&) {});
}

// The sight of every observation from P0, each on its own: a and b, and in l the bearing
// P0 -> point for a direction (its equation is completed once z0 is known), the whole constant
// for a bearing or a side. v is 1 where the point lies on P0 (no sight), 0 elsewhere, until the
// residuals take its place.
void FormSights(Adjustment& adj, unsigned threads) {
    const Survey& survey = adj.survey;
    ForBlocks(survey.observations.size(), threads, [&adj, &survey](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            const Observation& obs = survey.observations[i];
            const Sight s = SightOf(obs.kind, survey.points[static_cast<size_t>(obs.point)],
                                    adj.north0, adj.east0);
            Equation& e = adj.equations[i];
            if (!(s.distance > 0)) {
                e = {0, 0, 0, 1};
                continue;
            }
            double l = s.bearing;
            if (obs.kind == ObservationKind::Bearing) {
                l = geodesy::DirectionDifferenceGon(s.bearing, obs.value);
            } else if (obs.kind == ObservationKind::Side) {
                l = kRho * (s.distance - obs.value) / s.distance;
            }
            e = {s.a, s.b, l, 0};
        }
    });
}

// The direction equations before the elimination: the coefficients from P0 and, in l for the
// moment, the bearing P0 -> point (FormSights); their sums and the mean orientation z0.
void FormDirections(Adjustment& adj) {
    const Survey& survey = adj.survey;
    double sumO = 0;
    double sumAroundFirst = 0;
    double firstO = 0;
    bool first = true;
    bool straddles = false;
    for (size_t i = 0; i < survey.observations.size(); ++i) {
        const Observation& obs = survey.observations[i];
        if (obs.kind != ObservationKind::Direction) {
            continue;
        }
        const Equation& e = adj.equations[i];
        if (e.v != 0) {
            ThrowZeroDistance(survey, obs.point);
        }
        // The orientation of one sight, moved by one turn at most: (0, 400] for the readings the
        // page is used with.
        const double o = geodesy::AddTurnIfNotPositive(e.l - obs.value);
        adj.sumADir += e.a;
        adj.sumBDir += e.b;
        sumO += o;
        if (first) {
            firstO = o;
            first = false;
        }
        const double plain = o - firstO;
        const double reduced = geodesy::NormalizeSignedGon(plain);
        straddles = straddles || reduced != plain;
        sumAroundFirst += reduced;
    }
    const int ni = adj.counts.directions;
    // The plain mean of orientation values that straddle 0/400 lies half a circle off: average
    // them around the first one instead.
    adj.z0 = straddles ? geodesy::NormalizeGonPositive(firstO + sumAroundFirst / ni) : sumO / ni;
}

// Every equation complete, and the normal equations summed in the order of the observations.
void FormEquations(Adjustment& adj) {
    const Survey& survey = adj.survey;
    const int ni = adj.counts.directions;
    const double meanA = ni > 0 ? adj.sumADir / ni : 0;
    const double meanB = ni > 0 ? adj.sumBDir / ni : 0;
    int zeroBearing = kNoPoint;
    int zeroSide = kNoPoint;
    for (size_t i = 0; i < survey.observations.size(); ++i) {
        const Observation& obs = survey.observations[i];
        Equation& e = adj.equations[i];
        if (obs.kind == ObservationKind::Direction) {
            // The oriented reading phi = z0 + r; the constant is not reduced by the means, the
            // coefficients are, which eliminates the orientation unknown.
            const double phi = geodesy::SubtractTurnIfAboveCircle(adj.z0 + obs.value);
            e.l = geodesy::DirectionDifferenceGon(e.l, phi);
            e.a = e.a - meanA;
            e.b = e.b - meanB;
        } else if (e.v != 0) {
            int& zero = obs.kind == ObservationKind::Bearing ? zeroBearing : zeroSide;
            zero = std::min(zero, obs.point);
            e = Equation{};
            continue;
        }
        adj.normals.Add(e, obs.weight);
    }
    for (const int zero : {zeroBearing, zeroSide}) {
        if (zero != kNoPoint) {
            ThrowZeroDistance(survey, zero);
        }
    }
}

// Residuals, computed minus observed, and the sum of their squares: directions first, then
// bearings, then sides; a residual of exactly 0 adds nothing. Every number the equation matrix
// shows is then finite, so writing it cannot fail.
void FormResiduals(Adjustment& adj) {
    const Survey& survey = adj.survey;
    for (size_t i = 0; i < survey.observations.size(); ++i) {
        Equation& e = adj.equations[i];
        e.v = e.a * adj.dN + e.b * adj.dE + e.l;
        RequireFinite(e.a + e.b + e.l + e.v);
        const Observation& obs = survey.observations[i];
        if (obs.kind == ObservationKind::Side && e.v != 0) {
            RequireFinite(LinearResidual(e.v, obs.value));
        }
    }
    adj.sumV2 = 0;
    for (const ObservationKind kind :
         {ObservationKind::Direction, ObservationKind::Bearing, ObservationKind::Side}) {
        for (size_t i = 0; i < survey.observations.size(); ++i) {
            const double v = adj.equations[i].v;
            if (survey.observations[i].kind == kind && v != 0) {
                adj.sumV2 += survey.observations[i].weight * Square(v);
            }
        }
    }
}

}  // namespace

std::string ZeroDistanceMessage(const std::string& name, int row) {
    // The name as the table holds it may be anything: quoted short and without controls.
    const std::string which =
        name.empty() ? "della riga " + platform::IntToStr(row)
                     : platform::EchoText(name) + " (riga " + platform::IntToStr(row) + ")";
    return "Il punto approssimato coincide con il punto noto " + which + ": distanza nulla!!";
}

std::string TooFewRowsMessage(int dataRows) {
    return std::string(kMissingDataMessage) + " Servono almeno tre punti noti: la tabella " +
           (dataRows <= 0   ? "\xE8 vuota."
            : dataRows == 1 ? "ne ha uno solo."
                            : "ne ha due.");
}

std::string TooFewObservedPointsMessage(const Survey& survey) {
    int observed = -1;
    for (const Observation& o : survey.observations) {
        if (observed >= 0 && o.point != observed) {
            return {};
        }
        observed = o.point;
    }
    if (observed < 0) {
        return std::string(kTooFewPointsMessage) + ": nessun punto noto ne ha!!";
    }
    const std::string& name = survey.points[static_cast<size_t>(observed)].name;
    // The name as the table holds it may be anything: quoted short and without controls.
    const std::string which = name.empty()
                                  ? "il punto della riga " + platform::IntToStr(observed + 1)
                                  : platform::EchoText(name);
    return std::string(kTooFewPointsMessage) + ": solo " + which + " ne ha!!";
}

std::string TooFewObservationsMessage(int observations, int unknowns) {
    return "Osservazioni insufficienti: " + platform::IntToStr(observations) +
           (observations == 1 ? " osservazione" : " osservazioni") + " per " +
           platform::IntToStr(unknowns) + " incognite (" +
           (unknowns == 3 ? "nord, est e disorientamento" : "nord ed est") +
           "); ne servono almeno " + platform::IntToStr(unknowns + 1) + "!!";
}

namespace {

// RequireEnoughObservations with the counts of the survey already taken.
void RequireEnoughObservations(const Survey& survey, const ObservationCounts& c) {
    const std::string points = TooFewObservedPointsMessage(survey);
    if (!points.empty()) {
        throw SurveyError(Fault::MissingData, points);
    }
    const int observations = c.directions + c.bearings + c.sides;
    const int unknowns = c.directions > 0 ? 3 : 2;
    if (observations < unknowns) {
        throw SurveyError(Fault::TooFewObservations,
                          TooFewObservationsMessage(observations, unknowns));
    }
}

}  // namespace

void RequireEnoughObservations(const Survey& survey) {
    RequireEnoughObservations(survey, CountObservations(survey));
}

double LinearResidual(double vGon, double side) {
    return vGon * side / kRho;
}

Adjustment SolveAdjustment(Survey survey, double north0, double east0, unsigned threads) {
    CheckPlaneSurveyLengths(survey, north0, east0);
    const ObservationCounts counts = CountObservations(survey);
    RequireEnoughObservations(survey, counts);
    Adjustment adj;
    adj.survey = std::move(survey);
    adj.counts = counts;
    adj.north0 = north0;
    adj.east0 = east0;
    adj.equations.resize(adj.survey.observations.size());
    FormSights(adj, threads);
    const int ni = adj.counts.directions;
    if (ni > 0) {
        FormDirections(adj);
    }
    FormEquations(adj);

    adj.det = adj.normals.Det();
    const NormalEquations& n = adj.normals;
    if (!(std::fabs(adj.det) > kSingularDetRatio * n.n11 * n.n22)) {
        throw SurveyError(Fault::Singular, std::string(kSingularMessage));
    }
    adj.dN = (n.n12 * n.n2 - n.n22 * n.n1) / adj.det;
    adj.dE = (n.n12 * n.n1 - n.n11 * n.n2) / adj.det;
    if (!std::isfinite(adj.dN) || !std::isfinite(adj.dE)) {
        throw SurveyError(Fault::Singular, std::string(kSingularMessage));
    }

    double correction = 0;
    if (ni > 0) {
        // The orientation follows the point through the means of the unreduced coefficients.
        correction = (adj.sumADir / ni) * adj.dN + (adj.sumBDir / ni) * adj.dE;
    } else {
        adj.z0 = 0;
    }
    adj.north = north0 + adj.dN;
    adj.east = east0 + adj.dE;
    adj.z = ni > 0 ? geodesy::NormalizeGon(adj.z0 + correction) : 0;
    FormResiduals(adj);
    return adj;
}

void ComputePrecision(Adjustment& adj) {
    const ObservationCounts& c = adj.counts;
    // Unknowns: north, east and, with interior directions, their orientation.
    adj.f = c.directions > 0 ? c.directions + c.bearings + c.sides - 3 : c.bearings + c.sides - 2;
    if (adj.f <= 0) {
        throw SurveyError(Fault::NoRedundancy, std::string(kNoRedundancyMessage));
    }
    adj.m0 = std::sqrt(adj.sumV2 / adj.f);
    if (adj.m0 == 0) {
        // Error-free data: a point ellipse.
        adj.mN = adj.mE = adj.men = adj.teta = adj.a = adj.b = 0;
        return;
    }
    const NormalEquations& n = adj.normals;
    const double det = n.Det();
    const double qNN = n.n22 / det;
    const double qEE = n.n11 / det;
    adj.mN = SqrtNonNegative(qNN) * adj.m0;
    adj.mE = SqrtNonNegative(qEE) * adj.m0;
    adj.men = -(Square(adj.m0) * n.n12 / det);

    const double h = (Square(adj.mE) + Square(adj.mN)) * 0.5;
    const double spread = Square(adj.mN) - Square(adj.mE);
    if (adj.men == 0) {
        // Uncorrelated: the axes lie along north and east.
        adj.teta = 0;
        adj.a = adj.mN;
        adj.b = adj.mE;
        return;
    }
    if (spread == 0) {
        // Equal mean errors, correlated: the axes lie on the diagonals, a on the side of MEN.
        adj.teta = adj.men > 0 ? 50 : -50;
        adj.a = SqrtNonNegative(h + std::fabs(adj.men));
        adj.b = SqrtNonNegative(h - std::fabs(adj.men));
        return;
    }
    adj.teta = 0.5 * ArcTanGon(2 * adj.men / spread);
    const double sin2Teta = SinGon(2 * adj.teta);
    if (sin2Teta == 0) {
        // MEN negligible against the spread (the quotient underflowed): the uncorrelated limit.
        adj.a = adj.mN;
        adj.b = adj.mE;
        return;
    }
    const double q = adj.men / sin2Teta;
    adj.a = SqrtNonNegative(h + q);
    adj.b = SqrtNonNegative(h - q);
}

void ComputeAdjustedObservations(Adjustment& adj, unsigned threads) {
    const Survey& survey = adj.survey;
    // The measured direction, bearing and side of every point; 0 where none was made.
    std::vector<std::array<double, 3>> measured(survey.points.size(), {0, 0, 0});
    for (const Observation& obs : survey.observations) {
        measured[static_cast<size_t>(obs.point)][static_cast<size_t>(obs.kind)] = obs.value;
    }
    adj.adjusted.resize(survey.points.size());
    ForBlocks(survey.points.size(), threads, [&](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            AdjustedSight& out = adj.adjusted[i];
            const double r = measured[i][static_cast<size_t>(ObservationKind::Direction)];
            const double alpha = measured[i][static_cast<size_t>(ObservationKind::Bearing)];
            const double s = measured[i][static_cast<size_t>(ObservationKind::Side)];
            const BearingDistance sight = ComputeBearingDistance(
                adj.north, adj.east, survey.points[i].north, survey.points[i].east);
            out.bearing = sight.bearing;
            out.distance = sight.distance;
            const double t = geodesy::NormalizeGon(out.bearing - adj.z);
            out.reading = t;
            out.directionDifference = r != 0 ? geodesy::DirectionDifferenceGon(r, t) : 0;
            // The exterior bearing is read at the point towards P: reversed, it compares with the
            // bearing from P.
            const double reversed =
                geodesy::SubtractTurnIfAboveCircle(alpha + geodesy::kHalfCircleGon);
            out.bearingDifference =
                alpha != 0 ? geodesy::DirectionDifferenceGon(reversed, out.bearing) : 0;
            out.sideDifference = s != 0 ? s - out.distance : 0;
            RequireFinite(out.reading + out.bearing + out.distance + out.directionDifference +
                          out.bearingDifference + out.sideDifference);
        }
    });
}

LinearisationError EstimateLinearisationError(const Adjustment& adj) {
    using geodesy::kCcPerGon;
    constexpr double kMmPerLength = 1000;
    LinearisationError error;
    const Survey& survey = adj.survey;
    for (size_t i = 0; i < survey.observations.size(); ++i) {
        const Observation& obs = survey.observations[i];
        const double v = adj.equations[i].v;
        const AdjustedSight& exact = adj.adjusted[static_cast<size_t>(obs.point)];
        switch (obs.kind) {
            case ObservationKind::Direction:
                // r + v against the adjusted reading t; the page's difference is r - t.
                error.angleCc =
                    std::max(error.angleCc,
                             std::fabs(geodesy::NormalizeSignedGon(v + exact.directionDifference)) *
                                 kCcPerGon);
                break;
            case ObservationKind::Bearing:
                error.angleCc =
                    std::max(error.angleCc,
                             std::fabs(geodesy::NormalizeSignedGon(v + exact.bearingDifference)) *
                                 kCcPerGon);
                break;
            case ObservationKind::Side: {
                // v is the side's correction times rho/d0, d0 the distance from P0.
                // Only the distance of the sight (as SightOf takes it, from the point to P0).
                const ControlPoint& p = survey.points[static_cast<size_t>(obs.point)];
                const double d0 =
                    ComputeBearingDistance(p.north, p.east, adj.north0, adj.east0).distance;
                const double correction = v * d0 / kRho;
                error.lengthMm = std::max(
                    error.lengthMm, std::fabs(correction + exact.sideDifference) * kMmPerLength);
                break;
            }
        }
    }
    return error;
}

bool ExceedsLinearisationLimits(const LinearisationError& error) {
    return !(error.angleCc <= kLinearisationLimitCc && error.lengthMm <= kLinearisationLimitMm);
}

Adjustment Adjust(Survey survey, double north0, double east0, unsigned threads) {
    Adjustment adj = SolveAdjustment(std::move(survey), north0, east0, threads);
    ComputePrecision(adj);
    ComputeAdjustedObservations(adj, threads);
    return adj;
}

Adjustment Adjust(std::span<const KnownPoint> rows, double north0, double east0) {
    return Adjust(SurveyOf(rows), north0, east0);
}

}  // namespace ortix
