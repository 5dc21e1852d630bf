/*
 * Finds the station's plane position by collecting provisional positions and running the survey
 * analysis from each. SightCandidates reduces the observations to the first direction and first
 * positive side of each of at most kCandidatePoints known points. It then meets the circles these
 * define, side with side, side with angle and angle with angle. Candidates::Offer keeps a meeting
 * point only if it gives back the sides and clockwise angles it was built from, and the known
 * points' centroid is appended last. AdjustStation puts the caller's hints before these
 * candidates, analyses each and keeps the smallest m0 a posteriori, keeping the first
 * start-dependent failure in case none converges.
 */
#include "ortix/station/station_position.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/model/errors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// Two candidates closer than this are one; a candidate this close to a known point is none.
constexpr double kSamePointTol = 1e-3;  // m

// A circle in the plane: the locus of a side about its known point, or the circle through two
// known points that sees their chord under a read angle.
struct Circle {
    PlanePoint centre;
    double radius = 0;
};

// What the candidate points' observations are: the first on direction and the first on side of
// each known point.
struct PointSights {
    // Key on which SightCandidates merges a point's observations; direction and side then hold the
    // first accepted value of each kind, so later repeats change nothing.
    int point = 0;  // index into survey.points
    std::optional<double> direction;
    std::optional<double> side;
};

// Observation i counts as switched off only when off reaches that far and is true there; a shorter
// or empty vector leaves the rest on.
bool IsOff(const std::vector<bool>& off, std::size_t i) {
    return i < off.size() && off[i];
}

PlanePoint At(const ControlPoint& p) {
    return {p.north, p.east};
}

double Distance(const PlanePoint& a, const PlanePoint& b) {
    return std::hypot(b.north - a.north, b.east - a.east);
}

// Bearing from a to b, gon, [0, 400).
double Bearing(const PlanePoint& a, const PlanePoint& b) {
    // atan2 takes east before north, so bearings run clockwise from north: a point due east of a
    // is at 100 gon, one due south at 200.
    return geodesy::NormalizeGon(geodesy::RadToGon(std::atan2(b.east - a.east, b.north - a.north)));
}

// The points where two circles meet: none, or two (equal when they touch). A pair that misses by
// less than a thousandth of the larger radius is taken as touching, so that sides with small
// errors still meet.
std::vector<PlanePoint> Meet(const Circle& a, const Circle& b) {
    // Centres within 1 mm, or a NaN distance that fails the comparison, give no points, since
    // along divides by d.
    const double d = Distance(a.centre, b.centre);
    if (!(d > kSamePointTol)) {
        return {};
    }
    // Along the line of centres from a's centre, and across it.
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    // Example: radii 60 and 80 about (0, 0) and (0, 100) give d = 100, along = (3600 - 6400 +
    // 10000) / 200 = 36 and across2 = 3600 - 1296 = 2304, so across = 48 and the points are (-48,
    // 36) then (48, 36).
    double across2 = a.radius * a.radius - along * along;
    // A negative across2 means the circles miss; this is forgiven when a's radius lies within the
    // slack of ±along. Example: ra = rb = 10 and d = 20.01 give along = 10.005, across2 = -0.1,
    // slack 0.01 and |10 - 10.005| = 0.005, so the circles count as touching.
    if (across2 < 0) {
        const double slack = 1e-3 * std::max(a.radius, b.radius);
        if (std::fabs(a.radius - along) > slack && std::fabs(a.radius + along) > slack) {
            return {};
        }
        // Touching: both returned points coincide at the foot, and Candidates::Add keeps one of
        // them.
        across2 = 0;
    }
    const double across = std::sqrt(across2);
    // Unit vector from a's centre to b's; the points lie at ±across along its perpendicular, the
    // first to the right of a→b in north-east axes.
    const double uN = (b.centre.north - a.centre.north) / d;
    const double uE = (b.centre.east - a.centre.east) / d;
    const PlanePoint foot{a.centre.north + along * uN, a.centre.east + along * uE};
    return {{foot.north - across * uE, foot.east + across * uN},
            {foot.north + across * uE, foot.east - across * uN}};
}

// The two circles through a and b that see the chord under the angle alpha (one each side).
std::vector<Circle> AngleCircles(const PlanePoint& a, const PlanePoint& b, double alphaGon) {
    // Angles with |sin| at most 1e-3, within about 0.064 gon of 0 or 200, would need an unbounded
    // radius, and a chord under 1 mm has no usable bisector, so both give no circle.
    const double sinA = geodesy::SinGon(alphaGon);
    const double chord = Distance(a, b);
    if (!(std::fabs(sinA) > 1e-3) || !(chord > kSamePointTol)) {
        return {};
    }
    // The centre lies on the perpendicular bisector at (chord/2)·cot alpha from the midpoint.
    // Example: a 100 m chord under 50 gon gives offset 50 m and radius 70.711 m; under 100 gon the
    // offset is 0, so both circles are the one on the chord as diameter.
    const double offset = chord / 2 * geodesy::CosGon(alphaGon) / sinA;
    const double radius = chord / (2 * std::fabs(sinA));
    const PlanePoint mid{(a.north + b.north) / 2, (a.east + b.east) / 2};
    // Unit normal to the right of a→b. Both signs of the offset are returned, and Offer's
    // clockwise angle test rejects the circle that sees the chord under 400 - alpha.
    const double nN = -(b.east - a.east) / chord;
    const double nE = (b.north - a.north) / chord;
    return {{{mid.north + offset * nN, mid.east + offset * nE}, radius},
            {{mid.north - offset * nN, mid.east - offset * nE}, radius}};
}

