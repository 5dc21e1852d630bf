#include "ortix/station/station_survey.h"

#include "ortix/model/errors.h"
#include "tests/ortix/station/station_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ortix {
namespace {

using teststation::Book;
using teststation::ListOf;
using teststation::ListRow;
using teststation::RowOf;
using teststation::Target;
using teststation::TrueStation;

constexpr double kPositionTol = 1e-6;     // m, from readings without errors
constexpr double kOrientationTol = 1e-8;  // gon
constexpr double kHeightTol = 1e-6;       // m

const TrueStation kTruth{5123.4512, 2345.6809, 152.310, 137.2466, 1.55, 0.13};

// Known points around the station: read in two faces, with the slope, the horizontal or no
// distance, one with its target height not recorded (so taken as 0, and read with a pole of 0).
std::vector<Target> KnownTargets() {
    std::vector<Target> k(5);
    k[0] = {.name = "TRIG 12",
            .north = 5612.734,
            .east = 2801.115,
            .height = 171.40,
            .targetHeight = 1.5,
            .twoFaces = true};
    k[1] = {.name = "CAMPANILE",
            .north = 5980.218,
            .east = 1710.442,
            .height = 190.55,
            .targetHeight = 0,
            .distance = false,
            .twoFaces = true};
    k[2] = {.name = "PILASTRO 3",
            .north = 4788.903,
            .east = 2905.337,
            .height = 149.87,
            .targetHeight = 1.3,
            .twoFaces = true};
    k[3] = {.name = "SPIGOLO",
            .north = 4511.620,
            .east = 1902.875,
            .height = 151.10,
            .targetHeight = 1.8,
            .horizontal = true};
    k[4] = {.name = "CIPPO 7",
            .north = 5350.077,
            .east = 3411.290,
            .height = 150.02,
            .targetHeight = 0,
            .recordTargetHeight = false};
    return k;
}

std::vector<Target> DetailTargets() {
    std::vector<Target> d(8);
    d[0] = {.name = "201", .north = 5140.200, .east = 2360.104, .height = 151.744, .code = "muro"};
    d[1] = {
        .name = "202", .north = 5101.700, .east = 2331.404, .height = 150.424, .code = "tombino"};
    d[2] = {.name = "203",
            .north = 5155.900,
            .east = 2310.804,
            .height = 153.719,
            .targetHeight = 2.0,
            .twoFaces = true,
            .code = "palo ENEL"};
    d[3] = {
        .name = "204", .north = 5023.100, .east = 2401.300, .height = 149.002, .horizontal = true};
    d[4] = {.name = "205", .north = 5210.050, .east = 2299.990, .height = 155.5, .code = "muro"};
    d[5] = {.name = "206",
            .north = 5130.000,
            .east = 2400.000,
            .height = 152.0,
            .horizontal = true,
            .zenith = false};
    d[6] = {.name = "207", .north = 5300.000, .east = 2500.000, .height = 152.0, .distance = false};
    // A slope distance without a zenith cannot be reduced: taken as horizontal, and said so.
    d[7] = {.name = "208", .north = 5100.000, .east = 2300.000, .height = 160.0, .zenith = false};
    return d;
}

std::vector<Target> AllTargets() {
    std::vector<Target> all = KnownTargets();
    for (const Target& t : DetailTargets()) {
        all.push_back(t);
    }
    return all;
}

platform::TextGrid KnownList(bool withStation = false) {
    std::vector<ListRow> rows;
    rows.push_back({"ALTRO", "1000", "1000", "10", "non letto"});
    for (const Target& t : KnownTargets()) {
        rows.push_back(RowOf(t));
    }
    if (withStation) {
        rows.push_back({"S", "5123.4512", "2345.6809", "152.310", "stazione"});
    }
    return ListOf(rows);
}

StationSurvey Compute(const Book& book, const platform::TextGrid& list,
                      const StationSurveyOptions& options = {}) {
    return SurveyFromStation(book.Setup(), book.Reduced(), "", list, options);
}

const KnownHeight* FindHeight(const StationSurvey& s, std::string_view name) {
    for (const KnownHeight& h : s.heights) {
        if (h.name == name) {
            return &h;
        }
    }
    return nullptr;
}

TEST(SurveyFromStation, RecoversTheTrueStationAndItsPoints) {
    const Book book(kTruth, AllTargets());
    const StationSurvey s = Compute(book, KnownList());
    const StationFix& f = s.station;
    EXPECT_EQ(f.name, "S");
    EXPECT_EQ(f.source, StationSource::Adjusted);
    EXPECT_EQ(f.orientationSource, OrientationSource::Adjusted);
    EXPECT_EQ(f.heightSource, HeightSource::KnownPoints);
    EXPECT_NEAR(f.state.north, kTruth.north, kPositionTol);
    EXPECT_NEAR(f.state.east, kTruth.east, kPositionTol);
    EXPECT_NEAR(teststation::Wrap(f.state.orientation - kTruth.orientation + 200) - 200, 0,
                kOrientationTol);
    ASSERT_TRUE(f.state.height.has_value());
    EXPECT_NEAR(*f.state.height, kTruth.height, kHeightTol);
    ASSERT_TRUE(f.adjusted.has_value());
    // Four sides (CAMPANILE has none) and five directions.
    EXPECT_EQ(f.adjusted->analysis.used, 9);

    // Each known point's height of the station, by the distance it has.
    const struct {
        const char* name;
        HeightDistance kind;
        bool recorded;
    } heights[] = {
        {"TRIG 12", HeightDistance::Slope, true},
        {"CAMPANILE", HeightDistance::FromStation, true},
        {"PILASTRO 3", HeightDistance::Slope, true},
        {"SPIGOLO", HeightDistance::Horizontal, true},
        {"CIPPO 7", HeightDistance::Slope, false},
    };
    ASSERT_EQ(s.heights.size(), 5u);
    for (const auto& h : heights) {
        SCOPED_TRACE(h.name);
        const KnownHeight* row = FindHeight(s, h.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->distanceKind, h.kind);
        EXPECT_EQ(row->targetHeightRecorded, h.recorded);
        EXPECT_NEAR(row->stationHeight, kTruth.height, kHeightTol);
        EXPECT_TRUE(row->used);
        EXPECT_FALSE(row->test.outlier);
    }

    // The detail points in field-book order; 206 has no zenith, so no height; 207 no distance.
    const std::vector<Target> details = DetailTargets();
    ASSERT_EQ(s.points.size(), 7u);
    const SurveyedPoint& slopeOnly = s.points.back();
    EXPECT_EQ(slopeOnly.name, "208");
    EXPECT_NEAR(slopeOnly.horizontal, *book.Setup().sights.back().slopeDistance, 1e-9);
    EXPECT_NEAR(teststation::BearingGon(kTruth.north, kTruth.east, slopeOnly.north, slopeOnly.east),
                teststation::BearingGon(kTruth.north, kTruth.east, 5100, 2300), kOrientationTol);
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
        SCOPED_TRACE(details[i].name);
        const SurveyedPoint& p = s.points[i];
        EXPECT_EQ(p.name, details[i].name);
        EXPECT_EQ(p.code, details[i].code);
        EXPECT_NEAR(p.north, details[i].north, kPositionTol);
        EXPECT_NEAR(p.east, details[i].east, kPositionTol);
        if (details[i].zenith) {
            ASSERT_TRUE(p.height.has_value());
            EXPECT_NEAR(*p.height, details[i].height, kHeightTol);
            EXPECT_TRUE(p.stdHeightMm.has_value());
        } else {
            EXPECT_FALSE(p.height.has_value());
            EXPECT_FALSE(p.stdHeightMm.has_value());
        }
    }
    ASSERT_EQ(s.directionOnly.size(), 1u);
    EXPECT_EQ(s.directionOnly[0].name, "207");
    EXPECT_NEAR(s.directionOnly[0].bearing,
                teststation::BearingGon(kTruth.north, kTruth.east, 5300, 2500), kOrientationTol);
    EXPECT_TRUE(s.checks.empty());
    // The notes name what was assumed or left out.
    std::string notes;
    for (const std::string& n : s.notes) {
        notes += n + "\n";
    }
    EXPECT_NE(notes.find("Altezza del prisma non registrata, presa 0 m, per 1 punto: CIPPO 7."),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find("Punti senza zenit utilizzabile, senza quota: 206, 208."),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find("Distanza inclinata senza zenit, presa come orizzontale: 208."),
              std::string::npos)
        << notes;
}

