// Field books written by real instruments, read from the shared fixtures folder when it is there.
// Expected readings come from reading the records by hand: the fields at their fixed positions,
// degrees x 400 / 360 for gon, the reduced distance from the slope distance and the zenith in
// degrees with the standard sine, and the target height of the last "03" record before.

#include "ortix/files/field_book.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/textfile.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ortix {
namespace {

using platform::TextGrid;
using testsupport::DataRows;
using testsupport::Rows;

TEST(RealFieldBooks, SdrFilesGiveTheReadingsOfEachStation) {
    const std::string dir = testsupport::RealFixturesDir();
    if (dir.empty()) {
        GTEST_SKIP() << testsupport::RealFixturesMissing();
    }
    using Row = std::vector<std::string>;
    struct Case {
        const char* file;
        const char* station;
        int setup;
        int readings;
        Row first;
        Row last;
    };
    const Case cases[] = {
        // Degrees, CR LF, right-justified names; the backsight to KRYSHA has no distance; the
        // target height is 0.
        {"sdr33-degrees-crlf.sdr",
         "STLEV",
         0,
         14,
         {"KRYSHA", "223.64074074", "89.18765432", "0.00", "0.000", "", "0.000"},
         {"0016", "239.90000000", "132.81450618", "81.15800000", "70.613", "", "0.000"}},
        // A lone STX line before the header, LF line ends; fifteen angle-only sights, then two
        // with distances (named 1011 and 1012 by the fixed positions of the record).
        {"sdr33-stx-lf.sdr",
         "202",
         0,
         17,
         {"11", "321.59814814", "112.66975309", "0.00", "0.000", "", "0.000"},
         {"1012", "312.25123457", "96.97438271", "11.775", "11.762", "", "0.000"}},
        // SDR20 in degrees, target height 1.474 throughout; station 0001 is set up twice (set-ups
        // 1 and 3, lines 10 and 74), with 27 and 8 readings. 334.758333 deg = 371.95370333 gon,
        // 90.5083333 deg = 100.56481478 gon; 214.577777 deg = 238.41975222 gon, 89.7611111 deg =
        // 99.73456789 gon, 153.53 x sin(89.7611111 deg) = 153.52867.
        {"sdr20-degrees.sdr",
         "0001",
         1,
         27,
         {"9999", "135.39506111", "100.30555556", "28.9500000", "28.950", "", "1.474"},
         {"1027", "371.95370333", "100.56481478", "0.00", "0.000", "", "1.474"}},
        {"sdr20-degrees.sdr",
         "0001",
         3,
         8,
         {"0002", "238.41975222", "99.73456789", "153.530000", "153.529", "", "1.474"},
         {"1059", "58.28086411", "99.96604933", "0.00", "0.000", "", "1.474"}},
        {"sdr20-degrees.sdr",
         "0002",
         0,
         26,
         {"0001", "116.63888889", "100.40123456", "153.550000", "153.547", "", "1.474"},
         {"1052", "101.57716044", "100.48765422", "0.00", "0.000", "MAYBE", "1.474"}},
        {"sdr20-degrees.sdr",
         "0003",
         0,
         10,
         {"0001", "81.99691356", "99.61728389", "168.650000", "168.647", "", "1.474"},
         {"1068", "278.34567889", "99.99382711", "0.00", "0.000", "", "1.474"}},
        {"sdr20-degrees.sdr",
         "0004",
         0,
         8,
         {"0003", "343.83641889", "99.81481478", "139.970000", "139.969", "", "1.474"},
         {"1075", "127.49074000", "99.82098756", "0.00", "0.000", "", "1.474"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.station);
        TextGrid readings = NewReadingTable();
        ASSERT_TRUE(LoadFieldBook(dir + "/" + c.file, c.station, readings, {}, c.setup));
        const Rows rows = DataRows(readings);
        ASSERT_EQ(static_cast<int>(rows.size()), c.readings);
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
    }
    // Station 0001 without a set-up number: its two set-ups are never merged.
    TextGrid readings = NewReadingTable();
    try {
        LoadFieldBook(dir + "/sdr20-degrees.sdr", "0001", readings);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::SeveralSetups);
    }
}

// The excerpts hold whole field books between "----8<----" lines, among notes about them.
TEST(RealFieldBooks, PregeoExcerptsGiveTheTotalStationReadings) {
    const std::string dir = testsupport::RealFixturesDir();
    if (dir.empty()) {
        GTEST_SKIP() << testsupport::RealFixturesMissing();
    }
    const std::string text = platform::ReadFileBytes(dir + "/pregeo-excerpts.txt");
    std::vector<std::string> books;
    bool inBook = false;
    for (std::string_view line : platform::SplitLineViews(text)) {
        if (line.starts_with("----8<----")) {
            inBook = !inBook;
            if (inBook) {
                books.emplace_back();
            }
        } else if (inBook) {
            books.back() += std::string(line) + "\r\n";
        }
    }
    ASSERT_EQ(books.size(), 3u);

    // Book 0: GPS rows at base 1000, then station 100 with two long total-station rows, target
    // height 1.532. 60.592 x sin(75.3981 gon) = 56.124; 54.768 x sin(68.3186 gon) = 48.125.
    // Book 1: GPS only. Book 2: station 100 with two long rows with a note, target heights 3.600
    // and 5.00; 24.686 x sin(97.4713 gon) = 24.667.
    const Rows expected[] = {
        {{"1200", "84.3936", "75.3981", "60.592", "56.124", "", "1.532"},
         {"1100", "42.8786", "68.3186", "54.768", "48.125", "", "1.532"}},
        {},
        {{"101", "323.5725", "100.2380", "38.944", "38.944", "SPIG.FABBR.", "3.600"},
         {"102", "359.7077", "97.4713", "24.686", "24.667", "SPIG.FABBR.", "5.000"}},
    };
    for (size_t i = 0; i < books.size(); ++i) {
        SCOPED_TRACE("book " + std::to_string(i));
        TextGrid readings = NewReadingTable();
        ASSERT_TRUE(ReadFieldBook(books[i], ".dat", "100", readings));
        EXPECT_EQ(DataRows(readings), expected[i]);
        ASSERT_TRUE(ReadFieldBook(books[i], ".dat", "1000", readings));
        EXPECT_EQ(DataRows(readings), Rows{});
    }

    // The whole file, notes included, reads without error: station 100 has three set-ups there
    // (2, 3 and 4 after the GPS base 1000), two of them with readings, which are never merged.
    TextGrid readings = NewReadingTable();
    try {
        ReadFieldBook(text, ".dat", "100", readings);
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::SeveralSetups);
    }
    ASSERT_TRUE(ReadFieldBook(text, ".dat", "100", readings, {}, 2));
    EXPECT_EQ(DataRows(readings), expected[0]);
    ASSERT_TRUE(ReadFieldBook(text, ".dat", "100", readings, {}, 4));
    EXPECT_EQ(DataRows(readings), expected[2]);
}

