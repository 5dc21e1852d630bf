// The tag language and the layout of lines: parsing, measuring, drawing with styles, word wrap,
// alignment, line spacing and page breaks, on a recording printer with fixed metrics.

#include "platform/errors.h"
#include "printing/quickprint.h"
#include "tests/printing/recording_printer.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace printing {
namespace {

using testsupport::RecordingPrinter;
using Op = RecordingPrinter::Op;

// A sheet of 2 x 3 inches at 300 dpi with half-inch margins: the content area starts at pixel
// (150, 150), is 300 px wide (30 characters of 10 px, 25 bold ones of 12 px) and ends at row
// 750, so a page holds 29 lines of 20 px (the 30th would start at 730 and reach 750).
struct InchPage {
    // Declared before qp because members are built in declaration order, and qp takes the printer
    // in its initializer.
    RecordingPrinter printer;
    TQuickPrint qp{printer};

    InchPage() {
        printer.width = 600;
        printer.height = 900;
        // With the unit set to inches, the margins below and later Print positions are read in
        // inches, so 0.5 in is 150 px on this sheet.
        qp.SetMeasureUnit(TMeasureUnit::Inches);
        qp.SetMarginLeft(0.5f);
        qp.SetMarginRight(0.5f);
        qp.SetMarginTop(0.5f);
        qp.SetMarginBottom(0.5f);
    }

    // Runs the whole sequence a document needs (SetLines, BeginDoc, PrintLines, EndDoc) and
    // returns every text the printer drew, in drawing order.
    std::vector<Op> PrintDocument(const std::vector<std::string>& lines) {
        qp.SetLines(lines);
        qp.BeginDoc();
        qp.PrintLines();
        qp.EndDoc();
        return printer.Texts();
    }
};

constexpr int kLeft = 150;
constexpr int kTop = 150;
constexpr int kLineHeight = 20;

// Joins the drawn texts without regard to their positions, for tests that check only which
// characters appeared.
std::string Concatenated(const std::vector<Op>& texts) {
    std::string all;
    for (const Op& op : texts) {
        all += op.text;
    }
    return all;
}

// Positions count from 1, and 0 means no match; a start of 0 is taken as 1. In "a<b>c", a search
// for ">" from 1 finds position 4, while "<" from 3 finds nothing.
TEST(FindNext, PositionsCountFromOne) {
    struct Case {
        const char* name;
        const char* text;
        const char* search;
        std::size_t start, expected;
    };
    const Case cases[] = {
        {"first match", "a<b>c", ">", 1, 4},
        {"match at the start position", "a<b>c", "<", 2, 2},
        {"past the only match", "a<b>c", "<", 3, 0},
        {"start 0 counts as 1", "<x", "<", 0, 1},
        {"start beyond the text", "abc", "c", 4, 0},
        {"longer search", "a</B>b</B>", "</B>", 3, 7},
        {"search longer than the rest", "ab<", "<B>", 1, 0},
        {"empty text", "", "<", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TQuickPrint::FindNext(c.text, c.search, c.start), c.expected);
    }
}

// Layout tags (CENTER, RIGHT and BR, in any case) split the line; alignments are 0 for left, 1 for
// centred and 2 for right. "abc<CENTER>def</CENTER>ghi" gives three lines aligned 0, 1, 0. A name
// holding a blank is no tag, and style tags stay in the text.
TEST(ParseLine, SplitsAtLayoutTagsWithTheirAlignments) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<std::string> lines;
        std::vector<int> alignments;
    };
    const Case cases[] = {
        {"centred block", "<CENTER>Title</CENTER>", {"Title"}, {1}},
        {"lower case, no closing tag", "<center>Title", {"Title"}, {1}},
        {"a blank inside is no tag", "< CENTER>", {"< CENTER>"}, {0}},
        {"line break", "a<BR>b", {"a", "b"}, {0, 0}},
        {"break at the end", "Title<BR>", {"Title", ""}, {0, 0}},
        {"break inside a block", "<CENTER>A<BR>B", {"A", "B"}, {1, 1}},
        {"no tag at all", "x > y <z>", {"x > y <z>"}, {0}},
        {"text around a block", "abc<CENTER>def</CENTER>ghi", {"abc", "def", "ghi"}, {0, 1, 0}},
        {"right block", "<RIGHT>Total", {"Total"}, {2}},
        {"either closing tag ends the last block", "<RIGHT>a</CENTER>b", {"a", "b"}, {2, 0}},
        {"blanks after a layout tag dropped", "<CENTER> \t x", {"x"}, {1}},
        {"style tags stay", "<B>bold</B> x", {"<B>bold</B> x"}, {0}},
        {"empty line", "", {""}, {0}},
        {"an open block alone", "<CENTER>", {""}, {1}},
        {"a '<' before a tag", "a<<CENTER>b", {"a<", "b"}, {0, 1}},
        {"closing with no block", "</CENTER>x", {"", "x"}, {0, 0}},
        {"closing at the end stops", "a</RIGHT>", {"a"}, {0}},
        {"two breaks", "<BR>", {"", ""}, {0, 0}},
        {"two blocks", "<CENTER>a</CENTER><RIGHT>b</RIGHT>", {"a", "b"}, {1, 2}},
        {"a name with a blank", "a<CENTER b>", {"a<CENTER b>"}, {0}},
        {"'>' first, then a tag", "a>b<RIGHT>c", {"a>b", "c"}, {0, 2}},
        {"'<' with no '>'", "x<CENTER", {"x<CENTER"}, {0}},
        {"empty head before a block is not a line", "<CENTER>x</CENTER>", {"x"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer;
        // A fresh component for each case, so the parsed lines and alignments come from this line
        // alone.
        TQuickPrint qp(printer);
        qp.ParseLine(c.line);
        EXPECT_EQ(qp.ParsedLines(), c.lines);
        EXPECT_EQ(qp.LineAlignments(), c.alignments);
    }
}

TEST(ParseLines, StartsAfreshAndKeepsTheOrderOfLines) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    // Left in the parsed lines beforehand; ParseLines must drop it and start from nothing.
    qp.ParseLine("left over");
    qp.SetLines({"<RIGHT>r", "a<BR>b", "<CENTER>c"});
    qp.ParseLines();
    // "a<BR>b" becomes two lines, so three source lines give four parsed ones, kept in source
    // order.
    EXPECT_EQ(qp.ParsedLines(), (std::vector<std::string>{"r", "a", "b", "c"}));
    EXPECT_EQ(qp.LineAlignments(), (std::vector<int>{2, 0, 0, 1}));
}

