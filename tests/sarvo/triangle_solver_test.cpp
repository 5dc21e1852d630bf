/*
 * Exercises the triangle solver through a stub view that records what it does. Each case loads the
 * six boxes: sides 1-3 in boxes 0-2 and angles in gon (200 to a straight angle) in 3-5. It runs
 * CalcolaTriangolo and checks the box texts, which boxes were written and in what order, the
 * results text, the drawing count and the number of solutions. Expected values come from hand
 * computation, from the laws of cosines and sines, or from three-decimal formatting done apart
 * from the solver. The two-triangle case is followed through CalcolaSoluzione. Bad data must leave
 * the boxes, results and the solver's Program values as they were.
 */
#include "sarvo/triangle_solver.h"

#include "platform/errors.h"
#include "sarvo/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sarvo {
namespace {

using platform::UserMessage;
using Texts = std::array<std::string, kBoxCount>;

// The examples' values are given to four decimals.
constexpr double kFourDecimalsTol = 5e-5;
// Angles computed in full precision are compared to 1e-9 gon; lengths are compared relative to
// their own size.
constexpr double kAngleTolGon = 1e-9;
constexpr double kLengthRelTol = 1e-12;
constexpr double kPi = 3.141592653589793;

// The six boxes and the results box as a window lends them, with a record of the writes.
class Boxes : public TriangleView {
  public:
    Texts box;
    std::string results;
    std::vector<int> written;  // box indices, in the order of the writes
    // Counts DrawSolvedTriangle calls, one per computation that succeeds.
    int drawings = 0;

    // Clearing the record along with the texts lets one stub serve a second computation that is
    // checked on its own.
    void Reset(const Texts& texts) {
        box = texts;
        results.clear();
        written.clear();
        drawings = 0;
    }
    std::string BoxText(int index) const override { return box.at(static_cast<size_t>(index)); }
    void SetBoxText(int index, const std::string& text) override {
        box.at(static_cast<size_t>(index)) = text;
        written.push_back(index);
    }
    void SetResultsText(const std::string& text) override { results = text; }
    void ShowSolutions(int count, int shownSolution) override { shown = {count, shownSolution}; }
    void DrawSolvedTriangle() override { ++drawings; }
    std::pair<int, int> shown{0, 0};  // the last ShowSolutions
};

// The message the computation stops on, or an empty text when it does not throw one.
UserMessage MessageOf(TriangleSolver& solver) {
    try {
        solver.CalcolaTriangolo();
    } catch (const UserMessage& m) {
        return m;
    }
    return UserMessage("");
}

// A length as the results write it: three decimals, by an independent path.
std::string FormatTest(double x) {
    char text[64];
    // Fixed format with precision 3 rounds to three decimals, e.g. 2.4 gives "2.400"; the result
    // does not depend on how the solver formats numbers.
    const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 3);
    return std::string(text, end.ptr);
}

// Heights are twice the area over each base: 12/3 = 4, 12/4 = 3, 12/5 = 2.4. The inradius is 6/6 =
// 1 and the circumradius is half the hypotenuse, 2.5. Lines end in CR LF, with none after the
// last.
const char* const k345Results =
    "Area = 6.000\r\n"
    "Base1 = 3.000 Altezza1 = 4.000\r\n"
    "Base2 = 4.000 Altezza2 = 3.000\r\n"
    "Base3 = 5.000 Altezza3 = 2.400\r\n"
    "Raggio Cerchio Inscritto = 1.000\r\n"
    "Raggio Cerchio Circoscritto = 2.500";

