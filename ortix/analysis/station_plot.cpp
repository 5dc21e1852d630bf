/*
 * Builds a StationPlot from a weighted analysis: a list of shapes and texts in fixed canvas units,
 * each with a role, which the painter later draws in list order. A Frame fitted to the known
 * points, the station and any shown surveyed points maps north and east to canvas coordinates;
 * every adder goes through it and appends through one Builder. Plot fixes the drawing order:
 * titles, observation rays, the magnified confidence ellipse and its bar, surveyed points, point
 * markers, north arrow, drawing scale bar and legend, so markers lie over the rays. The bar
 * lengths and the ellipse magnification are rounded with NiceFloor to one, two or five times a
 * power of ten.
 */
#include "ortix/analysis/station_plot.h"

#include "ortix/survey/trig.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// The drawing area of the canvas; the band below it holds the scale bars and the legend.
constexpr double kLeft = 40;
// Margins of 40 on both sides, 70 above for the titles and 110 below for the bars and the legend.
constexpr double kRight = kPlotWidth - 40;
constexpr double kTop = 70;
constexpr double kBottom = kPlotHeight - 110;
// The extent of the points takes this share of the drawing area at most.
constexpr double kFill = 0.86;
// Aside of the directions, bearings and sides are drawn this far to either side.
constexpr double kRayOffset = 3;
// The magnified confidence ellipse's semi-axis a aims at this size, the bars at these lengths.
constexpr double kEllipseTarget = 60;
constexpr double kScaleBarTarget = 160;
constexpr double kEllipseBarTarget = 90;
constexpr double kTextSize = 12;
// The radius of a surveyed point's dot.
constexpr double kSurveyedDot = 2.5;

std::string Number(double x) {
    // Up to six decimals, trailing zeros dropped: 500 -> "500", 0.002 -> "0.002".
    static const platform::FloatFormat f("0.######");
    return f(x);
}

class Builder {
  public:
    // The builder keeps a reference, so the plot must outlive it; each call appends one item, and
    // the append order is the painting order.
    explicit Builder(StationPlot& plot) : plot_(plot) {}

    void Line(PlotRole role, PlotPoint a, PlotPoint b, PlotColour colour, double width,
              PlotDash dash = PlotDash::Solid, int observation = -1) {
        PlotItem item;
        item.shape = PlotItem::Shape::Line;
        item.role = role;
        item.points = {a, b};
        item.colour = colour;
        item.penWidth = width;
        item.dash = dash;
        // The observation's index in the analysis ties a ray to it; -1 marks items that belong to
        // no observation.
        item.observation = observation;
        plot_.items.push_back(std::move(item));
    }

    void Polygon(PlotRole role, std::vector<PlotPoint> corners, PlotColour colour, double width,
                 std::optional<PlotColour> fill) {
        PlotItem item;
        item.shape = PlotItem::Shape::Polygon;
        item.role = role;
        item.points = std::move(corners);
        item.colour = colour;
        item.penWidth = width;
        item.fill = fill;
        plot_.items.push_back(std::move(item));
    }

    void Text(PlotRole role, PlotPoint at, std::string text, PlotAnchor anchor = PlotAnchor::Left,
              double size = kTextSize, bool bold = false, PlotColour colour = kInkColour) {
        PlotItem item;
        item.shape = PlotItem::Shape::Text;
        item.role = role;
        item.centre = at;
        item.text = std::move(text);
        item.anchor = anchor;
        item.fontSize = size;
        item.bold = bold;
        item.colour = colour;
        // A zero pen width makes the painter use no outline pen; the text itself is still painted
        // in its colour.
        item.penWidth = 0;
        plot_.items.push_back(std::move(item));
    }

    void Ellipse(PlotRole role, PlotPoint centre, double rx, double ry, double rotationDeg,
                 PlotColour colour, double width, std::optional<PlotColour> fill = {}) {
        PlotItem item;
        item.shape = PlotItem::Shape::Ellipse;
        item.role = role;
        item.centre = centre;
        item.rx = rx;
        item.ry = ry;
        item.rotationDeg = rotationDeg;
        item.colour = colour;
        item.penWidth = width;
        item.fill = fill;
        plot_.items.push_back(std::move(item));
    }