// The heights of the station with k 0 and 0.13 and without curvature, from one known point 500
// m north of the station read in a k-free atmosphere. By hand: with k 0 the height comes back
// exact; read with k 0.13 each dh is short by 0.13·D²/(2R) = 0.13·250000/12756000 = 2.548 mm, so
// the station comes out 2.548 mm high; without the term dh is short by D²/(2R) = 19.599 mm.
// The same with a horizontal distance recorded, and with none (D from the station).
TEST(SurveyFromStation, HeightsWithAndWithoutDistancesAndRefraction) {
    const TrueStation truth{1000, 2000, 100, 0, 1.6, 0};
    const struct {
        const char* name;
        double k;
        bool curvature;
        double offsetMm;
    } ks[] = {
        {"k 0", 0, true, 0},
        {"k 0.13", 0.13, true, 2.548},
        {"no curvature", 0.13, false, 19.599},
    };
    const struct {
        const char* name;
        bool distance;
        bool horizontal;
    } distances[] = {{"slope", true, false}, {"horizontal", true, true}, {"none", false, false}};
    for (const auto& d : distances) {
        for (const auto& k : ks) {
            SCOPED_TRACE(std::string(d.name) + ", " + k.name);
            Target known{.name = "N",
                         .north = 1500,
                         .east = 2000,
                         .height = 112.5,
                         .targetHeight = 1.2,
                         .distance = d.distance,
                         .horizontal = d.horizontal};
            Book book(truth, {known});
            StationSurveyOptions options;
            options.north = truth.north;  // held: one known point does not fix the station
            options.east = truth.east;
            options.heighting = {k.k, k.curvature};
            const StationSurvey s = Compute(book, ListOf({RowOf(known)}), options);
            ASSERT_EQ(s.heights.size(), 1u);
            EXPECT_NEAR((*s.station.state.height - truth.height) * 1e3, k.offsetMm, 1e-3);
            EXPECT_NEAR(s.heights[0].horizontal, 500, 1e-6);
        }
    }
}

