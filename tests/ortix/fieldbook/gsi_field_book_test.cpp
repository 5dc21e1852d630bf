// The GSI reader against books read by hand: the words at their places, the units of the sixth
// character, the set-ups, sights and stored points in file order.

#include "ortix/fieldbook/gsi_field_book.h"

#include "ortix/fieldbook/reduction.h"
#include "ortix/model/errors.h"
#include "tests/ortix/fieldbook/book_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::ReadBook;

constexpr double kGonTol = 1e-9;
constexpr double kLengthTol = 1e-9;

FieldBookFile Gsi(std::string bytes) {
    return ReadBook(ReadGsiFieldBook, std::move(bytes));
}

void ExpectValue(const Recorded& actual, std::optional<double> expected, double tolerance,
                 const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, tolerance);
    }
}

// What a sight must hold; nullopt: not recorded.
struct ExpectedSight {
    std::string point;
    size_t line;
    std::optional<double> horizontal, zenith, slope, horizontalDistance, targetHeight;
    std::string code;
};

void ExpectSights(const StationSetup& setup, const std::vector<ExpectedSight>& expected) {
    ASSERT_EQ(setup.sights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Reading& s = setup.sights[i];
        const ExpectedSight& e = expected[i];
        SCOPED_TRACE(e.point + " line " + std::to_string(e.line));
        EXPECT_EQ(s.point, e.point);
        EXPECT_EQ(s.line, e.line);
        EXPECT_EQ(s.code, e.code);
        ExpectValue(s.horizontal, e.horizontal, kGonTol, "horizontal");
        ExpectValue(s.zenith, e.zenith, kGonTol, "zenith");
        ExpectValue(s.slopeDistance, e.slope, kLengthTol, "slope distance");
        ExpectValue(s.horizontalDistance, e.horizontalDistance, kLengthTol, "horizontal distance");
        ExpectValue(s.targetHeight, e.targetHeight, kLengthTol, "target height");
    }
}

// setups-gsi8.gsi, block by block (its comments are in the fixture's twin of the test below).
TEST(GsiFieldBook, SetupsSightsAndStoredPointsInFileOrder) {
    const FieldBookFile file = Gsi(FixtureBytes("gsi/setups-gsi8.gsi"));
    const FieldBook& book = file.Book();
    ASSERT_EQ(book.setups.size(), 4u);

    // Line 1: a sight before any station block forms set-up 1, without a station.
    const StationSetup& first = book.setups[0];
    EXPECT_EQ(first.station, "");
    EXPECT_EQ(first.line, 1u);
    EXPECT_FALSE(first.instrumentHeight);
    ExpectSights(first, {{"A100", 1, 350.0, 100.0, 25.0, std::nullopt, 1.5, ""}});

    // Line 2: the station block of S1 (84 east, 85 north, 86 height, 88 instrument height).
    // Line 4 alone sets the target height 1.800 for P2; P2 (zenith 300.5) is read in face II,
    // its remark is its code.
    const StationSetup& s1 = book.setups[1];
    EXPECT_EQ(s1.station, "S1");
    EXPECT_EQ(s1.line, 2u);
    ExpectValue(s1.east, 100.0, kLengthTol, "east");
    ExpectValue(s1.north, 200.0, kLengthTol, "north");
    ExpectValue(s1.height, 10.0, kLengthTol, "height");
    ExpectValue(s1.instrumentHeight, 1.55, kLengthTol, "instrument height");
    EXPECT_FALSE(s1.orientation);
    ExpectSights(s1, {{"P1", 3, 100.0, 99.5, 50.0, 49.998, 1.5, "12"},
                      {"P2", 5, 300.0, 300.5, 50.001, std::nullopt, 1.8, "MURO"}});

    // Lines 7 and 8: two station blocks in a row; S2 has no sight and is listed all the same.
    EXPECT_EQ(book.setups[2].station, "S2");
    EXPECT_EQ(book.setups[2].line, 7u);
    ExpectValue(book.setups[2].instrumentHeight, 1.6, kLengthTol, "S2 instrument height");
    EXPECT_TRUE(book.setups[2].sights.empty());

    // Line 8: S3 with the circle orientation set on board, 12.345 gon, kept. Line 9 holds 88 and
    // 87 inside a measurement block: no new set-up; its slope distance 0 is not measured. Line 10
    // has word 51, which is skipped.
    const StationSetup& s3 = book.setups[3];
    EXPECT_EQ(s3.station, "S3");
    EXPECT_EQ(s3.line, 8u);
    ExpectValue(s3.orientation, 12.345, kGonTol, "orientation");
    ExpectValue(s3.north, 400.0, kLengthTol, "north");
    ExpectSights(s3, {{"P1", 9, 150.0, 100.0, std::nullopt, std::nullopt, 1.3, ""},
                      {"P4", 10, 250.0, 101.0, std::nullopt, std::nullopt, 1.3, ""}});
    ExpectValue(s3.sights[0].instrumentHeight, 1.7, kLengthTol, "sight's instrument height");

    // Line 6: P3 has coordinates and no reading: a stored point, not a sight.
    ASSERT_EQ(book.storedPoints.size(), 1u);
    const StoredPoint& p3 = book.storedPoints[0];
    EXPECT_EQ(p3.point, "P3");
    EXPECT_EQ(p3.line, 6u);
    ExpectValue(p3.east, 150.0, kLengthTol, "stored east");
    ExpectValue(p3.north, 250.0, kLengthTol, "stored north");
    ExpectValue(p3.height, 12.0, kLengthTol, "stored height");
}

