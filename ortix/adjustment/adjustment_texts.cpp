#include "ortix/adjustment/adjustment_texts.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ortix {
namespace {

struct Formats {
    platform::FloatFormat f4{"0.0000"};
    platform::FloatFormat f5{"0.00000"};
    platform::FloatFormat f6{"0.000000"};
    platform::FloatFormat f8{"0.00000000"};
};

const Formats& TheFormats() {
    static const Formats formats;
    return formats;
}

void SetNumber(std::string& text, const platform::FloatFormat& format, double value) {
    text.clear();
    format.AppendTo(text, value);
}

// The name padded with blanks to the width of the name column.
void SetPaddedName(std::string& out, std::string_view name) {
    out.assign(name);
    if (out.size() < kPointNameWidth) {
        out.append(kPointNameWidth - out.size(), ' ');
    }
}

// Seven cell texts, formed into reused buffers and handed out as views.
class RowTexts {
  public:
    std::string& operator[](size_t col) { return texts_[col]; }
    std::span<const std::string_view> Views() {
        for (size_t col = 0; col < texts_.size(); ++col) {
            views_[col] = texts_[col];
        }
        return views_;
    }

  private:
    std::array<std::string, 7> texts_;
    std::array<std::string_view, 7> views_;
};

// The grid as a run leaves it when it stops before writing it: the title row and one row of
// blanks.
void ResetGrid(platform::TextGrid& grid) {
    grid.SetRowCount(2);
    grid.FillRow(1, " ");
}

// The rows of `rows` into the grid below its title row, over the cells of an earlier run (much
// faster than giving them back and taking them again); the grid ends with exactly those rows.
void WriteRows(platform::TextGrid& grid, const TableRows& rows) {
    const int n = rows.DataRowCount();
    if (grid.RowCount() < n + 1) {
        // Room for the rows and their texts (about ten characters a cell) at once, so that
        // neither is copied while the table grows.
        grid.Reserve(n + 1, grid.ArenaSize() + static_cast<size_t>(n) * 10 * 7);
        grid.SetRowCount(n + 1);
    }
    rows.Visit([&](int row, std::span<const std::string_view> cells) {
        if (row > 0) {
            grid.SetRow(row, cells);
        }
    });
    grid.SetRowCount(n + 1);
}

void RequireTextColumns(const AdjustmentTexts& t) {
    RequireColumns(t.equations, 7);
    RequireColumns(t.adjustedObservations, 7);
}

}  // namespace

AdjustmentTexts NewAdjustmentTexts() {
    AdjustmentTexts texts;
    SetTitleRow(texts.equations, kEquationTitles);
    SetTitleRow(texts.adjustedObservations, kAdjustedObservationTitles);
    return texts;
}

int GridRows::DataRowCount() const {
    return std::max(grid_.RowCount() - 1, 0);
}

void GridRows::VisitRows(int first, int end, const Visitor& visit) const {
    std::vector<std::string_view> cells(static_cast<size_t>(grid_.ColCount()));
    for (int r = first; r < end; ++r) {
        const platform::TextGrid::RowView row = grid_.Row(r);
        std::copy(row.begin(), row.end(), cells.begin());
        visit(r, cells);
    }
}

EquationRows::EquationRows(const Adjustment& adjustment) : adj_(adjustment) {
    // The listed equations of each kind counted, then placed: directions, bearings, sides, each
    // kind in the order of the observations.
    const std::vector<Observation>& observations = adj_.survey.observations;
    std::array<size_t, 3> start{};
    for (size_t i = 0; i < observations.size(); ++i) {
        if (adj_.equations[i].v != 0) {
            ++start[static_cast<size_t>(observations[i].kind)];
        }
    }
    listed_.resize(start[0] + start[1] + start[2]);
    start = {0, start[0], start[0] + start[1]};
    for (size_t i = 0; i < observations.size(); ++i) {
        if (adj_.equations[i].v != 0) {
            listed_[start[static_cast<size_t>(observations[i].kind)]++] = static_cast<int>(i);
        }
    }
}

int EquationRows::DataRowCount() const {
    return std::max(static_cast<int>(listed_.size()), 1);
}

