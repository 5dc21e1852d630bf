// ortix-cli fieldbook, reduce and prepare --setup run as a program on field books written by
// hand (tests/data) and by instruments (the real books), against values worked out by hand.

#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::Json;
using testsupport::JsonReader;
using testsupport::RunCli;

// Two set-ups of station S1: the first R, A, B in two faces and two rounds, instrument height
// 1.550; the second R, C, E in two faces, D in face II only, instrument height 1.480 (see the
// file: its set-ups open on lines 3 and 18).
const std::string kTwoSetups = testsupport::TestDataFile("sdr/faces-rounds-33.sdr");
// Set-up 1 without a station (A100), S1 (P1 in face I, P2 in face II), S2 without sights, S3.
const std::string kGsiSetups = testsupport::TestDataFile("gsi/setups-gsi8.gsi");

constexpr double kGonTol = 1e-9;
constexpr double kLengthTol = 1e-9;
constexpr double kCcTol = 1e-6;

// Sexagesimal degrees to gon, as the GSI unit 4 writes them.
double DmsToGon(int degrees, int minutes, double seconds) {
    return (degrees + minutes / 60.0 + seconds / 3600.0) * 400.0 / 360.0;
}

// The point of a reduction's JSON by name.
const Json& PointNamed(const Json& reduction, const std::string& name) {
    for (const Json& p : reduction["points"].items) {
        if (p["name"].text == name) {
            return p;
        }
    }
    throw std::out_of_range("no point " + name);
}

std::vector<std::string> Flags(const Json& point) {
    std::vector<std::string> texts;
    for (const Json& f : point["flags"].items) {
        texts.push_back(f.text);
    }
    return texts;
}

std::string RealBook(const char* name) {
    const std::string dir = testsupport::RealFixturesDir();
    return dir.empty() ? std::string() : dir + "/" + name;
}

TEST(OrtixCliFieldBook, ListsTheSetUpsOfEachBook) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::string book;
        std::string listing;
    } rows[] = {
        {"two set-ups of one station", kTwoSetups,
         "1\tS1\t1.550\t12\t3\t3\n2\tS1\t1.480\t7\t4\t18\n"},
        // The sights before any station block form a set-up without a name; two station blocks
        // in a row leave a set-up without sights, listed all the same.
        {"GSI set-ups", kGsiSetups,
         "1\t\t\t1\t1\t1\n2\tS1\t1.550\t2\t2\t2\n3\tS2\t1.600\t0\t0\t7\n4\tS3\t1.700\t2\t2\t8\n"},
        // The README of the real books: 23 blocks, no station block, the first on line 2 (the
        // file starts with a CR); no instrument height.
        {"rilievo.gsi", RealBook("rilievo.gsi"), "1\t\t\t23\t23\t2\n"},
        // 343 blocks, 23 of them written twice: 320 points; an instrument height of 1.324 in every
        // block.
        {"gurob.gsi", RealBook("gurob.gsi"), "1\t\t1.324\t343\t320\t1\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.book.empty()) {
            GTEST_SKIP() << testsupport::RealFixturesMissing();
        }
        const CliRun run = RunCli(dir, {"fieldbook", row.book});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, row.listing);
        EXPECT_EQ(run.err, "");
    }
}

TEST(OrtixCliFieldBook, JsonHasTheKeysInOrderAndNullForWhatIsNotRecorded) {
    testsupport::TempDir dir;
    const CliRun run = RunCli(dir, {"fieldbook", kGsiSetups, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json list = JsonReader::Parse(run.out);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].Keys(),
              (std::vector<std::string>{"setup", "station", "instrument_height", "sights", "points",
                                        "line", "flags"}));
    EXPECT_EQ(list.items[0]["station"].type, Json::Type::Null);
    EXPECT_EQ(list.items[0]["instrument_height"].type, Json::Type::Null);
    EXPECT_EQ(list.items[1]["station"].text, "S1");
    EXPECT_EQ(list.items[1]["instrument_height"].number, 1.55);
    EXPECT_EQ(list.items[3]["setup"].number, 4);
    EXPECT_EQ(list.items[3]["line"].number, 8);

    // The C of set-up 2 lies 40 cc from the mean: flagged with the default tolerances.
    const CliRun two = RunCli(dir, {"fieldbook", kTwoSetups, "--json"});
    const Json setups = JsonReader::Parse(two.out);
    EXPECT_EQ(setups.items[0]["flags"].number, 0);
    EXPECT_EQ(setups.items[1]["flags"].number, 1);
}

