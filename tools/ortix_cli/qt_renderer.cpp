#include "tools/ortix_cli/qt_renderer.h"

#include "ortix/analysis/qt/plot_painter.h"
#include "printing/qt/report_pdf.h"

#include <QtGlobal>

#include <cstdio>

namespace ortix::cli {
namespace {

// Qt's own diagnostics of a window system that is not there (a missing runtime folder, a font
// substitution) say nothing about the drawing: only its critical messages reach standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

struct QtRenderer::Application {
    printing::qt::OffscreenApplication app;
};

QtRenderer::QtRenderer() = default;
QtRenderer::~QtRenderer() = default;

void QtRenderer::EnsureApplication() const {
    if (!app_) {
        qInstallMessageHandler(QuietMessages);
        app_ = std::make_unique<Application>();
    }
}

void QtRenderer::ReportPdf(const std::string& path, const std::string& title,
                           const std::vector<std::string>& lines,
                           const platform::SaveOptions& options) const {
    EnsureApplication();
    printing::qt::WriteReportPdf(path, title, lines, options);
}

void QtRenderer::StationPlot(const std::string& path, const ortix::StationPlot& plot) const {
    EnsureApplication();
    WriteStationPlot(path, plot);
}

}  // namespace ortix::cli