// Holds references to the survey and to the per-point sights, so both must outlive it; Take moves
// the list out, so it is the last call.
class Candidates {
  public:
    Candidates(const Survey& survey, const std::vector<PointSights>& sights)
        : survey_(survey), sights_(sights) {}

    // Adds p when it gives back the observations of the known points `from` and is new.
    void Offer(const PlanePoint& p, std::initializer_list<std::size_t> from) {
        // A non-finite coordinate makes the sum non-finite, so one test drops a point from a NaN
        // or overflowing construction; a full list takes nothing more.
        if (!std::isfinite(p.north + p.east) || Full()) {
            return;
        }
        // Constructions can return a known point itself, such as the common point of two angle
        // circles in a resection; any point within 1 mm of a known point is dropped.
        for (const ControlPoint& k : survey_.points) {
            if (Distance(p, At(k)) < kSamePointTol) {
                return;
            }
        }
        for (const std::size_t i : from) {
            const PointSights& s = sights_[i];
            const PlanePoint k = At(survey_.points[static_cast<std::size_t>(s.point)]);
            // The tolerance grows with the side: a 60 m side allows |distance - 60| up to 0.1 +
            // 0.06 = 0.16 m.
            if (s.side &&
                std::fabs(Distance(p, k) - *s.side) > kCandidateSideTol + 1e-3 * *s.side) {
                return;
            }
        }
        // Every pair of building points with directions is tested, so a resection built from i, j
        // and k also checks the angle between j and k; both angles are clockwise in [0, 400),
        // which tells a point from its mirror image across the chord.
        for (const std::size_t i : from) {
            for (const std::size_t j : from) {
                if (i >= j || !sights_[i].direction || !sights_[j].direction) {
                    continue;
                }
                const double seen =
                    geodesy::NormalizeGon(Bearing(p, KnownAt(j)) - Bearing(p, KnownAt(i)));
                const double read =
                    geodesy::NormalizeGon(*sights_[j].direction - *sights_[i].direction);
                if (std::fabs(geodesy::DirectionDifferenceGon(seen, read)) >
                    kCandidateAngleTolGon) {
                    return;
                }
            }
        }
        Add(p);
    }

    // De-duplicates only, without Offer's known-point, observation or Full tests; SightCandidates
    // calls it directly for the centroid.
    void Add(const PlanePoint& p) {
        for (const PlanePoint& q : list_) {
            if (Distance(p, q) < kSamePointTol) {
                return;
            }
        }
        list_.push_back(p);
    }

    bool Full() const { return static_cast<int>(list_.size()) >= kMaxSightCandidates; }
    std::vector<PlanePoint> Take() { return std::move(list_); }

    // i indexes the sights, not survey.points.
    PlanePoint KnownAt(std::size_t i) const {
        return At(survey_.points[static_cast<std::size_t>(sights_[i].point)]);
    }

  private:
    const Survey& survey_;
    const std::vector<PointSights>& sights_;
    std::vector<PlanePoint> list_;
};

// The angle circles of the directions to known points i and j.
std::vector<Circle> AnglesOf(const Candidates& c, const std::vector<PointSights>& s, std::size_t i,
                             std::size_t j) {
    // alpha is the clockwise angle from i's reading to j's; a pair lacking either direction gives
    // no circles.
    if (!s[i].direction || !s[j].direction) {
        return {};
    }
    return AngleCircles(c.KnownAt(i), c.KnownAt(j),
                        geodesy::NormalizeGon(*s[j].direction - *s[i].direction));
}

