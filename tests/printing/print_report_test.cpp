// Printing a saved report through the component, on a recording printer.

#include "printing/print_report.h"

#include "tests/printing/recording_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace printing {
namespace {

using testsupport::RecordingPrinter;
using Op = RecordingPrinter::Op;
using Kind = Op::Kind;

// An A4 sheet at 300 dpi (2480 x 3508 px). With margins of 20 mm the content starts at
// 20 / 25.4 x 300 = 236 px, left and top, and is trunc(169.97 mm) = 2007 px wide.
struct A4 {
    // Declared before qp on purpose: members are built in declaration order, and qp takes this
    // printer in its initializer.
    RecordingPrinter printer;
    TQuickPrint qp{printer};

    A4() {
        printer.width = 2480;
        printer.height = 3508;
    }
};

constexpr int kMargin = 236;
constexpr int kRoom = 2007;

// A tab moves to the next multiple of tabSize and always adds at least one blank. After "ab"
// (column 2) it adds 6 blanks to reach 8. After "abcdefgh", already on stop 8, it adds a full 8 to
// reach 16.
TEST(ExpandTabs, BlanksUpToTheNextStop) {
    struct Case {
        const char* name;
        const char* line;
        int tabSize;
        std::string expected;
    };
    const Case cases[] = {
        {"inside a stop", "ab\tc", 8, "ab" + std::string(6, ' ') + "c"},
        {"at a stop", "abcdefgh\tx", 8, "abcdefgh" + std::string(8, ' ') + "x"},
        {"alone", "\t", 8, std::string(8, ' ')},
        {"two in a row", "a\t\tb", 8, "a" + std::string(15, ' ') + "b"},
        {"no tab", "a b", 8, "a b"},
        {"empty", "", 8, ""},
        {"stops of 4", "ab\tc", 4, "ab  c"},
        {"a stop below 1 counts as 1", "a\tb", 0, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandTabs(c.line, c.tabSize), c.expected);
    }
}

TEST(PrintReport, TitleBoldAndCentredBodyInAFixedPitchFontWithItsColumns) {
    A4 a4;
    // The title loses its leading blanks and trailing tab, leaving 13 characters. Body tabs go to
    // stops of 8: "P1" gets 6 blanks to reach column 8, and "12.5" gets 4 to reach column 16.
    PrintReport(a4.qp, "stazione.txt",
                {"  COMPENSAZIONE\t", "P1\t12.5\t3", "PUNTO22\t1.25\t30", " ", "fine"});
    // Texts() lists the drawn strings in drawing order, and the first sheet's number comes before
    // the title.
    const std::vector<Op> texts = a4.printer.Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, "1");  // page number
    EXPECT_EQ(texts[1].text, "COMPENSAZIONE");
    EXPECT_TRUE(texts[1].style.bold);
    // 13 bold characters of 12 px: their middle on the content's middle, to the pixel.
    EXPECT_NEAR(texts[1].x + 13 * 12 / 2.0, kMargin + kRoom / 2.0, 1);
    EXPECT_EQ(texts[1].y, kMargin);
    EXPECT_EQ(texts[2].text, "P1      12.5    3");
    EXPECT_EQ(texts[3].text, "PUNTO22 1.25    30");
    // A line of one blank is drawn as it stands, unlike a title of blanks, which is trimmed to
    // nothing.
    EXPECT_EQ(texts[4].text, " ");
    EXPECT_EQ(texts[5].text, "fine");
    for (std::size_t i = 2; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].style.bold);
        EXPECT_EQ(texts[i].x, kMargin);
        // Text i sits on row i - 1 below the title: every line takes one 20 px step down from the
        // top margin.
        EXPECT_EQ(texts[i].y, kMargin + static_cast<int>(i - 1) * 20);
    }
    EXPECT_EQ(a4.printer.title, "stazione.txt");
    // The widest line here is 18 characters, far inside 2007 px, so the font stays at 10 points,
    // the size it starts from.
    EXPECT_EQ(a4.printer.Font().name, "Courier New");
    EXPECT_EQ(a4.printer.Font().pitch, TFontPitch::Fixed);
    EXPECT_EQ(a4.printer.Font().size, 10);
    EXPECT_EQ(a4.qp.MarginLeft(), 20);
    EXPECT_EQ(a4.qp.MarginBottom(), 20);
    EXPECT_TRUE(a4.qp.PrintPageNo());
    // After a normal run the document is closed: printing is off, and EndDoc is the last call the
    // printer saw.
    EXPECT_FALSE(a4.qp.GetPrinting());
    EXPECT_EQ(a4.printer.ops.back().kind, Kind::EndDoc);
}

TEST(PrintReport, TextThatLooksLikeTagsPrintsAsItReads) {
    const std::vector<std::string> hostile = {
        "<B>",   "a<B>b</B>c", "<CENTER>x</CENTER>", "<BR>", "<right>r", "<",  "x < y > z",
        "<<B>>", "</STRIKE>",  "<STRIKE>s",          "<i>",  "<u>u",     "<b", "<\t>",
    };
    for (const std::string& line : hostile) {
        SCOPED_TRACE(line);
        A4 a4;
        PrintReport(a4.qp, "t", {"TITOLO", line, "after"});
        const std::vector<Op> texts = a4.printer.Texts();
        std::string body;
        // Index 0 is the page number and index 1 the title. The loop stops before the last text,
        // "after", so only the pieces of the hostile line are checked.
        for (std::size_t i = 2; i + 1 < texts.size(); ++i) {
            body += texts[i].text;
            EXPECT_EQ(texts[i].style, TFontStyles{});
            // Pieces follow one another with no gap at 10 px a character, the plain width, so
            // nothing was read as a tag or drawn bold.
            EXPECT_EQ(texts[i].x,
                      i == 2 ? kMargin
                             : texts[i - 1].x + 10 * static_cast<int>(texts[i - 1].text.size()));
            EXPECT_EQ(texts[i].y, kMargin + 20);
        }
        EXPECT_EQ(body, ExpandTabs(line));
        EXPECT_EQ(texts.back().text, "after");
        EXPECT_EQ(texts.back().y, kMargin + 40);
        EXPECT_EQ(texts.back().style, TFontStyles{});
        // Only the title is centred: a "<CENTER>" or "<right>" in the body sets no alignment.
        EXPECT_EQ(a4.qp.LineAlignments(), (std::vector<int>{1, 0, 0}));
    }
}

