#include "ortix/files/adjustment_report.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <array>
#include <span>
#include <string>

namespace ortix {
namespace {

constexpr int kNumberWidth = 10;
// The report goes to its sink in pieces of about this size.
constexpr size_t kPieceBytes = size_t{1} << 20;

class ReportText {
  public:
    explicit ReportText(const ByteSink& sink) : sink_(sink) { bytes_.reserve(kPieceBytes + 4096); }

    // One line, CR LF ended, from its pieces.
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        (bytes_.append(pieces), ...);
        EndLine();
    }
    void Separator() { Line(" "); }

    void PadLeftCell(std::string_view cell) {
        if (cell.size() < kNumberWidth) {
            bytes_.append(kNumberWidth - cell.size(), ' ');
        }
        bytes_.append(cell);
    }

    // Column 0, one blank, column 1, then TAB before each further column.
    void TitleRow(std::span<const std::string_view> cells) {
        bytes_.append(cells[0]).append(" ").append(cells[1]);
        for (size_t col = 2; col < cells.size(); ++col) {
            bytes_.append("\t").append(cells[col]);
        }
        EndLine();
    }

    // Column 0 as it is, one blank, then every further column padded to 10, TAB between them.
    void DataRow(std::span<const std::string_view> cells) {
        bytes_.append(cells[0]).append(" ");
        PadLeftCell(cells[1]);
        for (size_t col = 2; col < cells.size(); ++col) {
            bytes_.append("\t");
            PadLeftCell(cells[col]);
        }
        EndLine();
    }

    void Table(const TableRows& rows) {
        rows.Visit([this](int row, std::span<const std::string_view> cells) {
            if (row == 0) {
                TitleRow(cells);
            } else {
                DataRow(cells);
            }
        });
    }

    // The name padded to 25 runs straight into the north value.
    void KnownPoints(const TableRows& rows) {
        rows.Visit([this](int row, std::span<const std::string_view> cells) {
            if (row == 0) {
                TitleRow(cells.first(KnownPointColumn::kCount));
                return;
            }
            const std::string_view name = cells[KnownPointColumn::kName];
            bytes_.append(name);
            if (name.size() < kPointNameWidth) {
                bytes_.append(kPointNameWidth - name.size(), ' ');
            }
            PadLeftCell(cells[KnownPointColumn::kNorth]);
            for (int col = KnownPointColumn::kEast; col < KnownPointColumn::kCount; ++col) {
                bytes_.append("\t");
                PadLeftCell(cells[static_cast<size_t>(col)]);
            }
            EndLine();
        });
    }

    void Flush() {
        if (!bytes_.empty()) {
            sink_(bytes_);
            bytes_.clear();
        }
    }

  private:
    void EndLine() {
        bytes_.append("\r\n");
        if (bytes_.size() >= kPieceBytes) {
            Flush();
        }
    }

    const ByteSink& sink_;
    std::string bytes_;
};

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
    void Visit(const Visitor& visit) const override {
        const platform::FloatFormat f4("0.0000");
        std::array<std::string, KnownPointColumn::kCount> texts;
        std::array<std::string_view, KnownPointColumn::kCount> cells;
        for (int r = 0; r < grid_.RowCount(); ++r) {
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
    out.KnownPoints(s.knownPoints);
    out.Separator();
    out.Line("Punti Noti : ", platform::IntToStr(s.knownPoints.DataRowCount()), tab,
             " Dir. Interne : ", t.directions, tab, " Anom. Esterne : ", t.bearings, tab,
             " Lati : ", t.sides, tab,
             " Equazioni : ", platform::IntToStr(s.equations.DataRowCount()));
    out.Separator();
    out.Line("Matrice delle equazioni");
    out.Separator();
    out.Table(s.equations);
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
    out.Table(s.adjustedObservations);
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
