/*
 * Computes the result of a survey from one station: the station's position, orientation and
 * height, then the position of every point it sights. SurveyFromStation checks the options and the
 * book's lengths, reads from the coordinates table only the names it needs, and turns the sights
 * to listed points into an analysis survey. It then calls FixPosition, FixOrientation,
 * HeightsFromKnownPoints, FixHeight and RadiatePoints in that order, each reading what the earlier
 * ones wrote into the StationSurvey held by a shared Context. Notes pile up in the result as steps
 * meet missing data; the names of points whose instrument or target height was taken as 0 are
 * gathered across steps and turned into notes at the end.
 */
#include "ortix/station/station_survey.h"

#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using C = CoordinateColumn;
// Converts the metre values of positions, heights and their sigmas into the millimetres the result
// stores and shows.
constexpr double kMmPerM = 1e3;
// How many names a note lists before it gives only their count.
constexpr std::size_t kNamesInNote = 5;
// How many conflicting names the message lists.
constexpr std::size_t kConflictsNamed = 3;

// One row of the coordinates list for a wanted name. The row number is kept so a conflict can name
// both rows that disagree.
struct Listed {
    double north = 0;
    double east = 0;
    std::optional<double> height;
    int row = 0;
};

// The title of a column of the coordinates table, without its blanks: "X/N".
std::string ColumnLabel(int column) {
    // The column must be a valid index into kCoordinateTitles. Only leading and trailing blanks
    // are trimmed; blanks inside the title stay.
    std::string_view title = kCoordinateTitles[static_cast<std::size_t>(column)];
    while (!title.empty() && title.front() == ' ') {
        title.remove_prefix(1);
    }
    while (!title.empty() && title.back() == ' ') {
        title.remove_suffix(1);
    }
    return std::string(title);
}

// Parses a north or east cell. Text that does not parse throws Conversion, and a value beyond
// kMaxCoordinate throws OutOfRange; both messages name the row and the column.
double ListNumber(std::string_view text, int row, int column) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion, "Errore di conversione Stringa!! (riga " +
                                                 platform::IntToStr(row) + ", colonna \"" +
                                                 ColumnLabel(column) + "\": '" +
                                                 platform::EchoText(text) + "')");
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with infinities and oversized values.
    if (!(std::fabs(value) <= kMaxCoordinate)) {
        throw SurveyError(Fault::OutOfRange,
                          "Valore fuori dai limiti nella riga " + platform::IntToStr(row) +
                              ", colonna \"" + ColumnLabel(column) + "\" (" +
                              platform::EchoText(text) +
                              "): le coordinate non superano 10000000000 in valore assoluto!!");
    }
    return value;
}

// The height of a row: a number in Q, unless the row is a line of three fields, which the
// list's reader completes by repeating the north in the height and the description.
std::optional<double> ListHeight(const platform::TextGrid& list, int row) {
    const std::string_view q = list.Cell(C::kHeight, row);
    // The test compares the texts, not numbers: a row is taken as heightless only when Q repeats
    // both the north and the description.
    if (q == list.Cell(C::kNorth, row) && q == list.Cell(C::kDescription, row)) {
        return std::nullopt;
    }
    double value = 0;
    // Unlike north and east, a height that does not parse or is out of range does not throw: the
    // row simply has no height.
    if (!platform::TryStrToFloat(q, value) || !(std::fabs(value) <= kMaxCoordinate)) {
        return std::nullopt;
    }
    return value;
}

