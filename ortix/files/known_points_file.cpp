#include "ortix/files/known_points_file.h"

#include "ortix/files/formats.h"
#include "ortix/model/errors.h"
#include "ortix/model/names.h"
#include "ortix/survey/myutil.h"
#include "platform/numbers.h"
#include "platform/ordered_jobs.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace ortix {
namespace {

constexpr int kColumns = KnownPointColumn::kCount;
constexpr std::string_view kEmptyFileMessage = "Il file di punti noti \xE8 vuoto!!";
// The least point lines worth a thread of their own.
constexpr size_t kMinPieceBytes = size_t{512} << 10;

// The lines of the file's bytes, the station taken from line 1; throws for a file with no line.
std::vector<std::string_view> StationLines(std::string_view bytes, StationInput& station) {
    std::vector<std::string_view> lines = platform::SplitLineViews(bytes);
    if (lines.empty()) {
        throw SurveyError(Fault::EmptyFile, std::string(kEmptyFileMessage));
    }
    std::string_view first = lines[0];
    station.name = TakeField(first, ",");
    station.north = TakeField(first, ",");
    station.east = first;
    return lines;
}

// The six fields of a point line: five taken as TakeField takes them, the rest of the line
// whole. A line with fewer commas repeats its last field, as TakeField leaves it.
std::array<std::string_view, kColumns> PointFields(std::string_view line) {
    std::array<std::string_view, kColumns> cells;
    // The fields are short: a plain scan beats a call of memchr for each.
    const char* p = line.data();
    const char* const end = p + line.size();
    for (int col = 0; col < kColumns - 1; ++col) {
        const char* q = p;
        while (q < end && *q != ',') {
            ++q;
        }
        if (q == end) {
            // No comma left: this field and every later one is the rest of the line.
            for (int rest = col; rest < kColumns; ++rest) {
                cells[static_cast<size_t>(rest)] =
                    std::string_view(p, static_cast<size_t>(end - p));
            }
            return cells;
        }
        cells[static_cast<size_t>(col)] = std::string_view(p, static_cast<size_t>(q - p));
        p = q + 1;
    }
    cells[kColumns - 1] = std::string_view(p, static_cast<size_t>(end - p));
    return cells;
}

// The fields of a point line as PointFields takes them, the numbers of the five numeric fields
// read on the way where a field is a plain decimal that ends at its comma (or, for the last
// field taken, at the end of the line): their bits are set in the result, their values in
// `values` (platform::ReadPlainDecimal, the same numbers as converting the texts).
unsigned PointFieldsAndNumbers(std::string_view line, std::array<std::string_view, kColumns>& cells,
                               std::array<double, kColumns>& values) {
    const char* p = line.data();
    const char* const end = p + line.size();
    unsigned read = 0;
    for (int col = 0; col < kColumns; ++col) {
        const char* q = p;
        bool number = false;
        if (col > 0) {
            const char* const after =
                platform::ReadPlainDecimal(p, end, values[static_cast<size_t>(col)]);
            if (after != nullptr && (after == end || (*after == ',' && col < kColumns - 1))) {
                q = after;
                number = true;
            }
        }
        if (col == kColumns - 1) {
            // The last field is the rest of the line, commas and all.
            q = end;
            number = number && q == end;
        }
        while (q < end && *q != ',') {
            ++q;
        }
        if (q == end) {
            // No comma left: this field and every later one is the rest of the line, with the
            // same number if it has one.
            const std::string_view rest(p, static_cast<size_t>(end - p));
            for (int later = col; later < kColumns; ++later) {
                cells[static_cast<size_t>(later)] = rest;
                if (number && later > col) {
                    values[static_cast<size_t>(later)] = values[static_cast<size_t>(col)];
                }
                read |= number ? 1u << later : 0u;
            }
            return read;
        }
        cells[static_cast<size_t>(col)] = std::string_view(p, static_cast<size_t>(q - p));
        read |= number ? 1u << col : 0u;
        p = q + 1;
    }
    return read;
}

// Room for the points of `text`, one a line, and for the most they can bring, three
// observations each: reserved, untouched memory costs nothing, and the lists are never copied
// while they grow.
void ReserveFor(Survey& survey, std::string_view text) {
    const size_t rows = platform::LineCursor::CountHint(text);
    survey.points.reserve(rows);
    survey.observations.reserve(3 * rows);
}

// One point line, row `row` of the file, added to the survey as ReadPointLines adds it; throws
// the row's SurveyError when it is not a point.
void AddPointLine(Survey& survey, std::string_view line, int row) {
    std::array<std::string_view, kColumns> cells;
    std::array<double, kColumns> values{};
    const unsigned numbers = PointFieldsAndNumbers(line, cells, values);
    AddToSurvey(survey, ConvertKnownPoint(cells, row, values, numbers));
}

// The point lines of `text` added to the survey, the first one being row `firstRow`: the number
// of lines read. Throws the row's SurveyError for the first line that is not a point. When
// `failed` is given, the line being read when an exception came and its row are stored there.
int ReadPointLines(std::string_view text, int firstRow, Survey& survey,
                   std::pair<std::string_view, int>* failed = nullptr) {
    platform::LineCursor lines(text);
    std::string_view line;
    std::array<std::string_view, kColumns> cells;
    std::array<double, kColumns> values{};
    int row = firstRow;
    try {
        for (; lines.Next(line); ++row) {
            const unsigned numbers = PointFieldsAndNumbers(line, cells, values);
            AddToSurvey(survey, ConvertKnownPoint(cells, row, values, numbers));
        }
    } catch (...) {
        if (failed != nullptr) {
            *failed = {line, row};
        }
        throw;
    }
    return row - firstRow;
}

// The first line start at or after `at` in `text`, by the line ends of platform::LineCursor (LF,
// CR LF, a lone CR): `at` itself after a line end, never between the CR and the LF of a pair;
// the text's size when no line starts later. In "a\r\nb", 1 and 2 give 3, 3 gives 3.
size_t LineStartFrom(std::string_view text, size_t at) {
    if (at == 0 || at >= text.size()) {
        return std::min(at, text.size());
    }
    const char before = text[at - 1];
    if (before == '\n' || (before == '\r' && text[at] != '\n')) {
        return at;
    }
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        return text.size();
    }
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        ++end;
    }
    return end + 1;
}

