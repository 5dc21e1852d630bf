#include "ortix/fieldbook/reduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using geodesy::DirectionDifferenceGon;
using geodesy::kCcPerGon;
using geodesy::kFullCircleGon;
using geodesy::kHalfCircleGon;
using geodesy::NormalizeGon;

constexpr double kMmPerUnit = 1000;
// A value counts as beyond its tolerance only past this margin, so that a spread of exactly the
// tolerance, computed with rounding, is not flagged.
constexpr double kToleranceMargin = 1e-9;

bool Beyond(double value, double tolerance) {
    return std::abs(value) - tolerance > kToleranceMargin;
}

bool FaceTwo(const Reading& s) {
    return s.zenith && *s.zenith > kHalfCircleGon;
}

// A reading turned to face I.
struct FaceOneReading {
    std::optional<double> horizontal;
    std::optional<double> zenith;
};

FaceOneReading AsFaceOne(const Reading& s) {
    if (!FaceTwo(s)) {
        return {s.horizontal ? std::optional<double>(NormalizeGon(*s.horizontal)) : std::nullopt,
                s.zenith};
    }
    return {s.horizontal ? std::optional<double>(NormalizeGon(*s.horizontal - kHalfCircleGon))
                         : std::nullopt,
            kFullCircleGon - *s.zenith};
}

// One round of a point: its direction and zenith, and c and i when both faces gave them.
struct Round {
    std::optional<double> direction;
    std::optional<double> zenith;
    std::optional<double> collimation;  // gon
    std::optional<double> index;        // gon
};

Round RoundOf(const Reading* faceOne, const Reading* faceTwo) {
    Round r;
    if (faceOne == nullptr || faceTwo == nullptr) {
        const FaceOneReading only = AsFaceOne(faceOne != nullptr ? *faceOne : *faceTwo);
        r.direction = only.horizontal;
        r.zenith = only.zenith;
        return r;
    }
    const FaceOneReading one = AsFaceOne(*faceOne);
    const FaceOneReading two = AsFaceOne(*faceTwo);
    if (one.horizontal && two.horizontal) {
        // The half difference taken the short way round keeps both on one side of the seam.
        const double half = DirectionDifferenceGon(*one.horizontal, *two.horizontal) / 2;
        r.direction = NormalizeGon(*two.horizontal + half);
        r.collimation = half;
    } else {
        r.direction = one.horizontal ? one.horizontal : two.horizontal;
    }
    if (faceOne->zenith && faceTwo->zenith) {
        r.zenith = (*faceOne->zenith - *faceTwo->zenith + kFullCircleGon) / 2;
        r.index = (*faceOne->zenith + *faceTwo->zenith - kFullCircleGon) / 2;
    } else {
        r.zenith = one.zenith ? one.zenith : two.zenith;
    }
    return r;
}

// Mean and spread (largest minus smallest) of values gathered one by one.
class Spread {
  public:
    void Add(double v) {
        sum_ += v;
        low_ = n_ == 0 ? v : std::min(low_, v);
        high_ = n_ == 0 ? v : std::max(high_, v);
        ++n_;
    }
    size_t Count() const { return n_; }
    std::optional<double> Mean() const {
        return n_ == 0 ? std::nullopt : std::optional<double>(sum_ / static_cast<double>(n_));
    }
    // Only with two values or more.
    std::optional<double> Range() const {
        return n_ < 2 ? std::nullopt : std::optional<double>(high_ - low_);
    }

  private:
    double sum_ = 0;
    double low_ = 0;
    double high_ = 0;
    size_t n_ = 0;
};

std::optional<double> Scaled(std::optional<double> value, double factor) {
    return value ? std::optional<double>(*value * factor) : std::nullopt;
}

}  // namespace

