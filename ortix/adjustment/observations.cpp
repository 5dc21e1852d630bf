/*
 * Reads the known-points table into numbers and a Survey, checks each value against its column's
 * limits and the survey's lengths against a plane survey, and forms the coefficients of the
 * linearised equations and their normal sums. Rows are read in table order and the columns of a
 * row in column order, so the SurveyError thrown names the first bad cell met. ReadKnownPointRows
 * and ReadSurvey share ConvertRow, and ReadSurvey, SurveyOf and AddToSurvey all append through
 * AddObservations, so every path gives the same order of points and observations.
 * CheckPlaneSurveyLengths runs on a survey already built, around a provisional station.
 */
#include "ortix/adjustment/observations.h"

#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/survey/trig.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ortix {
namespace {

// Radians to gon; it scales a and b so that each equation's terms come out in gon.
constexpr double kRho = kGonPerRad;

// The observations of one row, in the order direction, bearing, side; the name copied, or
// moved from a row given up.
template <typename Row>
void AddObservations(Survey& survey, Row&& row) {
    // The index is taken before the push, so it is the index the new point gets and the one its
    // observations refer to.
    const int point = static_cast<int>(survey.points.size());
    // Only the name is moved when the row is an rvalue; north and east are doubles and stay
    // readable for the list below.
    survey.points.push_back({std::forward<Row>(row).name, row.north, row.east});
    const struct {
        ObservationKind kind;
        double value;
    } made[] = {{ObservationKind::Direction, row.direction},
                {ObservationKind::Bearing, row.exteriorBearing},
                {ObservationKind::Side, row.side}};
    for (const auto& m : made) {
        // An observation of exactly 0 was not made and adds nothing; -0 compares equal to 0 and is
        // skipped too.
        if (m.value != 0) {
            survey.observations.push_back({m.kind, point, m.value, 1});
        }
    }
}

// The column's title without its padding: "Dir. Int.".
std::string ColumnLabel(int column) {
    std::string_view title = kKnownPointTitles[static_cast<size_t>(column)];
    // Both ends are trimmed, so a title made only of spaces gives an empty label.
    while (!title.empty() && title.front() == ' ') {
        title.remove_prefix(1);
    }
    while (!title.empty() && title.back() == ' ') {
        title.remove_suffix(1);
    }
    return std::string(title);
}

std::string CellPlace(int row, int column) {
    return "riga " + platform::IntToStr(row) + ", colonna \"" + ColumnLabel(column) + "\"";
}

double CellNumber(std::string_view text, int row, int column) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion, "Errore di conversione Stringa!! (" +
                                                 CellPlace(row, column) + ": '" +
                                                 platform::EchoText(text) + "')");
    }
    return value;
}

// One cell as a number within the limits of its column; `known`, when given, is the number of
// its text, already read.
template <typename Cells>
double ConvertCell(const Cells& cells, int row, int column, const double* known = nullptr) {
    using C = KnownPointColumn;
    const std::string_view text = cells[static_cast<size_t>(column)];
    // With a known number the text is not parsed again, but it is still echoed in an out-of-range
    // message.
    const double value = known != nullptr ? *known : CellNumber(text, row, column);
    const char* limit = nullptr;
    if (column == C::kNorth || column == C::kEast) {
        limit = std::fabs(value) > kMaxCoordinate
                    ? "le coordinate non superano 10000000000 in valore assoluto"
                    : nullptr;
    } else if (column == C::kSide) {
        // A side of 0 and a side of exactly 1e7 both pass; only negatives and values above
        // kMaxSide are refused.
        limit = value < 0          ? "un lato non pu\xF2 essere negativo"
                : value > kMaxSide ? "un lato di un rilievo piano non supera 10000000"
                                   : nullptr;
    } else if (!(value > kMinAngleGon && value < kMaxAngleGon)) {
        limit = "gli angoli vanno da -400 a 800 gon";
    }
    if (limit != nullptr) {
        throw SurveyError(Fault::OutOfRange, "Valore fuori dai limiti nella " +
                                                 CellPlace(row, column) + " (" +
                                                 platform::EchoText(text) + "): " + limit + "!!");
    }
    return value;
}