TEST(SurveyFromStation, FindsABlunderInAKnownHeightAndLeavesItOut) {
    const Book book(kTruth, AllTargets());
    std::vector<ListRow> rows;
    for (const Target& t : KnownTargets()) {
        rows.push_back(RowOf(t));
    }
    // PILASTRO 3, 5 cm too high: about four of its own sigmas, while the 29 % of it that the
    // mean takes shifts the others by less than the critical value.
    rows[2].height = "149.920";
    StationSurvey s = Compute(book, ListOf(rows));
    for (const KnownHeight& h : s.heights) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(h.test.outlier, h.name == "PILASTRO 3");
    }
    EXPECT_GT(std::fabs(*s.station.state.height - kTruth.height), 0.005);

    StationSurveyOptions options;
    options.heightOff.assign(s.heights.size(), false);
    for (std::size_t i = 0; i < s.heights.size(); ++i) {
        options.heightOff[i] = s.heights[i].name == "PILASTRO 3";
    }
    s = Compute(book, ListOf(rows), options);
    EXPECT_NEAR(*s.station.state.height, kTruth.height, kHeightTol);
    const KnownHeight* bad = FindHeight(s, "PILASTRO 3");
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->used);
    EXPECT_TRUE(bad->test.outlier);
    // The mean minus that point's height of the station, 5 cm the other way.
    EXPECT_NEAR(*bad->test.residualMm, -50, 1e-3);
    EXPECT_EQ(s.heightMean.used, 4);
}

