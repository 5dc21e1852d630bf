// ortix-cli points run as a program on a field book written for it: the JSON object read back
// by a JSON reader and compared with the true station and points the book was made from, the
// files of the points and the listing, the messages and exit codes.

#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::Json;
using testsupport::JsonReader;
using testsupport::RunCli;

// A Leica GSI-16 book of two set-ups, made from true positions.
// Set-up 1: station ST1 at north 1000, east 2000, height 100 m, instrument height 1.545 m,
// orientation 37.1234 gon (reading = bearing - orientation), refraction k 0.13; no coordinates
// recorded. The known points K1-K4 are read in both faces with a slope distance (collimation 5
// cc, index error 3 cc), K5 in both faces without a distance; P1-P6 once, with a slope
// distance; D1 without one. Set-up 2: station ST2, its coordinates (1012.345, 2031.210, 100.512)
// and instrument height 1.600 m in the book, oriented on board (its readings are bearings), Q1
// and Q2 read once. Angles in gon with five decimals, lengths in metres with 0.01 mm.
const std::string kBook = testsupport::TestDataFile("station/rilievo-st1.gsi");
// K1-K5 with heights; two points no set-up reads (one written in three fields).
const std::string kList = testsupport::TestDataFile("station/punti-noti.asp");

constexpr double kPositionTol = 1e-4;  // m, what the book's rounding leaves
constexpr double kHeightTol = 1e-4;    // m

struct Truth {
    const char* name;
    double north, east, height;
    const char* code;
};
const Truth kPoints[] = {
    {"P1", 1012.345, 2031.210, 100.512, "MURO"},      {"P2", 987.650, 2042.870, 99.874, "MURO"},
    {"P3", 1044.120, 1978.430, 101.236, "PALO.ENEL"}, {"P4", 961.003, 1969.992, 98.765, "TOMBINO"},
    {"P5", 1003.500, 1955.250, 100.003, ""},          {"P6", 1058.800, 2061.400, 102.110, "MURO"},
};

const std::vector<std::string> kTopMembers = {"station", "points", "checks", "direction_only"};
const std::vector<std::string> kStationMembers = {
    "name",         "north",       "east",          "height", "orientation",
    "std_north_mm", "std_east_mm", "std_height_mm", "source", "heights"};
const std::vector<std::string> kHeightMembers = {"name",         "height",  "residual_mm",
                                                 "standardized", "outlier", "used"};
const std::vector<std::string> kPointMembers = {
    "name", "north", "east", "height", "code", "std_north_mm", "std_east_mm", "std_height_mm"};

TEST(OrtixCliPoints, JsonGivesTheTrueStationAndPoints) {
    testsupport::TempDir dir;
    const auto run =
        RunCli(dir, {"points", "--fieldbook", kBook, "--coordinates", kList, "--json"});
    // The book has two set-ups: one must be chosen.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("2 stazionamenti"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    for (const std::vector<std::string>& choice :
         {std::vector<std::string>{"--setup", "1"}, std::vector<std::string>{"--station", "ST1"}}) {
        SCOPED_TRACE(choice[0]);
        std::vector<std::string> args = {"points",        "--fieldbook", kBook,
                                         "--coordinates", kList,         "--json"};
        args.insert(args.end(), choice.begin(), choice.end());
        const auto ok = RunCli(dir, args);
        ASSERT_EQ(ok.exitCode, 0) << ok.err;
        EXPECT_EQ(ok.err, "");
        const Json json = JsonReader::Parse(ok.out);
        EXPECT_EQ(json.Keys(), kTopMembers);
        const Json& st = json["station"];
        EXPECT_EQ(st.Keys(), kStationMembers);
        EXPECT_EQ(st["name"].text, "ST1");
        EXPECT_EQ(st["source"].text, "adjusted");
        EXPECT_NEAR(st["north"].number, 1000, kPositionTol);
        EXPECT_NEAR(st["east"].number, 2000, kPositionTol);
        EXPECT_NEAR(st["height"].number, 100, kHeightTol);
        EXPECT_NEAR(st["orientation"].number, 37.1234, 1e-5);
        for (const char* key : {"std_north_mm", "std_east_mm", "std_height_mm"}) {
            EXPECT_EQ(st[key].type, Json::Type::Number) << key;
        }
        const std::vector<Json>& heights = st["heights"].items;
        ASSERT_EQ(heights.size(), 5u);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(heights[i].Keys(), kHeightMembers);
            EXPECT_EQ(heights[i]["name"].text, "K" + std::to_string(i + 1));
            EXPECT_NEAR(heights[i]["height"].number, 100, kHeightTol);
            EXPECT_FALSE(heights[i]["outlier"].boolean);
            EXPECT_TRUE(heights[i]["used"].boolean);
        }
        const std::vector<Json>& points = json["points"].items;
        ASSERT_EQ(points.size(), std::size(kPoints));
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(kPoints[i].name);
            EXPECT_EQ(points[i].Keys(), kPointMembers);
            EXPECT_EQ(points[i]["name"].text, kPoints[i].name);
            EXPECT_EQ(points[i]["code"].text, kPoints[i].code);
            EXPECT_NEAR(points[i]["north"].number, kPoints[i].north, kPositionTol);
            EXPECT_NEAR(points[i]["east"].number, kPoints[i].east, kPositionTol);
            EXPECT_NEAR(points[i]["height"].number, kPoints[i].height, kHeightTol);
            EXPECT_GT(points[i]["std_height_mm"].number, 0);
        }
        EXPECT_TRUE(json["checks"].items.empty());
        ASSERT_EQ(json["direction_only"].items.size(), 1u);
        EXPECT_EQ(json["direction_only"].items[0].text, "D1");
    }
}

