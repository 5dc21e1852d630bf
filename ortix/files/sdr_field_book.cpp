/*
 * Reads the lines of an SDR field book into the readings table. Each field is cut from a record at
 * fixed positions, using a layout chosen by the header's version, and is returned as a
 * space-trimmed view into that record. ReadSdrFieldBook first finds the header and gathers the
 * station's "09" records. A second pass builds one row per record, converting angles to gon when
 * the header asks and reducing the slope distance by the sine of the zenith. The table is replaced
 * only after every row is built, so a throw or a cancel leaves it unchanged.
 */
#include "ortix/files/sdr_field_book.h"

#include "ortix/files/field_book.h"
#include "ortix/model/errors.h"
#include "ortix/model/tables.h"
#include "ortix/survey/trig.h"
#include "platform/numbers.h"

#include <utility>
#include <vector>

#include "geodesy/gon.h"

namespace ortix {
namespace {

using platform::TextGrid;

// Where a field of an SDR record stands: position counted from 1, width in characters.
struct SdrField {
    size_t pos;
    size_t width;
};

// The six fields of an observation record in the order station, target, slope distance, zenith,
// horizontal reading, description.
struct SdrLayout {
    SdrField station, target, slope, zenith, horizontal, description;
};

// Version "20" packs 4-character names and 10-character values end to end: the target starts at 9
// = 5 + 4 and the slope at 13 = 9 + 4. In version "33" every field is 16 characters wide and
// starts 16 after the previous one.
constexpr SdrLayout kSdr20 = {{5, 4}, {9, 4}, {13, 10}, {23, 10}, {33, 10}, {43, 16}};
constexpr SdrLayout kSdr33 = {{5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}, {85, 16}};

// Only the exact texts "20" and "33" have a layout. Null makes every field accessor return empty
// and makes the reader collect no record.
const SdrLayout* LayoutOf(std::string_view version) {
    if (version == "20") {
        return &kSdr20;
    }
    if (version == "33") {
        return &kSdr33;
    }
    return nullptr;
}

// Example with pos 13 and width 10: a 30-character record gives characters 13-22, a 15-character
// record gives its last 3, and a record of 12 or fewer gives an empty view.
std::string_view Untrimmed(std::string_view record, SdrField f) {
    if (record.size() < f.pos) {
        return {};
    }
    return record.substr(f.pos - 1, f.width);
}

// Only spaces are trimmed, not tabs; an empty or all-space text gives an empty view.
std::string_view TrimSpaces(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The member pointer picks one of the six fields from the layout; a null layout means an unknown
// version.
std::string_view Trimmed(std::string_view record, const SdrLayout* layout,
                         SdrField SdrLayout::*field) {
    return layout == nullptr ? std::string_view() : TrimSpaces(Untrimmed(record, layout->*field));
}

// Only a field present at its full width and made entirely of blanks counts as an unmeasured
// distance. "0.00" then reduces to "0.000", while a truncated record still gives its trimmed text.
std::string_view SlopeDistanceOf(std::string_view record, const SdrLayout& layout) {
    const std::string_view raw = Untrimmed(record, layout.slope);
    if (raw.size() == layout.slope.width && raw.find_first_not_of(' ') == std::string_view::npos) {
        return "0.00";
    }
    return TrimSpaces(raw);
}

// Reduced distances are written with three decimals and converted angles with eight.
const platform::FloatFormat kDistanceFormat("0.000");
const platform::FloatFormat kConvertedAngleFormat("0.00000000");

// The angle unit of an SDR field book, from character 41 of its header.
struct AngleUnit {
    bool convert = false;  // false: the readings are gon and are copied as written
    double (*toGon)(double) = nullptr;
};

// Character 41 is header[40]; a header of 40 characters or fewer counts as blank, meaning gon. Any
// other code throws, quoting that character.
AngleUnit AngleUnitOf(std::string_view header) {
    const char code = header.size() < 41 ? ' ' : header[40];
    switch (code) {
        case ' ':
        case '2':
            return {};
        case '1':
            return {true, geodesy::DegToGon};
        case '3':
            return {true, geodesy::MilToGon};
        default:
            throw SurveyError(
                Fault::UnknownAngleUnit,
                "Unit\xE0 angolare del libretto non riconosciuta (" + std::string(1, code) + ")!!");
    }
}

std::string_view WithoutStx(std::string_view line) {
    while (!line.empty() && line.front() == '\x02') {
        line.remove_prefix(1);
    }
    return line;
}

}  // namespace

std::string_view SdrStationName(std::string_view record, std::string_view version) {
    return Trimmed(record, LayoutOf(version), &SdrLayout::station);
}

std::string_view SdrTargetName(std::string_view record, std::string_view version) {
    return Trimmed(record, LayoutOf(version), &SdrLayout::target);
}

std::string_view SdrSlopeDistance(std::string_view record, std::string_view version) {
    const SdrLayout* layout = LayoutOf(version);
    return layout == nullptr ? std::string_view() : SlopeDistanceOf(record, *layout);
}

std::string_view SdrZenithReading(std::string_view record, std::string_view version) {
    return Trimmed(record, LayoutOf(version), &SdrLayout::zenith);
}

std::string_view SdrHorizontalReading(std::string_view record, std::string_view version) {
    return Trimmed(record, LayoutOf(version), &SdrLayout::horizontal);
}

std::string_view SdrDescription(std::string_view record, std::string_view version) {
    return Trimmed(record, LayoutOf(version), &SdrLayout::description);
}

bool ReadSdrFieldBook(std::span<const std::string_view> lines, const std::string& station,
                      TextGrid& readings, const Progress& progress) {
    if (lines.empty()) {
        throw SurveyError(Fault::EmptyFile, "Il libretto \xE8 vuoto!!");
    }
    // When no line starts with "00", headerLine stays 0 and the first line is still read as the
    // header.
    size_t headerLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (WithoutStx(lines[i]).starts_with("00")) {
            headerLine = i;
            break;
        }
    }
    const std::string_view header = WithoutStx(lines[headerLine]);
    // The version is characters 8-9. A header of 8 characters gives a one-character version and
    // one of 7 or fewer gives an empty one; neither matches a layout.
    const std::string_view version = header.size() > 7 ? header.substr(7, 2) : std::string_view();