// True only when the text is one or more style tags and nothing else. Empty text, a layout tag, an
// unknown name or a stray '<' makes it false.
TEST(OnlyContainsTags, TrueForStyleTagsAndNothingElse) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"<B>", true},       {"<b></I><STRIKE></u>", true},
        {"", false},         {"x", false},
        {"x<B>", false},     {"<B>x", false},
        {"<CENTER>", false}, {"<z>", false},
        {"< B>", false},     {"<B", false},
        {"<B><z>", false},   {"<<B>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingPrinter printer;
        TQuickPrint qp(printer);
        EXPECT_EQ(qp.OnlyContainsTags(c.text), c.expected);
    }
}

// The recording printer measures 10 px for a plain character, 12 px for a bold one and 20 px for a
// line, so "<B>ab</B>c" is 2 x 12 + 10 = 34 px. Tags alone measure 0 by 0, height included, and
// STRIKE leaves the width unchanged.
TEST(TextExtentEx, AddsTheWidthsOfThePiecesInTheirStyles) {
    struct Case {
        const char* text;
        bool boldBefore;
        TSize expected;
    };
    const Case cases[] = {
        {"abc", false, {30, 20}},
        {"<B>ab</B>c", false, {2 * 12 + 10, 20}},
        {"", false, {0, 0}},
        {"<B>", false, {0, 0}},
        {"<B></B>", false, {0, 0}},
        {"x > y <z>", false, {90, 20}},
        {"<<B>a", false, {10 + 12, 20}},
        {"< B>", false, {40, 20}},
        {"a</B>b", true, {12 + 10, 20}},
        {"<STRIKE>ab", false, {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingPrinter printer;
        TQuickPrint qp(printer);
        TFont font = printer.Font();
        // A style already on before the call counts: with bold set, "a</B>b" measures 12 + 10 px.
        font.style.bold = c.boldBefore;
        qp.SetFont(font);
        EXPECT_EQ(qp.TextExtentEx(c.text), c.expected);
        // Whatever styles measuring passes through, the printer's font must be back as it was
        // afterwards.
        EXPECT_EQ(printer.Font(), font);  // the style as it was
    }
}

TEST(TextOutEx, DrawsThePiecesInTheirStylesAndKeepsTheLastStyle) {
    InchPage page;
    // Five bold characters of 12 px put " 12" at 150 + 60 = 210, plain again after "</B>".
    const auto texts = page.PrintDocument({"<B>Total</B> 12", "<B>", "next", "</B>after"});
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Total");
    EXPECT_TRUE(texts[0].style.bold);
    EXPECT_EQ(texts[0].x, kLeft);
    EXPECT_EQ(texts[0].y, kTop);
    EXPECT_EQ(texts[1].text, " 12");
    EXPECT_FALSE(texts[1].style.bold);
    EXPECT_EQ(texts[1].x, kLeft + 5 * 12);
    EXPECT_EQ(texts[1].y, kTop);
    // "<B>" alone draws nothing and takes no row; it makes the next line bold.
    EXPECT_EQ(texts[2].text, "next");
    EXPECT_TRUE(texts[2].style.bold);
    EXPECT_EQ(texts[2].y, kTop + kLineHeight);
    EXPECT_EQ(texts[3].text, "after");
    EXPECT_FALSE(texts[3].style.bold);
    EXPECT_EQ(texts[3].y, kTop + 2 * kLineHeight);
}

TEST(TextOutEx, StylesCarryAcrossCallsAndEveryStyleHasItsTag) {
    InchPage page;
    // The first line leaves italic and underline on. The later Print call starts in that style,
    // adds strike-out for "c", then clears all three (closing tags in any case) before "d".
    page.qp.SetLines({"<i><U>a"});
    page.qp.BeginDoc();
    page.qp.PrintLines();
    page.qp.Print(0, 1, "b<STRIKE>c</I></U></strike>d");
    page.qp.EndDoc();
    const auto texts = page.printer.Texts();
    ASSERT_EQ(texts.size(), 4u);
    const TFontStyles italicUnderline{false, true, true, false};
    const TFontStyles all3{false, true, true, true};
    EXPECT_EQ(texts[0].style, italicUnderline);
    EXPECT_EQ(texts[1].text, "b");
    EXPECT_EQ(texts[1].style, italicUnderline);
    EXPECT_EQ(texts[2].text, "c");
    EXPECT_EQ(texts[2].style, all3);
    EXPECT_EQ(texts[3].text, "d");
    EXPECT_EQ(texts[3].style, TFontStyles{});
}

TEST(TextOutEx, TextThatIsNoTagPrintsAsItIs) {
    InchPage page;
    // Without wrap each line is one row, so the texts can be sorted into rows by y alone: (y -
    // 150) / 20.
    page.qp.SetWordWrap(false);
    const std::vector<std::string> lines = {"x > y <z>", "< B>", "a<b", "<<B>c</B>", "a<B><z>",
                                            "<",         ">",    "<BR", "<B><z></B>"};
    const auto texts = page.PrintDocument(lines);
    std::vector<std::string> rows(lines.size());
    for (const Op& op : texts) {
        rows[static_cast<std::size_t>((op.y - kTop) / kLineHeight)] += op.text;
    }
    // "<B><z></B>" draws "<z>" and so takes its row like any other line.
    EXPECT_EQ(rows, (std::vector<std::string>{"x > y <z>", "< B>", "a<b", "<c", "a<z>", "<", ">",
                                              "<BR", "<z>"}));
    // "<<B>c": a '<' and then a tag, as the parser of layout tags reads it.
    EXPECT_FALSE(texts[3].style.bold);
    // Texts 0 to 2 are the first three lines, one piece each, so the '<' of "<<B>c</B>" is text 3.
    EXPECT_EQ(texts[3].text, "<");
    EXPECT_TRUE(texts[4].style.bold);
    EXPECT_EQ(texts[4].text, "c");
}

TEST(TextOutEx, AfterALessThanWithNoGreaterThanTheNextLineStartsAtTheMargin) {
    InchPage page;
    page.qp.SetLines({"next"});
    page.qp.BeginDoc();
    // A column of 0.5 in puts the text at 150 + 150 = 300 px. A '<' with no closing '>' prints as
    // text, and the column returns to 0 afterwards.
    page.qp.Print(0.5f, 0, "ab<cd");
    EXPECT_EQ(page.qp.CurrentColumn(), 0);
    page.qp.PrintLines();
    page.qp.EndDoc();
    const auto texts = page.printer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ab<cd");
    EXPECT_EQ(texts[0].x, kLeft + 150);
    // The following line starts a new row at the left margin, not after "ab<cd".
    EXPECT_EQ(texts[1].text, "next");
    EXPECT_EQ(texts[1].x, kLeft);
    EXPECT_EQ(texts[1].y, kTop + kLineHeight);
}

// The row is a whole pixel, so each step is truncated on its own: half of 15 adds 7 each time, and
// five lines end at 150 + 35 = 185, not 150 + 37.
TEST(TextOutEx, EachLineTakesItsHeightTimesTheSpacingTruncatedToWholePixels) {
    struct Case {
        const char* name;
        TLineSpacing spacing;
        int textHeight;
        int step;  // rows per line, hand-computed from trunc(row + height x factor)
    };
    const Case cases[] = {
        {"single", TLineSpacing::SingleSpace, 20, 20},
        {"double", TLineSpacing::DoubleSpace, 20, 40},
        {"half", TLineSpacing::HalfSpace, 20, 10},
        {"half of 15: 7.5 truncated each time", TLineSpacing::HalfSpace, 15, 7},
        {"one and a half of 15: 22.5 truncated each time", TLineSpacing::SingleAndAHalf, 15, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InchPage page;
        page.printer.textHeight = c.textHeight;
        page.qp.SetLineSpacing(c.spacing);
        int newLines = 0;
        // Every line, empty ones included, ends with one OnNewLine call: five lines, five calls.
        page.qp.OnNewLine = [&](TQuickPrint&) { ++newLines; };
        page.qp.SetLines({"a", "", "b", "", "c"});
        page.qp.BeginDoc();
        page.qp.PrintLines();
        EXPECT_EQ(page.qp.CurrentRow(), kTop + 5 * c.step);
        page.qp.EndDoc();
        const auto texts = page.printer.Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1].y, kTop + 2 * c.step);  // the empty line took one step
        EXPECT_EQ(texts[2].y, kTop + 4 * c.step);
        EXPECT_EQ(newLines, 5);
    }
}

TEST(PrintLine, AlignsCentredAndRightLines) {
    struct Case {
        const char* name;
        const char* line;
        bool wordWrap;
        int offsetX;  // printable area's distance from the sheet's left edge, px
        int x;        // where the text starts, printable pixels
    };
    const Case cases[] = {
        // Content from 150 to 450: "abc" (30 px) centred starts at 285, right-aligned at 420.
        {"centred", "<CENTER>abc", true, 0, 285},
        {"right", "<RIGHT>abc", true, 0, 420},
        // With a border of 0.1 in the content starts at 120 printable px and is 270 px wide; the
        // right edge stays at the right margin (420 printable = 450 on the sheet), the centre is
        // reckoned on the width plus half the border: (285 - 30) / 2 = 127 right of the margin.
        {"right with a border", "<RIGHT>abc", true, 30, 420 - 30},
        {"centred with a border", "<CENTER>abc", true, 30, 120 + 127},
        // 40 characters = 400 px on a 300 px line, no wrap: placed at the left margin, never
        // left of it.
        {"centred, wider than the page", "<CENTER>0123456789012345678901234567890123456789", false,
         0, kLeft},
        {"right, wider than the page", "<RIGHT>0123456789012345678901234567890123456789", false, 0,
         kLeft},
        {"left", "abc", true, 0, kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InchPage page;
        page.printer.offsetX = c.offsetX;
        // Word wrap is off only for the two overwide cases, so their 40 characters stay one text
        // and exercise the clamp to the left margin.
        page.qp.SetWordWrap(c.wordWrap);
        const auto texts = page.PrintDocument({c.line});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, c.x);
    }
}

// 30 plain characters of 10 px fill the 300 px room. The cut falls at the last blank inside it;
// that blank is not printed, and the rest starts the next row at the left margin. With 28 a's
// followed by blanks in places 29 and 30, only the second blank is dropped.
TEST(PrintLine, WrapsAtTheLastSpaceThatFits) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        // 30 characters fit; the 31st is a space: the line breaks there.
        {"space right after the room",
         "The quick brown fox jumps over the lazy dog",
         {"The quick brown fox jumps over", "the lazy dog"}},
        {"space inside the room",
         "aaaaaaaaaa bbbbbbbbbb cccccccccc",
         {"aaaaaaaaaa bbbbbbbbbb", "cccccccccc"}},
        {"two breaks",
         "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb cccccccccccccccccccc",
         {"aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccc"}},
        {"only the last of two spaces dropped",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaa  bb",
         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaa ", "bb"}},
        {"exactly full: no wrap",
         "012345678901234567890123456789",
         {"012345678901234567890123456789"}},
        // A space that would overflow at the very end: dropped, and no empty line follows.
        {"trailing space at the break",
         "012345678901234567890123456789 ",
         {"012345678901234567890123456789"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InchPage page;
        // "next" checks that the row after the last piece is the next one used: no empty row is
        // left behind, even after a trailing blank.
        const auto texts = page.PrintDocument({c.line, "next"});
        ASSERT_EQ(texts.size(), c.pieces.size() + 1);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.pieces[i]);
            EXPECT_EQ(texts[i].x, kLeft);
            EXPECT_EQ(texts[i].y, kTop + static_cast<int>(i) * kLineHeight);
        }
        EXPECT_EQ(texts.back().y, kTop + static_cast<int>(c.pieces.size()) * kLineHeight);
    }
}

