/*
 * Tests the point exporters by reading their output back. CSV text in both styles goes through a
 * strict reader and must match the points to four decimals. The .asp text goes back through
 * ReadCoordinates into a coordinate table. DXF text is checked for its group-pair structure and
 * then read by Python's ezdxf. Further tests cover layer names, choosing a format by extension,
 * and WritePointsFile keeping the old file when a save fails. Point, Points, ReadCsv, Number and
 * Fixed are shared by the tests.
 */
#include "ortix/station/point_exports.h"

#include "ortix/files/coordinate_file.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ortix {
namespace {

// Writing with four decimals moves a value by at most half a unit of the last place; for example
// 5140.19984 is written 5140.1998, 4e-5 off.
constexpr double kWrittenTol = 5e-5;  // m: four decimals

// Builds a SurveyedPoint field by field; a height of std::nullopt stands for a point without
// height, which is not the same as a height of 0.
SurveyedPoint Point(std::string name, double north, double east, std::optional<double> height,
                    std::string code) {
    SurveyedPoint p;
    p.name = std::move(name);
    p.north = north;
    p.east = east;
    p.height = height;
    p.code = std::move(code);
    return p;
}

// Points whose names and codes hold what a file must guard: the separators, quotes, a letter of
// the code page, blanks, nothing at all.
std::vector<SurveyedPoint> Points() {
    // Beyond the names and codes, the coordinates test rounding: "205" sits near 1e6 and 4.5e6
    // with a fifth decimal, and its height is exactly 0. "caff\xE8" has a negative height.
    return {
        Point("201", 5140.19984, 2360.10413, 151.74423, "spigolo muro"),
        Point("202", 5101.7, 2331.404, 150.424, "tombino"),
        Point("P;3", 5155.8997, 2310.804, std::nullopt, "palo \"ENEL\""),
        Point("caff\xE8", 4023.12346, 1401.3, -3.25, ""),
        Point("205", 1e6 + 0.00004, 4.5e6 - 0.00006, 0, "  "),
    };
}

// A strict RFC 4180 reader: fields split by the separator, a quoted field may hold anything,
// its quotes doubled; records end with CR LF.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator) {
    // The reader starts with one open record, and each CR LF closes it and opens the next. The
    // record left open after the last CR LF must be empty and is dropped at the end.
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote to the field and skips the second; a
            // single quote closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote may open a field only at its start and only once. wasQuoted catches input
            // such as "" followed by ", where the field is still empty after closing.
            EXPECT_TRUE(field.empty() && !wasQuoted) << "a quote inside a field";
            quoted = wasQuoted = true;
        } else if (c == separator) {
            records.back().push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            // A CR must be followed by LF. If CR is the last character, text[i + 1] reads
            // std::string's terminating null, so the expectation fails instead of reading out of
            // range.
            EXPECT_EQ(text[i + 1], '\n');
            ++i;
            records.back().push_back(field);
            field.clear();
            wasQuoted = false;
            records.emplace_back();
        } else {
            // An LF outside quotes is accepted only after a CR; inside quotes it is kept as field
            // content.
            EXPECT_NE(c, '\n') << "a bare LF";
            field += c;
        }
    }
    // Only text that ends with CR LF leaves an empty last record and an empty field.
    EXPECT_TRUE(records.back().empty() && field.empty()) << "the last record is not ended";
    records.pop_back();
    return records;
}

