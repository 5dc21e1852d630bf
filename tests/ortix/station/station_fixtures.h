#pragma once

// Set-ups built from a true station: the readings an instrument at a known position, orientation
// and height would record towards points of known coordinates, so that what the station core
// recovers can be compared with the truth. The readings are formed here from first principles
// (atan2 and hypot in radians, the heighting formula solved for the zenith), not with the
// project's gon helpers, and errors can be added to single readings.

#include "ortix/fieldbook/book.h"
#include "ortix/fieldbook/reduction.h"
#include "ortix/model/tables.h"
#include "platform/textgrid.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teststation {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kGonPerRadian = 200 / kPi;
inline constexpr double kRadius = 6378000;  // m, the radius of the heighting

struct TrueStation {
    double north = 0;
    double east = 0;
    double height = 0;
    double orientation = 0;  // gon: reading = bearing - orientation
    double instrumentHeight = 1.5;
    double refraction = 0.13;  // k of the atmosphere the readings are taken in
};

struct Target {
    std::string name{};
    double north = 0;
    double east = 0;
    double height = 0;  // of the ground point
    double targetHeight = 1.5;
    bool recordTargetHeight = true;
    bool distance = true;     // a slope distance is recorded
    bool horizontal = false;  // the horizontal distance is recorded in place of the slope one
    bool zenith = true;
    bool twoFaces = false;  // read in face I and face II (with a collimation and index error)
    std::string code{};
    double errorHzCc = 0;  // added to the reading(s)
    double errorVCc = 0;
    double errorMm = 0;
};

// The bearing from (n0, e0) to (n1, e1), gon in [0, 400).
inline double BearingGon(double n0, double e0, double n1, double e1) {
    const double b = std::atan2(e1 - e0, n1 - n0) * kGonPerRadian;
    return b < 0 ? b + 400 : b;
}

inline double Wrap(double gon) {
    return std::fmod(std::fmod(gon, 400) + 400, 400);
}

// A set-up with the texts it points into.
class Book {
  public:
    Book(const TrueStation& truth, const std::vector<Target>& targets, std::string station = "S")
        : truth_(truth) {
        setup_.station = Text(std::move(station));
        setup_.instrumentHeight = truth.instrumentHeight;
        setup_.line = 1;
        constexpr double cCc = 7;  // collimation error of face pairs
        constexpr double iCc = 4;  // index error
        std::size_t line = 2;
        for (const Target& t : targets) {
            const double dn = t.north - truth.north;
            const double de = t.east - truth.east;
            const double d = std::hypot(dn, de);
            const double hz =
                Wrap(BearingGon(truth.north, truth.east, t.north, t.east) - truth.orientation);
            // D·cot V = Hp - Hs - hi + ht - (1 - k)·D² / (2R).
            const double dd = t.height - truth.height - truth.instrumentHeight + t.targetHeight -
                              (1 - truth.refraction) * d * d / (2 * kRadius);
            const double v = std::atan2(d, dd) * kGonPerRadian;
            const double s = d / std::sin(v / kGonPerRadian);
            for (int face = 1; face <= (t.twoFaces ? 2 : 1); ++face) {
                ortix::Reading r;
                r.point = Text(t.name);
                r.code = Text(t.code);
                r.line = line++;
                const double c = t.twoFaces ? cCc / 1e4 : 0;
                const double i = t.twoFaces ? iCc / 1e4 : 0;
                r.horizontal = face == 1 ? Wrap(hz + c + t.errorHzCc / 1e4)
                                         : Wrap(hz + 200 - c + t.errorHzCc / 1e4);
                if (t.zenith) {
                    r.zenith =
                        face == 1 ? v + i + t.errorVCc / 1e4 : 400 - v + i - t.errorVCc / 1e4;
                }
                if (t.distance) {
                    if (t.horizontal) {
                        r.horizontalDistance = d + t.errorMm / 1e3;
                    } else {
                        r.slopeDistance = s + t.errorMm / 1e3;
                    }
                }
                if (t.recordTargetHeight) {
                    r.targetHeight = t.targetHeight;
                }
                setup_.sights.push_back(r);
            }
        }
    }

    ortix::StationSetup& Setup() { return setup_; }
    const ortix::StationSetup& Setup() const { return setup_; }
    ortix::ReducedSetup Reduced() const { return ortix::ReduceSetup(setup_); }
    // Records the true position (and height) of the station in the set-up, as GSI 84-86 do.
    void RecordStation(double north, double east, std::optional<double> height) {
        setup_.north = north;
        setup_.east = east;
        setup_.height = height ? ortix::Recorded(*height) : ortix::Recorded();
    }

  private:
    std::string_view Text(std::string text) { return texts_.emplace_back(std::move(text)); }

    TrueStation truth_;
    std::deque<std::string> texts_;
    ortix::StationSetup setup_;
};

// One row of a coordinate list, as the texts the table holds.
struct ListRow {
    std::string name{};
    std::string north;
    std::string east;
    std::string height;
    std::string description;
};

inline platform::TextGrid ListOf(const std::vector<ListRow>& rows) {
    platform::TextGrid table = ortix::NewTable(ortix::kCoordinateTitles, 0);
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    using C = ortix::CoordinateColumn;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        table.SetCell(C::kPoint, r, rows[i].name);
        table.SetCell(C::kNorth, r, rows[i].north);
        table.SetCell(C::kEast, r, rows[i].east);
        table.SetCell(C::kHeight, r, rows[i].height);
        table.SetCell(C::kDescription, r, rows[i].description);
    }
    return table;
}

// The list row of a target, coordinates written in full.
inline ListRow RowOf(const Target& t, bool withHeight = true) {
    const auto text = [](double x) {
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
        return std::string(buffer, end.ptr);
    };
    return {t.name, text(t.north), text(t.east), withHeight ? text(t.height) : "", "noto"};
}

}  // namespace teststation
