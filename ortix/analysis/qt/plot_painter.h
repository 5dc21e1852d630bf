#pragma once

// Painting a StationPlot with Qt, and writing it to a PNG, SVG or PDF file. The window's view,
// its exports and ortix-cli plot all paint through here.

#include "ortix/analysis/station_plot.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QRectF>

#include <optional>
#include <string>

class QPainter;
class QPrinter;

namespace ortix {

// Paints one item in canvas units on the painter as it is set up.
void PaintPlotItem(QPainter& painter, const PlotItem& item);

// The rectangle an item covers, its outline and text included, in canvas units.
QRectF PlotItemBounds(const PlotItem& item);

// Paints the whole plot, white background first, scaled to fit `target` with its proportions
// kept and centred in it.
void PaintStationPlot(QPainter& painter, const StationPlot& plot, const QRectF& target);

// The bytes of the plot in a format: a PNG of twice the canvas in pixels, an SVG with the
// canvas as its view box, a one-page A4 landscape PDF. Needs a QGuiApplication (fonts).
QByteArray PlotBytes(const StationPlot& plot, PlotFormat format);

// PlotBytes written atomically over the file (an encoded file-system name). Throws
// platform::UserMessage kUnknownPlotFormatMessage for a name without a known extension and
// platform::FileError "Cannot create file %s" when the file cannot be written, and ReadOnly for a
// read-only file unless options.replaceReadOnly.
inline constexpr const char* kUnknownPlotFormatMessage =
    "Il grafico si salva come .png, .svg o .pdf!!";
void WriteStationPlot(const std::string& fileName, const StationPlot& plot,
                      platform::SaveOptions options = {});

// Prints the plot on one sheet through the printing component's Qt printer, scaled to the
// printable area, the document titled `title` (Windows-1252). Needs a QGuiApplication. Throws
// printing::PrintError when the printer cannot open or close the document. Defined in
// ortix_analysis_qt, which adds the printer support to ortix_analysis_qt_paint.
void PrintStationPlot(QPrinter& printer, const StationPlot& plot, const std::string& title);

}  // namespace ortix
