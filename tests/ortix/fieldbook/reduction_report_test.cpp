// The report "Riduzione del libretto" of faces-rounds-33.sdr, whose values reduction_test.cpp
// derives by hand: the files under tests/data/fieldbook were checked against that derivation.

#include "ortix/fieldbook/reduction_report.h"

#include "ortix/fieldbook/sdr_field_book.h"
#include "platform/errors.h"
#include "tests/ortix/fieldbook/book_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace ortix {
namespace {

using testsupport::FixtureBytes;
using testsupport::ReadBook;

TEST(ReductionReport, TheReportOfEachSetup) {
    const FieldBookFile file = ReadBook(ReadSdrFieldBook, FixtureBytes("sdr/faces-rounds-33.sdr"));
    const char* const golden[] = {"fieldbook/riduzione-1.txt", "fieldbook/riduzione-2.txt"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(golden[i]);
        const StationSetup& setup = file.Book().setups[i];
        const ReducedSetup reduced = ReduceSetup(setup);
        const std::string report =
            ReductionReport("faces-rounds-33.sdr", SetupNumber(i), setup, reduced);
        EXPECT_EQ(report, FixtureBytes(golden[i]));

        testsupport::TempDir dir;
        WriteReductionReport(dir.File("r.txt"), "faces-rounds-33.sdr", SetupNumber(i), setup,
                             reduced);
        EXPECT_EQ(testsupport::ReadBytes(dir.File("r.txt")), report);
    }
}

TEST(ReductionReport, LinesOfASetupWithoutStationOrPairs) {
    StationSetup setup;
    Reading r;
    r.point = "P1";
    r.horizontal = 12.5;
    r.line = 3;
    setup.sights.push_back(r);
    const std::vector<std::string> lines = ReductionReportLines("", 1, setup, ReduceSetup(setup));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Riduzione del libretto");
    EXPECT_EQ(lines[2], "Stazionamento : 1");  // no book name, no line for it
    EXPECT_EQ(lines[3], "Stazione : (senza nome)");
    EXPECT_EQ(lines[4], "Altezza strumentale (m) : non registrata");
    EXPECT_EQ(lines[lines.size() - 2], "Collimazione media c : nessuna coppia di facce");
    EXPECT_EQ(lines.back(), "Errore d'indice medio i : nessuna coppia di facce");
    // The reading row: the point padded to 12, then the line, the face and the round.
    const std::string row = lines[lines.size() - 5];
    EXPECT_EQ(row.substr(0, 25), "P1          \t    3\t     I");
}

TEST(ReductionReport, AFileThatCannotBeWrittenIsAnError) {
    testsupport::TempDir dir;
    const StationSetup setup;
    EXPECT_THROW(WriteReductionReport(dir.File("nowhere/r.txt"), "", 1, setup, ReduceSetup(setup)),
                 platform::FileError);
}

}  // namespace
}  // namespace ortix
