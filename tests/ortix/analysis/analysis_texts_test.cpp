/*
 * Tests that turn an adjusted station's analysis into Italian report texts. CellsOf gives one
 * observation's ten cells, each in a fixed pattern and unit. AnalysisListing builds the whole
 * report: a title, summary lines, then an "Osservazioni" table grouped by kind, with each column
 * as wide as its widest text. WriteAnalysisListing hands the same report to a sink in parts made
 * of whole lines, and checks every value before the first part is written. SummaryOf returns
 * labelled lines, flagging only those that cast doubt. The tests share two hand-filled analyses,
 * HandMade and Widths.
 */
#include "ortix/analysis/analysis_texts.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {
namespace {

// An analysis filled by hand: a direction and a side to TRIG 12, a bearing switched off and a
// direction nothing else controls to LONTANO.
Analysis HandMade() {
    Analysis an;
    an.survey.points = {{"TRIG 12", 0, 0}, {"LONTANO", 0, 0}};
    an.survey.observations = {{ObservationKind::Direction, 0, 310.4738, 0.01},
                              {ObservationKind::Side, 0, 668.4478, 0.04},
                              {ObservationKind::Bearing, 1, 12.5, 0.01},
                              {ObservationKind::Direction, 1, 5, 0.01}};
    // One result per survey observation, in the same order, because CellsOf and the listing read
    // both vectors with the same index.
    an.observations.resize(4);
    // Worked example: adjusted 310.473841 shows as "310.47384 gon", residual 0.41 as "0.4 cc",
    // 0.73886 as r % "73.9", and -0.5549 as "-0.6 cc".
    an.observations[0] = {true, 10, 310.473841, 0.41, 0.73886, 0.0642, -0.5549, false, 0.7872};
    // The side's residual -3.56 shows as "-3.6 mm", and its outlier flag puts "SCARTO ANOMALO" in
    // the note.
    an.observations[1] = {true, 5, 668.44424, -3.56, 0.6124, -1.2409, 5.813, true, 0.7159};
    // Not used: the r %, w, error and m0-without cells stay blank and the note reads "esclusa".
    an.observations[2] = {false, 10, 12.50321, 32.1, 0, {}, {}, false, {}};
    // Used, but with redundancy 0: r % reads "0.0", w and the error stay blank, and the note reads
    // "non controllata".
    an.observations[3] = {true, 10, 5, 0, 0, {}, {}, false, 0.742};
    an.m0Aposteriori = 0.742;
    // Counts only the three observations marked used, not the bearing that is switched off.
    an.used = 3;
    an.dof = 0;
    return an;
}

TEST(CellsOf, EveryColumnInItsPatternAndUnit) {
    const Analysis an = HandMade();
    const std::vector<ObservationCells> expected = {
        {"Dir. int.", "TRIG 12", "310.47380 gon", "310.47384 gon", "0.4 cc", "73.9", "0.06",
         "-0.6 cc", "0.787", ""},
        {"Lato", "TRIG 12", "668.4478 m", "668.4442 m", "-3.6 mm", "61.2", "-1.24", "5.8 mm",
         "0.716", "SCARTO ANOMALO"},
        {"Anom. est.", "LONTANO", "12.50000 gon", "12.50321 gon", "32.1 cc", "", "", "", "",
         "esclusa"},
        {"Dir. int.", "LONTANO", "5.00000 gon", "5.00000 gon", "0.0 cc", "0.0", "", "", "0.742",
         "non controllata"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the failing row, because all four rows are checked in one loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(CellsOf(an, i), expected[i]);
    }
}

TEST(AnalysisListing, ObservationsByKindInAlignedColumns) {
    Analysis an = HandMade();
    // Points at observation 1, so the listing quotes its m0 without it, 0.7159, rounded to 0.716.
    an.largestM0Decrease = 1;
    const std::string listing = AnalysisListing(an, {}, "S1");
    // rfind at position 0 checks that the listing starts with the title.
    EXPECT_EQ(listing.rfind("Analisi della stazione S1\n", 0), 0u);
    EXPECT_NE(listing.find("\nEsclusione migliore                L'esclusione di TRIG 12 (Lato) "
                           "abbassa m0 a posteriori da 0.742 a 0.716\n"),
              std::string::npos);
    const auto table = listing.find("\nOsservazioni\n");
    ASSERT_NE(table, std::string::npos);
    std::vector<std::string> lines;
    // 14 is the length of "\nOsservazioni\n", so reading starts at the table's header line.
    std::size_t at = table + 14;
    while (at < listing.size()) {
        const auto end = listing.find('\n', at);
        lines.push_back(listing.substr(at, end - at));
        at = end + 1;
    }
    // The header plus one row for each of the four observations.
    ASSERT_EQ(lines.size(), 5u);
    // Directions in table order, then the bearing, then the side.
    EXPECT_EQ(lines[1].substr(0, 21), "Dir. int.   TRIG 12  ");
    EXPECT_EQ(lines[2].substr(0, 21), "Dir. int.   LONTANO  ");
    EXPECT_EQ(lines[3].substr(0, 21), "Anom. est.  LONTANO  ");
    EXPECT_EQ(lines[4].substr(0, 21), "Lato        TRIG 12  ");
    // Numbers end where their titles end; the bearing switched off has no m0 without it.
    const struct {
        const char* title;
        std::vector<std::size_t> rows;
    } columns[] = {{"Osservato", {1, 2, 3, 4}},
                   {"Compensato", {1, 2, 3, 4}},
                   {"Residuo", {1, 2, 3, 4}},
                   {"m0 senza", {1, 2, 4}}};
    for (const auto& column : columns) {
        SCOPED_TRACE(column.title);
        // One past the title's last character, where every right-aligned number in that column
        // must end.
        const std::size_t end = lines[0].find(column.title) + std::string(column.title).size();
        for (const std::size_t k : column.rows) {
            SCOPED_TRACE(k);
            ASSERT_GE(lines[k].size(), end);
            EXPECT_NE(lines[k][end - 1], ' ');
            // The cell ends exactly at the title's end: either the line ends there or a blank
            // follows.
            EXPECT_TRUE(lines[k].size() == end || lines[k][end] == ' ');
        }
    }
    // Searching from the m0 senza column, the excluded bearing's row shows no number.
    EXPECT_EQ(lines[3].find("0.", lines[0].find("m0 senza")), std::string::npos);
}

// Values whose texts are widest not where their magnitude looks largest: a rounding that carries
// into a new digit (9.999996 -> 10.00000, 99.9996 -> 100.0), negative values that round to zero
// and lose their sign, a negative residual wider than any positive one.
Analysis Widths() {
    Analysis an;
    an.survey.points = {{"A", 0, 0}, {"LUNGO NOME", 0, 0}};
    an.survey.observations = {{ObservationKind::Direction, 0, 9.999996, 0.01},
                              {ObservationKind::Side, 1, 1234.56784, 0.04},
                              {ObservationKind::Bearing, 1, 399.9999999, 0.01}};
    an.observations = {
        {true, 10, 9.99999, -0.04, 0.5, -0.004, 0.08, false, 1.2346},
        {true, 5, 1234.5, -123.44, 0.999996, 2.5, 123.46, true, 0.5},
        {false, 10, 399.9999999, 0.01, 0, {}, {}, false, {}},
    };
    // Only the direction and the side count as used.
    an.used = 2;
    return an;
}

TEST(AnalysisListing, ColumnsAsWideAsTheirWidestText) {
    const std::string listing = AnalysisListing(Widths(), {}, "S1");
    const auto table = listing.find("\nOsservazioni\n");
    ASSERT_NE(table, std::string::npos);
    // Worked widths: 9.999996 rounds to "10.00000", which is wider than 9.99999. The values -0.04
    // cc and -0.004 round to "0.0 cc" and "0.00" without a sign. The residual -123.44 gives
    // "-123.4 mm", the widest text in the Residuo column.
    EXPECT_EQ(listing.substr(table + 14),
              "Tipo        Punto           Osservato     Compensato    Residuo    r %     w"
              "  Err. stimato  m0 senza  Nota\n"
              "Dir. int.   A            10.00000 gon    9.99999 gon     0.0 cc   50.0  0.00"
              "        0.1 cc     1.235\n"
              "Anom. est.  LUNGO NOME  400.00000 gon  400.00000 gon     0.0 cc"
              "                                       esclusa\n"
              "Lato        LUNGO NOME    1234.5678 m    1234.5000 m  -123.4 mm  100.0  2.50"
              "      123.5 mm     0.500  SCARTO ANOMALO\n");
}

TEST(WriteAnalysisListing, ARefusedValueStopsItBeforeAByteIsWritten) {
    // The bearing, listed before the side, holds a value past the largest the patterns show; the
    // side, first in the survey, a NaN. The first refusal in the listing's order is thrown.
    Analysis an = Widths();
    // The side is second in the survey but listed last, after the bearing.
    an.observations[1].residual = std::nan("");
    // This is the largest finite double. The bearing comes first in listing order, so Overflow is
    // thrown before the side's NaN is reached.
    an.observations[2].adjusted = 1.7976931348623157e308;
    std::string written;
    try {
        WriteAnalysisListing(an, {}, "S1", [&written](std::string_view part) { written += part; });
        ADD_FAILURE() << "no refusal";
    } catch (const platform::ArithmeticError& e) {
        EXPECT_EQ(e.FaultKind(), platform::ArithmeticError::Kind::Overflow);
    }
    // The sink was never called: the refusal came before any output.
    EXPECT_EQ(written, "");
}

TEST(WriteAnalysisListing, PartsOfWholeLinesMakeTheListing) {
    // Enough observations for many parts: each ends with a line, and together they are the
    // listing, whose rows are the same line for every copy of the direction.
    Analysis an = Widths();
    const Observation direction = an.survey.observations[0];
    const ObservationResult result = an.observations[0];
    // 20000 copies are enough to force the writer to split its output into more than two parts.
    an.survey.observations.assign(20000, direction);
    an.observations.assign(20000, result);
    std::vector<std::string> parts;
    WriteAnalysisListing(an, {}, "S1",
                         [&parts](std::string_view part) { parts.emplace_back(part); });
    ASSERT_GT(parts.size(), 2u);
    std::string whole;
    for (const std::string& part : parts) {
        ASSERT_FALSE(part.empty());
        EXPECT_EQ(part.back(), '\n');
        whole += part;
    }
    // These columns are narrower than in Widths' table, because only the direction's short texts
    // set the widths here.
    const std::string row =
        "Dir. int.  A      10.00000 gon  9.99999 gon   0.0 cc  50.0  0.00        0.1 cc     "
        "1.235\n";
    const auto first = whole.find("\nDir. int.");
    ASSERT_NE(first, std::string::npos);
    std::string rows;
    for (int i = 0; i < 20000; ++i) {
        rows += row;
    }
    // Everything after the first row's newline is exactly the repeated rows, with nothing
    // following them.
    EXPECT_EQ(whole.substr(first + 1), rows);
}

TEST(SummaryOf, TellsWhatCannotBeTested) {
    Analysis an = HandMade();
    // No outlier test is run, so the residual test is reported as not executable.
    an.outlierTest = OutlierTest::None;
    const auto lines = SummaryOf(an, {});
    auto line = [&](const std::string& label) {
        for (const SummaryLine& l : lines) {
            if (l.label == label) {
                return l;
            }
        }
        // An absent label yields "(missing)", so a failed expectation shows which line is missing.
        return SummaryLine{label, "(missing)", false};
    };
    auto value = [&](const std::string& label) { return line(label).value; };
    EXPECT_EQ(value("Test dei residui"),
              "non eseguibile: con un solo grado di libert\xE0 ogni |w| vale 1");
    EXPECT_EQ(value("Esclusione migliore"), "Nessuna esclusione abbassa m0 a posteriori");
    EXPECT_EQ(value("Scarti anomali"), "1: TRIG 12 (Lato)");
    EXPECT_EQ(value("Osservazioni usate"), "3 (direzioni 2, anomalie 0, lati 1), escluse 1");
    EXPECT_EQ(value("Disorientamento"), "nessuna direzione interna");
    EXPECT_EQ(value("S.q.m. a priori lati"), "5.0 mm + 0.0 ppm");
    EXPECT_EQ(value("Non controllate"), "1: LONTANO (Dir. int.)");
    // What casts a doubt on the result is flagged, nothing else.
    for (const SummaryLine& l : lines) {
        SCOPED_TRACE(l.label);
        // Only the residual test, outliers, uncontrolled observations and any line starting with
        // "Test globale" may carry a warning.
        const bool doubt = l.label == "Test dei residui" || l.label == "Scarti anomali" ||
                           l.label == "Non controllate" || l.label.rfind("Test globale", 0) == 0;
        EXPECT_EQ(l.warning, doubt);
    }
    // A passed global test, a τ test, no outlier and a studentized value for LONTANO's direction
    // together clear every warning and remove "Non controllate".
    an.globalTest.passed = true;
    an.outlierTest = OutlierTest::Tau;
    an.observations[1].outlier = false;
    an.observations[3].studentized = 0.5;
    for (const SummaryLine& l : SummaryOf(an, {})) {
        SCOPED_TRACE(l.label);
        EXPECT_FALSE(l.warning);
        EXPECT_NE(l.label, "Non controllate");
    }
}

}  // namespace
}  // namespace ortix
