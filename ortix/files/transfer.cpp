#include "ortix/files/transfer.h"

#include "ortix/model/tables.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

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

    // The first reading of the name, 0 when it has none.
    int First(std::string_view name) const { return slots_[Probe(name, Tag(name))].first; }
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

    std::vector<int> chainOf(static_cast<size_t>(points), 0);
    size_t pairs = 0;
    size_t chars = 0;
    for (int i = 1; i < points; ++i) {
        if (!ticker.Continue(static_cast<size_t>(i))) {
            return false;
        }
        const int first = index.First(coordinates.Cell(CoordinateColumn::kPoint, i));
        chainOf[static_cast<size_t>(i)] = first;
        for (int j = first; j != 0; j = index.Next(j)) {
            ++pairs;
            chars += 40;
        }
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

}  // namespace ortix