    // A bar from `left` to the right, `length` long, with ticks at its ends and middle and its
    // texts under the ends.
    void ScaleBar(PlotRole role, PlotPoint left, double length, const std::string& zero,
                  const std::string& end, PlotColour colour) {
        // Ticks are 10 units tall and centred on the bar; the two texts are centred 20 below its
        // ends.
        const PlotPoint right{left.x + length, left.y};
        Line(role, left, right, colour, 2);
        for (const double x : {left.x, left.x + length / 2, right.x}) {
            Line(role, {x, left.y - 5}, {x, left.y + 5}, colour, 1.5);
        }
        Text(role, {left.x, left.y + 20}, zero, PlotAnchor::Centre, 11);
        Text(role, {right.x, left.y + 20}, end, PlotAnchor::Centre, 11);
    }

  private:
    StationPlot& plot_;
};

// The centre of the points' extent goes to the centre of the drawing area, east to the right and
// north up, so north enters with a minus sign because canvas y grows downwards.
struct Frame {
    double centreNorth = 0;
    double centreEast = 0;
    double scale = 1;

    PlotPoint At(double north, double east) const {
        // Example: at scale 2 a point 10 m east and 5 m north of the centre lands 20 to the right
        // of and 10 above the drawing area's centre.
        return {(kLeft + kRight) / 2 + (east - centreEast) * scale,
                (kTop + kBottom) / 2 - (north - centreNorth) * scale};
    }
};

// The extent of the known points, the station and the surveyed points shown.
Frame FrameOf(const Analysis& an, const SurveyedPlotPoints* surveyed) {
    // The station starts the extent, so it lies inside the frame even with no known points.
    double minN = an.north, maxN = an.north;
    double minE = an.east, maxE = an.east;
    auto take = [&](double north, double east) {
        minN = std::min(minN, north);
        maxN = std::max(maxN, north);
        minE = std::min(minE, east);
        maxE = std::max(maxE, east);
    };
    for (const ControlPoint& p : an.survey.points) {
        take(p.north, p.east);
    }
    // Hidden surveyed points do not widen the frame.
    if (surveyed != nullptr && surveyed->shown) {
        for (const SurveyedPlotPoint& p : surveyed->points) {
            take(p.north, p.east);
        }
    }
    // Points all in one place still get a drawing a metre wide.
    const double spanN = std::max(maxN - minN, 1.0);
    const double spanE = std::max(maxE - minE, 1.0);
    Frame f;
    f.centreNorth = (minN + maxN) / 2;
    f.centreEast = (minE + maxE) / 2;
    // Example: points 200 m wide and 50 m tall get 0.86 times the smaller of (kRight - kLeft) /
    // 200 and (kBottom - kTop) / 50, so the tighter side fills 86 % of the area.
    f.scale = kFill * std::min((kRight - kLeft) / spanE, (kBottom - kTop) / spanN);
    return f;
}

// Positive offsets go to the right of the ray station -> point, negative to the left, so a bearing
// and a side to the same point sit on either side of its direction.
double OffsetOf(ObservationKind kind) {
    switch (kind) {
        case ObservationKind::Direction:
            return 0;
        case ObservationKind::Bearing:
            return kRayOffset;
        case ObservationKind::Side:
            return -kRayOffset;
    }
    return 0;
}

void AddRays(Builder& b, const Analysis& an, const Frame& frame, PlotPoint station) {
    for (std::size_t i = 0; i < an.survey.observations.size(); ++i) {
        const Observation& obs = an.survey.observations[i];
        // obs.point must index an.survey.points, and an.observations must run parallel to
        // an.survey.observations.
        const ControlPoint& p = an.survey.points[static_cast<std::size_t>(obs.point)];
        const PlotPoint q = frame.At(p.north, p.east);
        const double dx = q.x - station.x;
        const double dy = q.y - station.y;
        const double length = std::hypot(dx, dy);
        // Aside to the right of the line station -> point.
        const double off = OffsetOf(obs.kind);
        // (-dy, dx) is the ray turned a quarter to its right on a y-down canvas; a point drawn on
        // the station gets no offset and no division by zero.
        const double ox = length > 0 ? -dy / length * off : 0;
        const double oy = length > 0 ? dx / length * off : 0;
        const ObservationResult& r = an.observations[i];
        // An excluded observation is grey whatever else holds; then an outlier gets its own
        // colour, and only the rest the colour of their kind.
        const PlotColour colour = !r.used     ? kOffColour
                                  : r.outlier ? kOutlierColour
                                              : ColourOf(obs.kind);
        const double width = r.outlier ? 2.5 : 1.3;
        b.Line(PlotRole::Ray, {station.x + ox, station.y + oy}, {q.x + ox, q.y + oy}, colour, width,
               DashOf(obs.kind), static_cast<int>(i));
    }
}