// The rows of the list for the names wanted, read once; several rows of one name must agree.
std::unordered_map<std::string_view, Listed> ReadListed(
    const platform::TextGrid& list, const std::unordered_map<std::string_view, bool>& wanted) {
    std::unordered_map<std::string_view, Listed> listed;
    // A list with fewer columns than C::kCount gives no listed points at all, so every sight is
    // then treated as a sight to an unknown point.
    if (list.ColCount() < C::kCount) {
        return listed;
    }
    listed.reserve(wanted.size());
    std::vector<std::string> conflicts;
    // Rows are read from 1 on; row 0 is never looked at.
    for (int r = 1; r < list.RowCount(); ++r) {
        const std::string_view name = list.Cell(C::kPoint, r);
        if (!wanted.contains(name)) {
            continue;
        }
        Listed p;
        // Both numbers are parsed before duplicates are compared, so a bad number in any row of a
        // wanted name throws, even in a repeated row.
        p.north = ListNumber(list.Cell(C::kNorth, r), r, C::kNorth);
        p.east = ListNumber(list.Cell(C::kEast, r), r, C::kEast);
        p.height = ListHeight(list, r);
        p.row = r;
        // The first row of a name is the one kept. A later row with equal values is accepted
        // silently; one with different values is recorded as a conflict. For example, rows 3 and 9
        // of "P1" with norths 100.0 and 100.5 give "P1 (righe 3 e 9)".
        const auto [at, added] = listed.emplace(name, p);
        // Heights are compared as optionals: two absent heights agree, while an absent one against
        // a present one is a conflict.
        if (!added && (at->second.north != p.north || at->second.east != p.east ||
                       at->second.height != p.height)) {
            conflicts.push_back(platform::EchoText(name) + " (righe " +
                                platform::IntToStr(at->second.row) + " e " + platform::IntToStr(r) +
                                ")");
        }
    }
    // Every row is scanned before throwing, but the message names at most kConflictsNamed
    // conflicts. With 5 conflicts, only the first 3 are named and the rest are not counted.
    if (!conflicts.empty()) {
        std::string text;
        for (std::size_t i = 0; i < conflicts.size() && i < kConflictsNamed; ++i) {
            text += (i == 0 ? "" : ", ") + conflicts[i];
        }
        throw SurveyError(
            Fault::ConflictingCoordinates,
            "Coordinate diverse per lo stesso punto: " + text + ". Correggi le coordinate!!");
    }
    return listed;
}

// An absent value passes. A present one must be finite and within the limit; the negated
// comparison also refuses NaN.
void CheckTyped(const std::optional<double>& value, double limit, const char* what) {
    if (value && !(std::fabs(*value) <= limit)) {
        throw SurveyError(Fault::OutOfRange,
                          std::string("Valore fuori dai limiti per ") + what + "!!");
    }
}

// Refuses bad options before anything is computed. The analysis options are checked first; then
// the zenith sigma must be positive and finite, the refraction must lie within [-1, 1], north and
// east must come together, and each typed value must be within its limit.
void CheckOptions(const StationSurveyOptions& options) {
    ortix::CheckOptions(options.analysis);
    if (options.sigmaZenithCc &&
        !(*options.sigmaZenithCc > 0 && std::isfinite(*options.sigmaZenithCc))) {
        throw SurveyError(Fault::BadApriori, std::string(kBadSigmaMessage));
    }
    const double k = options.heighting.refraction;
    if (!(k >= -1 && k <= 1)) {
        throw SurveyError(Fault::BadApriori, std::string(kBadRefractionMessage));
    }
    // FixPosition tests only o.north before reading *o.east, so a north without an east must be
    // refused here.
    if (options.north.has_value() != options.east.has_value()) {
        throw SurveyError(Fault::MissingData, std::string(kHalfPositionMessage));
    }
    CheckTyped(options.north, kMaxCoordinate, "il nord della stazione");
    CheckTyped(options.east, kMaxCoordinate, "l'est della stazione");
    CheckTyped(options.height, kMaxCoordinate, "la quota della stazione");
    CheckTyped(options.orientation, kMaxAngleGon, "l'orientamento");
}

// A length of the book that no plane survey holds: a distance beyond kMaxSide, an instrument or
// target height as long. Refused, naming the point, before anything is computed.
void CheckLength(const Recorded& value, std::string_view point, const char* what) {
    // For example, a slope distance of 12000000 is refused with a message naming the point and the
    // distance; an unrecorded length passes.
    if (value && !(std::fabs(*value) <= kMaxSide)) {
        throw SurveyError(Fault::OutOfRange, "Valore fuori dai limiti: " + std::string(what) +
                                                 " di " + platform::EchoText(point) + " (" +
                                                 platform::FormatFloat("0.###", *value) +
                                                 ") supera 10000000, oltre un rilievo piano!!");
    }
}

// Checks the set-up's instrument height, each reduced point's distances and target height, and
// each reading's own instrument height.
void CheckLengths(const StationSetup& setup, const ReducedSetup& reduced) {
    CheckLength(setup.instrumentHeight, setup.station, "l'altezza strumentale");
    for (const ReducedPoint& p : reduced.points) {
        CheckLength(p.slopeDistance, p.point, "la distanza inclinata");
        CheckLength(p.horizontalDistance, p.point, "la distanza orizzontale");
        CheckLength(p.targetHeight, p.point, "l'altezza del prisma");
    }
    for (const Reading& r : setup.sights) {
        CheckLength(r.instrumentHeight, r.point, "l'altezza strumentale");
    }
}

