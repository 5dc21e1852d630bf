#include "ortix/provisional/ground_opening.h"

#include "ortix/model/errors.h"
#include "ortix/provisional/solution_list.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/provisional/plane_geometry.h"
#include "tests/ortix/provisional/provisional_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace ortix {
namespace {

using testgeo::At;
using testgeo::Point;

constexpr double kAngleTolGon = 1e-9;
constexpr double kLengthTol = 1e-9;
// Coordinates of a few thousand units through a dozen operations.
constexpr double kPlacementTol = 1e-7;
// Angles computed from readings and coordinates written with twelve decimals.
constexpr double kReadAngleTolGon = 1e-7;

const platform::FloatFormat kFour("0.0000");

// The page after choosing O and P: the texts the selectors copy from the table.
GroundOpeningInputs Inputs(const std::string& xo, const std::string& yo, const std::string& lo,
                           const std::string& xp, const std::string& yp, const std::string& lp,
                           const std::string& side) {
    GroundOpeningInputs in;
    in.stationName = "S";
    in.orientationName = "O";
    in.originName = "P";
    in.orientationNorth = xo;
    in.orientationEast = yo;
    in.orientationReading = lo;
    in.originNorth = xp;
    in.originEast = yp;
    in.originReading = lp;
    in.side = side;
    return in;
}

// P (0, 0), O (1000, 0), LO = 0, LP = 100, d = 100.
GroundOpeningInputs WorkedExample() {
    return Inputs("1000", "0", "0", "0", "0", "100", "100");
}

TEST(GroundOpening, WorkedExampleValueForValue) {
    const GroundOpeningResult result = ComputeGroundOpening(WorkedExample());
    const GroundOpeningDisplay& d = result.display;
    const struct {
        const char* name;
        const std::string& shown;
        const char* expected;
    } texts[] = {
        {"ALFA", d.alfa, "100.0000"},
        {"d'", d.reducedSide, "100.0000"},
        {"delta east", d.deltaEast, "0.0000"},
        {"delta north", d.deltaNorth, "1000.0000"},
        {"quadrant", d.quadrant, "(0/+)"},
        {"bearing P-O", d.bearingPO, "0.0000"},
        {"D", d.distance, "1000.0000"},
        {"EPSILON", d.epsilon, "6.3769"},
        {"BETA", d.beta, "93.6231"},
        {"sign", d.sign, "-"},
        {"bearing P-S", d.bearingPS, "306.3769"},
        {"station north", d.stationNorth, "10.0000"},
        {"station east", d.stationEast, "-99.4987"},
        {"O label", d.orientationSide, "LETTURA A SINISTRA"},
        {"P label", d.originSide, "LETTURA A DESTRA"},
        {"no warning: d' < D", d.warning, ""},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.shown, t.expected);
    }
    // By hand: sin EPSILON = 0.1; bearing (P-S) = 300 + EPSILON, so the station lies
    // 100 * sin EPSILON = 10 north and 100 * cos EPSILON = sqrt(9900) west of P.
    const TOPERAZIONE2& r = result.record;
    EXPECT_NEAR(r.epsilon, std::asin(0.1) * 200 / testgeo::kPi, kAngleTolGon);
    EXPECT_NEAR(r.stationNorth, 10, kLengthTol);
    EXPECT_NEAR(r.stationEast, -std::sqrt(9900.0), kLengthTol);
    EXPECT_TRUE(r.rightHand);
    EXPECT_EQ(r.zenith, 100);
    EXPECT_EQ(r.stationName, "S");
    EXPECT_EQ(r.orientationName, "O");
    EXPECT_EQ(r.originName, "P");
}

