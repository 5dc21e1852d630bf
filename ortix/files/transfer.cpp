#include "ortix/files/transfer.h"

#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geodesy/gon.h"

namespace ortix {

using platform::TextGrid;

namespace {

// The readings of each point name as chains in table order, found through an open-addressing
// table of the names (one probe sequence in one array: a million names stay within a few cache
// misses each, where a node-based map scatters them).
class ReadingIndex {
  public:
    explicit ReadingIndex(const TextGrid& readings) : readings_(readings) {
        const int rows = readings.RowCount();
        size_t slots = 16;
        while (slots < 2 * static_cast<size_t>(std::max(rows, 1))) {
            slots *= 2;
        }
        slots_.assign(slots, Slot{});
        next_.assign(static_cast<size_t>(std::max(rows, 1)), 0);
        // From the last reading to the first, so that each chain runs in table order.
        for (int j = rows - 1; j >= 1; --j) {
            const std::string_view name = readings.Cell(ReadingColumn::kPoint, j);
            const std::uint32_t tag = Tag(name);
            Slot& slot = slots_[Probe(name, tag)];
            slot.tag = tag;
            next_[static_cast<size_t>(j)] = slot.first;
            slot.first = j;
        }
    }

    // The first reading of the name, 0 when it has none; `slot` tells the name's place, the same
    // for every row of that name.
    int First(std::string_view name, size_t& slot) const {
        slot = Probe(name, Tag(name));
        return slots_[slot].first;
    }
    size_t SlotCount() const { return slots_.size(); }
    // The reading after j with the same name, 0 after the last.
    int Next(int j) const { return next_[static_cast<size_t>(j)]; }

  private:
    // Eight bytes a slot, so that the table of a hundred thousand names stays in the cache.
    struct Slot {
        std::uint32_t tag = 0;  // the upper half of the name's hash
        int first = 0;          // 0: an empty slot
    };

    static std::uint32_t Tag(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name) >> 32);
    }

    // The slot of the name, or the empty slot where it would go; the tag, spread by a
    // multiplication, chooses where the search starts.
    size_t Probe(std::string_view name, std::uint32_t tag) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = (tag * std::uint64_t{0x9E3779B97F4A7C15} >> 32) & mask;;
             i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.first == 0 ||
                (slot.tag == tag && readings_.Cell(ReadingColumn::kPoint, slot.first) == name)) {
                return i;
            }
        }
    }

    const TextGrid& readings_;
    std::vector<Slot> slots_;
    std::vector<int> next_;
};

// How many conflicting names the message lists.
constexpr size_t kConflictsNamed = 3;

// The same north and east: the same texts, or texts of the same numbers ("100" and "100.000").
bool SameCoordinates(const TextGrid& coordinates, int a, int b) {
    for (const int column : {CoordinateColumn::kNorth, CoordinateColumn::kEast}) {
        const std::string_view x = coordinates.Cell(column, a);
        const std::string_view y = coordinates.Cell(column, b);
        double vx = 0;
        double vy = 0;
        if (x != y &&
            !(platform::TryStrToFloat(x, vx) && platform::TryStrToFloat(y, vy) && vx == vy)) {
            return false;
        }
    }
    return true;
}

// "A (righe 3 e 8)", rows counted as the table shows them.
std::string ConflictText(const TextGrid& coordinates, int a, int b) {
    return platform::EchoText(coordinates.Cell(CoordinateColumn::kPoint, a)) + " (righe " +
           platform::IntToStr(a) + " e " + platform::IntToStr(b) + ")";
}

std::string ConflictMessage(const std::vector<std::string>& conflicts) {
    std::string list;
    for (const std::string& c : conflicts) {
        list += (list.empty() ? "" : ", ") + c;
    }
    return "Coordinate diverse per lo stesso punto: " + list +
           ". Correggi le coordinate prima di trasferire!!";
}

std::string TooManyRowsMessage(size_t rows) {
    return "Troppe righe per la tabella dei punti noti (" +
           platform::IntToStr(static_cast<long long>(rows)) + ")!!";
}

}  // namespace

