// Printing a report: the layout alone on a recording printer, and the layout drawn into a PDF
// file at 1200 dpi. Both must grow linearly with the lines (10^3, 3 x 10^3, 10^4 lines);
// the counters give pages and lines per second.

#include "printing/print_report.h"
#include "printing/qt/qt_printer.h"
#include "printing/qt/report_pdf.h"
#include "tests/printing/recording_printer.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A report of known points as the adjustment report lays them out: the name padded to 26,
// then TAB-separated number columns; a "<" now and then, as in a description.
std::vector<std::string> Report(int lines) {
    std::vector<std::string> report = {"COMPENSAZIONE PLANIMETRICA DI PUNTO ISOLATO", " "};
    for (int i = 1; report.size() < static_cast<std::size_t>(lines); ++i) {
        std::string name = "VERTICE ";
        name += std::to_string(i);
        name.resize(26, ' ');
        std::string line = name;
        line += std::to_string(4000 + i % 997);
        line += ".1250\t ";
        line += std::to_string(1500 + i % 991);
        line += ".0400\t  ";
        line += std::to_string(i % 400);
        line += ".12345\t";
        line += i % 50 == 0 ? "  quota < 100" : "   12.5000";
        report.push_back(line);
    }
    return report;
}

void SetCounters(benchmark::State& state, long long pages, long long lines) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages) * iterations, benchmark::Counter::kIsRate);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * iterations, benchmark::Counter::kIsRate);
}

void BM_ReportLayout(benchmark::State& state) {
    const std::vector<std::string> report = Report(static_cast<int>(state.range(0)));
    long long pages = 0;
    for (auto _ : state) {
        testsupport::RecordingPrinter printer;  // an A4 sheet at 300 dpi
        printer.width = 2480;
        printer.height = 3508;
        printer.recordTexts = false;
        printing::TQuickPrint quickPrint(printer);
        printing::PrintReport(quickPrint, "bench", report);
        pages = printer.sheets;
        benchmark::DoNotOptimize(printer.textCount);
    }
    SetCounters(state, pages, static_cast<long long>(report.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportLayout)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReportPdf(benchmark::State& state) {
    const std::vector<std::string> report = Report(static_cast<int>(state.range(0)));
    const QTemporaryDir dir;
    long long pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printing::qt::QtPrinter device(printer);
        printing::TQuickPrint quickPrint(device);
        printing::PrintReport(quickPrint, "bench", report);
        pages = quickPrint.PageNumber();
    }
    SetCounters(state, pages, static_cast<long long>(report.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportPdf)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    printing::qt::OffscreenApplication app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