// One piece of the point lines read on its own, its rows counted from 1: the survey of its
// lines, or the failure of one of them.
struct PointPiece {
    Survey survey;
    int lines = 0;
    std::exception_ptr error;
    std::string_view failedLine;
    int failedRow = 0;  // counted within the piece
};

// The point lines of `text` cut at line starts into `pieces` pieces of about equal size, read
// side by side and joined in order: the same survey as ReadPointLines on the whole text, and
// the same failure, that of the first line in line order that fails. The first piece's lists
// are reserved for the whole text and the others appended to them, so that no point is moved
// twice.
Survey ReadPointPieces(std::string_view text, size_t pieces) {
    std::vector<std::string_view> parts(pieces);
    size_t begin = 0;
    for (size_t k = 0; k < pieces; ++k) {
        const size_t end =
            k + 1 == pieces ? text.size()
                            : std::max(begin, LineStartFrom(text, text.size() / pieces * (k + 1)));
        parts[k] = text.substr(begin, end - begin);
        begin = end;
    }
    const std::function<PointPiece(size_t)> work = [&](size_t k) {
        PointPiece piece;
        if (k == 0) {
            ReserveFor(piece.survey, text);
        } else {
            ReserveFor(piece.survey, parts[k]);
        }
        std::pair<std::string_view, int> failed;
        try {
            piece.lines = ReadPointLines(parts[k], 1, piece.survey, &failed);
        } catch (...) {
            piece.error = std::current_exception();
            piece.failedLine = failed.first;
            piece.failedRow = failed.second;
            piece.survey = Survey();
        }
        return piece;
    };
    Survey survey;
    int rowsBefore = 0;
    const std::function<void(size_t, PointPiece&)> take = [&](size_t k, PointPiece& piece) {
        if (piece.error) {
            // The piece's failure again with its row in the file: the same line read as row
            // rowsBefore + failedRow throws what the whole text read in one piece throws there.
            Survey again;
            AddPointLine(again, piece.failedLine, rowsBefore + piece.failedRow);
            std::rethrow_exception(piece.error);
        }
        if (k == 0) {
            survey = std::move(piece.survey);
        } else {
            const int offset = static_cast<int>(survey.points.size());
            survey.points.insert(survey.points.end(),
                                 std::make_move_iterator(piece.survey.points.begin()),
                                 std::make_move_iterator(piece.survey.points.end()));
            for (Observation& obs : piece.survey.observations) {
                obs.point += offset;
            }
            survey.observations.insert(survey.observations.end(), piece.survey.observations.begin(),
                                       piece.survey.observations.end());
            piece.survey = Survey();
        }
        rowsBefore += piece.lines;
    };
    platform::RunInOrder<PointPiece>(pieces, static_cast<unsigned>(pieces), work, take);
    return survey;
}

// Throws SurveyError Fault::EmptyFile naming the file when `read` finds it empty.
template <typename Read>
void NamingAnEmptyFile(const std::string& path, Read read) {
    try {
        read();
    } catch (const SurveyError& e) {
        if (e.Code() != Fault::EmptyFile) {
            throw;
        }
        throw SurveyError(Fault::EmptyFile,
                          "Il file di punti noti " + std::string(FileName(path)) + " \xE8 vuoto!!");
    }
}

