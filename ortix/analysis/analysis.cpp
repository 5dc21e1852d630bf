#include "ortix/analysis/analysis.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/analysis/statistics.h"
#include "ortix/model/errors.h"
#include "ortix/survey/trig.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using geodesy::kCcPerGon;
constexpr double kMmPerM = 1e3;
constexpr int kMaxUnknowns = 3;

using Vector = std::array<double, kMaxUnknowns>;
using Matrix = std::array<Vector, kMaxUnknowns>;

bool IsOff(const AnalysisOptions& options, std::size_t i) {
    return i < options.off.size() && options.off[i];
}

[[noreturn]] void ThrowZeroDistance(const Survey& survey, int point) {
    throw SurveyError(
        Fault::ZeroDistance,
        ZeroDistanceMessage(survey.points[static_cast<std::size_t>(point)].name, point + 1));
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Below this many observations the work of a pass stays on the calling thread.
constexpr std::size_t kParallelObservations = std::size_t{1} << 16;

// f(begin, end) over [0, n) cut into one range per processor (at most 8), each range on a thread
// of its own and the first on the calling thread; for fewer than kParallelObservations, f(0, n)
// on the calling thread. The ranges must touch nothing in common but what they only read. An
// exception of f is thrown again once every range is done (the first range's first).
template <typename F>
void ForRanges(std::size_t n, F f) {
    const std::size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (n < kParallelObservations || threads == 1) {
        f(std::size_t{0}, n);
        return;
    }
    const std::size_t step = (n + threads - 1) / threads;
    std::vector<std::exception_ptr> errors(threads);
    auto run = [&](std::size_t t) {
        try {
            f(std::min(n, t * step), std::min(n, (t + 1) * step));
        } catch (...) {
            errors[t] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    std::size_t started = 1;
    try {
        for (; started < threads; ++started) {
            pool.emplace_back(run, started);
        }
    } catch (const std::system_error&) {
        // No more threads: the ranges left run here.
    }
    for (std::size_t t = started; t < threads; ++t) {
        run(t);
    }
    run(0);
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

// One observation equation v = c·x + l, x = (dN m, dE m, dz cc), v and l in cc (angles) or mm
// (sides), of weight p.
struct Row {
    Vector c{};
    double l = 0;
    double p = 0;
};

// The equation of an observation linearised at the position (north, east) with orientation z.
// A zero distance returns false.
bool Linearise(const Observation& obs, const ControlPoint& point, double north, double east,
               double z, Row& row) {
    if (obs.kind == ObservationKind::Side) {
        // The bearing and distance point -> station that SightOf gives, without its coefficients
        // a and b, which a side's equation does not use.
        const BearingDistance s = ComputeBearingDistance(point.north, point.east, north, east);
        if (!(s.distance > 0)) {
            return false;
        }
        row.p = obs.weight;
        // The distance from the point grows with the station's move along the bearing
        // point -> station.
        row.c = {CosGon(s.bearing) * kMmPerM, SinGon(s.bearing) * kMmPerM, 0};
        row.l = (s.distance - obs.value) * kMmPerM;
        return true;
    }
    const Sight s = SightOf(obs.kind, point, north, east);
    if (!(s.distance > 0)) {
        return false;
    }
    row.p = obs.weight;
    switch (obs.kind) {
        case ObservationKind::Direction:
            // reading = bearing - z: the orientation enters with -1.
            row.c = {s.a * kCcPerGon, s.b * kCcPerGon, -1};
            row.l = geodesy::DirectionDifferenceGon(s.bearing - z, obs.value) * kCcPerGon;
            break;
        case ObservationKind::Bearing:
            row.c = {s.a * kCcPerGon, s.b * kCcPerGon, 0};
            row.l = geodesy::DirectionDifferenceGon(s.bearing, obs.value) * kCcPerGon;
            break;
        case ObservationKind::Side:
            // Formed above.
            break;
    }
    return true;
}

// Cholesky factor L (N = L·Lᵀ) of the leading u x u block; false when a pivot falls to
// kSingularDetRatio of its diagonal element or below, the criterion the page applies to its
// determinant (for u = 2 the last pivot over N22 is det / (N11·N22)).
bool Factorise(const Matrix& n, int u, Matrix& l) {
    l = Matrix{};
    for (int k = 0; k < u; ++k) {
        double pivot = n[k][k];
        for (int j = 0; j < k; ++j) {
            pivot -= l[k][j] * l[k][j];
        }
        if (!(pivot > kSingularDetRatio * n[k][k])) {
            return false;
        }
        l[k][k] = std::sqrt(pivot);
        for (int i = k + 1; i < u; ++i) {
            double s = n[i][k];
            for (int j = 0; j < k; ++j) {
                s -= l[i][j] * l[k][j];
            }
            l[i][k] = s / l[k][k];
        }
    }
    return true;
}

// y with L·Lᵀ·y = b.
Vector SolveFactorised(const Matrix& l, int u, const Vector& b) {
    Vector y{};
    for (int i = 0; i < u; ++i) {
        double s = b[i];
        for (int j = 0; j < i; ++j) {
            s -= l[i][j] * y[j];
        }
        y[i] = s / l[i][i];
    }
    for (int i = u - 1; i >= 0; --i) {
        double s = y[i];
        for (int j = i + 1; j < u; ++j) {
            s -= l[j][i] * y[j];
        }
        y[i] = s / l[i][i];
    }
    return y;
}

Matrix Inverse(const Matrix& l, int u) {
    Matrix q{};
    for (int k = 0; k < u; ++k) {
        Vector e{};
        e[k] = 1;
        const Vector col = SolveFactorised(l, u, e);
        for (int i = 0; i < u; ++i) {
            q[i][k] = col[i];
        }
    }
    return q;
}

double QuadraticForm(const Matrix& q, int u, const Vector& c) {
    double s = 0;
    for (int i = 0; i < u; ++i) {
        for (int j = 0; j < u; ++j) {
            s += c[i] * q[i][j] * c[j];
        }
    }
    return s;
}

// The mean of the orientations bearing - reading of the directions, taken around the first one
// so that values on both sides of 0/400 average correctly; 0 when there is none.
template <typename Pick>
double MeanOrientation(const Survey& survey, double north, double east, Pick pick) {
    // The orientation bearing - reading that observation i gives, when it is a direction picked
    // and off the position.
    auto orientationOf = [&](std::size_t i, double& o) {
        const Observation& obs = survey.observations[i];
        if (obs.kind != ObservationKind::Direction || !pick(i)) {
            return false;
        }
        // The bearing station -> point of SightOf, without the coefficients it forms.
        const ControlPoint& point = survey.points[static_cast<std::size_t>(obs.point)];
        const BearingDistance s = ComputeBearingDistance(north, east, point.north, point.east);
        if (!(s.distance > 0)) {
            return false;
        }
        o = s.bearing - obs.value;
        return true;
    };
    bool first = true;
    double firstO = 0;
    double sum = 0;
    int count = 0;
    auto add = [&](double o) {
        if (first) {
            firstO = o;
            first = false;
        }
        sum += geodesy::DirectionDifferenceGon(o, firstO);
        ++count;
    };
    const std::size_t n = survey.observations.size();
    if (n < kParallelObservations) {
        for (std::size_t i = 0; i < n; ++i) {
            double o = 0;
            if (orientationOf(i, o)) {
                add(o);
            }
        }
    } else {
        // The orientations side by side, then their sum in the order of the observations.
        std::vector<double> orientations(n);
        std::vector<char> taken(n);
        ForRanges(n, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                taken[i] = orientationOf(i, orientations[i]) ? 1 : 0;
            }
        });
        for (std::size_t i = 0; i < n; ++i) {
            if (taken[i] != 0) {
                add(orientations[i]);
            }
        }
    }
    return count > 0 ? geodesy::NormalizeGon(firstO + sum / count) : 0;
}

// The estimate being iterated.
struct Estimate {
    double north = 0;
    double east = 0;
    double z = 0;  // gon
};

// What a row keeps of its observation's equation: the coefficients of north and east and the
// constant term. The orientation's coefficient follows from the kind, the weight is the
// observation's.
struct StoredRow {
    double cNorth = 0;
    double cEast = 0;
    double l = 0;
};

// The last linearisation: its rows (one per observation; unused ones stay empty), the
// cofactor matrix and the solution.
struct Linearisation {
    std::vector<StoredRow> rows;
    Matrix q{};
    Vector x{};

    // The equation of observation i as Linearise formed it.
    Row RowOf(const Observation& obs, std::size_t i) const {
        const StoredRow& r = rows[i];
        Row row;
        row.c = {r.cNorth, r.cEast, obs.kind == ObservationKind::Direction ? -1.0 : 0.0};
        row.l = r.l;
        row.p = obs.weight;
        return row;
    }
};

// Gauss-Newton from the provisional position until the position's correction falls below
// kConvergenceLength. Returns the last linearisation; the estimate holds the adjusted values.
Linearisation Iterate(const Analysis& an, const AnalysisOptions& options, Estimate& est,
                      int& iterations) {
    const Survey& survey = an.survey;
    const int u = an.unknowns;
    Linearisation lin;
    lin.rows.assign(survey.observations.size(), StoredRow{});
    for (iterations = 1; iterations <= kMaxIterations; ++iterations) {
        // The rows, each of its observation alone, side by side; then the sums in the order of
        // the observations, so that the normal equations do not depend on the threads.
        std::atomic<std::size_t> firstZero = kNone;
        ForRanges(survey.observations.size(), [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                if (IsOff(options, i)) {
                    continue;
                }
                const Observation& obs = survey.observations[i];
                Row row;
                if (!Linearise(obs, survey.points[static_cast<std::size_t>(obs.point)], est.north,
                               est.east, est.z, row)) {
                    std::size_t seen = firstZero.load();
                    while (i < seen && !firstZero.compare_exchange_weak(seen, i)) {
                    }
                    return;
                }
                lin.rows[i] = {row.c[0], row.c[1], row.l};
            }
        });
        if (firstZero.load() != kNone) {
            ThrowZeroDistance(survey, survey.observations[firstZero.load()].point);
        }
        Matrix n{};
        Vector rhs{};
        for (std::size_t i = 0; i < survey.observations.size(); ++i) {
            if (IsOff(options, i)) {
                continue;
            }
            const Row row = lin.RowOf(survey.observations[i], i);
            for (int j = 0; j < u; ++j) {
                for (int k = 0; k < u; ++k) {
                    n[j][k] += row.p * row.c[j] * row.c[k];
                }
                rhs[j] -= row.p * row.c[j] * row.l;
            }
        }
        Matrix l;
        if (!Factorise(n, u, l)) {
            throw SurveyError(Fault::Singular, std::string(kSingularMessage));
        }
        lin.x = SolveFactorised(l, u, rhs);
        lin.q = Inverse(l, u);
        const Vector& x = lin.x;
        if (!std::isfinite(x[0] + x[1] + x[2])) {
            throw SurveyError(Fault::NoConvergence, std::string(kNoConvergenceMessage));
        }
        est.north += x[0];
        est.east += x[1];
        if (u == 3) {
            est.z = geodesy::NormalizeGon(est.z + x[2] / kCcPerGon);
        }
        if (std::hypot(x[0], x[1]) < kConvergenceLength) {
            return lin;
        }
    }
    iterations = kMaxIterations;
    throw SurveyError(Fault::NoConvergence, std::string(kNoConvergenceMessage));
}

// What the adjusted position gives for an observation switched off, and its difference from
// the observed value.
void PredictOff(const Survey& survey, const Observation& obs, double north, double east, double z,
                ObservationResult& out) {
    const Sight s =
        SightOf(obs.kind, survey.points[static_cast<std::size_t>(obs.point)], north, east);
    if (!(s.distance > 0)) {
        ThrowZeroDistance(survey, obs.point);
    }
    switch (obs.kind) {
        case ObservationKind::Direction:
            out.adjusted = geodesy::NormalizeGon(s.bearing - z);
            out.residual = geodesy::DirectionDifferenceGon(out.adjusted, obs.value) * kCcPerGon;
            break;
        case ObservationKind::Bearing:
            out.adjusted = s.bearing;
            out.residual = geodesy::DirectionDifferenceGon(out.adjusted, obs.value) * kCcPerGon;
            break;
        case ObservationKind::Side:
            out.adjusted = s.distance;
            out.residual = (s.distance - obs.value) * kMmPerM;
            break;
    }
}

// a >= b and the bearing of a, from the covariance matrix of north and east in m².
ErrorEllipse EllipseOf(double cNN, double cEE, double cNE) {
    const double mean = (cNN + cEE) / 2;
    const double radius = std::hypot((cNN - cEE) / 2, cNE);
    ErrorEllipse e;
    e.aMm = std::sqrt(std::max(mean + radius, 0.0)) * kMmPerM;
    e.bMm = std::sqrt(std::max(mean - radius, 0.0)) * kMmPerM;
    // The eigenvector of the larger eigenvalue lies at half the angle of (cNN - cEE, 2 cNE),
    // measured from north towards east.
    e.bearing = geodesy::NormalizeAxisGon(RadToGon(0.5 * std::atan2(2 * cNE, cNN - cEE)));
    return e;
}

// v = c·x + l at the solution; formed again where it is needed rather than kept for every
// observation.
double ResidualOf(const Linearisation& lin, int u, const Row& row) {
    double vi = row.l;
    for (int j = 0; j < u; ++j) {
        vi += row.c[j] * lin.x[j];
    }
    return vi;
}

// The statistics of observation i, which is on, into an.observations[i]; the analysis' m0, its
// scale, sum p·v², the test and its critical value already formed. `directionsOn` counts the
// directions on.
void ObservationStatistics(Analysis& an, const Linearisation& lin, int directionsOn,
                           std::size_t i) {
    const int u = an.unknowns;
    const int f = an.dof;
    const double m0 = an.m0Scale;
    const Observation& obs = an.survey.observations[i];
    const Row row = lin.RowOf(obs, i);
    const double vi = ResidualOf(lin, u, row);
    ObservationResult& out = an.observations[i];
    out.residual = vi;
    out.adjusted = obs.kind == ObservationKind::Side
                       ? obs.value + vi / kMmPerM
                       : geodesy::NormalizeGon(obs.value + vi / kCcPerGon);
    // r = p·q_vv with q_vv = 1/p - c·Q·cᵀ.
    const double r = std::clamp(1 - row.p * QuadraticForm(lin.q, u, row.c), 0.0, 1.0);
    out.redundancy = r;
    if (r >= kUncontrolledRedundancy) {
        // sqrt(q_vv) = sigma·sqrt(r).
        const double spread = m0 * out.sigma * std::sqrt(r);
        const double w = spread > 0 ? vi / spread : 0;
        out.studentized = w;
        out.estimatedError = -vi / r;
        out.outlier = an.outlierTest != OutlierTest::None && std::fabs(w) > an.criticalValue;
        if (f >= 2) {
            const double without = std::max(an.sumPvv - row.p * vi * vi / r, 0.0);
            out.m0Without = std::sqrt(without / (f - 1));
        }
    } else if (obs.kind == ObservationKind::Direction && directionsOn == 1) {
        // The only direction fixes only the orientation: without it the orientation goes
        // too, and sum p·v² and the degrees of freedom stay.
        out.m0Without = an.m0Aposteriori;
    }
}

// `directionsOn` counts the directions on.
void ComputeStatistics(Analysis& an, const AnalysisOptions& options, const Linearisation& lin,
                       int directionsOn) {
    const Survey& survey = an.survey;
    const int u = an.unknowns;
    const int f = an.dof;

    an.sumPvv = 0;
    for (std::size_t i = 0; i < survey.observations.size(); ++i) {
        if (IsOff(options, i)) {
            continue;
        }
        const Row row = lin.RowOf(survey.observations[i], i);
        const double vi = ResidualOf(lin, u, row);
        an.sumPvv += row.p * vi * vi;
    }
    an.m0Aposteriori = std::sqrt(an.sumPvv / f);
    an.aprioriM0 = options.aprioriM0;
    an.m0Scale = options.aprioriM0 ? an.m0Apriori : an.m0Aposteriori;
    const double m0 = an.m0Scale;

    an.qNN = lin.q[0][0];
    an.qEE = lin.q[1][1];
    an.qNE = lin.q[0][1];
    if (u == 3) {
        an.qNZ = lin.q[0][2];
        an.qEZ = lin.q[1][2];
        an.qZZ = lin.q[2][2];
    }
    an.stdNorthMm = m0 * std::sqrt(std::max(an.qNN, 0.0)) * kMmPerM;
    an.stdEastMm = m0 * std::sqrt(std::max(an.qEE, 0.0)) * kMmPerM;
    an.stdOrientationCc = u == 3 ? m0 * std::sqrt(std::max(lin.q[2][2], 0.0)) : 0;

    const double p = options.confidence;
    an.confidence = p;
    an.globalTest.lower = std::sqrt(ChiSquaredQuantile((1 - p) / 2, f) / f);
    an.globalTest.upper = std::sqrt(ChiSquaredQuantile((1 + p) / 2, f) / f);
    const double ratio = an.m0Aposteriori / an.m0Apriori;
    an.globalTest.passed = an.globalTest.lower <= ratio && ratio <= an.globalTest.upper;

    const double m02 = m0 * m0;
    an.standardEllipse = EllipseOf(m02 * an.qNN, m02 * an.qEE, m02 * an.qNE);
    an.confidenceFactor = std::sqrt(ChiSquaredQuantile(p, 2));
    an.confidenceEllipse = an.standardEllipse;
    an.confidenceEllipse.aMm *= an.confidenceFactor;
    an.confidenceEllipse.bMm *= an.confidenceFactor;

    an.testSignificance = SingleTestSignificance(kOutlierOverallSignificance, an.used);
    if (options.aprioriM0) {
        an.outlierTest = OutlierTest::Normal;
        an.criticalValue = NormalQuantile(1 - an.testSignificance / 2);
    } else if (f >= 2) {
        an.outlierTest = OutlierTest::Tau;
        an.criticalValue = TauCriticalValue(an.testSignificance, f);
    } else {
        an.outlierTest = OutlierTest::None;
        an.criticalValue = 0;
    }

    // Each observation's statistics apart, side by side, and the smallest m0 without one of
    // them in each range (the first of equals below m0 a posteriori); then the ranges' in the
    // order of the observations, which finds the observation a single pass in that order finds.
    struct Smallest {
        std::size_t begin = 0;
        std::size_t index = kNone;
        double m0 = 0;
    };
    std::vector<Smallest> smallest;
    std::mutex smallestMutex;
    ForRanges(survey.observations.size(), [&](std::size_t begin, std::size_t end) {
        Smallest s{begin, kNone, an.m0Aposteriori};
        for (std::size_t i = begin; i < end; ++i) {
            if (IsOff(options, i)) {
                continue;
            }
            ObservationStatistics(an, lin, directionsOn, i);
            const ObservationResult& out = an.observations[i];
            if (out.m0Without && *out.m0Without < s.m0) {
                s.m0 = *out.m0Without;
                s.index = i;
            }
        }
        const std::lock_guard<std::mutex> lock(smallestMutex);
        smallest.push_back(s);
    });
    std::sort(smallest.begin(), smallest.end(),
              [](const Smallest& a, const Smallest& b) { return a.begin < b.begin; });
    double smallestM0 = an.m0Aposteriori;
    for (const Smallest& s : smallest) {
        if (s.index != kNone && s.m0 < smallestM0) {
            smallestM0 = s.m0;
            an.largestM0Decrease = s.index;
        }
    }
}

}  // namespace

