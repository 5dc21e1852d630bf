/*
 * Turns the plot's items into Qt painting: small helpers map each PlotItem's colour, dash, font
 * and text to Qt objects, PaintPlotItem draws one item in canvas units, and PaintStationPlot sets
 * up one scaling transform and paints the items in list order, so later items lie over earlier
 * ones. PlotBytes sends the same painting to an image, an SVG generator or a PDF writer over an
 * in-memory buffer. WriteStationPlot picks the format from the file name before writing those
 * bytes in one atomic write. PlotItemBounds gives the canvas rectangle of each item from the same
 * pen, font and anchor rules used to paint it.
 */
#include "ortix/analysis/qt/plot_painter.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace ortix {
namespace {

// Dashes and gaps in canvas units, whatever the pen's width.
constexpr double kDash = 8;
constexpr double kDashGap = 5;
constexpr double kDot = 1.5;
constexpr double kDotGap = 3.5;
// A PNG has this many pixels per canvas unit.
constexpr int kPngPixelsPerUnit = 2;

QColor ColourOf(const PlotColour& c) {
    return QColor(c.red, c.green, c.blue);
}

QPen PenOf(const PlotItem& item) {
    // The negated test also turns a zero, negative or NaN width into no pen, so such items draw
    // only their fill.
    if (!(item.penWidth > 0)) {
        return Qt::NoPen;
    }
    QPen pen(ColourOf(item.colour));
    pen.setWidthF(item.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Qt counts a dash pattern in pen widths.
    const double w = item.penWidth;
    switch (item.dash) {
        case PlotDash::Solid:
            break;
        case PlotDash::Dashed:
            pen.setDashPattern({kDash / w, kDashGap / w});
            break;
        case PlotDash::Dotted:
            pen.setDashPattern({kDot / w, kDotGap / w});
            break;
    }
    return pen;
}

QFont FontOf(const PlotItem& item) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is rounded to whole pixels and never falls below 1: a size of 0.4 still gives a
    // 1-pixel font.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.fontSize))));
    font.setBold(item.bold);
    return font;
}

QString TextOf(const PlotItem& item) {
    // Item texts are held in Windows-1252, while Qt is given UTF-8 here.
    return QString::fromStdString(platform::Cp1252ToUtf8(item.text));
}

// Where a text starts on its baseline, from its anchor.
QPointF TextOrigin(const PlotItem& item, const QFontMetricsF& metrics) {
    const double width = metrics.horizontalAdvance(TextOf(item));
    double x = item.centre.x;
    // Left keeps the anchor as the left end, Centre moves back half the advance and Right the
    // whole advance; y stays the baseline.
    if (item.anchor == PlotAnchor::Centre) {
        x -= width / 2;
    } else if (item.anchor == PlotAnchor::Right) {
        x -= width;
    }
    return {x, item.centre.y};
}

QPolygonF PolygonOf(const PlotItem& item) {
    QPolygonF polygon;
    for (const PlotPoint& p : item.points) {
        polygon << QPointF(p.x, p.y);
    }
    return polygon;
}

}  // namespace

void PaintPlotItem(QPainter& painter, const PlotItem& item) {
    painter.setPen(PenOf(item));
    // The brush comes from the optional fill; without one, closed shapes stay hollow.
    painter.setBrush(item.fill ? QBrush(ColourOf(*item.fill)) : QBrush(Qt::NoBrush));
    switch (item.shape) {
        case PlotItem::Shape::Line:
            // A line with any other number of points draws nothing.
            if (item.points.size() == 2) {
                painter.drawLine(QPointF(item.points[0].x, item.points[0].y),
                                 QPointF(item.points[1].x, item.points[1].y));
            }
            break;
        case PlotItem::Shape::Polygon:
            painter.drawPolygon(PolygonOf(item));
            break;
        case PlotItem::Shape::Ellipse: {
            // The translation and rotation are undone by restore, so the next item is painted in
            // plain canvas units; rotate turns clockwise on a canvas whose y points down.
            painter.save();
            painter.translate(item.centre.x, item.centre.y);
            painter.rotate(item.rotationDeg);
            painter.drawEllipse(QPointF(0, 0), item.rx, item.ry);
            painter.restore();
            break;
        }
        case PlotItem::Shape::Text: {
            const QFont font = FontOf(item);
            painter.setFont(font);
            // A text is painted with a pen of its colour whatever its pen width, which the builder
            // sets to 0.
            painter.setPen(ColourOf(item.colour));
            painter.drawText(TextOrigin(item, QFontMetricsF(font)), TextOf(item));
            break;
        }
    }
}

