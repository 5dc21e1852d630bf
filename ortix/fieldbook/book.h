#pragma once

// A field book as an instrument writes it: its set-ups in file order, each with the station, the
// heights and coordinates the book records, and the sights taken from it in order; the points
// whose coordinates the book stores apart. Every reader (SDR, Pregeo, GSI) fills this model.
//
// Angles are gon, as read (a face-II reading keeps its circle values); lengths are metres for
// GSI (converted from the book's unit) and the book's own unit for SDR and Pregeo, whose
// coordinate lists share it. What a book does not record is an empty Recorded.
//
// Texts are views into the book's bytes (or static texts): a book costs no allocation per field.
// They stay valid while those bytes live; FieldBookFile keeps both together.

#include "ortix/model/progress.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ortix {

// A number a book may not record, in 8 bytes: a NaN inside stands for "not recorded" (a reader
// never stores a NaN: the numbers of a book are finite). It reads as std::optional<double>:
// Recorded zenith = 99.5; if (zenith) { use(*zenith); } slope.value_or(0); Recorded() is empty,
// and two empty ones compare equal.
class Recorded {
  public:
    constexpr Recorded() = default;
    constexpr Recorded(std::nullopt_t) {}
    constexpr Recorded(double value) : value_(value) {}
    constexpr Recorded(const std::optional<double>& value)
        : value_(value ? *value : std::numeric_limits<double>::quiet_NaN()) {}

    constexpr bool has_value() const { return value_ == value_; }
    constexpr explicit operator bool() const { return has_value(); }
    // The number; NaN when not recorded.
    constexpr double operator*() const { return value_; }
    constexpr double value_or(double other) const { return has_value() ? value_ : other; }
    std::optional<double> Optional() const {
        return has_value() ? std::optional<double>(value_) : std::nullopt;
    }

    friend constexpr bool operator==(const Recorded& a, const Recorded& b) {
        return a.has_value() ? a.value_ == b.value_ : !b.has_value();
    }
    // std::optional's own comparison with a value would take an empty Recorded for a number:
    // compare Recorded with Recorded.
    friend bool operator==(const Recorded&, const std::optional<double>&) = delete;

  private:
    double value_ = std::numeric_limits<double>::quiet_NaN();
};

// Where a sight's texts came from, which tells how the readings table writes a point read once:
// as the book wrote it, byte for byte, for the formats whose table was always a copy of the file.
enum class ReadingSource : unsigned char {
    Sdr,           // texts copied; reduced distance slope x sin(zenith) in "0.000"
    SdrConverted,  // degrees or mils: the angles written in gon with "0.00000000"
    PregeoShort,   // 2|P|Hz|D|: zenith "100.0000", D as slope and as reduced distance
    PregeoLong,    // 2|P|Hz|V|S|ht|note|: texts copied, reduced distance as Sdr
    Gsi,           // numbers only: written with the reduction's decimals
};

// One sight: a reading of the horizontal and zenith circles and the distances to one point.
struct Reading {
    std::string_view point;        // may be empty
    Recorded horizontal;           // horizontal circle reading, gon, [0, 400)
    Recorded zenith;               // zenith reading, gon; above 200 in face II
    Recorded slopeDistance;        // length; empty when not measured (blank or 0)
    Recorded horizontalDistance;   // length, when the book records it
    Recorded heightDifference;     // length, GSI 33
    Recorded targetHeight;         // length, the last one recorded before the sight
    Recorded instrumentHeight;     // length, GSI 88 written in the sight's own block
    Recorded north, east, height;  // the target's, as the instrument computed them
    std::string_view code;         // code or description, may be empty
    size_t line = 0;               // 1-based line of the file
    ReadingSource source = ReadingSource::Gsi;
    // The texts as written, for the formats whose table copies them (see ReadingSource).
    std::string_view horizontalText;
    std::string_view zenithText;
    std::string_view slopeText;
};

// One set-up of the instrument: a station and the sights taken from it, in file order.
struct StationSetup {
    std::string_view station;      // empty for sights before any station record
    Recorded instrumentHeight;     // length
    Recorded north, east, height;  // the station's, when the book records them
    Recorded orientation;          // gon: the circle orientation set on board (GSI 25), kept
                                   // and never applied again
    size_t line = 0;               // 1-based line of its station record, or of its first sight
    std::vector<Reading> sights;
};

