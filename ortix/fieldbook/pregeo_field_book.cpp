/*
 * Reads Pregeo records, one per line, into a FieldBook. PregeoRecord splits each line into at most
 * seven fields. A type 1 record opens a set-up, and type 2 records become sights through
 * ReadingOf. Any other type ends the current run, so a later type 2 opens a set-up without a
 * station. The inRun flag is the only state carried from line to line.
 */
#include "ortix/fieldbook/pregeo_field_book.h"

#include "ortix/survey/myutil.h"
#include "platform/numbers.h"

#include <array>
#include <utility>

namespace ortix {
namespace {

// The first seven fields of a record, split with TakeField and "|", and whether the record
// reaches field n at all.
class PregeoRecord {
  public:
    explicit PregeoRecord(std::string_view line) {
        // Trace for "2|A|10.5": the first three fields each raise reached_, the third finds no '|'
        // left, so reached_ stops at 3 and Has(4) is false.
        bool more = true;
        for (std::string_view& field : fields_) {
            if (more) {
                ++reached_;
                // Checked before TakeField consumes the field, so the field after the last '|'
                // still counts as reached.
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

// Text that is not a number gives nullopt instead of throwing, for fields that need not hold a
// number.
Recorded NumberIfAny(std::string_view text) {
    double value = 0;
    if (platform::TryStrToFloat(text, value)) {
        return value;
    }
    return std::nullopt;
}

// A field that may be empty (not recorded) but is otherwise a number.
Recorded OptionalNumber(std::string_view text, size_t lineIndex, const char* name) {
    // An empty field is not recorded; any other text must be a number, or FieldBookNumber throws.
    if (text.empty()) {
        return std::nullopt;
    }
    return FieldBookNumber(text, lineIndex, name);
}

Reading ReadingOf(const PregeoRecord& record, size_t lineIndex) {
    Reading sight;
    sight.point = record[2];
    sight.line = lineIndex + 1;
    sight.horizontalText = record[3];
    sight.horizontal = OptionalNumber(record[3], lineIndex, "lettura azimutale");
    double slope = 0;
    // The long form is chosen only when field 5 exists and reads as a number; a slope distance of
    // 0 is then left unset as not measured.
    if (record.Has(5) && platform::TryStrToFloat(record[5], slope)) {
        sight.source = ReadingSource::PregeoLong;
        sight.zenithText = record[4];
        sight.slopeText = record[5];
        // In the long form the zenith is required, so an empty or non-numeric zenith throws.
        sight.zenith = FieldBookNumber(record[4], lineIndex, "lettura zenitale");
        if (slope != 0) {
            sight.slopeDistance = slope;
        }
        sight.targetHeight = NumberIfAny(record[6]);
        if (record.Has(7)) {
            sight.code = record[7];
        }
    } else {
        sight.source = ReadingSource::PregeoShort;
        // The short form has no zenith, so it gets a fixed zenith text. Field 4 is the horizontal
        // distance.
        sight.zenithText = "100.0000";
        sight.slopeText = record[4];
        sight.horizontalDistance = OptionalNumber(record[4], lineIndex, "distanza");
    }
    return sight;
}

}  // namespace

std::optional<FieldBook> ReadPregeoFieldBook(std::span<const std::string_view> lines,
                                             const Progress& progress) {
    FieldBook book;
    ProgressTicker ticker(progress, 2 * lines.size());
    bool inRun = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!ticker.Continue(k)) {
            return std::nullopt;
        }
        const PregeoRecord record(lines[k]);
        if (record[1] == "1") {
            StationSetup setup;
            setup.station = record[2];
            setup.line = k + 1;
            if (record.Has(3)) {
                setup.instrumentHeight = NumberIfAny(record[3]);
            }
            // The count of remaining lines leaves out the set-up's own line.
            OpenSetup(book, std::move(setup), lines.size() - k - 1);
            inRun = true;
        } else if (record[1] == "2") {
            // A GPS vector record is skipped before the inRun test, so inRun is unchanged and
            // later sights stay in the same set-up.
            if (record[3].find(',') != std::string_view::npos) {
                ++book.skippedRecords;
                continue;
            }
            if (!inRun) {
                StationSetup setup;
                setup.line = k + 1;
                // Here the count of remaining lines includes this first sight's line.
                OpenSetup(book, std::move(setup), lines.size() - k);
                inRun = true;
            }
            book.setups.back().sights.push_back(ReadingOf(record, k));
        } else {
            inRun = false;
        }
    }
    return book;
}

}  // namespace ortix
