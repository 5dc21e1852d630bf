#include "ortix/provisional/snellius.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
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
// Agreement of the result with the truth and with the second method: a few units in the ninth
// significant digit of the coordinates.
constexpr double kPlacementRelTol = 2e-9;
// Agreement of the checks with the result, relative to the coordinates.
constexpr double kCheckRelTol = 1e-10;
// Half a unit of the fourth decimal: values shown to four decimals.
constexpr double kFourDecimalsTol = 5e-5;
// A centigon on one reading moves p by centimetres at these distances; at least this much, length.
constexpr double kMinShift = 0.005;
// A station near 0 with data of some hundreds, length.
constexpr double kNearAxisTol = 1e-6;

// The nine numbers of a resection read at p with an orientation offset.
SnelliusValues ReadAt(Point p, Point a, Point b, Point c, double offsetGon) {
    SnelliusValues v;
    v.northA = a.real();
    v.eastA = a.imag();
    v.northB = b.real();
    v.eastB = b.imag();
    v.northC = c.real();
    v.eastC = c.imag();
    v.readingA = testgeo::Reading(p, a, offsetGon);
    v.readingB = testgeo::Reading(p, b, offsetGon);
    v.readingC = testgeo::Reading(p, c, offsetGon);
    return v;
}

SnelliusValues WorkedExample() {
    SnelliusValues v;
    v.northA = 1200;
    v.eastA = 800;
    v.northB = -100;
    v.eastB = 1100;
    v.northC = -400;
    v.eastC = -100;
    v.readingA = 399.5167;
    v.readingB = 92.8401;
    v.readingC = 207.4334;
    return v;
}

double Scale(const SnelliusValues& v) {
    return std::max({std::fabs(v.northA), std::fabs(v.eastA), std::fabs(v.northB),
                     std::fabs(v.eastB), std::fabs(v.northC), std::fabs(v.eastC), 1.0});
}

void ExpectChecksAgree(const SnelliusSolution& s, double scale) {
    EXPECT_NEAR(s.northBC, s.north, kCheckRelTol * scale);
    EXPECT_NEAR(s.eastB, s.east, kCheckRelTol * scale);
    EXPECT_NEAR(s.eastC, s.east, kCheckRelTol * scale);
}

TEST(Snellius, WorkedExampleValueForValue) {
    const SnelliusInputs in{
        {"1200", "800", "399.5167"}, {"-100", "1100", "92.8401"}, {"-400", "-100", "207.4334"}};
    const SnelliusDisplay d = ComputeSnellius(in);
    EXPECT_EQ(d.alfa, "93.3234");
    EXPECT_EQ(d.beta, "207.9167");
    for (const std::string* north : {&d.north, &d.northBC}) {
        EXPECT_EQ(*north, "200.0007");
    }
    for (const std::string* east : {&d.east, &d.eastB, &d.eastC}) {
        EXPECT_EQ(*east, "300.0005");
    }

    const SnelliusSolution s = SolveSnellius(WorkedExample());
    EXPECT_NEAR(s.alfa, 492.8401 - 399.5167, kAngleTolGon);
    EXPECT_NEAR(s.beta, 607.4334 - 399.5167, kAngleTolGon);
    // The tangents of the bearings from p = (200, 300): to a 500/1000, to b 800/-300, to c
    // -400/-600, to the four decimals of the rounded readings.
    EXPECT_NEAR(s.t, 0.5, kFourDecimalsTol);
    EXPECT_NEAR(s.k1, -8.0 / 3, kFourDecimalsTol);
    EXPECT_NEAR(s.k2, 2.0 / 3, kFourDecimalsTol);
}

