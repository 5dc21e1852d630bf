#pragma once

// TQuickPrint prints lines of text on a printer, one document at a time, with margins, a unit of
// measure, word wrap, line spacing, page numbers and a few inline tags:
//
//   <B> </B>  <I> </I>  <U> </U>  <STRIKE> </STRIKE>   bold, italic, underline, strike-out on/off
//   <CENTER> </CENTER>  <RIGHT> </RIGHT>                a centred or right-aligned block
//   <BR>                                                a line break
//
// A tag is "<", one of these names in any case, and ">", with nothing else in between
// ("< B>" and "<B >" are plain text). Any other "<" or ">" is printed as it is. A style stays in
// force until its closing tag, across lines and calls; a closing tag always switches its style
// off (no nesting count).
//
// Lengths given to and returned by the component are in MeasureUnit (millimetres or inches) as
// 32-bit floats; positions on the printer are device pixels. Margins are measured from the
// physical edges of the sheet. Texts are Windows-1252 bytes.
//
// A document: BeginDoc, then any number of PrintLines, Print and PrintLine (pages are added when a
// line does not fit, or by NewPage), then EndDoc, or AbortDoc to cancel it. While a document is
// open every property setter is ignored, so the layout settings hold for the whole document.
//
// Example:
//   printing::TQuickPrint qp(printer);
//   qp.SetMarginLeft(20);  // mm
//   qp.SetPrintPageNo(true);
//   qp.SetLines({"<CENTER><B>Relazione</B></CENTER>", "prima riga"});
//   qp.BeginDoc();
//   qp.PrintLines();
//   qp.EndDoc();

#include "platform/errors.h"
#include "printing/printer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

enum class TMeasureUnit { Inches = 0, Millimeters = 1 };
enum class TLineSpacing { HalfSpace = 0, SingleSpace = 1, SingleAndAHalf = 2, DoubleSpace = 3 };

// The alignments of the parsed lines.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;

// The resolution assumed when the printer cannot tell its own, dots per inch.
inline constexpr int kFallbackDpi = 300;
// Pixel values from the conversions are held within +-kMaxPixels (about 2 km at 1200 dpi), so
// that no sum of positions can overflow, whatever margins are set.
inline constexpr int kMaxPixels = 100'000'000;

// The messages of the document and page operations (Windows-1252).
inline constexpr std::string_view kBeginDocMessage =
    "Impossibile iniziare un nuovo lavoro i stampa";
inline constexpr std::string_view kNewPageMessage = "Impossibile settare una nuova pagina";
inline constexpr std::string_view kEndDocMessage = "Impossibile terminare la stampa";
inline constexpr std::string_view kAbortDocMessage = "Impossibile annullare la stampa";

// A document or page operation the printer refused; what() is one of the four messages above.
class PrintError : public platform::UserMessage {
  public:
    enum class Kind { BeginDoc, NewPage, EndDoc, AbortDoc };
    explicit PrintError(Kind kind);
    Kind FaultKind() const { return kind_; }

  private:
    Kind kind_;
};

// A printing operation called with no document open: a fault of the calling code.
class NotPrintingError : public platform::PlatformError {
  public:
    NotPrintingError();
};

class TQuickPrint;
// An event: the component is the sender.
using TNotifyEvent = std::function<void(TQuickPrint& sender)>;

class TQuickPrint {
  public:
    // The component prints on the printer, which must outlive it. WordWrap true, Millimeters,
    // SingleSpace, no page numbers, margins 0, empty title and lines.
    explicit TQuickPrint(Printer& printer);
    virtual ~TQuickPrint() = default;
    TQuickPrint(const TQuickPrint&) = delete;
    TQuickPrint& operator=(const TQuickPrint&) = delete;