// With a decimal comma, any point in the text fails the test and each comma becomes a point, so
// "10,0000" reads as 10. from_chars ignores the locale, and the whole text must be consumed.
double Number(std::string text, bool decimalComma) {
    if (decimalComma) {
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        for (char& c : text) {
            c = c == ',' ? '.' : c;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

TEST(PointsCsvText, ReadsBackAsWrittenInBothStyles) {
    const std::vector<SurveyedPoint> points = Points();
    const struct {
        const char* name;
        CsvStyle style;
    } rows[] = {{"comma and decimal point", {}}, {"semicolon and decimal comma", kItalianCsv}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto records = ReadCsv(PointsCsvText(points, r.style), r.style.separator);
        // One header record plus one record per point.
        ASSERT_EQ(records.size(), points.size() + 1);
        EXPECT_EQ(records[0],
                  (std::vector<std::string>{"Punto", "Nord", "Est", "Quota", "Codice"}));
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(points[i].name);
            const auto& f = records[i + 1];
            ASSERT_EQ(f.size(), 5u);
            EXPECT_EQ(f[0], points[i].name);
            EXPECT_NEAR(Number(f[1], r.style.decimalComma), points[i].north, kWrittenTol);
            EXPECT_NEAR(Number(f[2], r.style.decimalComma), points[i].east, kWrittenTol);
            if (points[i].height) {
                EXPECT_NEAR(Number(f[3], r.style.decimalComma), *points[i].height, kWrittenTol);
            } else {
                // A point without height gives an empty field, while the height 0 of "205" is
                // written as a number.
                EXPECT_EQ(f[3], "");
            }
            EXPECT_EQ(f[4], points[i].code);
        }
    }
    // The header's example, byte for byte.
    const SurveyedPoint a[] = {Point("A,1", 10, 20, std::nullopt, "muro")};
    // With the comma separator, "A,1" must be quoted; with the semicolon separator it stays bare
    // and numbers take a decimal comma.
    EXPECT_EQ(PointsCsvText(a), "Punto,Nord,Est,Quota,Codice\r\n\"A,1\",10.0000,20.0000,,muro\r\n");
    EXPECT_EQ(PointsCsvText(a, kItalianCsv),
              "Punto;Nord;Est;Quota;Codice\r\nA,1;10,0000;20,0000;;muro\r\n");
}

// The .asp reads back through "Carica Coordinate" to the same points.
TEST(PointsAspText, LoadsBackAsACoordinateList) {
    std::vector<SurveyedPoint> points = Points();
    points[2].name = "P3";  // a name with a comma the list cannot hold: below
    platform::TextGrid table = NewCoordinateTable();
    ASSERT_TRUE(ReadCoordinates(PointsAspText(points), table));
    // The table holds a title row and then the points in order, so point i is at row i + 1.
    ASSERT_EQ(table.RowCount(), static_cast<int>(points.size()) + 1);
    using C = CoordinateColumn;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i].name);
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(table.Cell(C::kPoint, r), points[i].name);
        EXPECT_NEAR(Number(std::string(table.Cell(C::kNorth, r)), false), points[i].north,
                    kWrittenTol);
        EXPECT_NEAR(Number(std::string(table.Cell(C::kEast, r)), false), points[i].east,
                    kWrittenTol);
        if (points[i].height) {
            EXPECT_NEAR(Number(std::string(table.Cell(C::kHeight, r)), false), *points[i].height,
                        kWrittenTol);
        } else {
            EXPECT_EQ(table.Cell(C::kHeight, r), "");
        }
        EXPECT_EQ(table.Cell(C::kDescription, r), points[i].code);
    }
    // Only the second point has a comma in its name, and the message must cite "(riga 2)", its
    // 1-based position.
    const SurveyedPoint comma[] = {Point("201", 1, 2, 3, ""), Point("A,1", 1, 2, 3, "")};
    try {
        PointsAspText(comma);
        FAIL() << "a name with a comma is refused";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::CommaInName);
        EXPECT_NE(std::string(e.what()).find("(riga 2)"), std::string::npos) << e.what();
    }
}

