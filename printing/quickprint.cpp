#include "printing/quickprint.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace printing {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// 1 / 25.4, the factor of the millimetre conversions.
constexpr double kInchesPerMillimetre = 0.03937007874015748;

int ClampPixels(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, double{-kMaxPixels}, double{kMaxPixels}));
}

int ClampPixels(long long value) {
    return static_cast<int>(
        std::clamp(value, -static_cast<long long>(kMaxPixels), static_cast<long long>(kMaxPixels)));
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsUpper(std::string_view text, std::string_view upperName) {
    if (text.size() != upperName.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiUpper(text[i]) != upperName[i]) {
            return false;
        }
    }
    return true;
}

// Spaces and control characters, as they are stripped after a layout tag.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string TrimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return std::string(text.substr(i));
}

// A style tag found in a text: which style it switches, on or off, and how many bytes it takes.
struct StyleTag {
    bool TFontStyles::*style = nullptr;
    bool on = false;
    std::size_t length = 0;
};

// The style tag that starts at byte i, or one of length 0. A tag is "<", a style name in any case
// and ">", nothing in between, so whether bytes form a tag depends on them alone: a "<" that
// does not start a tag is a character like any other.
StyleTag StyleTagAt(std::string_view text, std::size_t i) {
    StyleTag tag;
    if (text[i] != '<') {
        return tag;
    }
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos || close - i - 1 > 7) {
        return tag;
    }
    std::string_view name = text.substr(i + 1, close - i - 1);
    tag.on = true;
    if (!name.empty() && name[0] == '/') {
        tag.on = false;
        name.remove_prefix(1);
    }
    if (EqualsUpper(name, "B")) {
        tag.style = &TFontStyles::bold;
    } else if (EqualsUpper(name, "I")) {
        tag.style = &TFontStyles::italic;
    } else if (EqualsUpper(name, "U")) {
        tag.style = &TFontStyles::underline;
    } else if (EqualsUpper(name, "STRIKE")) {
        tag.style = &TFontStyles::strikeOut;
    } else {
        return StyleTag{};
    }
    tag.length = close - i + 1;
    return tag;
}

// The end of the unit that starts at byte k: a whole style tag, else one character. A line is
// only ever cut between units, so a cut never splits a tag and never makes one.
std::size_t NextUnitEnd(std::string_view line, std::size_t k) {
    const StyleTag tag = StyleTagAt(line, k);
    return k + (tag.length > 0 ? tag.length : 1);
}

// Fires an event with the sender, if it is assigned.
void Fire(const TNotifyEvent& event, TQuickPrint& sender) {
    if (event) {
        event(sender);
    }
}

}  // namespace

PrintError::PrintError(Kind kind)
    : platform::UserMessage(std::string(kind == Kind::BeginDoc  ? kBeginDocMessage
                                        : kind == Kind::NewPage ? kNewPageMessage
                                        : kind == Kind::EndDoc  ? kEndDocMessage
                                                                : kAbortDocMessage),
                            {}, Icon::Critical),
      kind_(kind) {}

NotPrintingError::NotPrintingError() : platform::PlatformError("No print document is open") {}

TQuickPrint::TQuickPrint(Printer& printer) : printer_(printer) {}

void TQuickPrint::SetWordWrap(bool value) {
    if (!GetPrinting() && value != wordWrap_) {
        wordWrap_ = value;
    }
}

void TQuickPrint::SetMeasureUnit(TMeasureUnit value) {
    if (GetPrinting() || value == measureUnit_) {
        return;
    }
    measureUnit_ = value;
    const double factor =
        value == TMeasureUnit::Millimeters ? kMillimetresPerInch : kInchesPerMillimetre;
    for (float* margin : {&marginTop_, &marginBottom_, &marginLeft_, &marginRight_}) {
        *margin = static_cast<float>(*margin * factor);
    }
}

void TQuickPrint::SetLineSpacing(TLineSpacing value) {
    if (!GetPrinting() && value != lineSpacing_) {
        lineSpacing_ = value;
    }
}

void TQuickPrint::SetLines(const std::vector<std::string>& lines) {
    if (!GetPrinting()) {
        lines_ = lines;
    }
}

void TQuickPrint::SetMarginTop(float value) {
    if (!GetPrinting() && value != marginTop_) {
        marginTop_ = value;
    }
}

void TQuickPrint::SetMarginBottom(float value) {
    if (!GetPrinting() && value != marginBottom_) {
        marginBottom_ = value;
    }
}