// P (0, 0), O (1000, 0), d = 100: the readings decide the turn, the side of the station and the
// sign.
TEST(GroundOpening, TurnOfTheTwoReadings) {
    const struct {
        const char* name;
        double lo, lp;
        double loAfter, lpAfter;
        double alfa;
        bool rightHand;
        const char* sign;
        double bearingPS;
        double north, east;  // station, by hand
    } cases[] = {
        // LO - LP = 380 > 200: LP + 400. Angle 20 at S, P to the right.
        {"LO 390, LP 10", 390, 10, 390, 410, 20, true, "-", 0, 0, 0},
        // LP - LO = 380 > 200: LO + 400, then LO exceeds LP by 20.
        {"LO 10, LP 390", 10, 390, 410, 390, 20, false, "+", 0, 0, 0},
        // No turn at exactly 200: S between P and O.
        {"LP - LO = 200", 50, 250, 50, 250, 200, true, "-", 0, 100, 0},
        // Equal readings: S on the line O-P beyond P.
        {"LP = LO", 123.4567, 123.4567, 123.4567, 123.4567, 0, false, "+", 200, -100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOPERAZIONE bearing;
        bearing.targetNorth = 1000;
        ComputeBearing(bearing);
        TOPERAZIONE2 r = GroundOpeningRecord(bearing);
        r.readingO = c.lo;
        r.readingP = c.lp;
        r.side = 100;
        SolveGroundOpening(r);
        EXPECT_EQ(r.readingO, c.loAfter);
        EXPECT_EQ(r.readingP, c.lpAfter);
        EXPECT_NEAR(r.alfa, c.alfa, kAngleTolGon);
        EXPECT_EQ(r.rightHand, c.rightHand);
        EXPECT_EQ(r.sign, c.sign);
        if (c.alfa == 20) {
            // sin EPSILON = sin 20 / 10; BETA = 180 - EPSILON, applied with the sign.
            const double eps =
                std::asin(std::sin(20 * testgeo::kPi / 200) / 10) * 200 / testgeo::kPi;
            EXPECT_NEAR(r.epsilon, eps, kAngleTolGon);
            EXPECT_NEAR(r.bearingPS, c.rightHand ? 220 + eps : 180 - eps, kAngleTolGon);
        } else {
            EXPECT_NEAR(r.epsilon, 0, kAngleTolGon);
            EXPECT_NEAR(r.bearingPS, c.bearingPS, kAngleTolGon);
            EXPECT_NEAR(r.stationNorth, c.north, kLengthTol);
            EXPECT_NEAR(r.stationEast, c.east, kLengthTol);
        }
    }
}

// The turn is taken only beyond 200 apart, on either side of a multiple of 100: each row's
// readings after the turn and the angle at S, counted by hand.
TEST(GroundOpening, TurnOnlyBeyondHalfACircle) {
    const struct {
        const char* name;
        double lo, lp;
        double loAfter, lpAfter;
        double alfa;
        bool rightHand;
    } cases[] = {
        {"LO - LP just over 200: LP + 400", 300, 99.9999, 300, 499.9999, 199.9999, true},
        {"LO - LP just under 200: no turn", 299.9999, 100, 299.9999, 100, 199.9999, false},
        {"LP - LO just over 200: LO + 400", 0, 200.0001, 400, 200.0001, 199.9999, false},
        {"LP - LO just under 200: no turn", 0.0001, 200, 0.0001, 200, 199.9999, true},
        {"LO 400 and LP 0 are one direction", 400, 0, 400, 400, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOPERAZIONE bearing;
        bearing.targetNorth = 1000;
        ComputeBearing(bearing);
        TOPERAZIONE2 r = GroundOpeningRecord(bearing);
        r.readingO = c.lo;
        r.readingP = c.lp;
        r.side = 100;
        SolveGroundOpening(r);
        EXPECT_NEAR(r.readingO, c.loAfter, kAngleTolGon);
        EXPECT_NEAR(r.readingP, c.lpAfter, kAngleTolGon);
        EXPECT_NEAR(r.alfa, c.alfa, kAngleTolGon);
        EXPECT_EQ(r.rightHand, c.rightHand);
    }
}

// The station placed a second way: on the circle through O and P that sees them under the angle
// LP - LO, at the distance d from P.
Point PlaceOnCircles(Point o, Point p, double lo, double lp, double d) {
    const double angle = std::fmod(lp - lo + 800, 400.0);
    const Point centre = testgeo::InscribedAngleCentre(o, p, angle);
    const auto both = testgeo::IntersectCircles(p, d, centre, std::abs(p - centre));
    EXPECT_TRUE(both.has_value());
    if (!both) {
        return {};
    }
    // The circle holds the points that see the angle or the angle - 200: keep the first.
    auto miss = [&](Point s) {
        return std::fabs(std::remainder(testgeo::AngleGon(s, o, p) - angle, 400.0));
    };
    return miss(both->first) < miss(both->second) ? both->first : both->second;
}

TEST(GroundOpening, PlacesTheStationAsIntersectingCirclesDo) {
    const struct {
        const char* name;
        Point s, p, o;
        double offset;  // orientation of the readings, gon
    } cases[] = {
        {"right-hand", At(5123.4, 2345.7), At(5612.734, 2801.115), At(5980.218, 1710.442), 17.3},
        {"left-hand", At(5123.4, 2345.7), At(4788.903, 2905.337), At(4402.518, 1889.964), 250},
        {"readings across 0/400", At(100, 100), At(130, 180), At(1500, 90), 395.5},
        {"P-O to the south-west", At(0, 0), At(-50, 40), At(-900, -700), 0},
        {"right-hand, bearing P-S through 0", At(0, 0), At(-70, 71), At(383, 924), 10},
        {"left-hand, bearing P-S through 400", At(0, 0), At(-70, -71), At(924, -383), 200},
        {"P-O due east", At(10, 10), At(60, 20), At(60, 1510), 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double lo = testgeo::Reading(c.s, c.o, c.offset);
        const double lp = testgeo::Reading(c.s, c.p, c.offset);
        const double d = std::abs(c.p - c.s);
        const platform::FloatFormat full("0.000000000000");
        const GroundOpeningResult result =
            ComputeGroundOpening(Inputs(full(c.o.real()), full(c.o.imag()), full(lo),
                                        full(c.p.real()), full(c.p.imag()), full(lp), full(d)));
        const TOPERAZIONE2& r = result.record;
        EXPECT_NEAR(r.stationNorth, c.s.real(), kPlacementTol);
        EXPECT_NEAR(r.stationEast, c.s.imag(), kPlacementTol);
        const Point second = PlaceOnCircles(c.o, c.p, lo, lp, d);
        EXPECT_NEAR(r.stationNorth, second.real(), kPlacementTol);
        EXPECT_NEAR(r.stationEast, second.imag(), kPlacementTol);
        // The angles of the triangle as the geometry gives them.
        const double alfa =
            std::min(testgeo::AngleGon(c.s, c.o, c.p), testgeo::AngleGon(c.s, c.p, c.o));
        EXPECT_NEAR(r.alfa, alfa, kReadAngleTolGon);
        EXPECT_NEAR(r.beta,
                    std::min(testgeo::AngleGon(c.p, c.s, c.o), testgeo::AngleGon(c.p, c.o, c.s)),
                    kReadAngleTolGon);
        EXPECT_EQ(r.rightHand, testgeo::AngleGon(c.s, c.o, c.p) < 200);
        EXPECT_NEAR(r.bearingPS, testgeo::BearingGon(c.p, c.s), kReadAngleTolGon);
        EXPECT_EQ(result.display.stationNorth, kFour(r.stationNorth));
    }
}

TEST(GroundOpening, ASecondComputationReadsTheSideItShowed) {
    GroundOpeningInputs in = Inputs("1000", "0", "0", "0", "0", "100", "123.45678");
    const GroundOpeningResult first = ComputeGroundOpening(in);
    EXPECT_EQ(first.record.reducedSide, 123.45678);
    EXPECT_EQ(first.display.reducedSide, "123.4568");
    SolutionList list;
    RunGroundOpening(in, list);
    EXPECT_EQ(in.side, "123.4568");  // d' where d was read
    const GroundOpeningResult second = ComputeGroundOpening(in);
    EXPECT_EQ(second.record.side, 123.4568);
    // The rounding of the side moves the station.
    EXPECT_NE(second.record.stationNorth, first.record.stationNorth);
}

TEST(GroundOpening, FailuresShowNothingAndAppendNothing) {
    const struct {
        const char* name;
        GroundOpeningInputs inputs;
        Fault code;
        std::string_view message;
    } cases[] = {
        {"no orientation point",
         [] {
             GroundOpeningInputs in = WorkedExample();
             in.orientationName.clear();
             return in;
         }(),
         Fault::NoPointsChosen, kNoPointsChosenMessage},
        {"no origin point, inputs not even numbers",
         [] {
             GroundOpeningInputs in;
             in.orientationName = "O";
             return in;
         }(),
         Fault::NoPointsChosen, kNoPointsChosenMessage},
        {"side 0.00", Inputs("1000", "0", "0", "0", "0", "100", "0.00"), Fault::NoMeasuredSide,
         kNoMeasuredSideMessage},
        {"negative side", Inputs("1000", "0", "0", "0", "0", "100", "-100"), Fault::NegativeSide,
         kNegativeSideMessage},
        {"O on P", Inputs("5.5", "7.25", "0", "5.5", "7.25", "100", "100"), Fault::CoincidentPoints,
         kCoincidentPointsMessage},
        {"right angle at O", Inputs("1000", "0", "0", "0", "0", "100", "1000"), Fault::NoTriangle,
         kNoTriangleMessage},
        {"side longer than any triangle", Inputs("1000", "0", "0", "0", "0", "100", "1500"),
         Fault::NoTriangle, kNoTriangleMessage},
        // sin EPSILON = 5 sin 190 = 0.78: ALFA + EPSILON = 247 gon.
        {"BETA would be negative", Inputs("1000", "0", "0", "0", "0", "190", "5000"),
         Fault::AnglesOverFlat, kAnglesOverFlatMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SolutionList list;
        list.Append("A", "B", 10, 20);
        const SolutionList before = list;
        GroundOpeningInputs in = c.inputs;
        try {
            RunGroundOpening(in, list);
            ADD_FAILURE() << "no failure";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.what(), std::string(c.message));
        }
        EXPECT_EQ(list.nmedie(), before.nmedie());
        EXPECT_EQ(list.xsomma(), before.xsomma());
        EXPECT_EQ(list.ysomma(), before.ysomma());
        EXPECT_TRUE(std::equal(list.Rows().begin(), list.Rows().end(), before.Rows().begin(),
                               before.Rows().end()));
        EXPECT_EQ(list.meanNorthText(), before.meanNorthText());
        EXPECT_EQ(in.side, c.inputs.side);
    }
}

TEST(GroundOpening, ASideLongerThanDIsComputedAndFlagged) {
    // P (0, 0), O (1000, 0), P read 30 gon right of O at 1500 from P: both stations of the
    // circle that sees P-O under 30 gon at 1500 from P agree with every reading and the side.
    const Point p = At(0, 0);
    const Point o = At(1000, 0);
    const Point centre = testgeo::InscribedAngleCentre(o, p, 30);
    const auto both = testgeo::IntersectCircles(p, 1500, centre, std::abs(p - centre));
    ASSERT_TRUE(both.has_value());
    for (const Point s : {both->first, both->second}) {
        EXPECT_NEAR(testgeo::AngleGon(s, o, p), 30, kAngleTolGon);
        EXPECT_NEAR(std::abs(s - p), 1500, kLengthTol);
    }
    EXPECT_GT(std::abs(both->first - both->second), 100);
    // The sine rule takes the acute angle at O: the station whose angle P-O-S is below 100 gon.
    auto angleAtO = [&](Point s) {
        const double a = testgeo::AngleGon(o, p, s);
        return std::min(a, 400 - a);
    };
    const Point acute = angleAtO(both->first) < 100 ? both->first : both->second;
    EXPECT_GT(angleAtO(acute == both->first ? both->second : both->first), 100);

    SolutionList list;
    GroundOpeningInputs in = Inputs("1000", "0", "0", "0", "0", "30", "1500");
    const GroundOpeningResult result = ComputeGroundOpening(in);
    EXPECT_TRUE(HasTwoStations(result.record));
    EXPECT_NEAR(result.record.stationNorth, acute.real(), kPlacementTol);
    EXPECT_NEAR(result.record.stationEast, acute.imag(), kPlacementTol);
    EXPECT_EQ(result.display.warning, kTwoStationsWarning);
    // Flagged, not refused: the solution joins the list.
    EXPECT_EQ(RunGroundOpening(in, list).warning, kTwoStationsWarning);
    EXPECT_EQ(list.nmedie(), 1);

    // At exactly D the second point is O itself: one station, no warning.
    const GroundOpeningResult atD =
        ComputeGroundOpening(Inputs("1000", "0", "0", "0", "0", "30", "1000"));
    EXPECT_FALSE(HasTwoStations(atD.record));
    EXPECT_EQ(atD.display.warning, "");
}

// Both stations of a side longer than D are computed: solution 1 the one with the acute angle
// at O, solution 2 the other; the display names both, the run appends the one chosen, and a
// single station has no second solution.
TEST(GroundOpening, BothStationsOfASideLongerThanD) {
    const Point p = At(0, 0);
    const Point o = At(1000, 0);
    const Point centre = testgeo::InscribedAngleCentre(o, p, 30);
    const auto both = testgeo::IntersectCircles(p, 1500, centre, std::abs(p - centre));
    ASSERT_TRUE(both.has_value());
    auto angleAtO = [&](Point s) {
        const double a = testgeo::AngleGon(o, p, s);
        return std::min(a, 400 - a);
    };
    const bool firstAcute = angleAtO(both->first) < 100;
    const Point stations[] = {firstAcute ? both->first : both->second,
                              firstAcute ? both->second : both->first};

    const GroundOpeningInputs in = Inputs("1000", "0", "0", "0", "0", "30", "1500");
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const GroundOpeningResult result = ComputeGroundOpening(in, k);
        const Point s = stations[k - 1];
        EXPECT_NEAR(result.record.stationNorth, s.real(), kPlacementTol);
        EXPECT_NEAR(result.record.stationEast, s.imag(), kPlacementTol);
        // The triangle of the station shown: its angle at O, and BETA closing it.
        EXPECT_NEAR(result.record.epsilon, angleAtO(s), kReadAngleTolGon);
        EXPECT_NEAR(result.record.alfa + result.record.epsilon + result.record.beta, 200,
                    kAngleTolGon);
        EXPECT_NEAR(result.record.bearingPS, testgeo::BearingGon(p, s), kReadAngleTolGon);
        const GroundOpeningDisplay& d = result.display;
        EXPECT_EQ(d.stations, 2);
        EXPECT_EQ(d.solution, k);
        EXPECT_EQ(d.warning, kTwoStationsWarning);
        EXPECT_EQ(d.stationNorth, kFour(s.real()));
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(d.stationNorths[static_cast<size_t>(j)], kFour(stations[j].real()));
            EXPECT_EQ(d.stationEasts[static_cast<size_t>(j)], kFour(stations[j].imag()));
        }
        SolutionList list;
        GroundOpeningInputs run = in;
        RunGroundOpening(run, list, k);
        ASSERT_EQ(list.nmedie(), 1);
        EXPECT_NEAR(list.xmedia(), s.real(), kPlacementTol);
        EXPECT_NEAR(list.ymedia(), s.imag(), kPlacementTol);
    }

    // One station: one solution, and asking for a second one says there is none.
    const GroundOpeningResult one = ComputeGroundOpening(WorkedExample());
    EXPECT_EQ(one.display.stations, 1);
    EXPECT_EQ(one.display.stationNorths[0], one.display.stationNorth);
    EXPECT_EQ(one.display.stationNorths[1], "");
    try {
        ComputeGroundOpening(WorkedExample(), 2);
        ADD_FAILURE() << "a second station of a unique one";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::NoSecondStation);
        EXPECT_EQ(e.what(), std::string(kNoSecondStationMessage));
    }
    SolutionList list;
    GroundOpeningInputs run = WorkedExample();
    EXPECT_THROW(RunGroundOpening(run, list, 2), SurveyError);
    EXPECT_EQ(list.nmedie(), 0);
    EXPECT_EQ(run.side, "100");
}

