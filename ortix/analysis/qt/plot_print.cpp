// The plot of the station on a printer: apart from the painting and the files, so that a program
// that only writes files (ortix-cli plot) needs no printer support.

#include "ortix/analysis/qt/plot_painter.h"
#include "printing/qt/qt_printer.h"
#include "printing/quickprint.h"

#include <QPrinter>

namespace ortix {

void PrintStationPlot(QPrinter& printer, const StationPlot& plot, const std::string& title) {
    printing::qt::QtPrinter out(printer);
    out.SetTitle(title);
    if (!out.BeginDoc()) {
        throw printing::PrintError(printing::PrintError::Kind::BeginDoc);
    }
    PaintStationPlot(*out.Painter(), plot, QRectF(0, 0, printer.width(), printer.height()));
    if (!out.EndDoc()) {
        throw printing::PrintError(printing::PrintError::Kind::EndDoc);
    }
}

}  // namespace ortix