void EquationRows::VisitRows(int first, int end, const Visitor& visit) const {
    if (first == 0 && end > 0) {
        visit(0, kEquationTitles);
        first = 1;
    }
    if (first >= end) {
        return;
    }
    RowTexts t;
    if (listed_.empty()) {
        for (size_t col = 0; col < 7; ++col) {
            t[col].assign(1, ' ');
        }
        visit(1, t.Views());
        return;
    }
    const Formats& fmt = TheFormats();
    const Survey& survey = adj_.survey;
    for (int r = first; r < end; ++r) {
        const auto i = static_cast<size_t>(listed_[static_cast<size_t>(r - 1)]);
        const Observation& obs = survey.observations[i];
        const Equation& e = adj_.equations[i];
        SetPaddedName(t[0], survey.points[static_cast<size_t>(obs.point)].name);
        t[1].assign(obs.kind == ObservationKind::Direction ? "Dir. Int. "
                    : obs.kind == ObservationKind::Bearing ? "Dir. Est. "
                                                           : "lati Mis. ");
        SetNumber(t[2], fmt.f4, e.a);
        SetNumber(t[3], fmt.f4, e.b);
        SetNumber(t[4], fmt.f4, e.l);
        SetNumber(t[5], fmt.f4, e.v);
        if (obs.kind == ObservationKind::Side) {
            SetNumber(t[6], fmt.f4, LinearResidual(e.v, obs.value));
        } else {
            // The blank of the reset stays in row 1; later rows show nothing.
            t[6].assign(r == 1 ? 1 : 0, ' ');
        }
        visit(r, t.Views());
    }
}

int AdjustedObservationRows::DataRowCount() const {
    return static_cast<int>(adj_.adjusted.size());
}

void AdjustedObservationRows::VisitRows(int first, int end, const Visitor& visit) const {
    if (first == 0 && end > 0) {
        visit(0, kAdjustedObservationTitles);
        first = 1;
    }
    const Formats& fmt = TheFormats();
    RowTexts t;
    for (int r = first; r < end; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        const AdjustedSight& s = adj_.adjusted[i];
        SetPaddedName(t[0], adj_.survey.points[i].name);
        SetNumber(t[1], fmt.f5, s.reading);
        SetNumber(t[2], fmt.f4, s.directionDifference);
        SetNumber(t[3], fmt.f5, s.bearing);
        SetNumber(t[4], fmt.f4, s.bearingDifference);
        SetNumber(t[5], fmt.f4, s.distance);
        SetNumber(t[6], fmt.f4, s.sideDifference);
        visit(r, t.Views());
    }
}

double ProvisionalCoordinate(const std::string& text, const char* field) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion, std::string(kConversionMessage) + " (" + field +
                                                 ": '" + platform::EchoText(text) + "')");
    }
    if (std::fabs(value) > kMaxCoordinate) {
        throw SurveyError(Fault::OutOfRange,
                          std::string("Valore fuori dai limiti: ") + field + " (" +
                              platform::EchoText(text) +
                              "): le coordinate non superano 10000000000 in valore assoluto!!");
    }
    return value;
}

int KnownPointRows::DataRowCount() const {
    return static_cast<int>(adj_.survey.points.size());
}

void KnownPointRows::VisitRows(int first, int end, const Visitor& visit) const {
    if (first == 0 && end > 0) {
        visit(0, kKnownPointTitles);
        first = 1;
    }
    if (first >= end) {
        return;
    }
    const Survey& survey = adj_.survey;
    // The observations of each point follow one another in the list, points in order: those of
    // the first row start at the first observation of a point at or after it.
    const int firstPoint = first - 1;
    size_t next = static_cast<size_t>(
        std::partition_point(survey.observations.begin(), survey.observations.end(),
                             [firstPoint](const Observation& o) { return o.point < firstPoint; }) -
        survey.observations.begin());
    std::array<double, 3> measured{};
    const platform::FloatFormat& f4 = TheFormats().f4;
    RowTexts t;
    for (int r = first; r < end; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        measured = {0, 0, 0};
        for (; next < survey.observations.size() &&
               survey.observations[next].point == static_cast<int>(i);
             ++next) {
            measured[static_cast<size_t>(survey.observations[next].kind)] =
                survey.observations[next].value;
        }
        const ControlPoint& p = survey.points[i];
        t[KnownPointColumn::kName].assign(p.name);
        SetNumber(t[KnownPointColumn::kNorth], f4, p.north);
        SetNumber(t[KnownPointColumn::kEast], f4, p.east);
        SetNumber(t[KnownPointColumn::kDirection], f4, measured[0]);
        SetNumber(t[KnownPointColumn::kExteriorBearing], f4, measured[1]);
        SetNumber(t[KnownPointColumn::kSide], f4, measured[2]);
        visit(r, t.Views().first(KnownPointColumn::kCount));
    }
}

