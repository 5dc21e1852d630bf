#include "ortix/files/known_points_file.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/survey/myutil.h"
#include "platform/textfile.h"

#include <algorithm>
#include <vector>

namespace ortix {
namespace {

constexpr int kColumns = KnownPointColumn::kCount;
constexpr std::string_view kEmptyFileMessage = "Il file di punti noti \xE8 vuoto!!";

}  // namespace

void ParseKnownPoints(std::string_view bytes, StationInput& station,
                      platform::TextGrid& knownPoints) {
    const std::vector<std::string_view> lines = platform::SplitLineViews(bytes);
    // Everything that can fail is checked before the station or the table change.
    if (lines.empty()) {
        throw SurveyError(Fault::EmptyFile, std::string(kEmptyFileMessage));
    }
    RequireColumns(knownPoints, kColumns);

    std::string_view first = lines[0];
    station.name = TakeField(first, ",");
    station.north = TakeField(first, ",");
    station.east = first;

    const int dataRows = static_cast<int>(lines.size()) - 1;
    knownPoints.SetRowCount(2);
    if (dataRows > 1) {
        knownPoints.Reserve(dataRows + 1, bytes.size());
        knownPoints.SetRowCount(dataRows + 1);
    }
    for (int i = 1; i <= dataRows; ++i) {
        std::string_view line = lines[static_cast<size_t>(i)];
        for (int col = 0; col < kColumns - 1; ++col) {
            knownPoints.SetCell(col, i, TakeField(line, ","));
        }
        knownPoints.SetCell(kColumns - 1, i, line);
    }
}

std::string FormatKnownPoints(const StationInput& station, const platform::TextGrid& knownPoints) {
    RequireColumns(knownPoints, kColumns);
    std::string bytes;
    size_t size = station.name.size() + station.north.size() + station.east.size() + 4;
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        for (std::string_view cell : knownPoints.Row(r).first(kColumns)) {
            size += cell.size() + 1;
        }
        size += 1;
    }
    bytes.reserve(size);
    bytes.append(station.name).append(",").append(station.north).append(",").append(station.east);
    bytes.append("\r\n");
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        const platform::TextGrid::RowView cells = knownPoints.Row(r);
        for (int col = 0; col < kColumns; ++col) {
            if (col > 0) {
                bytes.push_back(',');
            }
            bytes.append(cells[static_cast<size_t>(col)]);
        }
        bytes.append("\r\n");
    }
    return bytes;
}

std::string WithStationCoordinates(std::string_view bytes, std::string_view north,
                                   std::string_view east) {
    if (bytes.empty()) {
        throw SurveyError(Fault::EmptyFile, std::string(kEmptyFileMessage));
    }
    const size_t lineEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::string_view first = bytes.substr(0, lineEnd);
    const std::string_view name = TakeField(first, ",");
    std::string updated;
    updated.reserve(bytes.size() + north.size() + east.size() + 2);
    updated.append(name).append(",").append(north).append(",").append(east);
    updated.append(bytes.substr(lineEnd));
    return updated;
}

void LoadKnownPoints(const std::string& path, StationInput& station,
                     platform::TextGrid& knownPoints) {
    try {
        ParseKnownPoints(platform::ReadFileBytes(path), station, knownPoints);
    } catch (const SurveyError& e) {
        if (e.Code() != Fault::EmptyFile) {
            throw;
        }
        throw SurveyError(Fault::EmptyFile,
                          "Il file di punti noti " + std::string(FileName(path)) + " \xE8 vuoto!!");
    }
}

void SaveKnownPoints(const std::string& path, const StationInput& station,
                     const platform::TextGrid& knownPoints) {
    platform::WriteFileAtomic(path, FormatKnownPoints(station, knownPoints));
}

}  // namespace ortix