bool TransferToKnownPoints(const TextGrid& coordinates, const TextGrid& readings,
                           TextGrid& knownPoints, const Progress& progress) {
    if (coordinates.RowCount() < 2) {
        return false;
    }
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    RequireColumns(coordinates, CoordinateColumn::kCount);
    RequireColumns(readings, ReadingColumn::kCount);
    const int points = coordinates.RowCount();
    ProgressTicker ticker(progress, static_cast<size_t>(2 * points));
    if (!ticker.Continue(0)) {
        return false;
    }
    const ReadingIndex index(readings);

    // Each sighted name takes the readings once, from its first coordinates row; a later row of
    // the same name with the same coordinates adds nothing, one with other coordinates is a
    // conflict that no pairing can settle.
    std::vector<int> chainOf(static_cast<size_t>(points), 0);
    std::vector<int> coordinateOfSlot(index.SlotCount(), 0);
    std::vector<std::string> conflicts;
    size_t pairs = 0;
    size_t chars = 0;
    for (int i = 1; i < points; ++i) {
        if (!ticker.Continue(static_cast<size_t>(i))) {
            return false;
        }
        size_t slot = 0;
        const int first = index.First(coordinates.Cell(CoordinateColumn::kPoint, i), slot);
        if (first == 0) {
            continue;
        }
        int& earlier = coordinateOfSlot[slot];
        if (earlier != 0) {
            if (!SameCoordinates(coordinates, earlier, i) && conflicts.size() < kConflictsNamed) {
                conflicts.push_back(ConflictText(coordinates, earlier, i));
            }
            continue;
        }
        earlier = i;
        chainOf[static_cast<size_t>(i)] = first;
        for (int j = first; j != 0; j = index.Next(j)) {
            ++pairs;
            chars += 40;
        }
    }
    if (!conflicts.empty()) {
        throw SurveyError(Fault::ConflictingCoordinates, ConflictMessage(conflicts));
    }
    if (pairs >= static_cast<size_t>(kMaxRows)) {
        throw SurveyError(Fault::TooManyRows, TooManyRowsMessage(pairs));
    }

    TextGrid fresh = TableLike(knownPoints, KnownPointColumn::kCount, static_cast<int>(pairs));
    fresh.Reserve(static_cast<int>(pairs) + 1, chars);
    int row = 1;
    for (int i = 1; i < points; ++i) {
        if (!ticker.Continue(static_cast<size_t>(points + i))) {
            return false;
        }
        for (int j = chainOf[static_cast<size_t>(i)]; j != 0; j = index.Next(j)) {
            const std::string_view cells[KnownPointColumn::kCount] = {
                coordinates.Cell(CoordinateColumn::kPoint, i),
                coordinates.Cell(CoordinateColumn::kNorth, i),
                coordinates.Cell(CoordinateColumn::kEast, i),
                readings.Cell(ReadingColumn::kHorizontal, j),
                kNotObserved,
                readings.Cell(ReadingColumn::kReducedDistance, j),
            };
            fresh.SetRow(row++, cells);
        }
    }
    knownPoints = std::move(fresh);
    return true;
}

std::vector<int> ZeroDirections(const TextGrid& knownPoints) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    std::vector<int> rows;
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        double value = 0;
        if (platform::TryStrToFloat(knownPoints.Cell(KnownPointColumn::kDirection, r), value) &&
            value == 0) {
            rows.push_back(r);
        }
    }
    return rows;
}

namespace {

// r + c brought into [0, 400).
double Shifted(double reading, double shiftGon) {
    return geodesy::NormalizeGon(reading + shiftGon);
}

}  // namespace

double DirectionShift(const TextGrid& knownPoints) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    std::vector<double> readings;
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        double value = 0;
        if (platform::TryStrToFloat(knownPoints.Cell(KnownPointColumn::kDirection, r), value)) {
            readings.push_back(value);
        }
    }
    if (readings.empty()) {
        return 0;
    }
    // Quarter circles first, then their halves, and so on: a round constant a surveyor can
    // check by eye.
    for (double step = 100; step >= 1e-4; step /= 2) {
        // 100, 200, 300; then the odd multiples of each half step: 50, 150, 250, 350; ...
        for (double c = step; c < geodesy::kFullCircleGon; c += step == 100 ? step : 2 * step) {
            // Near 0 or 400 by less than the twelve decimals a reading is written with.
            const auto zero = [c](double r) {
                const double s = Shifted(r, c);
                return s < 1e-9 || s > geodesy::kFullCircleGon - 1e-9;
            };
            if (std::none_of(readings.begin(), readings.end(), zero)) {
                return c;
            }
        }
    }
    return 0;
}

void ShiftDirections(TextGrid& knownPoints, double shiftGon) {
    RequireColumns(knownPoints, KnownPointColumn::kCount);
    std::string text;
    for (int r = 1; r < knownPoints.RowCount(); ++r) {
        const std::string_view cell = knownPoints.Cell(KnownPointColumn::kDirection, r);
        double value = 0;
        if (!platform::TryStrToFloat(cell, value)) {
            continue;
        }
        size_t decimals = 0;
        const size_t point = cell.find('.');
        while (point != std::string_view::npos && point + 1 + decimals < cell.size() &&
               cell[point + 1 + decimals] >= '0' && cell[point + 1 + decimals] <= '9') {
            ++decimals;
        }
        std::string pattern = "0.";
        pattern.append(std::max<size_t>(4, std::min<size_t>(decimals, 12)), '0');
        text = platform::FormatFloat(pattern, Shifted(value, shiftGon));
        knownPoints.SetCell(KnownPointColumn::kDirection, r, text);
    }
}

}  // namespace ortix
