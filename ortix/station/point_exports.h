#pragma once

// The points surveyed from a station as files: the program's own coordinate list (.asp, which
// "Carica Coordinate" loads back), CSV for spreadsheets, and DXF for CAD programs. Every file is
// written atomically (platform/textfile.h): a failed save leaves the old file as it was.
//
// Coordinates and heights are written with four decimals ("0.0000"); a point without a height
// has an empty height (no Z in the DXF). Texts are Windows-1252 bytes, as every file of the
// program; lines end with CR LF.
//
// DXF: written here, with no library: the DXF library that Debian carries is under the GPL,
// which this proprietary program cannot link. The file is the ASCII DXF of release 12 (AC1009),
// the version every CAD program and converter reads: a HEADER with $ACADVER, $DWGCODEPAGE and
// the extents, TABLES with the linetype CONTINUOUS and the LAYER table listing every layer used,
// ENTITIES, EOF. Each point is a POINT at x = east, y = north, z = height on the layer named by
// its code (DxfLayerName), with two TEXTs beside it on the same layer: its name above right and
// its height below right, offset by half the text height.

#include "ortix/station/station_survey.h"
#include "platform/textfile.h"
#include "platform/textgrid.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ortix {

enum class PointFileFormat { Asp, Csv, Dxf };

// The formats of the points' files: extension (with its dot, lower case) and the save dialog's
// label. The one place that maps an extension to a writer of points.
struct PointFileType {
    PointFileFormat format;
    std::string_view extension;
    std::string_view label;
};
std::span<const PointFileType> PointFileTypes();

// The format of a file name by its extension, in any case: "rilievo.DXF" -> Dxf; empty for
// another extension or none.
std::optional<PointFileFormat> PointFileFormatOf(std::string_view path);

// The save dialog's filter: "File di coordinate (*.asp) | *.asp|CSV (*.csv) | *.csv|...".
std::string PointFilesFilter();

// The coordinates table (CoordinateColumn) of the points: name, north, east, height (empty
// without one), code as description. Throws nothing.
platform::TextGrid PointsCoordinateTable(std::span<const SurveyedPoint> points);

// The .asp bytes (CoordinatesText of PointsCoordinateTable): "201,2345.1234,5123.4000,152.3100,
// spigolo muro". Throws SurveyError Fault::CommaInName for a name with a comma (naming its
// 1-based place in the list as the row), which the list could not read back.
std::string PointsAspText(std::span<const SurveyedPoint> points);

// How a CSV separates its fields and writes its decimals.
struct CsvStyle {
    char separator = ',';
    bool decimalComma = false;
};
// The semicolon and decimal comma of Italian spreadsheets.
inline constexpr CsvStyle kItalianCsv{';', true};

// The CSV bytes: the header "Punto,Nord,Est,Quota,Codice" (with the style's separator), then one
// line per point. A field that holds the separator, a double quote, CR or LF is written between
// double quotes, its quotes doubled (RFC 4180). Throws nothing.
// Example: point "A,1" at north 10, east 20 without height, code "muro" gives
// "\"A,1\",10.0000,20.0000,,muro"; in the Italian style "A,1;10,0000;20,0000;;muro".
std::string PointsCsvText(std::span<const SurveyedPoint> points, const CsvStyle& style = {});

// The DXF's text height in the length unit of the points: 0.5 m is about 1.8 mm on a plot at
// 1:500 and 0.9 mm at 1:1000.
inline constexpr double kDefaultDxfTextHeight = 0.5;
// The layer of points without a code.
inline constexpr std::string_view kDefaultDxfLayer = "PUNTI";

// A layer name for a code that release 12 accepts: the code without the blanks around it, cut to
// 31 characters among A-Z, 0-9, '$', '-' and '_', letters in upper case, any other character
// '_'; an empty code (or blanks only) gives kDefaultDxfLayer. DxfLayerName("palo ENEL") =
// "PALO_ENEL", DxfLayerName("caff\xE8") = "CAFF_", DxfLayerName("") = "PUNTI".
std::string DxfLayerName(std::string_view code);

// The DXF bytes of the points; group codes are right-aligned in three columns, numbers written
// with four decimals, the height's text with three. Throws platform::ArithmeticError for a text
// height that is not positive and finite. Example: a point "P1" at north 10, east 20, height 5
// without a code gives the POINT
//   "  0\r\nPOINT\r\n  8\r\nPUNTI\r\n 10\r\n20.0000\r\n 20\r\n10.0000\r\n 30\r\n5.0000\r\n",
// then its TEXTs "P1" at (20.25, 10.25) and "5.000" at (20.25, 9.25), 0.5 high.
std::string PointsDxfText(std::span<const SurveyedPoint> points,
                          double textHeight = kDefaultDxfTextHeight);

// The bytes of the format.
std::string PointsFileText(PointFileFormat format, std::span<const SurveyedPoint> points,
                           const CsvStyle& csv = {}, double textHeight = kDefaultDxfTextHeight);

// PointsFileText written atomically over the file. Throws the writers' errors before a byte is
// written, and platform::FileError "Cannot create file %s", leaving an old file as it was.
void WritePointsFile(const std::string& path, PointFileFormat format,
                     std::span<const SurveyedPoint> points, const CsvStyle& csv = {},
                     double textHeight = kDefaultDxfTextHeight, platform::SaveOptions options = {});

}  // namespace ortix
