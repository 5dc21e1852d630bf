// The component itself: properties and their setters, unit conversions, page geometry, the
// document and page lifecycle with page numbers, events and the errors of a failing printer.

#include "printing/quickprint.h"

#include "tests/printing/recording_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace printing {
namespace {

using testsupport::RecordingPrinter;
using Kind = RecordingPrinter::Op::Kind;

// Margins and geometry in millimetres are 32-bit floats.
constexpr float kLengthTolMm = 1e-4f;

TEST(TQuickPrint, ANewComponentHasTheDefaults) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    EXPECT_TRUE(qp.WordWrap());
    EXPECT_EQ(qp.MeasureUnit(), TMeasureUnit::Millimeters);
    EXPECT_EQ(qp.LineSpacing(), TLineSpacing::SingleSpace);
    EXPECT_FALSE(qp.PrintPageNo());
    EXPECT_EQ(qp.PrintOrientation(), poPortrait);
    EXPECT_EQ(qp.MarginTop(), 0);
    EXPECT_EQ(qp.MarginBottom(), 0);
    EXPECT_EQ(qp.MarginLeft(), 0);
    EXPECT_EQ(qp.MarginRight(), 0);
    EXPECT_EQ(qp.PrintTitle(), "");
    EXPECT_TRUE(qp.Lines().empty());
    EXPECT_FALSE(qp.GetPrinting());
    EXPECT_EQ(qp.PageNumber(), 0);
    EXPECT_EQ(qp.Font(), printer.Font());
}

// Margins are set in the default unit of millimetres. 50.8, 12.7, 25.4 and 254 mm are exactly 2,
// 0.5, 1 and 10 inches, so a unit switch that keeps physical size must divide each one by 25.4.
TEST(TQuickPrint, SwitchingTheUnitKeepsTheMarginsPhysicalSize) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    qp.SetMarginTop(50.8f);
    qp.SetMarginBottom(12.7f);
    qp.SetMarginLeft(25.4f);
    qp.SetMarginRight(254);

    qp.SetMeasureUnit(TMeasureUnit::Inches);
    EXPECT_EQ(qp.MeasureUnit(), TMeasureUnit::Inches);
    // Left is compared exactly, not within kLengthTolMm, so 25.4f converted to inches must come
    // out as exactly 1.0f.
    EXPECT_EQ(qp.MarginLeft(), 1.0f);
    EXPECT_NEAR(qp.MarginTop(), 2, kLengthTolMm);
    EXPECT_NEAR(qp.MarginBottom(), 0.5, kLengthTolMm);
    EXPECT_NEAR(qp.MarginRight(), 10, kLengthTolMm);

    // If the unit were converted again, the 1 in left margin would shrink to about 0.039.
    qp.SetMeasureUnit(TMeasureUnit::Inches);  // the same unit: nothing is converted again
    EXPECT_EQ(qp.MarginLeft(), 1.0f);

    // Going back to millimetres multiplies by 25.4. The 254 mm margin gets a looser 1e-3 tolerance
    // because two float conversions at that size can drift beyond kLengthTolMm.
    qp.SetMeasureUnit(TMeasureUnit::Millimeters);
    EXPECT_EQ(qp.MarginLeft(), 25.4f);
    EXPECT_NEAR(qp.MarginTop(), 50.8, kLengthTolMm);
    EXPECT_NEAR(qp.MarginRight(), 254, 1e-3);
}