// The same blocks with every kind of line end, and all on one line, give the same book.
TEST(GsiFieldBook, LineEndsAndBlocksOnOneLine) {
    // The standalone target-height block (line 4) would join the block before it on one line,
    // so it is left out here.
    std::string crlf = FixtureBytes("gsi/setups-gsi8.gsi");
    const size_t standalone = crlf.find("87..10+00001800 \r\n");
    ASSERT_NE(standalone, std::string::npos);
    crlf.erase(standalone, std::string("87..10+00001800 \r\n").size());
    auto replaced = [&](const std::string& by) {
        std::string text;
        for (size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") == 0) {
                text += by;
                ++i;
            } else {
                text += crlf[i];
            }
        }
        return text;
    };
    const FieldBookFile reference = Gsi(crlf);
    const struct {
        const char* name;
        std::string bytes;
        size_t (*line)(size_t lineWithCrLf);
    } cases[] = {
        {"LF", replaced("\n"), [](size_t line) { return line; }},
        {"CR alone", replaced("\r"), [](size_t line) { return line; }},
        {"three CRs a block after one at the start, as some instruments write",
         "\r" + replaced("\r\r\r"), [](size_t line) { return 2 + 3 * (line - 1); }},
        {"everything on one line", replaced(" "), [](size_t) { return size_t{1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldBookFile file = Gsi(c.bytes);
        const FieldBook& a = file.Book();
        const FieldBook& b = reference.Book();
        ASSERT_EQ(a.setups.size(), b.setups.size());
        for (size_t i = 0; i < b.setups.size(); ++i) {
            EXPECT_EQ(a.setups[i].station, b.setups[i].station);
            EXPECT_EQ(a.setups[i].instrumentHeight, b.setups[i].instrumentHeight);
            ASSERT_EQ(a.setups[i].sights.size(), b.setups[i].sights.size());
            for (size_t j = 0; j < b.setups[i].sights.size(); ++j) {
                const Reading& x = a.setups[i].sights[j];
                const Reading& y = b.setups[i].sights[j];
                EXPECT_EQ(x.point, y.point);
                EXPECT_EQ(x.horizontal, y.horizontal);
                EXPECT_EQ(x.zenith, y.zenith);
                EXPECT_EQ(x.slopeDistance, y.slopeDistance);
                EXPECT_EQ(x.targetHeight, y.targetHeight);
                EXPECT_EQ(x.line, c.line(y.line));
            }
        }
        EXPECT_EQ(a.storedPoints.size(), b.storedPoints.size());
    }
}

// One word of each unit, worked out by hand.
TEST(GsiFieldBook, UnitsOfAnglesAndLengths) {
    constexpr double kFoot = 0.3048;
    const struct {
        const char* word;
        double expected;  // gon or metres
        bool angle;
    } cases[] = {
        {"21.102+12345678", 123.45678, true},                             // gon, 5 decimals
        {"21.103+09000000", 100.0, true},                                 // 90.00000 degrees
        {"21.104+09030300", (90 + 30 / 60.0 + 30 / 3600.0) / 0.9, true},  // 090 30' 30.0"
        {"21.104+00000015", 1.5 / 3600 / 0.9, true},                      // 1.5"
        {"21.105+16000000", 100.0, true},                                 // 1600 mil
        {"31..00+00012345", 12.345, false},                               // m, mm
        {"31..01+00012345", 12.345 * kFoot, false},                       // feet / 1000
        {"31..06+00123456", 12.3456, false},                              // m, 0.1 mm
        {"31..07+00123456", 12.3456 * kFoot, false},                      // feet / 10000
        {"31..08+01234567", 12.34567, false},                             // m, 0.01 mm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const FieldBookFile file = Gsi(std::string("110001+000000P1 ") + c.word + " \r\n");
        ASSERT_EQ(file.Book().setups.size(), 1u);
        ASSERT_EQ(file.Book().setups[0].sights.size(), 1u);
        const Reading& s = file.Book().setups[0].sights[0];
        const Recorded& value = c.angle ? s.horizontal : s.slopeDistance;
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, c.expected, 1e-9);
    }
    // GSI-16: the same units with 16 data characters; a sign before the data.
    const FieldBookFile file =
        Gsi("*110001+00000000000000P1 21.104+0000000035945599 33..00-0000000000001234 "
            "32...8+0000000001234567 \n");
    const Reading& s = file.Book().setups[0].sights[0];
    EXPECT_NEAR(*s.horizontal, (359 + 45 / 60.0 + 59.9 / 3600) / 0.9, kGonTol);
    EXPECT_NEAR(*s.heightDifference, -1.234, kLengthTol);
    EXPECT_NEAR(*s.horizontalDistance, 12.34567, kLengthTol);
}

// A word that cannot be read stops the reading with its line and its text.
TEST(GsiFieldBook, MalformedWordsNameTheLineAndTheWord) {
    const std::string good = "110001+000000P1 21.102+10000000 \r\n";
    const struct {
        const char* name;
        std::string word;
        std::string why;
    } cases[] = {
        {"a digit missing", "21.102+1234567", "parola incompleta"},
        {"a digit too many", "21.102+123456789", "parola troppo lunga"},
        {"GSI-16 data in a GSI-8 block", "21.102+0000000012345678", "parola troppo lunga"},
        {"a word index of letters", "2A.102+12345678", "indice di parola non valido"},
        {"no sign", "21.102*12345678", "segno non valido"},
        {"a letter in a number", "21.102+1234X678", "dati non numerici"},
        {"an angle unit that is none", "21.109+12345678", "unit\xE0 angolare non riconosciuta"},
        {"a length unit that is none", "31..09+00012345", "unit\xE0 di lunghezza non riconosciuta"},
        {"a length unit for an angle", "22.100+10000000", "unit\xE0 angolare non riconosciuta"},
        {"sixty minutes", "21.104+09060000", "minuti o secondi oltre 59"},
        {"sixty seconds", "21.104+09000600", "minuti o secondi oltre 59"},
        {"an angle past the circle", "21.102+45000000", "angolo oltre il cerchio"},
        {"a zenith of 400 gon", "22.102+40000000", "angolo oltre il cerchio"},
        {"a negative zenith", "22.102-00100000", "zenit fuori dal cerchio"},
        {"a negative distance", "31..00-00001000", "distanza negativa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = good + "110002+000000P2 " + c.word + " \r\n";
        auto held = std::make_unique<const std::string>(bytes);
        try {
            ReadGsiFieldBook(platform::SplitLineViews(*held));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), Fault::MalformedRecord);
            EXPECT_EQ(e.what(), "Riga 2 del libretto, parola '" + c.word + "': " + c.why + "!!");
        }
    }
    // Words of an unknown index are skipped unread, whatever their data.
    const FieldBookFile file = Gsi("110001+000000P1 51....+0017+000 21.102+10000000 \r\n");
    EXPECT_EQ(file.Book().setups.at(0).sights.size(), 1u);
    // A file without any line.
    try {
        ReadGsiFieldBook({});
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::EmptyFile);
    }
}