// The off flags may be fewer than the observations; an index past their end counts as on.
bool IsOff(const std::vector<bool>& off, std::size_t i) {
    return i < off.size() && off[i];
}

// The horizontal distance a point gives for its position, and how.
struct PointDistance {
    // kind tells how value is to be read for heights. horizontal is always the plane distance, the
    // one the Side observation takes.
    HeightDistance kind = HeightDistance::Horizontal;
    double value = 0;  // D or S
    double horizontal = 0;
};
// A positive horizontal distance comes first. Otherwise a positive slope distance is reduced by
// the sine of the zenith: S = 100 m at zenith 90 gon gives 100 · 0.98769 = 98.769 m. Without a
// zenith the slope is taken as horizontal, which RadiatePoints notes. Zero or negative distances
// count as none.
std::optional<PointDistance> DistanceOf(const ReducedPoint& p) {
    if (p.horizontalDistance && *p.horizontalDistance > 0) {
        return PointDistance{HeightDistance::Horizontal, *p.horizontalDistance,
                             *p.horizontalDistance};
    }
    if (p.slopeDistance && *p.slopeDistance > 0) {
        if (p.zenith) {
            return PointDistance{HeightDistance::Slope, *p.slopeDistance,
                                 *p.slopeDistance * geodesy::SinGon(*p.zenith)};
        }
        return PointDistance{HeightDistance::Horizontal, *p.slopeDistance, *p.slopeDistance};
    }
    return std::nullopt;
}

// A list of names for a note: the first few, then how many more.
class NameList {
  public:
    // Every name is counted, but only the first kNamesInNote enter the text. An empty name is
    // shown as "(senza nome)".
    void Add(std::string_view name) {
        if (count_ < kNamesInNote) {
            text_ += (count_ == 0 ? "" : ", ") +
                     (name.empty() ? std::string("(senza nome)") : std::string(name));
        }
        ++count_;
    }
    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    // "A, B, C" or "A, B, C, D, E e altri 7".
    std::string Text() const {
        if (count_ <= kNamesInNote) {
            return text_;
        }
        return text_ + " e altri " +
               platform::IntToStr(static_cast<long long>(count_ - kNamesInNote));
    }

  private:
    std::string text_;
    std::size_t count_ = 0;
};

// The instrument height of a point's sights: the first of its readings that records one, else
// the set-up's.
std::optional<double> InstrumentHeightOf(const StationSetup& setup, const ReducedSetup& reduced,
                                         const ReducedPoint& p) {
    // The readings are searched in order and the first recorded height wins, even if later
    // readings of the point differ.
    for (const std::uint32_t j : reduced.ReadingsOf(p)) {
        if (setup.sights[j].instrumentHeight) {
            return *setup.sights[j].instrumentHeight;
        }
    }
    return setup.instrumentHeight.Optional();
}

// The state the steps share: the inputs by reference, the survey being built, and the names of
// points whose instrument or target height was taken as 0. HeightsFromKnownPoints and SightOfPoint
// fill the name lists; SurveyFromStation turns them into notes.
struct Context {
    const StationSetup& setup;
    const ReducedSetup& reduced;
    const StationSurveyOptions& options;
    StationSurvey& out;
    NameList noInstrumentHeight;
    NameList noTargetHeight;
};

// The point must have a horizontal reading, which RadiatePoints checks first. A missing height is
// taken as 0 but noted only when it changes a result, that is when the station has a height and
// the point has a zenith.
PolarSight SightOfPoint(Context& c, const ReducedPoint& p, const PointDistance& d) {
    PolarSight s;
    s.horizontal = *p.horizontal;
    s.zenith = p.zenith.Optional();
    s.kind = d.kind;
    s.distance = d.value;
    const std::optional<double> hi = InstrumentHeightOf(c.setup, c.reduced, p);
    s.instrumentHeight = hi.value_or(0);
    s.targetHeight = p.targetHeight.value_or(0);
    if (c.out.station.state.height && p.zenith) {
        if (!hi) {
            c.noInstrumentHeight.Add(p.point);
        }
        if (!p.targetHeight) {
            c.noTargetHeight.Add(p.point);
        }
    }
    return s;
}