void TQuickPrint::SetMarginLeft(float value) {
    if (!GetPrinting() && value != marginLeft_) {
        marginLeft_ = value;
    }
}

void TQuickPrint::SetMarginRight(float value) {
    if (!GetPrinting() && value != marginRight_) {
        marginRight_ = value;
    }
}

void TQuickPrint::SetPrintTitle(const std::string& value) {
    if (!GetPrinting() && value != printTitle_) {
        printTitle_ = value;
    }
}

void TQuickPrint::SetPrintPageNo(bool value) {
    if (!GetPrinting() && value != printPageNo_) {
        printPageNo_ = value;
    }
}

void TQuickPrint::SetOrientation(TPrinterOrientation value) {
    if (GetPrinting() || value == GetOrientation()) {
        return;
    }
    try {
        printer_.SetOrientation(value);
    } catch (const std::exception&) {
        // A printer that cannot turn the sheet keeps its orientation; PrintOrientation says so.
    }
}

TPrinterOrientation TQuickPrint::GetOrientation() const {
    try {
        return printer_.Orientation();
    } catch (const std::exception&) {
        return poPortrait;
    }
}

TFont TQuickPrint::GetFont() const {
    return printer_.Font();
}

void TQuickPrint::SetFont(const TFont& font) {
    if (GetPrinting()) {
        return;
    }
    try {
        printer_.SetFont(font);
    } catch (const std::exception&) {
        // The printer keeps the font it had; Font tells which.
    }
}

bool TQuickPrint::GetPrinting() const {
    try {
        return printer_.Printing();
    } catch (const std::exception&) {
        return false;
    }
}

