/*
 * Checks SolutionList, which keeps a count (nmedie) and running sums (xsomma, ysomma) of appended
 * station coordinates, the means derived from them, and one row of texts per solution with four
 * decimals and deviations computed as mean minus row. Rows are deleted by their 1-based number; a
 * number out of range returns false and changes nothing. Deleting the last row, or calling Reset,
 * gives back exactly the fresh state of a new list. The tests also check the rounding residue that
 * a deletion leaves in the sums, the refusal of a sum that overflows, and the copy of the list
 * into a TextGrid.
 */
#include "ortix/provisional/solution_list.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ortix {
namespace {

// Sums of a few values of some hundreds: a few ulps.
constexpr double kSumTol = 1e-10;

using Row = ProvisionalSolution;

// Copies the rows so that a whole list can be compared with one EXPECT_EQ.
std::vector<Row> Rows(const SolutionList& list) {
    return {list.Rows().begin(), list.Rows().end()};
}

void ExpectFresh(const SolutionList& list) {
    EXPECT_EQ(list.nmedie(), 0);
    EXPECT_EQ(list.xsomma(), 0);
    EXPECT_EQ(list.ysomma(), 0);
    EXPECT_EQ(list.xmedia(), 0);
    EXPECT_EQ(list.ymedia(), 0);
    // A fresh list holds one blank row, not zero rows.
    EXPECT_EQ(Rows(list), std::vector<Row>{Row{}});
    EXPECT_EQ(list.meanNorthText(), "");
    EXPECT_EQ(list.meanEastText(), "");
}

TEST(SolutionList, StartsAsAFreshlyActivatedPage) {
    ExpectFresh(SolutionList());
}

TEST(SolutionList, ThreeSolutionsThenTheMiddleOneDeleted) {
    SolutionList list;
    list.Append("O1", "P1", 100.0000, 50.0000);
    list.Append("O2", "P2", 100.0002, 50.0010);
    list.Append("O3", "P3", 100.0004, 50.0020);
    // Means 100.0002 and 50.0010; every deviation is mean minus the row.
    EXPECT_EQ(Rows(list), (std::vector<Row>{
                              {"O1", "P1", "100.0000", "50.0000", "0.0002", "0.0010"},
                              {"O2", "P2", "100.0002", "50.0010", "0.0000", "0.0000"},
                              {"O3", "P3", "100.0004", "50.0020", "-0.0002", "-0.0010"},
                          }));
    EXPECT_EQ(list.nmedie(), 3);
    EXPECT_EQ(list.meanNorthText(), "100.0002");
    EXPECT_EQ(list.meanEastText(), "50.0010");

    // Delete numbers rows from 1, so 2 removes the middle solution.
    ASSERT_TRUE(list.Delete(2));
    EXPECT_EQ(Rows(list), (std::vector<Row>{
                              {"O1", "P1", "100.0000", "50.0000", "0.0002", "0.0010"},
                              {"O3", "P3", "100.0004", "50.0020", "-0.0002", "-0.0010"},
                          }));
    EXPECT_EQ(list.nmedie(), 2);
    EXPECT_NEAR(list.xmedia(), 100.0002, kSumTol);
    EXPECT_EQ(list.meanNorthText(), "100.0002");
    EXPECT_EQ(list.meanEastText(), "50.0010");

    // Deleting the first row moves the others up, in their order.
    ASSERT_TRUE(list.Delete(1));
    // The remaining row's deviations are recomputed against the new mean of 100.0004, so they
    // become 0.0000.
    EXPECT_EQ(Rows(list), (std::vector<Row>{
                              {"O3", "P3", "100.0004", "50.0020", "0.0000", "0.0000"},
                          }));
}

TEST(SolutionList, DeviationsOfOlderRowsFromTheirTextsOfTheNewRowFromFullValues) {
    const struct {
        const char* name;
        double first, second;  // station norths, appended in this order
        const char* firstDeviation;
        const char* secondDeviation;
    } cases[] = {
        // Mean 15.00003. The older row shows 10.0001: 15.00003 - 10.0001 = 4.99993.
        {"older row rounded up", 10.00006, 20.0, "4.9999", "-5.0000"},
        // The new row counts with 20.00006, not with its text 20.0001: -5.00003.
        {"new row rounded up", 10.0, 20.00006, "5.0000", "-5.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SolutionList list;
        list.Append("O", "P", c.first, 0);
        list.Append("O", "P", c.second, 0);
        // The older row's deviation is taken from its shown text, the newest row's from its full
        // value; the mean text comes from the sums.
        EXPECT_EQ(list.Rows()[0].northDeviation, c.firstDeviation);
        EXPECT_EQ(list.Rows()[1].northDeviation, c.secondDeviation);
        EXPECT_EQ(list.meanNorthText(), "15.0000");
    }
}

TEST(SolutionList, ADeletionKeepsTheRoundingResidueInTheSums) {
    SolutionList list;
    list.Append("O1", "P1", 100.00004, 7);
    list.Append("O2", "P2", 200.00002, 9);
    ASSERT_TRUE(list.Delete(1));
    // 300.00006 less the shown 100.0000: 0.00004 of the deleted solution stays.
    EXPECT_NEAR(list.xsomma(), 200.00006, kSumTol);
    // The mean 200.00006 rounds to 200.0001, and the row's deviation is 200.00006 minus its text
    // 200.0000, which is 0.00006 and shows as 0.0001; its full value 200.00002 would give 0.0000.
    EXPECT_EQ(list.meanNorthText(), "200.0001");
    EXPECT_EQ(Rows(list),
              (std::vector<Row>{{"O2", "P2", "200.0000", "9.0000", "0.0001", "0.0000"}}));
}

TEST(SolutionList, DeletingTheOnlySolutionGivesAFreshPage) {
    SolutionList list;
    list.Append("O", "P", 100.00004, 200.00004);  // a residue that a plain subtraction would keep
    ASSERT_TRUE(list.Delete(1));
    // Deleting the only row clears the sums to exactly zero instead of leaving 0.00004, so the
    // next append starts from 10 exactly.
    ExpectFresh(list);
    list.Append("O", "P", 10, 20);
    EXPECT_EQ(list.xsomma(), 10);
    EXPECT_EQ(list.meanNorthText(), "10.0000");
}

TEST(SolutionList, DeletingNothingChangesNothing) {
    SolutionList empty;
    EXPECT_FALSE(empty.Delete(1));
    EXPECT_FALSE(empty.Delete(0));
    ExpectFresh(empty);

    SolutionList two;
    two.Append("O1", "P1", 1, 2);
    two.Append("O2", "P2", 3, 4);
    const std::vector<Row> before = Rows(two);
    // With two rows only 1 and 2 are valid; -1, 0 and 3 are refused.
    for (int row : {-1, 0, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(two.Delete(row));
        EXPECT_EQ(Rows(two), before);
        EXPECT_EQ(two.nmedie(), 2);
        EXPECT_EQ(two.xsomma(), 4);
    }
}

TEST(SolutionList, AMeanBeyondTheRangeOfADoubleIsRefusedWhole) {
    SolutionList list;
    list.Append("O", "P", 1.5e308, 0);
    const std::vector<Row> before = Rows(list);
    // Two values of 1.5e308 sum beyond the largest double, about 1.8e308, so the append throws and
    // leaves the count, the sum and the rows as they were.
    EXPECT_THROW(list.Append("O", "P", 1.5e308, 0), platform::ArithmeticError);
    EXPECT_EQ(list.nmedie(), 1);
    EXPECT_EQ(list.xsomma(), 1.5e308);
    EXPECT_EQ(Rows(list), before);
}

TEST(SolutionList, TheTableShowsTheTitlesAndOneRowPerSolution) {
    // The grid starts with seven rows and a stale cell to show that writing the list sets the row
    // count: one title row, then one per solution or a single blank row.
    platform::TextGrid table(SolutionColumn::kCount, 7);
    table.SetCell(0, 6, "old");
    SolutionList list;
    WriteSolutionTable(list, table);
    ASSERT_EQ(table.RowCount(), 2);  // the blank row of an empty list
    EXPECT_EQ(table.Cell(SolutionColumn::kOrientation, 0), "    Orientamento    ");
    EXPECT_EQ(table.Cell(SolutionColumn::kEastDeviation, 0), " Scarto y ");
    for (int col = 0; col < SolutionColumn::kCount; ++col) {
        EXPECT_EQ(table.Cell(col, 1), "");
    }
    list.Append("O1", "P1", 100.0000, 50.0000);
    list.Append("O2", "P2", 100.0002, 50.0010);
    WriteSolutionTable(list, table);
    ASSERT_EQ(table.RowCount(), 3);
    // Row 2 holds the second solution; the means 100.0001 and 50.0005 give the deviations -0.0001
    // and -0.0005.
    const std::vector<std::string_view> second(table.Row(2).begin(), table.Row(2).end());
    EXPECT_EQ(second, (std::vector<std::string_view>{"O2", "P2", "100.0002", "50.0010", "-0.0001",
                                                     "-0.0005"}));
    EXPECT_EQ(table.Cell(SolutionColumn::kNorthDeviation, 1), "0.0001");

    // A grid with fewer columns than SolutionColumn::kCount throws, and its four rows are still
    // there afterwards, so the throw comes before any change to the row count.
    platform::TextGrid narrow(5, 4);
    EXPECT_THROW(WriteSolutionTable(list, narrow), platform::ListIndexError);
    EXPECT_EQ(narrow.RowCount(), 4);
}

TEST(SolutionList, ResetEmptiesAGrownList) {
    SolutionList list;
    for (int i = 0; i < 5; ++i) {
        list.Append("O", "P", i, -i);
    }
    list.Reset();
    ExpectFresh(list);
}

}  // namespace
}  // namespace ortix