// The points' standard deviations against a second method: every reading of the set-up moved in
// turn, the whole survey computed again, and the changes of a point weighed by the readings' a
// priori variances (first-order propagation, numerically). With m0 a priori, the station's
// covariance is the analysis' own, so both must agree. CAMPANILE, read without a distance, is
// left out: its height takes the distance from the adjusted station, whose correlation with
// the station's position the listing leaves aside. The known points lie where the line of sight
// is level (V = 100 gon), so that their zeniths do not move the sides the analysis weighs as
// measured (a coupling of 0.3 % that the analysis, as every adjustment of sides, leaves aside).
TEST(SurveyFromStation, PointSigmasAgreeWithNumericalPropagationThroughTheWholeSurvey) {
    std::vector<Target> targets;
    for (Target t : AllTargets()) {
        if (t.name == "CAMPANILE" || t.name == "206" || t.name == "207" || t.name == "208") {
            continue;
        }
        if (t.name.front() < '0' || t.name.front() > '9') {
            const double d = std::hypot(t.north - kTruth.north, t.east - kTruth.east);
            t.height = kTruth.height + kTruth.instrumentHeight - t.targetHeight +
                       (1 - kTruth.refraction) * d * d / (2 * teststation::kRadius);
        }
        targets.push_back(t);
    }
    const Book book(kTruth, targets);
    std::vector<ListRow> listRows;
    for (const Target& t : targets) {
        if (t.name.front() < '0' || t.name.front() > '9') {
            listRows.push_back(RowOf(t));
        }
    }
    const platform::TextGrid list = ListOf(listRows);
    StationSurveyOptions options;
    options.analysis.aprioriM0 = true;
    options.analysis.sigmas = {8, 10, 3, 2};
    options.sigmaZenithCc = 12;
    const ReducedSetup reduced = book.Reduced();
    const StationSurvey base = SurveyFromStation(book.Setup(), reduced, "", list, options);
    ASSERT_EQ(base.points.size(), 5u);

    // Each reading of each point with its sigma and the step it is moved by.
    struct Reading {
        std::size_t point;
        int which;  // 0 horizontal, 1 zenith, 2 slope, 3 horizontal distance
        double sigma;
        double step;
    };
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < reduced.points.size(); ++i) {
        const ReducedPoint& p = reduced.points[i];
        readings.push_back({i, 0, 8e-4, 1e-3});
        readings.push_back({i, 1, 12e-4, 1e-3});
        if (p.slopeDistance) {
            readings.push_back({i, 2, (3 + 2 * *p.slopeDistance / 1000) / 1000, 1e-3});
        }
        if (p.horizontalDistance) {
            readings.push_back({i, 3, (3 + 2 * *p.horizontalDistance / 1000) / 1000, 1e-3});
        }
    }
    const auto moved = [&](const Reading& r, double by) {
        ReducedSetup copy = reduced;
        ReducedPoint& p = copy.points[r.point];
        Recorded* value[] = {&p.horizontal, &p.zenith, &p.slopeDistance, &p.horizontalDistance};
        *value[r.which] = **value[r.which] + by;
        return SurveyFromStation(book.Setup(), copy, "", list, options);
    };
    std::vector<std::array<double, 3>> variance(base.points.size(), {0, 0, 0});
    for (const Reading& r : readings) {
        const StationSurvey up = moved(r, r.step);
        const StationSurvey down = moved(r, -r.step);
        for (std::size_t k = 0; k < base.points.size(); ++k) {
            const double values[3][2] = {{up.points[k].north, down.points[k].north},
                                         {up.points[k].east, down.points[k].east},
                                         {*up.points[k].height, *down.points[k].height}};
            for (int c = 0; c < 3; ++c) {
                const double derivative = (values[c][0] - values[c][1]) / (2 * r.step);
                variance[k][static_cast<std::size_t>(c)] +=
                    derivative * derivative * r.sigma * r.sigma;
            }
        }
    }
    for (std::size_t k = 0; k < base.points.size(); ++k) {
        const SurveyedPoint& p = base.points[k];
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(p.stdNorthMm, std::sqrt(variance[k][0]) * 1e3, 1e-3 * p.stdNorthMm);
        EXPECT_NEAR(p.stdEastMm, std::sqrt(variance[k][1]) * 1e3, 1e-3 * p.stdEastMm);
        EXPECT_NEAR(*p.stdHeightMm, std::sqrt(variance[k][2]) * 1e3, 1e-3 * *p.stdHeightMm);
    }
}