TEST(PrintReport, TheFontShrinksUntilTheWidestLineFits) {
    struct Case {
        const char* name;
        std::size_t width;  // characters of the widest line
        int size;
        std::size_t pieces;  // printed pieces of that line
    };
    const Case cases[] = {
        {"fits at 10 points", 200, 10, 1},                // 2000 px
        {"fits at 8 points", 250, 8, 1},                  // 2500 at 10, 2250 at 9, 2000 at 8
        {"too wide even at 6 points: wraps", 400, 6, 2},  // 334 characters of 6 px a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A4 a4;
        // Texts 0 to 2 are the page number, "T" and "short", so the wide line's pieces start at
        // index 3.
        PrintReport(a4.qp, "t", {"T", "short", std::string(c.width, 'x')});
        EXPECT_EQ(a4.printer.Font().size, c.size);
        const std::vector<Op> texts = a4.printer.Texts();
        ASSERT_EQ(texts.size(), 3 + c.pieces);
        std::string printed;
        for (std::size_t i = 3; i < texts.size(); ++i) {
            printed += texts[i].text;
        }
        // Joined together, the pieces give back the whole line: a wrap inside a run of x's drops
        // no character.
        EXPECT_EQ(printed, std::string(c.width, 'x'));
    }
}

TEST(PrintReport, AnEmptyTitleLineStaysABlankLine) {
    A4 a4;
    // A title of blanks is trimmed to nothing and draws no text, yet its row is kept, so the body
    // sits 20 px below the top margin.
    PrintReport(a4.qp, "t", {"   ", "body"});
    const std::vector<Op> texts = a4.printer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "body");
    EXPECT_EQ(texts[1].y, kMargin + 20);
}

TEST(PrintReport, NoLinesGiveOneEmptyNumberedPage) {
    A4 a4;
    PrintReport(a4.qp, "t", {});
    const std::vector<Op> texts = a4.printer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_EQ(a4.printer.ops.back().kind, Kind::EndDoc);
}

TEST(PrintReport, ALongReportIsNumberedOnEveryPage) {
    A4 a4;
    // Rows from 236 while row + 20 < 3271 (the bottom, 277.01 mm): 151 lines a page.
    std::vector<std::string> lines = {"TITOLO"};
    // The title plus 399 body lines make 400 rows; at 151 a page they need three sheets.
    for (int i = 1; i < 400; ++i) {
        lines.push_back("riga " + std::to_string(i));
    }
    PrintReport(a4.qp, "t", lines);
    EXPECT_EQ(a4.printer.sheets, 3);
    int numbers = 0;
    for (const Op& op : a4.printer.Texts()) {
        // Only a page number equals its own page's number; every other text is the title or begins
        // with "riga".
        if (op.text == std::to_string(op.page)) {
            ++numbers;
            // The sheet's 3508 px are 297.0107 mm; back in pixels trunc(89103.2) = 89103
            // dot-mm per inch, 3507.99 px, truncated to 3507; two text heights above it.
            EXPECT_EQ(op.y, 3507 - 40);
        }
    }
    EXPECT_EQ(numbers, 3);
}

TEST(PrintReport, AFailureInsideTheDocumentAbortsIt) {
    A4 a4;
    // 500 lines need more than one page, so NewPage is reached, and it is made to fail.
    a4.printer.failNewPage = true;
    std::vector<std::string> lines(500, "riga");
    try {
        PrintReport(a4.qp, "t", lines);
        ADD_FAILURE() << "no error";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.FaultKind(), PrintError::Kind::NewPage);
    }
    EXPECT_FALSE(a4.qp.GetPrinting());
    // The open document is aborted, not ended: Abort is the printer's last call.
    EXPECT_EQ(a4.printer.ops.back().kind, Kind::Abort);
}

TEST(PrintReport, ADocumentThatCannotStartIsReportedAndAnOpenOneIsLeftAlone) {
    {
        A4 a4;
        a4.printer.failBegin = true;
        // BeginDoc itself fails, so no document exists to abort, and no Abort call may appear.
        EXPECT_THROW(PrintReport(a4.qp, "t", {"a"}), PrintError);
        for (const Op& op : a4.printer.ops) {
            EXPECT_NE(op.kind, Kind::Abort);
        }
    }
    {
        A4 a4;
        // An open document makes PrintReport's own BeginDoc fail. It must throw without touching
        // that document, which the test closes itself.
        a4.qp.BeginDoc();
        try {
            PrintReport(a4.qp, "t", {"a"});
            ADD_FAILURE() << "no error";
        } catch (const PrintError& e) {
            EXPECT_EQ(e.FaultKind(), PrintError::Kind::BeginDoc);
        }
        EXPECT_TRUE(a4.qp.GetPrinting());
        a4.qp.EndDoc();
    }
}

}  // namespace
}  // namespace printing