// Each case builds its own printer and component, so the resolution and unit of one case never
// carry over into the next.
TEST(TQuickPrint, UnitConversions) {
    enum class Call { ToPixelsHorz, ToPixelsVert, ToUnitHorz, ToUnitVert };
    struct Case {
        const char* name;
        TMeasureUnit unit;
        int dpiX, dpiY;  // 0: the printer cannot tell
        Call call;
        float arg;
        // This is a double so kMaxPixels and fractional millimetre results both fit. The
        // pixel-to-unit branches cast it to float and compare exactly.
        double expected;
    };
    // Pixels come from length times dpi, truncated. 1 in at 300 dpi gives 300 px, and 0.999 in
    // gives 299.7, which truncates to 299. A -25.4 mm length gives -300. Lengths beyond range are
    // held at kMaxPixels, and NaN gives 0.
    const Case cases[] = {
        {"25.4 mm at 300 dpi", TMeasureUnit::Millimeters, 300, 300, Call::ToPixelsHorz, 25.4f, 300},
        {"300 px at 300 dpi in mm", TMeasureUnit::Millimeters, 300, 300, Call::ToUnitHorz, 300,
         25.4f},
        {"1 inch at 300 dpi", TMeasureUnit::Inches, 300, 300, Call::ToPixelsHorz, 1, 300},
        {"150 px at 300 dpi in inches", TMeasureUnit::Inches, 300, 300, Call::ToUnitHorz, 150, 0.5},
        {"vertical uses its own resolution", TMeasureUnit::Millimeters, 300, 600,
         Call::ToPixelsVert, 25.4f, 600},
        {"vertical pixels to inches", TMeasureUnit::Inches, 300, 600, Call::ToUnitVert, 300, 0.5},
        // 10 mm = 118.11 px: truncated.
        {"10 mm truncated", TMeasureUnit::Millimeters, 300, 300, Call::ToPixelsHorz, 10, 118},
        // 300 x 0.0864 = 25.92 dot-mm per inch, truncated to 25 before the division by 25.4:
        // 0.98 -> 0, where a single truncation of 1.02 would give 1.
        {"dots truncated before dividing", TMeasureUnit::Millimeters, 300, 300, Call::ToPixelsHorz,
         0.0864f, 0},
        {"inches truncated", TMeasureUnit::Inches, 300, 300, Call::ToPixelsHorz, 0.999f, 299},
        {"fallback 300 dpi, mm", TMeasureUnit::Millimeters, 0, 0, Call::ToPixelsHorz, 25.4f, 300},
        {"fallback 300 dpi, to mm", TMeasureUnit::Millimeters, 0, 0, Call::ToUnitVert, 600, 50.8f},
        {"fallback 300 dpi, inches", TMeasureUnit::Inches, 0, 0, Call::ToPixelsVert, 2, 600},
        {"negative length", TMeasureUnit::Millimeters, 300, 300, Call::ToPixelsHorz, -25.4f, -300},
        {"huge length held", TMeasureUnit::Inches, 300, 300, Call::ToPixelsHorz, 1e30f, kMaxPixels},
        {"NaN is 0", TMeasureUnit::Inches, 300, 300, Call::ToPixelsHorz,
         std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer;
        // A dpi of 0 stands for a printer that reports no resolution. Those cases expect 300 dpi
        // in both directions, so 2 in becomes 600 px.
        printer.dpiX = c.dpiX;
        printer.dpiY = c.dpiY;
        TQuickPrint qp(printer);
        qp.SetMeasureUnit(c.unit);
        switch (c.call) {
            case Call::ToPixelsHorz:
                EXPECT_EQ(qp.MeasureUnitToPixelsHorz(c.arg), c.expected);
                break;
            case Call::ToPixelsVert:
                EXPECT_EQ(qp.MeasureUnitToPixelsVert(c.arg), c.expected);
                break;
            case Call::ToUnitHorz:
                // Pixel inputs are whole numbers kept in the float field, so the cast only
                // restores the int argument.
                EXPECT_EQ(qp.PixelsToMeasureUnitHorz(static_cast<int>(c.arg)),
                          static_cast<float>(c.expected));
                break;
            case Call::ToUnitVert:
                EXPECT_EQ(qp.PixelsToMeasureUnitVert(static_cast<int>(c.arg)),
                          static_cast<float>(c.expected));
                break;
        }
    }
}

// The printer is set to 600 dpi but throws when asked for its resolution. The conversions fall
// back to 300 dpi, so 25.4 mm gives 300 px rather than 600.
TEST(TQuickPrint, AResolutionThatCannotBeReadCountsAs300Dpi) {
    RecordingPrinter printer;
    printer.dpiX = 600;
    printer.resolutionThrows = true;
    TQuickPrint qp(printer);
    EXPECT_EQ(qp.MeasureUnitToPixelsHorz(25.4f), 300);
    EXPECT_EQ(qp.PixelsToMeasureUnitHorz(300), 25.4f);
}

// Physical size is the printer's pixel size over its dpi: 2400/300 = 8 in = 203.2 mm. The usable
// width subtracts only the left offset, never a right one, plus both margins: 203.2 - 2.54 - 10 -
// 20 = 170.66 mm.
TEST(TQuickPrint, PageGeometry) {
    RecordingPrinter printer;  // 2400 x 3000 px at 300 dpi: 203.2 x 254 mm
    printer.offsetX = 30;      // 2.54 mm
    printer.offsetY = 45;      // 3.81 mm
    TQuickPrint qp(printer);
    qp.SetMarginLeft(10);
    qp.SetMarginRight(20);
    qp.SetMarginTop(15);
    qp.SetMarginBottom(25);
    EXPECT_NEAR(qp.GetPhysicalPageWidth(), 203.2, kLengthTolMm);
    EXPECT_NEAR(qp.GetPhysicalPageHeight(), 254, kLengthTolMm);
    EXPECT_NEAR(qp.GetPhysicalOffsetX(), 2.54, kLengthTolMm);
    EXPECT_NEAR(qp.GetPhysicalOffsetY(), 3.81, kLengthTolMm);
    EXPECT_NEAR(qp.GetPageWidth(), 203.2 - 2.54 - 10 - 20, kLengthTolMm);
    // Height follows the same rule with the top offset: 254 - 3.81 - 15 - 25 = 210.19 mm.
    EXPECT_NEAR(qp.GetPageHeight(), 254 - 3.81 - 15 - 25, kLengthTolMm);

    // After the switch, the geometry and the converted margins are all reported in inches.
    qp.SetMeasureUnit(TMeasureUnit::Inches);
    EXPECT_NEAR(qp.GetPhysicalPageWidth(), 8, kLengthTolMm);
    // 45 px / 300 dpi = 0.15 in.
    EXPECT_NEAR(qp.GetPhysicalOffsetY(), 0.15, kLengthTolMm);
    // 30 px / 300 = 0.1 in of offset, and the 10 + 20 mm margins are 30/25.4 ≈ 1.181 in, leaving
    // about 6.719 in.
    EXPECT_NEAR(qp.GetPageWidth(), 8 - 0.1 - 30 / 25.4, kLengthTolMm);
}

// While a document is open, every setter is silently ignored, with no exception. Once EndDoc
// closes it, the same calls take effect again.
TEST(TQuickPrint, SettersAreIgnoredWhileADocumentIsOpen) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    qp.SetMarginLeft(10);
    // The font is captured before BeginDoc so the final check shows that SetFont changed nothing
    // during the document.
    const TFont before = qp.Font();
    qp.BeginDoc();

    qp.SetMarginLeft(30);
    qp.SetMarginTop(30);
    qp.SetMarginBottom(30);
    qp.SetMarginRight(30);
    qp.SetWordWrap(false);
    qp.SetMeasureUnit(TMeasureUnit::Inches);
    qp.SetLineSpacing(TLineSpacing::DoubleSpace);
    qp.SetLines({"x"});
    qp.SetPrintTitle("other");
    qp.SetPrintPageNo(true);
    qp.SetOrientation(poLandscape);
    TFont big = before;
    big.size = 30;
    qp.SetFont(big);

    // The left margin still holds the 10 it was given before BeginDoc, not the 30 set during the
    // document.
    EXPECT_EQ(qp.MarginLeft(), 10);
    EXPECT_EQ(qp.MarginTop(), 0);
    EXPECT_EQ(qp.MarginBottom(), 0);
    EXPECT_EQ(qp.MarginRight(), 0);
    EXPECT_TRUE(qp.WordWrap());
    EXPECT_EQ(qp.MeasureUnit(), TMeasureUnit::Millimeters);
    EXPECT_EQ(qp.LineSpacing(), TLineSpacing::SingleSpace);
    EXPECT_TRUE(qp.Lines().empty());
    EXPECT_EQ(qp.PrintTitle(), "");
    EXPECT_FALSE(qp.PrintPageNo());
    EXPECT_EQ(qp.PrintOrientation(), poPortrait);
    EXPECT_EQ(qp.Font(), before);

    qp.EndDoc();
    qp.SetMarginLeft(30);
    qp.SetFont(big);
    qp.SetOrientation(poLandscape);
    EXPECT_EQ(qp.MarginLeft(), 30);
    EXPECT_EQ(qp.Font().size, 30);
    EXPECT_EQ(qp.PrintOrientation(), poLandscape);
}