void CheckOptions(const AnalysisOptions& options) {
    const AprioriSigmas& s = options.sigmas;
    if (!(s.directionCc > 0) || !(s.bearingCc > 0) || !(s.sideMm > 0) || !(s.sidePpm >= 0) ||
        !std::isfinite(s.directionCc + s.bearingCc + s.sideMm + s.sidePpm)) {
        throw SurveyError(Fault::BadApriori, std::string(kBadSigmaMessage));
    }
    if (!(options.confidence > 0 && options.confidence < 1)) {
        throw SurveyError(Fault::BadApriori, std::string(kBadConfidenceMessage));
    }
}

std::string NegativeSideMessage(const std::string& name, int row) {
    // The name as the table holds it may be anything: quoted short and without controls.
    const std::string which =
        name.empty() ? "della riga " + platform::IntToStr(row)
                     : platform::EchoText(name) + " (riga " + platform::IntToStr(row) + ")";
    return "Il lato misurato verso " + which + " \xE8 negativo!!";
}

double SigmaOf(const Observation& observation, const AprioriSigmas& sigmas) {
    switch (observation.kind) {
        case ObservationKind::Direction:
            return sigmas.directionCc;
        case ObservationKind::Bearing:
            return sigmas.bearingCc;
        case ObservationKind::Side:
            // ppm: mm per km of side.
            return sigmas.sideMm + sigmas.sidePpm * std::fabs(observation.value) / kMmPerM;
    }
    return sigmas.directionCc;
}