TEST(OrtixCliFieldBook, ABookThatCannotBeReadIsAFailure) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("bad.gsi"), "110001+0000A100 21.102+3500A000 \r\n");
    const struct {
        const char* name;
        std::string file;
        std::string error;  // a part of the message
    } rows[] = {
        {"missing", dir.File("none.sdr"), "none.sdr"},
        {"unknown extension", dir.File("x.txt"), "Libretto non riconosciuto (.txt)"},
        {"a malformed GSI word", dir.File("bad.gsi"), "21.102+3500A000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = RunCli(dir, {"fieldbook", row.file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
}

// The report of set-up 1 is the one worked out by hand (tests/data/fieldbook/riduzione-1.txt),
// on standard output and in a file alike.
TEST(OrtixCliReduce, TheReportOfTheChosenSetUp) {
    testsupport::TempDir dir;
    const std::string expected =
        platform::ReadFileBytes(testsupport::TestDataFile("fieldbook/riduzione-1.txt"));
    CliRun run = RunCli(dir, {"reduce", kTwoSetups, "--setup", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");

    const std::string report = dir.File("riduzione.txt");
    run = RunCli(dir, {"reduce", kTwoSetups, "--setup", "1", "-o", report});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testsupport::ReadBytes(report), expected);
}

// A choice the book cannot settle is a failure that lists the set-ups and says how to choose;
// nothing is written.
TEST(OrtixCliReduce, AnOpenChoiceOfSetUpIsAFailureThatListsThem) {
    testsupport::TempDir dir;
    const std::string report = dir.File("riduzione.txt");
    const std::string list =
        "  1: S1, altezza strumentale 1.550, 12 letture, da R a R\n"
        "  2: S1, altezza strumentale 1.480, 7 letture, da R a R\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } rows[] = {
        {"no choice",
         {},
         "ortix-cli: " + kTwoSetups + ": Il libretto ha 2 stazionamenti: scegli quale usare.\n" +
             list + "ortix-cli: scegli lo stazionamento con --setup N\n"},
        {"the station set up twice",
         {"--station", "S1"},
         "ortix-cli: " + kTwoSetups +
             ": La stazione S1 ha 2 stazionamenti nel libretto: scegli quale usare.\n" + list +
             "ortix-cli: scegli lo stazionamento con --setup N\n"},
        {"a set-up the book does not have",
         {"--setup", "3"},
         "ortix-cli: " + kTwoSetups +
             ": Il libretto ha 2 stazionamenti: il numero 3 non c'\u00e8!!\n"},
        {"a station the book does not have",
         {"--station", "S9"},
         "ortix-cli: " + kTwoSetups + ": La stazione S9 non \u00e8 nel libretto!!\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"reduce", kTwoSetups, "-o", report};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, row.err);
        EXPECT_FALSE(testsupport::FileExists(report));
    }
}

// Set-up 2 worked out by hand. R: Hz 249.9995 / 50.0005, V 99.0003 / 301.0003: mean 250,
// c = -5 cc, i = 3 cc, zenith 99. C: 300.0055 / 99.9945, V 100.5003 / 299.5003: 300, c = 55 cc,
// i = 3 cc. E: 149.9995 / 350.0005: 150, c = -5 cc. Mean c = 15 cc, mean i = 3 cc. D, in face II
// only: 220.0010 - 200 = 20.0010, zenith 400 - 298 = 102. C lies 40 cc from the mean c.
TEST(OrtixCliReduce, JsonOfAReducedSetUpAgainstTheHandValues) {
    testsupport::TempDir dir;
    const CliRun run = RunCli(dir, {"reduce", kTwoSetups, "--setup", "2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "ortix-cli: " + kTwoSetups + ": C: collimazione fuori tolleranza\n");
    const Json reduction = JsonReader::Parse(run.out);
    EXPECT_EQ(reduction.Keys(), (std::vector<std::string>{"setup", "station", "instrument_height",
                                                          "collimation_cc", "index_cc", "points"}));
    EXPECT_EQ(reduction["setup"].number, 2);
    EXPECT_EQ(reduction["station"].text, "S1");
    EXPECT_EQ(reduction["instrument_height"].number, 1.48);
    EXPECT_NEAR(reduction["collimation_cc"].number, 15, kCcTol);
    EXPECT_NEAR(reduction["index_cc"].number, 3, kCcTol);
    ASSERT_EQ(reduction["points"].items.size(), 4u);
    const struct {
        const char* name;
        double horizontal, zenith, slope, c;
        std::vector<double> faces;
        std::vector<std::string> flags;
    } points[] = {
        {"R", 250, 99, 120, -5, {1, 1}, {}},
        {"C", 300, 100.5, 60, 55, {1, 1}, {"collimazione fuori tolleranza"}},
        {"E", 150, 100, 30, -5, {1, 1}, {}},
        {"D", 20.001, 102, 40, NAN, {0, 1}, {}},
    };
    for (size_t i = 0; i < std::size(points); ++i) {
        const auto& want = points[i];
        SCOPED_TRACE(want.name);
        const Json& p = reduction["points"].items[i];
        EXPECT_EQ(p["name"].text, want.name);
        EXPECT_NEAR(p["horizontal_gon"].number, want.horizontal, kGonTol);
        EXPECT_NEAR(p["zenith_gon"].number, want.zenith, kGonTol);
        EXPECT_NEAR(p["slope_distance_m"].number, want.slope, kLengthTol);
        EXPECT_EQ(p["horizontal_distance_m"].type, Json::Type::Null);
        EXPECT_NEAR(p["target_height_m"].number, 1.3, kLengthTol);
        EXPECT_EQ(p["faces"].items.size(), 2u);
        EXPECT_EQ(p["faces"].items[0].number, want.faces[0]);
        EXPECT_EQ(p["faces"].items[1].number, want.faces[1]);
        EXPECT_EQ(p["rounds"].number, 1);
        if (std::isnan(want.c)) {
            EXPECT_EQ(p["collimation_cc"].type, Json::Type::Null);
            EXPECT_EQ(p["index_cc"].type, Json::Type::Null);
        } else {
            EXPECT_NEAR(p["collimation_cc"].number, want.c, kCcTol);
            EXPECT_NEAR(p["index_cc"].number, 3, kCcTol);
        }
        EXPECT_EQ(p["spread_horizontal_cc"].type, Json::Type::Null);
        EXPECT_EQ(Flags(p), want.flags);
    }
}

// The tolerances move the flags and nothing else: 45 cc clears C; 5 cc flags R and E too (20 cc
// from the mean), whatever the station's choice by name or number.
TEST(OrtixCliReduce, TolerancesSetTheFlags) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } rows[] = {
        {"c within 45 cc", {"--setup", "2", "--tol-c", "45"}, ""},
        {"c within 5 cc",
         {"--setup", "2", "--tol-c", "5"},
         "R: collimazione fuori tolleranza\nC: collimazione fuori tolleranza\n"
         "E: collimazione fuori tolleranza\n"},
        // i is 3 cc at every pair: within 0 cc of the mean.
        {"i within 0 cc", {"--setup", "2", "--tol-c", "45", "--tol-i", "0"}, ""},
        // The rounds of set-up 1 spread by 4 cc in A's direction and by 2 mm in every distance.
        {"direction spread within 3 cc",
         {"--setup", "1", "--tol-dir", "3"},
         "A: scarto delle direzioni fuori tolleranza\n"},
        {"distance spread within 1 mm",
         {"--setup", "1", "--tol-dist", "1"},
         "R: scarto delle distanze fuori tolleranza\nA: scarto delle distanze fuori tolleranza\n"
         "B: scarto delle distanze fuori tolleranza\n"},
        {"zenith spread within 0 cc", {"--setup", "1", "--tol-zenith", "0"}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"reduce", kTwoSetups, "--json"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 0);
        std::string err;
        for (size_t at = 0; at < row.err.size();) {
            const size_t end = row.err.find('\n', at) + 1;
            err += "ortix-cli: " + kTwoSetups + ": " + row.err.substr(at, end - at);
            at = end;
        }
        EXPECT_EQ(run.err, err);
        const Json reduction = JsonReader::Parse(run.out);
        EXPECT_EQ(reduction["points"].items.size(), row.args[1] == "1" ? 3u : 4u);
    }
}

// The real GSI books, reduced as a hand reading of their words gives.
TEST(OrtixCliReduce, TheRealGsiBooks) {
    const std::string rilievo = RealBook("rilievo.gsi");
    if (rilievo.empty()) {
        GTEST_SKIP() << testsupport::RealFixturesMissing();
    }
    testsupport::TempDir dir;
    CliRun run = RunCli(dir, {"reduce", rilievo, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json reduction = JsonReader::Parse(run.out);
    EXPECT_EQ(reduction["station"].type, Json::Type::Null);
    EXPECT_EQ(reduction["instrument_height"].type, Json::Type::Null);
    EXPECT_EQ(reduction["collimation_cc"].type, Json::Type::Null);
    EXPECT_EQ(reduction["points"].items.size(), 23u);
    // 100: 21.102+11545200 22.102+09885300, distances 0 (not measured).
    const Json& p100 = PointNamed(reduction, "100");
    EXPECT_NEAR(p100["horizontal_gon"].number, 115.452, kGonTol);
    EXPECT_NEAR(p100["zenith_gon"].number, 98.853, kGonTol);
    EXPECT_EQ(p100["slope_distance_m"].type, Json::Type::Null);
    EXPECT_EQ(p100["horizontal_distance_m"].type, Json::Type::Null);
    // 102: 31..00+00005165 32..00+00005156, metres with mm digits.
    const Json& p102 = PointNamed(reduction, "102");
    EXPECT_NEAR(p102["slope_distance_m"].number, 5.165, kLengthTol);
    EXPECT_NEAR(p102["horizontal_distance_m"].number, 5.156, kLengthTol);

    run = RunCli(dir, {"reduce", RealBook("gurob.gsi"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    reduction = JsonReader::Parse(run.out);
    EXPECT_EQ(reduction["points"].items.size(), 320u);
    EXPECT_NEAR(reduction["instrument_height"].number, 1.324, kLengthTol);
    // The first block: 21.024+0000000003545100, 22.024+0000000009117510, 31...0+...13825, 87 1.300.
    const Json& first = reduction["points"].items[0];
    EXPECT_EQ(first["name"].text, "GDEM5415");
    EXPECT_NEAR(first["horizontal_gon"].number, DmsToGon(35, 45, 10.0), kGonTol);
    EXPECT_NEAR(first["zenith_gon"].number, DmsToGon(91, 17, 51.0), kGonTol);
    EXPECT_NEAR(first["slope_distance_m"].number, 13.825, kLengthTol);
    EXPECT_NEAR(first["target_height_m"].number, 1.3, kLengthTol);
    // A block written twice: two rounds of face I that agree exactly (86 22 31.0).
    const Json& twice = PointNamed(reduction, "GDEM5511");
    EXPECT_EQ(twice["faces"].items[0].number, 2);
    EXPECT_EQ(twice["faces"].items[1].number, 0);
    EXPECT_EQ(twice["rounds"].number, 2);
    EXPECT_NEAR(twice["horizontal_gon"].number, DmsToGon(86, 22, 31.0), kGonTol);
    EXPECT_NEAR(twice["spread_horizontal_cc"].number, 0, kCcTol);
    EXPECT_NEAR(twice["spread_zenith_cc"].number, 0, kCcTol);
    EXPECT_NEAR(twice["spread_distance_mm"].number, 0, kCcTol);
}

const std::string kCoordinates =
    "R,2000.000,1000.000,100.0,riferimento\r\nA,2100,1100,,\r\nB,2200,1200,,\r\n"
    "C,2300,1300,,\r\nD,2400,1400,,\r\n";

// prepare takes the reduced set-up chosen: angles in gon with five decimals, reduced distances
// slope x sin(zenith) worked out apart (R: 120 x sin(99 gon) = 119.9852; C: 60 x sin(100.5 gon)
// = 59.9981; D: 40 x sin(102 gon) = 39.9803; set-up 1: R 120.001 x sin(99.5 gon) = 119.9973,
// A 250.001 x sin(101.2 gon) = 249.9566, B 80 x sin(98.8 gon) = 79.9858). E has no coordinates;
// the flagged C is named.
TEST(OrtixCliPrepare, TheSetUpChosenIsReducedAndPaired) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("c.asp"), kCoordinates);
    const std::vector<std::string> base = {
        "prepare",         "--fieldbook", kTwoSetups, "--coordinates",
        dir.File("c.asp"), "--station",   "S1"};
    const struct {
        const char* setup;
        std::string known;
        std::string err;
    } rows[] = {
        {"2",
         "S1,,\r\nR,1000.000,2000.000,250.00000,0.00,119.9852\r\nC,1300,2300,300.00000,0.00,"
         "59.9981\r\nD,1400,2400,20.00100,0.00,39.9803\r\n",
         "ortix-cli: 1 letture senza coordinate non trasferite\nortix-cli: " + kTwoSetups +
             ": C: collimazione fuori tolleranza\n"},
        {"1",
         "S1,,\r\nR,1000.000,2000.000,10.00000,0.00,119.9973\r\nA,1100,2100,85.25020,0.00,"
         "249.9566\r\nB,1200,2200,350.70000,0.00,79.9858\r\n",
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setup);
        std::vector<std::string> args = base;
        args.insert(args.end(), {"--setup", row.setup});
        const CliRun run = RunCli(dir, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, row.known);
        EXPECT_EQ(run.err, row.err);
    }

    // Without --setup the station's two set-ups are listed and nothing is written.
    std::vector<std::string> args = base;
    args.insert(args.end(), {"-o", dir.File("S1.not")});
    const CliRun run = RunCli(dir, args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ortix-cli: " + kTwoSetups +
                           ": La stazione S1 ha 2 stazionamenti nel libretto: scegli quale usare.\n"
                           "  1: S1, altezza strumentale 1.550, 12 letture, da R a R\n"
                           "  2: S1, altezza strumentale 1.480, 7 letture, da R a R\n"
                           "ortix-cli: scegli lo stazionamento con --setup N\n");
    EXPECT_FALSE(testsupport::FileExists(dir.File("S1.not")));
}

// A GSI book: the set-up of S1 (P1 with its horizontal distance 49.998; P2 in face II only,
// 300 - 200 = 100 gon, zenith 400 - 300.5 = 99.5, 50.001 x sin(99.5 gon) = 49.9995); the set-up
// without a station takes the name given; the station's own reading is never a known point.
TEST(OrtixCliPrepare, GsiSetUpsByNumberAndTheStationLeftOut) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("c.asp"),
                            "P1,300,400,,\r\nP2,500,600,,\r\nA100,700,800,,\r\nS1,1,2,,\r\n");
    CliRun run = RunCli(dir, {"prepare", "--fieldbook", kGsiSetups, "--coordinates",
                              dir.File("c.asp"), "--station", "S1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "S1,,\r\nP1,400,300,100.00000,0.00,49.9980\r\nP2,600,500,100.00000,0.00,49.9995\r\n");

    run = RunCli(dir, {"prepare", "--fieldbook", kGsiSetups, "--coordinates", dir.File("c.asp"),
                       "--station", "X", "--setup", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 10), "X,,\r\nA100,");

    // A book whose station reads itself: the reading is named and left out.
    const std::string self =
        "110001+000000S1 88..10+00001550 \r\n"
        "110002+000000P1 21.102+10000000 22.102+10000000 31..00+00050000 \r\n"
        "110003+000000S1 21.102+20000000 22.102+10000000 31..00+00000000 \r\n";
    testsupport::WriteBytes(dir.File("self.gsi"), self);
    run = RunCli(dir, {"prepare", "--fieldbook", dir.File("self.gsi"), "--coordinates",
                       dir.File("c.asp"), "--station", "S1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "S1,,\r\nP1,400,300,100.00000,0.00,50.0000\r\n");
    EXPECT_EQ(run.err, "ortix-cli: 1 letture della stazione stessa non trasferite\n");
}

}  // namespace
