/*
 * Turns a list of surveyed points into the bytes of an .asp, CSV or DXF file and writes them.
 * PointFileFormatOf and PointFilesFilter both read the one kTypes table, so an extension and its
 * dialog entry always agree. PointsFileText dispatches by format to the .asp writer (built from
 * the coordinate table), the CSV writer or the DXF writer. WritePointsFile hands the finished text
 * to an atomic write. The DXF writer makes two passes over the points: the first gathers layers in
 * order of first use and the extents, the second emits header, tables and entities, so the layer
 * table lists every layer before any entity names it.
 */
#include "ortix/station/point_exports.h"

#include "ortix/files/coordinate_file.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace ortix {
namespace {

using C = CoordinateColumn;

// kNumberFormat serves coordinates in every format and every numeric DXF group; kHeightLabelFormat
// serves only the height TEXT label, with three decimals.
const platform::FloatFormat kNumberFormat("0.0000");
const platform::FloatFormat kHeightLabelFormat("0.000");

// The order here is the order of the dialog filter's entries and the order in which
// PointFileFormatOf tries the extensions.
constexpr std::array<PointFileType, 3> kTypes = {{
    {PointFileFormat::Asp, ".asp", "File di coordinate"},
    {PointFileFormat::Csv, ".csv", "Foglio di calcolo CSV"},
    {PointFileFormat::Dxf, ".dxf", "Disegno DXF"},
}};

// Only ASCII A-Z are folded, so accented Windows-1252 bytes must match exactly; ranges::equal is
// false for different lengths, so ".as" never matches ".asp".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// A number in "0.0000", with a decimal comma when asked.
void AppendNumber(std::string& out, double value, bool decimalComma) {
    // The start is kept so that only the digits just appended lose their point, not a '.' in an
    // earlier field such as a point name.
    const std::size_t start = out.size();
    kNumberFormat.AppendTo(out, value);
    if (decimalComma) {
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', ',');
    }
}

void AppendCsvField(std::string& out, std::string_view text, char separator) {
    // A field is quoted only when it holds the separator, a quote, CR or LF; inside quotes each
    // quote is doubled, so 5"x becomes "5""x".
    const bool quote =
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// One group of a DXF: its code right-aligned in three columns, then its value.
void Group(std::string& out, int code, std::string_view value) {
    // The code is padded to three columns: 8 gives "  8", 10 gives " 10"; the test before the
    // subtraction keeps a longer code from wrapping the unsigned count.
    std::string c = platform::IntToStr(code);
    out.append(c.size() < 3 ? 3 - c.size() : 0, ' ');
    out += c;
    out += "\r\n";
    out += value;
    out += "\r\n";
}

// Same layout as the text overload, the value in four decimals.
void Group(std::string& out, int code, double value) {
    std::string c = platform::IntToStr(code);
    out.append(c.size() < 3 ? 3 - c.size() : 0, ' ');
    out += c;
    out += "\r\n";
    kNumberFormat.AppendTo(out, value);
    out += "\r\n";
}

// A text as a DXF value: a control character would end the line, so it becomes a blank.
std::string DxfText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The unsigned cast leaves bytes 128-255 (accented Windows-1252 letters) as they are and
        // blanks only CR, LF, tab and the other control bytes.
        if (static_cast<unsigned char>(c) < 32) {
            c = ' ';
        }
    }
    return out;
}

void Text(std::string& out, std::string_view layer, double x, double y, double z, double height,
          std::string_view text) {
    // A TEXT entity: layer, insertion point in groups 10/20/30, height in 40, string in 1; callers
    // pass x as east and y as north.
    Group(out, 0, "TEXT");
    Group(out, 8, layer);
    Group(out, 10, x);
    Group(out, 20, y);
    Group(out, 30, z);
    Group(out, 40, height);
    Group(out, 1, DxfText(text));
}

}  // namespace

std::span<const PointFileType> PointFileTypes() {
    return kTypes;
}

std::optional<PointFileFormat> PointFileFormatOf(std::string_view path) {
    // Only '/' splits folders here, and the extension runs from the last dot of the final
    // component, so "rilievo.DXF" gives ".DXF", which matches ".dxf".
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    for (const PointFileType& t : kTypes) {
        if (EqualsIgnoringCase(name.substr(dot), t.extension)) {
            return t.format;
        }
    }
    return std::nullopt;
}

