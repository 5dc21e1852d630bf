#include "platform/textgrid.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::string> Column(const TextGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < g.RowCount(); ++r) {
        out.emplace_back(g.Cell(col, r));
    }
    return out;
}

TEST(TextGrid, RowsGrowEmptyAndShrinkFromTheEnd) {
    TextGrid g(3, 2);
    g.SetCell(0, 0, "NOME");
    g.SetCell(0, 1, "A");
    g.SetCell(2, 1, "x");
    g.AppendRow();
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(0, 2), "");
    g.SetCell(0, 2, "B");
    g.SetRowCount(2);
    g.SetRowCount(4);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"NOME", "A", "", ""}));
    EXPECT_EQ(g.Cell(2, 1), "x");
}

TEST(TextGrid, DeletingARowMovesTheRowsBelowUp) {
    TextGrid g(2, 4);
    for (int r = 0; r < 4; ++r) {
        g.SetCell(0, r, "r" + std::to_string(r));
        g.SetCell(1, r, "c" + std::to_string(r));
    }
    g.DeleteRow(2);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"r0", "r1", "r3"}));
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"c0", "c1", "c3"}));
    g.DeleteRow(2);
    EXPECT_EQ(g.RowCount(), 2);
}

TEST(TextGrid, OutsideTheGridIsAListIndexError) {
    TextGrid g(6, 2);
    try {
        g.Cell(0, 2);
        FAIL();
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    EXPECT_THROW(g.Cell(6, 0), ListIndexError);
    EXPECT_THROW(g.Cell(-1, 0), ListIndexError);
    EXPECT_THROW(g.DeleteRow(2), ListIndexError);
    EXPECT_THROW(g.SetRowCount(-1), ListIndexError);
    EXPECT_NO_THROW(g.SetRowCount(0));
    EXPECT_THROW(g.Row(0), ListIndexError);
}

TEST(TextGrid, AMillionAppendedRowsKeepTheirTexts) {
    TextGrid g(6, 1);
    for (int r = 1; r <= 1000000; ++r) {
        g.AppendRow();
        g.SetCell(0, r, std::to_string(r));
    }
    EXPECT_EQ(g.Cell(0, 1), "1");
    EXPECT_EQ(g.Cell(0, 1000000), "1000000");
    g.SetRowCount(2);
    EXPECT_EQ(g.Cell(0, 1), "1");
}

TEST(TextGrid, ReservedRowsAndTextsAreNotGivenBackWhileTheTableGrows) {
    TextGrid g(6, 1);
    g.SetCell(0, 0, "NOME");
    g.Reserve(100000, 100000 * 8);
    const char* title = g.Cell(0, 0).data();
    for (int r = 1; r < 100000; ++r) {
        g.AppendRow();
        g.SetCell(1, r, "12.3456");
    }
    // No reallocation happened: the title's text never moved.
    EXPECT_EQ(g.Cell(0, 0).data(), title);
}

TEST(TextGrid, AnOverwrittenCellKeepsItsNeighboursAndTheArenaDoesNotGrowForShorterTexts) {
    TextGrid g(2, 2);
    g.SetCell(0, 1, "12345.6789");
    g.SetCell(1, 1, "abc");
    const size_t arena = g.ArenaSize();
    g.SetCell(0, 1, "1.5");
    EXPECT_EQ(g.ArenaSize(), arena);
    EXPECT_EQ(g.Cell(0, 1), "1.5");
    EXPECT_EQ(g.Cell(1, 1), "abc");
    g.SetCell(0, 1, "a longer text than before");
    EXPECT_EQ(g.Cell(0, 1), "a longer text than before");
    EXPECT_EQ(g.Cell(1, 1), "abc");
    g.SetCell(1, 1, "");
    EXPECT_EQ(g.Cell(1, 1), "");
}

// A row set from the parts of one line: the line goes into the arena once, in whatever order
// the parts are given; parts that overlap, or a line that lies in the arena itself, are stored
// one by one. Either way the cells read back, and overwriting one leaves the others.
TEST(TextGrid, ARowSetFromThePartsOfALine) {
    const std::string line = "P1,7.25,5.5,,pilastro, vecchio";
    const std::string_view v(line);
    TextGrid g(5, 2);
    const std::string_view parts[] = {v.substr(0, 2), v.substr(8, 3), v.substr(3, 4),
                                      v.substr(12, 0), v.substr(13)};
    g.SetRowFrom(1, v, parts);
    EXPECT_EQ(g.ArenaSize(), line.size());
    const std::vector<std::string> cells = {"P1", "5.5", "7.25", "", "pilastro, vecchio"};
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(g.Cell(col, 1), cells[static_cast<size_t>(col)]);
    }
    g.SetCell(2, 1, "7");
    EXPECT_EQ(g.Cell(2, 1), "7");
    EXPECT_EQ(g.Cell(1, 1), "5.5");
    EXPECT_EQ(g.Cell(4, 1), "pilastro, vecchio");

    // The same text twice (a line with fewer fields repeats its last one): stored one by one, so
    // that overwriting one copy leaves the other.
    TextGrid h(3, 2);
    const std::string_view repeated[] = {v.substr(0, 2), v.substr(3, 4), v.substr(3, 4)};
    h.SetRowFrom(1, v, repeated);
    h.SetCell(1, 1, "1");
    EXPECT_EQ(h.Cell(1, 1), "1");
    EXPECT_EQ(h.Cell(2, 1), "7.25");

    // Parts of the grid's own arena, and a text outside the line.
    h.SetRowFrom(1, h.Cell(2, 1), std::vector<std::string_view>{h.Cell(2, 1)});
    EXPECT_EQ(h.Cell(0, 1), "7.25");
    const std::string other = "altro";
    h.SetRowFrom(1, v, std::vector<std::string_view>{v.substr(0, 2), other});
    EXPECT_EQ(h.Cell(0, 1), "P1");
    EXPECT_EQ(h.Cell(1, 1), "altro");
    EXPECT_EQ(h.Cell(2, 1), "7.25");
    EXPECT_THROW(h.SetRowFrom(2, v, parts), ListIndexError);
    EXPECT_THROW(h.SetRowFrom(1, v, parts), ListIndexError);
}