TEST(GroundOpening, InputsAreConvertedInTheirOrder) {
    // Every numeric input bad; mending them one by one in the order of reading moves the
    // conversion error to the next.
    GroundOpeningInputs in = Inputs("xo", "yo", "lo", "xp", "yp", "lp", "d");
    std::string* const order[] = {
        &in.orientationNorth, &in.orientationEast,    &in.originNorth, &in.originEast,
        &in.originReading,    &in.orientationReading, &in.side};
    const GroundOpeningInputs good = WorkedExample();
    const std::string GroundOpeningInputs::*const fields[] = {
        &GroundOpeningInputs::orientationNorth,
        &GroundOpeningInputs::orientationEast,
        &GroundOpeningInputs::originNorth,
        &GroundOpeningInputs::originEast,
        &GroundOpeningInputs::originReading,
        &GroundOpeningInputs::orientationReading,
        &GroundOpeningInputs::side};
    // The message names the field by the page's caption.
    const char* const captions[] = {"X ORIENTAMENTO", "Y ORIENTAMENTO", "X PUNTO",
                                    "Y PUNTO",        "LETTURA PUNTO",  "LETTURA ORIENTAMENTO",
                                    "DISTANZA P - S"};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        const std::string bad = *order[i];
        try {
            ComputeGroundOpening(in);
            ADD_FAILURE() << "no conversion error";
        } catch (const platform::ConversionError& e) {
            EXPECT_EQ(e.Text(), bad);
            EXPECT_EQ(std::string(e.what()),
                      "'" + bad + "' is not a valid floating point value (" + captions[i] + ")");
        }
        *order[i] = good.*fields[i];
    }
    EXPECT_EQ(ComputeGroundOpening(in).display.stationNorth, "10.0000");
    // A decimal comma is no number, whatever the locale.
    in.side = "100,5";
    EXPECT_THROW(ComputeGroundOpening(in), platform::ConversionError);
}

