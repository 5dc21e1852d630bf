/*
 * Registers the plot subcommand. ReadOptions parses the analysis options and refuses an output
 * whose extension PlotFormatOf does not know. RunPlot refuses an output that names the input file,
 * analyses the station and hands the picture to the context's renderer. Any exception in the run
 * is printed against the input file and gives exit 1. The draws hook answers true for every
 * command line, so plot always counts as drawing.
 */
#include "tools/ortix_cli/plot_command.h"

#include "ortix/analysis/station_plot.h"
#include "tools/ortix_cli/analysis_args.h"
#include "tools/ortix_cli/renderer.h"

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis =
    "  plot FILE.not -o GRAFICO.svg|GRAFICO.png|GRAFICO.pdf [opzioni di analyse]\n";

constexpr std::string_view kDescription =
    "      Il grafico della stazione analizzata (punti noti, osservazioni, scarti\n"
    "      anomali, ellisse di confidenza ingrandita), senza bisogno di uno schermo.\n";

constexpr auto kOptions = WithAnalysisOptions(std::array<platform::OptionSpec, 1>{
    platform::WithValue("-o", "GRAFICO", "il file del grafico: .svg, .png o .pdf").Once(),
});

AnalysisArgs ReadOptions(const platform::ParsedArgs& args) {
    AnalysisArgs parsed = ReadAnalysisArgs("plot", args, false, true);
    // The dereference relies on ReadAnalysisArgs having required -o for plot; an unknown extension
    // is a usage error, not a failed run.
    if (!PlotFormatOf(*parsed.output)) {
        throw UsageError("plot: il grafico si scrive in un file .svg, .png o .pdf");
    }
    return parsed;
}

// Used as the draws hook: a plot draws whatever its options are.
bool Always(const platform::ParsedArgs&) {
    return true;
}

int RunPlot(const AnalysisArgs& parsed, const Context& context) {
    const std::string& output = *parsed.output;
    try {
        // Checked before the analysis, so a plot can never overwrite the known-points file it
        // reads.
        if (SameFile(parsed.input, output)) {
            throw CommandError("il grafico " + output + " sostituirebbe il file di punti noti");
        }
        StationInput station;
        const Analysis an = AnalyseFile(parsed.input, parsed.options, station);
        context.renderer->StationPlot(output, PlotStation(an, station.name));
    } catch (const std::exception& e) {
        PrintFileError(parsed.input, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Command kPlotCommand{.name = "plot",
                           .synopsis = kSynopsis,
                           .description = kDescription,
                           .options = kOptions,
                           .run = ReadThenRun<ReadOptions, RunPlot>,
                           .check = ReadOnly<ReadOptions>,
                           .draws = Always};

}  // namespace ortix::cli