ReducedSetup ReduceSetup(const StationSetup& setup, const ReductionTolerances& tolerances) {
    ReducedSetup r;
    r.station = setup.station;
    r.instrumentHeight = setup.instrumentHeight;
    r.tolerances = tolerances;
    const std::vector<Reading>& sights = setup.sights;
    r.sights = sights.size();

    // The points in order of first appearance, and each reading's point.
    std::unordered_map<std::string_view, size_t> indexOf;
    indexOf.reserve(sights.size());
    std::vector<size_t> pointOf(sights.size());
    std::vector<size_t> counts;
    for (size_t j = 0; j < sights.size(); ++j) {
        const auto [it, inserted] = indexOf.try_emplace(sights[j].point, r.points.size());
        if (inserted) {
            ReducedPoint p;
            p.point = sights[j].point;
            r.points.push_back(p);
            counts.push_back(0);
        }
        pointOf[j] = it->second;
        ++counts[it->second];
    }
    size_t offset = 0;
    for (size_t p = 0; p < r.points.size(); ++p) {
        r.points[p].firstReading = offset;
        offset += counts[p];
        counts[p] = 0;
    }
    r.readings.resize(sights.size());
    for (size_t j = 0; j < sights.size(); ++j) {
        ReducedPoint& p = r.points[pointOf[j]];
        r.readings[p.firstReading + counts[pointOf[j]]++] = j;
        p.readingCount = counts[pointOf[j]];
    }

    // The rounds of every point, one after the other: point p's are rounds[roundStart[p], +n).
    std::vector<Round> rounds;
    rounds.reserve(sights.size());
    std::vector<size_t> roundStart(r.points.size() + 1, 0);
    std::vector<const Reading*> faceOne;
    std::vector<const Reading*> faceTwo;
    double collimationSum = 0;
    double indexSum = 0;
    for (size_t p = 0; p < r.points.size(); ++p) {
        ReducedPoint& point = r.points[p];
        faceOne.clear();
        faceTwo.clear();
        for (const size_t j : r.ReadingsOf(point)) {
            (FaceTwo(sights[j]) ? faceTwo : faceOne).push_back(&sights[j]);
        }
        point.facesI = static_cast<int>(faceOne.size());
        point.facesII = static_cast<int>(faceTwo.size());
        point.rounds = std::max(point.facesI, point.facesII);
        roundStart[p] = rounds.size();
        Spread collimation;
        Spread index;
        for (size_t k = 0; k < static_cast<size_t>(point.rounds); ++k) {
            const Round round = RoundOf(k < faceOne.size() ? faceOne[k] : nullptr,
                                        k < faceTwo.size() ? faceTwo[k] : nullptr);
            if (round.collimation) {
                collimation.Add(*round.collimation);
                collimationSum += *round.collimation;
                ++r.pairs;
            }
            if (round.index) {
                index.Add(*round.index);
                indexSum += *round.index;
                ++r.zenithPairs;
            }
            rounds.push_back(round);
        }
        point.collimationCc = Scaled(collimation.Mean(), kCcPerGon);
        point.indexCc = Scaled(index.Mean(), kCcPerGon);
    }
    roundStart[r.points.size()] = rounds.size();
    if (r.pairs > 0) {
        r.collimationCc = collimationSum / static_cast<double>(r.pairs) * kCcPerGon;
    }
    if (r.zenithPairs > 0) {
        r.indexCc = indexSum / static_cast<double>(r.zenithPairs) * kCcPerGon;
    }

    // The turn that brings round k into round 1's orientation: through the first point, in
    // order of appearance, that has a direction in both rounds. The reference, the first point,
    // comes first; a round that shares no direction with round 1 stays as it is.
    std::vector<std::optional<double>> turn;
    for (size_t p = 0; p < r.points.size(); ++p) {
        const size_t n = roundStart[p + 1] - roundStart[p];
        const Round* own = rounds.data() + roundStart[p];
        if (turn.size() < n) {
            turn.resize(n);
        }
        if (n == 0 || !own[0].direction) {
            continue;
        }
        for (size_t k = 1; k < n; ++k) {
            if (!turn[k] && own[k].direction) {
                turn[k] = DirectionDifferenceGon(*own[0].direction, *own[k].direction);
            }
        }
    }

    for (size_t p = 0; p < r.points.size(); ++p) {
        ReducedPoint& point = r.points[p];
        const size_t n = roundStart[p + 1] - roundStart[p];
        const Round* own = rounds.data() + roundStart[p];

        // Directions as differences from the first one, so that the seam does not matter.
        std::optional<double> first;
        Spread direction;
        Spread zenith;
        for (size_t k = 0; k < n; ++k) {
            if (own[k].direction) {
                const double d =
                    NormalizeGon(*own[k].direction + (k > 0 ? turn[k].value_or(0) : 0));
                if (!first) {
                    first = d;
                }
                direction.Add(DirectionDifferenceGon(d, *first));
            }
            if (own[k].zenith) {
                zenith.Add(*own[k].zenith);
            }
        }
        if (first) {
            point.horizontal = NormalizeGon(*first + *direction.Mean());
        }
        point.zenith = zenith.Mean();
        point.spreadHorizontalCc = Scaled(direction.Range(), kCcPerGon);
        point.spreadZenithCc = Scaled(zenith.Range(), kCcPerGon);

        Spread slope;
        Spread horizontalDistance;
        for (const size_t j : r.ReadingsOf(point)) {
            const Reading& s = sights[j];
            if (s.slopeDistance) {
                slope.Add(*s.slopeDistance);
            }
            if (s.horizontalDistance) {
                horizontalDistance.Add(*s.horizontalDistance);
            }
            if (point.code.empty()) {
                point.code = s.code;
            }
            if (s.targetHeight) {
                if (!point.targetHeight) {
                    point.targetHeight = s.targetHeight;
                } else if (*point.targetHeight != *s.targetHeight) {
                    point.flags |= kTargetHeightFlag;
                }
            }
        }
        point.slopeDistance = slope.Mean();
        point.horizontalDistance = horizontalDistance.Mean();
        point.spreadDistanceMm =
            Scaled(slope.Count() > 0 ? slope.Range() : horizontalDistance.Range(), kMmPerUnit);

        if (point.collimationCc && r.collimationCc &&
            Beyond(*point.collimationCc - *r.collimationCc, tolerances.collimationCc)) {
            point.flags |= kCollimationFlag;
        }
        if (point.indexCc && r.indexCc && Beyond(*point.indexCc - *r.indexCc, tolerances.indexCc)) {
            point.flags |= kIndexFlag;
        }
        if (point.spreadHorizontalCc && Beyond(*point.spreadHorizontalCc, tolerances.directionCc)) {
            point.flags |= kDirectionSpreadFlag;
        }
        if (point.spreadZenithCc && Beyond(*point.spreadZenithCc, tolerances.zenithCc)) {
            point.flags |= kZenithSpreadFlag;
        }
        if (point.spreadDistanceMm && Beyond(*point.spreadDistanceMm, tolerances.distanceMm)) {
            point.flags |= kDistanceSpreadFlag;
        }
        r.flagged += point.flags != 0 ? 1 : 0;
    }
    return r;
}

std::vector<std::string> FlagTexts(unsigned flags) {
    static constexpr std::array<std::pair<unsigned, const char*>, 6> kTexts = {{
        {kCollimationFlag, "collimazione fuori tolleranza"},
        {kIndexFlag, "errore d'indice fuori tolleranza"},
        {kDirectionSpreadFlag, "scarto delle direzioni fuori tolleranza"},
        {kZenithSpreadFlag, "scarto degli zenit fuori tolleranza"},
        {kDistanceSpreadFlag, "scarto delle distanze fuori tolleranza"},
        {kTargetHeightFlag, "altezze del prisma diverse tra le letture"},
    }};
    std::vector<std::string> texts;
    for (const auto& [bit, text] : kTexts) {
        if ((flags & bit) != 0) {
            texts.emplace_back(text);
        }
    }
    return texts;
}

std::vector<std::string> FlaggedPointLines(const ReducedSetup& reduced) {
    std::vector<std::string> lines;
    for (const ReducedPoint& point : reduced.points) {
        if (point.flags == 0) {
            continue;
        }
        std::string line = std::string(point.point) + ":";
        const char* separator = " ";
        for (const std::string& text : FlagTexts(point.flags)) {
            line += separator + text;
            separator = ", ";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace ortix
