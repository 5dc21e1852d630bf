#pragma once

// Printing a saved text report (the adjustment report, the ground-opening reports): the same
// lines as the file, the first one as a bold centred title, the others in a fixed-pitch font with
// the TAB columns lined up as in the file, page numbers at the foot.

#include "printing/quickprint.h"

#include <string>
#include <string_view>
#include <vector>

namespace printing {

// The layout of a printed report.
inline constexpr float kReportMarginMm = 20;
inline constexpr int kReportTabSize = 8;
inline constexpr int kReportFontSize = 10;    // points
inline constexpr int kReportMinFontSize = 6;  // points
inline constexpr std::string_view kReportFontName = "Courier New";

// The font of a report's lines: kReportFontName at `sizePoints`, asking for fixed pitch, so that a
// machine without that family gives a fixed-pitch one in its place and the columns still line up.
// ReportFont(10) = {"Courier New", 10 points, no style, TFontPitch::Fixed}.
TFont ReportFont(int sizePoints);

// The line with each TAB replaced by the blanks up to the next stop, every `tabSize` columns, one
// byte a column: ExpandTabs("ab\tc", 8) = "ab" + 6 blanks + "c"; a TAB at a stop gives a full
// stop of blanks. A tabSize below 1 counts as 1.
std::string ExpandTabs(std::string_view line, int tabSize = kReportTabSize);

// The text, made to print exactly as it reads through the component's tags: each "<" is followed
// by the closing strike-out tag "</STRIKE>", so that it can never begin a tag ("<" + "<B>" ... is
// a "<" and then a tag), while the inserted tag itself draws nothing and, as strike-out is off in
// reports, changes nothing. Text printed with strike-out on would have it switched off.
// EscapeTags("a<B>b") = "a<</STRIKE>B>b", which prints "a<B>b".
std::string EscapeTags(std::string_view text);

// Prints the report lines (Windows-1252, TABs allowed, as read from the file) as one document
// named `title`: MeasureUnit Millimeters, margins kReportMarginMm, page numbers, word wrap,
// single spacing, a fixed-pitch kReportFontName. The first line, trimmed of blanks, is printed
// bold and centred; the others with their TABs expanded and their blanks kept, so the columns
// line up. The font is kReportFontSize points, or smaller down to kReportMinFontSize when the
// widest line would not fit between the margins; a line still too wide wraps (nothing is cut).
// No line: one empty page. Sets these properties, Lines and Font on the component.
// Throws PrintError from the component; once the document is open, any failure aborts it first
// (nothing comes out) and is then passed on.
void PrintReport(TQuickPrint& quickPrint, const std::string& title,
                 const std::vector<std::string>& lines);

}  // namespace printing