    // Properties. Every setter does nothing while a document is open; the scalar setters act
    // only on a value that differs from the current one.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TMeasureUnit MeasureUnit() const { return measureUnit_; }
    // Converts the four margins into the new unit (x 25.4 to millimetres, x 1/25.4 to inches),
    // so they keep their physical size: a left margin of 25.4 mm becomes 1 inch.
    void SetMeasureUnit(TMeasureUnit value);
    TLineSpacing LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(TLineSpacing value);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Copies the lines.
    void SetLines(const std::vector<std::string>& lines);
    // Margins, MeasureUnit, from the physical edges of the sheet.
    float MarginTop() const { return marginTop_; }
    float MarginBottom() const { return marginBottom_; }
    float MarginLeft() const { return marginLeft_; }
    float MarginRight() const { return marginRight_; }
    void SetMarginTop(float value);
    void SetMarginBottom(float value);
    void SetMarginLeft(float value);
    void SetMarginRight(float value);
    // The job's name in the printer's queue.
    const std::string& PrintTitle() const { return printTitle_; }
    void SetPrintTitle(const std::string& value);
    // Whether each sheet carries its number centred at its foot.
    bool PrintPageNo() const { return printPageNo_; }
    void SetPrintPageNo(bool value);
    // Kept by the printer. A printer that cannot tell reads as poPortrait; a printer that refuses
    // the change is left as it is, silently.
    TPrinterOrientation PrintOrientation() const { return GetOrientation(); }
    void SetOrientation(TPrinterOrientation value);
    TPrinterOrientation GetOrientation() const;
    // Kept by the printer; the style tags change its style while printing. A printer that
    // refuses the font is left as it is, silently.
    TFont Font() const { return GetFont(); }
    TFont GetFont() const;
    void SetFont(const TFont& font);

    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TNotifyEvent OnAbortDoc;
    // After every line drawn, the empty line included.
    TNotifyEvent OnNewLine;
    // After every new page, once its number is drawn: the place for a page header.
    TNotifyEvent OnNewPage;

    // Whether a document is open (the printer's own state).
    bool GetPrinting() const;
    // The printer, for callers that draw on it directly.
    Printer& GetCanvas() { return printer_; }

    // Conversions between device pixels and MeasureUnit, with the printer's resolution in the
    // direction concerned (kFallbackDpi when it cannot be read), in 32-bit floats:
    //   pixels -> unit: n / dpi inches, x 25.4 for millimetres;
    //   unit -> pixels: a = dpi x v; inches trunc(a), millimetres trunc(trunc(a) x (1/25.4)).
    // At 300 dpi: PixelsToMeasureUnitHorz(300) = 25.4 mm, MeasureUnitToPixelsHorz(25.4) = 300
    // in millimetres, MeasureUnitToPixelsHorz(1) = 300 in inches.
    // Negative lengths give negative pixels (truncated towards zero); results beyond
    // +-kMaxPixels are held at the limit and a NaN gives 0.
    float PixelsToMeasureUnitHorz(int pixels) const;
    float PixelsToMeasureUnitVert(int pixels) const;
    int MeasureUnitToPixelsHorz(float value) const;
    int MeasureUnitToPixelsVert(float value) const;

    // Page geometry, MeasureUnit, read from the printer (its failures propagate).
    float GetPhysicalPageWidth() const;
    float GetPhysicalPageHeight() const;
    // From the sheet's left and top edges to the printable area.
    float GetPhysicalOffsetX() const;
    float GetPhysicalOffsetY() const;
    // Physical width - offset X - MarginLeft - MarginRight: the width lines wrap to.
    float GetPageWidth() const;
    // Physical height - offset Y - MarginTop - MarginBottom.
    float GetPageHeight() const;

    // Sets the job title, opens a document, fires OnBeginDoc and starts page 1 on the sheet the
    // document opened with. Throws PrintError "Impossibile iniziare un nuovo lavoro i stampa"
    // when the printer refuses, a document being already open included; OnBeginDoc then does
    // not fire.
    void BeginDoc();
    // Starts the next page: a new sheet (not for page 1), the page number at its foot when
    // PrintPageNo, the column and the row back to the top-left of the content area, OnNewPage.
    // Throws PrintError "Impossibile settare una nuova pagina" when the printer refuses the
    // sheet or no document is open.
    void NewPage();
    // Closes the document, then fires OnEndDoc. Throws PrintError
    // "Impossibile terminare la stampa" when the printer refuses (no document open included).
    void EndDoc();
    // Cancels the document, then fires OnAbortDoc. Throws PrintError
    // "Impossibile annullare la stampa" when the printer refuses.
    void AbortDoc();

    // The position, 1-based, of the first occurrence of `search` in `text` at or after `start`
    // (a start below 1 counts as 1), 0 when there is none. FindNext("a<b>c", ">", 1) = 4.
    static std::size_t FindNext(std::string_view text, std::string_view search, std::size_t start);