TEST(GroundOpening, RunAppendsTheFullPrecisionStation) {
    SolutionList list;
    GroundOpeningInputs in = WorkedExample();
    in.orientationName = "CAMPANILE";
    in.originName = "TRIG 12";
    const GroundOpeningDisplay d = RunGroundOpening(in, list);
    ASSERT_EQ(list.nmedie(), 1);
    EXPECT_EQ(list.Rows()[0].orientation, "CAMPANILE");
    EXPECT_EQ(list.Rows()[0].origin, "TRIG 12");
    EXPECT_EQ(list.Rows()[0].north, d.stationNorth);
    EXPECT_EQ(list.Rows()[0].east, d.stationEast);
    EXPECT_NEAR(list.ysomma(), -std::sqrt(9900.0), kLengthTol);
    EXPECT_EQ(list.meanEastText(), "-99.4987");
    RunGroundOpening(in, list);  // the same selection again appends again
    EXPECT_EQ(list.nmedie(), 2);
}

TEST(GroundOpening, SelectionCopiesTheLastMatchingRowAsItStands) {
    const platform::TextGrid points = testsupport::KnownPointTable({
        {"A", "1", "2", "3", "4", "5"},
        {"B", " 10.50 ", "20", "30", "40", "50"},
        {"A", "100", "200", "300", "400", "500"},
        {"", "7", "8", "9", "10", "11"},
    });
    GroundOpeningInputs in;
    in.orientationName = "A";
    in.originName = "B";
    ASSERT_TRUE(SelectOrientationPoint(points, in));
    ASSERT_TRUE(SelectOriginPoint(points, in));
    EXPECT_EQ(in.orientationNorth, "100");
    EXPECT_EQ(in.orientationEast, "200");
    EXPECT_EQ(in.orientationReading, "300");
    EXPECT_EQ(in.originNorth, " 10.50 ");
    EXPECT_EQ(in.originEast, "20");
    EXPECT_EQ(in.originReading, "30");
    EXPECT_EQ(in.side, "50");

    const GroundOpeningInputs before = in;
    in.orientationName = "a";  // names are case-sensitive
    EXPECT_FALSE(SelectOrientationPoint(points, in));
    EXPECT_EQ(in.orientationNorth, before.orientationNorth);
    EXPECT_EQ(in.orientationReading, before.orientationReading);
    in.originName = "";  // the row with an empty name is a row like the others
    EXPECT_TRUE(SelectOriginPoint(points, in));
    EXPECT_EQ(in.side, "11");
}

TEST(GroundOpening, ActivationEmptiesTheInputsAndStartsANewList) {
    SolutionList list;
    GroundOpeningInputs in = WorkedExample();
    RunGroundOpening(in, list);
    RunGroundOpening(in, list);
    ActivateGroundOpeningPage("100", in, list);
    EXPECT_EQ(in.stationName, "100");
    for (const std::string* text :
         {&in.orientationName, &in.originName, &in.orientationReading, &in.orientationEast,
          &in.orientationNorth, &in.originReading, &in.originEast, &in.originNorth, &in.side}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(list.nmedie(), 0);
    EXPECT_EQ(list.xsomma(), 0);
    EXPECT_EQ(list.meanNorthText(), "");
}

}  // namespace
}  // namespace ortix
