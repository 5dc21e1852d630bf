#include "ortix/files/coordinate_file.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/names.h"
#include "ortix/survey/myutil.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace ortix {

using platform::TextGrid;
using C = CoordinateColumn;

namespace {

// A field that may be left empty or hold a number, blanks around allowed.
bool EmptyOrNumber(std::string_view text) {
    // The number first: it is what the field holds almost always.
    return platform::IsNumberText(text) || text.find_first_not_of(" \t") == std::string_view::npos;
}

// The same point: north and east the same texts or numbers, heights too where both rows give one.
bool SameCoordinates(const TextGrid& coordinates, int a, int b) {
    for (const int column : {C::kNorth, C::kEast, C::kHeight}) {
        const std::string_view x = coordinates.Cell(column, a);
        const std::string_view y = coordinates.Cell(column, b);
        if (x == y || (column == C::kHeight && (x.empty() || y.empty()))) {
            continue;
        }
        double vx = 0;
        double vy = 0;
        if (!(platform::TryStrToFloat(x, vx) && platform::TryStrToFloat(y, vy) && vx == vy)) {
            return false;
        }
    }
    return true;
}

bool EmptyRow(const TextGrid& table, int row) {
    const TextGrid::RowView cells = table.Row(row);
    return std::all_of(cells.begin(), cells.end(), [](std::string_view c) { return c.empty(); });
}

}  // namespace

std::string CoordinateLineMessage(std::string_view source, size_t line, std::string_view field,
                                  std::string_view text) {
    // The article of the three fields a line is checked for.
    const std::string_view article = field == "est" ? "l'" : field == "quota" ? "la " : "il ";
    std::string message = "Il file ";
    if (!source.empty()) {
        message.append(source).append(" ");
    }
    message.append("non \xE8 un elenco di coordinate: alla riga ")
        .append(platform::IntToStr(static_cast<long long>(line)))
        .append(" ")
        .append(article)
        .append(field)
        .append(" '")
        .append(platform::EchoText(text))
        .append("' non \xE8 un numero (ogni riga: punto, est, nord, quota, descrizione)!!");
    return message;
}

namespace {

// The fields of a line, checked: east, north and height empty or numbers. Throws SurveyError
// Fault::MalformedRecord naming the line (counted from 0) and the first field that is not.
struct CoordinateFields {
    std::string_view point, east, north, height, description;
};
CoordinateFields SplitCoordinateLine(std::string_view line, size_t index, std::string_view source) {
    // The fields as TakeField takes them, by a plain scan (they are short): a line with fewer
    // commas repeats its last field. A number field is read as a plain decimal on the way: one
    // that ends at its comma (or at the end of the line) needs no further check.
    CoordinateFields f;
    std::string_view* const fields[] = {&f.point, &f.east, &f.north, &f.height};
    bool plain[] = {false, false, false, false};
    const char* p = line.data();
    const char* const end = p + line.size();
    bool open = true;
    for (size_t i = 0; i < 4; ++i) {
        std::string_view* const field = fields[i];
        const char* q = p;
        if (open && i > 0) {
            const size_t length = platform::PlainDecimalLength(p, end);
            q = p + length;
            plain[i] = length > 0 && (q == end || *q == ',');
        }
        while (open && q < end && *q != ',') {
            ++q;
        }
        if (!open || q == end) {
            open = false;
            *field = std::string_view(p, static_cast<size_t>(end - p));
            continue;
        }
        *field = std::string_view(p, static_cast<size_t>(q - p));
        p = q + 1;
    }
    f.description = std::string_view(p, static_cast<size_t>(end - p));
    const struct {
        const char* name;
        std::string_view text;
        bool plain;
    } checked[] = {
        {"est", f.east, plain[1]}, {"nord", f.north, plain[2]}, {"quota", f.height, plain[3]}};
    for (const auto& field : checked) {
        if (!field.plain && !EmptyOrNumber(field.text)) {
            throw SurveyError(Fault::MalformedRecord,
                              CoordinateLineMessage(source, index + 1, field.name, field.text));
        }
    }
    return f;
}

}  // namespace

