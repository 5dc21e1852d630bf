// Field books of every format with the transfer to known points: the first byte chooses SDR,
// Pregeo or GSI and its upper bits a set-up number, the first line names the station, the rest is
// the file; a coordinate list made of the same bytes pairs with the readings.

#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/transfer.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"

#include <cstdlib>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    static constexpr const char* kExtensions[] = {".sdr", ".dat", ".gsi"};
    const unsigned choice = in.Byte();
    const char* extension = kExtensions[choice % 3];
    const int setup = static_cast<int>(choice / 64);
    const std::string station = in.Line();
    const std::string_view book = in.Rest();
    platform::TextGrid readings = ortix::NewReadingTable();
    try {
        ortix::ReadFieldBook(book, extension, station, readings, {}, setup);
    } catch (const platform::Error&) {
        return 0;
    }
    if (readings.ColCount() != ortix::ReadingColumn::kCount || readings.RowCount() < 1) {
        std::abort();
    }
    platform::TextGrid coordinates = ortix::NewCoordinateTable();
    ortix::ReadCoordinates(book, coordinates);
    platform::TextGrid knownPoints = ortix::NewKnownPointTable();
    try {
        ortix::TransferToKnownPoints(coordinates, readings, knownPoints);
    } catch (const platform::Error&) {
        return 0;
    }
    // After a shift no direction reads 0.
    const double shift = ortix::DirectionShift(knownPoints);
    if (shift != 0) {
        ortix::ShiftDirections(knownPoints, shift);
        if (!ortix::ZeroDirections(knownPoints).empty()) {
            std::abort();
        }
    }
    return 0;
}
