#include "printing/qt/qt_printer.h"

#include "platform/qt/qtext.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace printing::qt {
namespace {

int Round(qreal value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

QFont ToQFont(const TFont& font) {
    QFont q(platform::qt::ToQString(font.name));
    q.setPointSize(font.size > 0 ? font.size : 10);
    q.setBold(font.style.bold);
    q.setItalic(font.style.italic);
    q.setUnderline(font.style.underline);
    q.setStrikeOut(font.style.strikeOut);
    if (font.pitch == TFontPitch::Fixed) {
        q.setStyleHint(QFont::TypeWriter);
        q.setFixedPitch(true);
    } else if (font.pitch == TFontPitch::Variable) {
        q.setFixedPitch(false);
    }
    return q;
}

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer), qfont_(ToQFont(font_)) {}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

void QtPrinter::SetTitle(const std::string& title) {
    printer_.setDocName(platform::qt::ToQString(title));
}

bool QtPrinter::BeginDoc() {
    if (painter_.isActive() || !painter_.begin(&printer_)) {
        return false;
    }
    painter_.setFont(qfont_);
    painter_.setPen(Qt::black);
    return true;
}

bool QtPrinter::EndDoc() {
    return painter_.isActive() && painter_.end();
}

bool QtPrinter::Abort() {
    if (!painter_.isActive()) {
        return false;
    }
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // The PDF writer cannot drop a document: it is finished and the file removed.
        painter_.end();
        const QString file = printer_.outputFileName();
        return file.isEmpty() || !QFile::exists(file) || QFile::remove(file);
    }
    const bool aborted = printer_.abort();
    painter_.end();
    return aborted;
}

bool QtPrinter::NewPage() {
    return painter_.isActive() && printer_.newPage();
}

bool QtPrinter::Printing() const {
    return painter_.isActive();
}

TPrinterOrientation QtPrinter::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void QtPrinter::SetOrientation(TPrinterOrientation orientation) {
    printer_.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

void QtPrinter::SetFont(const TFont& font) {
    if (font == font_) {
        return;
    }
    font_ = font;
    qfont_ = ToQFont(font);
    metrics_.reset();
    if (painter_.isActive()) {
        painter_.setFont(qfont_);
    }
}

const QFontMetrics& QtPrinter::Metrics() {
    if (!metrics_) {
        metrics_.emplace(qfont_, &printer_);
    }
    return *metrics_;
}

void QtPrinter::TextOut(int x, int y, std::string_view text) {
    if (!painter_.isActive()) {
        return;
    }
    // The component places a text by the top of its box, the painter by its baseline.
    painter_.drawText(QPoint(x, y + Metrics().ascent()), platform::qt::ToQString(text));
}

TSize QtPrinter::TextExtent(std::string_view text) {
    const QFontMetrics& metrics = Metrics();
    return {metrics.horizontalAdvance(platform::qt::ToQString(text)), metrics.height()};
}

int QtPrinter::DpiX() const {
    return printer_.logicalDpiX();
}
int QtPrinter::DpiY() const {
    return printer_.logicalDpiY();
}

int QtPrinter::PhysicalWidth() const {
    return Round(printer_.paperRect(QPrinter::DevicePixel).width());
}
int QtPrinter::PhysicalHeight() const {
    return Round(printer_.paperRect(QPrinter::DevicePixel).height());
}
int QtPrinter::PhysicalOffsetX() const {
    return Round(printer_.pageRect(QPrinter::DevicePixel).left() -
                 printer_.paperRect(QPrinter::DevicePixel).left());
}
int QtPrinter::PhysicalOffsetY() const {
    return Round(printer_.pageRect(QPrinter::DevicePixel).top() -
                 printer_.paperRect(QPrinter::DevicePixel).top());
}

}  // namespace printing::qt
