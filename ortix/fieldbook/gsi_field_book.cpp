/*
 * Reads GSI field-book lines into a FieldBook. GsiBookReader::Line splits each line into words and
 * checks each word's length, index, sign and digits. It stores the converted value in a Block. A
 * block ends at a '*' word, at a word 11 that follows other words, or at the end of the line, and
 * Finish then turns it into a sight of the current set-up, a new set-up, a stored point or an
 * orientation. The reader carries the book and the last target height from one line to the next,
 * so lines must be fed in file order before Take moves the book out.
 */
#include "ortix/fieldbook/gsi_field_book.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cstdint>
#include <string>
#include <utility>

#include "geodesy/gon.h"

namespace ortix {
namespace {

// Characters of a word without its separating blank: WI, four information characters, the sign
// and the data.
constexpr size_t kGsi8WordChars = 15;
// Seven leading characters plus 16 data characters, as GSI-8 is seven plus 8.
constexpr size_t kGsi16WordChars = 23;
// The two WI digits and four information characters fill positions 0-5 and the sign is at 6, so
// word[5] is the unit and the data runs from 7 to the end.
constexpr size_t kDataStart = 7;

constexpr double kMetresPerFoot = 0.3048;  // the international foot

// The line is reported 1-based, so line index 2 appears as "Riga 3". Being noreturn lets callers
// such as Length leave a switch without returning a value.
[[noreturn]] void Malformed(size_t lineIndex, std::string_view word, const char* why) {
    throw SurveyError(Fault::MalformedRecord,
                      "Riga " + platform::IntToStr(static_cast<long long>(lineIndex) + 1) +
                          " del libretto, parola '" + platform::EchoText(word) + "': " + why +
                          "!!");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The words of one block, as they are met.
struct Block {
    size_t lineIndex = 0;
    // Set once a word is stored. Finish ignores a block without words, so a blank line adds
    // nothing.
    bool any = false;
    std::string_view point;
    Recorded horizontal, zenith, slope, horizontalDistance, heightDifference;
    bool slopeWord = false;     // 31 present, also when 0 (not measured)
    bool distanceWord = false;  // 32 present, also when 0
    Recorded orientation;
    Recorded targetEast, targetNorth, targetHeightAsl;
    Recorded stationEast, stationNorth, stationHeight;
    Recorded targetHeight, instrumentHeight;
    std::string_view code, remark;

    // A 31 or 32 word counts as a reading even when its distance is 0 and is kept as not measured.
    bool HasReading() const { return horizontal || zenith || slopeWord || distanceWord; }
    bool HasStation() const {
        return stationEast || stationNorth || stationHeight || instrumentHeight;
    }
    bool HasTargetCoordinates() const { return targetEast || targetNorth || targetHeightAsl; }
};

class GsiBookReader {
  public:
    // lineCount_ is the number of lines in the book; Finish subtracts a block's line index from it
    // when it calls OpenSetup.
    explicit GsiBookReader(size_t lineCount) : lineCount_(lineCount) {}

    void Line(std::string_view line, size_t lineIndex) {
        Block block;
        block.lineIndex = lineIndex;
        bool gsi16 = false;
        size_t p = 0;
        const size_t n = line.size();
        for (;;) {
            // Any byte up to and including blank separates words, so tabs and control characters
            // also split a line.
            while (p < n && static_cast<unsigned char>(line[p]) <= ' ') {
                ++p;
            }
            if (p >= n) {
                break;
            }
            std::string_view word = UpToBlank(line, p);
            p += word.size();
            const bool star = word.front() == '*';
            // A '*' closes the block before it and makes every later word on this line a
            // 23-character GSI-16 word. The star is dropped before the length check.
            if (star) {
                Finish(block);
                block = Block{};
                block.lineIndex = lineIndex;
                gsi16 = true;
                word.remove_prefix(1);
            }
            const size_t chars = gsi16 ? kGsi16WordChars : kGsi8WordChars;
            // For example, the GSI-8 word "21.102+11545200" has exactly 15 characters and passes;
            // with one digit fewer it is rejected as incomplete.
            if (word.size() < chars) {
                Malformed(lineIndex, word, "parola incompleta");
            }
            if (word.size() > chars) {
                Malformed(lineIndex, word, "parola troppo lunga");
            }
            if (!IsDigit(word[0]) || !IsDigit(word[1])) {
                Malformed(lineIndex, word, "indice di parola non valido");
            }
            // Any two digits are accepted here. Word indexes that Word does not handle are skipped
            // without their data being checked.
            const int wi = (word[0] - '0') * 10 + (word[1] - '0');
            // On a line of many blocks, each one starts with its point number.
            if (wi == 11 && !star && block.any) {
                Finish(block);
                block = Block{};
                block.lineIndex = lineIndex;
            }
            Word(block, wi, word);
            block.any = true;
        }
        // Closes the last block of the line, so a block never runs onto the next line.
        Finish(block);
    }

    FieldBook Take() { return std::move(book_); }

  private:
    static std::string_view UpToBlank(std::string_view line, size_t p) {
        size_t e = p;
        while (e < line.size() && static_cast<unsigned char>(line[e]) > ' ') {
            ++e;
        }
        return line.substr(p, e - p);
    }

    // A later word with the same index overwrites the earlier one, except for codes and remarks,
    // where the first one is kept.
    void Word(Block& b, int wi, std::string_view word) {
        switch (wi) {
            case 11:
                b.point = Text(b, word);
                return;
            case 21:
                b.horizontal = geodesy::NormalizeGon(Angle(b, word));
                return;
            case 22: {
                const double v = Angle(b, word);
                // The zenith is not normalised, so it must already lie in [0, 400) gon. A negative
                // zenith, which Angle accepts, is rejected here.
                if (!(v >= 0 && v < geodesy::kFullCircleGon)) {
                    Malformed(b.lineIndex, word, "zenit fuori dal cerchio");
                }
                b.zenith = v;
                return;
            }
            case 25:
                b.orientation = geodesy::NormalizeGon(Angle(b, word));
                return;
            case 31:
                b.slopeWord = true;
                b.slope = Distance(b, word);
                return;
            case 32:
                b.distanceWord = true;
                b.horizontalDistance = Distance(b, word);
                return;
            case 33:
                b.heightDifference = Length(b, word);
                return;
            case 81:
                b.targetEast = Length(b, word);
                return;
            case 82:
                b.targetNorth = Length(b, word);
                return;
            case 83:
                b.targetHeightAsl = Length(b, word);
                return;
            case 84:
                b.stationEast = Length(b, word);
                return;
            case 85:
                b.stationNorth = Length(b, word);
                return;
            case 86:
                b.stationHeight = Length(b, word);
                return;
            case 87:
                b.targetHeight = Length(b, word);
                return;
            case 88:
                b.instrumentHeight = Length(b, word);
                return;
            default:
                break;
        }
        if (wi >= 41 && wi <= 49) {
            const std::string_view code = Text(b, word);
            // Text always keeps at least one character, so once a code is stored it is never
            // empty, and later codes are ignored.
            if (b.code.empty()) {
                b.code = code;
            }
        } else if (wi >= 71 && wi <= 79) {
            const std::string_view remark = Text(b, word);
            if (b.remark.empty()) {
                b.remark = remark;
            }
        }
    }

    static char Sign(const Block& b, std::string_view word) {
        const char sign = word[kDataStart - 1];
        if (sign != '+' && sign != '-') {
            Malformed(b.lineIndex, word, "segno non valido");
        }
        return sign;
    }

    // Point numbers, codes and remarks: leading zeros are padding ("00000100" is point 100; all
    // zeros is point 0).
    static std::string_view Text(const Block& b, std::string_view word) {
        // Called only to check the sign; the text characters themselves are not checked for
        // digits.
        Sign(b, word);
        std::string_view data = word.substr(kDataStart);
        // The last character is always kept, so "00000000" gives "0" rather than an empty point
        // number.
        while (data.size() > 1 && data.front() == '0') {
            data.remove_prefix(1);
        }
        return data;
    }

    // The data as a signed whole number of the unit's smallest step.
    static double Whole(const Block& b, std::string_view word, std::uint64_t& digits) {
        const char sign = Sign(b, word);
        digits = 0;
        for (const char c : word.substr(kDataStart)) {
            if (!IsDigit(c)) {
                Malformed(b.lineIndex, word, "dati non numerici");
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
        const auto value = static_cast<double>(digits);
        return sign == '-' ? -value : value;
    }

    static double Angle(const Block& b, std::string_view word) {
        std::uint64_t digits = 0;
        const double whole = Whole(b, word, digits);
        double gon = 0;
        // word[5] is the unit character. For example, unit '2' with digits 11545200 gives 115.452
        // gon.
        switch (word[5]) {
            case '2':
                gon = whole / 1e5;
                break;
            case '3':
                gon = geodesy::DegToGon(whole / 1e5);
                break;
            case '4': {
                // DDDMMSSs: degrees, minutes, seconds and tenths of a second.
                const std::uint64_t tenths = digits % 10;
                // Example: digits 1230456 give tenths 6, seconds 45, minutes 30 and degrees 12,
                // that is 12°30'45.6".
                const std::uint64_t seconds = digits / 10 % 100;
                const std::uint64_t minutes = digits / 1000 % 100;
                const std::uint64_t degrees = digits / 100000;
                if (minutes >= 60 || seconds >= 60) {
                    Malformed(b.lineIndex, word, "minuti o secondi oltre 59");
                }
                if (degrees >= 360) {
                    Malformed(b.lineIndex, word, "angolo oltre il cerchio");
                }
                geodesy::Sexagesimal angle;
                // The sign comes from whole, because digits is unsigned.
                angle.negative = whole < 0;
                angle.degrees = static_cast<int>(degrees);
                angle.minutes = static_cast<int>(minutes);
                angle.seconds = static_cast<double>(seconds) + static_cast<double>(tenths) / 10;
                gon = geodesy::SexagesimalToGon(angle);
                break;
            }
            case '5':
                gon = geodesy::MilToGon(whole / 1e4);
                break;
            default:
                Malformed(b.lineIndex, word, "unit\xE0 angolare non riconosciuta");
        }
        // Every unit must land strictly within one full circle in either direction. For example,
        // 40000000 in unit '2' is 400 gon and is rejected.
        if (!(gon > -geodesy::kFullCircleGon && gon < geodesy::kFullCircleGon)) {
            Malformed(b.lineIndex, word, "angolo oltre il cerchio");
        }
        return gon;
    }

    // Example: digits 1234 give 1.234 m with unit '0', 1.234 × 0.3048 = 0.3761232 m with unit '1',
    // and 0.1234 m with unit '6'.
    static double Length(const Block& b, std::string_view word) {
        std::uint64_t digits = 0;
        const double whole = Whole(b, word, digits);
        switch (word[5]) {
            case '0':
                return whole / 1e3;
            case '1':
                return whole / 1e3 * kMetresPerFoot;
            case '6':
                return whole / 1e4;
            case '7':
                return whole / 1e4 * kMetresPerFoot;
            case '8':
                return whole / 1e5;
            default:
                Malformed(b.lineIndex, word, "unit\xE0 di lunghezza non riconosciuta");
        }
    }

    // A measured distance: 0 is not measured, below 0 is no distance.
    static Recorded Distance(const Block& b, std::string_view word) {
        // Example: "+00000000" gives nullopt, and "-00000010" is rejected.
        const double d = Length(b, word);
        if (d < 0) {
            Malformed(b.lineIndex, word, "distanza negativa");
        }
        if (d == 0) {
            return std::nullopt;
        }
        return d;
    }

    // The order of the tests sets the priority: a block with any reading is a sight, even when it
    // also holds station or target-coordinate words.
    void Finish(const Block& b) {
        if (!b.any) {
            return;
        }
        // The 87 value is kept in targetHeight_ across blocks and lines, so every later sight
        // carries it until another 87 replaces it.
        if (b.targetHeight) {
            targetHeight_ = b.targetHeight;
        }
        const size_t line = b.lineIndex + 1;
        if (b.HasReading()) {
            // A sight before any set-up opens one without a station at this block's line. The
            // count of remaining lines passed here includes this line.
            if (book_.setups.empty()) {
                StationSetup setup;
                setup.line = line;
                OpenSetup(book_, std::move(setup), lineCount_ - b.lineIndex);
            }
            StationSetup& setup = book_.setups.back();
            Reading sight;
            sight.point = b.point;
            sight.horizontal = b.horizontal;
            sight.zenith = b.zenith;
            sight.slopeDistance = b.slope;
            sight.horizontalDistance = b.horizontalDistance;
            sight.heightDifference = b.heightDifference;
            sight.targetHeight = targetHeight_;
            sight.instrumentHeight = b.instrumentHeight;
            sight.north = b.targetNorth;
            sight.east = b.targetEast;
            sight.height = b.targetHeightAsl;
            // The first code word wins; the first remark is used only when there is no code.
            sight.code = b.code.empty() ? b.remark : b.code;
            sight.line = line;
            sight.source = ReadingSource::Gsi;
            // The first sight with an 88 gives the set-up its instrument height, when the set-up
            // has none.
            if (!setup.instrumentHeight) {
                setup.instrumentHeight = b.instrumentHeight;
            }
            setup.sights.push_back(std::move(sight));
        } else if (b.HasStation()) {
            StationSetup setup;
            setup.station = b.point;
            setup.north = b.stationNorth;
            setup.east = b.stationEast;
            setup.height = b.stationHeight;
            setup.instrumentHeight = b.instrumentHeight;
            setup.orientation = b.orientation;
            setup.line = line;
            // Here the count of remaining lines leaves out the block's own line, unlike the
            // stationless set-up above.
            OpenSetup(book_, std::move(setup), lineCount_ - b.lineIndex - 1);
        } else if (b.HasTargetCoordinates()) {
            StoredPoint point;
            point.point = b.point;
            point.north = b.targetNorth;
            point.east = b.targetEast;
            point.height = b.targetHeightAsl;
            point.code = b.code.empty() ? b.remark : b.code;
            point.line = line;
            book_.storedPoints.push_back(std::move(point));
        } else if (b.orientation && !book_.setups.empty() && !book_.setups.back().orientation) {
            book_.setups.back().orientation = b.orientation;
        }
    }

    size_t lineCount_;
    FieldBook book_;
    Recorded targetHeight_;
};

}  // namespace

std::optional<FieldBook> ReadGsiFieldBook(std::span<const std::string_view> lines,
                                          const Progress& progress) {
    // An empty span throws before anything is read. After that, cancellation is checked before
    // each line, and a cancel returns nullopt and drops what was read.
    if (lines.empty()) {
        throw SurveyError(Fault::EmptyFile, "Il libretto \xE8 vuoto!!");
    }
    GsiBookReader reader(lines.size());
    ProgressTicker ticker(progress, 2 * lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!ticker.Continue(i)) {
            return std::nullopt;
        }
        reader.Line(lines[i], i);
    }
    return reader.Take();
}

}  // namespace ortix