    // Clears the parsed lines, then parses every line of Lines in order.
    virtual void ParseLines();
    // Splits one line at its layout tags (CENTER, RIGHT, BR and the closing ones) and appends the
    // pieces to the parsed lines, each with its alignment (kAlignLeft, kAlignCenter,
    // kAlignRight). The text after a layout tag loses its leading blanks; style tags and every
    // other text stay. "abc<CENTER>def</CENTER>ghi" -> "abc" left, "def" centred, "ghi" left;
    // "Title<BR>" -> "Title" and "".
    virtual void ParseLine(const std::string& line);
    // True when the text is one or more style tags and nothing else: "<B></I>" yes; "", "x<B>",
    // "<B><z>" and "<CENTER>" no.
    virtual bool OnlyContainsTags(const std::string& text);
    // The size the text takes when printed, pixels: the widths of its pieces between style tags,
    // each in its style, added; the greatest of their heights. (0, 0) for a text without a
    // printable character. The font style is left as it was.
    virtual TSize TextExtentEx(const std::string& text);
    // Draws one line at x pixels right of the left margin and y pixels below the top of the
    // printable area, switching styles at its tags (they stay switched), then moves the row down
    // by the line's text height times the spacing factor (truncated to whole pixels), puts the
    // column back to 0 and fires OnNewLine. A text made of style tags only changes the style and
    // does not move. Throws NotPrintingError with no document open.
    virtual void TextOutEx(int x, int y, const std::string& text);

    // Places and draws one parsed line with alignment number `index` of the line alignments:
    // wraps it when WordWrap (at the last space that fits, the space not printed; a word longer
    // than the room is split, no character lost), and starts a new page before any piece that
    // would reach the bottom of the content area. Throws platform::ListIndexError for an index
    // outside the line alignments and NotPrintingError with no document open.
    void PrintLine(const std::string& line, int index);
    // Parses and prints all of Lines from the current row on; nothing when Lines is empty.
    void PrintLines();
    // Prints the text starting x right of the left margin and y below the top margin
    // (MeasureUnit); lines after the first start at the left margin. Print(10, 20, "A") in
    // millimetres draws "A" 10 mm right of the left margin and 20 mm below the top margin.
    void Print(float x, float y, const std::string& text);

    // The state of the open document: page number (0 before the first page), column (pixels from
    // the left margin) and row (pixels from the top of the printable area) of the next line.
    int PageNumber() const { return pageNumber_; }
    int CurrentColumn() const { return column_; }
    int CurrentRow() const { return row_; }
    // The lines and their alignments from the last ParseLines, PrintLines or Print.
    const std::vector<std::string>& ParsedLines() const { return parsedLines_; }
    const std::vector<int>& LineAlignments() const { return lineAlignments_; }

  private:
    int Dpi(bool horizontal) const;
    float PixelsToMeasureUnit(int pixels, bool horizontal) const;
    int MeasureUnitToPixels(float value, bool horizontal) const;
    void RequirePrinting() const;
    // The left edge and the top of the content area, pixels of the printable area.
    int ContentLeft() const;
    int ContentTop() const;
    double SpacingFactor() const;
    void SetStyle(const TFontStyles& style);
    void EndLine();
    void PrintAligned(const std::string& line, int alignment);
    void DrawAligned(const std::string& segment, int width, int alignment);
    void WrapAndPrint(const std::string& line, int alignment);

    Printer& printer_;
    bool wordWrap_ = true;
    TMeasureUnit measureUnit_ = TMeasureUnit::Millimeters;
    TLineSpacing lineSpacing_ = TLineSpacing::SingleSpace;
    std::vector<std::string> lines_;
    float marginTop_ = 0;
    float marginBottom_ = 0;
    float marginLeft_ = 0;
    float marginRight_ = 0;
    std::string printTitle_;
    bool printPageNo_ = false;

    int pageNumber_ = 0;
    int column_ = 0;
    int row_ = 0;
    int lineHeight_ = 0;
    bool inNewPageEvent_ = false;
    std::vector<std::string> parsedLines_;
    std::vector<int> lineAlignments_;
};

}  // namespace printing
