#pragma once

// What ortix-cli draws rather than writes: a report printed to PDF and the plot of a station.
// Both need Qt's fonts and painters, so the commands reach them only through this interface and
// the text commands carry no Qt at all; qt_renderer.h is the one implementation.

#include "ortix/analysis/station_plot.h"
#include "platform/textfile.h"

#include <string>
#include <vector>

namespace ortix::cli {

class Renderer {
  public:
    virtual ~Renderer() = default;

    // The report's lines (Windows-1252, as the report file holds them) printed to an A4 PDF
    // titled `title`, written whole or not at all, with the save's options (a batch's). Throws
    // platform::FileError when the file cannot be written and platform errors when the PDF
    // cannot be made. Called from one thread only.
    // Example: ReportPdf("100.pdf", "100.not", {"COMPENSAZIONE ...", ...}, {}).
    virtual void ReportPdf(const std::string& path, const std::string& title,
                           const std::vector<std::string>& lines,
                           const platform::SaveOptions& options) const = 0;

    // The plot written to a .png, .svg or .pdf file (PlotFormatOf), atomically. Throws
    // platform::UserMessage for any other name and platform::FileError when it cannot be
    // written. Example: StationPlot("100.svg", PlotStation(analysis, "100")).
    virtual void StationPlot(const std::string& path, const ortix::StationPlot& plot) const = 0;
};

}  // namespace ortix::cli