// The station's position when the sights do not fix it; false when nothing else does.
bool HoldPosition(StationFix& fix, const StationSetup& setup,
                  const std::unordered_map<std::string_view, Listed>& listed) {
    // The coordinate list takes precedence over the field book. Only the source and the position
    // are set here; sigmas and orientation are left as they were.
    if (const auto it = listed.find(fix.name); it != listed.end()) {
        fix.source = StationSource::CoordinateList;
        fix.state.north = it->second.north;
        fix.state.east = it->second.east;
        return true;
    }
    if (setup.north && setup.east) {
        fix.source = StationSource::FieldBook;
        fix.state.north = *setup.north;
        fix.state.east = *setup.east;
        return true;
    }
    return false;
}

// The orientation with the position held: the mean of bearing - reading over the directions
// on, taken around the first so that values either side of 0/400 average correctly.
bool OrientFromSights(StationFix& fix, const Survey& survey, const std::vector<bool>& off,
                      double sigmaDirCc) {
    // For example, orientations of 399.99 and 0.01 give a first value of 399.99 and differences of
    // 0 and 0.02. Their mean offset is 0.01, so the result is 400.00, normalized to 0. A plain
    // mean would give 200.
    double first = 0;
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < survey.observations.size(); ++i) {
        const Observation& obs = survey.observations[i];
        if (obs.kind != ObservationKind::Direction || IsOff(off, i)) {
            continue;
        }
        const Sight s = SightOf(obs.kind, survey.points[static_cast<std::size_t>(obs.point)],
                                fix.state.north, fix.state.east);
        // A known point lying on the held station has no bearing and is skipped; the test also
        // skips a NaN distance.
        if (!(s.distance > 0)) {
            continue;
        }
        const double o = s.bearing - obs.value;
        if (n == 0) {
            first = o;
        }
        sum += geodesy::DirectionDifferenceGon(o, first);
        ++n;
    }
    if (n == 0) {
        return false;
    }
    fix.orientationSource = OrientationSource::FromSights;
    fix.state.orientation = geodesy::NormalizeGon(first + sum / n);
    // Each orientation bearing - reading carries the reading's error alone, the position being
    // held: the mean of n has sigma / sqrt(n).
    fix.state.cZZ = sigmaDirCc * sigmaDirCc / n;
    fix.stdOrientationCc = sigmaDirCc / std::sqrt(static_cast<double>(n));
    fix.orientationSights = n;
    return true;
}

// The order of precedence is: a typed position, then the adjustment when the sights are redundant
// enough, then HoldPosition. When none of these gives a position, it throws.
void FixPosition(Context& c, const std::unordered_map<std::string_view, Listed>& listed) {
    StationFix& fix = c.out.station;
    const StationSurveyOptions& o = c.options;
    if (o.north) {
        fix.source = StationSource::Typed;
        fix.state.north = *o.north;
        fix.state.east = *o.east;
        return;
    }
    const Survey& survey = c.out.knownSurvey;
    int used = 0;
    bool directions = false;
    // Counts every observation that is on, whatever its kind, and notes whether any of them is a
    // direction.
    for (std::size_t i = 0; i < survey.observations.size(); ++i) {
        if (!IsOff(o.analysis.off, i)) {
            ++used;
            directions = directions || survey.observations[i].kind == ObservationKind::Direction;
        }
    }
    // Adjusts only with more than 3 observations on when any is a direction, more than 2
    // otherwise. For example, 2 directions and 2 sides (4) are adjusted, 3 sides are adjusted, and
    // 3 directions alone are not.
    if (used > (directions ? 3 : 2)) {
        // The positions the set-up and the list give for the station are passed to AdjustStation
        // as hints.
        std::vector<PlanePoint> hints;
        if (c.setup.north && c.setup.east) {
            hints.push_back({*c.setup.north, *c.setup.east});
        }
        if (const auto it = listed.find(fix.name); it != listed.end()) {
            hints.push_back({it->second.north, it->second.east});
        }
        try {
            AdjustedStation adjusted = AdjustStation(survey, hints, o.analysis);
            const Analysis& an = adjusted.analysis;
            // The covariances are the cofactors scaled by the square of m0Scale.
            const double m02 = an.m0Scale * an.m0Scale;
            fix.source = StationSource::Adjusted;
            fix.state.north = an.north;
            fix.state.east = an.east;
            fix.state.cNN = m02 * an.qNN;
            fix.state.cEE = m02 * an.qEE;
            fix.state.cNE = m02 * an.qNE;
            fix.stdNorthMm = an.stdNorthMm;
            fix.stdEastMm = an.stdEastMm;
            // When the adjustment has no orientation, as with sides only, FixOrientation finds one
            // later.
            if (an.hasOrientation) {
                fix.orientationSource = OrientationSource::Adjusted;
                fix.state.orientation = an.orientation;
                fix.state.cNZ = m02 * an.qNZ;
                fix.state.cEZ = m02 * an.qEZ;
                fix.state.cZZ = m02 * an.qZZ;
                fix.stdOrientationCc = an.stdOrientationCc;
            }
            fix.adjusted = std::move(adjusted);
            return;
        } catch (const SurveyError& e) {
            // Sights that leave the station undetermined do not fix it; any other failure of
            // sights that do is the user's to see.
            if (e.Code() != Fault::Singular) {
                throw;
            }
            // A singular system keeps its message as the reason and falls through to HoldPosition.
            fix.notAdjustedReason = e.what();
        }
    }
    if (!HoldPosition(fix, c.setup, listed)) {
        throw SurveyError(Fault::MissingData, NoStationMessage(fix.name));
    }
}

