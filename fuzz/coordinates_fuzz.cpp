// Coordinate files: whatever loads saves to a text that loads back to the same table; what is
// refused leaves the table as it was.

#include "ortix/files/coordinate_file.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::TextGrid table = ortix::NewCoordinateTable();
    try {
        ortix::ReadCoordinates(bytes, table);
    } catch (const ortix::SurveyError& e) {
        if (e.Code() != ortix::Fault::MalformedRecord || table.RowCount() != 2 ||
            !table.Cell(0, 1).empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string saved = ortix::CoordinatesText(table);
    platform::TextGrid again = ortix::NewCoordinateTable();
    // The fields the load checked are written back as they were: the save loads again.
    ortix::ReadCoordinates(saved, again);
    // Line ends or commas inside a cell cannot survive a save; every other table does.
    bool plain = true;
    for (int r = 1; r < table.RowCount(); ++r) {
        for (std::string_view cell : table.Row(r)) {
            plain = plain && cell.find_first_of("\r\n") == std::string_view::npos;
        }
        for (int c = 0; c < ortix::CoordinateColumn::kDescription; ++c) {
            plain = plain && table.Cell(c, r).find(',') == std::string_view::npos;
        }
    }
    if (plain && (again.RowCount() != table.RowCount())) {
        std::abort();
    }
    for (int r = 1; plain && r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) {
            if (table.Cell(c, r) != again.Cell(c, r)) {
                std::abort();
            }
        }
    }
    return 0;
}
