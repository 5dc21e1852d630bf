/*
 * Loads a known-points file into a StationFile, rewrites its station line with new coordinates,
 * and converts command-line point names to the file's code page.
 */
#include "tools/ortix_cli/station_file.h"

#include "ortix/files/known_points_file.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

namespace ortix::cli {

StationFile LoadStationFile(const std::string& path) {
    StationFile file{{}, NewKnownPointTable()};
    LoadKnownPoints(path, file.station, file.knownPoints);
    return file;
}

void UpdateStationCoordinates(const std::string& path, std::string_view north,
                              std::string_view east) {
    // The whole file is read before the atomic write, so the new bytes are built from its current
    // contents.
    platform::WriteFileAtomic(path,
                              WithStationCoordinates(platform::ReadFileBytes(path), north, east));
}

std::string PointNameFromArgument(std::string_view utf8) {
    return platform::Utf8ToCp1252(utf8);
}

}  // namespace ortix::cli
