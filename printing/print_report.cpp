/*
 * Prints a saved report through the TQuickPrint component. It sets up the page, expands the TABs
 * of every line and picks the font size by measuring the title in bold and the widest line in
 * regular type against the page width. It then escapes and tags the lines and prints them as one
 * document. Measuring uses the untagged lines, since tags draw nothing. A failure once the
 * document is open aborts it before the exception is rethrown.
 */
#include "printing/print_report.h"

#include <algorithm>
#include <exception>

namespace printing {
namespace {

// Trims spaces only, not TABs; an empty or all-blank text gives the empty view.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The widest of the lines in the printer's current font, pixels, and which line it is.
int WidestLine(Printer& printer, const std::vector<std::string>& lines, std::size_t& index) {
    // A tie keeps the first line; if every line measures 0, or there are none, index keeps the
    // caller's value.
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int width = printer.TextExtent(lines[i]).cx;
        if (width > widest) {
            widest = width;
            index = i;
        }
    }
    return widest;
}

}  // namespace

std::string ExpandTabs(std::string_view line, int tabSize) {
    const std::size_t stop = static_cast<std::size_t>(std::max(tabSize, 1));
    std::string out;
    out.reserve(line.size() + 16);
    for (const char c : line) {
        if (c == '\t') {
            // The column is the output length so far: at column 10 with stops of 8, six blanks
            // reach column 16.
            out.append(stop - out.size() % stop, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

std::string EscapeTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        // The reserve is only a lower bound, since each "<" adds nine bytes.
        if (c == '<') {
            out += "</STRIKE>";
        }
    }
    return out;
}

TFont ReportFont(int sizePoints) {
    TFont font;
    font.name = std::string(kReportFontName);
    font.size = sizePoints;
    font.pitch = TFontPitch::Fixed;
    return font;
}

void PrintReport(TQuickPrint& quickPrint, const std::string& title,
                 const std::vector<std::string>& lines) {
    quickPrint.SetMeasureUnit(TMeasureUnit::Millimeters);
    quickPrint.SetMarginTop(kReportMarginMm);
    quickPrint.SetMarginBottom(kReportMarginMm);
    quickPrint.SetMarginLeft(kReportMarginMm);
    quickPrint.SetMarginRight(kReportMarginMm);
    quickPrint.SetPrintPageNo(true);
    quickPrint.SetWordWrap(true);
    quickPrint.SetLineSpacing(TLineSpacing::SingleSpace);
    quickPrint.SetPrintTitle(title);

    std::vector<std::string> body;  // expanded, untagged: what is measured
    body.reserve(lines.size());
    for (const std::string& line : lines) {
        body.push_back(ExpandTabs(line));
    }
    // The title is measured as it prints: taken from the expanded first line and trimmed, so
    // leading blanks do not widen it.
    const std::string titleLine =
        body.empty() ? std::string() : std::string(TrimBlanks(body.front()));

    // The largest size at which the widest line fits between the margins. The font is fixed
    // pitch, so the widest line is the same one at every size.
    TFont font = ReportFont(kReportFontSize);
    // room is the page width converted from millimetres to pixels; both the title and the widest
    // line must fit within it.
    const int room = quickPrint.MeasureUnitToPixelsHorz(quickPrint.GetPageWidth());
    Printer& printer = quickPrint.GetCanvas();
    std::size_t widestIndex = 0;
    // Tries sizes from kReportFontSize down to kReportMinFontSize; if nothing fits, the loop ends
    // with the font at the smallest size and wide lines wrap.
    for (int size = kReportFontSize; size >= kReportMinFontSize; --size) {
        font.size = size;
        // The title prints bold, so it is measured bold.
        font.style.bold = true;
        quickPrint.SetFont(font);
        const int titleWidth = printer.TextExtent(titleLine).cx;
        font.style.bold = false;
        quickPrint.SetFont(font);
        // The widest line is found once, at the first size, and only that line is measured at
        // smaller sizes.
        const int widest = size == kReportFontSize
                               ? WidestLine(printer, body, widestIndex)
                               : (body.empty() ? 0 : printer.TextExtent(body[widestIndex]).cx);
        if (std::max(titleWidth, widest) <= room) {
            break;
        }
    }
    // The loop leaves the font regular at the chosen size, and this sets it for the whole print.
    quickPrint.SetFont(font);

    std::vector<std::string> tagged;
    tagged.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i == 0) {
            // An empty title stays an empty line; tags alone would take no line at all.
            tagged.push_back(titleLine.empty()
                                 ? std::string()
                                 : "<CENTER><B>" + EscapeTags(titleLine) + "</B></CENTER>");
        } else {
            tagged.push_back(EscapeTags(body[i]));
        }
    }
    quickPrint.SetLines(tagged);

    // BeginDoc stays outside the try, so its own failure is passed on without an abort.
    quickPrint.BeginDoc();
    try {
        quickPrint.PrintLines();
        quickPrint.EndDoc();
    } catch (...) {
        // Aborts only when the component still reports a document open.
        if (quickPrint.GetPrinting()) {
            try {
                quickPrint.AbortDoc();
            } catch (const std::exception&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

}  // namespace printing
