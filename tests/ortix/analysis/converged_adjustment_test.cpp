#include "ortix/analysis/converged_adjustment.h"

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/adjustment/adjustment_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ortix {
namespace {

using testnet::Sight;
using testnet::Truth;

constexpr double kPositionTol = 1e-4;  // m: the runs stop below a move of 0.1 mm

const Truth kStation{5123.4512, 2345.6809, 137.2466};

// The example station's known points with its kinds of observation, a few milligon and
// millimetres of error on each. From kilometres off, plain repetition of the page's run creeps
// towards a false point about 1.5 km from this station, or jumps between two points 270 m apart.
std::vector<KnownPoint> ExampleStation() {
    const std::vector<Sight> sights = {
        {"TRIG 12", 5612.734, 2801.115, true, false, true, 0.0012, 0, -0.004},
        {"CAMPANILE", 5980.218, 1710.442, true, true, false, -0.0009, 0.0007, 0},
        {"PILASTRO 3", 4788.903, 2905.337, true, false, true, 0.0004, 0, 0.003},
        {"SPIGOLO FABBR.", 4511.620, 1902.875, true, true, true, -0.0011, -0.0006, 0.002},
        {"CIPPO 7", 5350.077, 3411.290, true, false, false, 0.0008, 0, 0},
        {"VERTICE 21", 4402.518, 2889.964, false, true, true, 0, 0.0010, -0.005},
    };
    return testnet::RoundedAsInTable(testnet::Observe(kStation, sights));
}

// The least-squares point of the page's weighting, found apart: the independent solution with
// the orientation as a third unknown, linearised again and again from the true station.
testnet::Solution IndependentSolution(const std::vector<KnownPoint>& points) {
    testnet::Solution s{kStation.north, kStation.east, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        s = testnet::SolveWithOrientationUnknown(points, s.north, s.east);
    }
    return s;
}

StationInput StationAt(double north, double east) {
    return {"100", platform::FormatFloat("0.0000", north), platform::FormatFloat("0.0000", east)};
}

TEST(AdjustUntilConverged, FindsTheStationFromKilometresOffInEveryDirection) {
    const std::vector<KnownPoint> points = ExampleStation();
    const Survey survey = SurveyOf(points);
    const testnet::Solution truth = IndependentSolution(points);
    for (const double km : {1.0, 3.0, 10.0}) {
        for (int octant = 0; octant < 8; ++octant) {
            const double bearing = octant * 50.0;
            SCOPED_TRACE(platform::FormatFloat("0", km) + " km at " +
                         platform::FormatFloat("0", bearing) + " gon");
            const double t = bearing / testnet::kRho;
            const StationInput from = StationAt(kStation.north + km * 1000 * std::cos(t),
                                                kStation.east + km * 1000 * std::sin(t));
            const ConvergedAdjustment c = AdjustUntilConverged(survey, from);
            EXPECT_NEAR(c.adjustment.north, truth.north, kPositionTol);
            EXPECT_NEAR(c.adjustment.east, truth.east, kPositionTol);
            EXPECT_LE(c.runs, kMaxAdjustmentRuns);
            // The report's provisional point is that of the last run, written as a field.
            EXPECT_EQ(c.station.north, platform::FormatFloat("0.0000", c.adjustment.north0));
            EXPECT_EQ(c.station.east, platform::FormatFloat("0.0000", c.adjustment.east0));
            EXPECT_LT(std::hypot(c.adjustment.north - c.adjustment.north0,
                                 c.adjustment.east - c.adjustment.east0),
                      kConvergedMove);
            EXPECT_EQ(c.station.name, "100");
        }
    }
}

// A provisional point close to the result needs no analysis: the page's runs settle at once, and
// the last run starts from the point the previous one adjusted.
TEST(AdjustUntilConverged, ANearPointRepeatsThePagesRun) {
    const std::vector<KnownPoint> points = ExampleStation();
    const Survey survey = SurveyOf(points);
    const testnet::Solution truth = IndependentSolution(points);

    const ConvergedAdjustment settled =
        AdjustUntilConverged(survey, StationAt(truth.north + 0.00002, truth.east - 0.00003));
    EXPECT_EQ(settled.runs, 1);
    EXPECT_FALSE(settled.fromAnalysis);

    const StationInput near = StationAt(kStation.north + 0.05, kStation.east - 0.04);
    const ConvergedAdjustment c = AdjustUntilConverged(survey, near);
    EXPECT_EQ(c.runs, 2);
    const Adjustment first = AdjustSurvey(survey, near);
    EXPECT_EQ(c.station.north, platform::FormatFloat("0.0000", first.north));
    EXPECT_EQ(c.station.east, platform::FormatFloat("0.0000", first.east));
    EXPECT_NEAR(c.adjustment.north, truth.north, kPositionTol);
}

// Four corners of a square all read in one direction: no point sees them so, the fit lies
// farther the farther the point goes, and the runs never settle.
const char* const kNoPointFits =
    "S,50,50\r\nA,0,0,10,0,0\r\nB,100,0,10,0,0\r\nC,100,100,10,0,0\r\nD,0,100,10,0,0\r\n";

TEST(AdjustUntilConverged, ReadingsThatNoPointFitsStopWithAMessage) {
    StationInput station;
    const Survey survey = ParseKnownPointsSurvey(kNoPointFits, station);
    try {
        AdjustUntilConverged(survey, station);
        ADD_FAILURE() << "converged";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::NoConvergence);
        EXPECT_EQ(
            std::string(e.what()).rfind(
                "La compensazione non converge: dopo 20 calcoli il punto si sposta ancora di ", 0),
            0u)
            << e.what();
    }
    EXPECT_EQ(NotConvergedMessage(20, 1.41748),
              "La compensazione non converge: dopo 20 calcoli il punto si sposta ancora di "
              "1.4175!! Controlla le coordinate approssimate.");
}

// The page's form: the station's fields and the texts become those of the last run; a failure
// leaves both as they were.
TEST(RunAdjustmentUntilConverged, ThePageShowsTheLastRunOrKeepsWhatItShowed) {
    const std::vector<KnownPoint> points = ExampleStation();
    const platform::TextGrid table = testnet::ToTable(points);
    const testnet::Solution truth = IndependentSolution(points);
    StationInput station = StationAt(kStation.north + 3000, kStation.east - 3000);
    AdjustmentTexts texts = NewAdjustmentTexts();
    const int runs = RunAdjustmentUntilConverged(table, station, texts);
    EXPECT_GE(runs, 2);
    EXPECT_LE(runs, kMaxAdjustmentRuns);
    EXPECT_NEAR(platform::StrToFloat(texts.north), truth.north, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(texts.east), truth.east, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(station.north), truth.north, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(station.east), truth.east, kPositionTol);
    EXPECT_EQ(texts.directions, "5");
    EXPECT_GT(texts.equations.RowCount(), 2);

    StationInput failing;
    platform::TextGrid squareTable = NewKnownPointTable();
    ParseKnownPoints(kNoPointFits, failing, squareTable);
    const StationInput before = failing;
    const AdjustmentTexts shown = texts;
    EXPECT_THROW(RunAdjustmentUntilConverged(squareTable, failing, texts), SurveyError);
    EXPECT_EQ(failing.north, before.north);
    EXPECT_EQ(failing.east, before.east);
    EXPECT_EQ(texts.north, shown.north);
    EXPECT_EQ(texts.equations.RowCount(), shown.equations.RowCount());
    EXPECT_EQ(texts.equations.Cell(0, 1), shown.equations.Cell(0, 1));
}

}  // namespace
}  // namespace ortix