// A missing folder of real field books skips a developer's run with the reason, and fails a run
// under CI, where the folder is always laid beside the project.
TEST(RealFieldBooks, AMissingFolderFailsUnderCiAndSkipsElsewhere) {
    struct Env {
        const char* name;
        std::string old;
        bool had;
        explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
            if (had) {
                old = std::getenv(n);
            }
        }
        ~Env() {
            if (had) {
                ::setenv(name, old.c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    };
    const Env fixtures("ORTIX_SHARED_FIXTURES");
    const Env ci("CI");
    testsupport::TempDir tmp;
    const std::string missing = tmp.File("no-such-folder");
    ::setenv("ORTIX_SHARED_FIXTURES", missing.c_str(), 1);

    const struct {
        const char* ci;  // nullptr: not set
        bool fails;
    } cases[] = {{nullptr, false}, {"false", false}, {"true", true}, {"TRUE", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ci == nullptr ? "CI unset" : c.ci);
        if (c.ci == nullptr) {
            ::unsetenv("CI");
        } else {
            ::setenv("CI", c.ci, 1);
        }
        if (c.fails) {
            EXPECT_NONFATAL_FAILURE(EXPECT_EQ(testsupport::RealFixturesDir(), ""), missing);
        } else {
            EXPECT_EQ(testsupport::RealFixturesDir(), "");
        }
        EXPECT_NE(testsupport::RealFixturesMissing().find(missing), std::string::npos);
    }
    // A folder that is there is the answer, CI or not.
    ::setenv("ORTIX_SHARED_FIXTURES", tmp.Path().c_str(), 1);
    EXPECT_EQ(testsupport::RealFixturesDir(), tmp.Path());
}

}  // namespace
}  // namespace ortix