// The rows show the rules: letters are uppercased, and characters other than letters, digits, '-',
// '$' and '_' become '_'. Leading and trailing blanks are trimmed, an empty or blank code gives
// PUNTI, and names are cut to 31 characters.
TEST(DxfLayerName, MakesValidLayerNames) {
    const struct {
        const char* code;
        const char* layer;
    } rows[] = {
        {"palo ENEL", "PALO_ENEL"},
        {"caff\xE8", "CAFF_"},
        {"", "PUNTI"},
        {"   ", "PUNTI"},
        {"A-1$b_2", "A-1$B_2"},
        {"muro/recinzione.nord", "MURO_RECINZIONE_NORD"},
        {" muro ", "MURO"},
        {"un codice lungo oltre trentuno caratteri", "UN_CODICE_LUNGO_OLTRE_TRENTUNO_"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(DxfLayerName(r.code), r.layer);
    }
}

// The DXF's structure as group pairs: the sections in order, balanced, and EOF last.
TEST(PointsDxfText, IsWellFormedGroupPairs) {
    const std::string dxf = PointsDxfText(Points());
    const std::vector<std::string> lines = platform::SplitLines(dxf);
    // DXF text is a sequence of pairs: a group-code line, then its value line.
    ASSERT_EQ(lines.size() % 2, 0u);
    std::vector<std::string> sections;
    int open = 0;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string& code = lines[i];
        // Group codes are written right-aligned in three characters, as "  0".
        ASSERT_EQ(code.size(), 3u) << i;
        const int group = std::atoi(code.c_str());
        if (group == 0 && lines[i + 1] == "SECTION") {
            ++open;
            // The section's name is the value of the pair after "SECTION", so it sits two lines
            // further on, at i + 3.
            sections.push_back(lines[i + 3]);
        }
        if (group == 0 && lines[i + 1] == "ENDSEC") {
            --open;
        }
        // Sections never nest: at most one is open at a time.
        EXPECT_TRUE(open == 0 || open == 1);
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
    EXPECT_EQ(lines[lines.size() - 2], "  0");
    EXPECT_EQ(lines.back(), "EOF");
    // The last line, EOF, also ends with CR LF.
    EXPECT_EQ(dxf.substr(dxf.size() - 5), "EOF\r\n");
    // A zero second argument is refused with platform::ArithmeticError.
    EXPECT_THROW(PointsDxfText(Points(), 0), platform::ArithmeticError);
}

// Debian's interpreter, whose python3-ezdxf reads the DXF as CAD programs would.
std::string ReadWithEzdxf(const testsupport::TempDir& dir, const std::string& dxfPath) {
    const std::string script = dir.File("read.py");
    // The script prints the DXF version, every layer, every POINT and TEXT entity with four
    // decimals, and the number of audit errors, one per line. stderr goes to read.err and is shown
    // if the exit status is not 0.
    testsupport::WriteBytes(script, R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = ["VERSION " + doc.dxfversion]
out += ["LAYER " + layer.dxf.name for layer in doc.layers]
for e in doc.modelspace():
    if e.dxftype() == "POINT":
        x, y, z = e.dxf.location
        out.append("POINT %s %.4f %.4f %.4f" % (e.dxf.layer, x, y, z))
    else:
        x, y, z = e.dxf.insert
        out.append("TEXT %s %.4f %.4f %.4f %.2f %s" % (e.dxf.layer, x, y, z, e.dxf.height, e.dxf.text))
out.append("AUDIT %d" % len(doc.audit().errors))
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write("\n".join(out) + "\n")
)");
    const std::string output = dir.File("read.txt");
    const std::string command = std::string(ORTIX_PYTHON3) + " " + script + " " + dxfPath + " " +
                                output + " 2>" + dir.File("read.err");
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << testsupport::ReadBytes(dir.File("read.err"))
                         << "(scripts/install-deps installs python3-ezdxf)";
    return testsupport::ReadBytes(output);
}

// Formats in fixed notation with the given number of decimals, independent of the locale, to match
// the script's %.4f; Fixed(2360.10413, 4) gives "2360.1041".
std::string Fixed(double x, int decimals) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    return std::string(buffer, end.ptr);
}

