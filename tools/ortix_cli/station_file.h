#pragma once

// The known-points file the provisional-coordinate commands work on: loaded as "Carica punti
// noti" loads it, and its station line updated as "Trasferisci" and "Salva punti noti" would
// leave it.

#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <string>
#include <string_view>

namespace ortix::cli {

struct StationFile {
    StationInput station;
    platform::TextGrid knownPoints;
};

// Throws platform::FileError and SurveyError Fault::EmptyFile, as LoadKnownPoints does.
StationFile LoadStationFile(const std::string& path);

// Writes north and east into line 1 of the file as its provisional coordinates
// (WithStationCoordinates), atomically: every other byte stays, and a failed write leaves the
// file as it was. Throws platform::FileError.
void UpdateStationCoordinates(const std::string& path, std::string_view north,
                              std::string_view east);

// A point named on the command line (UTF-8) as the file holds names (Windows-1252).
std::string PointNameFromArgument(std::string_view utf8);

}  // namespace ortix::cli
