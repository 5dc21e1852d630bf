#include "ortix/adjustment/adjustment.h"

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/survey/myutil.h"
#include "ortix/survey/trig.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/adjustment/adjustment_network.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ortix {
namespace {

using testnet::Sight;
using testnet::Truth;

constexpr double kLengthTol = 1e-9;     // length units
constexpr double kAngleTolGon = 1e-9;   // gon
constexpr double kErrorTol = 1e-12;     // mean errors, length units
constexpr double kVarianceTol = 1e-15;  // length²

const Truth kStation{5123.4512, 2345.6809, 137.2466};

// Six known points around the station with a realistic mix of observations and errors of a few
// milligon and millimetres.
std::vector<Sight> MixedSights() {
    return {
        {"TRIG 12", 5612.734, 2801.115, true, false, true, 0.0012, 0, -0.004},
        {"CAMPANILE", 5980.218, 1710.442, true, true, false, -0.0009, 0.0007, 0},
        {"PILASTRO 3", 4788.903, 2905.337, true, false, true, 0.0004, 0, 0.003},
        {"SPIGOLO FABBR.", 4511.620, 1902.875, true, true, true, -0.0011, -0.0006, 0.002},
        {"CIPPO 7", 5350.077, 3411.290, true, false, false, 0.0008, 0, 0},
        {"VERTICE 21", 4402.518, 2889.964, false, true, true, 0, 0.0010, -0.005},
    };
}

platform::TextGrid Table(const std::vector<std::array<const char*, 6>>& rows) {
    platform::TextGrid t = NewKnownPointTable();
    t.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            t.SetCell(c, static_cast<int>(r) + 1, rows[r][static_cast<size_t>(c)]);
        }
    }
    return t;
}

// A display full of texts that no run writes, to see what a run touches.
AdjustmentTexts MarkedDisplay() {
    AdjustmentTexts d = NewAdjustmentTexts();
    for (platform::TextGrid* g : {&d.equations, &d.adjustedObservations}) {
        g->SetRowCount(4);
        for (int r = 1; r < 4; ++r) {
            g->FillRow(r, "old");
        }
    }
    for (std::string* s : {&d.points, &d.directions, &d.bearings, &d.sides, &d.north, &d.northError,
                           &d.east, &d.eastError, &d.unitError, &d.orientation, &d.covariance,
                           &d.axisBearing, &d.semiMajor, &d.semiMinor}) {
        *s = "old";
    }
    return d;
}

bool IsReset(const platform::TextGrid& g) {
    if (g.RowCount() != 2) {
        return false;
    }
    for (std::string_view cell : g.Row(1)) {
        if (cell != " ") {
            return false;
        }
    }
    return true;
}

std::string MessageOf(const platform::TextGrid& punoti, const std::string& xp,
                      const std::string& yp, AdjustmentTexts& d) {
    try {
        RunAdjustment(punoti, {"", xp, yp}, d);
    } catch (const platform::UserMessage& m) {
        return m.what();
    }
    return "";
}

