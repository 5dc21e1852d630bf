#pragma once

// The Renderer of Qt: reports through printing/qt (QPdfWriter), plots through
// ortix/analysis/qt, both on Qt's offscreen platform, so no display is needed.

#include "tools/ortix_cli/renderer.h"

#include <memory>

namespace ortix::cli {

class QtRenderer : public Renderer {
  public:
    QtRenderer();
    ~QtRenderer() override;

    void ReportPdf(const std::string& path, const std::string& title,
                   const std::vector<std::string>& lines,
                   const platform::SaveOptions& options) const override;
    void StationPlot(const std::string& path, const ortix::StationPlot& plot) const override;

  private:
    // The application object that fonts need, made at the first drawing.
    void EnsureApplication() const;
    struct Application;
    mutable std::unique_ptr<Application> app_;
};

}  // namespace ortix::cli