// Every text that line 1 or a point line puts before another field, checked for a comma before a
// byte is formed: the station's name and north, each row's name and its four numbers up to the
// side (the side and the station's east end their lines, and take commas back whole).
void CheckCommaFree(const StationInput& station, const platform::TextGrid& knownPoints) {
    CheckStationName(station.name);
    CheckFieldWithoutComma(station.north, 0, "X/N provvisorie");
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        const platform::TextGrid::RowView cells = knownPoints.Row(r);
        CheckPointName(cells[KnownPointColumn::kName], r);
        for (int col = KnownPointColumn::kNorth; col < KnownPointColumn::kSide; ++col) {
            CheckFieldWithoutComma(cells[static_cast<size_t>(col)], r,
                                   kKnownPointTitles[static_cast<size_t>(col)]);
        }
    }
}

}  // namespace

void ParseKnownPoints(std::string_view bytes, StationInput& station,
                      platform::TextGrid& knownPoints) {
    // Everything that can fail is checked before the station or the table change.
    RequireColumns(knownPoints, kColumns);
    StationInput read;
    const std::vector<std::string_view> lines = StationLines(bytes, read);
    station = std::move(read);

    const int dataRows = static_cast<int>(lines.size()) - 1;
    knownPoints.SetRowCount(2);
    if (dataRows > 1) {
        knownPoints.Reserve(dataRows + 1, bytes.size());
        knownPoints.SetRowCount(dataRows + 1);
    }
    for (int i = 1; i <= dataRows; ++i) {
        knownPoints.SetRow(i, PointFields(lines[static_cast<size_t>(i)]));
    }
}

Survey ParseKnownPointsSurvey(std::string_view bytes, StationInput& station, unsigned jobs,
                              size_t minPieceBytes) {
    // The lines one at a time: a file of millions of points needs no list of them.
    platform::LineCursor lines(bytes);
    std::string_view first;
    if (!lines.Next(first)) {
        throw SurveyError(Fault::EmptyFile, std::string(kEmptyFileMessage));
    }
    StationInput read;
    read.name = TakeField(first, ",");
    read.north = TakeField(first, ",");
    read.east = first;
    const std::string_view points = lines.Rest();
    const size_t pieces = std::clamp<size_t>(points.size() / std::max<size_t>(minPieceBytes, 1), 1,
                                             std::max(jobs, 1u));
    Survey survey;
    if (pieces == 1) {
        ReserveFor(survey, points);
        ReadPointLines(points, 1, survey);
    } else {
        survey = ReadPointPieces(points, pieces);
    }
    station = std::move(read);
    return survey;
}

Survey ParseKnownPointsSurvey(std::string_view bytes, StationInput& station) {
    return ParseKnownPointsSurvey(bytes, station, platform::DefaultJobs(), kMinPieceBytes);
}

Survey LoadKnownPointsSurvey(const std::string& path, StationInput& station, unsigned jobs) {
    Survey survey;
    NamingAnEmptyFile(path, [&] {
        survey =
            ParseKnownPointsSurvey(platform::ReadFileBytes(path), station, jobs, kMinPieceBytes);
    });
    return survey;
}

std::string FormatKnownPoints(const StationInput& station, const platform::TextGrid& knownPoints) {
    RequireColumns(knownPoints, kColumns);
    CheckCommaFree(station, knownPoints);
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
    TakeField(first, ",");
    // More than name, north and east: a name written with its comma, or a line that is not the
    // station's. Cutting it at its first comma would change the name without a word.
    if (!FitsCommaSeparatedField(first)) {
        throw SurveyError(Fault::CommaInName, "La prima riga del file (" +
                                                  platform::EchoText(bytes.substr(0, lineEnd)) +
                                                  ") ha pi\xF9 di tre campi (nome, nord, est): il "
                                                  "nome della stazione non si pu\xF2 "
                                                  "riconoscere. Togli la virgola dal nome!!");
    }
    std::string updated;
    updated.reserve(bytes.size() + north.size() + east.size() + 2);
    updated.append(name).append(",").append(north).append(",").append(east);
    updated.append(bytes.substr(lineEnd));
    return updated;
}

void LoadKnownPoints(const std::string& path, StationInput& station,
                     platform::TextGrid& knownPoints) {
    NamingAnEmptyFile(
        path, [&] { ParseKnownPoints(platform::ReadFileBytes(path), station, knownPoints); });
}

void SaveKnownPoints(const std::string& path, const StationInput& station,
                     const platform::TextGrid& knownPoints, platform::SaveOptions options) {
    platform::WriteFileAtomic(path, FormatKnownPoints(station, knownPoints), options);
}

}  // namespace ortix