// Where the station comes from when the list does not fix it, and what it then gives.
TEST(SurveyFromStation, TakesThePositionFromWhatFixesIt) {
    const Target backsight{.name = "B", .north = 5300.000, .east = 2400.000, .height = 155.0};
    const Target detail{.name = "P", .north = 5150.000, .east = 2330.000, .height = 151.0};
    const ListRow stationRow{"S", "5123.4512", "2345.6809", "152.310", "stazione"};
    const struct {
        const char* name;
        std::vector<ListRow> list;
        bool bookCoordinates;
        bool onBoard;  // the book records an orientation set on board (readings are bearings)
        std::optional<double> orientation;
        StationSource source;
        OrientationSource orientationSource;
        HeightSource heightSource;
        std::size_t checks;
    } rows[] = {
        {"on a known point, with its backsight",
         {stationRow, RowOf(backsight)},
         false,
         false,
         std::nullopt,
         StationSource::CoordinateList,
         OrientationSource::FromSights,
         HeightSource::KnownPoints,
         1},
        {"the list's station before the book's",
         {stationRow, RowOf(backsight)},
         true,
         false,
         std::nullopt,
         StationSource::CoordinateList,
         OrientationSource::FromSights,
         HeightSource::KnownPoints,
         1},
        {"the book's, oriented on a known point",
         {RowOf(backsight, false)},
         true,
         false,
         std::nullopt,
         StationSource::FieldBook,
         OrientationSource::FromSights,
         HeightSource::FieldBook,
         1},
        {"the book's, oriented on board",
         {},
         true,
         true,
         std::nullopt,
         StationSource::FieldBook,
         OrientationSource::Instrument,
         HeightSource::FieldBook,
         0},
        {"the book's, orientation typed",
         {},
         true,
         false,
         0.0,
         StationSource::FieldBook,
         OrientationSource::Typed,
         HeightSource::FieldBook,
         0},
        {"the list's station, no height sighted",
         {{"S", "5123.4512", "2345.6809", "152.310", ""}},
         false,
         false,
         0.0,
         StationSource::CoordinateList,
         OrientationSource::Typed,
         HeightSource::CoordinateList,
         0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A station oriented on board reads bearings: orientation 0.
        TrueStation truth = kTruth;
        if (r.onBoard || r.orientation) {
            truth.orientation = r.orientation.value_or(0);
        }
        Book book(truth, {backsight, detail});
        if (r.bookCoordinates) {
            // The book's coordinates are the truth too, except where the list must win: then
            // they are a metre off.
            const bool listWins = r.source == StationSource::CoordinateList;
            book.RecordStation(truth.north + (listWins ? 1 : 0), truth.east, truth.height);
        }
        if (r.onBoard) {
            book.Setup().orientation = 0.0;
        }
        StationSurveyOptions options;
        options.orientation = r.orientation;
        const StationSurvey s = Compute(book, ListOf(r.list), options);
        EXPECT_EQ(s.station.source, r.source);
        EXPECT_EQ(s.station.orientationSource, r.orientationSource);
        EXPECT_EQ(s.station.heightSource, r.heightSource);
        EXPECT_FALSE(s.station.stdNorthMm.has_value());
        EXPECT_NEAR(s.station.state.north, truth.north, kPositionTol);
        EXPECT_NEAR(*s.station.state.height, truth.height, kHeightTol);
        ASSERT_EQ(s.checks.size(), r.checks);
        if (r.checks == 1) {
            EXPECT_EQ(s.checks[0].name, "B");
            EXPECT_NEAR(s.checks[0].dNorthMm, 0, 1e-3);
            EXPECT_NEAR(s.checks[0].dEastMm, 0, 1e-3);
        }
        const std::size_t points = r.checks == 1 ? 1 : 2;
        ASSERT_EQ(s.points.size(), points);
        EXPECT_NEAR(s.points[points - 1].north, detail.north, kPositionTol);
        EXPECT_NEAR(s.points[points - 1].east, detail.east, kPositionTol);
        EXPECT_NEAR(*s.points[points - 1].height, detail.height, kHeightTol);
    }
}

// A list that fixes the station wins over the book's coordinates; a typed station over both.
TEST(SurveyFromStation, TheListWinsOverTheBookAndTheUserOverBoth) {
    Book book(kTruth, AllTargets());
    book.RecordStation(kTruth.north + 25, kTruth.east - 40, 160.0);
    StationSurvey s = Compute(book, KnownList());
    EXPECT_EQ(s.station.source, StationSource::Adjusted);
    EXPECT_NEAR(s.station.state.north, kTruth.north, kPositionTol);
    EXPECT_NEAR(*s.station.state.height, kTruth.height, kHeightTol);

    StationSurveyOptions typed;
    typed.north = kTruth.north;
    typed.east = kTruth.east;
    typed.height = 150.0;
    s = Compute(book, KnownList(), typed);
    EXPECT_EQ(s.station.source, StationSource::Typed);
    EXPECT_EQ(s.station.orientationSource, OrientationSource::FromSights);
    EXPECT_EQ(s.station.orientationSights, 5);
    EXPECT_NEAR(teststation::Wrap(s.station.state.orientation - kTruth.orientation + 200) - 200, 0,
                kOrientationTol);
    EXPECT_EQ(s.station.heightSource, HeightSource::Typed);
    EXPECT_FALSE(s.station.stdHeightMm.has_value());
    // The known points with a distance are checks now; the heights are still listed.
    EXPECT_EQ(s.checks.size(), 4u);
    EXPECT_EQ(s.heights.size(), 5u);
    for (const CheckPoint& c : s.checks) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.dNorthMm, 0, 1e-3);
        EXPECT_NEAR(c.dEastMm, 0, 1e-3);
        // The typed height is 2.31 m below the truth.
        EXPECT_NEAR(*c.dHeightMm, -2310, 1e-3);
    }
}

