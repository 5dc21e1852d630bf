#include "ortix/files/pregeo_field_book.h"

#include "ortix/files/field_book.h"
#include "ortix/model/tables.h"
#include "ortix/survey/myutil.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"

#include <array>
#include <utility>
#include <vector>

namespace ortix {
namespace {

using platform::TextGrid;

const platform::FloatFormat kDistanceFormat("0.000");

// The first seven fields of a record, split with TakeField and "|", and whether the record
// reaches field n at all.
class PregeoRecord {
  public:
    explicit PregeoRecord(std::string_view line) {
        bool more = true;
        for (std::string_view& field : fields_) {
            if (more) {
                ++reached_;
                more = line.find('|') != std::string_view::npos;
            }
            field = TakeField(line, "|");
        }
    }
    // Field n, counted from 1; beyond the last, the last again.
    std::string_view operator[](size_t n) const { return fields_[n - 1]; }
    // Whether the record holds field n, empty or not.
    bool Has(size_t n) const { return n <= reached_; }

  private:
    std::array<std::string_view, 7> fields_{};
    size_t reached_ = 0;
};

}  // namespace

bool ReadPregeoFieldBook(std::span<const std::string_view> lines, const std::string& station,
                         TextGrid& readings, const Progress& progress) {
    std::vector<size_t> found;  // line indexes
    ProgressTicker scan(progress, 2 * lines.size());
    bool inRun = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!scan.Continue(k)) {
            return false;
        }
        const PregeoRecord record(lines[k]);
        if (inRun && record[1] == "2") {
            if (record[3].find(',') == std::string_view::npos) {
                found.push_back(k);
            }
            continue;
        }
        // The record that ends a run may itself start one: a station that follows its own
        // readings right away is read too.
        inRun = record[1] == "1" && record[2] == station;
    }

    using C = ReadingColumn;
    TextGrid fresh = TableLike(readings, C::kCount, static_cast<int>(found.size()));
    ProgressTicker ticker(progress, 2 * found.size());
    std::string reduced;
    for (size_t i = 0; i < found.size(); ++i) {
        if (!ticker.Continue(found.size() + i)) {
            return false;
        }
        const PregeoRecord record(lines[found[i]]);
        const int row = static_cast<int>(i) + 1;
        fresh.SetCell(C::kPoint, row, record[2]);
        fresh.SetCell(C::kHorizontal, row, record[3]);
        double slope = 0;
        if (record.Has(5) && platform::TryStrToFloat(record[5], slope)) {
            fresh.SetCell(C::kZenith, row, record[4]);
            fresh.SetCell(C::kSlopeDistance, row, record[5]);
            reduced = kDistanceFormat(
                slope * SinGon(FieldBookNumber(record[4], found[i], "lettura zenitale")));
            fresh.SetCell(C::kReducedDistance, row, reduced);
            if (record.Has(7)) {
                fresh.SetCell(C::kDescription, row, record[7]);
            }
        } else {
            fresh.SetCell(C::kZenith, row, "100.0000");
            fresh.SetCell(C::kSlopeDistance, row, record[4]);
            fresh.SetCell(C::kReducedDistance, row, record[4]);
        }
    }
    readings = std::move(fresh);
    return true;
}

}  // namespace ortix