std::string PointFilesFilter() {
    std::string filter;
    for (const PointFileType& t : kTypes) {
        if (!filter.empty()) {
            filter += '|';
        }
        // Each entry is "label (*.ext) | *.ext", and entries are joined by '|' with none before
        // the first.
        filter.append(t.label).append(" (*").append(t.extension).append(") | *");
        filter.append(t.extension);
    }
    return filter;
}

platform::TextGrid PointsCoordinateTable(std::span<const SurveyedPoint> points) {
    platform::TextGrid table = NewTable(kCoordinateTitles, 0);
    table.Reserve(static_cast<int>(points.size()) + 1, points.size() * 40);
    table.SetRowCount(static_cast<int>(points.size()) + 1);
    std::string number;
    // Point i goes to row i + 1 under the title row; the one number buffer is cleared before each
    // cell, so a point without a height gets an explicitly empty height cell.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SurveyedPoint& p = points[i];
        const int row = static_cast<int>(i) + 1;
        table.SetCell(C::kPoint, row, p.name);
        number.clear();
        kNumberFormat.AppendTo(number, p.north);
        table.SetCell(C::kNorth, row, number);
        number.clear();
        kNumberFormat.AppendTo(number, p.east);
        table.SetCell(C::kEast, row, number);
        number.clear();
        if (p.height) {
            kNumberFormat.AppendTo(number, *p.height);
        }
        table.SetCell(C::kHeight, row, number);
        table.SetCell(C::kDescription, row, p.code);
    }
    return table;
}

std::string PointsAspText(std::span<const SurveyedPoint> points) {
    return CoordinatesText(PointsCoordinateTable(points));
}

std::string PointsCsvText(std::span<const SurveyedPoint> points, const CsvStyle& style) {
    std::string out;
    out.reserve(32 + points.size() * 56);
    // The separator goes before every title but the first.
    for (const std::string_view title : {"Punto", "Nord", "Est", "Quota", "Codice"}) {
        if (title != "Punto") {
            out += style.separator;
        }
        out += title;
    }
    out += "\r\n";
    // A missing height leaves two separators side by side, the empty field the header documents.
    for (const SurveyedPoint& p : points) {
        AppendCsvField(out, p.name, style.separator);
        out += style.separator;
        AppendNumber(out, p.north, style.decimalComma);
        out += style.separator;
        AppendNumber(out, p.east, style.decimalComma);
        out += style.separator;
        if (p.height) {
            AppendNumber(out, *p.height, style.decimalComma);
        }
        out += style.separator;
        AppendCsvField(out, p.code, style.separator);
        out += "\r\n";
    }
    return out;
}

std::string DxfLayerName(std::string_view code) {
    constexpr std::size_t kMaxLayerName = 31;
    // Blanks around a code are no part of it.
    const std::size_t first = code.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::string(kDefaultDxfLayer);
    }
    // find_last_not_of cannot fail here because a non-blank was found, so the length is at least
    // 1.
    code = code.substr(first, code.find_last_not_of(" \t") - first + 1);
    std::string name;
    for (const char c : code.substr(0, std::min(code.size(), kMaxLayerName))) {
        if (c >= 'a' && c <= 'z') {
            name += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '-' ||
                   c == '_') {
            name += c;
        } else {
            name += '_';
        }
    }
    return name;
}

