#include "ortix/files/coordinate_file.h"

#include "ortix/model/names.h"
#include "ortix/survey/myutil.h"
#include "platform/textfile.h"

#include <algorithm>
#include <vector>

namespace ortix {

using platform::TextGrid;
using C = CoordinateColumn;

bool ReadCoordinates(std::string_view bytes, TextGrid& coordinates, const Progress& progress) {
    RequireColumns(coordinates, C::kCount);
    const std::vector<std::string_view> lines = platform::SplitLineViews(bytes);
    const int oldRows = coordinates.RowCount();
    const int points = static_cast<int>(lines.size());
    // The points go after the table's rows, so that a cancel or a failure only has to cut the
    // table back; once all are read, the old last row gives its place to the first point.
    const int first = std::max(oldRows, 1);
    try {
        coordinates.Reserve(first + points, coordinates.ArenaSize() + bytes.size());
        coordinates.SetRowCount(first + points);
        ProgressTicker ticker(progress, lines.size());
        for (int i = 0; i < points; ++i) {
            if (!ticker.Continue(static_cast<size_t>(i))) {
                coordinates.SetRowCount(oldRows);
                return false;
            }
            std::string_view rest = lines[static_cast<size_t>(i)];
            const int row = first + i;
            coordinates.SetCell(C::kPoint, row, TakeField(rest, ","));
            coordinates.SetCell(C::kEast, row, TakeField(rest, ","));
            coordinates.SetCell(C::kNorth, row, TakeField(rest, ","));
            coordinates.SetCell(C::kHeight, row, TakeField(rest, ","));
            coordinates.SetCell(C::kDescription, row, rest);
        }
    } catch (...) {
        coordinates.SetRowCount(oldRows);
        throw;
    }
    if (oldRows >= 2) {
        coordinates.DeleteRow(oldRows - 1);
    }
    return true;
}

bool LoadCoordinates(const std::string& path, TextGrid& coordinates, const Progress& progress) {
    return ReadCoordinates(platform::ReadFileBytes(path), coordinates, progress);
}

std::string CoordinatesText(const TextGrid& coordinates) {
    constexpr int kFileOrder[] = {C::kPoint, C::kEast, C::kNorth, C::kHeight, C::kDescription};
    RequireColumns(coordinates, C::kCount);
    size_t size = 0;
    for (int r = 1; r < coordinates.RowCount(); ++r) {
        // Every field before the description is checked before a byte is formed: a comma there
        // would read back as one field more.
        CheckPointName(coordinates.Cell(C::kPoint, r), r);
        for (int col : {C::kEast, C::kNorth, C::kHeight}) {
            CheckFieldWithoutComma(coordinates.Cell(col, r), r,
                                   kCoordinateTitles[static_cast<size_t>(col)]);
        }
        for (int col : kFileOrder) {
            size += coordinates.Cell(col, r).size() + 1;
        }
        size += 1;
    }
    std::string text;
    text.reserve(size);
    for (int r = 1; r < coordinates.RowCount(); ++r) {
        const TextGrid::RowView row = coordinates.Row(r);
        for (int col : kFileOrder) {
            if (col != kFileOrder[0]) {
                text += ',';
            }
            text += row[static_cast<size_t>(col)];
        }
        text += "\r\n";
    }
    return text;
}

void SaveCoordinates(const std::string& path, const TextGrid& coordinates,
                     platform::SaveOptions options) {
    platform::WriteFileAtomic(path, CoordinatesText(coordinates), options);
}

}  // namespace ortix