// Computed boxes show a leading space (" 5", " 100") while given boxes keep the user's text. For
// example, angle 1 of the 3-4-5 triangle is asin(3/5) = 0.6435 rad × 200/π ≈ 40.9666 gon.
TEST(TriangleSolver, HandComputedExamples) {
    // A box either holds exactly `text`, or (text null) a number within four decimals of value.
    struct Box {
        const char* text;
        double value;
    };
    auto T = [](const char* text) { return Box{text, 0}; };
    auto V = [](double value) { return Box{nullptr, value}; };
    struct Row {
        const char* name;
        Texts input;
        std::array<Box, kBoxCount> expected;
        std::vector<int> written;
        const char* results;  // null: not checked here
    };
    // The written lists show what counts as given. With angle 3 given, it is rewritten too (boxes
    // 2 to 5). With angles 1 and 2 given, angle 1 is rewritten and box 5 stays empty. A negative
    // side is written over like a missing one. "5abc" is never written, yet the results are those
    // of 3, 4, 5.
    const Row rows[] = {
        {"sides 3, 4, 5",
         {"3", "4", "5", "", "", ""},
         {T("3"), T("4"), T("5"), V(40.9666), V(59.0334), T(" 100")},
         {3, 4, 5},
         k345Results},
        {"sides 3, 4 and angle 3 = 100",
         {"3", "4", "", "", "", "100"},
         {T("3"), T("4"), T(" 5"), V(40.9666), V(59.0334), T(" 100")},
         {2, 3, 4, 5},
         k345Results},
        {"side 1 = 10, angles 2 = 50, 3 = 70",
         {"10", "", "", "", "50", "70"},
         {T("10"), V(7.4350), V(9.3686), T(" 80"), T("50"), T("70")},
         {1, 2, 3},
         nullptr},
        {"side 1 = 10, angles 1 = 80, 2 = 50: angle 3 used, its box left empty",
         {"10", "", "", "80", "50", ""},
         {T("10"), V(7.4350), V(9.3686), T(" 80"), T("50"), T("")},
         {1, 2, 3},
         nullptr},
        {"sides 5, 4 and angle 1 = 60",
         {"5", "4", "", "60", "", ""},
         {T("5"), T("4"), V(6.1627), T(" 60"), V(44.8132), V(95.1868)},
         {2, 3, 4, 5},
         nullptr},
        {"a negative side counts as filled but is computed",
         {"3", "4", "-5", "", "", "100"},
         {T("3"), T("4"), T(" 5"), V(40.9666), V(59.0334), T(" 100")},
         {2, 3, 4, 5},
         k345Results},
        {"12abc is not filled but has the value 12",
         {"3", "4", "5abc", "", "", "100"},
         {T("3"), T("4"), T("5abc"), V(40.9666), V(59.0334), T(" 100")},
         {3, 4, 5},
         k345Results},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Boxes boxes;
        boxes.Reset(row.input);
        TriangleSolver solver(boxes);
        solver.CalcolaTriangolo();
        for (size_t i = 0; i < row.expected.size(); ++i) {
            SCOPED_TRACE(i);
            // A null text means the box is read back through LeadingNumber and checked to four
            // decimals.
            if (row.expected[i].text != nullptr) {
                EXPECT_EQ(boxes.box[i], row.expected[i].text);
            } else {
                EXPECT_NEAR(LeadingNumber(boxes.box[i]), row.expected[i].value, kFourDecimalsTol);
            }
        }
        // The order of the writes must match exactly, not just the set of boxes.
        EXPECT_EQ(boxes.written, row.written);
        if (row.results != nullptr) {
            EXPECT_EQ(boxes.results, row.results);
        }
        EXPECT_EQ(boxes.drawings, 1);
    }
}

// Angles 2 and 3 given, or angles 1 and 2 given, yield the same results and first four boxes. The
// completed angle 3 (200 - 80 - 50 = 70) is held in Gamma while box 5 stays empty.
TEST(TriangleSolver, CompletedAngleSolvesAsTheGivenOne) {
    Boxes given;
    given.Reset({"10", "", "", "", "50", "70"});
    TriangleSolver a(given);
    a.CalcolaTriangolo();
    Boxes completed;
    completed.Reset({"10", "", "", "80", "50", ""});
    TriangleSolver b(completed);
    b.CalcolaTriangolo();
    EXPECT_EQ(completed.results, given.results);
    EXPECT_TRUE(std::equal(given.box.begin(), given.box.begin() + 4, completed.box.begin()));
    EXPECT_EQ(b.Gamma, 70);
    EXPECT_EQ(completed.box[5], "");
}