// A known point whose sights are switched off in the analysis is read again as a check.
TEST(SurveyFromStation, AKnownPointSwitchedOffBecomesACheck) {
    const Book book(kTruth, AllTargets());
    StationSurvey s = Compute(book, KnownList());
    StationSurveyOptions options;
    options.analysis.off.assign(s.knownSurvey.observations.size(), false);
    for (std::size_t i = 0; i < s.knownSurvey.observations.size(); ++i) {
        const Observation& obs = s.knownSurvey.observations[i];
        options.analysis.off[i] =
            s.knownSurvey.points[static_cast<std::size_t>(obs.point)].name == "TRIG 12";
    }
    s = Compute(book, KnownList(), options);
    EXPECT_EQ(s.station.source, StationSource::Adjusted);
    ASSERT_EQ(s.checks.size(), 1u);
    EXPECT_EQ(s.checks[0].name, "TRIG 12");
    EXPECT_NEAR(s.checks[0].dNorthMm, 0, 1e-3);
    EXPECT_NEAR(*s.checks[0].dHeightMm, 0, 1e-3);
}

TEST(SurveyFromStation, RefusesWhatCannotBeComputed) {
    const Book book(kTruth, AllTargets());
    const auto code = [&](const platform::TextGrid& list, const StationSurveyOptions& options) {
        try {
            Compute(book, list, options);
        } catch (const SurveyError& e) {
            return std::optional<Fault>(e.Code());
        }
        return std::optional<Fault>();
    };
    StationSurveyOptions northOnly;
    northOnly.north = 5000;
    StationSurveyOptions badK;
    badK.heighting.refraction = 1.5;
    StationSurveyOptions badZenith;
    badZenith.sigmaZenithCc = 0;
    StationSurveyOptions huge;
    huge.height = 1e300;
    const platform::TextGrid none = ListOf({});
    std::vector<ListRow> conflicting = {RowOf(KnownTargets()[0]), RowOf(KnownTargets()[1])};
    conflicting.push_back(conflicting[0]);
    conflicting.back().north = "5612.735";
    std::vector<ListRow> letters = {RowOf(KnownTargets()[0]), RowOf(KnownTargets()[1])};
    letters[1].east = "1710,442";
    const struct {
        const char* name;
        platform::TextGrid list;
        StationSurveyOptions options;
        std::optional<Fault> code;
    } rows[] = {
        {"north without east", KnownList(), northOnly, Fault::MissingData},
        {"k beyond 1", KnownList(), badK, Fault::BadApriori},
        {"zenith sigma 0", KnownList(), badZenith, Fault::BadApriori},
        {"a height beyond any survey", KnownList(), huge, Fault::OutOfRange},
        {"no list and no coordinates in the book", none, {}, Fault::MissingData},
        {"one name, two positions", ListOf(conflicting), {}, Fault::ConflictingCoordinates},
        {"a sighted point's east with a comma", ListOf(letters), {}, Fault::Conversion},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(code(r.list, r.options), r.code);
    }
    // A row that no sight names is not read: its texts may be anything.
    std::vector<ListRow> junk;
    for (const Target& t : KnownTargets()) {
        junk.push_back(RowOf(t));
    }
    junk.push_back({"NON LETTO", "nord?", "", "", ""});
    EXPECT_EQ(code(ListOf(junk), {}), std::nullopt);
    // The conversion names the row and the column.
    try {
        Compute(book, ListOf(letters));
    } catch (const SurveyError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Errore di conversione Stringa!! (riga 2, colonna \"Y/E\": '1710,442')");
    }
    // A distance that no plane survey holds is refused, naming the point.
    Book far(kTruth, AllTargets());
    far.Setup().sights.back().slopeDistance = 2e7;
    try {
        Compute(far, KnownList());
        FAIL();
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::OutOfRange);
        EXPECT_EQ(std::string(e.what()),
                  "Valore fuori dai limiti: la distanza inclinata di 208 "
                  "(20000000) supera 10000000, oltre un rilievo piano!!");
    }
    // Nothing to orient a station taken from the book.
    Book bare(kTruth, DetailTargets());
    bare.RecordStation(kTruth.north, kTruth.east, kTruth.height);
    try {
        Compute(bare, none);
        FAIL();
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::MissingData);
        EXPECT_EQ(std::string(e.what()), NoOrientationMessage("S"));
    }
}

