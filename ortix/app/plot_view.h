#pragma once

// The plot of the station in the dialog "Analisi": a QGraphicsView over a scene of one item per
// item of the StationPlot, each painted as the exports paint it. The wheel zooms under the
// mouse, dragging pans; a ray shows its observation's texts as its hint.

#include "ortix/analysis/station_plot.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QString>

#include <vector>

namespace ortix {

class PlotView : public QGraphicsView {
    Q_OBJECT

  public:
    explicit PlotView(QWidget* parent = nullptr);

    // Shows the plot whole; rayHints[i] is the hint of the ray of observation i (may be short).
    void SetPlot(StationPlot plot, const std::vector<QString>& rayHints);
    // An empty view.
    void Clear();
    const StationPlot& Plot() const { return plot_; }
    bool HasPlot() const { return !plot_.items.empty(); }

    void ZoomIn();
    void ZoomOut();
    // The whole canvas in view.
    void FitAll();
    // The view's magnification of the canvas.
    double Zoom() const;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    StationPlot plot_;
    // After the plot, so that its items, which refer to the plot's, go first.
    QGraphicsScene scene_;
    // Until the user zooms, the view keeps the whole canvas in view when it is resized.
    bool fitted_ = true;
};

}  // namespace ortix