// The conversion constants are set at construction and compared bit for bit: 0.015707963267948967
// = π/200 and 63.66197723675813 = 200/π. After sides 3, 4, 5 the semiperimeter is 12/2 = 6, the
// area 6 and the inradius 1.
TEST(TriangleSolver, KeepsTheProgramValuesOfItsLastResults) {
    Boxes boxes;
    boxes.Reset({"3", "4", "5", "", "", ""});
    TriangleSolver solver(boxes);
    EXPECT_EQ(solver.Program.RadPerGon, 0.015707963267948967);
    EXPECT_EQ(solver.Program.GonPerRad, 63.66197723675813);
    EXPECT_EQ(solver.Program.PiGreco, kPi);
    solver.CalcolaTriangolo();
    EXPECT_EQ(solver.Program.SemiPerimetro, 6);
    EXPECT_NEAR(solver.Program.AreaTriangolo, 6, 1e-14);
    EXPECT_NEAR(solver.Program.RaggioInscritto, 1, 1e-14);
}

// With all six boxes filled the three sides win: the changed angle 1 is overwritten, only boxes
// 3-5 are written, and every box returns to its earlier text.
TEST(TriangleSolver, ASolvedTriangleIsRecomputedFromItsSides) {
    Boxes boxes;
    boxes.Reset({"3", "4", "", "", "", "100"});
    TriangleSolver solver(boxes);
    solver.CalcolaTriangolo();
    const Texts solved = boxes.box;
    boxes.box[3] = "10";  // the user changes angle 1
    boxes.written.clear();
    solver.CalcolaTriangolo();
    EXPECT_EQ(boxes.box, solved);
    EXPECT_EQ(boxes.written, (std::vector<int>{3, 4, 5}));
}