TEST(RunAdjustment, GuardLeavesTheDisplayUntouched) {
    const auto three = Table({{"A", "1", "1", "10", "0", "0"},
                              {"B", "2", "1", "20", "0", "0"},
                              {"C", "1", "2", "30", "0", "0"}});
    const auto one = Table({{"A", "1", "1", "10", "0", "0"}});
    const auto two = Table({{"A", "1", "1", "10", "0", "0"}, {"B", "2", "1", "20", "0", "0"}});
    const auto none = Table({});
    const struct {
        const char* name;
        const platform::TextGrid& table;
        const char* xp;
        const char* yp;
        std::string message;
    } cases[] = {
        {"two rows", two, "0", "0",
         "Inserisci i dati per il calcolo!! Servono almeno tre punti noti: la tabella ne ha due."},
        {"one row", one, "0", "0",
         "Inserisci i dati per il calcolo!! Servono almeno tre punti noti: la tabella ne ha uno "
         "solo."},
        {"no row", none, "0", "0",
         "Inserisci i dati per il calcolo!! Servono almeno tre punti noti: la tabella \xE8 "
         "vuota."},
        {"empty north", three, "", "0", std::string(kMissingDataMessage)},
        {"empty east", three, "0", "", std::string(kMissingDataMessage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentTexts d = MarkedDisplay();
        EXPECT_EQ(MessageOf(c.table, c.xp, c.yp, d), c.message);
        EXPECT_EQ(d.equations.RowCount(), 4);
        EXPECT_EQ(d.adjustedObservations.Cell(0, 3), "old");
        EXPECT_EQ(d.points, "old");
        EXPECT_EQ(d.north, "old");
    }
}

// With too little to fix the point the message says what is missing: known points that carry
// observations, or observations for the unknowns (north, east and, with directions, the
// orientation). The counts show what the table holds; nothing else is shown.
TEST(RunAdjustment, TooLittleToFixThePointSaysWhatIsMissing) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 6>> rows;
        std::string message;
        Fault fault;
    } cases[] = {
        {"one known point observed",
         {{"TRIG 12", "100", "0", "10", "300", "100"},
          {"CAMPANILE", "0", "100", "0", "0", "0"},
          {"PILASTRO 3", "-100", "0", "0", "0", "0"}},
         "Servono almeno due punti noti con le loro osservazioni: solo TRIG 12 ne ha!!",
         Fault::MissingData},
        {"the one observed has no name",
         {{"A", "100", "0", "0", "0", "0"},
          {"", "0", "100", "10", "0", "0"},
          {"C", "-100", "0", "0", "0", "0"}},
         "Servono almeno due punti noti con le loro osservazioni: solo il punto della riga 2 ne "
         "ha!!",
         Fault::MissingData},
        {"no observation at all",
         {{"A", "100", "0", "0", "0", "0"},
          {"B", "0", "100", "0", "0", "0"},
          {"C", "-100", "0", "0", "0", "0"}},
         "Servono almeno due punti noti con le loro osservazioni: nessun punto noto ne ha!!",
         Fault::MissingData},
        {"two directions for three unknowns",
         {{"A", "100", "0", "10", "0", "0"},
          {"B", "0", "100", "110", "0", "0"},
          {"C", "-100", "0", "0", "0", "0"}},
         "Osservazioni insufficienti: 2 osservazioni per 3 incognite (nord, est e "
         "disorientamento); ne servono almeno 4!!",
         Fault::TooFewObservations},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentTexts d = MarkedDisplay();
        const platform::TextGrid table = Table(c.rows);
        EXPECT_EQ(MessageOf(table, "1", "2", d), c.message);
        EXPECT_EQ(d.points, platform::IntToStr(static_cast<long long>(c.rows.size())));
        EXPECT_TRUE(IsReset(d.equations));
        EXPECT_TRUE(IsReset(d.adjustedObservations));
        EXPECT_EQ(d.north, "");
        try {
            AdjustTable(table, {"S", "1", "2"});
            ADD_FAILURE() << "no failure";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.fault);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Two known points with a direction and a side each fix the point with one observation to
// spare: exact observations give the true point.
TEST(Adjust, TwoKnownPointsWithEnoughObservationsFixThePoint) {
    const std::vector<KnownPoint> points =
        testnet::Observe(kStation, {{"TRIG 12", 5612.734, 2801.115, true, false, true},
                                    {"CAMPANILE", 5980.218, 1710.442, true, false, true}});
    const Adjustment a = Adjust(points, kStation.north + 0.01, kStation.east - 0.01);
    EXPECT_EQ(a.f, 1);
    EXPECT_NEAR(a.north, kStation.north, 1e-4);
    EXPECT_NEAR(a.east, kStation.east, 1e-4);
}

// A text that is not a number, and a value no survey holds, both stop the run with a message
// naming the cell or field; nothing is shown as a result.
TEST(RunAdjustment, ConversionAndRangeErrorsStopAfterTheReset) {
    const std::vector<std::array<const char*, 6>> good = {{"A", "100", "0", "10", "0", "100"},
                                                          {"B", "0", "100", "120", "0", "100"},
                                                          {"C", "-100", "0", "210", "0", "0"}};
    const struct {
        const char* name;
        int row, col;
        const char* cell;
        const char* xp;
        const char* yp;
        bool countsShown;
        std::string message;
    } cases[] = {
        {"decimal comma in a direction", 2, 3, "12,5", "0", "0", false,
         "Errore di conversione Stringa!! (riga 2, colonna \"Dir. Int.\": '12,5')"},
        {"empty side", 3, 5, "", "0", "0", false,
         "Errore di conversione Stringa!! (riga 3, colonna \"Lato\": '')"},
        {"letters in a north", 1, 1, "N100", "0", "0", false,
         "Errore di conversione Stringa!! (riga 1, colonna \"X / N\": 'N100')"},
        {"blank provisional north", 0, 0, nullptr, "   ", "0", true,
         "Errore di conversione Stringa!! (Nord approssimato: '   ')"},
        {"text provisional east", 0, 0, nullptr, "0", "abc", true,
         "Errore di conversione Stringa!! (Est approssimato: 'abc')"},
        {"a direction of 4e12 gon", 2, 3, "4e12", "0", "0", false,
         "Valore fuori dai limiti nella riga 2, colonna \"Dir. Int.\" (4e12): gli angoli vanno da "
         "-400 a 800 gon!!"},
        {"a bearing of -400 gon", 1, 4, "-400", "0", "0", false,
         "Valore fuori dai limiti nella riga 1, colonna \"Anom. Est.\" (-400): gli angoli vanno "
         "da -400 a 800 gon!!"},
        {"a negative side", 3, 5, "-12.5", "0", "0", false,
         "Valore fuori dai limiti nella riga 3, colonna \"Lato\" (-12.5): un lato non pu\xF2 "
         "essere negativo!!"},
        {"a coordinate of 1e11", 1, 2, "1e11", "0", "0", false,
         "Valore fuori dai limiti nella riga 1, colonna \"Y / E\" (1e11): le coordinate non "
         "superano 10000000000 in valore assoluto!!"},
        {"a provisional north of 2e10", 0, 0, nullptr, "2e10", "0", true,
         "Valore fuori dai limiti: Nord approssimato (2e10): le coordinate non superano "
         "10000000000 in valore assoluto!!"},
        {"a side of 1e9", 1, 5, "1e9", "0", "0", false,
         "Valore fuori dai limiti nella riga 1, colonna \"Lato\" (1e9): un lato di un rilievo "
         "piano non supera 10000000!!"},
        {"a side of 1e308", 2, 5, "1e308", "0", "0", false,
         "Valore fuori dai limiti nella riga 2, colonna \"Lato\" (1e308): un lato di un "
         "rilievo piano non supera 10000000!!"},
        {"a known point 20000 km from the station", 2, 1, "2e7", "0", "0", true,
         "Valore fuori dai limiti nella riga 2, colonne \"X / N\" e \"Y / E\" ('B'): il punto "
         "dista 20000000 dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!"},
        {"a provisional point far from every known point", 0, 0, nullptr, "-29999900", "4e7", true,
         "Valore fuori dai limiti nella riga 1, colonne \"X / N\" e \"Y / E\" ('A'): il punto "
         "dista 50000000 dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextGrid t = Table(good);
        if (c.cell != nullptr) {
            t.SetCell(c.col, c.row, c.cell);
        }
        AdjustmentTexts d = MarkedDisplay();
        EXPECT_EQ(MessageOf(t, c.xp, c.yp, d), c.message);
        EXPECT_TRUE(IsReset(d.equations));
        EXPECT_TRUE(IsReset(d.adjustedObservations));
        for (const std::string* s :
             {&d.north, &d.northError, &d.east, &d.eastError, &d.orientation, &d.unitError}) {
            EXPECT_EQ(*s, "");
        }
        // The ellipse of an earlier run goes with the rest.
        EXPECT_EQ(d.covariance, "");
        EXPECT_EQ(d.semiMinor, "");
        if (c.countsShown) {
            EXPECT_EQ(d.points, "3");
            EXPECT_EQ(d.directions, "3");
            EXPECT_EQ(d.bearings, "0");
            EXPECT_EQ(d.sides, "2");
        } else {
            EXPECT_EQ(d.points, "old");
        }
    }
}

// The limit of a plane survey's lengths, on both sides: a side or a distance of exactly 10^7 is a
// survey, a millimetre more is not. Straight from the survey too (the side that no table cell
// named), where the row is named all the same.
TEST(CheckPlaneSurveyLengths, TheLimitIsTenThousandKilometres) {
    const struct {
        const char* name;
        std::vector<KnownPoint> rows;
        double north0, east0;
        bool refused;
        std::string message;
    } cases[] = {
        {"a side of exactly 10^7", {{"A", 100, 0, 0, 0, 1e7}}, 0, 0, false, ""},
        {"a side a millimetre longer",
         {{"A", 100, 0, 0, 0, 10}, {"B", 0, 100, 0, 0, 1e7 + 0.001}},
         0,
         0,
         true,
         "Valore fuori dai limiti nella riga 2, colonna \"Lato\" (10000000.001): un lato di un "
         "rilievo piano non supera 10000000!!"},
        {"a point exactly 10^7 away", {{"A", 1e7, 0, 10, 0, 0}}, 0, 0, false, ""},
        {"a point a millimetre farther",
         {{"A", 6e6, 8e6 + 0.001, 10, 0, 0}},
         0,
         0,
         true,
         "Valore fuori dai limiti nella riga 1, colonne \"X / N\" e \"Y / E\" ('A'): il punto "
         "dista 10000000.001 dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!"},
        {"the first in table order: a far point before a long side",
         {{"A", 1, 1, 0, 0, 5}, {"B", 2e7, 0, 0, 0, 5}, {"C", 1, 2, 0, 0, 2e7}},
         0,
         0,
         true,
         "Valore fuori dai limiti nella riga 2, colonne \"X / N\" e \"Y / E\" ('B'): il punto "
         "dista 20000000 dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Survey survey = SurveyOf(c.rows);
        if (!c.refused) {
            EXPECT_NO_THROW(CheckPlaneSurveyLengths(survey, c.north0, c.east0));
            continue;
        }
        try {
            CheckPlaneSurveyLengths(survey, c.north0, c.east0);
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::OutOfRange);
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // A cell of exactly 10^7 is read; one a millimetre longer is refused with its text.
    const auto table = [](const char* side) { return Table({{"A", "100", "0", "10", "0", side}}); };
    EXPECT_EQ(ReadKnownPointRows(table("10000000")).at(0).side, 1e7);
    try {
        ReadKnownPointRows(table("10000000.001"));
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::OutOfRange);
        EXPECT_EQ(std::string(e.what()),
                  "Valore fuori dai limiti nella riga 1, colonna \"Lato\" (10000000.001): un lato "
                  "di un rilievo piano non supera 10000000!!");
    }
}

TEST(RunAdjustment, CountsTreatEveryZeroAsMissing) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 6>> rows;
        const char* counts;  // n, ni, ne, nl
    } cases[] = {
        {"0.00, 0 and -0 are missing",
         {{"A", "100", "0", "10", "0.00", "100"},
          {"B", "0", "100", "0", "-0", "100"},
          {"C", "-100", "0", "-0", "190", "0"},
          {"D", "0", "-100", "310", "0", " 0 "}},
         "4212"},
        {"a row without observations counts in n only",
         {{"A", "100", "0", "10", "210", "100"},
          {"B", "0", "100", "110", "0", "100"},
          {"C", "-100", "0", "210", "0", "100"},
          {"E", "50", "50", "0.00", "0.00", "0.00"}},
         "4313"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentTexts d = NewAdjustmentTexts();
        MessageOf(Table(c.rows), "0.01", "0.02", d);
        EXPECT_EQ(d.points + d.directions + d.bearings + d.sides, c.counts);
    }
}

// Exact observations and a provisional point a few hundredths of a millimetre off: the single
// linearisation returns the truth, and the residuals vanish.
TEST(Adjust, ExactObservationsReturnTheTruth) {
    std::vector<Sight> sights = MixedSights();
    for (Sight& s : sights) {
        s.directionError = s.exteriorError = s.sideError = 0;
        s.direction = s.exterior = s.side = true;
    }
    const std::vector<KnownPoint> points = testnet::Observe(kStation, sights);
    const Adjustment a = Adjust(points, kStation.north + 3e-5, kStation.east - 2e-5);
    EXPECT_NEAR(a.north, kStation.north, kLengthTol);
    EXPECT_NEAR(a.east, kStation.east, kLengthTol);
    EXPECT_NEAR(a.z, kStation.orientation, kAngleTolGon);
    EXPECT_EQ(a.f, 6 + 6 + 6 - 3);
    EXPECT_LT(a.m0, 1e-8);
    EXPECT_LT(a.a, 1e-8);
    for (size_t i = 0; i < a.adjusted.size(); ++i) {
        SCOPED_TRACE(a.survey.points[i].name);
        EXPECT_NEAR(a.adjusted[i].directionDifference, 0, kAngleTolGon);
        EXPECT_NEAR(a.adjusted[i].bearingDifference, 0, kAngleTolGon);
        EXPECT_NEAR(a.adjusted[i].sideDifference, 0, kLengthTol);
    }
}

// The survey of many points around kStation, with small errors, as Survey numbers; names kept
// alive by `names`.
Survey LargeSurvey(int count, std::vector<std::string>& names) {
    names.clear();
    names.reserve(static_cast<size_t>(count));
    std::vector<Sight> sights;
    for (int i = 0; i < count; ++i) {
        names.push_back("P" + std::to_string(i));
        const double angle = 0.00123 * i;
        const double radius = 50 + (i % 17) * 23.0;
        const double error = ((i * 7919) % 13 - 6) * 1e-4;
        sights.push_back({names.back().c_str(), kStation.north + radius * std::cos(angle),
                          kStation.east + radius * std::sin(angle), i % 3 != 1, i % 4 != 0,
                          i % 5 != 2, error, -error, error * 3});
    }
    return SurveyOf(testnet::Observe(kStation, sights));
}

// Over 65536 points and twice as many observations, the sights and the adjusted observations are
// taken in blocks on several threads: every number is the one a single thread gives, bit for bit,
// and the point is the station the observations were made from.
TEST(Adjust, SeveralThreadsGiveTheNumbersOfOne) {
    std::vector<std::string> names;
    const Survey survey = LargeSurvey(70000, names);
    ASSERT_GT(survey.observations.size(), 2u * 65536);
    const double n0 = kStation.north + 0.02;
    const double e0 = kStation.east - 0.03;
    const Adjustment one = Adjust(survey, n0, e0, 1);
    EXPECT_NEAR(one.north, kStation.north, 1e-4);
    EXPECT_NEAR(one.east, kStation.east, 1e-4);
    for (const unsigned threads : {2u, 3u}) {
        SCOPED_TRACE(threads);
        const Adjustment many = Adjust(survey, n0, e0, threads);
        const auto bits = [](const auto& x) {
            std::vector<unsigned char> b(sizeof(x));
            std::memcpy(b.data(), &x, sizeof(x));
            return b;
        };
        for (const auto& [a, b] : {std::pair{one.north, many.north},
                                   {one.east, many.east},
                                   {one.z, many.z},
                                   {one.z0, many.z0},
                                   {one.sumV2, many.sumV2},
                                   {one.m0, many.m0},
                                   {one.men, many.men},
                                   {one.a, many.a},
                                   {one.normals.n1, many.normals.n1},
                                   {one.normals.n12, many.normals.n12}}) {
            EXPECT_EQ(bits(a), bits(b));
        }
        ASSERT_EQ(one.equations.size(), many.equations.size());
        EXPECT_EQ(std::memcmp(one.equations.data(), many.equations.data(),
                              one.equations.size() * sizeof(Equation)),
                  0);
        ASSERT_EQ(one.adjusted.size(), many.adjusted.size());
        EXPECT_EQ(std::memcmp(one.adjusted.data(), many.adjusted.data(),
                              one.adjusted.size() * sizeof(AdjustedSight)),
                  0);
    }
}

// P0 on two known points: a bearing and a side in the first block, a direction in the last. The
// direction is met first (directions before sides) on any count of threads.
TEST(SolveAdjustment, TheZeroDistanceNamedDoesNotDependOnTheThreads) {
    std::vector<std::string> names;
    Survey survey = LargeSurvey(70000, names);
    const double n0 = 1000.5;
    const double e0 = 2000.25;
    for (const size_t point : {size_t{10}, size_t{69990}}) {
        survey.points[point].north = n0;
        survey.points[point].east = e0;
    }
    // Point 10 carries a bearing and a side, point 69990 a direction (69990 % 3 != 1).
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        try {
            SolveAdjustment(survey, n0, e0, threads);
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::ZeroDistance);
            EXPECT_STREQ(e.what(),
                         "Il punto approssimato coincide con il punto noto P69990 (riga 69991): "
                         "distanza nulla!!");
        }
    }
}

// Bearings on the axes and sides of 100 are exact in binary, so every constant term is 0: m0 is
// exactly 0 and the ellipse takes its limit, a point; no residual row is listed.
TEST(RunAdjustment, ErrorFreeDataGiveAPointEllipse) {
    const auto t = Table({{"OVEST", "0", "-100", "0", "100", "100"},
                          {"NORD", "100", "0", "0", "200", "100"},
                          {"EST", "0", "100", "0", "300", "100"},
                          {"SUD", "-100", "0", "0", "0", "100"}});
    AdjustmentTexts d = NewAdjustmentTexts();
    RunAdjustment(t, {"", "0", "0"}, d);
    EXPECT_TRUE(IsReset(d.equations));
    EXPECT_EQ(d.north, "0.0000");
    EXPECT_EQ(d.east, "0.0000");
    EXPECT_EQ(d.unitError, "0.000000");
    EXPECT_EQ(d.northError, "0.00000");
    EXPECT_EQ(d.eastError, "0.00000");
    EXPECT_EQ(d.covariance, "0.00000000");
    EXPECT_EQ(d.axisBearing, "0.0000");
    EXPECT_EQ(d.semiMajor, "0.0000");
    EXPECT_EQ(d.semiMinor, "0.0000");
    EXPECT_EQ(d.orientation, "0.00000");
    ASSERT_EQ(d.adjustedObservations.RowCount(), 5);
    // NORD: a bearing of 200 read at the point reverses to 400, which is the bearing 0 of P ->
    // NORD.
    const std::array<std::string, 7> nord = {
        PadRight("NORD", 25, " "), "0.00000", "0.0000", "0.00000", "0.0000", "100.0000", "0.0000"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(d.adjustedObservations.Cell(c, 2), nord[static_cast<size_t>(c)]) << c;
    }
    EXPECT_EQ(d.adjustedObservations.Cell(3, 1), "300.00000");
}

// The elimination of the orientation by means against a solution that keeps it as a third
// unknown (or without it when there are no directions), on noisy observations as the table
// holds them.
TEST(Adjust, AgreesWithTheThreeUnknownSolution) {
    std::vector<Sight> mixed = MixedSights();
    std::vector<Sight> directionsOnly = mixed;
    std::vector<Sight> noDirections = mixed;
    std::vector<Sight> someDirections = mixed;
    for (size_t i = 0; i < mixed.size(); ++i) {
        Sight& d = directionsOnly[i];
        d.direction = true;
        d.directionError = d.directionError == 0 ? 0.0005 : d.directionError;
        d.exterior = d.side = false;
        Sight& n = noDirections[i];
        n.direction = false;
        n.exterior = n.exterior || i % 2 == 0;
        n.exteriorError = n.exteriorError == 0 ? -0.0004 : n.exteriorError;
        someDirections[i].direction = i < 2;
        someDirections[i].side = true;
    }
    const struct {
        const char* name;
        std::vector<Sight> sights;
        double north0, east0;
    } cases[] = {
        {"mixed", mixed, 5123.40, 2345.70},
        {"directions only", directionsOnly, 5123.47, 2345.66},
        {"no directions", noDirections, 5123.43, 2345.69},
        {"directions on two rows", someDirections, 5123.46, 2345.67},
        {"provisional point 2 m off", mixed, 5121.5, 2347.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KnownPoint> points =
            testnet::RoundedAsInTable(testnet::Observe(kStation, c.sights));
        const Adjustment a = Adjust(points, c.north0, c.east0);
        const testnet::Solution s = testnet::SolveWithOrientationUnknown(points, c.north0, c.east0);
        EXPECT_NEAR(a.north, s.north, kLengthTol);
        EXPECT_NEAR(a.east, s.east, kLengthTol);
        EXPECT_NEAR(a.z, s.orientation, kAngleTolGon);
        EXPECT_EQ(a.f, s.f);
        EXPECT_NEAR(a.m0, s.m0, kAngleTolGon);
        EXPECT_NEAR(a.mN, s.mN, kErrorTol);
        EXPECT_NEAR(a.mE, s.mE, kErrorTol);
        EXPECT_NEAR(a.men, s.men, kVarianceTol);
        // a lies along teta, b across it: the position variances in those two directions.
        EXPECT_NEAR(a.a * a.a, testnet::VarianceAlong(a.teta, s.mN, s.mE, s.men), kVarianceTol);
        EXPECT_NEAR(a.b * a.b, testnet::VarianceAlong(a.teta + 100, s.mN, s.mE, s.men),
                    kVarianceTol);
        EXPECT_GE(a.teta, -50);
        EXPECT_LE(a.teta, 50);
        EXPECT_EQ(a.a >= a.b, a.mN >= a.mE);
    }
}

// The same station with the orientation near 0 gon (orientation values and exterior bearings
// on both sides of 0/400) and turned a quarter circle away from it: the same adjustment.
TEST(Adjust, SameSolutionAcrossTheSeam) {
    const Truth seam{1000, 2000, 0.0004};
    const std::vector<Sight> sights = {
        // Just east and just west of due south: the bearings read there towards P lie just above
        // 0 and just below 400.
        {"S", 700, 1999.998, true, true, true, 0.0009, 0.0011, 0.003},
        {"SO", 650, 1999.99, true, true, false, -0.0006, -0.003, 0},
        // Due north: its reading lies just below 400, the others' orientation values above 0.
        {"N", 1400, 2000.001, true, false, true, -0.0012, 0, 0},
        {"E", 1000.3, 2350, true, false, true, 0.0007, 0, -0.002},
        {"O", 999.6, 1500, true, true, true, -0.0008, 0.0006, 0.004},
        {"NE", 1250, 2260, true, false, false, 0.0010, 0, 0},
    };
    const std::vector<KnownPoint> points = testnet::Observe(seam, sights);
    ASSERT_LT(points[0].exteriorBearing, 0.01);
    ASSERT_GT(points[1].exteriorBearing, 399.99);
    ASSERT_GT(points[2].direction, 399.9);

    // A quarter turn clockwise about the origin: north' = -east, east' = north; every bearing
    // grows by 100, the readings stay and the orientation grows by 100.
    std::vector<KnownPoint> turned = points;
    for (size_t i = 0; i < points.size(); ++i) {
        turned[i].north = -points[i].east;
        turned[i].east = points[i].north;
        if (points[i].exteriorBearing != 0) {
            turned[i].exteriorBearing = std::fmod(points[i].exteriorBearing + 100, 400);
        }
    }
    const double n0 = 1000.05;
    const double e0 = 1999.96;
    const Adjustment a = Adjust(points, n0, e0);
    const Adjustment b = Adjust(turned, -e0, n0);
    EXPECT_NEAR(b.north, -a.east, kLengthTol);
    EXPECT_NEAR(b.east, a.north, kLengthTol);
    EXPECT_NEAR(testnet::Wrap(b.z - a.z - 100), 0, kAngleTolGon);
    EXPECT_NEAR(a.m0, b.m0, kAngleTolGon);
    // And both are right: close to the truth, residuals of the size of the errors.
    EXPECT_NEAR(a.north, seam.north, 0.01);
    EXPECT_NEAR(a.east, seam.east, 0.01);
    EXPECT_NEAR(testnet::Wrap(a.z - seam.orientation), 0, 0.002);
    EXPECT_LT(a.m0, 0.002);
    for (size_t i = 0; i < a.adjusted.size(); ++i) {
        SCOPED_TRACE(a.survey.points[i].name);
        EXPECT_NEAR(a.adjusted[i].directionDifference, b.adjusted[i].directionDifference,
                    kAngleTolGon);
        EXPECT_NEAR(a.adjusted[i].bearingDifference, b.adjusted[i].bearingDifference, kAngleTolGon);
        EXPECT_LT(std::fabs(a.adjusted[i].directionDifference), 0.005);
        EXPECT_LT(std::fabs(a.adjusted[i].bearingDifference), 0.005);
    }
    const testnet::Solution s = testnet::SolveWithOrientationUnknown(points, n0, e0);
    EXPECT_NEAR(a.north, s.north, kLengthTol);
    EXPECT_NEAR(a.east, s.east, kLengthTol);
}

TEST(SolveAdjustment, EquationsOfOneRow) {
    // Q 100 due north of P0 with a side only: the bearing from Q to P0 is 200 gon.
    const std::vector<KnownPoint> points = {
        {"Q", 100, 0, 0, 0, 99.98},
        {"B", 0, 100, 100, 300, 0},
        {"C", -100, 0, 200, 0, 100},
    };
    const Adjustment a = SolveAdjustment(SurveyOf(points), 0, 0);
    // The observations point by point, each point's in the order direction, bearing, side.
    const struct {
        ObservationKind kind;
        int point;
    } order[] = {{ObservationKind::Side, 0},
                 {ObservationKind::Direction, 1},
                 {ObservationKind::Bearing, 1},
                 {ObservationKind::Direction, 2},
                 {ObservationKind::Side, 2}};
    ASSERT_EQ(a.survey.observations.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(a.survey.observations[i].kind, order[i].kind) << i;
        EXPECT_EQ(a.survey.observations[i].point, order[i].point) << i;
    }
    const Equation& q = a.equations[0];
    EXPECT_NEAR(q.a, -kGonPerRad / 100, 1e-15);
    EXPECT_NEAR(q.b, 0, 1e-15);
    EXPECT_NEAR(q.l, kGonPerRad * (100 - 99.98) / 100, 1e-13);
    // Only the directions are reduced by the means: B (due east) and C (due south) have the
    // unreduced a = rho/100 and 0.
    const double meanA = a.sumADir / 2;
    EXPECT_NEAR(meanA, kGonPerRad / 200, 1e-15);
    EXPECT_NEAR(a.equations[1].a + meanA, kGonPerRad * SinGon(100) / 100, 1e-15);
    EXPECT_NEAR(a.equations[1].a + a.equations[3].a, 0, 1e-15);
    // The bearing read at B towards P0 (bearing 300): a = -rho·sin(300)/100 = rho/100.
    EXPECT_NEAR(a.equations[2].a, kGonPerRad / 100, 1e-15);
}

TEST(ComputePrecision, DegreesOfFreedom) {
    const struct {
        const char* name;
        ObservationCounts counts;
        int f;
    } cases[] = {
        {"four directions", {4, 4, 0, 0}, 1},
        {"three directions and three sides", {3, 3, 0, 3}, 3},
        {"three exterior bearings", {3, 0, 3, 0}, 1},
        {"mixed", {6, 5, 3, 4}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Adjustment a;
        a.counts = c.counts;
        a.normals.n11 = a.normals.n22 = 1;
        ComputePrecision(a);
        EXPECT_EQ(a.f, c.f);
    }
}

TEST(ComputePrecision, EllipseLimitsWhereTheFormulasGiveZeroOverZero) {
    const struct {
        const char* name;
        double sumV2, n11, n12, n22;
        double teta, a, b;  // expected; a < 0 means: sqrt of the variance along teta
    } cases[] = {
        {"no residual: a point", 0, 4, 1, 2, 0, 0, 0},
        {"uncorrelated, mN > mE: axes on north and east", 2e-6, 1, 0, 4, 0, -1, -1},
        {"uncorrelated, mN < mE", 2e-6, 4, 0, 1, 0, -1, -1},
        {"uncorrelated and equal: a circle", 2e-6, 2, 0, 2, 0, -1, -1},
        {"equal, MEN < 0: the axis on -50", 2e-6, 2, 0.5, 2, -50, -1, -1},
        {"equal, MEN > 0: the axis on +50", 2e-6, 2, -0.5, 2, 50, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Adjustment adj;
        adj.counts = {4, 0, 2, 2};
        adj.sumV2 = c.sumV2;
        adj.normals.n11 = c.n11;
        adj.normals.n12 = c.n12;
        adj.normals.n22 = c.n22;
        ComputePrecision(adj);
        EXPECT_EQ(adj.teta, c.teta);
        const double along = std::sqrt(testnet::VarianceAlong(adj.teta, adj.mN, adj.mE, adj.men));
        const double across =
            std::sqrt(testnet::VarianceAlong(adj.teta + 100, adj.mN, adj.mE, adj.men));
        EXPECT_NEAR(adj.a, c.a < 0 ? along : c.a, 1e-15);
        EXPECT_NEAR(adj.b, c.b < 0 ? across : c.b, 1e-15);
        for (double v : {adj.m0, adj.mN, adj.mE, adj.men, adj.teta, adj.a, adj.b}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST(ComputeAdjustedObservations, DifferencesOfMeasuredAndAdjusted) {
    const struct {
        const char* name;
        double bearing, distance;  // of the known point from the adjusted P, z = 10
        double r, alpha, s;
        double t, interior, exterior, side;
    } cases[] = {
        {"exterior 350 reverses to 150", 150, 141.42, 0, 350.0003, 0, 140, 0, 0.0003, 0},
        {"exterior 200 reverses to 400, the bearing just above 0", 0.0003, 100, 0, 200, 0, 390.0003,
         0, -0.0003, 0},
        {"reading across the seam from its adjusted value", 10.0002, 100, 399.9995, 0, 0, 0.0002,
         -0.0007, 0, 0},
        {"side 0.01 longer", 100, 100, 90, 0, 100.01, 90, 0, 0, 0.01},
        {"no observation: zeros", 300, 100, 0, 0, 0, 290, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Adjustment adj;
        adj.z = 10;
        KnownPoint row;
        row.north = c.distance * CosGon(c.bearing);
        row.east = c.distance * SinGon(c.bearing);
        row.direction = c.r;
        row.exteriorBearing = c.alpha;
        row.side = c.s;
        adj.survey = SurveyOf(std::span<const KnownPoint>(&row, 1));
        ComputeAdjustedObservations(adj);
        const AdjustedSight& out = adj.adjusted[0];
        EXPECT_NEAR(out.bearing, c.bearing, kAngleTolGon);
        EXPECT_NEAR(out.reading, c.t, kAngleTolGon);
        EXPECT_NEAR(out.directionDifference, c.interior, kAngleTolGon);
        EXPECT_NEAR(out.bearingDifference, c.exterior, kAngleTolGon);
        EXPECT_NEAR(out.sideDifference, c.side, kLengthTol);
    }
}

TEST(RunAdjustment, DegenerateGeometryStopsWithAMessage) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 6>> rows;
        const char* xp;
        const char* yp;
        std::string message;
    } cases[] = {
        {"provisional point on a sighted point",
         {{"A", "100", "0", "10", "0", "0"},
          {"B", "5", "7", "0", "0", "12"},
          {"C", "-100", "0", "210", "0", "0"}},
         "5",
         "7",
         "Il punto approssimato coincide con il punto noto B (riga 2): distanza nulla!!"},
        {"the same, the point has no name",
         {{"A", "100", "0", "0", "10", "0"},
          {"B", "0", "100", "0", "0", "100"},
          {"", "0", "0", "0", "300", "0"}},
         "0",
         "0",
         "Il punto approssimato coincide con il punto noto della riga 3: distanza nulla!!"},
        {"a name of the table is quoted short and without its controls",
         {{"A", "100", "0", "10", "0", "0"},
          {"B\tWITH A TAB AND A NAME FAR LONGER THAN ANY POINT OF A SURVEY HAS, GOING ON", "5", "7",
           "0", "0", "12"},
          {"C", "-100", "0", "210", "0", "0"}},
         "5",
         "7",
         "Il punto approssimato coincide con il punto noto B?WITH A TAB AND A NAME FAR LONGER THAN "
         "ANY POINT OF A SURV\x85 (riga 2): distanza nulla!!"},
        {"a direction's zero distance is met before a side's",
         {{"A", "100", "0", "10", "0", "0"},
          {"B", "5", "7", "0", "0", "12"},
          {"C", "5", "7", "210", "0", "0"},
          {"D", "-100", "0", "300", "0", "0"}},
         "5",
         "7",
         "Il punto approssimato coincide con il punto noto C (riga 3): distanza nulla!!"},
        {"sides to one point only",
         {{"A", "100", "0", "0", "0", "99"},
          {"A", "100", "0", "0", "0", "100"},
          {"A", "100", "0", "0", "0", "101"}},
         "0",
         "0",
         std::string(kSingularMessage)},
        {"directions to points in line with P0",
         {{"A", "100", "100", "50", "0", "0"},
          {"B", "200", "200", "50.001", "0", "0"},
          {"C", "-100", "-100", "250", "0", "0"},
          {"D", "-300", "-300", "249.998", "0", "0"}},
         "0",
         "0",
         std::string(kSingularMessage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentTexts d = MarkedDisplay();
        EXPECT_EQ(MessageOf(Table(c.rows), c.xp, c.yp, d), c.message);
        // The run stopped before the matrix: the reset and the counts.
        EXPECT_TRUE(IsReset(d.equations));
        EXPECT_TRUE(IsReset(d.adjustedObservations));
        EXPECT_NE(d.points, "old");
        EXPECT_EQ(d.north, "");
        EXPECT_EQ(d.covariance, "");
    }
}

// Sides only, to points that all lie within 0.05 gon of one bearing from the station: the
// position across that bearing rests on tiny angles, and the normal matrix is close to singular
// (det about 1e-8 of N11·N22) but not singular. Exact sides from a provisional point a tenth of
// a millimetre off give the true point back.
TEST(SolveAdjustment, AWeakButSolvableGeometryIsNotTakenForSingular) {
    const Truth truth{1000, 1000, 0};
    std::vector<Sight> sights;
    const struct {
        const char* name;
        double bearing, distance;
    } spokes[] = {{"A", 50, 300}, {"B", 50.02, 500}, {"C", 50.05, 800}};
    for (const auto& spoke : spokes) {
        const double t = spoke.bearing / testnet::kRho;
        sights.push_back({spoke.name, truth.north + spoke.distance * std::cos(t),
                          truth.east + spoke.distance * std::sin(t), false, false, true});
    }
    const std::vector<KnownPoint> points = testnet::Observe(truth, sights);
    const Adjustment a = SolveAdjustment(SurveyOf(points), truth.north + 1e-4, truth.east - 1e-4);
    const double ratio = a.det / (a.normals.n11 * a.normals.n22);
    EXPECT_GT(ratio, 1e-10);
    EXPECT_LT(ratio, 1e-6);
    EXPECT_NEAR(a.north, truth.north, 1e-6);
    EXPECT_NEAR(a.east, truth.east, 1e-6);
}

// The linearisation's own error: tiny from a provisional point near the result, centimetres from
// one metres off, and tiny again from the adjusted point, which then is the true one.
TEST(EstimateLinearisationError, GrowsWithTheDistanceOfTheProvisionalPoint) {
    std::vector<Sight> sights = MixedSights();
    for (Sight& s : sights) {
        s.directionError = s.exteriorError = s.sideError = 0;
    }
    const std::vector<KnownPoint> points = testnet::Observe(kStation, sights);

    const Adjustment near = Adjust(points, kStation.north + 1e-4, kStation.east - 1e-4);
    const LinearisationError nearError = EstimateLinearisationError(near);
    EXPECT_LT(nearError.angleCc, 0.01);
    EXPECT_LT(nearError.lengthMm, 0.001);
    EXPECT_FALSE(ExceedsLinearisationLimits(nearError));

    const Adjustment far = Adjust(points, kStation.north + 6, kStation.east - 4);
    const LinearisationError farError = EstimateLinearisationError(far);
    EXPECT_TRUE(ExceedsLinearisationLimits(farError));
    // The point itself is off by as much as the estimate says, in the same unit: millimetres.
    const double offMm = std::hypot(far.north - kStation.north, far.east - kStation.east) * 1000;
    EXPECT_GT(offMm, 1);
    EXPECT_GT(farError.lengthMm, 1);
    EXPECT_GT(farError.angleCc, 1);

    const Adjustment again = Adjust(points, far.north, far.east);
    EXPECT_FALSE(ExceedsLinearisationLimits(EstimateLinearisationError(again)));
    EXPECT_NEAR(again.north, kStation.north, 1e-4);
    EXPECT_NEAR(again.east, kStation.east, 1e-4);
}

TEST(RunAdjustment, NoRedundancyStopsAfterTheMatrix) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 6>> rows;
    } cases[] = {
        {"three directions",
         {{"A", "100", "0", "10.0", "0", "0"},
          {"B", "0", "100", "110.003", "0", "0"},
          {"C", "-70", "-70", "260.01", "0", "0"}}},
        {"one direction and two other observations",
         {{"A", "100", "0", "10", "0", "0"},
          {"B", "0", "100", "0", "300.01", "0"},
          {"C", "-70", "-70", "0", "0", "99.2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TextGrid t = Table(c.rows);
        AdjustmentTexts d = MarkedDisplay();
        EXPECT_EQ(MessageOf(t, "0.3", "-0.2", d), kNoRedundancyMessage);
        const Adjustment a = SolveAdjustment(ReadSurvey(t), 0.3, -0.2);
        int listed = 0;
        for (const Equation& e : a.equations) {
            listed += e.v != 0 ? 1 : 0;
        }
        EXPECT_EQ(d.equations.RowCount(), listed > 0 ? listed + 1 : 2);
        EXPECT_TRUE(IsReset(d.adjustedObservations));
        EXPECT_EQ(d.points, "3");
        EXPECT_EQ(d.north, "");
        EXPECT_EQ(d.covariance, "");
    }
}

TEST(RunAdjustment, MatrixAndResultRows) {
    // Directions to all three, sides to two, an exterior bearing to none.
    const std::vector<KnownPoint> points = testnet::RoundedAsInTable(testnet::Observe(
        kStation,
        {{"TRIG 12", 5612.734, 2801.115, true, false, true, 0.0012, 0, -0.004},
         {"UN NOME DI PIU DI VENTICINQUE", 5980.218, 1710.442, true, false, false, -0.0009, 0, 0},
         {"PILASTRO 3", 4788.903, 2905.337, true, false, true, 0.0004, 0, 0.003},
         {"PALO", 4600.5, 2200.1, false, false, false}}));
    AdjustmentTexts d = NewAdjustmentTexts();
    RunAdjustment(testnet::ToTable(points), {"", "5123.40", "2345.70"}, d);
    const Adjustment a = Adjust(points, 5123.40, 2345.70);

    ASSERT_EQ(d.equations.RowCount(), 6);
    // The observations in list order: TRIG 12 direction and side, the long name's direction,
    // PILASTRO 3 direction and side. The page lists the directions first, then the sides.
    const char* kinds[] = {"Dir. Int. ", "Dir. Int. ", "Dir. Int. ", "lati Mis. ", "lati Mis. "};
    const size_t sources[] = {0, 2, 3, 1, 4};
    const platform::FloatFormat f4("0.0000");
    const platform::FloatFormat f5("0.00000");
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const size_t i = sources[r - 1];
        const Observation& obs = a.survey.observations[i];
        const Equation& e = a.equations[i];
        const bool side = r > 3;
        EXPECT_EQ(obs.kind, side ? ObservationKind::Side : ObservationKind::Direction);
        EXPECT_EQ(d.equations.Cell(0, r),
                  PadRight(a.survey.points[static_cast<size_t>(obs.point)].name, 25, " "));
        EXPECT_EQ(d.equations.Cell(1, r), kinds[r - 1]);
        EXPECT_EQ(d.equations.Cell(2, r), f4(e.a));
        EXPECT_EQ(d.equations.Cell(3, r), f4(e.b));
        EXPECT_EQ(d.equations.Cell(4, r), f4(e.l));
        EXPECT_EQ(d.equations.Cell(5, r), f4(e.v));
        // The linear residual v·s/rho only on side rows; the first row keeps the blank of the
        // reset.
        EXPECT_EQ(d.equations.Cell(6, r), side     ? f4(e.v * obs.value / kGonPerRad)
                                          : r == 1 ? " "
                                                   : "");
    }
    EXPECT_EQ(d.equations.Cell(0, 1), PadRight("TRIG 12", 25, " "));
    EXPECT_EQ(d.equations.Cell(0, 2), "UN NOME DI PIU DI VENTICINQUE");

    ASSERT_EQ(d.adjustedObservations.RowCount(), 5);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const AdjustedSight& row = a.adjusted[static_cast<size_t>(r - 1)];
        EXPECT_EQ(d.adjustedObservations.Cell(1, r), f5(row.reading));
        EXPECT_EQ(d.adjustedObservations.Cell(2, r), f4(row.directionDifference));
        EXPECT_EQ(d.adjustedObservations.Cell(3, r), f5(row.bearing));
        EXPECT_EQ(d.adjustedObservations.Cell(4, r), "0.0000");  // no exterior bearing anywhere
        EXPECT_EQ(d.adjustedObservations.Cell(5, r), f4(row.distance));
        EXPECT_EQ(d.adjustedObservations.Cell(6, r), f4(row.sideDifference));
    }
    // The point without observations still has its adjusted bearing and distance.
    EXPECT_EQ(d.adjustedObservations.Cell(2, 4), "0.0000");
    EXPECT_EQ(d.adjustedObservations.Cell(6, 4), "0.0000");
    EXPECT_NE(d.adjustedObservations.Cell(5, 4), "0.0000");

    EXPECT_EQ(d.points, "4");
    EXPECT_EQ(d.directions, "3");
    EXPECT_EQ(d.bearings, "0");
    EXPECT_EQ(d.sides, "2");
    EXPECT_EQ(d.north, f4(a.north));
    EXPECT_EQ(d.east, f4(a.east));
    EXPECT_EQ(d.northError, f5(a.mN));
    EXPECT_EQ(d.eastError, f5(a.mE));
    EXPECT_EQ(d.unitError, platform::FormatFloat("0.000000", a.m0));
    EXPECT_EQ(d.orientation, f5(a.z));
    EXPECT_EQ(d.covariance, platform::FormatFloat("0.00000000", a.men));
    EXPECT_EQ(d.axisBearing, f4(a.teta));
    EXPECT_EQ(d.semiMajor, f4(a.a));
    EXPECT_EQ(d.semiMinor, f4(a.b));

    // A second run on a shorter table leaves nothing of the first.
    const auto shorter = Table({{"OVEST", "0", "-100", "0", "100", "100.01"},
                                {"NORD", "100", "0", "0", "200", "100"},
                                {"EST", "0", "100", "0", "300", "100"}});
    RunAdjustment(shorter, {"", "0", "0"}, d);
    EXPECT_EQ(d.adjustedObservations.RowCount(), 4);
    EXPECT_EQ(d.orientation, "0.00000");  // no direction: the fixed text
    for (int r = 1; r < d.equations.RowCount(); ++r) {
        EXPECT_NE(d.equations.Cell(1, r), "Dir. Int. ") << r;
        EXPECT_NE(d.equations.Cell(0, r), PadRight("TRIG 12", 25, " ")) << r;
    }
}

// The grids of a run are written over the rows of the run before: what a run shows must not
// depend on what the display held.
TEST(RunAdjustment, ADisplayReusedShowsWhatAFreshOneShows) {
    const platform::TextGrid mixed = testnet::ToTable(testnet::Observe(kStation, MixedSights()));
    const auto sidesAndBearings = Table({{"OVEST", "0", "-100", "0", "100.002", "100.01"},
                                         {"NORD", "100", "0", "0", "200", "99.995"},
                                         {"EST", "0", "100", "0", "299.999", "100"},
                                         {"SUD", "-100", "0", "0", "0", "100.004"}});
    platform::TextGrid badCell = mixed;
    badCell.SetCell(2, 4, "x");
    const auto noRedundancy = Table({{"A", "100", "0", "10.0", "0", "0"},
                                     {"B", "0", "100", "110.003", "0", "0"},
                                     {"C", "-70", "-70", "260.01", "0", "0"}});
    const struct {
        const char* name;
        const platform::TextGrid& first;
        const platform::TextGrid& second;
    } cases[] = {
        {"side rows before, direction rows now", sidesAndBearings, mixed},
        {"longer before", mixed, sidesAndBearings},
        {"a bad cell now", mixed, badCell},
        {"no degree of freedom now", mixed, noRedundancy},
        {"the same twice", mixed, mixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentTexts reused = NewAdjustmentTexts();
        MessageOf(c.first, "5123.40", "2345.70", reused);
        AdjustmentTexts fresh = NewAdjustmentTexts();
        const std::string message = MessageOf(c.second, "0.2", "0.1", fresh);
        EXPECT_EQ(MessageOf(c.second, "0.2", "0.1", reused), message);
        for (const auto& grids :
             {std::pair{&reused.equations, &fresh.equations},
              std::pair{&reused.adjustedObservations, &fresh.adjustedObservations}}) {
            ASSERT_EQ(grids.first->RowCount(), grids.second->RowCount());
            for (int r = 0; r < grids.first->RowCount(); ++r) {
                for (int col = 0; col < 7; ++col) {
                    EXPECT_EQ(grids.first->Cell(col, r), grids.second->Cell(col, r))
                        << col << "," << r;
                }
            }
        }
        if (message.empty()) {
            EXPECT_EQ(reused.north, fresh.north);
            EXPECT_EQ(reused.northError, fresh.northError);
            EXPECT_EQ(reused.orientation, fresh.orientation);
            EXPECT_EQ(reused.semiMajor, fresh.semiMajor);
        }
    }
}

TEST(RunAdjustment, TheWindowTitlesAreNeverTouched) {
    AdjustmentTexts d = NewAdjustmentTexts();
    const auto t = testnet::ToTable(testnet::Observe(kStation, MixedSights()));
    RunAdjustment(t, {"", "5123.40", "2345.70"}, d);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(d.equations.Cell(c, 0), kEquationTitles[static_cast<size_t>(c)]);
        EXPECT_EQ(d.adjustedObservations.Cell(c, 0),
                  kAdjustedObservationTitles[static_cast<size_t>(c)]);
    }
    // Running twice on the same input gives the same display.
    AdjustmentTexts again = d;
    RunAdjustment(t, {"", "5123.40", "2345.70"}, again);
    EXPECT_EQ(again.equations.RowCount(), d.equations.RowCount());
    EXPECT_EQ(again.adjustedObservations.Cell(3, 6), d.adjustedObservations.Cell(3, 6));
    EXPECT_EQ(again.north, d.north);
    EXPECT_EQ(again.semiMajor, d.semiMajor);
}

}  // namespace
}  // namespace ortix
