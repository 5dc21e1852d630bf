// The dialog "Analisi" opened on 10^3 to 10^5 known points: the analysis, its tables and the
// scene of the plot, shown on the plot's page (target: 10^4 points well under a second, 10^5
// within a few seconds); one observation switched off and the analysis repeated. Runs on the
// offscreen platform.

#include "ortix/app/analysis_dialog.h"
#include "ortix/app/analysis_model.h"
#include "ortix/app/ortix_windows.h"
#include "ortix/app/plot_view.h"
#include "platform/numbers.h"
#include "platform/qt/user_interface.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// ru_maxrss is read as kilobytes, so this gives MiB. It is the process's peak so far, so it also
// covers earlier benchmarks run in the same process.
double PeakRssMb() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// A station at (5000, 5000) observed from n known points on a spiral: interior directions with
// a few cc of error, sides to every second point.
std::string KnownPointsFile(int n) {
    const platform::FloatFormat f4("0.0000");
    const platform::FloatFormat f5("0.00000");
    // The first line holds the station name and its provisional north and east. Each point then
    // gets one CSV line ending in CRLF: name, north, east, interior direction, "0.00" for the
    // exterior bearing, and a side only for even i.
    std::string text = "100,5000.3,4999.8\r\n";
    for (int i = 0; i < n; ++i) {
        const double angle = i * 2.399963;  // golden angle, radians
        const double radius = 50 + 10 * std::sqrt(static_cast<double>(i));
        const double north = 5000 + radius * std::cos(angle);
        const double east = 5000 + radius * std::sin(angle);
        // atan2 in radians times 200/pi gives gon in (-200, 200]. Adding 800 before fmod keeps the
        // argument positive. For example, i = 0 gives north 5050, east 5000, bearing 0, noise 0,
        // and direction fmod(676.5433, 400) = 276.5433.
        double bearing = std::atan2(east - 5000, north - 5000) * 200 / M_PI;
        const double noise = 0.0005 * std::sin(i * 1.7);
        const double direction = std::fmod(bearing - 123.4567 + noise + 800, 400);
        text += "P" + std::to_string(i) + "," + f4(north) + "," + f4(east) + "," +
                f5(direction == 0 ? 400 : direction) + ",0.00," +
                (i % 2 == 0 ? f4(radius + 0.003 * std::cos(i * 0.9)) : std::string("0.00")) +
                "\r\n";
    }
    return text;
}

std::string TempFile(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/ortix-analysis-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

struct Window {
    platform::qt::ScriptedUserInterface ui;
    ortix::OrtixWindows w = ortix::CreateOrtixWindows(&ui);

    explicit Window(int rows) {
        // The path is queued so the scripted interface answers the load handler's file request.
        // The file is deleted only after the handler has returned.
        const std::string path = TempFile("analisi.not");
        platform::WriteFileAtomic(path, KnownPointsFile(rows));
        ui.QueueFile(QString::fromLocal8Bit(path.c_str()));
        w.Form1->Handle(&ortix::TForm1::CaricadaFile1Click);
        std::remove(path.c_str());
    }
};

void BM_OpenAnalisiOnThePlot(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Window win(rows);
    // Every iteration runs the menu handler again, so each timed pass includes the analysis, its
    // tables and the dialog's pages.
    for (auto _ : state) {
        win.w.Form1->Handle(&ortix::TForm1::Analisi1Click);
        ortix::AnalysisDialog* d = win.w.Form1->AnalysisWindow();
        if (d == nullptr || !d->Result()) {
            state.SkipWithError("the analysis failed");
            break;
        }
        d->show();
        // Events are processed after each page switch, so the work those switches post runs inside
        // the timed iteration.
        d->Pages->setCurrentIndex(1);
        QApplication::processEvents();
        d->Pages->setCurrentIndex(0);
        QApplication::processEvents();
        d->hide();
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_OpenAnalisiOnThePlot)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SwitchAnObservationOff(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Window win(rows);
    // The analysis runs once, untimed, before the loop.
    win.w.Form1->Handle(&ortix::TForm1::Analisi1Click);
    ortix::AnalysisDialog* d = win.w.Form1->AnalysisWindow();
    d->show();
    ortix::AnalysisObservationModel& m = d->Observations();
    bool on = false;
    for (auto _ : state) {
        // The first iteration unchecks row 0 and later iterations alternate. Processing events
        // afterwards lets the repeated analysis run within the timing.
        m.setData(m.index(0, ortix::AnalysisObservationModel::kUseColumn),
                  on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QApplication::processEvents();
        on = !on;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SwitchAnObservationOff)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The platform must be set before QApplication is constructed, because it is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    // User settings go to a temporary folder that lives until main returns. QApplication takes its
    // own arguments first, and benchmark::Initialize then parses what remains.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
