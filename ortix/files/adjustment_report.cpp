#include "ortix/files/adjustment_report.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"
#include "platform/ordered_jobs.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ortix {
namespace {

constexpr int kNumberWidth = 10;
// The report goes to its sink in pieces of about this size.
constexpr size_t kPieceBytes = size_t{1} << 20;

// The report's bytes gathered in a buffer of a piece and some room, written through a cursor: a
// row is measured, given its room at once, and copied in, without a check per cell. Made with a
// sink, it hands each full piece on; made with a buffer of its own (a block of rows formed on
// another thread), it keeps every byte, the buffer growing as needed, until Release.
class ReportText {
  public:
    explicit ReportText(const ByteSink& sink) : sink_(&sink), buffer_(kPieceBytes + kSlack) {}
    explicit ReportText(std::vector<char> buffer) : buffer_(std::move(buffer)) {
        if (buffer_.size() < kPieceBytes + kSlack) {
            buffer_.resize(kPieceBytes + kSlack);
        }
    }

    // One line, CR LF ended, from its pieces.
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        (Append(std::string_view(pieces)), ...);
        EndLine();
    }
    void Separator() { Line(" "); }

    // Column 0, one blank, column 1, then TAB before each further column.
    void TitleRow(std::span<const std::string_view> cells) {
        Append(cells[0]);
        Append(" ");
        Append(cells[1]);
        for (size_t col = 2; col < cells.size(); ++col) {
            Append("\t");
            Append(cells[col]);
        }
        EndLine();
    }

    // Column 0 as it is, one blank, then every further column padded to 10, TAB between them.
    void DataRow(std::span<const std::string_view> cells) {
        size_t size = cells[0].size() + 1 + 2;
        for (size_t col = 1; col < cells.size(); ++col) {
            size += PaddedSize(cells[col]) + (col > 1 ? 1 : 0);
        }
        char* o = Room(size);
        o = Copy(o, cells[0]);
        *o++ = ' ';
        o = PadLeft(o, cells[1]);
        for (size_t col = 2; col < cells.size(); ++col) {
            *o++ = '\t';
            o = PadLeft(o, cells[col]);
        }
        EndRow(o);
    }

    // A row of a result table: the title row, or a data row.
    void TableRow(int row, std::span<const std::string_view> cells) {
        if (row == 0) {
            TitleRow(cells);
        } else {
            DataRow(cells);
        }
    }

    // A row of the known points: the name padded to 25 runs straight into the north value.
    void KnownPointRow(int row, std::span<const std::string_view> cells) {
        if (row == 0) {
            TitleRow(cells.first(KnownPointColumn::kCount));
            return;
        }
        const std::string_view name = cells[KnownPointColumn::kName];
        const size_t nameWidth = std::max(name.size(), static_cast<size_t>(kPointNameWidth));
        size_t size = nameWidth + PaddedSize(cells[KnownPointColumn::kNorth]) + 2;
        for (int col = KnownPointColumn::kEast; col < KnownPointColumn::kCount; ++col) {
            size += 1 + PaddedSize(cells[static_cast<size_t>(col)]);
        }
        char* o = Room(size);
        o = Copy(o, name);
        o = std::fill_n(o, nameWidth - name.size(), ' ');
        o = PadLeft(o, cells[KnownPointColumn::kNorth]);
        for (int col = KnownPointColumn::kEast; col < KnownPointColumn::kCount; ++col) {
            *o++ = '\t';
            o = PadLeft(o, cells[static_cast<size_t>(col)]);
        }
        EndRow(o);
    }

    // The bytes gathered go to the sink (none without one: they stay for Release).
    void Flush() {
        if (sink_ != nullptr && used_ > 0) {
            (*sink_)(std::string_view(buffer_.data(), used_));
            used_ = 0;
        }
    }
    // Bytes formed elsewhere, after those gathered: handed to the sink as they are.
    void Hand(std::string_view bytes) {
        Flush();
        if (!bytes.empty()) {
            (*sink_)(bytes);
        }
    }

    // The buffer and how many of its bytes were formed; the text is left empty.
    std::pair<std::vector<char>, size_t> Release() {
        const size_t used = used_;
        used_ = 0;
        return {std::move(buffer_), used};
    }

  private:
    // Beyond the piece, room for the row that completes it.
    static constexpr size_t kSlack = size_t{64} << 10;