TEST(GsiFieldBook, CancellingGivesNoBook) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "110001+000000P1 21.102+10000000 \r\n";
    }
    auto held = std::make_unique<const std::string>(bytes);
    int calls = 0;
    EXPECT_FALSE(ReadGsiFieldBook(platform::SplitLineViews(*held), [&](double fraction) {
                     EXPECT_LE(fraction, 0.5);
                     return ++calls < 2;
                 }).has_value());
    EXPECT_EQ(calls, 2);
}

// The real books, against what reading them by hand gives (see their README).
TEST(GsiFieldBook, RealBooks) {
    const std::string dir = testsupport::RealFixturesDir();
    if (dir.empty()) {
        GTEST_SKIP() << "no shared fixtures";
    }
    // rilievo.gsi: GSI-8, CR alone, no station block: one set-up without a station; 23 sights
    // 100 to 122, one every three lines from line 2 (each block is followed by three CRs and the
    // file starts with one). 100 and 101 have no distance.
    {
        const FieldBookFile file = Gsi(platform::ReadFileBytes(dir + "/rilievo.gsi"));
        const FieldBook& book = file.Book();
        ASSERT_EQ(book.setups.size(), 1u);
        const StationSetup& setup = book.setups[0];
        EXPECT_EQ(setup.station, "");
        EXPECT_EQ(setup.line, 2u);
        EXPECT_FALSE(setup.instrumentHeight);
        ASSERT_EQ(setup.sights.size(), 23u);
        for (size_t i = 0; i < setup.sights.size(); ++i) {
            EXPECT_EQ(setup.sights[i].point, std::to_string(100 + i));
            EXPECT_EQ(setup.sights[i].line, 2 + 3 * i);
        }
        const std::vector<ExpectedSight> ends = {
            {"100", 2, 115.452, 98.853, std::nullopt, std::nullopt, std::nullopt, ""},
            {"101", 5, 0.0, 96.81, std::nullopt, std::nullopt, std::nullopt, ""},
            {"102", 8, 132.471, 103.782, 5.165, 5.156, std::nullopt, ""},
        };
        StationSetup head;
        head.sights.assign(setup.sights.begin(), setup.sights.begin() + 3);
        ExpectSights(head, ends);
        StationSetup tail;
        tail.sights.assign(setup.sights.end() - 1, setup.sights.end());
        ExpectSights(tail, {{"122", 68, 43.921, 103.541, 4.6, 4.593, std::nullopt, ""}});
        EXPECT_TRUE(book.storedPoints.empty());
    }
    // gurob.gsi: GSI-16, LF, sexagesimal degrees, an instrument height of 1.324 in every block
    // (the set-up's), 343 sights of 320 points: lines 120-142 repeat lines 97-119, and those 23
    // points come out of the reduction with two identical rounds.
    // 35 45' 10.0" = 39.72530864 gon; 91 17' 51.0" = 101.44166667 gon.
    {
        const FieldBookFile file = Gsi(platform::ReadFileBytes(dir + "/gurob.gsi"));
        const FieldBook& book = file.Book();
        ASSERT_EQ(book.setups.size(), 1u);
        const StationSetup& setup = book.setups[0];
        EXPECT_EQ(setup.station, "");
        ExpectValue(setup.instrumentHeight, 1.324, kLengthTol, "instrument height");
        ASSERT_EQ(setup.sights.size(), 343u);
        std::set<std::string_view> names;
        for (const Reading& s : setup.sights) {
            names.insert(s.point);
        }
        EXPECT_EQ(names.size(), 320u);
        StationSetup ends;
        ends.sights = {setup.sights.front(), setup.sights[96], setup.sights[119],
                       setup.sights.back()};
        ExpectSights(
            ends,
            {
                {"GDEM5415", 1, 39.7253086420, 101.4416666667, 13.825, std::nullopt, 1.3, ""},
                {"GDEM5511", 97, 95.9725308642, 105.4265432099, 29.955, std::nullopt, 1.3, ""},
                {"GDEM5511", 120, 95.9725308642, 105.4265432099, 29.955, std::nullopt, 1.3, ""},
                {"GDEM5829", 343, 301.0552469136, 100.0132716049, 375.995, std::nullopt, 1.5, ""},
            });
        const ReducedSetup reduced = ReduceSetup(setup);
        EXPECT_EQ(reduced.points.size(), 320u);
        size_t twice = 0;
        for (const ReducedPoint& p : reduced.points) {
            if (p.rounds == 2) {
                ++twice;
                EXPECT_EQ(*p.spreadHorizontalCc, 0) << p.point;
            }
        }
        EXPECT_EQ(twice, 23u);
        EXPECT_EQ(reduced.flagged, 0u);
    }
}

}  // namespace
}  // namespace ortix