// The list's height: a number in Q; a line of three fields, which the reader completes by
// repeating the north, has none, and nor has a text.
TEST(SurveyFromStation, ReadsOnlyRealHeightsFromTheList) {
    const Target known{.name = "N", .north = 1500, .east = 2000, .height = 112.5};
    const TrueStation truth{1000, 2000, 100, 0, 1.6, 0.13};
    const Book book(truth, {known});
    StationSurveyOptions held;
    held.north = truth.north;
    held.east = truth.east;
    const struct {
        const char* name;
        ListRow row;
        bool height;
    } rows[] = {
        {"a height", {"N", "1500", "2000", "112.5", "pilastro"}, true},
        {"a height of 0", {"N", "1500", "2000", "0", ""}, true},
        // "N,2000,1500" reads as east 2000, north 1500, and the north again in Q and the
        // description.
        {"a line of three fields", {"N", "1500", "2000", "1500", "1500"}, false},
        {"no height", {"N", "1500", "2000", "", "pilastro"}, false},
        {"a text", {"N", "1500", "2000", "n.d.", "pilastro"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const ListRow row = r.row;
        const StationSurvey s = Compute(book, ListOf({row}), held);
        EXPECT_EQ(s.heights.size(), r.height ? 1u : 0u);
    }
}

}  // namespace
}  // namespace ortix