bool ReadCoordinates(std::string_view bytes, TextGrid& coordinates, const Progress& progress,
                     std::string_view source) {
    RequireColumns(coordinates, C::kCount);
    // The lines one at a time, without their list; the table is made ready for about as many
    // rows as the text has lines (exact for a text with one kind of line end), and gets more
    // rows as it needs them.
    platform::LineCursor lines(bytes);
    std::string_view line;
    {
        platform::LineCursor peek = lines;
        if (!peek.Next(line)) {
            return true;
        }
    }
    const int oldRows = coordinates.RowCount();
    // A file of another kind fails at its first line, before the table makes room for it.
    SplitCoordinateLine(line, 0, source);
    const size_t hint = platform::LineCursor::CountHint(bytes);
    // The points go after the table's rows, so that a cancel or a line that is no point only
    // has to cut the table back; once all are read, an empty last row gives its place to the
    // first point.
    const int first = std::max(oldRows, 1);
    try {
        coordinates.Reserve(first + static_cast<int>(hint), coordinates.ArenaSize() + bytes.size());
        coordinates.SetRowCount(first + static_cast<int>(hint));
        ProgressTicker ticker(progress, hint);
        int row = first;
        for (size_t i = 0; lines.Next(line); ++i, ++row) {
            if (!ticker.Continue(i)) {
                coordinates.SetRowCount(oldRows);
                return false;
            }
            const CoordinateFields f = SplitCoordinateLine(line, i, source);
            if (row == coordinates.RowCount()) {
                coordinates.AppendRow();
            }
            std::string_view cells[C::kCount];
            cells[C::kPoint] = f.point;
            cells[C::kEast] = f.east;
            cells[C::kNorth] = f.north;
            cells[C::kHeight] = f.height;
            cells[C::kDescription] = f.description;
            coordinates.SetRowFrom(row, line, cells);
        }
        coordinates.SetRowCount(row);
    } catch (...) {
        coordinates.SetRowCount(oldRows);
        throw;
    }
    if (oldRows >= 2 && EmptyRow(coordinates, oldRows - 1)) {
        coordinates.DeleteRow(oldRows - 1);
    }
    return true;
}

bool LoadCoordinates(const std::string& path, TextGrid& coordinates, const Progress& progress) {
    return ReadCoordinates(platform::ReadFileBytes(path), coordinates, progress, FileName(path));
}

bool HoldsCoordinates(const TextGrid& coordinates) {
    for (int r = 1; r < coordinates.RowCount(); ++r) {
        if (!EmptyRow(coordinates, r)) {
            return true;
        }
    }
    return false;
}

std::vector<CoordinateConflict> FindCoordinateConflicts(const TextGrid& coordinates) {
    RequireColumns(coordinates, C::kCount);
    // The rows of each name, in table order; the names in the order of their first rows.
    std::unordered_map<std::string_view, size_t> index;
    std::vector<std::vector<int>> rowsOf;
    for (int r = 1; r < coordinates.RowCount(); ++r) {
        const std::string_view name = coordinates.Cell(C::kPoint, r);
        if (name.empty()) {
            continue;
        }
        const auto [at, added] = index.try_emplace(name, rowsOf.size());
        if (added) {
            rowsOf.emplace_back();
        }
        rowsOf[at->second].push_back(r);
    }
    std::vector<CoordinateConflict> conflicts;
    for (const std::vector<int>& rows : rowsOf) {
        // Rows that agree two by two with the first may still disagree with each other only
        // through a height the first lacks: every pair is compared.
        bool agree = true;
        for (size_t i = 0; i < rows.size() && agree; ++i) {
            for (size_t j = i + 1; j < rows.size() && agree; ++j) {
                agree = SameCoordinates(coordinates, rows[i], rows[j]);
            }
        }
        if (!agree) {
            conflicts.push_back({std::string(coordinates.Cell(C::kPoint, rows.front())), rows});
        }
    }
    return conflicts;
}

std::string CoordinateConflictsMessage(std::span<const CoordinateConflict> conflicts,
                                       size_t named) {
    if (conflicts.empty()) {
        return {};
    }
    std::string message = "Lo stesso nome ha coordinate diverse: ";
    for (size_t i = 0; i < conflicts.size() && i < named; ++i) {
        const std::vector<int>& rows = conflicts[i].rows;
        message += (i == 0 ? "" : ", ") + platform::EchoText(conflicts[i].name) + " (righe ";
        for (size_t k = 0; k < rows.size(); ++k) {
            message += k == 0 ? "" : (k + 1 == rows.size() ? " e " : ", ");
            message += platform::IntToStr(rows[k]);
        }
        message += ")";
    }
    message += ".";
    const size_t more = conflicts.size() > named ? conflicts.size() - named : 0;
    if (more == 1) {
        message += " E un altro nome.";
    } else if (more > 1) {
        message += " E altri " + platform::IntToStr(static_cast<long long>(more)) + " nomi.";
    }
    return message;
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