// Screen angle of a bearing: bearings run clockwise from north (up), screen angles from +x
// towards +y (down), which is clockwise too.
double ScreenDegrees(double bearingGon) {
    // Example: 0 gon (north) gives -90 degrees, straight up; 100 gon (east) gives 0, along +x.
    return geodesy::GonToDeg(bearingGon) - 90;
}

// The station's name goes beside the station, clear of the ellipse when it is wider than the
// station's mark.
void AddMarkers(Builder& b, const Analysis& an, const Frame& frame, PlotPoint station,
                std::string_view stationName, double ellipseHalfWidth) {
    // Above kMaxNamedPoints points no names are written.
    const bool named = an.survey.points.size() <= kMaxNamedPoints;
    for (const ControlPoint& p : an.survey.points) {
        const PlotPoint q = frame.At(p.north, p.east);
        // Each known point is a filled triangle pointing up, 10 tall, around its position.
        b.Polygon(PlotRole::KnownPoint,
                  {{q.x, q.y - 6}, {q.x + 5.5, q.y + 4}, {q.x - 5.5, q.y + 4}}, kInkColour, 1,
                  kInkColour);
        if (named) {
            b.Text(PlotRole::Label, {q.x + 8, q.y - 6}, p.name);
        }
    }
    const double h = 5;
    b.Polygon(PlotRole::Station,
              {{station.x - h, station.y - h},
               {station.x + h, station.y - h},
               {station.x + h, station.y + h},
               {station.x - h, station.y + h}},
              kInkColour, 1.5, PlotColour{255, 255, 255});
    // Example: an ellipse reaching 30 to each side puts the name 34 right of the station; a
    // smaller one keeps the 9 just past the square's edge.
    b.Text(PlotRole::Label, {station.x + std::max(9.0, ellipseHalfWidth + 4), station.y + 18},
           std::string(stationName), PlotAnchor::Left, 13, true);
}

// The surveyed points as dots of their colour, each named above right.
void AddSurveyed(Builder& b, const Frame& frame, const SurveyedPlotPoints& surveyed) {
    // Names follow the same limit as the known points' names.
    const bool named = surveyed.points.size() <= kMaxNamedPoints;
    for (const SurveyedPlotPoint& p : surveyed.points) {
        const PlotPoint q = frame.At(p.north, p.east);
        // Pen width 0 leaves only the fill: a dot of radius kSurveyedDot.
        b.Ellipse(PlotRole::SurveyedPoint, q, kSurveyedDot, kSurveyedDot, 0, kSurveyedColour, 0,
                  kSurveyedColour);
        if (named) {
            b.Text(PlotRole::SurveyedLabel, {q.x + 5, q.y - 4}, p.name, PlotAnchor::Left, 10, false,
                   kSurveyedColour);
        }
    }
}

// "Punti rilevati: 30", with what the reader must know to read them.
std::string SurveyedNote(const Analysis& an, const SurveyedPlotPoints& surveyed) {
    std::string note =
        "Punti rilevati: " + platform::IntToStr(static_cast<long long>(surveyed.points.size()));
    // Hidden points are counted but not placed, so no distance is given.
    if (!surveyed.shown) {
        return note + ", nascosti";
    }
    const double apart =
        std::hypot(surveyed.stationNorth - an.north, surveyed.stationEast - an.east);
    // Points computed from a station more than kSurveyedStationTol from this adjusted station are
    // marked with that distance.
    if (apart > kSurveyedStationTol) {
        note += ", calcolati da una stazione a " + platform::FormatFloat("0.000", apart) +
                " m da questa";
    }
    return note;
}

void AddNorthArrow(Builder& b) {
    const double x = kRight - 20;
    const double tip = kTop + 10;
    const double foot = kTop + 70;
    // The shaft stops 10 below the tip, inside the triangular head that runs 18 down from it.
    b.Line(PlotRole::NorthArrow, {x, foot}, {x, tip + 10}, kInkColour, 2);
    b.Polygon(PlotRole::NorthArrow, {{x, tip}, {x + 7, tip + 18}, {x - 7, tip + 18}}, kInkColour, 1,
              kInkColour);
    b.Text(PlotRole::NorthArrow, {x, tip - 6}, "N", PlotAnchor::Centre, 15, true);
}

