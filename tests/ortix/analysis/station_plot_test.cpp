#include "ortix/analysis/station_plot.h"

#include "tests/ortix/adjustment/adjustment_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// The centre of the station's square.
PlotPoint StationCentre(const StationPlot& plot) {
    PlotPoint c;
    for (const PlotPoint& p : ItemsOf(plot, PlotRole::Station)[0]->points) {
        c.x += p.x / 4;
        c.y += p.y / 4;
    }
    return c;
}

std::vector<std::string> TextsOf(const StationPlot& plot, PlotRole role) {
    std::vector<std::string> texts;
    for (const PlotItem* item : ItemsOf(plot, role)) {
        if (item->shape == PlotItem::Shape::Text) {
            texts.push_back(item->text);
        }
    }
    return texts;
}

bool HasText(const StationPlot& plot, PlotRole role, const std::string& part) {
    for (const std::string& text : TextsOf(plot, role)) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Points surveyed from the station, the last one 1.5 km away, beyond every known point.
SurveyedPlotPoints SurveyedAround(const Analysis& an) {
    SurveyedPlotPoints s;
    s.stationNorth = an.north;
    s.stationEast = an.east;
    s.points = {{"201", an.north + 30, an.east},
                {"202", an.north, an.east - 12.5},
                {"spigolo \xE8", an.north - 20, an.east + 40},
                {"LONTANO", an.north + 1500, an.east + 900}};
    return s;
}

// Each surveyed point is a dot of its own colour where north and east put it at the drawing's
// scale, its name beside it; the drawing widens to hold the farthest; the legend and the line
// under the title tell them.
TEST(PlotStation, SurveyedPointsAreDotsWithTheirNames) {
    const Analysis an = SmallStation();
    const SurveyedPlotPoints surveyed = SurveyedAround(an);
    const StationPlot plot = PlotStation(an, "S1", surveyed);
    const PlotPoint station = StationCentre(plot);
    const auto dots = ItemsOf(plot, PlotRole::SurveyedPoint);
    const auto labels = ItemsOf(plot, PlotRole::SurveyedLabel);
    ASSERT_EQ(dots.size(), surveyed.points.size());
    ASSERT_EQ(labels.size(), surveyed.points.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const SurveyedPlotPoint& p = surveyed.points[i];
        SCOPED_TRACE(p.name);
        const PlotItem& dot = *dots[i];
        EXPECT_EQ(dot.shape, PlotItem::Shape::Ellipse);
        EXPECT_EQ(dot.fill, kSurveyedColour);
        EXPECT_NEAR(dot.centre.x - station.x, (p.east - an.east) * plot.scale, 1e-6);
        EXPECT_NEAR(dot.centre.y - station.y, -(p.north - an.north) * plot.scale, 1e-6);
        EXPECT_TRUE(dot.centre.x >= 0 && dot.centre.x <= plot.width && dot.centre.y >= 0 &&
                    dot.centre.y <= plot.height);
        EXPECT_EQ(labels[i]->text, p.name);
        EXPECT_EQ(labels[i]->colour, kSurveyedColour);
        EXPECT_GT(labels[i]->centre.x, dot.centre.x);
        EXPECT_LT(labels[i]->centre.y, dot.centre.y);
    }
    // A colour that no ray, ellipse or ink has.
    for (const PlotColour other : {kDirectionColour, kBearingColour, kSideColour, kOutlierColour,
                                   kOffColour, kEllipseColour, kInkColour}) {
        EXPECT_NE(kSurveyedColour, other);
    }
    // 1.5 km north and 0.9 km east of the station: without it the drawing would be larger.
    EXPECT_LT(plot.scale, PlotStation(an, "S1").scale);
    // 30 m north of the station, 30 m at the drawing's scale above it.
    EXPECT_NEAR(station.y - dots[0]->centre.y, 30 * plot.scale, 1e-6);
    EXPECT_TRUE(HasText(plot, PlotRole::Legend, "Punto rilevato"));
    EXPECT_TRUE(HasText(plot, PlotRole::Title, "Punti rilevati: 4"));
    EXPECT_FALSE(HasText(plot, PlotRole::Title, "da questa"));
    // Drawn before the known points, so that a point's triangle stays on top.
    const auto firstMarker = std::find_if(plot.items.begin(), plot.items.end(), [](const auto& i) {
        return i.role == PlotRole::KnownPoint;
    });
    const auto lastDot = std::find_if(plot.items.rbegin(), plot.items.rend(), [](const auto& i) {
        return i.role == PlotRole::SurveyedPoint;
    });
    EXPECT_LT(&*lastDot, &*firstMarker);
}

// Switched off, the points leave the drawing, its extent and its legend; the line under the
// title says how many are hidden.
TEST(PlotStation, HiddenSurveyedPointsAreOnlyCounted) {
    const Analysis an = SmallStation();
    SurveyedPlotPoints surveyed = SurveyedAround(an);
    surveyed.shown = false;
    const StationPlot plot = PlotStation(an, "S1", surveyed);
    EXPECT_TRUE(ItemsOf(plot, PlotRole::SurveyedPoint).empty());
    EXPECT_TRUE(ItemsOf(plot, PlotRole::SurveyedLabel).empty());
    EXPECT_FALSE(HasText(plot, PlotRole::Legend, "Punto rilevato"));
    EXPECT_TRUE(HasText(plot, PlotRole::Title, "Punti rilevati: 4, nascosti"));
    const StationPlot without = PlotStation(an, "S1");
    EXPECT_EQ(plot.scale, without.scale);
    EXPECT_EQ(TextsOf(plot, PlotRole::Legend), TextsOf(without, PlotRole::Legend));
    // No points at all: the plot as it always was.
    const StationPlot none = PlotStation(an, "S1", SurveyedPlotPoints{});
    EXPECT_EQ(none.items.size(), without.items.size());
    EXPECT_FALSE(HasText(none, PlotRole::Title, "Punti rilevati"));
}

// Points computed from another position of the station are drawn where they were computed, and
// the plot says how far that station lies from this one, beyond a centimetre.
TEST(PlotStation, SurveyedPointsFromAnotherStationAreNoted) {
    const Analysis an = SmallStation();
    const struct {
        const char* name;
        double dNorth, dEast;
        const char* note;  // empty: none
    } rows[] = {
        {"same", 0, 0, ""},
        {"5 mm", 0.003, 0.004, ""},
        {"3-4-5 cm", 0.03, -0.04, "calcolati da una stazione a 0.050 m da questa"},
        {"typed elsewhere", 150, 200, "calcolati da una stazione a 250.000 m da questa"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SurveyedPlotPoints surveyed = SurveyedAround(an);
        surveyed.stationNorth += row.dNorth;
        surveyed.stationEast += row.dEast;
        const StationPlot plot = PlotStation(an, "S1", surveyed);
        EXPECT_EQ(HasText(plot, PlotRole::Title, "da questa"), *row.note != 0);
        if (*row.note != 0) {
            EXPECT_TRUE(HasText(plot, PlotRole::Title, row.note));
        }
    }
}

// Beyond kMaxNamedPoints points their names would cover the drawing: dots only.
TEST(PlotStation, ManySurveyedPointsAreNotNamed) {
    const Analysis an = SmallStation();
    SurveyedPlotPoints surveyed;
    surveyed.stationNorth = an.north;
    surveyed.stationEast = an.east;
    for (std::size_t i = 0; i <= kMaxNamedPoints; ++i) {
        surveyed.points.push_back(
            {std::to_string(i), an.north + static_cast<double>(i % 50), an.east - 0.5 * i});
    }
    const StationPlot plot = PlotStation(an, "S1", surveyed);
    EXPECT_EQ(ItemsOf(plot, PlotRole::SurveyedPoint).size(), kMaxNamedPoints + 1);
    EXPECT_TRUE(ItemsOf(plot, PlotRole::SurveyedLabel).empty());
}

}  // namespace
}  // namespace ortix