TEST(TextGrid, ACellCopiedFromTheSameGridSurvivesTheArenaGrowing) {
    TextGrid g(2, 3);
    g.SetCell(0, 1, "source text");
    for (int r = 0; r < 3; ++r) {
        // Appending may move the arena under the view of the source cell.
        g.SetCell(1, r, g.Cell(0, 1));
    }
    g.SetCell(0, 2, g.Cell(0, 1).substr(7));
    EXPECT_EQ(g.Cell(1, 0), "source text");
    EXPECT_EQ(g.Cell(1, 2), "source text");
    EXPECT_EQ(g.Cell(0, 2), "text");
    g.FillRow(1, g.Cell(0, 2));
    EXPECT_EQ(g.Cell(0, 1), "text");
    EXPECT_EQ(g.Cell(1, 1), "text");
}

TEST(TextGrid, TextsLongerThanTheShortLengthFieldRoundTrip) {
    // 2^24 - 1 characters and more keep their length in front of the text.
    TextGrid g(2, 2);
    const std::string big((size_t{1} << 24) + 3, 'x');
    g.SetCell(1, 1, "after");
    g.SetCell(0, 1, big);
    EXPECT_EQ(g.Cell(0, 1).size(), big.size());
    EXPECT_EQ(g.Cell(0, 1), big);
    EXPECT_EQ(g.Cell(1, 1), "after");
    g.SetCell(0, 1, "short");
    EXPECT_EQ(g.Cell(0, 1), "short");
    // The long text is given up, and with it the arena's memory.
    EXPECT_LT(g.ArenaSize(), size_t{1} << 20);
}

TEST(TextGrid, ATableCutDownGivesItsTextsBack) {
    TextGrid g(6, 1);
    for (int r = 1; r <= 200000; ++r) {
        g.AppendRow();
        g.SetCell(0, r, "P" + std::to_string(r));
        g.SetCell(1, r, "5123.4567");
    }
    const size_t full = g.ArenaSize();
    g.SetRowCount(2);
    EXPECT_EQ(g.Cell(0, 1), "P1");
    EXPECT_EQ(g.Cell(1, 1), "5123.4567");
    EXPECT_LT(g.ArenaSize(), full / 100);
    for (int r = 1; r < 50000; ++r) {
        g.DeleteRow(g.RowCount() - 1 > 1 ? 1 : 0);
        g.AppendRow();
    }
    EXPECT_EQ(g.RowCount(), 2);
}

TEST(TextGrid, RowViewsIndexAndIterateTheCells) {
    TextGrid g(3, 2);
    const std::string_view texts[] = {"A", "1", "2"};
    g.SetRow(1, texts);
    std::vector<std::string> seen;
    for (std::string_view cell : g.Row(1)) {
        seen.emplace_back(cell);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "1", "2"}));
    EXPECT_EQ(g.Row(1)[2], "2");
    EXPECT_EQ(g.Row(1).first(2).size(), 2u);
    const std::string_view tooMany[] = {"a", "b", "c", "d"};
    EXPECT_THROW(g.SetRow(1, tooMany), ListIndexError);
}

}  // namespace
}  // namespace platform