// Every set of three elements with a side, from two triangles with their elements computed by
// the law of cosines: the longest side is side 1 in one, side 3 in the other, so the angle
// opposite the shorter of two given sides (two triangles, one or none) shows in every pair.
TEST(TriangleSolver, EveryThreeElementsWithASideSolveOrNameTheirAmbiguity) {
    // `given` holds box indices in ascending order; `written` is the expected order of writes when
    // the first solution stands.
    struct Combination {
        const char* name;
        std::array<int, 3> given;
        std::vector<int> written;
    };
    const Combination combinations[] = {
        {"three sides", {0, 1, 2}, {3, 4, 5}},
        {"sides 1, 2, angle 3", {0, 1, 5}, {2, 3, 4, 5}},
        {"sides 2, 3, angle 1", {1, 2, 3}, {0, 3, 4, 5}},
        {"sides 1, 3, angle 2", {0, 2, 4}, {1, 3, 4, 5}},
        {"side 1, angles 2, 3", {0, 4, 5}, {1, 2, 3}},
        {"side 2, angles 1, 3", {1, 3, 5}, {0, 2, 4}},
        {"side 3, angles 1, 2", {2, 3, 4}, {0, 1, 5}},
        {"side 1, angles 1, 2", {0, 3, 4}, {1, 2, 3}},
        {"side 1, angles 1, 3", {0, 3, 5}, {1, 2, 3}},
        {"side 2, angles 1, 2", {1, 3, 4}, {0, 2, 4}},
        {"side 2, angles 2, 3", {1, 4, 5}, {0, 2, 4}},
        {"side 3, angles 2, 3", {2, 4, 5}, {0, 1, 5}},
        {"side 3, angles 1, 3", {2, 3, 5}, {0, 1, 5}},
        {"sides 1, 2, angle 1", {0, 1, 3}, {2, 3, 4, 5}},
        {"sides 1, 2, angle 2", {0, 1, 4}, {2, 3, 4, 5}},
        {"sides 1, 3, angle 1", {0, 2, 3}, {1, 3, 4, 5}},
        {"sides 1, 3, angle 3", {0, 2, 5}, {1, 3, 4, 5}},
        {"sides 2, 3, angle 2", {1, 2, 4}, {0, 3, 4, 5}},
        {"sides 2, 3, angle 3", {1, 2, 5}, {0, 3, 4, 5}},
    };
    struct Triangle {
        const char* name;
        std::array<double, 3> sides;
    };
    const Triangle triangles[] = {{"sides 9, 7, 5 (angle 1 obtuse)", {9, 7, 5}},
                                  {"sides 4, 6, 8 (angle 3 obtuse)", {4, 6, 8}}};
    for (const Triangle& t : triangles) {
        SCOPED_TRACE(t.name);
        // element holds the sides in 0-2 and the opposite angles in gon in 3-5. For 9, 7, 5, angle
        // 1 = acos((49 + 25 - 81) / 70) = acos(-0.1) ≈ 106.38 gon.
        std::array<double, kBoxCount> element{};
        for (size_t k = 0; k < 3; ++k) {
            const double a = t.sides[k];
            const double b = t.sides[(k + 1) % 3];
            const double c = t.sides[(k + 2) % 3];
            element[k] = a;
            element[k + 3] = std::acos((b * b + c * c - a * a) / (2 * b * c)) * 200 / kPi;
        }
        for (const Combination& combination : combinations) {
            SCOPED_TRACE(combination.name);
            Texts input;
            for (int i : combination.given) {
                // Boxes that are not given stay empty strings.
                input[static_cast<size_t>(i)] = GeneralNumberText(element[static_cast<size_t>(i)]);
            }
            // Two sides with the angle opposite one of them: two triangles when that side is the
            // shorter; the true one is the first when the angle opposite the longer side is
            // acute, the second when it is obtuse.
            const auto& g = combination.given;
            // Because given is sorted, oneAngle means two sides g[0], g[1] and one angle g[2].
            // opposite is the side facing that angle, and g[0] + g[1] - opposite is the other
            // given side. For 9, 7, 5 and {0, 2, 5}, opposite is 2 and side 3 = 5 < 9, so there
            // are two triangles; angle 1 is obtuse, so the true one is solution 2.
            const bool oneAngle = g[2] >= 3 && g[1] < 3;
            const int opposite = g[2] - 3;
            const bool ambiguous = oneAngle && (opposite == g[0] || opposite == g[1]) &&
                                   element[static_cast<size_t>(opposite)] <
                                       element[static_cast<size_t>(g[0] + g[1] - opposite)];
            Boxes boxes;
            boxes.Reset(input);
            TriangleSolver solver(boxes);
            solver.CalcolaTriangolo();
            // Solution() starts at 1 whichever triangle is the true one.
            EXPECT_EQ(solver.Solutions(), ambiguous ? 2 : 1);
            EXPECT_EQ(solver.Solution(), 1);
            const bool second =
                ambiguous && element[static_cast<size_t>(g[0] + g[1] - opposite + 3)] > 100;
            // Re-solving adds its writes to the first run's, so the write order is checked only
            // when the first solution is kept; the count of 2 shows that the re-solve drew again.
            if (second) {
                solver.CalcolaSoluzione(2);
                EXPECT_EQ(solver.Solution(), 2);
                EXPECT_EQ(boxes.drawings, 2);
            } else {
                EXPECT_EQ(boxes.written, combination.written);
                EXPECT_EQ(boxes.drawings, 1);
            }
            // Boxes outside `written` keep the input text; computed sides must match to a relative
            // 1e-12 and angles to 1e-9 gon.
            for (size_t i = 0; i < kBoxCount; ++i) {
                SCOPED_TRACE(i);
                if (std::find(combination.written.begin(), combination.written.end(), i) ==
                    combination.written.end()) {
                    EXPECT_EQ(boxes.box[i], input[i]);
                } else if (i < 3) {
                    EXPECT_NEAR(LeadingNumber(boxes.box[i]), element[i],
                                element[i] * kLengthRelTol);
                } else {
                    EXPECT_NEAR(LeadingNumber(boxes.box[i]), element[i], kAngleTolGon);
                }
            }
            EXPECT_FALSE(boxes.results.empty());
            // Only an ambiguous input produces a line naming both solutions.
            EXPECT_EQ(solver.SolutionsLine().empty(), !ambiguous);
        }
    }
}

