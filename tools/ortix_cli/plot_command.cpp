#include "tools/ortix_cli/plot_command.h"

#include "ortix/analysis/qt/plot_painter.h"
#include "ortix/analysis/station_plot.h"
#include "printing/qt/report_pdf.h"
#include "tools/ortix_cli/analysis_args.h"

#include <QtGlobal>

#include <cstdio>

namespace ortix::cli {
namespace {

constexpr std::string_view kUsage =
    "  plot FILE.not -o GRAFICO.svg|GRAFICO.png|GRAFICO.pdf [opzioni di analyse]\n"
    "      Il grafico della stazione analizzata (punti noti, osservazioni, scarti\n"
    "      anomali, ellisse di confidenza ingrandita), senza bisogno di uno schermo.\n";

// Qt's own diagnostics of a window system that is not there (a missing runtime folder, a font
// substitution) say nothing about the plot: only its critical messages reach standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

int RunPlot(std::span<const std::string> args) {
    AnalysisArgs parsed;
    try {
        parsed = ParseAnalysisArgs("plot", args, false, true);
        if (!parsed.help && !PlotFormatOf(*parsed.output)) {
            throw UsageError("plot: il grafico si scrive in un file .svg, .png o .pdf");
        }
    } catch (const UsageError& e) {
        return PrintUsageError(e);
    }
    if (parsed.help) {
        PrintText("Uso:\n");
        PrintText(kUsage);
        PrintText(kAnalysisOptionsUsage);
        return kExitOk;
    }
    const std::string& output = *parsed.output;
    try {
        if (SameFile(parsed.input, output)) {
            throw CommandError("il grafico " + output + " sostituirebbe il file di punti noti");
        }
        StationInput station;
        const Analysis an = AnalyseFile(parsed.input, parsed.options, station);
        // Fonts need an application object; it never shows a window, so no display is needed.
        qInstallMessageHandler(QuietMessages);
        const printing::qt::OffscreenApplication app;
        WriteStationPlot(output, PlotStation(an, station.name));
    } catch (const std::exception& e) {
        PrintFileError(parsed.input, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Command kPlotCommand{"plot", kUsage, RunPlot};

}  // namespace ortix::cli