Analysis Analyse(Survey survey, double north0, double east0, const AnalysisOptions& options) {
    CheckOptions(options);
    Analysis an;
    an.survey = std::move(survey);
    an.north0 = north0;
    an.east0 = east0;
    Survey& s = an.survey;
    const std::size_t n = s.observations.size();
    // Every observation's result with its a priori sigma and whether it is on. For a large
    // survey they are formed on a thread of their own (most of the time goes to the system
    // handing over their memory) while this one checks the survey, weighs it and iterates; no
    // one reads them before the statistics. The task is waited for on every way out.
    auto formResults = [&an, &options, n] {
        an.observations.assign(n, ObservationResult{});
        for (std::size_t i = 0; i < n; ++i) {
            ObservationResult& out = an.observations[i];
            out.sigma = SigmaOf(an.survey.observations[i], options.sigmas);
            out.used = !IsOff(options, i);
        }
    };
    std::future<void> results;
    if (n >= kParallelObservations) {
        results = std::async(std::launch::async | std::launch::deferred, formResults);
    } else {
        formResults();
    }
    CheckPlaneSurveyLengths(s, north0, east0);
    int directionsOn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Observation& obs = s.observations[i];
        if (obs.kind == ObservationKind::Side && obs.value < 0) {
            const int point = obs.point;
            throw SurveyError(
                Fault::NegativeObservedSide,
                NegativeSideMessage(s.points[static_cast<std::size_t>(point)].name, point + 1));
        }
        // The weight of the sigma its result holds.
        const double sigma = SigmaOf(obs, options.sigmas);
        obs.weight = 1 / (sigma * sigma);
        const bool used = !IsOff(options, i);
        an.used += used;
        directionsOn += used && obs.kind == ObservationKind::Direction;
    }
    an.hasOrientation = directionsOn > 0;
    if (an.used == 0) {
        throw SurveyError(Fault::MissingData, std::string(kMissingDataMessage));
    }
    an.unknowns = an.hasOrientation ? 3 : 2;
    an.dof = an.used - an.unknowns;
    if (an.dof <= 0) {
        throw SurveyError(Fault::NoRedundancy, std::string(kNoRedundancyMessage));
    }

    // The orientation starts from the mean of the directions at the provisional position; a
    // direction that lies on the station is reported by the first linearisation.
    Estimate est{north0, east0, 0};
    if (an.hasOrientation) {
        est.z =
            MeanOrientation(s, north0, east0, [&](std::size_t i) { return !IsOff(options, i); });
    }
    const Linearisation lin = Iterate(an, options, est, an.iterations);
    an.north = est.north;
    an.east = est.east;
    an.orientation = an.hasOrientation ? est.z : 0;
    if (results.valid()) {
        results.get();
    }
    ComputeStatistics(an, options, lin, directionsOn);

    // Observations switched off: what the adjusted position says of them. Without directions in
    // the adjustment, the switched-off directions get the orientation that fits them best.
    const double zOff = an.hasOrientation
                            ? an.orientation
                            : MeanOrientation(s, an.north, an.east,
                                              [&](std::size_t i) { return IsOff(options, i); });
    for (std::size_t i = 0; i < s.observations.size(); ++i) {
        if (IsOff(options, i)) {
            PredictOff(s, s.observations[i], an.north, an.east, zOff, an.observations[i]);
        }
    }
    return an;
}

AnalysisInput ReadAnalysisInput(const platform::TextGrid& knownPoints,
                                const StationInput& station) {
    if (station.north.empty() || station.east.empty()) {
        throw SurveyError(Fault::MissingData, std::string(kMissingDataMessage));
    }
    AnalysisInput input;
    input.survey = ReadSurvey(knownPoints);
    input.north0 = ProvisionalCoordinate(station.north, kProvisionalNorthField);
    input.east0 = ProvisionalCoordinate(station.east, kProvisionalEastField);
    return input;
}

Analysis AnalyseTable(const platform::TextGrid& knownPoints, const StationInput& station,
                      const AnalysisOptions& options) {
    AnalysisInput input = ReadAnalysisInput(knownPoints, station);
    return Analyse(std::move(input.survey), input.north0, input.east0, options);
}

std::vector<std::size_t> ListingOrder(const Survey& survey) {
    std::vector<std::size_t> order;
    order.reserve(survey.observations.size());
    ForEachInListingOrder(survey, [&order](std::size_t i) { order.push_back(i); });
    return order;
}

}  // namespace ortix