namespace {

void WriteCounts(const ObservationCounts& c, AdjustmentTexts& t) {
    t.points = platform::IntToStr(c.points);
    t.directions = platform::IntToStr(c.directions);
    t.bearings = platform::IntToStr(c.bearings);
    t.sides = platform::IntToStr(c.sides);
}

// The ellipse, then the adjusted point, its mean errors and the orientation.
void WriteResultFields(const Adjustment& adj, AdjustmentTexts& t) {
    const Formats& fmt = TheFormats();
    SetNumber(t.covariance, fmt.f8, adj.men);
    SetNumber(t.axisBearing, fmt.f4, adj.teta);
    SetNumber(t.semiMinor, fmt.f4, adj.b);
    SetNumber(t.semiMajor, fmt.f4, adj.a);
    SetNumber(t.north, fmt.f4, adj.north);
    SetNumber(t.northError, fmt.f5, adj.mN);
    SetNumber(t.east, fmt.f4, adj.east);
    SetNumber(t.eastError, fmt.f5, adj.mE);
    SetNumber(t.unitError, fmt.f6, adj.m0);
    if (adj.counts.directions > 0) {
        SetNumber(t.orientation, fmt.f5, adj.z);
    } else {
        t.orientation = "0.00000";
    }
}

}  // namespace

void RequireAdjustmentInput(const platform::TextGrid& knownPoints, const StationInput& station) {
    const int dataRows = knownPoints.RowCount() - 1;
    if (dataRows < kMinKnownPointRows) {
        throw SurveyError(Fault::MissingData, TooFewRowsMessage(dataRows));
    }
    if (station.north.empty() || station.east.empty()) {
        throw SurveyError(Fault::MissingData, std::string(kMissingDataMessage));
    }
}

void WriteResultTexts(const Adjustment& adjustment, AdjustmentTexts& texts) {
    WriteCounts(adjustment.counts, texts);
    WriteResultFields(adjustment, texts);
}

Adjustment AdjustTable(platform::TextGrid knownPoints, const StationInput& station) {
    RequireAdjustmentInput(knownPoints, station);
    Survey survey = ReadSurvey(knownPoints);
    knownPoints = platform::TextGrid();
    return AdjustSurvey(std::move(survey), station);
}

Adjustment AdjustSurvey(Survey survey, const StationInput& station, unsigned threads) {
    if (survey.points.size() < static_cast<size_t>(kMinKnownPointRows)) {
        throw SurveyError(Fault::MissingData,
                          TooFewRowsMessage(static_cast<int>(survey.points.size())));
    }
    if (station.north.empty() || station.east.empty()) {
        throw SurveyError(Fault::MissingData, std::string(kMissingDataMessage));
    }
    const double north0 = ProvisionalCoordinate(station.north, kProvisionalNorthField);
    const double east0 = ProvisionalCoordinate(station.east, kProvisionalEastField);
    return Adjust(std::move(survey), north0, east0, threads);
}

LinearisationError RunAdjustment(const platform::TextGrid& knownPoints, const StationInput& station,
                                 AdjustmentTexts& t) {
    RequireAdjustmentInput(knownPoints, station);
    RequireTextColumns(t);
    // The reset. The tables take their reset state only where the run stops before writing
    // them: nobody sees them in between, and writing over the old rows is much faster than
    // giving them back and taking them again.
    // The ellipse too: after a run that stops, no result of an earlier run may stand beside the
    // new input as if it were its own.
    for (std::string* text :
         {&t.north, &t.northError, &t.east, &t.eastError, &t.orientation, &t.unitError,
          &t.covariance, &t.axisBearing, &t.semiMajor, &t.semiMinor}) {
        text->clear();
    }

    Adjustment adj;
    try {
        Survey survey = ReadSurvey(knownPoints);
        WriteCounts(CountObservations(survey), t);
        const double north0 = ProvisionalCoordinate(station.north, kProvisionalNorthField);
        const double east0 = ProvisionalCoordinate(station.east, kProvisionalEastField);
        adj = SolveAdjustment(std::move(survey), north0, east0);
    } catch (...) {
        ResetGrid(t.equations);
        ResetGrid(t.adjustedObservations);
        throw;
    }
    WriteRows(t.equations, EquationRows(adj));
    try {
        ComputePrecision(adj);
        WriteResultFields(adj, t);
        ComputeAdjustedObservations(adj);
    } catch (...) {
        ResetGrid(t.adjustedObservations);
        throw;
    }
    WriteRows(t.adjustedObservations, AdjustedObservationRows(adj));
    return EstimateLinearisationError(adj);
}

}  // namespace ortix