// Columns 1 to 5 of a known-points row into the numbers of a KnownPoint, in column order, so
// that the first bad cell is the one reported.
// With `values`, the numbers of the columns whose bit is set in `read` are taken from it.
template <typename Cells>
KnownPoint ConvertRow(const Cells& cells, int row, const double* values = nullptr,
                      unsigned read = 0) {
    using C = KnownPointColumn;
    // Bit c of `read` selects values[c] for column c, otherwise nullptr so that the cell is
    // parsed; with read = 1 << 1, column 1 comes from values and columns 2 to 5 are parsed.
    const auto known = [values, read](int column) {
        return (read >> column & 1u) != 0 ? values + column : nullptr;
    };
    KnownPoint p;
    p.name = cells[C::kName];
    // One statement per column fixes the order of conversion, so the first failing column is the
    // one that throws.
    p.north = ConvertCell(cells, row, C::kNorth, known(C::kNorth));
    p.east = ConvertCell(cells, row, C::kEast, known(C::kEast));
    p.direction = ConvertCell(cells, row, C::kDirection, known(C::kDirection));
    p.exteriorBearing = ConvertCell(cells, row, C::kExteriorBearing, known(C::kExteriorBearing));
    p.side = ConvertCell(cells, row, C::kSide, known(C::kSide));
    return p;
}

int DataRows(const platform::TextGrid& knownPoints) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    // Row 0 is the title row; a grid without rows gives 0 data rows, not -1.
    return std::max(knownPoints.RowCount() - 1, 0);
}

}  // namespace

double KnownPointNumber(const platform::TextGrid& knownPoints, int row, int column) {
    return CellNumber(knownPoints.Cell(column, row), row, column);
}

KnownPoint ConvertKnownPoint(std::span<const std::string_view> cells, int row) {
    // A span that is too short is refused with its size before any cell is indexed.
    if (cells.size() < KnownPointColumn::kCount) {
        throw platform::ListIndexError(static_cast<long long>(cells.size()));
    }
    return ConvertRow(cells, row);
}

KnownPoint ConvertKnownPoint(std::span<const std::string_view> cells, int row,
                             std::span<const double> values, unsigned read) {
    if (cells.size() < KnownPointColumn::kCount || values.size() < KnownPointColumn::kCount) {
        throw platform::ListIndexError(static_cast<long long>(cells.size()));
    }
    return ConvertRow(cells, row, values.data(), read);
}

void AddToSurvey(Survey& survey, const KnownPoint& point) {
    AddObservations(survey, point);
}

void AddToSurvey(Survey& survey, KnownPoint&& point) {
    AddObservations(survey, std::move(point));
}

Survey SurveyOf(std::span<const KnownPoint> rows) {
    Survey survey;
    survey.points.reserve(rows.size());
    // Two observations per row is only a starting capacity; the vector grows past it when needed.
    survey.observations.reserve(rows.size() * 2);
    for (const KnownPoint& row : rows) {
        AddObservations(survey, row);
    }
    return survey;
}

namespace {

// A length for a message: its digits up to 10^15, beyond that only how large it is.
std::string LengthText(double length) {
    // At most three decimals, e.g. 20000000.25 prints as 20000000.25; at 1e15 and above only the
    // magnitude is named.
    return length < 1e15 ? platform::FormatFloat("0.###", length) : std::string("oltre 1e15");
}

}  // namespace

void CheckPlaneSurveyLengths(const Survey& survey, double north0, double east0) {
    // points.size() serves as the sentinel for "no side too long".
    const size_t none = survey.points.size();
    size_t longSide = none;
    double side = 0;
    for (const Observation& obs : survey.observations) {
        const auto point = static_cast<size_t>(obs.point);
        // The negated test also catches a NaN side; `point < longSide` keeps the side of the
        // earliest point whatever order the observations come in.
        if (obs.kind == ObservationKind::Side && !(obs.value <= kMaxSide) && point < longSide) {
            longSide = point;
            side = obs.value;
        }
    }
    // Points are checked up to the row of the long side, so the first fault in table order wins: a
    // side too long at index 2 and a point too far at index 1 report the point, in row 2.
    for (size_t i = 0; i < survey.points.size() && i <= longSide; ++i) {
        if (i == longSide) {
            // At the row of the long side, the side is reported before that point's own distance
            // is checked.
            throw SurveyError(Fault::OutOfRange,
                              "Valore fuori dai limiti nella " +
                                  CellPlace(static_cast<int>(i) + 1, KnownPointColumn::kSide) +
                                  " (" + LengthText(side) +
                                  "): un lato di un rilievo piano non supera 10000000!!");
        }
        const ControlPoint& p = survey.points[i];
        const double distance = std::hypot(p.north - north0, p.east - east0);
        // Written negated so that a NaN distance fails and is refused as too far.
        if (!(distance <= kMaxSide)) {
            throw SurveyError(
                Fault::OutOfRange,
                "Valore fuori dai limiti nella riga " +
                    platform::IntToStr(static_cast<long long>(i) + 1) + ", colonne \"" +
                    ColumnLabel(KnownPointColumn::kNorth) + "\" e \"" +
                    ColumnLabel(KnownPointColumn::kEast) + "\" ('" + platform::EchoText(p.name) +
                    "'): il punto dista " +
                    (distance < 1e15 ? platform::FormatFloat("0.###", distance)
                                     : std::string("oltre 1e15")) +
                    " dalla stazione approssimata, oltre i 10000000 di un rilievo piano!!");
        }
    }
}

