#pragma once

// The reduction of a set-up's faces and rounds to one sight per point, before any computation
// uses the sights.
//
// A reading whose zenith is above 200 gon is face II, turned to face I as Hz - 200 (mod 400)
// and 400 - V. The k-th face-I reading of a point pairs with its k-th face-II reading: that pair
// is the point's k-th round, with
//   direction  (Hz_I + Hz_II') / 2, the two taken on the same side of the seam,
//   collimation error c = (Hz_I - Hz_II') / 2,
//   index error       i = (V_I + V_II - 400) / 2, and zenith (V_I - V_II + 400) / 2.
// A reading without its pair is its round alone. The set-up's mean c and i are taken over all
// pairs. Rounds are made comparable through the set-up's first point (the reference): round k's
// directions are reduced by the reference's direction of round k and restored with its round 1
// (a round without the reference goes through the first point of round 1 that it has); then each
// point's rounds are averaged, over the rounds it has. Distances are the means of all the
// point's readings that have one. Checks, against ReductionTolerances, flag a point; no reading
// is ever dropped.

#include "ortix/fieldbook/book.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// What the checks allow. Defaults: 30 cc for c and i (from the set-up's means) and for the
// spreads of directions and zeniths between rounds, 10 mm for the spread of a distance.
struct ReductionTolerances {
    double collimationCc = 30;
    double indexCc = 30;
    double directionCc = 30;
    double zenithCc = 30;
    double distanceMm = 10;
};

// The checks a point can fail, as bits of ReducedPoint::flags.
enum ReductionFlag : unsigned {
    kCollimationFlag = 1u << 0,      // |c - mean c| beyond the tolerance
    kIndexFlag = 1u << 1,            // |i - mean i| beyond the tolerance
    kDirectionSpreadFlag = 1u << 2,  // largest minus smallest direction of its rounds
    kZenithSpreadFlag = 1u << 3,     // largest minus smallest zenith of its rounds
    kDistanceSpreadFlag = 1u << 4,   // largest minus smallest distance of its readings
    kTargetHeightFlag = 1u << 5,     // its readings were taken with different target heights
};

// One point of a reduced set-up.
struct ReducedPoint {
    std::string_view point;
    std::string_view code;    // of the first of its readings that has one
    size_t firstReading = 0;  // its readings: ReducedSetup::readings[firstReading, + count)
    size_t readingCount = 0;
    Recorded horizontal;          // gon, [0, 400), in round 1's orientation
    Recorded zenith;              // gon, face I
    Recorded slopeDistance;       // mean, length
    Recorded horizontalDistance;  // mean of the recorded ones, length
    Recorded targetHeight;        // of its first reading that has one, length
    int facesI = 0;               // readings in face I
    int facesII = 0;              // readings in face II
    int rounds = 0;               // max(facesI, facesII)
    Recorded collimationCc;       // mean c of its pairs, cc
    Recorded indexCc;             // mean i of its pairs, cc
    Recorded spreadHorizontalCc;  // with two rounds or more
    Recorded spreadZenithCc;      // with two rounds or more
    Recorded spreadDistanceMm;    // with two distances or more (slope, else
                                  // horizontal), mm of the length unit / 1000
    unsigned flags = 0;           // ReductionFlag bits

    // A point read once, in face I: its values are that reading's exactly.
    bool Single() const { return readingCount == 1 && facesII == 0; }
};

struct ReducedSetup {
    std::string_view station;
    Recorded instrumentHeight;
    size_t sights = 0;  // readings of the set-up
    // Indexes into the set-up's sights, grouped by point, each group in file order.
    std::vector<std::uint32_t> readings;
    std::vector<ReducedPoint> points;  // in order of first appearance
    Recorded collimationCc;            // mean over all pairs, cc; empty without pairs
    Recorded indexCc;
    size_t pairs = 0;        // face pairs with both horizontal readings
    size_t zenithPairs = 0;  // face pairs with both zeniths
    size_t flagged = 0;      // points with a flag
    ReductionTolerances tolerances;

    // The set-up's indexes of the point's readings.
    std::span<const std::uint32_t> ReadingsOf(const ReducedPoint& point) const {
        return std::span<const std::uint32_t>(readings).subspan(point.firstReading,
                                                                point.readingCount);
    }
};

// The reduced set-up; linear in its sights (points found through a hash of their names).
// Throws nothing. Example: A read in face I at Hz 100.0010, V 99.9990 and in face II at
// Hz 299.9990, V 300.0030 gives A at 100.0000 gon, zenith 99.9980 gon, c = 10 cc, i = 10 cc,
// faces [1, 1], one round.
ReducedSetup ReduceSetup(const StationSetup& setup, const ReductionTolerances& tolerances = {});

// The Italian texts of a point's flags, in the order of ReductionFlag:
// FlagTexts(kCollimationFlag | kDistanceSpreadFlag) =
// {"collimazione fuori tolleranza", "scarto delle distanze fuori tolleranza"}.
std::vector<std::string> FlagTexts(unsigned flags);

// One line per flagged point, "A: collimazione fuori tolleranza, ..." (Windows-1252), for a
// message or standard error; none when no point is flagged.
std::vector<std::string> FlaggedPointLines(const ReducedSetup& reduced);

}  // namespace ortix