    std::vector<size_t> records;  // line indexes
    // The angle unit is read only when the version has a layout, so an unknown version yields an
    // empty table rather than an angle-unit error.
    AngleUnit unit;
    if (LayoutOf(version) != nullptr) {
        unit = AngleUnitOf(header);
        // Against a total of twice the line count, this scan fills the first half of the progress.
        ProgressTicker ticker(progress, 2 * lines.size());
        for (size_t i = headerLine + 1; i < lines.size(); ++i) {
            if (!ticker.Continue(i)) {
                return false;
            }
            // The record is matched without stripping STX bytes, and the station name must match
            // exactly after space trimming.
            if (lines[i].starts_with("09") && SdrStationName(lines[i], version) == station) {
                records.push_back(i);
            }
        }
    }

    using C = ReadingColumn;
    TextGrid fresh = TableLike(readings, C::kCount, static_cast<int>(records.size()));
    // Counting starts at records.size(), so this pass fills the second half of its own total.
    ProgressTicker ticker(progress, 2 * records.size());
    // The row's cells view these strings, so they must stay alive until SetRow has taken the row;
    // they are reused for every record.
    std::string horizontal;
    std::string zenith;
    std::string reduced;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!ticker.Continue(records.size() + i)) {
            return false;
        }
        const size_t line = records[i];
        const std::string_view record = lines[line];
        // Row 0 is the title row, so data rows start at 1.
        const int row = static_cast<int>(i) + 1;
        const std::string_view horizontalText = SdrHorizontalReading(record, version);
        const std::string_view zenithText = SdrZenithReading(record, version);
        const std::string_view slope = SdrSlopeDistance(record, version);
        double zenithGon = 0;
        horizontal.assign(horizontalText);
        zenith.assign(zenithText);
        if (unit.convert) {
            // An empty horizontal reading stays empty, as it does in gon.
            if (!horizontalText.empty()) {
                horizontal = kConvertedAngleFormat(
                    unit.toGon(FieldBookNumber(horizontalText, line, "lettura azimutale")));
            }
            // Unlike the horizontal reading, the zenith is always converted, because the reduction
            // needs it, so an empty zenith throws.
            zenithGon = unit.toGon(FieldBookNumber(zenithText, line, "lettura zenitale"));
            zenith = kConvertedAngleFormat(zenithGon);
        } else {
            // In gon the angle texts are copied as written; only the zenith is parsed, for the
            // reduction.
            zenithGon = FieldBookNumber(zenithText, line, "lettura zenitale");
        }
        // Slope distance x sine of the zenith: the horizontal distance of the sight.
        reduced =
            kDistanceFormat(FieldBookNumber(slope, line, "distanza inclinata") * SinGon(zenithGon));
        const std::string_view cells[C::kCount] = {
            SdrTargetName(record, version), horizontal, zenith, slope, reduced,
            SdrDescription(record, version)};
        fresh.SetRow(row, cells);
    }
    readings = std::move(fresh);
    return true;
}

}  // namespace ortix