TEST(OrtixCliPoints, TheBooksStationAndATypedOne) {
    testsupport::TempDir dir;
    // Set-up 2 has its coordinates in the book and was oriented on board; no list at all.
    auto run = RunCli(dir, {"points", "--fieldbook", kBook, "--setup", "2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json json = JsonReader::Parse(run.out);
    EXPECT_EQ(json["station"]["source"].text, "field book");
    EXPECT_EQ(json["station"]["std_north_mm"].type, Json::Type::Null);
    EXPECT_EQ(json["station"]["std_height_mm"].type, Json::Type::Null);
    EXPECT_DOUBLE_EQ(json["station"]["height"].number, 100.512);
    EXPECT_EQ(json["station"]["orientation"].number, 0);
    ASSERT_EQ(json["points"].items.size(), 2u);
    EXPECT_NEAR(json["points"].items[0]["north"].number, 1030, kPositionTol);
    EXPECT_NEAR(json["points"].items[1]["east"].number, 2050, kPositionTol);
    EXPECT_NEAR(json["points"].items[1]["height"].number, 100.25, kHeightTol);

    // Set-up 1 typed: position, orientation and height given; the known points become checks.
    run = RunCli(
        dir, {"points", "--fieldbook", kBook, "--setup", "1", "--coordinates", kList, "--north",
              "1000", "--east", "2000", "--orientation", "37.1234", "--height", "100", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json = JsonReader::Parse(run.out);
    EXPECT_EQ(json["station"]["source"].text, "given");
    EXPECT_EQ(json["station"]["std_east_mm"].type, Json::Type::Null);
    const std::vector<Json>& checks = json["checks"].items;
    ASSERT_EQ(checks.size(), 4u);  // K5 has no distance
    for (const Json& c : checks) {
        SCOPED_TRACE(c["name"].text);
        EXPECT_EQ(c.Keys(),
                  (std::vector<std::string>{"name", "d_north_mm", "d_east_mm", "d_height_mm"}));
        EXPECT_NEAR(c["d_north_mm"].number, 0, 0.1);
        EXPECT_NEAR(c["d_east_mm"].number, 0, 0.1);
        EXPECT_NEAR(c["d_height_mm"].number, 0, 0.1);
    }
    // With the orientation typed, K5's direction served nothing: a direction only, like D1.
    const std::vector<Json>& directions = json["direction_only"].items;
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[0].text, "K5");
    EXPECT_EQ(directions[1].text, "D1");
}

// Without the curvature and refraction term each known point's dh loses 0.87·D²/(2R), 1.78 to
// 3.83 mm over their 162 to 237 m, so the station comes out higher by a mean of those.
TEST(OrtixCliPoints, RefractionAndCurvatureCanBeSwitchedOff) {
    testsupport::TempDir dir;
    const std::vector<std::string> base = {"points", "--fieldbook",   kBook, "--setup",
                                           "1",      "--coordinates", kList, "--json"};
    auto args = base;
    args.push_back("--no-curvature");
    const auto run = RunCli(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double rise = (JsonReader::Parse(run.out)["station"]["height"].number - 100) * 1e3;
    EXPECT_GT(rise, 1.78);
    EXPECT_LT(rise, 3.83);
    args = base;
    args.insert(args.end(), {"--k", "0.13"});
    const auto same = RunCli(dir, args);
    EXPECT_NEAR(JsonReader::Parse(same.out)["station"]["height"].number, 100, kHeightTol);
}

TEST(OrtixCliPoints, WritesThePointsAndTheListing) {
    testsupport::TempDir dir;
    const std::vector<std::string> base = {"points", "--fieldbook",   kBook, "--setup",
                                           "1",      "--coordinates", kList};
    const struct {
        const char* name;
        std::vector<std::string> extra;
        const char* file;
        const char* starts;
    } rows[] = {
        {"CSV", {"-o", dir.File("p.csv")}, "p.csv", "Punto,Nord,Est,Quota,Codice\r\nP1,1012.3450,"},
        {"Italian CSV",
         {"-o", dir.File("p-it.CSV"), "--csv-italian"},
         "p-it.CSV",
         "Punto;Nord;Est;Quota;Codice\r\nP1;1012,3450;"},
        {"coordinate list",
         {"-o", dir.File("p.asp")},
         "p.asp",
         "P1,2031.2100,1012.3450,100.5120,MURO\r\n"},
        {"DXF", {"-o", dir.File("p.dxf")}, "p.dxf", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n"},
        {"listing", {"--report", dir.File("r.txt")}, "r.txt", "Rilievo dalla stazione\r\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto args = base;
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        const auto run = RunCli(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string bytes = testsupport::ReadBytes(dir.File(r.file));
        EXPECT_EQ(bytes.substr(0, std::string(r.starts).size()), r.starts);
        // The listing goes to the file when asked, else to standard output in UTF-8.
        if (std::string(r.file) == "r.txt") {
            EXPECT_EQ(run.out, "");
            EXPECT_NE(bytes.find("Usa\t"), std::string::npos);
        } else {
            EXPECT_NE(run.out.find("Rilievo dalla stazione\r\n"), std::string::npos);
            EXPECT_NE(run.out.find(" s\xC3\xAC\t"), std::string::npos);  // "sì" in UTF-8
        }
    }
    EXPECT_EQ(platform::SplitLines(testsupport::ReadBytes(dir.File("p.csv"))).size(), 7u);
}

TEST(OrtixCliPoints, FailsWithoutWritingAnything) {
    testsupport::TempDir dir;
    const std::string out = dir.File("p.csv");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* message;
    } rows[] = {
        {"no list, no coordinates in the book",
         {"points", "--fieldbook", kBook, "--setup", "1", "-o", out},
         1,
         "rilievo-st1.gsi: Le coordinate della stazione ST1 non sono determinate"},
        {"a missing book",
         {"points", "--fieldbook", dir.File("manca.gsi"), "-o", out},
         1,
         "manca.gsi: "},
        {"a set-up the book does not have",
         {"points", "--fieldbook", kBook, "--setup", "3", "-o", out},
         1,
         "rilievo-st1.gsi: Il libretto ha 2 stazionamenti: il numero 3 non c'\xC3\xA8!!"},
        {"the output over the book",
         {"points", "--fieldbook", kBook, "--setup", "2", "--report", kBook},
         1,
         "sostituirebbe"},
        {"a text file for the points",
         {"points", "--fieldbook", kBook, "-o", dir.File("p.txt")},
         2,
         "points: i punti si scrivono in un file .asp, .csv o .dxf"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto run = RunCli(dir, r.args);
        EXPECT_EQ(run.exitCode, r.code);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(testsupport::FileExists(out));
    }
}

}  // namespace
