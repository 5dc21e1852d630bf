#include "ortix/adjustment/observations.h"

#include "ortix/model/tables.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace ortix {
namespace {

constexpr double kRho = kGonPerRad;
constexpr double kFullCircleGon = 400;

// The observations of one row, in the order direction, bearing, side.
void AddObservations(Survey& survey, const KnownPoint& row) {
    const int point = static_cast<int>(survey.points.size());
    survey.points.push_back({row.name, row.north, row.east});
    const struct {
        ObservationKind kind;
        double value;
    } made[] = {{ObservationKind::Direction, row.direction},
                {ObservationKind::Bearing, row.exteriorBearing},
                {ObservationKind::Side, row.side}};
    for (const auto& m : made) {
        if (m.value != 0) {
            survey.observations.push_back({m.kind, point, m.value, 1});
        }
    }
}

// Columns 1 to 5 of a known-points row into the numbers of a KnownPoint, in column order, so
// that the first bad cell is the one reported.
KnownPoint ConvertRow(platform::TextGrid::RowView cells) {
    using C = KnownPointColumn;
    KnownPoint p;
    p.name = cells[C::kName];
    p.north = platform::StrToFloat(cells[C::kNorth]);
    p.east = platform::StrToFloat(cells[C::kEast]);
    p.direction = platform::StrToFloat(cells[C::kDirection]);
    p.exteriorBearing = platform::StrToFloat(cells[C::kExteriorBearing]);
    p.side = platform::StrToFloat(cells[C::kSide]);
    return p;
}

int DataRows(const platform::TextGrid& knownPoints) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    return std::max(knownPoints.RowCount() - 1, 0);
}

}  // namespace

Survey SurveyOf(std::span<const KnownPoint> rows) {
    Survey survey;
    survey.points.reserve(rows.size());
    survey.observations.reserve(rows.size() * 2);
    for (const KnownPoint& row : rows) {
        AddObservations(survey, row);
    }
    return survey;
}

std::vector<KnownPoint> ReadKnownPointRows(const platform::TextGrid& knownPoints) {
    const int n = DataRows(knownPoints);
    std::vector<KnownPoint> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        rows.push_back(ConvertRow(knownPoints.Row(r)));
    }
    return rows;
}

Survey ReadSurvey(const platform::TextGrid& knownPoints) {
    const int n = DataRows(knownPoints);
    Survey survey;
    survey.points.reserve(static_cast<size_t>(n));
    survey.observations.reserve(static_cast<size_t>(n) * 2);
    for (int r = 1; r <= n; ++r) {
        AddObservations(survey, ConvertRow(knownPoints.Row(r)));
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
    TOPERAZIONE op;
    const bool fromStation = kind == ObservationKind::Direction;
    op.stationNorth = fromStation ? stationNorth : point.north;
    op.stationEast = fromStation ? stationEast : point.east;
    op.targetNorth = fromStation ? point.north : stationNorth;
    op.targetEast = fromStation ? point.east : stationEast;
    ComputeBearing(op);
    Sight s{op.bearing, op.distance, 0, 0};
    if (!(s.distance > 0)) {
        return s;
    }
    switch (kind) {
        case ObservationKind::Direction:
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
    n11 += p * Square(e.a);
    n12 += p * (e.a * e.b);
    n22 += p * Square(e.b);
    n1 += p * (e.a * e.l);
    n2 += p * (e.b * e.l);
}

double NormalEquations::Det() const {
    return n11 * n22 - Square(n12);
}

double ReduceHalfCircle(double x) {
    double r = x - kFullCircleGon * std::round(x / kFullCircleGon);
    // round() takes halves away from zero: +-200 land on -+200, and only +200 belongs.
    if (r <= -kFullCircleGon / 2) {
        r += kFullCircleGon;
    } else if (r > kFullCircleGon / 2) {
        r -= kFullCircleGon;
    }
    return r;
}

}  // namespace ortix
