#include "ortix/files/prepare.h"

#include "ortix/adjustment/adjustment.h"
#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/model/errors.h"
#include "ortix/model/program_texts.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/ortix/files/grid_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace ortix {
namespace {

using testsupport::DataRows;
using testsupport::Rows;

const std::string kFieldBook = testsupport::TestDataFile("sdr/resection-33.sdr");
const std::string kCoordinates = testsupport::TestDataFile("asp/resection.asp");

TEST(PrepareKnownPointsFile, WritesTheFileThatAdjusts) {
    testsupport::TempDir dir;
    const std::string out = dir.File("P.not");
    const PreparedKnownPoints prepared =
        PrepareKnownPointsFile({kFieldBook, kCoordinates, {"P", "5000.5", "2999.6"}}, out);
    // Six readings of five points: A, the first point, is read twice in face I, two rounds
    // reduced through A itself, so its direction is that of its first reading; its side is the
    // mean slope distance 100.0435 x sin(98.1234 gon) = 100.00004.
    EXPECT_EQ(prepared.readings, 5);
    EXPECT_EQ(prepared.coordinates, 5);
    EXPECT_EQ(prepared.unpairedReadings, 1);  // E has no coordinates
    EXPECT_EQ(testsupport::ReadBytes(out),
              "P,5000.5,2999.6\r\n"
              "D,5030.000,2880.000,292.1380,0.00,123.694\r\n"
              "B,5000.000,3200.000,76.5425,0.00,200.000\r\n"
              "A,5100.000,3000.000,376.54450,0.00,100.0000\r\n"
              "C,4850.000,3000.000,176.5438,0.00,150.000\r\n");

    // The file loads and adjusts to the station's true place, north 5000 and east 3000.
    StationInput station;
    platform::TextGrid knownPoints = NewKnownPointTable();
    LoadKnownPoints(out, station, knownPoints);
    AdjustmentTexts display = NewAdjustmentTexts();
    RunAdjustment(knownPoints, {"", station.north, station.east}, display);
    constexpr double kPositionTol = 0.005;
    EXPECT_NEAR(platform::StrToFloat(display.north), 5000.0, kPositionTol);
    EXPECT_NEAR(platform::StrToFloat(display.east), 3000.0, kPositionTol);

    // Without provisional coordinates their fields stay empty.
    PrepareKnownPointsFile({kFieldBook, kCoordinates, {"P", "", ""}}, out);
    EXPECT_TRUE(testsupport::ReadBytes(out).starts_with("P,,\r\nD,"));
}

TEST(PrepareKnownPointsFile, ErrorsWriteNothing) {
    testsupport::TempDir dir;
    const std::string otherNames = dir.File("other.asp");
    testsupport::WriteBytes(otherNames, "X,1,2,3,\r\nY,4,5,6,\r\n");
    const std::string empty = dir.File("empty.asp");
    testsupport::WriteBytes(empty, "");
    const std::string text = dir.File("book.txt");
    testsupport::WriteBytes(text, "1|P|\r\n2|A|1|2|\r\n");
    const std::string missing = dir.File("missing.sdr");
    struct Case {
        const char* name;
        PrepareRequest request;
        std::string message;
    };
    const Case cases[] = {
        {"empty station",
         {kFieldBook, kCoordinates, {"", "1", "2"}},
         "Inserisci il nome della Stazione!!"},
        {"a station name with a comma",
         {kFieldBook, kCoordinates, {"1,0", "", ""}},
         "Il nome della stazione '1,0' contiene una virgola: i file di punti noti e di "
         "coordinate separano i campi con la virgola e lo rileggerebbero diviso in due. Togli la "
         "virgola dal nome!!"},
        {"provisional north with a comma",
         {kFieldBook, kCoordinates, {"P", "5000,5", "2999.6"}},
         "'5000,5' is not a valid floating point value"},
        {"field book of another kind",
         {text, kCoordinates, {"P", "", ""}},
         "Libretto non riconosciuto (.txt): le estensioni sono .sdr, .dat e .gsi!!"},
        {"missing field book",
         {missing, kCoordinates, {"P", "", ""}},
         "Cannot open file " + missing},
        {"station not in the field book",
         {kFieldBook, kCoordinates, {"Z", "", ""}},
         "La stazione Z non ha letture nel libretto " + kFieldBook + "!!"},
        {"no reading has coordinates",
         {kFieldBook, otherNames, {"P", "", ""}},
         "Nessun punto letto dalla stazione P ha coordinate in " + otherNames + "!!"},
        {"empty coordinate file",
         {kFieldBook, empty, {"P", "", ""}},
         "Nessun punto letto dalla stazione P ha coordinate in " + empty + "!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir.File("out.not");
        try {
            PrepareKnownPointsFile(c.request, out);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_FALSE(testsupport::FileExists(out));
    }

    // A station set up twice needs its set-up chosen; one that is not the station's is refused.
    const std::string twice = testsupport::TestDataFile("sdr/faces-rounds-33.sdr");
    const struct {
        const char* name;
        int setup;
        Fault fault;
    } setups[] = {
        {"no set-up chosen", 0, Fault::SeveralSetups},
        {"a set-up the book does not have", 3, Fault::NoSuchSetup},
    };
    for (const auto& c : setups) {
        SCOPED_TRACE(c.name);
        PrepareRequest request{twice, kCoordinates, {"S1", "", ""}};
        request.setup = c.setup;
        std::string failing;
        try {
            PrepareKnownPoints(request, &failing);
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.fault);
        }
        EXPECT_EQ(failing, twice);
    }

    const std::string unwritable = dir.File("nowhere/P.not");
    EXPECT_THROW(PrepareKnownPointsFile({kFieldBook, kCoordinates, {"P", "", ""}}, unwritable),
                 platform::FileError);
}

// The reduced set-up is what the known points are made of: set-up 2 of faces-rounds-33.sdr (see
// tests/ortix/fieldbook/reduction_test.cpp), each point read in both faces; and a GSI book.
TEST(PrepareKnownPoints, UsesTheChosenSetupReduced) {
    testsupport::TempDir dir;
    const std::string coordinates = dir.File("punti.asp");
    testsupport::WriteBytes(coordinates,
                            "R,2000,1100,0,\r\nC,1940,1000,0,\r\nD,2000,1040,0,\r\n"
                            "P1,2000,1050,0,\r\nP2,2000,950,0,\r\n");
    PrepareRequest request{
        testsupport::TestDataFile("sdr/faces-rounds-33.sdr"), coordinates, {"S1", "", ""}};
    request.setup = 2;
    const PreparedKnownPoints sdr = PrepareKnownPoints(request);
    EXPECT_EQ(sdr.readings, 4);          // R, C, E, D from seven readings
    EXPECT_EQ(sdr.unpairedReadings, 1);  // E
    // Sides: 120 x sin(99 gon) = 119.98520, 60 x sin(100.5 gon) = 59.99815, 40 x sin(102 gon)
    // = 39.98026; D is read in face II only: 220.0010 - 200.
    EXPECT_EQ(DataRows(sdr.knownPoints),
              (Rows{{"R", "1100", "2000", "250.00000", "0.00", "119.9852"},
                    {"C", "1000", "1940", "300.00000", "0.00", "59.9981"},
                    {"D", "1040", "2000", "20.00100", "0.00", "39.9803"}}));

    // GSI: station S1 of setups-gsi8.gsi, P1 with its horizontal distance, P2 in face II only
    // (Hz 300 - 200, V 400 - 300.5, 50.001 x sin(99.5 gon) = 49.99946).
    request.fieldBookPath = testsupport::TestDataFile("gsi/setups-gsi8.gsi");
    request.setup = 0;
    const PreparedKnownPoints gsi = PrepareKnownPoints(request);
    EXPECT_EQ(DataRows(gsi.knownPoints),
              (Rows{{"P1", "1050", "2000", "100.00000", "0.00", "49.9980"},
                    {"P2", "950", "2000", "100.00000", "0.00", "49.9995"}}));
}

}  // namespace
}  // namespace ortix