// Sides 4 and 5 with the angle of 40 gon opposite side 4: by the law of sines angle 2 is
// asin(5/4 sin 40) = 52.5384 gon or its supplement 147.4616 gon, angle 3 107.4616 or
// 12.5384 gon, and side 3 = 4 sin(angle 3) / sin 40. The results show the first; the second on
// demand; the next computation from the sides shown has one solution again.
TEST(TriangleSolver, TwoTrianglesFromTwoSidesAndTheAngleOppositeTheShorter) {
    const double sinP = std::sin(40 * kPi / 200);
    const double beta1 = std::asin(5.0 / 4 * sinP) * 200 / kPi;
    const double beta[] = {beta1, 200 - beta1};
    double side3[2];
    for (int k = 0; k < 2; ++k) {
        side3[k] = 4 * std::sin((200 - 40 - beta[k]) * kPi / 200) / sinP;
    }
    ASSERT_NEAR(beta1, 52.5384, kFourDecimalsTol);

    Boxes boxes;
    const Texts input = {"4", "5", "", "40", "", ""};
    boxes.Reset(input);
    TriangleSolver solver(boxes);
    solver.CalcolaTriangolo();
    ASSERT_EQ(solver.Solutions(), 2);
    // Going 1, 2, 1 checks that switching back restores the first triangle, not only that the
    // second can follow the first.
    for (int k : {1, 2, 1}) {
        SCOPED_TRACE(k);
        // CalcolaSoluzione is called only to change solution; the first pass shows solution 1
        // straight from CalcolaTriangolo.
        if (k != solver.Solution()) {
            solver.CalcolaSoluzione(k);
        }
        EXPECT_EQ(solver.Solution(), k);
        EXPECT_EQ(boxes.box[0], "4");
        EXPECT_EQ(boxes.box[1], "5");
        EXPECT_NEAR(LeadingNumber(boxes.box[2]), side3[k - 1], side3[k - 1] * 1e-12);
        EXPECT_NEAR(LeadingNumber(boxes.box[3]), 40, kAngleTolGon);
        EXPECT_NEAR(LeadingNumber(boxes.box[4]), beta[k - 1], kAngleTolGon);
        EXPECT_NEAR(solver.TC, side3[k - 1], side3[k - 1] * 1e-12);
        // The six lines of the triangle shown; both third sides as the results write lengths.
        EXPECT_EQ(std::count(boxes.results.begin(), boxes.results.end(), '\n'), 5);
        EXPECT_NE(boxes.results.find("Base3 = " + FormatTest(side3[k - 1]) + " "),
                  std::string::npos);
        // SolutionsLine lists both third sides to three decimals and names the one shown.
        EXPECT_EQ(solver.SolutionsLine(), "Doppia Soluzione: 1) Lato3 = " + FormatTest(side3[0]) +
                                              "  2) Lato3 = " + FormatTest(side3[1]) +
                                              "; mostrata la " + std::to_string(k));
        EXPECT_EQ(solver.SolutionCaption(2), "2) Lato3 = " + FormatTest(side3[1]));
        EXPECT_EQ(boxes.shown, (std::pair{2, k}));
    }
    // "Calcola" on the boxes as they are: three sides, one triangle.
    solver.CalcolaTriangolo();
    EXPECT_EQ(solver.Solutions(), 1);
    EXPECT_EQ(solver.SolutionsLine(), "");
    EXPECT_EQ(solver.SolutionCaption(1), "");
    EXPECT_EQ(boxes.shown, (std::pair{1, 1}));
    // Only the last computation's input can be solved again.
    const Texts before = boxes.box;
    // The last input had a single solution, so asking for 2 writes no box and Solution() stays 1.
    solver.CalcolaSoluzione(2);
    EXPECT_EQ(boxes.box, before);
    EXPECT_EQ(solver.Solution(), 1);
}