QRectF PlotItemBounds(const PlotItem& item) {
    // Half the pen width lies outside the geometry; the extra unit leaves room for antialiasing.
    const double pad = item.penWidth / 2 + 1;
    switch (item.shape) {
        case PlotItem::Shape::Line:
        case PlotItem::Shape::Polygon:
            return PolygonOf(item).boundingRect().adjusted(-pad, -pad, pad, pad);
        case PlotItem::Shape::Ellipse: {
            // Half extents of an ellipse turned by t: with rx 10, ry 4 and 90 degrees, hw is 4 and
            // hh is 10, each plus the pad.
            const double t = item.rotationDeg * M_PI / 180;
            const double c = std::cos(t);
            const double s = std::sin(t);
            const double hw = std::hypot(item.rx * c, item.ry * s) + pad;
            const double hh = std::hypot(item.rx * s, item.ry * c) + pad;
            return {item.centre.x - hw, item.centre.y - hh, 2 * hw, 2 * hh};
        }
        case PlotItem::Shape::Text: {
            const QFontMetricsF metrics(FontOf(item));
            const QPointF origin = TextOrigin(item, metrics);
            // The box starts the font's ascent above the baseline and spans the font's full
            // height.
            return {origin.x(), origin.y() - metrics.ascent(),
                    metrics.horizontalAdvance(TextOf(item)), metrics.height()};
        }
    }
    // Reached only for a shape outside the enumerators: an empty rectangle.
    return {};
}

void PaintStationPlot(QPainter& painter, const StationPlot& plot, const QRectF& target) {
    // save and restore give the caller back its own transform and render hints.
    painter.save();
    // The whole target is whitened, margins left by the scaled canvas included.
    painter.fillRect(target, Qt::white);
    // One factor for both axes keeps the proportions, and the leftover of the other axis is split
    // evenly. Example: a 1000 by 500 canvas in a 3000 by 1000 target gets s = 2 and starts 500 in
    // from the target's left.
    const double s = std::min(target.width() / plot.width, target.height() / plot.height);
    painter.translate(target.x() + (target.width() - s * plot.width) / 2,
                      target.y() + (target.height() - s * plot.height) / 2);
    painter.scale(s, s);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlotItem& item : plot.items) {
        PaintPlotItem(painter, item);
    }
    painter.restore();
}

QByteArray PlotBytes(const StationPlot& plot, PlotFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF canvas(0, 0, plot.width, plot.height);
    switch (format) {
        case PlotFormat::Png: {
            // Twice the canvas in each direction; PaintStationPlot then scales the canvas by
            // kPngPixelsPerUnit to fill it.
            QImage image(static_cast<int>(plot.width) * kPngPixelsPerUnit,
                         static_cast<int>(plot.height) * kPngPixelsPerUnit, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The painter lives in its own block so that it ends, finishing the image, before
                // the image is saved.
                QPainter painter(&image);
                PaintStationPlot(painter, plot, QRectF(image.rect()));
            }
            image.save(&buffer, "PNG");
            break;
        }
        case PlotFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(canvas.size().toSize());
            svg.setViewBox(canvas);
            svg.setTitle(QStringLiteral("Grafico della stazione"));
            // This painter ends when the case's block closes, before the buffer's bytes are
            // returned.
            QPainter painter(&svg);
            PaintStationPlot(painter, plot, canvas);
            break;
        }
        case PlotFormat::Pdf: {
            QPdfWriter pdf(&buffer);
            pdf.setCreator(QStringLiteral("Ortix"));
            pdf.setTitle(QStringLiteral("Grafico della stazione"));
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            pdf.setResolution(300);
            QPainter painter(&pdf);
            // The target is the printable area in device pixels at 300 dpi, inside the 10 mm
            // margins.
            PaintStationPlot(painter, plot, QRectF(0, 0, pdf.width(), pdf.height()));
            break;
        }
    }
    return bytes;
}

void WriteStationPlot(const std::string& fileName, const StationPlot& plot,
                      platform::SaveOptions options) {
    const std::optional<PlotFormat> format = PlotFormatOf(fileName);
    // An unknown extension throws before anything is painted or the file is touched.
    if (!format) {
        throw platform::UserMessage(kUnknownPlotFormatMessage);
    }
    const QByteArray bytes = PlotBytes(plot, *format);
    platform::WriteFileAtomic(
        fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        options);
}

}  // namespace ortix
