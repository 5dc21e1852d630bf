/*
 * Tests the station report. StationReportLines renders a computed StationSurvey as Italian text
 * lines, StationReport gives the text WriteStationReport puts on disk, and the write must end
 * every line with CR LF. Survey() builds a survey from the fixture book, with the known points
 * taken from the list and two detail points. The lines are compared literally, and each standard
 * deviation is formatted with platform::FormatFloat from the survey itself, so no computed sigma
 * is written out by hand.
 */
#include "ortix/station/station_report.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/station/station_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ortix {
namespace {

using teststation::Book;
using teststation::ListOf;
using teststation::RowOf;
using teststation::Target;

// North, east, height, orientation, instrument height and refraction, as the report prints them
// back.
const teststation::TrueStation kTruth{5123.4512, 2345.6809, 152.310, 137.2466, 1.55, 0.13};

// The known points. Only these go into the coordinate list, and they fix the station.
std::vector<Target> Known() {
    return {
        {.name = "TRIG 12", .north = 5612.734, .east = 2801.115, .height = 171.40},
        {.name = "CAMPANILE", .north = 5980.218, .east = 1710.442, .height = 190.55},
        {.name = "PILASTRO 3", .north = 4788.903, .east = 2905.337, .height = 149.87},
    };
}

// Right-aligns text in the width; text wider than the width is kept whole. "1.2" in 7 becomes four
// spaces then "1.2".
std::string PadCell(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The parameter replaces PILASTRO 3's listed height so that a test can plant a blunder; the
// default agrees with its true 149.87.
StationSurvey Survey(const std::string& pilastroHeight = "149.870") {
    std::vector<Target> targets = Known();
    // Its target height is not recorded, so the report must note it as taken as 0 m.
    targets.push_back({.name = "201",
                       .north = 5140.2,
                       .east = 2360.104,
                       .height = 151.744,
                       .recordTargetHeight = false,
                       .code = "muro"});
    targets.back().targetHeight = 0;
    // Read without a distance, it lands under "Solo direzione", not among the surveyed points.
    targets.push_back(
        {.name = "202", .north = 5101.7, .east = 2331.404, .height = 150.424, .distance = false});
    const Book book(kTruth, targets, "100");
    std::vector<teststation::ListRow> rows;
    for (const Target& t : Known()) {
        rows.push_back(RowOf(t));
    }
    // rows[2] is PILASTRO 3, the third known point.
    rows[2].height = pilastroHeight;
    StationSurveyOptions options;
    options.analysis.aprioriM0 = true;
    return SurveyFromStation(book.Setup(), book.Reduced(), "", ListOf(rows), options);
}

TEST(StationReportLines, ListsTheStationItsHeightsAndItsPoints) {
    const StationSurvey s = Survey();
    const std::vector<std::string> lines = StationReportLines("rilievo.gsi", 2, s);
    // More than the eight header lines, so the slice below stays in range.
    ASSERT_GT(lines.size(), 12u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Rilievo dalla stazione",
                        "Ortix - stazione, quota e punti rilevati",
                        "",
                        "Libretto : rilievo.gsi",
                        "Stazionamento : 2",
                        "Stazione : 100",
                        "Coordinate : compensate dai punti noti (3 punti noti, 6 osservazioni, m0 "
                        "= 0.00)",
                        "Nord (m) : 5123.4512\ts.q.m. (mm) : " +
                            platform::FormatFloat("0.0", *s.station.stdNorthMm),
                    }));
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Orientamento (gon) : 137.24660\ts.q.m. (cc) : " +
                    platform::FormatFloat("0.0", *s.station.stdOrientationCc)));
    EXPECT_TRUE(has("Quota (m) : 152.310\ts.q.m. (mm) : " +
                    platform::FormatFloat("0.0", *s.station.stdHeightMm)));
    EXPECT_TRUE(has("Quota : media pesata di 3 punti noti"));
    EXPECT_TRUE(has("Altezza strumentale (m) : 1.550"));
    EXPECT_TRUE(has("Quote trigonometriche : k = 0.13, R = 6378000 m"));
    EXPECT_TRUE(has("S.q.m. a priori : direzioni 10 cc, zenit 10 cc, distanze 5 mm + 0 ppm"));
    EXPECT_TRUE(has("Punti rilevati (1)"));
    EXPECT_TRUE(has("Solo direzione (1): punti letti senza distanza"));
    EXPECT_TRUE(has("- Altezza del prisma non registrata, presa 0 m, per 1 punto: 201."));
    // The point's row: the name padded to 12, each cell after a TAB padded to its width.
    const SurveyedPoint& p = s.points.at(0);
    EXPECT_TRUE(has("201         \t   5140.2000\t   2360.1040\t  151.744\t" +
                    PadCell(platform::FormatFloat("0.0", p.stdNorthMm), 7) + "\t" +
                    PadCell(platform::FormatFloat("0.0", p.stdEastMm), 7) + "\t" +
                    PadCell(platform::FormatFloat("0.0", *p.stdHeightMm), 7) + "\tmuro"));
}

TEST(StationReportLines, MarksTheOutlierAmongTheHeights) {
    // 4 cm above the listed 149.87, enough for PILASTRO 3's height row to be marked.
    const StationSurvey s = Survey("149.910");
    const std::vector<std::string> lines = StationReportLines("", 0, s);
    // With no book name and set-up 0 the Libretto and Stazionamento lines are left out, so the
    // station line moves from index 5 to 3.
    EXPECT_EQ(lines[3], "Stazione : 100");  // no book, no set-up number
    int anomalous = 0;
    for (const std::string& line : lines) {
        if (line.ends_with("\tANOMALO")) {
            ++anomalous;
            // Only PILASTRO 3 may carry the mark, and its name is padded to 12 as in every row.
            EXPECT_TRUE(line.starts_with("PILASTRO 3  \t s\xEC\t")) << line;
        }
    }
    EXPECT_EQ(anomalous, 1);
}

TEST(WriteStationReport, WritesCrLfAtomically) {
    testsupport::TempDir dir;
    const StationSurvey s = Survey();
    const std::string path = dir.File("rilievo.txt");
    WriteStationReport(path, "rilievo.gsi", 1, s);
    const std::string bytes = testsupport::ReadBytes(path);
    EXPECT_EQ(bytes, StationReport("rilievo.gsi", 1, s));
    // 24 bytes are the 22-character title plus CR LF.
    EXPECT_EQ(bytes.substr(0, 24), "Rilievo dalla stazione\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // The header's empty line must come out as CR LF CR LF, so a bare LF pair would mean a line
    // was written without its CR.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    // Into a folder that does not exist: refused, nothing left behind.
    EXPECT_THROW(WriteStationReport(dir.File("manca/r.txt"), "", 1, s), platform::FileError);
}

}  // namespace
}  // namespace ortix