TEST(PointsDxfText, ReadsBackWithAnIndependentReader) {
    testsupport::TempDir dir;
    std::vector<SurveyedPoint> points = Points();
    points[3].name = "caffe";  // ezdxf gives UTF-8 back; the code page is tested by the layer
    const std::string path = dir.File("punti.dxf");
    WritePointsFile(path, PointFileFormat::Dxf, points);

    // Layer 0 comes first, then each layer in the order of its first use, each listed only once.
    std::string expected = "VERSION AC1009\nLAYER 0\n";
    std::vector<std::string> layers;
    for (const SurveyedPoint& p : points) {
        const std::string layer = DxfLayerName(p.code);
        if (std::find(layers.begin(), layers.end(), layer) == layers.end()) {
            layers.push_back(layer);
            expected += "LAYER " + layer + "\n";
        }
    }
    // Whatever else the reader adds to a drawing of release 12 comes after ours.
    const std::string read = ReadWithEzdxf(dir, path);
    ASSERT_EQ(read.substr(0, expected.size()), expected) << read;
    std::string entities;
    for (const SurveyedPoint& p : points) {
        const std::string layer = DxfLayerName(p.code);
        // A point without height is placed at z 0 and gets no height label.
        const double z = p.height.value_or(0);
        entities += "POINT " + layer + " " + Fixed(p.east, 4) + " " + Fixed(p.north, 4) + " " +
                    Fixed(z, 4) + "\n";
        // The name label sits 0.25 m east and north of the point with text height 0.5. For "201"
        // that is 2360.3541, 5140.4498, and its height label 0.75 m south reads "151.744".
        entities += "TEXT " + layer + " " + Fixed(p.east + 0.25, 4) + " " +
                    Fixed(p.north + 0.25, 4) + " " + Fixed(z, 4) + " 0.50 " + p.name + "\n";
        if (p.height) {
            entities += "TEXT " + layer + " " + Fixed(p.east + 0.25, 4) + " " +
                        Fixed(p.north - 0.75, 4) + " " + Fixed(z, 4) + " 0.50 " +
                        Fixed(*p.height, 3) + "\n";
        }
    }
    entities += "AUDIT 0\n";
    // The entities must appear together and in this order, followed by an audit with no errors.
    EXPECT_NE(read.find(entities), std::string::npos) << read << "\n----\n" << entities;
}

TEST(PointFileFormatOf, ChoosesTheWriterByExtension) {
    // The extension is matched without regard to case and only on the last path component. "dxf"
    // with no dot has no extension.
    EXPECT_EQ(PointFileFormatOf("rilievo.asp"), PointFileFormat::Asp);
    EXPECT_EQ(PointFileFormatOf("dir.csv/rilievo.CSV"), PointFileFormat::Csv);
    EXPECT_EQ(PointFileFormatOf("a/b/punti.Dxf"), PointFileFormat::Dxf);
    EXPECT_EQ(PointFileFormatOf("punti.txt"), std::nullopt);
    EXPECT_EQ(PointFileFormatOf("dxf"), std::nullopt);
    // The filter alternates a description and its pattern, all separated by '|'.
    EXPECT_EQ(PointFilesFilter(),
              "File di coordinate (*.asp) | *.asp|Foglio di calcolo CSV (*.csv) | *.csv|Disegno "
              "DXF (*.dxf) | *.dxf");
}

// A save that fails leaves the old file; one refused before a byte is formed leaves it too.
TEST(WritePointsFile, LeavesTheOldFileWhenItFails) {
    testsupport::TempDir dir;
    const std::string path = dir.File("punti.asp");
    testsupport::WriteBytes(path, "VECCHIO\r\n");
    const SurveyedPoint comma[] = {Point("A,1", 1, 2, 3, "")};
    // The comma is refused before the file is touched, so the old bytes remain.
    EXPECT_THROW(WritePointsFile(path, PointFileFormat::Asp, comma), SurveyError);
    EXPECT_EQ(testsupport::ReadBytes(path), "VECCHIO\r\n");
    // A missing directory gives platform::FileError.
    EXPECT_THROW(WritePointsFile(dir.File("manca/punti.csv"), PointFileFormat::Csv, comma),
                 platform::FileError);
    // The same point is accepted as Italian CSV, where the comma needs no quotes; the empty code
    // leaves the last field empty.
    WritePointsFile(path, PointFileFormat::Csv, comma, kItalianCsv);
    EXPECT_EQ(testsupport::ReadBytes(path),
              "Punto;Nord;Est;Quota;Codice\r\nA,1;1,0000;2,0000;3,0000;\r\n");
}

}  // namespace
}  // namespace ortix
