#include "ortix/fieldbook/reduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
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
    Recorded horizontal;
    Recorded zenith;
};

FaceOneReading AsFaceOne(const Reading& s) {
    if (!FaceTwo(s)) {
        return {s.horizontal ? Recorded(NormalizeGon(*s.horizontal)) : std::nullopt, s.zenith};
    }
    return {s.horizontal ? Recorded(NormalizeGon(*s.horizontal - kHalfCircleGon)) : std::nullopt,
            kFullCircleGon - *s.zenith};
}

// One round of a point: its direction and zenith, and c and i when both faces gave them.
struct Round {
    Recorded direction;
    Recorded zenith;
    Recorded collimation;  // gon
    Recorded index;        // gon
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

// A point read once: that reading, turned to face I, is its only round.
ReducedPoint Single(const Reading& s) {
    ReducedPoint point;
    point.point = s.point;
    point.code = s.code;
    const FaceOneReading one = AsFaceOne(s);
    point.horizontal = one.horizontal;
    point.zenith = one.zenith;
    point.slopeDistance = s.slopeDistance;
    point.horizontalDistance = s.horizontalDistance;
    point.targetHeight = s.targetHeight;
    const bool two = FaceTwo(s);
    point.facesI = two ? 0 : 1;
    point.facesII = two ? 1 : 0;
    point.rounds = 1;
    return point;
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
    Recorded Mean() const {
        return n_ == 0 ? std::nullopt : Recorded(sum_ / static_cast<double>(n_));
    }
    // Only with two values or more.
    Recorded Range() const { return n_ < 2 ? std::nullopt : Recorded(high_ - low_); }

  private:
    double sum_ = 0;
    double low_ = 0;
    double high_ = 0;
    size_t n_ = 0;
};

// The points of a set-up by name, found through an open-addressing table of 8-byte slots (one
// probe sequence in one array: a million names cost about a cache miss each, where a node-based
// map allocates and scatters them).
class PointIndex {
  public:
    explicit PointIndex(size_t names) {
        size_t slots = 16;
        while (slots < 2 * names) {
            slots *= 2;
        }
        slots_.assign(slots, Slot{});
    }

    // The index of the point named `name` among `points`, or `next` after entering it as a new
    // point.
    size_t Find(std::string_view name, const std::vector<ReducedPoint>& points, size_t next) {
        const size_t hash = std::hash<std::string_view>{}(name);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.point == 0) {
                slot = {tag, static_cast<std::uint32_t>(next + 1)};
                return next;
            }
            if (slot.tag == tag && points[slot.point - 1].point == name) {
                return slot.point - 1;
            }
        }
    }

  private:
    struct Slot {
        std::uint32_t tag = 0;    // the upper half of the name's hash
        std::uint32_t point = 0;  // index + 1; 0: an empty slot
    };
    std::vector<Slot> slots_;
};

Recorded Scaled(Recorded value, double factor) {
    return value ? Recorded(*value * factor) : std::nullopt;
}

}  // namespace

ReducedSetup ReduceSetup(const StationSetup& setup, const ReductionTolerances& tolerances) {
    ReducedSetup r;
    r.station = setup.station;
    r.instrumentHeight = setup.instrumentHeight;
    r.tolerances = tolerances;
    const std::vector<Reading>& sights = setup.sights;
    r.sights = sights.size();

    // The points in order of first appearance, each reading's point, the readings grouped.
    std::vector<std::uint32_t> pointOf(sights.size());
    // Room for a point a reading, so that no point is copied as the list grows; what a set-up of
    // repeated points does not use is given back below.
    r.points.reserve(sights.size());
    {
        PointIndex names(sights.size());
        for (size_t j = 0; j < sights.size(); ++j) {
            const size_t p = names.Find(sights[j].point, r.points, r.points.size());
            if (p == r.points.size()) {
                // As a point read once, its only round; a point read again is worked out anew.
                r.points.push_back(Single(sights[j]));
            }
            pointOf[j] = static_cast<std::uint32_t>(p);
            ++r.points[p].readingCount;
        }
    }
    if (r.points.capacity() > 2 * r.points.size()) {
        r.points.shrink_to_fit();
    }
    r.readings.resize(sights.size());
    if (r.points.size() == sights.size()) {
        for (size_t j = 0; j < sights.size(); ++j) {
            r.points[j].firstReading = static_cast<std::uint32_t>(j);
            r.readings[j] = static_cast<std::uint32_t>(j);
        }
    } else {
        std::uint32_t offset = 0;
        for (ReducedPoint& point : r.points) {
            point.firstReading = offset;
            offset += point.readingCount;
            point.readingCount = 0;
        }
        for (size_t j = 0; j < sights.size(); ++j) {
            ReducedPoint& point = r.points[pointOf[j]];
            r.readings[point.firstReading + point.readingCount++] = static_cast<std::uint32_t>(j);
        }
    }

    // The rounds of the points read more than once, one after the other: such a point's rounds
    // are rounds[roundAt[p], + its rounds). A point read once is its own round 1.
    std::vector<Round> rounds;
    std::vector<std::uint32_t> roundAt(r.points.size(), 0);
    std::vector<const Reading*> faceOne;
    std::vector<const Reading*> faceTwo;
    double collimationSum = 0;
    double indexSum = 0;
    for (size_t p = 0; p < r.points.size(); ++p) {
        ReducedPoint& point = r.points[p];
        if (point.readingCount == 1) {
            continue;
        }
        faceOne.clear();
        faceTwo.clear();
        for (const std::uint32_t j : r.ReadingsOf(point)) {
            (FaceTwo(sights[j]) ? faceTwo : faceOne).push_back(&sights[j]);
        }
        point.facesI = static_cast<int>(faceOne.size());
        point.facesII = static_cast<int>(faceTwo.size());
        point.rounds = std::max(point.facesI, point.facesII);
        roundAt[p] = static_cast<std::uint32_t>(rounds.size());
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
    if (r.pairs > 0) {
        r.collimationCc = collimationSum / static_cast<double>(r.pairs) * kCcPerGon;
    }
    if (r.zenithPairs > 0) {
        r.indexCc = indexSum / static_cast<double>(r.zenithPairs) * kCcPerGon;
    }

    // The turn that brings round k into round 1's orientation: through the first point, in
    // order of appearance, that has a direction in both rounds. The reference, the first point,
    // comes first; a round that shares no direction with round 1 stays as it is. Only points of
    // several rounds have a round k > 1.
    std::vector<Recorded> turn;
    for (size_t p = 0; p < r.points.size(); ++p) {
        const size_t n = static_cast<size_t>(r.points[p].rounds);
        if (r.points[p].readingCount == 1) {
            continue;
        }
        const Round* own = rounds.data() + roundAt[p];
        if (turn.size() < n) {
            turn.resize(n);
        }
        if (!own[0].direction) {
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
        if (point.readingCount == 1) {
            continue;
        }
        const size_t n = static_cast<size_t>(point.rounds);
        const Round* own = rounds.data() + roundAt[p];

        // Directions as differences from the first one, so that the seam does not matter.
        Recorded first;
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
        for (const std::uint32_t j : r.ReadingsOf(point)) {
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