// A word with no usable blank within the room is cut at the room itself, 30 characters a row;
// after "ab " the first cut falls at that blank instead.
TEST(PrintLine, SplitsAWordLongerThanTheRoomWithoutLosingACharacter) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> pieces;
    };
    const std::string x75(75, 'x');
    const Case cases[] = {
        {"75 characters", x75, {std::string(30, 'x'), std::string(30, 'x'), std::string(15, 'x')}},
        {"after a short word",
         "ab " + std::string(40, 'y'),
         {"ab", std::string(30, 'y'), std::string(10, 'y')}},
        // A leading blank is kept with the word: a cut before it would print an empty line.
        {"leading blank",
         " " + std::string(40, 'z'),
         {" " + std::string(29, 'z'), std::string(11, 'z')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InchPage page;
        const auto texts = page.PrintDocument({c.line});
        ASSERT_EQ(texts.size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.pieces[i]);
            EXPECT_EQ(texts[i].x, kLeft);
            EXPECT_EQ(texts[i].y, kTop + static_cast<int>(i) * kLineHeight);
        }
    }
}

TEST(PrintLine, StylesCarryOverAWrapAndATagIsNeverCut) {
    InchPage page;
    // 24 bold characters and a blank are 300 px: the next one overflows at "ffff".
    const auto texts = page.PrintDocument(
        {"<B>aaaa bbbb cccc dddd eeee ffff</B> gg",
         // 28 + 1 characters: "<B>" falls where a cut would be, and is taken whole.
         std::string(28, 'p') + "<B>qqqqqqqqqq</B>"});
    ASSERT_EQ(texts.size(), 6u);
    // 24 bold characters take 288 px, and the blank after them reaches exactly 300; that blank
    // becomes the cut and is dropped.
    EXPECT_EQ(texts[0].text, "aaaa bbbb cccc dddd eeee");
    EXPECT_TRUE(texts[0].style.bold);
    EXPECT_EQ(texts[1].text, "ffff");
    EXPECT_TRUE(texts[1].style.bold);
    EXPECT_EQ(texts[1].y, kTop + kLineHeight);
    EXPECT_EQ(texts[2].text, " gg");
    EXPECT_FALSE(texts[2].style.bold);
    // After the wrap, the plain " gg" continues on the row of "ffff", just after its 4 bold
    // characters: 150 + 48.
    EXPECT_EQ(texts[2].x, kLeft + 4 * 12);
    // 28 x 10 + 12 = 292 px fit, a second bold "q" would reach 304.
    EXPECT_EQ(texts[3].text, std::string(28, 'p'));
    EXPECT_EQ(texts[4].text, "q");
    EXPECT_TRUE(texts[4].style.bold);
    // The bold "q" continues the row of p's at 150 + 280; the other nine q's go to the fourth row.
    EXPECT_EQ(texts[4].x, kLeft + 280);
    EXPECT_EQ(texts[5].text, std::string(9, 'q'));
    EXPECT_TRUE(texts[5].style.bold);
    EXPECT_EQ(texts[5].y, kTop + 3 * kLineHeight);
}