// The order of precedence is: typed, adjusted, the mean of the directions, the instrument's own
// (0). When none applies, it throws. It needs the position fixed first, since OrientFromSights
// uses it.
void FixOrientation(Context& c) {
    StationFix& fix = c.out.station;
    const StationSurveyOptions& o = c.options;
    if (o.orientation) {
        fix.orientationSource = OrientationSource::Typed;
        fix.state.orientation = geodesy::NormalizeGon(*o.orientation);
        // A typed orientation counts as exact: its covariances with the position are zeroed, while
        // the position's own are kept.
        fix.state.cNZ = fix.state.cEZ = fix.state.cZZ = 0;
        fix.stdOrientationCc.reset();
        return;
    }
    if (fix.adjusted && fix.adjusted->analysis.hasOrientation) {
        return;
    }
    if (OrientFromSights(fix, c.out.knownSurvey, o.analysis.off, o.analysis.sigmas.directionCc)) {
        return;
    }
    if (c.setup.orientation) {
        fix.orientationSource = OrientationSource::Instrument;
        // The readings are taken as already oriented, so the orientation is 0 and no sigma is
        // given.
        fix.state.orientation = 0;
        return;
    }
    throw SurveyError(Fault::MissingData, NoOrientationMessage(fix.name));
}

// The heights of the station from the known points with a height and a zenith.
void HeightsFromKnownPoints(Context& c, const std::unordered_map<std::string_view, Listed>& listed,
                            const std::vector<int>& knownOf) {
    // Each listed point with a height and a usable zenith gives a station height of Q - dh. For
    // example, Q = 150.000 and dh = -2.310 give 152.310. This must run after the position is
    // fixed, since a sight without a distance uses the station's position and covariances.
    StationSurvey& out = c.out;
    const StationState& st = out.station.state;
    NameList noZenith;
    for (std::size_t i = 0; i < c.reduced.points.size(); ++i) {
        if (knownOf[i] < 0) {
            continue;
        }
        const ReducedPoint& p = c.reduced.points[i];
        // at() finds the name, because knownOf is non-negative only for names found in listed.
        const Listed& known = listed.at(p.point);
        if (!known.height) {
            continue;
        }
        if (!p.zenith) {
            noZenith.Add(p.point);
            continue;
        }
        HeightSight sight;
        sight.zenith = *p.zenith;
        if (const auto d = DistanceOf(p)) {
            sight.kind = d->kind;
            sight.distance = d->value;
            sight.sigmaDistance = DistanceSigma(out.sigmas, d->value);
        } else {
            // No distance measured: the distance from the station, whose own uncertainty along
            // the line is its sigma.
            sight.kind = HeightDistance::FromStation;
            const double dN = known.north - st.north;
            const double dE = known.east - st.east;
            sight.distance = std::hypot(dN, dE);
            if (!(sight.distance > 0)) {
                noZenith.Add(p.point);
                continue;
            }
            // The station's variance along the line to the point is cos²·cNN + 2·cos·sin·cNE +
            // sin²·cEE; a line due north gives sqrt(cNN). The max with 0 keeps rounding from
            // giving a negative value under the root.
            const double cosT = dN / sight.distance;
            const double sinT = dE / sight.distance;
            sight.sigmaDistance = std::sqrt(std::max(
                st.cNN * cosT * cosT + 2 * st.cNE * cosT * sinT + st.cEE * sinT * sinT, 0.0));
        }
        const std::optional<double> hi = InstrumentHeightOf(c.setup, c.reduced, p);
        sight.instrumentHeight = hi.value_or(0);
        sight.targetHeight = p.targetHeight.value_or(0);
        const auto dh = TrigonometricHeight(sight, out.sigmas.zenithCc, out.heighting);
        // A sight for which TrigonometricHeight gives no height is listed among those without a
        // usable zenith.
        if (!dh) {
            noZenith.Add(p.point);
            continue;
        }
        // Heights taken as 0 are noted only for rows that actually give a station height.
        if (!hi) {
            c.noInstrumentHeight.Add(p.point);
        }
        if (!p.targetHeight) {
            c.noTargetHeight.Add(p.point);
        }
        KnownHeight row;
        row.name = std::string(p.point);
        row.point = i;
        row.knownHeight = *known.height;
        row.distanceKind = sight.kind;
        row.distance = sight.distance;
        row.horizontal = dh->horizontal;
        row.zenith = sight.zenith;
        row.instrumentHeight = sight.instrumentHeight;
        row.targetHeight = sight.targetHeight;
        row.targetHeightRecorded = p.targetHeight.has_value();
        row.dh = dh->dh;
        row.stationHeight = *known.height - dh->dh;
        row.sigmaMm = dh->sigma * kMmPerM;
        out.heights.push_back(std::move(row));
    }
    std::vector<StationHeightSample> samples;
    samples.reserve(out.heights.size());
    for (std::size_t i = 0; i < out.heights.size(); ++i) {
        KnownHeight& h = out.heights[i];
        // heightOff is indexed by row of out.heights, not by reduced point.
        h.used = !IsOff(c.options.heightOff, i);
        // A sigma of 0 (no error propagated at all) would weigh infinitely: a micrometre keeps
        // the weights finite.
        samples.push_back({h.stationHeight, std::max(h.sigmaMm / kMmPerM, 1e-6), h.used});
    }
    // The test of each row is read by index from the mean's tests.
    out.heightMean = MeanStationHeight(samples);
    for (std::size_t i = 0; i < out.heights.size(); ++i) {
        out.heights[i].test = out.heightMean.tests[i];
    }
    if (!noZenith.Empty()) {
        out.notes.push_back(
            "Punti noti con quota senza zenit utilizzabile, esclusi dalla quota "
            "della stazione: " +
            noZenith.Text() + ".");
    }
}