void AddLegend(Builder& b, double y, bool surveyed) {
    const struct {
        const char* text;
        PlotColour colour;
        PlotDash dash;
        double width;
    } entries[] = {
        {"Direzione interna", kDirectionColour, PlotDash::Solid, 1.3},
        {"Anomalia esterna", kBearingColour, PlotDash::Dashed, 1.3},
        {"Lato", kSideColour, PlotDash::Dotted, 1.3},
        {"Scarto anomalo", kOutlierColour, PlotDash::Solid, 2.5},
        {"Esclusa", kOffColour, PlotDash::Solid, 1.3},
    };
    // Six entries share the width that five have alone.
    const double step = surveyed ? 155 : 185;
    double x = kLeft;
    for (const auto& e : entries) {
        b.Line(PlotRole::Legend, {x, y}, {x + 30, y}, e.colour, e.width, e.dash);
        b.Text(PlotRole::Legend, {x + 36, y + 4}, e.text, PlotAnchor::Left, 11);
        x += step;
    }
    if (surveyed) {
        // The surveyed entry's dot sits where the middle of a 30-long sample line would be.
        b.Ellipse(PlotRole::Legend, {x + 15, y}, kSurveyedDot, kSurveyedDot, 0, kSurveyedColour, 0,
                  kSurveyedColour);
        b.Text(PlotRole::Legend, {x + 36, y + 4}, "Punto rilevato", PlotAnchor::Left, 11);
    }
}

}  // namespace

PlotDash DashOf(ObservationKind kind) {
    switch (kind) {
        case ObservationKind::Direction:
            return PlotDash::Solid;
        case ObservationKind::Bearing:
            return PlotDash::Dashed;
        case ObservationKind::Side:
            return PlotDash::Dotted;
    }
    // Fallback for a value outside the enumerators.
    return PlotDash::Solid;
}

PlotColour ColourOf(ObservationKind kind) {
    switch (kind) {
        case ObservationKind::Direction:
            return kDirectionColour;
        case ObservationKind::Bearing:
            return kBearingColour;
        case ObservationKind::Side:
            return kSideColour;
    }
    // Fallback for a value outside the enumerators.
    return kInkColour;
}

// The largest of 1, 2 or 5 times a power of ten not above a positive x. Examples: 320 gives 200,
// 0.37 gives 0.2, 9.99 gives 5.
double NiceFloor(double x) {
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / decade;
    // Rounding may leave m a hair below 1 or above 10.
    if (m < 1) {
        // Then x lies just under the decade, and half of it is the 5 of the decade below.
        return decade / 2;
    }
    return (m >= 5 ? 5 : m >= 2 ? 2 : 1) * decade;
}

