/*
 * Adapts the component's Printer interface to a Qt paged paint device, drawing through one
 * QPainter that is active only between BeginDoc and EndDoc or Abort, and whose activity is the
 * printing state. The component font is kept beside its QFont, and the font metrics measured on
 * the device are cached until SetFont changes the font. Texts are placed by the top of their box
 * and moved down to the painter's baseline. The sheet and printable-area figures are device pixels
 * from the device's page layout.
 */
#include "printing/qt/paint_printer.h"

#include "platform/qt/qtext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace printing::qt {

QFont ToQFont(const TFont& font) {
    QFont q(platform::qt::ToQString(font.name));
    // A size of 0 or below falls back to 10 points.
    q.setPointSize(font.size > 0 ? font.size : 10);
    q.setBold(font.style.bold);
    q.setItalic(font.style.italic);
    q.setUnderline(font.style.underline);
    q.setStrikeOut(font.style.strikeOut);
    // Any other pitch leaves the QFont's pitch as the family gives it.
    if (font.pitch == TFontPitch::Fixed) {
        q.setStyleHint(QFont::TypeWriter);
        q.setFixedPitch(true);
    } else if (font.pitch == TFontPitch::Variable) {
        q.setFixedPitch(false);
    }
    return q;
}

// qfont_ is built from font_, so font_ must stay declared before qfont_ to be constructed first.
PaintPrinter::PaintPrinter(QPagedPaintDevice& device) : device_(device), qfont_(ToQFont(font_)) {}

PaintPrinter::~PaintPrinter() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

void PaintPrinter::SetTitle(const std::string& title) {
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device_)) {
        pdf->setTitle(platform::qt::ToQString(title));
    }
}

bool PaintPrinter::BeginDoc() {
    // A second BeginDoc while a document is open fails, as does a device that refuses the painter.
    if (painter_.isActive() || !painter_.begin(&device_)) {
        return false;
    }
    // A painter that begins again starts from default settings, so the font and pen are set on
    // each open.
    painter_.setFont(qfont_);
    painter_.setPen(Qt::black);
    return true;
}

bool PaintPrinter::EndDoc() {
    return painter_.isActive() && painter_.end();
}

bool PaintPrinter::Abort() {
    if (!painter_.isActive()) {
        return false;
    }
    // A paint device has no way to drop what it was given: the document is ended, not dropped.
    painter_.end();
    return false;
}

bool PaintPrinter::NewPage() {
    return painter_.isActive() && device_.newPage();
}

bool PaintPrinter::Printing() const {
    return painter_.isActive();
}

TPrinterOrientation PaintPrinter::Orientation() const {
    return device_.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void PaintPrinter::SetOrientation(TPrinterOrientation orientation) {
    device_.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
}

void PaintPrinter::SetFont(const TFont& font) {
    // An equal font changes nothing and keeps the cached metrics.
    if (font == font_) {
        return;
    }
    font_ = font;
    qfont_ = ToQFont(font);
    // Dropped so that the next Metrics call measures the new font.
    metrics_.reset();
    if (painter_.isActive()) {
        painter_.setFont(qfont_);
    }
}

const QFontMetrics& PaintPrinter::Metrics() {
    if (!metrics_) {
        // Measured against the device, so the sizes are in its pixels at its resolution.
        metrics_.emplace(qfont_, &device_);
    }
    return *metrics_;
}

void PaintPrinter::TextOut(int x, int y, std::string_view text) {
    if (!painter_.isActive()) {
        return;
    }
    // The component places a text by the top of its box, the painter by its baseline.
    painter_.drawText(QPoint(x, y + Metrics().ascent()), platform::qt::ToQString(text));
}

TSize PaintPrinter::TextExtent(std::string_view text) {
    const QFontMetrics& metrics = Metrics();
    // The height is the font's line height whatever the text; an empty text has width 0.
    return {metrics.horizontalAdvance(platform::qt::ToQString(text)), metrics.height()};
}

int PaintPrinter::DpiX() const {
    return device_.logicalDpiX();
}
int PaintPrinter::DpiY() const {
    return device_.logicalDpiY();
}

// The sheet and the printable area in device pixels, from the page layout at the device's
// resolution: what a PDF page has.
int PaintPrinter::PhysicalWidth() const {
    // An A4 sheet at 1200 dpi is about 9921 by 14031 pixels.
    return device_.pageLayout().fullRectPixels(device_.logicalDpiX()).width();
}
int PaintPrinter::PhysicalHeight() const {
    return device_.pageLayout().fullRectPixels(device_.logicalDpiY()).height();
}
int PaintPrinter::PhysicalOffsetX() const {
    // In full-page mode with no margins the two rectangles coincide and the offset is 0.
    const QPageLayout layout = device_.pageLayout();
    return layout.paintRectPixels(device_.logicalDpiX()).left() -
           layout.fullRectPixels(device_.logicalDpiX()).left();
}
int PaintPrinter::PhysicalOffsetY() const {
    const QPageLayout layout = device_.pageLayout();
    return layout.paintRectPixels(device_.logicalDpiY()).top() -
           layout.fullRectPixels(device_.logicalDpiY()).top();
}

}  // namespace printing::qt