// With a printer that throws on orientation and font access, the getter falls back to portrait and
// both setters swallow the error.
TEST(TQuickPrint, FontAndOrientationNeverReportPrinterErrors) {
    RecordingPrinter printer;
    printer.orientationThrows = true;
    printer.fontThrows = true;
    TQuickPrint qp(printer);
    EXPECT_EQ(qp.PrintOrientation(), poPortrait);
    EXPECT_NO_THROW(qp.SetOrientation(poLandscape));
    TFont font;
    font.size = 14;
    EXPECT_NO_THROW(qp.SetFont(font));
    EXPECT_EQ(qp.Font().size, 10);  // the printer kept its font
}

// Name, size, italic, underline and pitch all reach the printer. The component's GetFont returns
// the same value.
TEST(TQuickPrint, SetFontCopiesNameSizeAndStyles) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    TFont font;
    font.name = "Courier New";
    font.size = 12;
    font.style.italic = true;
    font.style.underline = true;
    font.pitch = TFontPitch::Fixed;
    qp.SetFont(font);
    EXPECT_EQ(printer.Font(), font);
    EXPECT_EQ(qp.GetFont(), font);
}

// BeginDoc passes the title to the printer, opens the job on its first sheet and numbers it page
// 1.
TEST(TQuickPrint, BeginDocStartsPageOneOnTheFirstSheetAndFiresTheEvents) {
    RecordingPrinter printer;
    printer.offsetY = 30;
    TQuickPrint qp(printer);
    qp.SetPrintTitle("Relazione");
    qp.SetMeasureUnit(TMeasureUnit::Inches);
    qp.SetMarginTop(0.5f);
    std::vector<std::string> events;
    qp.OnBeginDoc = [&](TQuickPrint& sender) {
        EXPECT_EQ(&sender, &qp);
        // The begin event sees page 0 because it fires before the first page is counted. The first
        // page's own OnNewPage then reports 1.
        events.push_back("begin:" + std::to_string(sender.PageNumber()));
    };
    qp.OnNewPage = [&](TQuickPrint& sender) {
        events.push_back("page:" + std::to_string(sender.PageNumber()));
    };
    qp.OnEndDoc = [&](TQuickPrint&) { events.push_back("end"); };
    qp.OnAbortDoc = [&](TQuickPrint&) { events.push_back("abort"); };

    qp.BeginDoc();
    EXPECT_TRUE(qp.GetPrinting());
    EXPECT_EQ(printer.title, "Relazione");
    EXPECT_EQ(qp.PageNumber(), 1);
    // Only one sheet exists after BeginDoc, so no extra sheet is requested for page 1.
    EXPECT_EQ(printer.sheets, 1);
    EXPECT_EQ(qp.CurrentColumn(), 0);
    // The starting row is the top margin in printer pixels less the top offset: 0.5 in × 300 =
    // 150, and 150 - 30 = 120.
    EXPECT_EQ(qp.CurrentRow(), 150 - 30);  // 0.5 in below the sheet's edge, in printable pixels
    qp.NewPage();
    EXPECT_EQ(printer.sheets, 2);
    EXPECT_EQ(qp.PageNumber(), 2);
    qp.EndDoc();
    EXPECT_FALSE(qp.GetPrinting());
    EXPECT_EQ(events, (std::vector<std::string>{"begin:0", "page:1", "page:2", "end"}));

    // BeginDoc resets the counter, so the earlier document's two pages do not carry over.
    qp.BeginDoc();  // a second document starts again at page 1
    EXPECT_EQ(qp.PageNumber(), 1);
    qp.AbortDoc();
    EXPECT_FALSE(qp.GetPrinting());
    EXPECT_EQ(events.back(), "abort");
    // AbortDoc reaches the printer as its last recorded operation, an Abort.
    EXPECT_EQ(printer.ops.back().kind, Kind::Abort);
}