// The order of precedence is: typed, the weighted mean of the known points, the list, the field
// book, none. Only the weighted mean sets a variance. It must run after HeightsFromKnownPoints,
// whose mean it reads; that step's rows are kept even when a typed height wins.
void FixHeight(Context& c, const std::unordered_map<std::string_view, Listed>& listed) {
    StationFix& fix = c.out.station;
    StationState& st = fix.state;
    if (c.options.height) {
        fix.heightSource = HeightSource::Typed;
        st.height = *c.options.height;
    } else if (c.out.heightMean.height) {
        fix.heightSource = HeightSource::KnownPoints;
        st.height = *c.out.heightMean.height;
        st.varHeight = *c.out.heightMean.sigma * *c.out.heightMean.sigma;
        fix.stdHeightMm = *c.out.heightMean.sigma * kMmPerM;
    } else if (const auto it = listed.find(fix.name); it != listed.end() && it->second.height) {
        fix.heightSource = HeightSource::CoordinateList;
        st.height = *it->second.height;
    } else if (c.setup.height) {
        fix.heightSource = HeightSource::FieldBook;
        st.height = *c.setup.height;
    } else {
        fix.heightSource = HeightSource::None;
    }
}

// Known points used in the adjustment are left out. Points with a distance become check points
// when listed and surveyed points otherwise. Points without a distance become directions only,
// except points used only to orient.
void RadiatePoints(Context& c, const std::unordered_map<std::string_view, Listed>& listed,
                   const std::vector<int>& knownOf) {
    StationSurvey& out = c.out;
    const StationState& st = out.station.state;
    const std::vector<bool>& off = c.options.analysis.off;
    // Whether each known point was used, found in one pass over the observations.
    std::vector<char> used(out.knownSurvey.points.size(), 0);
    for (std::size_t i = 0; i < out.knownSurvey.observations.size(); ++i) {
        const Observation& obs = out.knownSurvey.observations[i];
        if (IsOff(off, i)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(obs.point);
        // When the station was adjusted, every point of an observation that is on is marked 1,
        // whatever its kind.
        if (out.station.source == StationSource::Adjusted) {
            used[k] = 1;
        } else if (out.station.orientationSource == OrientationSource::FromSights &&
                   obs.kind == ObservationKind::Direction) {
            used[k] = 2;  // for the orientation only
        }
    }
    NameList noHorizontal;
    NameList noHeight;
    NameList slopeAsHorizontal;
    out.points.reserve(c.reduced.points.size());
    for (std::size_t i = 0; i < c.reduced.points.size(); ++i) {
        const ReducedPoint& p = c.reduced.points[i];
        const int known = knownOf[i];
        // Known points that shaped the adjusted station are not checked against themselves.
        if (known >= 0 && used[static_cast<std::size_t>(known)] == 1) {
            continue;
        }
        if (!p.horizontal) {
            noHorizontal.Add(p.point);
            continue;
        }
        const std::optional<PointDistance> d = DistanceOf(p);
        if (!d) {
            // A known point whose directions only oriented the station is dropped rather than
            // listed as a direction only.
            if (known >= 0 && used[static_cast<std::size_t>(known)] == 2) {
                continue;
            }
            out.directionOnly.push_back(
                {std::string(p.point), i, geodesy::NormalizeGon(*p.horizontal + st.orientation)});
            continue;
        }
        // Here the distance must be a slope distance that DistanceOf took as horizontal.
        if (!p.horizontalDistance && !p.zenith) {
            slopeAsHorizontal.Add(p.point);
        }
        const PolarPoint r = RadiatePoint(st, SightOfPoint(c, p, *d), out.sigmas, out.heighting);
        // A listed point not used in the adjustment becomes a check, with differences surveyed
        // minus known in mm. For example, a surveyed north of 5123.4512 against a known 5123.4500
        // gives 1.2.
        if (known >= 0) {
            const Listed& k = listed.at(p.point);
            CheckPoint check;
            check.name = std::string(p.point);
            check.point = i;
            check.north = r.north;
            check.east = r.east;
            check.height = r.height;
            check.knownNorth = k.north;
            check.knownEast = k.east;
            check.knownHeight = k.height;
            check.dNorthMm = (r.north - k.north) * kMmPerM;
            check.dEastMm = (r.east - k.east) * kMmPerM;
            // The height difference is given only when both the surveyed and the known height
            // exist.
            if (r.height && k.height) {
                check.dHeightMm = (*r.height - *k.height) * kMmPerM;
            }
            out.checks.push_back(std::move(check));
            continue;
        }
        SurveyedPoint& q = out.points.emplace_back();
        q.name = std::string(p.point);
        q.code = std::string(p.code);
        q.point = i;
        q.north = r.north;
        q.east = r.east;
        q.height = r.height;
        q.stdNorthMm = r.sigmaNorth * kMmPerM;
        q.stdEastMm = r.sigmaEast * kMmPerM;
        if (r.sigmaHeight) {
            q.stdHeightMm = *r.sigmaHeight * kMmPerM;
        }
        q.horizontal = r.horizontal;
        // This is noted only when the station has a height; without one no point has a height, and
        // the note SurveyFromStation puts first says so.
        if (st.height && !r.height) {
            noHeight.Add(p.point);
        }
    }
    if (!noHorizontal.Empty()) {
        out.notes.push_back("Punti senza lettura azimutale, non calcolati: " + noHorizontal.Text() +
                            ".");
    }
    if (!noHeight.Empty()) {
        out.notes.push_back("Punti senza zenit utilizzabile, senza quota: " + noHeight.Text() +
                            ".");
    }
    if (!slopeAsHorizontal.Empty()) {
        out.notes.push_back("Distanza inclinata senza zenit, presa come orizzontale: " +
                            slopeAsHorizontal.Text() + ".");
    }
}

}  // namespace

