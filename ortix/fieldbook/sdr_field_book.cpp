/*
 * Reads SDR field books into set-ups and sights. ReadSdrFieldBook finds the "00" header and takes
 * three things from it: a fixed-position layout chosen by version, the angle unit and the order of
 * coordinates. It then passes each later line to SdrBookReader, which dispatches on the record's
 * first two characters. The reader keeps the target height of the last "03" record for every
 * following sight. A "09" record whose station differs from the last set-up's opens a new set-up.
 * The public Sdr* getters each look the layout up again by version and return one trimmed field.
 */
#include "ortix/fieldbook/sdr_field_book.h"

#include "ortix/model/errors.h"

#include <string>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// Where a field of an SDR record stands: position counted from 1, width in characters.
struct SdrField {
    size_t pos;
    size_t width;
};

// The fields of the records of one version: the observation "09" (station, target, slope
// distance, zenith, horizontal reading, description), the station "02" and the target "03".
struct SdrLayout {
    SdrField station, target, slope, zenith, horizontal, description;
    SdrField setupStation, first, second, height, instrumentHeight;
    SdrField targetHeight;
};

// Fields in declaration order as {position, width}; station {5, 4} covers characters 5-8, target
// {9, 4} characters 9-12.
constexpr SdrLayout kSdr20 = {{5, 4}, {9, 4},  {13, 10}, {23, 10}, {33, 10}, {43, 16},
                              {5, 4}, {9, 10}, {19, 10}, {29, 10}, {39, 10}, {5, 10}};
constexpr SdrLayout kSdr33 = {{5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}, {85, 16},
                              {5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}, {5, 16}};

const SdrLayout* LayoutOf(std::string_view version) {
    if (version == "20") {
        return &kSdr20;
    }
    if (version == "33") {
        return &kSdr33;
    }
    return nullptr;
}

// A record shorter than the field's start gives an empty view; substr clamps the width, so a
// 10-character record read at {9, 4} yields characters 9-10 only.
std::string_view Untrimmed(std::string_view record, SdrField f) {
    if (record.size() < f.pos) {
        return {};
    }
    return record.substr(f.pos - 1, f.width);
}

std::string_view TrimSpaces(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    // Once a non-blank was found, find_last_not_of cannot return npos, so the length is at least
    // 1.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string_view Trimmed(std::string_view record, const SdrLayout* layout,
                         SdrField SdrLayout::*field) {
    // The pointer to member lets one helper serve each public getter; an unknown version (null
    // layout) gives an empty field.
    return layout == nullptr ? std::string_view() : TrimSpaces(Untrimmed(record, layout->*field));
}

std::string_view SlopeDistanceOf(std::string_view record, const SdrLayout& layout) {
    const std::string_view raw = Untrimmed(record, layout.slope);
    // Only a field present at full width and made of blanks counts as an angle-only sight; "0.00"
    // then parses to 0, which Observation treats as no distance measured.
    if (raw.size() == layout.slope.width && raw.find_first_not_of(' ') == std::string_view::npos) {
        return "0.00";
    }
    return TrimSpaces(raw);
}

// The angle unit of an SDR field book, from character 41 of its header.
struct AngleUnit {
    enum Kind { Gon, Degrees, Mils } kind = Gon;

    // Degrees and mils go through the geodesy conversions; gon values pass unchanged.
    double ToGon(double value) const {
        switch (kind) {
            case Degrees:
                return geodesy::DegToGon(value);
            case Mils:
                return geodesy::MilToGon(value);
            case Gon:
                break;
        }
        return value;
    }
};

AngleUnit AngleUnitOf(std::string_view header) {
    // Index 40 is character 41 counting from 1; a header too short to reach it is read as a blank,
    // that is gon.
    const char code = header.size() < 41 ? ' ' : header[40];
    switch (code) {
        case ' ':
        case '2':
            return {};
        case '1':
            return {AngleUnit::Degrees};
        case '3':
            return {AngleUnit::Mils};
        default:
            // The message names the offending code character, so an unsupported unit stops the
            // read instead of being taken as gon.
            throw SurveyError(
                Fault::UnknownAngleUnit,
                "Unit\xE0 angolare del libretto non riconosciuta (" + std::string(1, code) + ")!!");
    }
}

// Any number of leading STX bytes are removed, not only one.
std::string_view WithoutStx(std::string_view line) {
    while (!line.empty() && line.front() == '\x02') {
        line.remove_prefix(1);
    }
    return line;
}

// A field that may be blank: not recorded then, else a number.
Recorded OptionalNumber(std::string_view record, SdrField field, size_t lineIndex,
                        const char* name) {
    const std::string_view text = TrimSpaces(Untrimmed(record, field));
    if (text.empty()) {
        return std::nullopt;
    }
    return FieldBookNumber(text, lineIndex, name);
}

// Builds the FieldBook one record at a time; it holds the layout by reference and the version as a
// view, so both must outlive it, as the header and layout constants do in ReadSdrFieldBook.
class SdrBookReader {
  public:
    SdrBookReader(const SdrLayout& layout, std::string_view version, AngleUnit unit, bool eastFirst,
                  size_t lineCount)
        : layout_(layout),
          version_(version),
          unit_(unit),
          eastFirst_(eastFirst),
          lineCount_(lineCount) {}