TEST(TriangleSolver, DataThatMakeNoTriangleStopOnAMessageAndChangeNothing) {
    struct Row {
        const char* name;
        Texts input;
        const char* message;
    };
    // Worked cases: with 4, 5 and angle 60 opposite 4, sin of angle 2 = 1.25 × sin 60 gon ≈ 1.011
    // > 1. Equal sides about a right angle make two right angles, summing to 200. 1e400 is past a
    // double and counts as unfilled, so it leaves too few boxes unless three others are filled,
    // when the scale message comes instead. In the last row angle 1 = 0.00001 gon, and dividing
    // 1e308 by its sine overflows.
    const Row rows[] = {
        {"only two boxes filled", {"3", "4", "", "", "", ""}, kElementiInsufficienti},
        {"two filled whatever the others hold",
         {"3", "", "", "abc", "", "50"},
         kElementiInsufficienti},
        {"12abc is not filled", {"3", "4", "5abc", "", "", ""}, kElementiInsufficienti},
        {"a number beyond a double is not filled",
         {"1e400", "4", "5", "", "", ""},
         kElementiInsufficienti},
        {"three angles, no side", {"", "", "", "50", "60", "90"}, kLineariInsufficienti},
        {"one side equal to the sum of the others", {"2", "3", "5", "", "", ""}, kLatoMaggiore},
        {"one side longer than the sum of the others", {"2", "3", "6", "", "", ""}, kLatoMaggiore},
        {"angle opposite the shorter side, too small a sine",
         {"4", "5", "", "60", "", ""},
         kNonTriangolo},
        {"right angle opposite the shorter side", {"4", "5", "", "100", "", ""}, kNonTriangolo},
        {"obtuse angle opposite the shorter side", {"4", "5", "", "120", "", ""}, kNonTriangolo},
        {"a negative side is not given", {"3", "-4", "", "30", "", ""}, kElementiInsufficienti},
        {"negative sides only", {"-3", "", "", "50", "60", "90"}, kLineariInsufficienti},
        {"two given angles reach 200", {"10", "", "", "", "120", "80"}, kSommaAngoli},
        {"angles beyond 200 with the completed one", {"10", "", "", "150", "60", ""}, kSommaAngoli},
        {"included angle of 200", {"3", "4", "", "", "", "200"}, kSommaAngoli},
        {"included angle beyond 200", {"3", "4", "", "", "", "250"}, kSommaAngoli},
        {"equal sides about a right angle", {"5", "5", "", "100", "", ""}, kSommaAngoli},
        {"equal sides about an obtuse angle", {"5", "5", "", "120", "", ""}, kSommaAngoli},
        {"opposite angle of 200", {"5", "4", "", "200", "", ""}, kSommaAngoli},
        {"included angle too small to open the sides",
         {"1", "1", "", "", "", "1e-300"},
         kNonTriangolo},
        {"a number beyond a double", {"1e400", "4", "5", "", "", "30"}, kFuoriScala},
        {"sides whose products overflow", {"1e200", "1e200", "1e200", "", "", ""}, kFuoriScala},
        {"sides whose products underflow", {"1e-200", "1e-200", "1e-200", "", "", ""}, kFuoriScala},
        {"a side whose law of sines overflows",
         {"1e308", "", "", "", "100", "99.99999"},
         kFuoriScala},
    };
    // Solving 3, 4, 5 first gives Program values that the failing run must leave alone; Reset then
    // clears the record so only the failing run's effects are seen.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Boxes boxes;
        boxes.Reset({"3", "4", "5", "", "", ""});
        TriangleSolver solver(boxes);
        solver.CalcolaTriangolo();
        const ProgramValues before = solver.Program;
        boxes.Reset(row.input);
        const UserMessage m = MessageOf(solver);
        EXPECT_STREQ(m.what(), row.message);
        EXPECT_EQ(m.Title(), kTitoloImpossibile);
        EXPECT_EQ(m.MessageIcon(), UserMessage::Icon::Exclamation);
        EXPECT_EQ(boxes.box, row.input);
        EXPECT_TRUE(boxes.written.empty());
        EXPECT_EQ(boxes.results, "");
        EXPECT_EQ(boxes.drawings, 0);
        EXPECT_EQ(solver.Program.SemiPerimetro, before.SemiPerimetro);
        EXPECT_EQ(solver.Program.AreaTriangolo, before.AreaTriangolo);
        EXPECT_EQ(solver.Program.RaggioInscritto, before.RaggioInscritto);
    }
}

// A zero side in any spelling (" 0", "0.0", "-0") ends the computation with no message, no write
// and no drawing.
TEST(TriangleSolver, ZeroSidesStopSilently) {
    for (const Texts& input :
         {Texts{"0", "0", "0", "50", "60", "90"}, Texts{" 0", "0.0", "-0", "", "", "100"}}) {
        SCOPED_TRACE(input[0] + "|" + input[1] + "|" + input[2]);
        Boxes boxes;
        boxes.Reset(input);
        TriangleSolver solver(boxes);
        EXPECT_NO_THROW(solver.CalcolaTriangolo());
        EXPECT_EQ(boxes.box, input);
        EXPECT_TRUE(boxes.written.empty());
        EXPECT_EQ(boxes.results, "");
        EXPECT_EQ(boxes.drawings, 0);
    }
}

}  // namespace
}  // namespace sarvo