// Each case checks where page numbers land. The bottom and left margins of 40 must not move them.
TEST(TQuickPrint, PageNumbersAreCentredAtTheFootOfEverySheet) {
    struct Case {
        const char* name;
        int offsetX, offsetY;
        int x1, y1;  // where "1" (10 px wide, 20 high) is drawn, printable pixels
    };
    // Sheet 2400 x 3000 px: its middle is 1200, its bottom 3000; the number's box starts half
    // its width left of the middle and two text heights above the bottom, whatever the margins.
    const Case cases[] = {
        {"no border", 0, 0, 1200 - 5, 3000 - 40},
        {"with a border", 30, 45, 1200 - 30 - 5, 3000 - 45 - 40},
    };
    // Example with a border: x = 1200 - 30 - 5 = 1165 and y = 3000 - 45 - 2 × 20 = 2915, since
    // printable pixels start after the offsets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer;
        printer.offsetX = c.offsetX;
        printer.offsetY = c.offsetY;
        TQuickPrint qp(printer);
        qp.SetPrintPageNo(true);
        qp.SetMarginLeft(40);
        qp.SetMarginBottom(40);
        qp.BeginDoc();
        // Ten NewPage calls plus the first sheet give 11 pages, each with one number, so 11 texts.
        for (int i = 0; i < 10; ++i) {
            qp.NewPage();
        }
        qp.EndDoc();
        const auto texts = printer.Texts();
        ASSERT_EQ(texts.size(), 11u);
        EXPECT_EQ(texts[0].text, "1");
        EXPECT_EQ(texts[0].page, 1);
        EXPECT_EQ(texts[0].x, c.x1);
        EXPECT_EQ(texts[0].y, c.y1);
        EXPECT_EQ(texts[10].text, "11");
        EXPECT_EQ(texts[10].page, 11);
        // This expected x implies that "11" measures 20 px. Its box therefore starts 10 px left of
        // centre rather than 5, and its x is c.x1 - 5.
        EXPECT_EQ(texts[10].x, c.x1 + 5 - 10);
        // The first sheet is the document's own: no request for an extra one before "1".
        EXPECT_EQ(printer.ops[1].kind, Kind::BeginDoc);
        EXPECT_EQ(printer.ops[2].kind, Kind::Text);
    }
}

