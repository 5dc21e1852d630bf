#include "ortix/app/plot_view.h"

#include "ortix/analysis/qt/plot_painter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsItem>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace ortix {
namespace {

constexpr double kZoomStep = 1.25;

// One item of the plot, painted as every export paints it. It refers to the item in the view's
// plot, which stays as it is while the scene shows it.
class PlotGraphicsItem : public QGraphicsItem {
  public:
    explicit PlotGraphicsItem(const PlotItem& item) : item_(item), bounds_(PlotItemBounds(item)) {}

    QRectF boundingRect() const override { return bounds_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        PaintPlotItem(*painter, item_);
    }

  private:
    const PlotItem& item_;
    QRectF bounds_;
};

}  // namespace

PlotView::PlotView(QWidget* parent) : QGraphicsView(parent) {
    // Rays all meet at the station: a BSP index of such long, crossing items costs far more than
    // it saves.
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(&scene_);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::lightGray);
}

void PlotView::SetPlot(StationPlot plot, const std::vector<QString>& rayHints) {
    // The items go before the plot they refer to.
    scene_.clear();
    plot_ = std::move(plot);
    const QRectF canvas(0, 0, plot_.width, plot_.height);
    scene_.addRect(canvas, Qt::NoPen, Qt::white);
    for (const PlotItem& item : plot_.items) {
        auto* g = new PlotGraphicsItem(item);
        if (item.role == PlotRole::Ray && item.observation >= 0 &&
            static_cast<std::size_t>(item.observation) < rayHints.size()) {
            g->setToolTip(rayHints[static_cast<std::size_t>(item.observation)]);
        }
        scene_.addItem(g);
    }
    scene_.setSceneRect(canvas);
    // The scene polishes new items in a queued call, and until then removing an item searches the
    // whole list of unpolished ones: polish them now, so that the next plot clears this one in
    // linear time even if no event has been processed in between.
    QCoreApplication::sendPostedEvents(&scene_, QEvent::MetaCall);
    FitAll();
}

void PlotView::Clear() {
    scene_.clear();
    plot_ = StationPlot();
}

void PlotView::ZoomIn() {
    fitted_ = false;
    scale(kZoomStep, kZoomStep);
}

void PlotView::ZoomOut() {
    fitted_ = false;
    scale(1 / kZoomStep, 1 / kZoomStep);
}

void PlotView::FitAll() {
    fitted_ = true;
    if (!scene_.sceneRect().isEmpty()) {
        fitInView(scene_.sceneRect(), Qt::KeepAspectRatio);
    }
}

double PlotView::Zoom() const {
    return transform().m11();
}

void PlotView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    fitted_ = false;
    const double factor = std::pow(kZoomStep, steps);
    scale(factor, factor);
    event->accept();
}

void PlotView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (fitted_) {
        FitAll();
    }
}

}  // namespace ortix