TEST(PrintLine, ACharacterWiderThanTheWholeRoomGetsALineOfItsOwn) {
    InchPage page;
    page.qp.SetMarginRight(1.49f);  // room: 3 px, less than one character
    int newLines = 0;
    // Guards against an endless layout: past 100 line ends the handler throws, so the test fails
    // instead of hanging.
    page.qp.OnNewLine = [&](TQuickPrint&) {
        if (++newLines > 100) {
            throw std::runtime_error("the layout does not end");
        }
    };
    // Each of the 4 characters is wider than the 3 px room, yet each is drawn alone on its own row
    // at the margin, so the layout keeps moving forward.
    const auto texts = page.PrintDocument({"abc", "d"});
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(Concatenated(texts), "abcd");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].y, kTop + static_cast<int>(i) * kLineHeight);
        EXPECT_EQ(texts[i].x, kLeft);
    }
}

TEST(PrintLine, TextStartingPastTheRoomMovesToTheNextLine) {
    InchPage page;
    page.qp.BeginDoc();
    page.qp.Print(1.5f, 0, "abc");  // column 450 px, beyond the 300 px of room
    page.qp.EndDoc();
    const auto texts = page.printer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "abc");
    EXPECT_EQ(texts[0].x, kLeft);
    // The text is not cut: it moves whole to the next row, starting at the left margin.
    EXPECT_EQ(texts[0].y, kTop + kLineHeight);
}

