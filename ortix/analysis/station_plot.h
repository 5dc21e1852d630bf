#pragma once

// The plot of an analysed station ("Grafico") as plain data: a canvas and the items drawn on it
// in painting order. The window's view, its exports and the command line paint the same items,
// so they show the same picture.
//
// What it shows: the known points and their names, the adjusted station, one ray for every
// observation (interior directions, exterior bearings and sides told apart by colour and dash,
// each kind drawn a little aside of the others so that three observations of one point stay
// apart), outliers in red and switched-off observations in grey, the confidence ellipse
// magnified by a round factor written on the plot with a scale bar of its own, a scale bar of
// the drawing, a north arrow and a legend; and, when given, the points surveyed from the station
// (dots with their names in a colour of their own).
//
// Canvas units are abstract (a PNG renders one per pixel, a PDF or SVG scales them); x grows to
// the right (east), y downwards (south), as on a screen.

#include "ortix/analysis/analysis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const PlotColour&) const = default;
};

enum class PlotDash { Solid, Dashed, Dotted };
// Where a text's anchor point lies on its baseline.
enum class PlotAnchor { Left, Centre, Right };

// What an item shows, for the views that treat some items apart (hints, selection) and for
// tests.
enum class PlotRole {
    Title,
    Ray,
    KnownPoint,
    Station,
    Label,
    Ellipse,
    ScaleBar,
    EllipseScale,
    NorthArrow,
    Legend,
    SurveyedPoint,
    SurveyedLabel,
};

struct PlotItem {
    enum class Shape { Line, Polygon, Ellipse, Text };

    Shape shape = Shape::Line;
    PlotRole role = PlotRole::Ray;
    std::vector<PlotPoint> points;  // a line's two ends, a polygon's corners
    PlotPoint centre;               // an ellipse's centre; a text's anchor point
    double rx = 0;                  // an ellipse's semi-axis along rotationDeg
    double ry = 0;                  // its semi-axis across
    double rotationDeg = 0;         // rx's axis from +x towards +y, degrees
    std::string text;               // Windows-1252
    double fontSize = 0;            // canvas units
    bool bold = false;
    PlotAnchor anchor = PlotAnchor::Left;
    PlotColour colour;    // outline and text
    double penWidth = 1;  // canvas units; 0 for no outline
    PlotDash dash = PlotDash::Solid;
    std::optional<PlotColour> fill;
    int observation = -1;  // a ray's index into survey.observations
};

struct StationPlot {
    double width = 0;  // canvas
    double height = 0;
    double scale = 0;                 // canvas units per metre of the drawing
    double ellipseMagnification = 0;  // the ellipse is drawn this many times its size; 0: none
    double scaleBarMetres = 0;        // length of the drawing's scale bar
    double ellipseBarMm = 0;          // length of the ellipse's scale bar; 0: none
    std::vector<PlotItem> items;
};

// Beyond this many known points their names would cover the drawing: they are left out.
inline constexpr std::size_t kMaxNamedPoints = 500;

inline constexpr double kPlotWidth = 1000;
inline constexpr double kPlotHeight = 720;

inline constexpr PlotColour kDirectionColour{20, 80, 200};
inline constexpr PlotColour kBearingColour{0, 140, 70};
inline constexpr PlotColour kSideColour{190, 110, 0};
inline constexpr PlotColour kOutlierColour{220, 0, 0};
inline constexpr PlotColour kOffColour{175, 175, 175};
inline constexpr PlotColour kEllipseColour{170, 0, 170};
inline constexpr PlotColour kInkColour{0, 0, 0};
inline constexpr PlotColour kSurveyedColour{0, 130, 150};

// The dash and colour of a ray of this kind: directions solid blue, bearings dashed green,
// sides dotted orange.
PlotDash DashOf(ObservationKind kind);
PlotColour ColourOf(ObservationKind kind);

// 1, 2 or 5 times a power of ten, the largest not above x > 0: NiceFloor(730) = 500,
// NiceFloor(0.0042) = 0.002.
double NiceFloor(double x);

// The plot of the analysed station, named stationName (Windows-1252). Items in painting order:
// the title, the rays (in the order of survey.observations), the ellipse, the known points with
// their names (up to kMaxNamedPoints points), the station with its name, the north arrow, the scale
// bars, the legend. Without an ellipse (an error-free adjustment, a = 0) the ellipse item and its
// scale bar are left out and the plot says so.
StationPlot PlotStation(const Analysis& analysis, std::string_view stationName);

// A point surveyed from the station by radiation, as the plot draws it.
struct SurveyedPlotPoint {
    std::string name;  // Windows-1252
    double north = 0;  // m
    double east = 0;   // m
};

// The points surveyed from the station, with the station they were computed from.
struct SurveyedPlotPoints {
    std::vector<SurveyedPlotPoint> points;
    double stationNorth = 0;  // m
    double stationEast = 0;   // m
    // false: the points are left out of the drawing and of its extent, and the plot says how
    // many it hides.
    bool shown = true;
};

// A station of the surveyed points farther than this from the adjusted one is noted on the plot
// with its distance, m: below it the difference does not show at any scale of the drawing.
inline constexpr double kSurveyedStationTol = 0.01;

// PlotStation with the surveyed points: shown, each a dot of kSurveyedColour with its name above
// right (names left out beyond kMaxNamedPoints points), drawn after the ellipse and before the
// known points; the drawing's extent takes them in, and the legend gains "Punto rilevato". A
// line under the title counts them ("Punti rilevati: 30"), says when they are hidden
// ("Punti rilevati: 30, nascosti") and names the distance of their station from the adjusted
// one when it exceeds kSurveyedStationTol ("calcolati da una stazione a 0.250 m da questa").
// No points: the plot of PlotStation(analysis, stationName). Throws nothing.
// Example: a point 30 m north of the adjusted station lies 30 * scale canvas units above it.
StationPlot PlotStation(const Analysis& analysis, std::string_view stationName,
                        const SurveyedPlotPoints& surveyed);

// The file formats a plot is written in, by the extension of the file name (any case).
enum class PlotFormat { Png, Svg, Pdf };
// ".png", ".svg", ".pdf"; empty for any other name: PlotFormatOf("grafico.SVG") = Svg.
std::optional<PlotFormat> PlotFormatOf(const std::string& fileName);

}  // namespace ortix