std::string NoStationMessage(std::string_view station) {
    return "Le coordinate della stazione " + std::string(station) +
           " non sono determinate: le letture a punti noti dell'elenco non bastano e n\xE9 "
           "l'elenco n\xE9 il libretto le riportano. Indica il nord e l'est della stazione!!";
}

std::string NoOrientationMessage(std::string_view station) {
    return "L'orientamento della stazione " + std::string(station) +
           " non \xE8 determinato: nessuna direzione a un punto noto. Indica l'orientamento!!";
}

// The station's name is the one given, else the set-up's. The fixing steps must run in the order
// shown, since each reads the station state the earlier ones set.
StationSurvey SurveyFromStation(const StationSetup& setup, const ReducedSetup& reduced,
                                std::string_view station, const platform::TextGrid& coordinates,
                                const StationSurveyOptions& options) {
    CheckOptions(options);
    CheckLengths(setup, reduced);
    StationSurvey out;
    StationFix& fix = out.station;
    fix.name = std::string(station.empty() ? setup.station : station);
    fix.instrumentHeight = setup.instrumentHeight.Optional();
    const AprioriSigmas& s = options.analysis.sigmas;
    // The zenith sigma defaults to the direction sigma when none is given.
    out.sigmas = {s.directionCc, options.sigmaZenithCc.value_or(s.directionCc), s.sideMm,
                  s.sidePpm};
    out.heighting = options.heighting;

    // Only the names of reduced points, empty names excluded, and the station's own name are read
    // from the list.
    std::unordered_map<std::string_view, bool> wanted;
    wanted.reserve(reduced.points.size() + 1);
    for (const ReducedPoint& p : reduced.points) {
        if (!p.point.empty()) {
            wanted.emplace(p.point, true);
        }
    }
    if (!fix.name.empty()) {
        wanted.emplace(fix.name, true);
    }
    const std::unordered_map<std::string_view, Listed> listed = ReadListed(coordinates, wanted);

    // The sights to known points, as the analysis takes them.
    std::vector<int> knownOf(reduced.points.size(), -1);
    for (std::size_t i = 0; i < reduced.points.size(); ++i) {
        const ReducedPoint& p = reduced.points[i];
        // Sights to the station itself or to unnamed points never enter the analysis.
        if (p.point.empty() || p.point == fix.name) {
            continue;
        }
        const auto it = listed.find(p.point);
        if (it == listed.end()) {
            continue;
        }
        const int k = static_cast<int>(out.knownSurvey.points.size());
        knownOf[i] = k;
        // k indexes knownSurvey.points, and knownPoint maps it back to the reduced point. A
        // direction is added when there is a horizontal reading, and a side when DistanceOf gives
        // a distance.
        out.knownSurvey.points.push_back({std::string(p.point), it->second.north, it->second.east});
        out.knownPoint.push_back(i);
        if (p.horizontal) {
            out.knownSurvey.observations.push_back(
                {ObservationKind::Direction, k, *p.horizontal, 1});
        }
        if (const auto d = DistanceOf(p)) {
            out.knownSurvey.observations.push_back({ObservationKind::Side, k, d->horizontal, 1});
        }
    }

    Context c{setup, reduced, options, out, {}, {}};
    FixPosition(c, listed);
    FixOrientation(c);
    HeightsFromKnownPoints(c, listed, knownOf);
    FixHeight(c, listed);
    RadiatePoints(c, listed, knownOf);

    // Inserted at the front so that it leads the notes.
    if (!fix.state.height) {
        out.notes.insert(out.notes.begin(),
                         "Nessuna quota della stazione (nessun punto noto con quota letto, "
                         "nessuna quota data, n\xE9 nell'elenco n\xE9 nel libretto): i punti non "
                         "hanno quota.");
    }
    // Each note gives the count, "punto" or "punti" to match it, and up to five names.
    if (!c.noInstrumentHeight.Empty()) {
        out.notes.push_back(
            "Altezza strumentale non registrata, presa 0 m, per " +
            platform::IntToStr(static_cast<long long>(c.noInstrumentHeight.Count())) +
            (c.noInstrumentHeight.Count() == 1 ? " punto: " : " punti: ") +
            c.noInstrumentHeight.Text() + ".");
    }
    if (!c.noTargetHeight.Empty()) {
        out.notes.push_back("Altezza del prisma non registrata, presa 0 m, per " +
                            platform::IntToStr(static_cast<long long>(c.noTargetHeight.Count())) +
                            (c.noTargetHeight.Count() == 1 ? " punto: " : " punti: ") +
                            c.noTargetHeight.Text() + ".");
    }
    return out;
}

}  // namespace ortix