TEST(PrintLine, ALineThatWouldReachTheBottomGoesToANewNumberedPage) {
    for (const bool wordWrap : {true, false}) {
        SCOPED_TRACE(wordWrap ? "word wrap" : "no word wrap");
        InchPage page;
        page.qp.SetWordWrap(wordWrap);
        page.qp.SetPrintPageNo(true);
        std::vector<std::string> lines;
        // 60 lines at 29 a page split into 29, 29 and 2, so three sheets are used.
        for (int i = 1; i <= 60; ++i) {
            lines.push_back("L" + std::to_string(i));
        }
        page.PrintDocument(lines);
        EXPECT_EQ(page.printer.sheets, 3);
        // Indexed by page number, so slot 0 stays empty.
        std::vector<std::vector<std::string>> pages(4);
        for (const Op& op : page.printer.Texts()) {
            pages[static_cast<std::size_t>(op.page)].push_back(op.text);
        }
        // Each sheet's number comes first, at (sheet middle 300 - 5, bottom 900 - 40).
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(pages[static_cast<std::size_t>(p)].front(), std::to_string(p));
        }
        ASSERT_EQ(pages[1].size(), 1u + 29);
        EXPECT_EQ(pages[1].back(), "L29");
        EXPECT_EQ(pages[2][1], "L30");
        EXPECT_EQ(pages[2].back(), "L58");
        EXPECT_EQ(pages[3], (std::vector<std::string>{"3", "L59", "L60"}));
        const auto texts = page.printer.Texts();
        EXPECT_EQ(texts[0].x, 295);
        EXPECT_EQ(texts[0].y, 860);
        EXPECT_EQ(texts[29].text, "L29");
        // L29 is on row 29: 150 + 28 x 20 = 710, the last row that ends by 750. Text 30 is page
        // 2's number, so L30 is text 31, at the top.
        EXPECT_EQ(texts[29].y, 710);
        EXPECT_EQ(texts[31].text, "L30");
        EXPECT_EQ(texts[31].y, kTop);
    }
}