// NewPage still adds a sheet, giving 2, but with PrintPageNo off no text is drawn.
TEST(TQuickPrint, WithoutPageNumbersNothingIsDrawnOnANewPage) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    qp.BeginDoc();
    qp.NewPage();
    qp.EndDoc();
    EXPECT_TRUE(printer.Texts().empty());
    EXPECT_EQ(printer.sheets, 2);
}

// Each failing operation must throw a PrintError carrying its kind and its fixed message. The
// error must also be usable as a platform UserMessage with a critical icon. No event may fire, and
// the page number must stay unchanged.
TEST(TQuickPrint, PrinterFailuresRaiseTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(RecordingPrinter&)> setUp;
        bool beginFirst;  // the failing operation runs inside an open document
        std::function<void(TQuickPrint&)> operation;
        PrintError::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"device refuses to open", [](RecordingPrinter& p) { p.failBegin = true; }, false,
         [](TQuickPrint& q) { q.BeginDoc(); }, PrintError::Kind::BeginDoc,
         "Impossibile iniziare un nuovo lavoro i stampa"},
        {"job title refused", [](RecordingPrinter& p) { p.failTitle = true; }, false,
         [](TQuickPrint& q) { q.BeginDoc(); }, PrintError::Kind::BeginDoc,
         "Impossibile iniziare un nuovo lavoro i stampa"},
        {"document already open", [](RecordingPrinter&) {}, true,
         [](TQuickPrint& q) { q.BeginDoc(); }, PrintError::Kind::BeginDoc,
         "Impossibile iniziare un nuovo lavoro i stampa"},
        {"sheet refused", [](RecordingPrinter& p) { p.failNewPage = true; }, true,
         [](TQuickPrint& q) { q.NewPage(); }, PrintError::Kind::NewPage,
         "Impossibile settare una nuova pagina"},
        {"sheet throws", [](RecordingPrinter& p) { p.newPageThrows = true; }, true,
         [](TQuickPrint& q) { q.NewPage(); }, PrintError::Kind::NewPage,
         "Impossibile settare una nuova pagina"},
        {"new page with no document", [](RecordingPrinter&) {}, false,
         [](TQuickPrint& q) { q.NewPage(); }, PrintError::Kind::NewPage,
         "Impossibile settare una nuova pagina"},
        {"close refused", [](RecordingPrinter& p) { p.failEnd = true; }, true,
         [](TQuickPrint& q) { q.EndDoc(); }, PrintError::Kind::EndDoc,
         "Impossibile terminare la stampa"},
        {"close with no document", [](RecordingPrinter&) {}, false,
         [](TQuickPrint& q) { q.EndDoc(); }, PrintError::Kind::EndDoc,
         "Impossibile terminare la stampa"},
        {"abort refused", [](RecordingPrinter& p) { p.failAbort = true; }, true,
         [](TQuickPrint& q) { q.AbortDoc(); }, PrintError::Kind::AbortDoc,
         "Impossibile annullare la stampa"},
        {"abort with no document", [](RecordingPrinter&) {}, false,
         [](TQuickPrint& q) { q.AbortDoc(); }, PrintError::Kind::AbortDoc,
         "Impossibile annullare la stampa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer;
        TQuickPrint qp(printer);
        qp.SetPrintTitle("first");
        if (c.beginFirst) {
            qp.BeginDoc();
        }
        // The failure flags are set only after the optional BeginDoc, so they affect the operation
        // under test and not the document that opens first.
        c.setUp(printer);
        int fired = 0;
        // The handlers are installed after the optional BeginDoc, so only events from the failing
        // operation are counted. The chained assignment gives all four events the same counter.
        qp.OnBeginDoc = qp.OnNewPage = qp.OnEndDoc = qp.OnAbortDoc = [&](TQuickPrint&) { ++fired; };
        // This is 1 when a document was opened first, otherwise 0. A failure must leave it as it
        // was.
        const int pageBefore = qp.PageNumber();
        try {
            c.operation(qp);
            // This runs only when the operation returns normally, which counts as a failure
            // because every case expects a throw.
            ADD_FAILURE() << "no error";
        } catch (const PrintError& e) {
            EXPECT_EQ(e.FaultKind(), c.kind);
            EXPECT_STREQ(e.what(), c.message);
            const platform::UserMessage& asMessage = e;
            EXPECT_EQ(asMessage.MessageIcon(), platform::UserMessage::Icon::Critical);
        }
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(qp.PageNumber(), pageBefore);
        // A second BeginDoc that is refused must not close the document that is already open.
        if (c.beginFirst && c.kind == PrintError::Kind::BeginDoc) {
            EXPECT_TRUE(qp.GetPrinting());  // the open document goes on
        }
    }
}

// PrintLines, Print and TextOutEx each throw NotPrintingError without an open document. The empty
// operation log shows that neither SetLines nor the refused calls reached the printer.
TEST(TQuickPrint, PrintingWithNoDocumentOpenIsRefused) {
    RecordingPrinter printer;
    TQuickPrint qp(printer);
    qp.SetLines({"a"});
    EXPECT_THROW(qp.PrintLines(), NotPrintingError);
    EXPECT_THROW(qp.Print(0, 0, "a"), NotPrintingError);
    EXPECT_THROW(qp.TextOutEx(0, 0, "a"), NotPrintingError);
    EXPECT_TRUE(printer.ops.empty());
}

}  // namespace
}  // namespace printing