// A point whose coordinates the book holds without a sight (a GSI block of 11 with 81-83).
struct StoredPoint {
    std::string_view point;
    Recorded north, east, height;
    std::string_view code;
    size_t line = 0;
};

struct FieldBook {
    std::vector<StationSetup> setups;
    std::vector<StoredPoint> storedPoints;
    size_t skippedRecords = 0;  // records that are no sight and were left out (Pregeo GPS rows)
};

// A field book with the bytes its texts point into. Moving it keeps the texts valid.
class FieldBookFile {
  public:
    FieldBookFile(std::unique_ptr<const std::string> bytes, FieldBook book)
        : bytes_(std::move(bytes)), book_(std::move(book)) {}

    const FieldBook& Book() const { return book_; }
    std::string_view Bytes() const { return *bytes_; }

  private:
    std::unique_ptr<const std::string> bytes_;
    FieldBook book_;
};

// For the readers: appends a set-up to the book and makes room for the sights to come, at most
// `linesLeft` (the lines of the file after the set-up's), so that sights are not copied as its
// list grows; the room costs address space, not memory, until it is used. The set-up before gives
// back the room it did not use. Returns the new set-up.
// OpenSetup(book, std::move(setup), lines.size() - i - 1).sights.push_back(sight);
StationSetup& OpenSetup(FieldBook& book, StationSetup setup, size_t linesLeft);

// A reader: the lines of a file (views into its bytes) into a field book; nullopt when the
// progress hook cancelled. The reader calls the hook over the first half of [0, 1].
using FieldBookReader = std::optional<FieldBook> (*)(std::span<const std::string_view> lines,
                                                     const Progress& progress);

// A number of a field book's record: throws SurveyError Fault::Conversion naming the line and
// the field when the text is not one: FieldBookNumber("99,5", 11, "zenit") throws "Riga 12 del
// libretto, zenit: '99,5' non \xE8 un numero!!". `lineIndex` counts from 0.
double FieldBookNumber(std::string_view text, size_t lineIndex, const char* field);

// A set-up of the book by its 1-based number, as the listings number them.
// SetupNumber: the 1-based number of setups[i] is i + 1.
inline int SetupNumber(size_t index) {
    return static_cast<int>(index) + 1;
}

// The indexes of the set-ups of `station` (compared exactly), in file order.
// A book with set-ups S1, S2, S1 gives {0, 2} for "S1" and {} for "s1".
std::vector<size_t> SetupsOfStation(const FieldBook& book, std::string_view station);

// Which set-up a caller wants: by number (1-based; 0 when not given), by station, or both.
struct SetupChoice {
    int number = 0;
    std::optional<std::string> station;
};

// The index of the chosen set-up:
//   a number picks that set-up; given with a station, the set-up must be of that station or
//     have none (the user names it);
//   a station alone picks its set-up; of several, the only one with sights;
//   neither picks the book's only set-up (or the only one with sights).
// Throws SurveyError: Fault::NoSuchSetup for a number the book does not have or a set-up of
// another station ("Il libretto ha 3 stazionamenti: il numero 5 non c'\xE8!!"), Fault::NoReadings
// for a station the book does not have ("La stazione S9 non \xE8 nel libretto!!") or a book with
// no set-up, Fault::SeveralSetups when the choice is ambiguous, listing the candidates
// (SeveralSetupsMessage).
size_t ChooseSetup(const FieldBook& book, const SetupChoice& choice);

// The message of an ambiguous choice: a first line, then one line per set-up with its number,
// station, instrument height, sights and first and last point:
// "La stazione S1 ha 2 stazionamenti nel libretto: scegli quale usare.\n"
// "  1: S1, altezza strumentale 1.550, 3 letture, da A a C\n"
// "  4: S1, altezza strumentale non registrata, 1 lettura, da D a D"
// With an empty station the first line speaks of the book: "Il libretto ha 2 stazionamenti: ...".
std::string SeveralSetupsMessage(const FieldBook& book, std::string_view station,
                                 std::span<const size_t> setups);

}  // namespace ortix