// The faults that may depend on the start position, after which AdjustStation tries the next
// start; any other fault ends the search.
bool SurvivesAnotherStart(const SurveyError& e) {
    switch (e.Code()) {
        case Fault::NoConvergence:
        case Fault::Singular:
        case Fault::ZeroDistance:
        case Fault::OutOfRange:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<PlanePoint> SightCandidates(const Survey& survey, const std::vector<bool>& off) {
    std::vector<PointSights> sights;
    // Gathers known points in order of first appearance; any observation that is neither off nor a
    // bearing opens an entry for its point, even when its value is not kept, and once
    // kCandidatePoints entries exist, observations of further points are skipped.
    for (std::size_t i = 0; i < survey.observations.size(); ++i) {
        const Observation& obs = survey.observations[i];
        if (IsOff(off, i) || obs.kind == ObservationKind::Bearing) {
            continue;
        }
        PointSights* s = nullptr;
        for (PointSights& known : sights) {
            s = known.point == obs.point ? &known : s;
        }
        if (s == nullptr) {
            if (static_cast<int>(sights.size()) == kCandidatePoints) {
                continue;
            }
            s = &sights.emplace_back(PointSights{obs.point, std::nullopt, std::nullopt});
        }
        // Only the first direction and the first positive side of each point are kept.
        if (obs.kind == ObservationKind::Direction && !s->direction) {
            s->direction = obs.value;
        } else if (obs.kind == ObservationKind::Side && !s->side && obs.value > 0) {
            s->side = obs.value;
        }
    }

    // The phase order fixes the list order and, once kMaxSightCandidates are in, which
    // constructions are left out: distance intersections, then ground openings, then resections.
    Candidates candidates(survey, sights);
    const std::size_t n = sights.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (sights[i].side && sights[j].side) {
                for (const PlanePoint& p : Meet({candidates.KnownAt(i), *sights[i].side},
                                                {candidates.KnownAt(j), *sights[j].side})) {
                    candidates.Offer(p, {i, j});
                }
            }
        }
    }
    // Ground opening: each of a pair's two angle circles is met with the side circle about i and
    // then about j, every meeting point tested against both points' observations.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            for (const Circle& angle : AnglesOf(candidates, sights, i, j)) {
                for (const std::size_t k : {i, j}) {
                    if (!sights[k].side) {
                        continue;
                    }
                    for (const PlanePoint& p :
                         Meet({candidates.KnownAt(k), *sights[k].side}, angle)) {
                        candidates.Offer(p, {i, j});
                    }
                }
            }
        }
    }
    // Resection: the angle circles of (i, j) and (i, k) both pass through K_i, so one meeting
    // point is K_i, which Offer drops; the other is tested against the sides and the three
    // pairwise angles of i, j and k.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::vector<Circle> first = AnglesOf(candidates, sights, i, j);
            for (std::size_t k = j + 1; k < n && !first.empty(); ++k) {
                for (const Circle& a : first) {
                    for (const Circle& b : AnglesOf(candidates, sights, i, k)) {
                        for (const PlanePoint& p : Meet(a, b)) {
                            candidates.Offer(p, {i, j, k});
                        }
                    }
                }
            }
        }
    }
    // The centroid is a start for when no construction gives one; it reproduces no observation, so
    // it goes through Add alone, and it is left out when it falls on a known point, as with a
    // single known point.
    if (!survey.points.empty()) {
        PlanePoint centroid;
        for (const ControlPoint& k : survey.points) {
            centroid.north += k.north;
            centroid.east += k.east;
        }
        const double count = static_cast<double>(survey.points.size());
        centroid.north /= count;
        centroid.east /= count;
        bool onKnown = false;
        for (const ControlPoint& k : survey.points) {
            onKnown = onKnown || Distance(centroid, At(k)) < kSamePointTol;
        }
        if (!onKnown) {
            candidates.Add(centroid);
        }
    }
    return candidates.Take();
}

AdjustedStation AdjustStation(const Survey& survey, std::span<const PlanePoint> hints,
                              const AnalysisOptions& options) {
    // Starts within 1 mm of an earlier one are dropped; hints come first, so they are analysed
    // first and win ties in m0.
    std::vector<PlanePoint> starts;
    auto add = [&](const PlanePoint& p) {
        for (const PlanePoint& q : starts) {
            if (Distance(p, q) < kSamePointTol) {
                return;
            }
        }
        starts.push_back(p);
    };
    for (const PlanePoint& p : hints) {
        add(p);
    }
    for (const PlanePoint& p : SightCandidates(survey, options.off)) {
        add(p);
    }
    std::optional<AdjustedStation> best;
    std::exception_ptr firstFailure;
    int tried = 0;
    // tried counts every start analysed, failed ones included.
    for (const PlanePoint& start : starts) {
        ++tried;
        try {
            Analysis an = Analyse(survey, start.north, start.east, options);
            // The strict comparison keeps the earlier start when two m0 values are equal.
            if (!best || an.m0Aposteriori < best->analysis.m0Aposteriori) {
                best = AdjustedStation{std::move(an), start, 0};
            }
        } catch (const SurveyError& e) {
            // A fault the start cannot change is rethrown at once; a start-dependent one is only
            // remembered, the first one kept, so a total failure reports the first start's error.
            if (!SurvivesAnotherStart(e)) {
                throw;
            }
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    }
    if (!best) {
        if (firstFailure) {
            std::rethrow_exception(firstFailure);
        }
        // No start at all: the survey has no known point.
        throw SurveyError(Fault::MissingData, std::string(kMissingDataMessage));
    }
    best->tried = tried;
    return std::move(*best);
}

}  // namespace ortix
