#include "ortix/analysis/station_plot.h"

#include "tests/ortix/adjustment/adjustment_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ortix {
namespace {

constexpr double kCanvasTol = 1e-9;  // canvas units

TEST(NiceFloor, OneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double x, expected;
    } rows[] = {{730, 500}, {500, 500}, {499.9, 200}, {1, 1},          {1.99, 1},
                {2, 2},     {9.99, 5},  {10, 10},     {0.0042, 0.002}, {3e-7, 2e-7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_NEAR(NiceFloor(row.x), row.expected, row.expected * 1e-12);
    }
}

// A station with two points due north and due east of it, the second one's direction a
// blunder, and a third point with all three observations.
Analysis SmallStation(const std::vector<bool>& off = {}) {
    const testnet::Truth truth{1000, 2000, 0};
    const std::vector<testnet::Sight> sights = {
        {"NORD", 1400, 2000, true, false, true, 0.0001, 0, 0.001},
        {"EST", 1000, 2300, true, false, true, 0.0030, 0, -0.001},
        {"SUD OVEST", 700, 1700, true, true, true, -0.0001, 0.0002, 0.002},
        {"OVEST", 1000, 1500, true, false, false, 0.0001, 0, 0},
        {"SUD", 500, 2000, true, false, true, -0.0001, 0, 0.001},
    };
    AnalysisOptions options;
    options.off = off;
    return Analyse(SurveyOf(testnet::Observe(truth, sights)), 1000.2, 2000.1, options);
}

std::vector<const PlotItem*> ItemsOf(const StationPlot& plot, PlotRole role) {
    std::vector<const PlotItem*> items;
    for (const PlotItem& item : plot.items) {
        if (item.role == role) {
            items.push_back(&item);
        }
    }
    return items;
}

TEST(PlotStation, OneRayPerObservationInItsStyle) {
    std::vector<bool> off(10, false);
    off[5] = true;  // the bearing to SUD OVEST
    const Analysis an = SmallStation(off);
    const StationPlot plot = PlotStation(an, "S1");
    const auto rays = ItemsOf(plot, PlotRole::Ray);
    ASSERT_EQ(rays.size(), an.survey.observations.size());
    int outliers = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(i);
        const PlotItem& ray = *rays[i];
        const ObservationKind kind = an.survey.observations[i].kind;
        EXPECT_EQ(ray.shape, PlotItem::Shape::Line);
        EXPECT_EQ(ray.observation, static_cast<int>(i));
        EXPECT_EQ(ray.dash, DashOf(kind));
        const PlotColour expected = !an.observations[i].used     ? kOffColour
                                    : an.observations[i].outlier ? kOutlierColour
                                                                 : ColourOf(kind);
        EXPECT_EQ(ray.colour, expected);
        outliers += an.observations[i].outlier;
    }
    EXPECT_EQ(outliers, 1);
    EXPECT_EQ(rays[5]->colour, kOffColour);
    EXPECT_NE(DashOf(ObservationKind::Direction), DashOf(ObservationKind::Bearing));
    EXPECT_NE(DashOf(ObservationKind::Bearing), DashOf(ObservationKind::Side));
}

TEST(PlotStation, TheDrawingKeepsDirectionsAndScale) {
    const Analysis an = SmallStation();
    const StationPlot plot = PlotStation(an, "S1");
    const auto stations = ItemsOf(plot, PlotRole::Station);
    ASSERT_EQ(stations.size(), 1u);
    double sx = 0;
    double sy = 0;
    for (const PlotPoint& p : stations[0]->points) {
        sx += p.x / 4;
        sy += p.y / 4;
    }
    // Each known point's marker is a triangle whose tip lies 6 units above the point.
    const auto markers = ItemsOf(plot, PlotRole::KnownPoint);
    ASSERT_EQ(markers.size(), an.survey.points.size());
    for (std::size_t k = 0; k < markers.size(); ++k) {
        SCOPED_TRACE(k);
        const ControlPoint& p = an.survey.points[k];
        const double x = markers[k]->points[0].x;
        const double y = markers[k]->points[0].y + 6;
        // North up, east to the right, one scale for both axes.
        EXPECT_NEAR(x - sx, (p.east - an.east) * plot.scale, 1e-6);
        EXPECT_NEAR(y - sy, -(p.north - an.north) * plot.scale, 1e-6);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, plot.width);
        EXPECT_GE(y, 0);
        EXPECT_LE(y, plot.height);
    }
    // Every point of the drawing lies on the canvas.
    for (const PlotItem& item : plot.items) {
        for (const PlotPoint& p : item.points) {
            EXPECT_TRUE(p.x >= 0 && p.x <= plot.width && p.y >= 0 && p.y <= plot.height);
        }
    }
    // The scale bar is a round length drawn at the drawing's scale.
    EXPECT_EQ(plot.scaleBarMetres, NiceFloor(plot.scaleBarMetres));
    const PlotItem& bar = *ItemsOf(plot, PlotRole::ScaleBar)[0];
    EXPECT_NEAR(bar.points[1].x - bar.points[0].x, plot.scaleBarMetres * plot.scale, kCanvasTol);
}

TEST(PlotStation, TheConfidenceEllipseMagnifiedByARoundFactor) {
    const Analysis an = SmallStation();
    const StationPlot plot = PlotStation(an, "S1");
    const auto ellipses = ItemsOf(plot, PlotRole::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    const PlotItem& e = *ellipses[0];
    const double k = plot.ellipseMagnification * plot.scale / 1000;  // canvas units per mm
    EXPECT_EQ(plot.ellipseMagnification, NiceFloor(plot.ellipseMagnification));
    EXPECT_NEAR(e.rx, an.confidenceEllipse.aMm * k, kCanvasTol);
    EXPECT_NEAR(e.ry, an.confidenceEllipse.bMm * k, kCanvasTol);
    // A bearing of 0 (north) points up the screen: -90 degrees from +x.
    EXPECT_NEAR(e.rotationDeg, an.confidenceEllipse.bearing * 0.9 - 90, 1e-12);
    // Its scale bar is a round number of millimetres at the same magnification, and the text
    // tells the factor.
    const auto scale = ItemsOf(plot, PlotRole::EllipseScale);
    ASSERT_FALSE(scale.empty());
    EXPECT_NEAR(scale[0]->points[1].x - scale[0]->points[0].x, plot.ellipseBarMm * k, kCanvasTol);
    bool told = false;
    for (const PlotItem* item : scale) {
        told = told || item->text.find(
                           "\xD7" + platform::FormatFloat("0.######", plot.ellipseMagnification)) !=
                           std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST(PlotStation, ErrorFreeObservationsHaveNoEllipse) {
    const testnet::Truth truth{1000, 2000, 50};
    const std::vector<testnet::Sight> sights = {{"A", 1400, 2000, true, false, true},
                                                {"B", 1000, 2300, true, false, true},
                                                {"C", 700, 1700, true, false, false},
                                                {"D", 1000, 1500, true, false, false}};
    // Exact observations leave an ellipse of a few nanometres at most; make it exactly nil.
    Analysis an = Analyse(SurveyOf(testnet::Observe(truth, sights)), 1000, 2000, {});
    an.confidenceEllipse = {};
    const StationPlot plot = PlotStation(an, "S1");
    EXPECT_TRUE(ItemsOf(plot, PlotRole::Ellipse).empty());
    EXPECT_EQ(plot.ellipseMagnification, 0);
    bool told = false;
    for (const PlotItem* item : ItemsOf(plot, PlotRole::EllipseScale)) {
        told = told || item->text.find("nulla") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace ortix