int TQuickPrint::Dpi(bool horizontal) const {
    try {
        const int dpi = horizontal ? printer_.DpiX() : printer_.DpiY();
        return dpi > 0 ? dpi : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

float TQuickPrint::PixelsToMeasureUnit(int pixels, bool horizontal) const {
    const int dpi = Dpi(horizontal);
    const float inches = dpi > 0 ? static_cast<float>(static_cast<double>(pixels) / dpi)
                                 : static_cast<float>(pixels * (1.0 / kFallbackDpi));
    if (measureUnit_ == TMeasureUnit::Millimeters) {
        return static_cast<float>(inches * kMillimetresPerInch);
    }
    return inches;
}

int TQuickPrint::MeasureUnitToPixels(float value, bool horizontal) const {
    const int dpi = Dpi(horizontal);
    const float a = static_cast<float>(static_cast<double>(dpi > 0 ? dpi : kFallbackDpi) * value);
    double pixels = std::trunc(static_cast<double>(a));
    if (measureUnit_ == TMeasureUnit::Millimeters) {
        pixels = std::trunc(pixels * kInchesPerMillimetre);
    }
    return ClampPixels(pixels);
}

float TQuickPrint::PixelsToMeasureUnitHorz(int pixels) const {
    return PixelsToMeasureUnit(pixels, true);
}
float TQuickPrint::PixelsToMeasureUnitVert(int pixels) const {
    return PixelsToMeasureUnit(pixels, false);
}
int TQuickPrint::MeasureUnitToPixelsHorz(float value) const {
    return MeasureUnitToPixels(value, true);
}
int TQuickPrint::MeasureUnitToPixelsVert(float value) const {
    return MeasureUnitToPixels(value, false);
}

float TQuickPrint::GetPhysicalPageWidth() const {
    return PixelsToMeasureUnitHorz(printer_.PhysicalWidth());
}
float TQuickPrint::GetPhysicalPageHeight() const {
    return PixelsToMeasureUnitVert(printer_.PhysicalHeight());
}
float TQuickPrint::GetPhysicalOffsetX() const {
    return PixelsToMeasureUnitHorz(printer_.PhysicalOffsetX());
}
float TQuickPrint::GetPhysicalOffsetY() const {
    return PixelsToMeasureUnitVert(printer_.PhysicalOffsetY());
}

float TQuickPrint::GetPageWidth() const {
    return static_cast<float>(static_cast<double>(GetPhysicalPageWidth()) - GetPhysicalOffsetX() -
                              marginLeft_ - marginRight_);
}

float TQuickPrint::GetPageHeight() const {
    return static_cast<float>(static_cast<double>(GetPhysicalPageHeight()) - GetPhysicalOffsetY() -
                              marginTop_ - marginBottom_);
}

int TQuickPrint::ContentLeft() const {
    return MeasureUnitToPixelsHorz(
        static_cast<float>(static_cast<double>(marginLeft_) - GetPhysicalOffsetX()));
}

int TQuickPrint::ContentTop() const {
    return MeasureUnitToPixelsVert(
        static_cast<float>(static_cast<double>(marginTop_) - GetPhysicalOffsetY()));
}

void TQuickPrint::RequirePrinting() const {
    if (!GetPrinting()) {
        throw NotPrintingError();
    }
}

void TQuickPrint::BeginDoc() {
    bool opened = false;
    // A document already open is refused here, before its title could be changed.
    if (!GetPrinting()) {
        try {
            printer_.SetTitle(printTitle_);
            opened = printer_.BeginDoc();
        } catch (const std::exception&) {
            opened = false;
        }
    }
    if (!opened) {
        throw PrintError(PrintError::Kind::BeginDoc);
    }
    Fire(OnBeginDoc, *this);
    pageNumber_ = 0;
    NewPage();
}

void TQuickPrint::NewPage() {
    if (!GetPrinting()) {
        throw PrintError(PrintError::Kind::NewPage);
    }
    // Page 1 is the sheet the document opened with.
    if (pageNumber_ != 0) {
        bool ok = false;
        try {
            ok = printer_.NewPage();
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) {
            throw PrintError(PrintError::Kind::NewPage);
        }
    }
    ++pageNumber_;
    if (printPageNo_) {
        // Centred on the sheet, two text heights above its bottom edge; the margins play no part.
        const std::string number = platform::IntToStr(pageNumber_);
        const TSize size = printer_.TextExtent(number);
        const int x =
            MeasureUnitToPixelsHorz(static_cast<float>(
                static_cast<double>(GetPhysicalPageWidth()) * 0.5 - GetPhysicalOffsetX())) -
            size.cx / 2;
        const int y = MeasureUnitToPixelsVert(static_cast<float>(
                          static_cast<double>(GetPhysicalPageHeight()) - GetPhysicalOffsetY())) -
                      2 * size.cy;
        printer_.TextOut(x, y, number);
    }
    column_ = 0;
    row_ = ContentTop();
    // A handler that prints a header may fill its page and start another; that page gets no
    // second header, so a header taller than the page cannot recurse without end.
    if (OnNewPage && !inNewPageEvent_) {
        inNewPageEvent_ = true;
        try {
            OnNewPage(*this);
        } catch (...) {
            inNewPageEvent_ = false;
            throw;
        }
        inNewPageEvent_ = false;
    }
}

void TQuickPrint::EndDoc() {
    bool ok = false;
    try {
        ok = printer_.EndDoc();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        throw PrintError(PrintError::Kind::EndDoc);
    }
    Fire(OnEndDoc, *this);
}

void TQuickPrint::AbortDoc() {
    bool ok = false;
    try {
        ok = printer_.Abort();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        throw PrintError(PrintError::Kind::AbortDoc);
    }
    Fire(OnAbortDoc, *this);
}

std::size_t TQuickPrint::FindNext(std::string_view text, std::string_view search,
                                  std::size_t start) {
    const std::size_t from = start < 1 ? 0 : start - 1;
    if (from >= text.size()) {
        return 0;
    }
    const std::size_t found = text.find(search, from);
    return found == std::string_view::npos ? 0 : found + 1;
}

void TQuickPrint::ParseLine(const std::string& input) {
    auto append = [this](std::string text, int alignment) {
        parsedLines_.push_back(std::move(text));
        lineAlignments_.push_back(alignment);
    };
    std::string line = input;
    int alignment = kAlignLeft;  // of the text being parsed
    int block = kAlignLeft;      // of the last block opened
    std::size_t p = 1;           // positions count from 1
    // The first ">" at or after p; it stays valid while p moves up to it, so a line with many
    // "<" is searched once for its ">".
    std::size_t gt = 0;
    for (;;) {
        if (line.empty()) {
            append(line, alignment);
            return;
        }
        const std::size_t lt = FindNext(line, "<", p);
        if (lt == 0) {
            append(line, alignment);
            return;
        }
        if (gt < p) {
            gt = FindNext(line, ">", p);
        }
        if (gt == 0) {
            append(line, alignment);
            return;
        }
        if (gt < lt) {
            p = gt + 1;
            continue;
        }
        const std::string_view name = std::string_view(line).substr(lt, gt - lt - 1);
        const bool center = EqualsUpper(name, "CENTER");
        const bool right = EqualsUpper(name, "RIGHT");
        const bool lineBreak = EqualsUpper(name, "BR");
        const bool blockEnd = EqualsUpper(name, "/CENTER") || EqualsUpper(name, "/RIGHT");
        if (!center && !right && !lineBreak && !blockEnd) {
            p = lt + 1;  // not a layout tag: it stays in the line
            continue;
        }
        std::string head = line.substr(0, lt - 1);
        std::string rest = TrimLeft(std::string_view(line).substr(gt));
        if (center || right) {
            if (!head.empty()) {
                append(std::move(head), alignment);
            }
            block = center ? kAlignCenter : kAlignRight;
            alignment = block;
        } else if (lineBreak) {
            append(std::move(head), alignment);
        } else {
            // Either closing tag ends the last block opened, whatever its own name.
            append(std::move(head), block);
            alignment = kAlignLeft;
            if (rest.empty()) {
                return;
            }
        }
        line = std::move(rest);
        p = 1;
        gt = 0;
    }
}

void TQuickPrint::ParseLines() {
    parsedLines_.clear();
    lineAlignments_.clear();
    for (const std::string& line : lines_) {
        ParseLine(line);
    }
}

bool TQuickPrint::OnlyContainsTags(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size();) {
        const StyleTag tag = StyleTagAt(text, i);
        if (tag.length == 0) {
            return false;
        }
        i += tag.length;
    }
    return true;
}

void TQuickPrint::SetStyle(const TFontStyles& style) {
    TFont font = printer_.Font();
    if (font.style != style) {
        font.style = style;
        printer_.SetFont(font);
    }
}

TSize TQuickPrint::TextExtentEx(const std::string& text) {
    TSize total;
    if (text.find('<') == std::string::npos) {
        if (!text.empty()) {
            total = printer_.TextExtent(text);
        }
        return total;
    }
    const TFontStyles saved = printer_.Font().style;
    TFontStyles style = saved;
    const std::string_view view(text);
    std::size_t runStart = 0;
    auto measure = [&](std::size_t end) {
        if (end > runStart) {
            const TSize size = printer_.TextExtent(view.substr(runStart, end - runStart));
            total.cx += size.cx;
            total.cy = std::max(total.cy, size.cy);
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        const StyleTag tag = StyleTagAt(view, i);
        if (tag.length == 0) {
            ++i;
            continue;
        }
        measure(i);
        style.*tag.style = tag.on;
        SetStyle(style);
        i += tag.length;
        runStart = i;
    }
    measure(text.size());
    SetStyle(saved);
    return total;
}

double TQuickPrint::SpacingFactor() const {
    switch (lineSpacing_) {
        case TLineSpacing::HalfSpace:
            return 0.5;
        case TLineSpacing::SingleAndAHalf:
            return 1.5;
        case TLineSpacing::DoubleSpace:
            return 2;
        case TLineSpacing::SingleSpace:
            break;
    }
    return 1;
}

void TQuickPrint::EndLine() {
    row_ = ClampPixels(std::trunc(row_ + lineHeight_ * SpacingFactor()));
    column_ = 0;
    Fire(OnNewLine, *this);
}

void TQuickPrint::TextOutEx(int x, int y, const std::string& text) {
    RequirePrinting();
    lineHeight_ = printer_.TextExtent(text).cy;
    const std::string_view view(text);
    const long long left = ContentLeft();
    long long drawn = 0;  // width of the pieces already drawn
    std::size_t runStart = 0;
    auto draw = [&](std::size_t end, bool more) {
        if (end > runStart) {
            const std::string_view piece = view.substr(runStart, end - runStart);
            printer_.TextOut(ClampPixels(left + drawn + x), y, piece);
            if (more) {
                drawn += printer_.TextExtent(piece).cx;
            }
        }
    };
    TFontStyles style = printer_.Font().style;
    for (std::size_t i = 0; i < text.size();) {
        const StyleTag tag = StyleTagAt(view, i);
        if (tag.length == 0) {
            ++i;
            continue;
        }
        draw(i, true);
        style.*tag.style = tag.on;
        SetStyle(style);
        i += tag.length;
        runStart = i;
    }
    draw(text.size(), false);
    if (!OnlyContainsTags(text)) {
        EndLine();
    }
}

void TQuickPrint::DrawAligned(const std::string& segment, int width, int alignment) {
    int x = column_;
    if (alignment == kAlignCenter) {
        x = (MeasureUnitToPixelsHorz(static_cast<float>(static_cast<double>(GetPageWidth()) +
                                                        0.5 * GetPhysicalOffsetX())) -
             width) /
            2;
    } else if (alignment == kAlignRight) {
        x = MeasureUnitToPixelsHorz(
                static_cast<float>(static_cast<double>(GetPageWidth()) + GetPhysicalOffsetX())) -
            width;
    }
    if (alignment == kAlignCenter || alignment == kAlignRight) {
        // A line wider than the page starts at the left margin and runs out on the right,
        // instead of running out on both sides.
        x = std::max(x, 0);
    }
    TextOutEx(x, row_, segment);
}

void TQuickPrint::PrintAligned(const std::string& line, int alignment) {
    if (wordWrap_) {
        WrapAndPrint(line, alignment);
        return;
    }
    const int bottom = MeasureUnitToPixelsVert(
        static_cast<float>(static_cast<double>(GetPageHeight()) + marginTop_));
    const TSize size = TextExtentEx(line);
    if (static_cast<long long>(row_) + size.cy >= bottom) {
        NewPage();
    }
    DrawAligned(line, size.cx, alignment);
}

void TQuickPrint::WrapAndPrint(const std::string& line, int alignment) {
    const int bottom = MeasureUnitToPixelsVert(
        static_cast<float>(static_cast<double>(GetPageHeight()) + marginTop_));
    const int room = MeasureUnitToPixelsHorz(GetPageWidth());
    TSize size = TextExtentEx(line);
    std::size_t start = 0;  // first byte not yet printed or dropped
    bool cut = false;
    if (static_cast<long long>(column_) + size.cx > room) {
        constexpr std::size_t kNone = std::string::npos;
        std::size_t k = start;
        std::size_t lastSpace = kNone;
        // The candidate line[start, k) grows by one unit (a character or a whole style tag) until
        // it no longer fits. Each round either takes a unit, or prints a piece and moves start
        // on, or prints an empty piece from a column > 0 back to column 0; start never goes
        // back, so the loop ends on any line.
        while (k < line.size()) {
            const std::size_t previous = k;
            k = NextUnitEnd(line, k);
            size = TextExtentEx(line.substr(start, k - start));
            // A space at the start of a piece is kept: cutting there would print an empty line.
            if (line[k - 1] == ' ' && k - 1 > start) {
                lastSpace = k - 1;
            }
            if (static_cast<long long>(column_) + size.cx <= room) {
                continue;
            }
            std::size_t end = previous;  // the piece is line[start, end)
            std::size_t next = previous;
            if (lastSpace != kNone) {
                end = lastSpace;  // the space itself is printed on neither line
                next = lastSpace + 1;
            } else if (previous == start && column_ == 0) {
                // One unit wider than the whole room: it gets a line of its own, running out on
                // the right, rather than being lost.
                end = k;
                next = k;
            }
            if (static_cast<long long>(row_) + size.cy >= bottom) {
                NewPage();
            }
            const std::string piece = line.substr(start, end - start);
            DrawAligned(piece, TextExtentEx(piece).cx, alignment);
            cut = true;
            start = next;
            k = start;
            lastSpace = kNone;
        }
    }
    // After a cut at the very end (a dropped space, a lone wide unit) nothing is left to print,
    // and no empty line is added for it.
    if (cut && start >= line.size()) {
        return;
    }
    if (static_cast<long long>(row_) + size.cy >= bottom) {
        NewPage();
    }
    DrawAligned(line.substr(start), size.cx, alignment);
}

void TQuickPrint::PrintLine(const std::string& line, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lineAlignments_.size()) {
        throw platform::ListIndexError(index);
    }
    RequirePrinting();
    // Copies: a handler of OnNewPage or OnNewLine may print and so rebuild the parsed lines.
    const std::string text = line;
    PrintAligned(text, lineAlignments_[static_cast<std::size_t>(index)]);
}

void TQuickPrint::PrintLines() {
    if (lines_.empty()) {
        return;
    }
    RequirePrinting();
    ParseLines();
    const std::vector<std::string> lines = parsedLines_;
    const std::vector<int> alignments = lineAlignments_;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PrintAligned(lines[i], alignments[i]);
    }
}

void TQuickPrint::Print(float x, float y, const std::string& text) {
    RequirePrinting();
    parsedLines_.clear();
    lineAlignments_.clear();
    ParseLine(text);
    column_ = MeasureUnitToPixelsHorz(x);
    row_ = ClampPixels(static_cast<long long>(MeasureUnitToPixelsVert(y)) + ContentTop());
    const std::vector<std::string> lines = parsedLines_;
    const std::vector<int> alignments = lineAlignments_;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PrintAligned(lines[i], alignments[i]);
    }
}

}  // namespace printing