namespace {

StationPlot Plot(const Analysis& an, std::string_view stationName,
                 const SurveyedPlotPoints* surveyed) {
    StationPlot plot;
    plot.width = kPlotWidth;
    plot.height = kPlotHeight;
    Builder b(plot);
    // The count in the title is written for any surveyed points, hidden or not, but the dots and
    // their legend entry only when shown.
    const bool drawSurveyed = surveyed != nullptr && surveyed->shown && !surveyed->points.empty();
    const Frame frame = FrameOf(an, surveyed);
    plot.scale = frame.scale;
    const PlotPoint station = frame.At(an.north, an.east);

    b.Text(PlotRole::Title, {kLeft, 34}, "Stazione " + std::string(stationName), PlotAnchor::Left,
           18, true);
    int outliers = 0;
    for (const ObservationResult& r : an.observations) {
        // Each outlier flag adds one.
        outliers += r.outlier;
    }
    b.Text(PlotRole::Title, {kLeft, 56},
           "m0 a posteriori " + platform::FormatFloat("0.000", an.m0Aposteriori) +
               ", gradi di libert\xE0 " + platform::IntToStr(an.dof) + ", scarti anomali " +
               platform::IntToStr(outliers),
           PlotAnchor::Left, 12);
    if (surveyed != nullptr && !surveyed->points.empty()) {
        b.Text(PlotRole::Title, {kRight, 56}, SurveyedNote(an, *surveyed), PlotAnchor::Right, 12,
               false, kSurveyedColour);
    }

    AddRays(b, an, frame, station);

    // The semi-axes come in millimetres, while the frame works in the data's metres.
    const double aConfM = an.confidenceEllipse.aMm / 1000;
    const double bConfM = an.confidenceEllipse.bMm / 1000;
    const std::string level =
        "Ellisse di confidenza al " + platform::FormatFloat("0.###", an.confidence * 100) + " %";
    const double barY = kPlotHeight - 66;
    double halfWidth = 0;
    if (aConfM > 0) {
        // Example: a = 5 mm at frame scale 2 is 0.01 canvas units; 60 / 0.01 = 6000 gives
        // magnification 5000, k = 10000 units per metre and a drawn semi-axis of 50.
        plot.ellipseMagnification = NiceFloor(kEllipseTarget / (aConfM * frame.scale));
        const double k = plot.ellipseMagnification * frame.scale;
        const double rotation = ScreenDegrees(an.confidenceEllipse.bearing);
        b.Ellipse(PlotRole::Ellipse, station, aConfM * k, bConfM * k, rotation, kEllipseColour, 2);
        const double t = rotation / 180 * M_PI;
        // The ellipse's horizontal half extent, which AddMarkers uses to place the station's name
        // clear of it.
        halfWidth = std::hypot(aConfM * k * std::cos(t), bConfM * k * std::sin(t));
        // The ellipse's own bar: a round number of millimetres at its magnification.
        plot.ellipseBarMm = NiceFloor(kEllipseBarTarget / (k / 1000));
        // Continuing the example, 90 / 10 gives 9 and so a 5 mm bar 50 units long.
        const double length = plot.ellipseBarMm / 1000 * k;
        const double x = kPlotWidth / 2 + 40;
        b.ScaleBar(PlotRole::EllipseScale, {x, barY}, length, "0",
                   Number(plot.ellipseBarMm) + " mm", kEllipseColour);
        b.Text(PlotRole::EllipseScale, {x, barY - 14},
               level + ", ingrandita \xD7" + Number(plot.ellipseMagnification), PlotAnchor::Left,
               11, false, kEllipseColour);
    } else {
        // With a zero semi-axis no ellipse or ellipse bar is drawn, and the magnification and bar
        // length are not set here.
        b.Text(PlotRole::EllipseScale, {kPlotWidth / 2 + 40, barY - 14},
               level + ": nulla (osservazioni senza errori)", PlotAnchor::Left, 11, false,
               kEllipseColour);
    }

    if (drawSurveyed) {
        AddSurveyed(b, frame, *surveyed);
    }
    // Markers come after the rays, the ellipse and the surveyed dots, so they are painted over
    // them.
    AddMarkers(b, an, frame, station, stationName, halfWidth);
    AddNorthArrow(b);

    // Example: at scale 2, 160 / 2 = 80 gives a 50 m bar 100 units long.
    plot.scaleBarMetres = NiceFloor(kScaleBarTarget / frame.scale);
    b.ScaleBar(PlotRole::ScaleBar, {kLeft, barY}, plot.scaleBarMetres * frame.scale, "0",
               Number(plot.scaleBarMetres) + " m", kInkColour);
    b.Text(PlotRole::ScaleBar, {kLeft, barY - 14}, "Scala del disegno", PlotAnchor::Left, 11);

    AddLegend(b, kPlotHeight - 16, drawSurveyed);
    return plot;
}

}  // namespace

StationPlot PlotStation(const Analysis& an, std::string_view stationName) {
    return Plot(an, stationName, nullptr);
}

StationPlot PlotStation(const Analysis& an, std::string_view stationName,
                        const SurveyedPlotPoints& surveyed) {
    return Plot(an, stationName, &surveyed);
}

std::optional<PlotFormat> PlotFormatOf(const std::string& fileName) {
    // The extension is what follows the last dot, compared without case: "Piano.PNG" gives Png,
    // while "piano" and "piano.jpg" give none.
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") {
        return PlotFormat::Png;
    }
    if (ext == "svg") {
        return PlotFormat::Svg;
    }
    if (ext == "pdf") {
        return PlotFormat::Pdf;
    }
    return std::nullopt;
}

}  // namespace ortix