std::string PointsDxfText(std::span<const SurveyedPoint> points, double textHeight) {
    // The negated form also rejects NaN, for which every comparison is false.
    if (!(textHeight > 0 && std::isfinite(textHeight))) {
        throw platform::ArithmeticError(platform::ArithmeticError::Kind::InvalidOperation);
    }
    // The layers in the order first used, and each point's.
    std::vector<std::string> layers;
    // std::less<> allows lookup without building a key twice; layerIndex gives each name's place
    // in layers, and layerOf holds each point's place.
    std::map<std::string, std::size_t, std::less<>> layerIndex;
    std::vector<std::size_t> layerOf(points.size());
    // The extents start at 0 and the first point overwrites them, so an empty list writes all-zero
    // extents; a point without a height counts as z = 0.
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SurveyedPoint& p = points[i];
        std::string layer = DxfLayerName(p.code);
        auto it = layerIndex.find(layer);
        if (it == layerIndex.end()) {
            it = layerIndex.emplace(layer, layers.size()).first;
            layers.push_back(std::move(layer));
        }
        layerOf[i] = it->second;
        const double z = p.height.value_or(0);
        if (i == 0) {
            minX = maxX = p.east;
            minY = maxY = p.north;
            minZ = maxZ = z;
        }
        minX = std::min(minX, p.east);
        maxX = std::max(maxX, p.east);
        minY = std::min(minY, p.north);
        maxY = std::max(maxY, p.north);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }

    std::string out;
    out.reserve(1024 + points.size() * 260);
    Group(out, 0, "SECTION");
    Group(out, 2, "HEADER");
    Group(out, 9, "$ACADVER");
    Group(out, 1, "AC1009");
    Group(out, 9, "$DWGCODEPAGE");
    Group(out, 3, "ANSI_1252");
    Group(out, 9, "$INSBASE");
    Group(out, 10, 0.0);
    Group(out, 20, 0.0);
    Group(out, 30, 0.0);
    Group(out, 9, "$EXTMIN");
    Group(out, 10, minX);
    Group(out, 20, minY);
    Group(out, 30, minZ);
    Group(out, 9, "$EXTMAX");
    Group(out, 10, maxX);
    Group(out, 20, maxY);
    Group(out, 30, maxZ);
    Group(out, 0, "ENDSEC");

    Group(out, 0, "SECTION");
    Group(out, 2, "TABLES");
    Group(out, 0, "TABLE");
    Group(out, 2, "LTYPE");
    // The LTYPE table declares one entry, CONTINUOUS, which every layer below names.
    Group(out, 70, "1");
    Group(out, 0, "LTYPE");
    Group(out, 2, "CONTINUOUS");
    Group(out, 70, "0");
    Group(out, 3, "Solid line");
    Group(out, 72, "65");
    Group(out, 73, "0");
    Group(out, 40, 0.0);
    Group(out, 0, "ENDTAB");
    Group(out, 0, "TABLE");
    Group(out, 2, "LAYER");
    // Layer 0 is every drawing's own; each code's layer gets a colour of the seven standard
    // ones in turn.
    Group(out, 70, platform::IntToStr(static_cast<long long>(layers.size()) + 1));
    // Index 0 writes layer "0" in colour 7; code layers then take colours 1 to 7 in turn, so the
    // eighth code layer (i = 8) gets 1 + 7 % 7 = 1 again.
    for (std::size_t i = 0; i <= layers.size(); ++i) {
        Group(out, 0, "LAYER");
        Group(out, 2, i == 0 ? std::string_view("0") : std::string_view(layers[i - 1]));
        Group(out, 70, "0");
        Group(out, 62, platform::IntToStr(i == 0 ? 7 : static_cast<long long>(1 + (i - 1) % 7)));
        Group(out, 6, "CONTINUOUS");
    }
    Group(out, 0, "ENDTAB");
    Group(out, 0, "ENDSEC");

    Group(out, 0, "SECTION");
    Group(out, 2, "ENTITIES");
    // With height 0.5 the offset is 0.25: a point at east 20, north 10 gets its name at (20.25,
    // 10.25) and its height label at 10 - 0.25 - 0.5 = 9.25, whose top lies the offset below the
    // point.
    const double offset = textHeight / 2;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SurveyedPoint& p = points[i];
        const std::string_view layer = layers[layerOf[i]];
        Group(out, 0, "POINT");
        Group(out, 8, layer);
        Group(out, 10, p.east);
        Group(out, 20, p.north);
        // A POINT without a height omits group 30, yet its TEXTs still carry z = 0.
        if (p.height) {
            Group(out, 30, *p.height);
        }
        const double z = p.height.value_or(0);
        Text(out, layer, p.east + offset, p.north + offset, z, textHeight, p.name);
        if (p.height) {
            Text(out, layer, p.east + offset, p.north - offset - textHeight, z, textHeight,
                 kHeightLabelFormat(*p.height));
        }
    }
    Group(out, 0, "ENDSEC");
    Group(out, 0, "EOF");
    return out;
}

std::string PointsFileText(PointFileFormat format, std::span<const SurveyedPoint> points,
                           const CsvStyle& csv, double textHeight) {
    switch (format) {
        case PointFileFormat::Asp:
            return PointsAspText(points);
        case PointFileFormat::Csv:
            return PointsCsvText(points, csv);
        case PointFileFormat::Dxf:
            return PointsDxfText(points, textHeight);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

void WritePointsFile(const std::string& path, PointFileFormat format,
                     std::span<const SurveyedPoint> points, const CsvStyle& csv, double textHeight,
                     platform::SaveOptions options) {
    // The whole text is built before the write starts, so a writer's exception leaves the file
    // untouched.
    platform::WriteFileAtomic(path, PointsFileText(format, points, csv, textHeight), options);
}

}  // namespace ortix
