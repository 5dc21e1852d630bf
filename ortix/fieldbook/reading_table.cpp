/*
 * Builds the readings table of one reduced set-up, one row per point, in the order the reduction
 * lists its points. For each point, FillReadingTable either copies the texts of the point's only
 * reading (CopiedTexts) or formats the reduced values (ReducedTexts), then adds the target height.
 * Both helpers write into one reused RowTexts and point the cells at its buffers. Those views last
 * only until the next row rewrites the buffers, so each row is set before the loop moves on.
 */
#include "ortix/fieldbook/reading_table.h"

#include "ortix/model/tables.h"
#include "platform/numbers.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using C = ReadingColumn;

const platform::FloatFormat kCopiedDistanceFormat("0.000");
const platform::FloatFormat kConvertedAngleFormat("0.00000000");
const platform::FloatFormat kAngleFormat("0.00000");
const platform::FloatFormat kLengthFormat("0.0000");
const platform::FloatFormat kTargetHeightFormat("0.000");

// The texts of one row, kept between rows so that their buffers are reused.
struct RowTexts {
    std::string horizontal, zenith, slope, reduced, targetHeight;

    void Optional(std::string& out, const Recorded& value, const platform::FloatFormat& format) {
        out.clear();
        if (value) {
            format.AppendTo(out, *value);
        }
    }
};

// Slope distance x sine of the zenith: the horizontal distance of the sight.
double ReducedDistance(const Recorded& slope, const Recorded& zenith) {
    // A missing zenith defaults to 100 gon, whose sine is 1, so the slope distance passes through
    // unchanged; a missing slope gives 0. Example: slope 25.5 at zenith 100 gives 25.5.
    return slope.value_or(0) * geodesy::SinGon(zenith.value_or(geodesy::kHalfCircleGon / 2));
}

// A point read once in face I, in the texts of its book.
void CopiedTexts(const Reading& s, RowTexts& t, std::array<std::string_view, C::kCount>& cells) {
    cells[C::kHorizontal] = s.horizontalText;
    cells[C::kZenith] = s.zenithText;
    cells[C::kSlopeDistance] = s.slopeText;
    switch (s.source) {
        case ReadingSource::SdrConverted:
            t.Optional(t.horizontal, s.horizontal, kConvertedAngleFormat);
            t.Optional(t.zenith, s.zenith, kConvertedAngleFormat);
            cells[C::kHorizontal] = t.horizontal;
            cells[C::kZenith] = t.zenith;
            // Converted SDR books rewrite both angles in gon and then share the reduced-distance
            // step below.
            [[fallthrough]];
        case ReadingSource::Sdr:
        case ReadingSource::PregeoLong:
            t.reduced = kCopiedDistanceFormat(ReducedDistance(s.slopeDistance, s.zenith));
            cells[C::kReducedDistance] = t.reduced;
            break;
        case ReadingSource::PregeoShort:
            // The short Pregeo form records no slope/zenith pair to reduce, so its distance text
            // fills the reduced column as written.
            cells[C::kReducedDistance] = s.slopeText;
            break;
        case ReadingSource::Gsi:
            break;
    }
}

// A point of several readings, or of a GSI book, with the reduction's decimals.
void ReducedTexts(const ReducedPoint& p, RowTexts& t,
                  std::array<std::string_view, C::kCount>& cells) {
    t.Optional(t.horizontal, p.horizontal, kAngleFormat);
    t.Optional(t.zenith, p.zenith, kAngleFormat);
    // An unobserved slope distance is written as "0.0000", not left blank.
    t.slope = kLengthFormat(p.slopeDistance.value_or(0));
    double reduced = 0;
    // A recorded mean horizontal distance takes precedence over one derived from the slope
    // distance.
    if (p.horizontalDistance) {
        reduced = *p.horizontalDistance;
    } else if (p.slopeDistance) {
        reduced = ReducedDistance(p.slopeDistance, p.zenith);
    }
    t.reduced = kLengthFormat(reduced);
    cells[C::kHorizontal] = t.horizontal;
    cells[C::kZenith] = t.zenith;
    cells[C::kSlopeDistance] = t.slope;
    cells[C::kReducedDistance] = t.reduced;
}

}  // namespace

bool FillReadingTable(const StationSetup& setup, const ReducedSetup& reduced,
                      platform::TextGrid& readings, const Progress& progress) {
    const size_t n = reduced.points.size();
    // The rows are built in a fresh grid, and `readings` is replaced only at the end, so a cancel
    // leaves the old table untouched.
    platform::TextGrid fresh = TableLike(readings, C::kCount, static_cast<int>(n));
    ProgressTicker ticker(progress, 2 * n);
    RowTexts texts;
    std::array<std::string_view, C::kCount> cells{};
    for (size_t i = 0; i < n; ++i) {
        // The ticker spans 2n steps and this loop starts at n, so progress covers the second half.
        if (!ticker.Continue(n + i)) {
            return false;
        }
        const ReducedPoint& p = reduced.points[i];
        // Every point has at least one reading, because ReduceSetup counts each reading towards
        // its point, so front() is defined.
        const Reading& first = setup.sights[reduced.ReadingsOf(p).front()];
        cells[C::kPoint] = p.point;
        cells[C::kDescription] = p.code;
        // GSI points are written with the fixed decimals even when read once.
        if (p.Single() && first.source != ReadingSource::Gsi) {
            CopiedTexts(first, texts, cells);
        } else {
            ReducedTexts(p, texts, cells);
        }
        texts.Optional(texts.targetHeight, p.targetHeight, kTargetHeightFormat);
        cells[C::kTargetHeight] = texts.targetHeight;
        // Row 0 is the title row, so point i goes to row i + 1.
        fresh.SetRow(static_cast<int>(i) + 1, cells);
    }
    readings = std::move(fresh);
    return true;
}

}  // namespace ortix