TEST(PrintLine, AWrappedLineBreaksThePageBetweenItsPiecesNeverInside) {
    InchPage page;
    std::vector<std::string> lines(28, "x");
    lines.push_back(std::string(45, 'w'));  // row 710: 30 characters fit, 15 go on row 730
    page.PrintDocument(lines);
    const auto texts = page.printer.Texts();
    // 28 lines plus the two pieces and no page numbers, since numbering is off here.
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[28].text, std::string(30, 'w'));
    EXPECT_EQ(texts[28].page, 1);
    EXPECT_EQ(texts[28].y, 710);
    EXPECT_EQ(texts[29].text, std::string(15, 'w'));
    EXPECT_EQ(texts[29].page, 2);
    EXPECT_EQ(texts[29].y, kTop);
}

TEST(PrintLine, AnIndexOutsideTheAlignmentsIsAListIndexError) {
    InchPage page;
    page.qp.BeginDoc();
    page.qp.ParseLine("a");
    // ParseLine left one alignment, so index 0 is inside the list while 5 and -1 are not; the
    // error message carries the bad index.
    EXPECT_NO_THROW(page.qp.PrintLine("a", 0));
    try {
        page.qp.PrintLine("a", 5);
        ADD_FAILURE() << "no error";
    } catch (const platform::ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    EXPECT_THROW(page.qp.PrintLine("a", -1), platform::ListIndexError);
    page.qp.EndDoc();
}

TEST(Print, StartsAtTheGivenPlaceFromTheMarginsInMillimetres) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    // Margins and Print positions are in millimetres here, truncated to whole pixels.
    qp.SetMarginLeft(15);  // 177 px
    qp.SetMarginTop(25);   // 295 px
    qp.BeginDoc();
    qp.Print(10, 20, "A<BR>B");
    qp.EndDoc();
    const auto texts = printer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // 10 mm = 118.1 px right of the margin, 20 mm = 236.2 px below it.
    EXPECT_EQ(texts[0].x, 177 + 118);
    EXPECT_EQ(texts[0].y, 295 + 236);
    // Lines after the first start at the left margin.
    EXPECT_EQ(texts[1].x, 177);
    EXPECT_EQ(texts[1].y, 295 + 236 + 20);
    // Print parses its text into the component's parsed lines, which afterwards hold both halves
    // of the break.
    EXPECT_EQ(qp.ParsedLines(), (std::vector<std::string>{"A", "B"}));
}