TEST(Snellius, FourHundredRules) {
    const struct {
        const char* name;
        double la, lb, lc;
        double alfa, beta;
    } cases[] = {
        {"increasing readings", 10, 60, 150, 50, 140},
        {"b before a", 100, 50, 150, 350, 50},
        {"c before a", 100, 150, 50, 50, 350},
        {"both before a", 399.5167, 92.8401, 207.4334, 93.3234, 207.9167},
        {"b exactly on the seam", 350, 0, 100, 50, 150},
        {"b and c just below multiples of 50", 0, 99.9999, 249.9999, 99.9999, 249.9999},
        {"a just below a multiple of 100", 299.9999, 50, 150, 150.0001, 250.0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnelliusValues v = WorkedExample();
        v.readingA = c.la;
        v.readingB = c.lb;
        v.readingC = c.lc;
        const SnelliusSolution s = SolveSnellius(v);
        EXPECT_NEAR(s.alfa, c.alfa, kAngleTolGon);
        EXPECT_NEAR(s.beta, c.beta, kAngleTolGon);
        ExpectChecksAgree(s, Scale(v));
    }
}

// Resections whose station is known, read under an orientation offset.
struct Station {
    const char* name;
    Point p, a, b, c;
    double offset;
};

const Station kStations[] = {
    {"worked example geometry", At(200, 300), At(1200, 800), At(-100, 1100), At(-400, -100), 370},
    {"example station", At(5123.4, 2345.7), At(5612.734, 2801.115), At(5980.218, 1710.442),
     At(4788.903, 2905.337), 12.5},
    {"p inside the triangle", At(0, 0), At(900, 100), At(-500, 800), At(-400, -700), 0},
    {"readings across 0/400", At(10, 20), At(700, -300), At(650, 400), At(-800, 50), 390},
    {"national grid coordinates", At(5034567.123, 1654321.987), At(5035112.5, 1655010.25),
     At(5033201.75, 1654980.5), At(5034020.125, 1652875.0), 201.7},
};

TEST(Snellius, PlacesTheStationAsIntersectingCirclesDo) {
    for (const Station& st : kStations) {
        SCOPED_TRACE(st.name);
        const SnelliusValues v = ReadAt(st.p, st.a, st.b, st.c, st.offset);
        const SnelliusSolution s = SolveSnellius(v);
        const double tol = kPlacementRelTol * Scale(v);
        EXPECT_NEAR(s.north, st.p.real(), tol);
        EXPECT_NEAR(s.east, st.p.imag(), tol);
        // Second method: p is the other common point of the circle through a and b seen under
        // ALFA and the circle through a and c seen under BETA, a's mirror image across the line
        // of their centres.
        const Point p = testgeo::Reflect(st.a, testgeo::InscribedAngleCentre(st.a, st.b, s.alfa),
                                         testgeo::InscribedAngleCentre(st.a, st.c, s.beta));
        EXPECT_NEAR(s.north, p.real(), tol);
        EXPECT_NEAR(s.east, p.imag(), tol);
        ExpectChecksAgree(s, Scale(v));
    }
}

TEST(Snellius, ChecksAgreeWithAnyResultAndAChangedReadingMovesP) {
    // Three points and two angles leave no redundancy: a wrong reading gives another p, and the
    // checks follow it.
    for (const Station& st : kStations) {
        SCOPED_TRACE(st.name);
        const SnelliusValues v = ReadAt(st.p, st.a, st.b, st.c, st.offset);
        const SnelliusSolution s = SolveSnellius(v);
        for (double SnelliusValues::*reading :
             {&SnelliusValues::readingA, &SnelliusValues::readingB, &SnelliusValues::readingC}) {
            SnelliusValues wrong = v;
            wrong.*reading += 0.01;  // a centigon: some centimetres at these distances
            const SnelliusSolution moved = SolveSnellius(wrong);
            EXPECT_GT(std::hypot(moved.north - s.north, moved.east - s.east), kMinShift);
            ExpectChecksAgree(moved, Scale(v));
        }
    }
}

TEST(Snellius, DegenerateGeometriesGetTheirOwnMessage) {
    const Point o = At(0, 0);
    const struct {
        const char* name;
        SnelliusValues values;
        Fault code;
        std::string message;
    } cases[] = {
        {"a and b the same point", ReadAt(o, At(800, 300), At(800, 300), At(-700, -400), 0),
         Fault::SameResectionPoints, std::string(kSameResectionPointsMessage)},
        {"La = Lb",
         [] {
             SnelliusValues v = WorkedExample();
             v.readingB = v.readingA;
             return v;
         }(),
         Fault::PointsInLine, std::string(kAlfaInLineMessage)},
        {"a and b opposite from p", ReadAt(o, At(1000, 0), At(-1000, 0), At(500, 700), 0),
         Fault::PointsInLine, std::string(kAlfaInLineMessage)},
        {"ALFA within 0.06 gon of 0",
         [] {
             SnelliusValues v = WorkedExample();
             v.readingB = v.readingA + 0.06;
             return v;
         }(),
         Fault::PointsInLine, std::string(kAlfaInLineMessage)},
        {"a and c in line from p", ReadAt(o, At(1000, 0), At(500, 700), At(-1000, 0), 0),
         Fault::PointsInLine, std::string(kBetaInLineMessage)},
        {"p on the circle through a, b, c",
         ReadAt(At(0, -1000), At(800, 600), At(-600, 800), At(-1000, 0), 30), Fault::DangerCircle,
         std::string(kDangerCircleMessage)},
        {"a due east of p", ReadAt(o, At(0, 1000), At(800, 300), At(-700, -400), 0),
         Fault::DueEastOrWest, DueEastOrWestMessage('a')},
        {"b due east of p", ReadAt(o, At(800, 300), At(0, 1000), At(-700, -400), 0),
         Fault::DueEastOrWest, DueEastOrWestMessage('b')},
        {"c due west of p", ReadAt(o, At(800, 300), At(-700, 400), At(0, -1000), 0),
         Fault::DueEastOrWest, DueEastOrWestMessage('c')},
        {"b and c opposite from p", ReadAt(o, At(1000, 500), At(500, 1000), At(-250, -500), 0),
         Fault::CheckPointsInLine, std::string(kCheckPointsInLineMessage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SolveSnellius(c.values);
            ADD_FAILURE() << "no failure";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_NE(DueEastOrWestMessage('b').find("punto b "), std::string::npos);
}

TEST(Snellius, JustOutsideTheLimitsItSolves) {
    // ALFA 0.07 gon from 0 (sine above 0.001): solved, and the checks agree.
    SnelliusValues v = WorkedExample();
    v.readingB = v.readingA + 0.07;
    ExpectChecksAgree(SolveSnellius(v), Scale(v));
    // A point 0.1 gon off due east of p.
    const SnelliusValues near = ReadAt(At(0, 0), At(1.745, 1000), At(800, 300), At(-700, -400), 0);
    const SnelliusSolution s = SolveSnellius(near);
    EXPECT_NEAR(s.north, 0, kNearAxisTol);
    EXPECT_NEAR(s.east, 0, kNearAxisTol);
}

TEST(Snellius, InputsAreConvertedInTheirOrder) {
    SnelliusInputs in{{"na", "ea", "la"}, {"nb", "eb", "lb"}, {"nc", "ec", "lc"}};
    const SnelliusInputs good{
        {"1200", "800", "399.5167"}, {"-100", "1100", "92.8401"}, {"-400", "-100", "207.4334"}};
    // East, then north of a, b, c; then the three readings.
    std::string* const order[] = {&in.a.east,    &in.a.north,   &in.b.east,
                                  &in.b.north,   &in.c.east,    &in.c.north,
                                  &in.a.reading, &in.b.reading, &in.c.reading};
    const std::string* const fixes[] = {&good.a.east,    &good.a.north,   &good.b.east,
                                        &good.b.north,   &good.c.east,    &good.c.north,
                                        &good.a.reading, &good.b.reading, &good.c.reading};
    const char* const captions[] = {"EST a",  "NORD a",    "EST b",     "NORD b",   "EST c",
                                    "NORD c", "LETTURA a", "LETTURA b", "LETTURA c"};
    for (size_t i = 0; i < std::size(order); ++i) {
        const std::string bad = *order[i];
        SCOPED_TRACE(bad);
        try {
            ComputeSnellius(in);
            ADD_FAILURE() << "no conversion error";
        } catch (const platform::ConversionError& e) {
            EXPECT_EQ(e.Text(), bad);
            EXPECT_EQ(std::string(e.what()),
                      "'" + bad + "' is not a valid floating point value (" + captions[i] + ")");
        }
        *order[i] = *fixes[i];
    }
    EXPECT_EQ(ComputeSnellius(in).north, "200.0007");
    // An empty input (a point not chosen) is a conversion error too.
    EXPECT_THROW(ComputeSnellius(SnelliusInputs{}), platform::ConversionError);
}

TEST(Snellius, SelectionFillsThePointFromTheLastMatchingRow) {
    const platform::TextGrid points = testsupport::KnownPointTable({
        {"A", "1", "2", "3", "4", "5"},
        {"B", "10", "20", "30", "40", "50"},
        {"A", "100", "200", "300", "400", "500"},
    });
    SnelliusInputs in;
    ASSERT_TRUE(SelectResectionPoint(points, "A", in.a));
    ASSERT_TRUE(SelectResectionPoint(points, "B", in.b));
    ASSERT_TRUE(SelectResectionPoint(points, "A", in.c));
    const struct {
        const char* name;
        const ResectionPointTexts& point;
        const char *north, *east, *reading;
    } expected[] = {
        {"a", in.a, "100", "200", "300"},
        {"b", in.b, "10", "20", "30"},
        {"c", in.c, "100", "200", "300"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.point.north, e.north);
        EXPECT_EQ(e.point.east, e.east);
        EXPECT_EQ(e.point.reading, e.reading);
    }
    // Typing a name letter by letter: the texts that match no row leave the inputs alone.
    for (const char* typed : {"", "b", "C", "B "}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(SelectResectionPoint(points, typed, in.b));
        EXPECT_EQ(in.b.north, "10");
        EXPECT_EQ(in.b.reading, "30");
    }
}

}  // namespace
}  // namespace ortix
