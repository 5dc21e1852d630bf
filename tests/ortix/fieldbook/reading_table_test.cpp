// The readings table of a reduced set-up: points read once in face I as their book wrote them,
// every other point with the reduction's decimals.

#include "ortix/fieldbook/reading_table.h"

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/pregeo_field_book.h"
#include "ortix/fieldbook/sdr_field_book.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "tests/ortix/fieldbook/book_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace ortix {
namespace {

using testsupport::DataRows;
using testsupport::FixtureBytes;
using testsupport::ReadBook;
using testsupport::Rows;

Rows TableOf(const StationSetup& setup) {
    platform::TextGrid readings = NewReadingTable();
    EXPECT_TRUE(FillReadingTable(setup, ReduceSetup(setup), readings));
    EXPECT_EQ(testsupport::TitleRow(readings),
              std::vector<std::string>(kReadingTitles.begin(), kReadingTitles.end()));
    return DataRows(readings);
}

// The values of reduction_test.cpp's set-ups written out; reduced distances are the mean slope
// distance x sin(mean zenith): 120.001 x sin(99.5 gon) = 119.99730, 250.001 x sin(101.2 gon) =
// 249.95659, 80 x sin(98.8 gon) = 79.98579; 120 x sin(99 gon) = 119.98520, 60 x sin(100.5 gon)
// = 59.99815, 40 x sin(102 gon) = 39.98026.
TEST(FillReadingTable, PointsOfSeveralReadingsWithFixedDecimals) {
    const FieldBookFile file = ReadBook(ReadSdrFieldBook, FixtureBytes("sdr/faces-rounds-33.sdr"));
    EXPECT_EQ(TableOf(file.Book().setups[0]),
              (Rows{
                  {"R", "10.00000", "99.50000", "120.0010", "119.9973", "riferimento", "1.600"},
                  {"A", "85.25020", "101.20000", "250.0010", "249.9566", "", "1.600"},
                  {"B", "350.70000", "98.80000", "80.0000", "79.9858", "", "1.600"},
              }));
    // D, read once but in face II, is turned to face I and written as a reduced point.
    EXPECT_EQ(TableOf(file.Book().setups[1]),
              (Rows{
                  {"R", "250.00000", "99.00000", "120.0000", "119.9852", "", "1.300"},
                  {"C", "300.00000", "100.50000", "60.0000", "59.9981", "", "1.300"},
                  {"E", "150.00000", "100.00000", "30.0000", "30.0000", "", "1.300"},
                  {"D", "20.00100", "102.00000", "40.0000", "39.9803", "", "1.300"},
              }));
}

TEST(FillReadingTable, PointsReadOnceKeepTheirBooksTexts) {
    // SDR in gon: A and C keep the texts of the file, the reduced distance in "0.000". B, read
    // twice in face I, has two rounds; round 2 has no reference A and goes through B itself, so
    // B keeps its first direction and the mean distance 10.001.
    const std::string sdr =
        "00NMSDR33 V04-04.34    12-Mar-24 09:41  211111\r\n"
        "09F1S1              A               25.50           100.0000        12.3456         "
        "pillar          \r\n"
        "09F1S1              B               10.000          100.00          100.4           \r\n"
        "09F1S1              B               10.002          100.00          100.6           \r\n"
        "09F1S1              C                               99.5            300             \r\n";
    EXPECT_EQ(TableOf(ReadBook(ReadSdrFieldBook, sdr).Book().setups.at(0)),
              (Rows{
                  {"A", "12.3456", "100.0000", "25.50", "25.500", "pillar", ""},
                  {"B", "100.40000", "100.00000", "10.0010", "10.0010", "", ""},
                  {"C", "300", "99.5", "0.00", "0.000", "", ""},
              }));

    // Pregeo: the short form copies its distance and writes zenith "100.0000"; the long form
    // copies its texts (40 x sin(95 gon) = 39.87666). Read twice, the short form has no zenith
    // and no slope distance, and its reduced distance is the mean horizontal distance.
    const std::string pregeo =
        "1|S1|1.50|\r\n2|A|10.5|30.20|\r\n2|B|20.5|95.0|40.00|1.6|spigolo|\r\n"
        "2|C|30.5|12.00|\r\n2|C|30.5|12.01|\r\n";
    EXPECT_EQ(TableOf(ReadBook(ReadPregeoFieldBook, pregeo).Book().setups.at(0)),
              (Rows{
                  {"A", "10.5", "100.0000", "30.20", "30.20", "", ""},
                  {"B", "20.5", "95.0", "40.00", "39.877", "spigolo", "1.600"},
                  {"C", "30.50000", "", "0.0000", "12.0050", "", ""},
              }));

    // GSI holds numbers only: every point with the reduction's decimals; the horizontal distance
    // when the book has one, slope x sin(zenith) otherwise (5.165 x sin(103.782 gon) = 5.15589),
    // and "0.0000" without a distance (not observed).
    const std::string gsi =
        "110001+00000100 21.102+11545200 22.102+09885300 31..00+00000000 32..00+00000000 \r\n"
        "110002+00000102 21.102+13247100 22.102+10378200 31..00+00005165 32..00+00005156 \r\n"
        "110003+00000103 21.102+13603500 22.102+10378200 31..00+00005165 \r\n";
    EXPECT_EQ(TableOf(ReadBook(ReadGsiFieldBook, gsi).Book().setups.at(0)),
              (Rows{
                  {"100", "115.45200", "98.85300", "0.0000", "0.0000", "", ""},
                  {"102", "132.47100", "103.78200", "5.1650", "5.1560", "", ""},
                  {"103", "136.03500", "103.78200", "5.1650", "5.1559", "", ""},
              }));
}

TEST(FillReadingTable, ATableWithTooFewColumnsIsRefusedUnchanged) {
    const FieldBookFile file = ReadBook(ReadGsiFieldBook, "110001+00000100 21.102+11545200 \r\n");
    const StationSetup& setup = file.Book().setups.at(0);
    platform::TextGrid sixColumns(6, 2);
    sixColumns.SetCell(0, 1, "old");
    EXPECT_THROW(FillReadingTable(setup, ReduceSetup(setup), sixColumns), platform::ListIndexError);
    EXPECT_EQ(sixColumns.Cell(0, 1), "old");

    // A cancelled fill leaves the table as it was.
    std::string many;
    for (int i = 0; i < 10000; ++i) {
        many += "110001+" + std::string(8 - std::to_string(i).size(), '0') + std::to_string(i) +
                " 21.102+11545200 \r\n";
    }
    const FieldBookFile big = ReadBook(ReadGsiFieldBook, many);
    platform::TextGrid readings = NewReadingTable();
    readings.SetCell(0, 1, "old");
    EXPECT_FALSE(FillReadingTable(big.Book().setups.at(0), ReduceSetup(big.Book().setups.at(0)),
                                  readings, [](double fraction) { return fraction < 0.5; }));
    EXPECT_EQ(readings.RowCount(), 2);
    EXPECT_EQ(readings.Cell(0, 1), "old");
}

}  // namespace
}  // namespace ortix