TEST(PrintLines, APageHeaderPrintedFromOnNewPageComesBeforeTheLines) {
    InchPage page;
    // The handler runs at the start of every page, the first included, and prints through the
    // component itself; the "<BR>" after the header leaves an empty row below it.
    page.qp.OnNewPage = [](TQuickPrint& sender) { sender.Print(0, 0, "<B>HEADER</B><BR>"); };
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) {
        lines.push_back("L" + std::to_string(i));
    }
    page.PrintDocument(lines);
    std::vector<std::string> order;
    for (const Op& op : page.printer.Texts()) {
        order.push_back(op.text);
    }
    // 40 lines plus one header on each of the two pages.
    ASSERT_EQ(order.size(), 42u);
    EXPECT_EQ(order[0], "HEADER");
    EXPECT_EQ(order[1], "L1");
    // Header and its blank line take two rows: 27 lines on page 1.
    EXPECT_EQ(order[27], "L27");
    EXPECT_EQ(order[28], "HEADER");
    EXPECT_EQ(order[29], "L28");
    EXPECT_EQ(order.back(), "L40");
}

TEST(PrintLines, NothingToPrintWhenThereAreNoLines) {
    InchPage page;
    page.qp.BeginDoc();
    page.qp.PrintLines();
    // With nothing parsed, the row stays at the top margin and no text is drawn.
    EXPECT_EQ(page.qp.CurrentRow(), kTop);
    page.qp.EndDoc();
    EXPECT_TRUE(page.printer.Texts().empty());
}

// A character as printed: its byte and the style it was drawn in.
struct StyledChar {
    char c;
    TFontStyles style;
};

// What a parsed line prints, worked out apart from the component: every match of
// <B>, </B>, <I>, </I>, <U>, </U>, <STRIKE>, </STRIKE> in any case is a tag; all else prints.
std::vector<StyledChar> ExpectedCharacters(const std::vector<std::string>& lines) {
    static const std::regex tag("<(/?)(B|I|U|STRIKE)>", std::regex::icase);
    std::vector<StyledChar> out;
    TFontStyles style;
    for (const std::string& line : lines) {
        auto literal = [&](std::string_view text) {
            for (char c : text) {
                out.push_back({c, style});
            }
        };
        std::size_t last = 0;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), tag);
             it != std::sregex_iterator(); ++it) {
            literal(std::string_view(line).substr(last,
                                                  static_cast<std::size_t>(it->position()) - last));
            // Group 1 holds "/" for a closing tag; when it is empty, the style goes on.
            const bool on = it->str(1).empty();
            std::string name = it->str(2);
            for (char& ch : name) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            if (name == "B") {
                style.bold = on;
            } else if (name == "I") {
                style.italic = on;
            } else if (name == "U") {
                style.underline = on;
            } else {
                style.strikeOut = on;
            }
            // Skips past the tag, so the next literal run starts after its '>'.
            last = static_cast<std::size_t>(it->position() + it->length());
        }
        literal(std::string_view(line).substr(last));
    }
    return out;
}