    void Record(std::string_view record, size_t lineIndex) {
        if (record.starts_with("09")) {
            Observation(record, lineIndex);
        } else if (record.starts_with("02")) {
            Station(record, lineIndex);
        } else if (record.starts_with("03")) {
            targetHeight_ =
                OptionalNumber(record, layout_.targetHeight, lineIndex, "altezza del prisma");
        }
    }

    FieldBook Take() { return std::move(book_); }

  private:
    void Station(std::string_view record, size_t lineIndex) {
        StationSetup setup;
        setup.station = TrimSpaces(Untrimmed(record, layout_.setupStation));
        // Stored line numbers are 1-based, from the 0-based index.
        setup.line = lineIndex + 1;
        const Recorded first =
            OptionalNumber(record, layout_.first, lineIndex, eastFirst_ ? "est" : "nord");
        const Recorded second =
            OptionalNumber(record, layout_.second, lineIndex, eastFirst_ ? "nord" : "est");
        // The fields are read by position, and their error names follow the header's order; the
        // swap then stores north and east by meaning.
        setup.north = eastFirst_ ? second : first;
        setup.east = eastFirst_ ? first : second;
        setup.height = OptionalNumber(record, layout_.height, lineIndex, "quota");
        setup.instrumentHeight =
            OptionalNumber(record, layout_.instrumentHeight, lineIndex, "altezza strumentale");
        // With 10 lines and this record at index 3, OpenSetup gets 6 here, while Observation
        // passes 7 for the same index.
        OpenSetup(book_, std::move(setup), lineCount_ - lineIndex - 1);
    }

    void Observation(std::string_view record, size_t lineIndex) {
        const std::string_view station = SdrStationName(record, version_);
        // Comparison is by trimmed name: "09" records after an "02" of the same station join that
        // set-up, and a different station starts another one.
        if (book_.setups.empty() || book_.setups.back().station != station) {
            StationSetup setup;
            setup.station = station;
            setup.line = lineIndex + 1;
            OpenSetup(book_, std::move(setup), lineCount_ - lineIndex);
        }
        Reading sight;
        sight.point = SdrTargetName(record, version_);
        sight.horizontalText = SdrHorizontalReading(record, version_);
        sight.zenithText = SdrZenithReading(record, version_);
        sight.slopeText = SdrSlopeDistance(record, version_);
        sight.code = SdrDescription(record, version_);
        sight.line = lineIndex + 1;
        sight.source =
            unit_.kind == AngleUnit::Gon ? ReadingSource::Sdr : ReadingSource::SdrConverted;
        // An empty horizontal reading stays empty: not recorded.
        if (!sight.horizontalText.empty()) {
            sight.horizontal =
                unit_.ToGon(FieldBookNumber(sight.horizontalText, lineIndex, "lettura azimutale"));
        }
        // Unlike the horizontal reading, the zenith is parsed even when blank, so a missing zenith
        // goes to FieldBookNumber.
        sight.zenith =
            unit_.ToGon(FieldBookNumber(sight.zenithText, lineIndex, "lettura zenitale"));
        const double slope = FieldBookNumber(sight.slopeText, lineIndex, "distanza inclinata");
        // A distance of 0 leaves slopeDistance unset, so "0.00" from SlopeDistanceOf yields a
        // sight without distance.
        if (slope != 0) {
            sight.slopeDistance = slope;
        }
        // Before any "03" record this is empty; it is not reset by an "02" record, so a height
        // carries over into later set-ups.
        sight.targetHeight = targetHeight_;
        book_.setups.back().sights.push_back(std::move(sight));
    }

    const SdrLayout& layout_;
    std::string_view version_;
    AngleUnit unit_;
    bool eastFirst_;
    size_t lineCount_;
    // The latest "03" target height, shared by every later sight.
    Recorded targetHeight_;
    FieldBook book_;
};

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

std::optional<FieldBook> ReadSdrFieldBook(std::span<const std::string_view> lines,
                                          const Progress& progress) {
    if (lines.empty()) {
        throw SurveyError(Fault::EmptyFile, "Il libretto \xE8 vuoto!!");
    }
    // Stays 0 when no line starts with "00", so the first line is taken as the header.
    size_t headerLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (WithoutStx(lines[i]).starts_with("00")) {
            headerLine = i;
            break;
        }
    }
    const std::string_view header = WithoutStx(lines[headerLine]);
    // substr(7, 2) is characters 8-9; an 8-character header yields one character, which matches no
    // version.
    const std::string_view version = header.size() > 7 ? header.substr(7, 2) : std::string_view();
    const SdrLayout* layout = LayoutOf(version);
    if (layout == nullptr) {
        // An unknown version gives an empty book rather than nullopt or an error.
        return FieldBook{};
    }
    // Index 44 is character 45; a shorter header keeps north before east.
    const bool eastFirst = header.size() >= 45 && header[44] == '2';
    SdrBookReader reader(*layout, version, AngleUnitOf(header), eastFirst, lines.size());
    // The ticker is given twice the line count, while this loop checks it with indices below
    // lines.size().
    ProgressTicker ticker(progress, 2 * lines.size());
    // The header and any lines before it are not read as records.
    for (size_t i = headerLine + 1; i < lines.size(); ++i) {
        if (!ticker.Continue(i)) {
            return std::nullopt;
        }
        reader.Record(lines[i], i);
    }
    return reader.Take();
}

}  // namespace ortix
