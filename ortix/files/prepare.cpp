/*
 * Builds the known points of one station from a field book and a coordinate file, then can save
 * them as a known-points file. PrepareKnownPoints checks the request first: the station's name,
 * any provisional coordinates given, and the field book's extension. It then loads the readings
 * and the coordinates, pairs them into the known-points table, counts the readings left without
 * coordinates, and can shift zero directions. `reading` holds the path being read, so a throw
 * leaves the failing file for the caller.
 */
#include "ortix/files/prepare.h"

#include "ortix/files/coordinate_file.h"
#include "ortix/files/field_book.h"
#include "ortix/files/formats.h"
#include "ortix/files/transfer.h"
#include "ortix/model/errors.h"
#include "ortix/model/names.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace ortix {

std::string NoReadingsMessage(std::string_view station, std::string_view fieldBookPath) {
    return "La stazione " + std::string(station) + " non ha letture nel libretto " +
           std::string(fieldBookPath) + "!!";
}

std::string NoPairsMessage(std::string_view station, std::string_view coordinatesPath) {
    return "Nessun punto letto dalla stazione " + std::string(station) + " ha coordinate in " +
           std::string(coordinatesPath) + "!!";
}

PreparedKnownPoints PrepareKnownPoints(const PrepareRequest& request, std::string* failingFile) {
    // When no `failingFile` is given, `reading` refers to this local, so later steps can write the
    // path without checking for null.
    std::string unused;
    std::string& reading = failingFile != nullptr ? *failingFile : unused;
    reading.clear();
    const StationInput& station = request.station;
    RequireStationName(station.name);
    CheckStationName(station.name);
    // The provisional coordinates are checked now rather than by the adjustment of the file.
    for (const std::string* coordinate : {&station.north, &station.east}) {
        // Empty coordinates are allowed; StrToFloat is called only so that a text that is not a
        // number throws now, and its value is discarded.
        if (!coordinate->empty()) {
            platform::StrToFloat(*coordinate);
        }
    }
    const std::string_view extension = FileExtension(request.fieldBookPath);
    if (FindFormat(FileKind::FieldBook, extension) == nullptr) {
        throw SurveyError(Fault::UnknownFormat, FieldBookExtensionMessage(extension));
    }

    PreparedKnownPoints prepared;
    prepared.station = station;
    prepared.knownPoints = NewKnownPointTable();
    platform::TextGrid readings = NewReadingTable();
    // Set before the load, so an exception from LoadFieldBook leaves this path in `failingFile`.
    reading = request.fieldBookPath;
    LoadFieldBook(request.fieldBookPath, station.name, readings, {}, request.setup);
    // RowCount includes the title row; a table with only that row has 0 readings.
    prepared.readings = readings.RowCount() - 1;
    if (prepared.readings == 0) {
        throw SurveyError(Fault::NoReadings,
                          NoReadingsMessage(station.name, request.fieldBookPath));
    }

    platform::TextGrid coordinates = NewCoordinateTable();
    reading = request.coordinatesPath;
    LoadCoordinates(request.coordinatesPath, coordinates);
    prepared.coordinates = coordinates.RowCount() - 1;
    if (!TransferToKnownPoints(coordinates, readings, prepared.knownPoints) ||
        prepared.knownPoints.RowCount() < 2) {
        throw SurveyError(Fault::NoPairs, NoPairsMessage(station.name, request.coordinatesPath));
    }

    // Names of the points with coordinates; each reading whose point is not among them adds one to
    // unpairedReadings, so a name read twice counts twice.
    std::unordered_set<std::string_view> located;
    for (int r = 1; r < coordinates.RowCount(); ++r) {
        located.insert(coordinates.Cell(CoordinateColumn::kPoint, r));
    }
    for (int r = 1; r < readings.RowCount(); ++r) {
        prepared.unpairedReadings +=
            located.contains(readings.Cell(ReadingColumn::kPoint, r)) ? 0 : 1;
    }
    for (const int row : ZeroDirections(prepared.knownPoints)) {
        prepared.zeroDirections.emplace_back(
            prepared.knownPoints.Cell(KnownPointColumn::kName, row));
    }
    // With no zero direction, or no request for a shift, directionShift stays 0 and the table is
    // untouched.
    if (request.shiftZeroDirections && !prepared.zeroDirections.empty()) {
        prepared.directionShift = DirectionShift(prepared.knownPoints);
        ShiftDirections(prepared.knownPoints, prepared.directionShift);
    }
    // Cleared on success, so `failingFile` is empty unless a step threw.
    reading.clear();
    return prepared;
}

PreparedKnownPoints PrepareKnownPointsFile(const PrepareRequest& request,
                                           const std::string& outputPath) {
    PreparedKnownPoints prepared = PrepareKnownPoints(request);
    SaveKnownPoints(outputPath, prepared.station, prepared.knownPoints);
    return prepared;
}

}  // namespace ortix