// Each of 400 rounds builds 1 to 8 lines from the pieces, now and then with a run of 10 to 89
// equal letters. It prints them with a random room, sheet height, wrap setting and spacing. The
// layout must end, and the printed bytes must match the modelled ones in order and in their
// styles, short only of blanks dropped at cuts.
TEST(PrintLinesProperty, ArbitraryLinesEndAndPrintEveryCharacterOnceInItsStyle) {
    const std::vector<std::string> pieces = {
        "a",         "b",       "c",        "d",    " ",    " ",        "  ",        "<B>",
        "</B>",      "<i>",     "</I>",     "<u>",  "</U>", "<STRIKE>", "</strike>", "<",
        ">",         "<z>",     "< B>",     "<B",   "B>",   "<<B>",     "<BR>",      "<CENTER>",
        "</CENTER>", "<RIGHT>", "</RIGHT>", "\xE8", "\t"};
    // The room is 600 - 150 minus the right margin in pixels: 300, 150, 30, 15, 3 and -30 px.
    const float rightMargins[] = {0.5f, 1.0f, 1.4f, 1.45f, 1.49f, 1.6f};  // room 300 to -30 px
    const int sheetHeights[] = {900, 900, 900, 200};  // 200: the bottom lies above the top
    const TLineSpacing spacings[] = {TLineSpacing::HalfSpace, TLineSpacing::SingleSpace,
                                     TLineSpacing::SingleAndAHalf, TLineSpacing::DoubleSpace};
    // A fixed seed makes every round repeatable from the round number in the trace.
    std::mt19937 rng(20240611);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> lines(1 + pick(8));
        std::size_t bytes = 0;
        for (std::string& line : lines) {
            const std::size_t count = pick(26);
            for (std::size_t i = 0; i < count; ++i) {
                // One piece in twelve is a run of a single letter from m to q, long enough to
                // overflow narrow rooms and force cuts inside a word.
                if (pick(12) == 0) {
                    line += std::string(10 + pick(80), static_cast<char>('m' + pick(5)));
                } else {
                    line += pieces[pick(pieces.size())];
                }
            }
            bytes += line.size();
        }
        InchPage page;
        page.printer.height = sheetHeights[pick(4)];
        page.qp.SetMarginRight(rightMargins[pick(6)]);
        page.qp.SetWordWrap(pick(4) != 0);
        page.qp.SetLineSpacing(spacings[pick(4)]);
        // Termination: more line ends or pages than pieces could ever need means a loop.
        const long long limit = 4 * static_cast<long long>(bytes + lines.size()) + 16;
        long long newLines = 0;
        long long newPages = 0;
        page.qp.OnNewLine = [&](TQuickPrint&) {
            if (++newLines > limit) {
                throw std::runtime_error("too many lines: the layout does not end");
            }
        };
        page.qp.OnNewPage = [&](TQuickPrint&) {
            if (++newPages > limit) {
                throw std::runtime_error("too many pages: the layout does not end");
            }
        };
        page.qp.SetLines(lines);
        page.qp.BeginDoc();
        // One round in three joins the lines into one string and prints it with Print from a
        // column of 0 to 1.5 in; the others use PrintLines. Either way, the expectation is built
        // from the parsed lines the component kept.
        const bool viaPrint = pick(3) == 0;
        std::vector<std::string> parsed;
        if (viaPrint) {
            std::string text;
            for (const std::string& line : lines) {
                text += line;
            }
            page.qp.Print(static_cast<float>(pick(4)) * 0.5f, 0, text);
        } else {
            page.qp.PrintLines();
        }
        parsed = page.qp.ParsedLines();
        page.qp.EndDoc();

        const std::vector<StyledChar> expected = ExpectedCharacters(parsed);
        std::vector<StyledChar> printed;
        for (const Op& op : page.printer.Texts()) {
            for (char c : op.text) {
                printed.push_back({c, op.style});
            }
        }
        // The printed characters are the expected ones with some blanks left out (those at the
        // cuts of wrapped lines), at most one per line end; the others keep their style.
        std::size_t e = 0;
        long long dropped = 0;
        bool same = true;
        for (const StyledChar& p : printed) {
            // Expected blanks that the printed byte does not match are counted as dropped at a
            // cut.
            while (e < expected.size() && expected[e].c != p.c && expected[e].c == ' ') {
                ++e;
                ++dropped;
            }
            if (e == expected.size() || expected[e].c != p.c) {
                same = false;
                break;
            }
            // Blanks are not style-checked.
            if (p.c != ' ') {
                EXPECT_EQ(p.style, expected[e].style) << "character " << e;
            }
            ++e;
        }
        // Blanks still expected at the end were dropped too.
        while (e < expected.size() && expected[e].c == ' ') {
            ++e;
            ++dropped;
        }
        EXPECT_TRUE(same && e == expected.size())
            << "printed \"" << Concatenated(page.printer.Texts()) << "\"";
        // A blank can only be dropped at a line end, so drops cannot outnumber the OnNewLine
        // calls; without wrap none may be dropped.
        EXPECT_LE(dropped, newLines);
        if (!page.qp.WordWrap()) {
            EXPECT_EQ(dropped, 0);
        }
    }
}

}  // namespace
}  // namespace printing