    static size_t PaddedSize(std::string_view cell) {
        return std::max(cell.size(), static_cast<size_t>(kNumberWidth));
    }
    static char* Copy(char* o, std::string_view text) {
        if (!text.empty()) {
            std::memcpy(o, text.data(), text.size());
        }
        return o + text.size();
    }
    static char* PadLeft(char* o, std::string_view cell) {
        if (cell.size() < kNumberWidth) {
            o = std::fill_n(o, kNumberWidth - cell.size(), ' ');
        }
        return Copy(o, cell);
    }

    // Where `size` more bytes go: after the bytes gathered, or, when they would not fit, at the
    // start of the buffer once those are handed on (a row larger than the buffer enlarges it);
    // without a sink the buffer grows to hold them all.
    char* Room(size_t size) {
        if (used_ + size > buffer_.size()) {
            if (sink_ == nullptr) {
                buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
            } else {
                Flush();
                if (size > buffer_.size()) {
                    buffer_.resize(size);
                }
            }
        }
        return buffer_.data() + used_;
    }
    void Append(std::string_view text) {
        Copy(Room(text.size()), text);
        used_ += text.size();
    }
    // The row's bytes end at o; its CR LF follows (the row's size counted those two bytes).
    void EndRow(char* o) {
        *o++ = '\r';
        *o++ = '\n';
        used_ = static_cast<size_t>(o - buffer_.data());
        if (used_ >= kPieceBytes) {
            Flush();
        }
    }
    void EndLine() {
        Append("\r\n");
        if (used_ >= kPieceBytes) {
            Flush();
        }
    }

    const ByteSink* sink_ = nullptr;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

// Data rows per block when a table is formed on several threads: a block is some hundreds of
// kilobytes of report.
constexpr int kBlockRows = 8192;

// Every row of `rows` through form(text, row, cells). On one thread, or for a table of at most
// one block, straight into `out`. Otherwise the title row goes into `out`, and the data rows are
// formed in blocks of kBlockRows consecutive rows on `threads` threads, each block into a buffer
// of its own, and handed to the sink in the order of the rows: the same bytes as on one thread.
// Only a few blocks wait at a time (RunInOrder's bound), their buffers used again.
template <typename Form>
void WriteTable(ReportText& out, const TableRows& rows, unsigned threads, Form form) {
    const int end = rows.DataRowCount() + 1;
    const auto into = [&form](ReportText& text) {
        return [&form, &text](int row, std::span<const std::string_view> cells) {
            form(text, row, cells);
        };
    };
    if (threads <= 1 || end - 1 <= kBlockRows) {
        rows.VisitRows(0, end, into(out));
        return;
    }
    rows.VisitRows(0, 1, into(out));
    using Block = std::pair<std::vector<char>, size_t>;
    std::mutex spareMutex;
    std::vector<std::vector<char>> spare;
    const size_t blocks = static_cast<size_t>((end - 1 + kBlockRows - 1) / kBlockRows);
    platform::RunInOrder<Block>(
        blocks, threads,
        [&](size_t b) {
            std::vector<char> buffer;
            {
                const std::lock_guard lock(spareMutex);
                if (!spare.empty()) {
                    buffer = std::move(spare.back());
                    spare.pop_back();
                }
            }
            ReportText text(std::move(buffer));
            const int first = 1 + static_cast<int>(b) * kBlockRows;
            rows.VisitRows(first, std::min(first + kBlockRows, end), into(text));
            return text.Release();
        },
        [&](size_t, Block& block) {
            out.Hand(std::string_view(block.first.data(), block.second));
            const std::lock_guard lock(spareMutex);
            spare.push_back(std::move(block.first));
        });
}

// Every numeric cell of the known points converted, in table order: throws SurveyError
// Fault::Conversion for the first that is not a number.
void CheckKnownPointNumbers(const platform::TextGrid& knownPoints) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        for (int col = KnownPointColumn::kNorth; col < KnownPointColumn::kCount; ++col) {
            KnownPointNumber(knownPoints, r, col);
        }
    }
}

// The known points as the report prints them, formed row by row from a table left as it is: the
// name as it stands, the five numbers in "0.0000". Every cell is checked when the rows are made,
// so a bad one throws before the report has a byte.
class ReportKnownPointRows : public TableRows {
  public:
    explicit ReportKnownPointRows(const platform::TextGrid& grid) : grid_(grid) {
        CheckKnownPointNumbers(grid);
    }
    int DataRowCount() const override { return grid_.RowCount() - 1; }
    void VisitRows(int first, int end, const Visitor& visit) const override {
        const platform::FloatFormat f4("0.0000");
        std::array<std::string, KnownPointColumn::kCount> texts;
        std::array<std::string_view, KnownPointColumn::kCount> cells;
        for (int r = first; r < end; ++r) {
            for (int col = 0; col < KnownPointColumn::kCount; ++col) {
                const auto c = static_cast<size_t>(col);
                if (r == 0 || col == KnownPointColumn::kName) {
                    cells[c] = grid_.Cell(col, r);
                } else {
                    texts[c].clear();
                    f4.AppendTo(texts[c], KnownPointNumber(grid_, r, col));
                    cells[c] = texts[c];
                }
            }
            visit(r, cells);
        }
    }

