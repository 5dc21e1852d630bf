#include "printing/qt/qt_printer.h"

#include "platform/qt/qtext.h"

#include <QFile>
#include <QPrinter>

#include <cmath>

namespace printing::qt {
namespace {

int Round(qreal value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : PaintPrinter(printer), printer_(printer) {}

void QtPrinter::SetTitle(const std::string& title) {
    printer_.setDocName(platform::qt::ToQString(title));
}

bool QtPrinter::Abort() {
    if (!Printing()) {
        return false;
    }
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // The PDF writer cannot drop a document: it is finished and the file removed.
        EndPainting();
        const QString file = printer_.outputFileName();
        return file.isEmpty() || !QFile::exists(file) || QFile::remove(file);
    }
    const bool aborted = printer_.abort();
    EndPainting();
    return aborted;
}

// A printer's driver may narrow the printable area below the page layout's: its own rectangles.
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