std::vector<KnownPoint> ReadKnownPointRows(const platform::TextGrid& knownPoints) {
    const int n = DataRows(knownPoints);
    std::vector<KnownPoint> rows;
    rows.reserve(static_cast<size_t>(n));
    // r is both the grid row and the row number named in the messages.
    for (int r = 1; r <= n; ++r) {
        rows.push_back(ConvertRow(knownPoints.Row(r), r));
    }
    return rows;
}

Survey ReadSurvey(const platform::TextGrid& knownPoints) {
    const int n = DataRows(knownPoints);
    Survey survey;
    survey.points.reserve(static_cast<size_t>(n));
    survey.observations.reserve(static_cast<size_t>(n) * 2);
    for (int r = 1; r <= n; ++r) {
        AddObservations(survey, ConvertRow(knownPoints.Row(r), r));
    }
    return survey;
}

ObservationCounts CountObservations(const Survey& survey) {
    ObservationCounts c;
    c.points = static_cast<int>(survey.points.size());
    for (const Observation& o : survey.observations) {
        switch (o.kind) {
            case ObservationKind::Direction:
                ++c.directions;
                break;
            case ObservationKind::Bearing:
                ++c.bearings;
                break;
            case ObservationKind::Side:
                ++c.sides;
                break;
        }
    }
    return c;
}

Sight SightOf(ObservationKind kind, const ControlPoint& point, double stationNorth,
              double stationEast) {
    // Only directions look from the station to the point; bearings and sides look from the point
    // back to the station.
    const bool fromStation = kind == ObservationKind::Direction;
    const BearingDistance sight =
        fromStation ? ComputeBearingDistance(stationNorth, stationEast, point.north, point.east)
                    : ComputeBearingDistance(point.north, point.east, stationNorth, stationEast);
    Sight s{sight.bearing, sight.distance, 0, 0};
    // Coincident positions (or a NaN distance) return with a and b left at 0, so no division by 0
    // takes place.
    if (!(s.distance > 0)) {
        return s;
    }
    switch (kind) {
        case ObservationKind::Direction:
            // A point 100 due north of the station has bearing 0, so a direction gets a = 0 and b
            // = -rho/100.
            s.a = kRho * SinGon(s.bearing) / s.distance;
            s.b = -(kRho * CosGon(s.bearing) / s.distance);
            break;
        case ObservationKind::Bearing:
            s.a = -(kRho * SinGon(s.bearing) / s.distance);
            s.b = kRho * CosGon(s.bearing) / s.distance;
            break;
        case ObservationKind::Side:
            // The linearised distance equation times rho/d: its terms are in gon.
            s.a = kRho * CosGon(s.bearing) / s.distance;
            s.b = kRho * SinGon(s.bearing) / s.distance;
            break;
    }
    return s;
}

void NormalEquations::Add(const Equation& e, double p) {
    // Each product is formed before it is multiplied by p, so p = 1 leaves it exactly as it is.
    n11 += p * Square(e.a);
    n12 += p * (e.a * e.b);
    n22 += p * Square(e.b);
    n1 += p * (e.a * e.l);
    n2 += p * (e.b * e.l);
}

double NormalEquations::Det() const {
    // Zero when the equations do not fix both corrections: if every b is 0 then n12 = n22 = 0 and
    // the determinant is 0.
    return n11 * n22 - Square(n12);
}

}  // namespace ortix