  private:
    const platform::TextGrid& grid_;
};

}  // namespace

void NormaliseKnownPoints(platform::TextGrid& knownPoints) {
    // Every cell checked before the first is rewritten: a bad one leaves the table as it was.
    CheckKnownPointNumbers(knownPoints);
    const platform::FloatFormat f4("0.0000");
    std::string text;
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        for (int col = KnownPointColumn::kNorth; col < KnownPointColumn::kCount; ++col) {
            const double value = KnownPointNumber(knownPoints, r, col);
            text.clear();
            f4.AppendTo(text, value);
            knownPoints.SetCell(col, r, text);
        }
    }
}

void WriteAdjustmentReport(const AdjustmentReportSource& s, const ByteSink& sink) {
    const AdjustmentTexts& t = s.texts;
    const std::string_view tab = "\t";
    ReportText out(sink);
    const auto tableRow = [](ReportText& text, int row, std::span<const std::string_view> cells) {
        text.TableRow(row, cells);
    };

    out.Line(s.title);
    out.Separator();
    out.Line(s.version, kReportCredit);
    out.Separator();
    out.Line("DATI DI PARTENZA");
    out.Separator();
    out.Line("Nome Stazione : ", s.station.name);
    out.Line("X/N provvisorie : ", s.station.north);
    out.Line("Y/E provvisorie : ", s.station.east);
    out.Line("PUNTI NOTI ED ELEMENTI OSSERVATI :");
    out.Separator();
    WriteTable(out, s.knownPoints, s.threads,
               [](ReportText& text, int row, std::span<const std::string_view> cells) {
                   text.KnownPointRow(row, cells);
               });
    out.Separator();
    out.Line("Punti Noti : ", platform::IntToStr(s.knownPoints.DataRowCount()), tab,
             " Dir. Interne : ", t.directions, tab, " Anom. Esterne : ", t.bearings, tab,
             " Lati : ", t.sides, tab,
             " Equazioni : ", platform::IntToStr(s.equations.DataRowCount()));
    out.Separator();
    out.Line("Matrice delle equazioni");
    out.Separator();
    WriteTable(out, s.equations, s.threads, tableRow);
    out.Separator();
    out.Line("Punto Compensato");
    out.Separator();
    out.Line("Errore Medio delle misure: ", t.unitError);
    out.Separator();
    out.Line("X/N compensata : ", t.north, tab, " Errore medio : ", t.northError);
    out.Separator();
    out.Line("Y/E compensata : ", t.east, tab, " Errore medio : ", t.eastError);
    out.Separator();
    out.Line("Disorientamento compensato: ", t.orientation);
    out.Separator();
    out.Line("Ellisse d'errore :");
    out.Separator();
    out.Line("Coefficiente di covarianza : ", t.covariance);
    out.Line("Angolo teta : ", t.axisBearing, tab, "semiasse magg : ", t.semiMajor, tab,
             "semiasse min : ", t.semiMinor);
    out.Separator();
    out.Line("Dati Compensati");
    out.Separator();
    WriteTable(out, s.adjustedObservations, s.threads, tableRow);
    out.Flush();
}

std::string BuildAdjustmentReport(std::string_view title, std::string_view version,
                                  const StationInput& station,
                                  const platform::TextGrid& knownPoints,
                                  const AdjustmentTexts& texts) {
    const ReportKnownPointRows points(knownPoints);
    const GridRows equations(texts.equations);
    const GridRows observations(texts.adjustedObservations);
    std::string bytes;
    WriteAdjustmentReport({title, version, station, points, texts, equations, observations},
                          [&bytes](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void WriteAdjustmentReportFile(const std::string& path, std::string_view title,
                               std::string_view version, const StationInput& station,
                               const platform::TextGrid& knownPoints, const AdjustmentTexts& texts,
                               platform::SaveOptions options) {
    const ReportKnownPointRows points(knownPoints);
    const GridRows equations(texts.equations);
    const GridRows observations(texts.adjustedObservations);
    platform::AtomicFileWriter file(path, options);
    WriteAdjustmentReport({title, version, station, points, texts, equations, observations},
                          [&file](std::string_view piece) { file.Write(piece); });
    file.Commit();
}

}  // namespace ortix
