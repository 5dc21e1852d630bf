/*
 * Helpers for the field-book readers and for picking a set-up. FieldBookNumber parses a number or
 * throws a SurveyError naming the line and field. OpenSetup appends a set-up and reserves room for
 * its sights. SetupsOfStation, OnlyWithSights and ChooseSetup narrow a number-or-station choice
 * down to one index. When the choice stays ambiguous, ChooseSetup throws with the listing built by
 * SeveralSetupsMessage and SetupLine.
 */
#include "ortix/fieldbook/book.h"

#include "ortix/model/errors.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>

namespace ortix {
namespace {

const platform::FloatFormat kHeightFormat("0.000");

// Singular only for exactly one: Count(0, ...) gives "0 letture".
std::string Count(size_t n, const char* one, const char* many) {
    return platform::IntToStr(static_cast<long long>(n)) + " " + (n == 1 ? one : many);
}

// "  4: S1, altezza strumentale 1.550, 3 letture, da A a C"
std::string SetupLine(const FieldBook& book, size_t index) {
    const StationSetup& s = book.setups[index];
    std::string line = "  " + platform::IntToStr(SetupNumber(index)) + ": ";
    // A set-up before any station record has an empty name.
    line += s.station.empty() ? std::string("(senza nome)") : std::string(s.station);
    line += ", altezza strumentale ";
    // An empty Recorded is false, so a missing height is written out in words rather than as NaN.
    line += s.instrumentHeight ? kHeightFormat(*s.instrumentHeight) : "non registrata";
    line += ", " + Count(s.sights.size(), "lettura", "letture");
    // Without sights there is no first or last point to name.
    if (!s.sights.empty()) {
        line += ", da " + std::string(s.sights.front().point) + " a " +
                std::string(s.sights.back().point);
    }
    return line;
}

// Of several set-ups, the only one with sights, if there is exactly one.
std::optional<size_t> OnlyWithSights(const FieldBook& book, std::span<const size_t> setups) {
    // None with sights also gives nullopt, as does a second one: either way the choice stays open.
    std::optional<size_t> found;
    for (const size_t i : setups) {
        if (!book.setups[i].sights.empty()) {
            if (found) {
                return std::nullopt;
            }
            found = i;
        }
    }
    return found;
}

}  // namespace

double FieldBookNumber(std::string_view text, size_t lineIndex, const char* field) {
    double value = 0;
    if (!platform::TryStrToFloat(text, value)) {
        throw SurveyError(Fault::Conversion,
                          "Riga " + platform::IntToStr(static_cast<long long>(lineIndex) + 1) +
                              " del libretto, " + field + ": '" + platform::EchoText(text) +
                              "' non \xE8 un numero!!");
    }
    return value;
}

StationSetup& OpenSetup(FieldBook& book, StationSetup setup, size_t linesLeft) {
    // A million sights of room at most: beyond it the list grows as lists do. After the first
    // set-up, room for twice the one before, so that a book of many small set-ups does not
    // reserve much for each.
    constexpr size_t kMostRoom = size_t{1} << 20;
    constexpr size_t kLeastRoom = 64;
    // linesLeft 10 gives room 11; a file beyond a million lines is capped at 2^20.
    size_t room = std::min(linesLeft + 1, kMostRoom);
    if (!book.setups.empty()) {
        std::vector<Reading>& before = book.setups.back().sights;
        // Hands back the previous set-up's unused room now that its sights are complete.
        before.shrink_to_fit();
        // A previous set-up of 100 sights limits the new room to 264, even with 5000 lines left.
        room = std::min(room, 2 * before.size() + kLeastRoom);
    }
    setup.sights.reserve(room);
    book.setups.push_back(std::move(setup));
    // The reference points into book.setups and is invalidated by the next push_back.
    return book.setups.back();
}

std::vector<size_t> SetupsOfStation(const FieldBook& book, std::string_view station) {
    std::vector<size_t> found;
    for (size_t i = 0; i < book.setups.size(); ++i) {
        if (book.setups[i].station == station) {
            found.push_back(i);
        }
    }
    return found;
}

size_t ChooseSetup(const FieldBook& book, const SetupChoice& choice) {
    if (choice.number != 0) {
        const size_t count = book.setups.size();
        // Number 0 was handled above, so this rejects negatives and numbers past the end: 5 in a
        // book of 3 throws.
        if (choice.number < 0 || static_cast<size_t>(choice.number) > count) {
            throw SurveyError(Fault::NoSuchSetup,
                              "Il libretto ha " + Count(count, "stazionamento", "stazionamenti") +
                                  ": il numero " + platform::IntToStr(choice.number) +
                                  " non c'\xE8!!");
        }
        // The 1-based number becomes a 0-based index: number 3 is setups[2].
        const size_t index = static_cast<size_t>(choice.number) - 1;
        const std::string_view station = book.setups[index].station;
        // A set-up with no station passes any station given.
        if (choice.station && !station.empty() && station != *choice.station) {
            throw SurveyError(Fault::NoSuchSetup,
                              "Lo stazionamento " + platform::IntToStr(choice.number) +
                                  " \xE8 della stazione " + std::string(station) + ", non di " +
                                  *choice.station + "!!");
        }
        return index;
    }
    std::vector<size_t> candidates;
    if (choice.station) {
        candidates = SetupsOfStation(book, *choice.station);
        if (candidates.empty()) {
            throw SurveyError(Fault::NoReadings,
                              "La stazione " + *choice.station + " non \xE8 nel libretto!!");
        }
    } else {
        if (book.setups.empty()) {
            throw SurveyError(Fault::NoReadings, "Il libretto non ha stazionamenti!!");
        }
        // With no station given, every set-up is a candidate.
        for (size_t i = 0; i < book.setups.size(); ++i) {
            candidates.push_back(i);
        }
    }
    // A lone candidate wins even without sights.
    if (candidates.size() == 1) {
        return candidates.front();
    }
    if (const std::optional<size_t> only = OnlyWithSights(book, candidates)) {
        return *only;
    }
    throw SurveyError(Fault::SeveralSetups,
                      SeveralSetupsMessage(book, choice.station.value_or(""), candidates));
}

std::string SeveralSetupsMessage(const FieldBook& book, std::string_view station,
                                 std::span<const size_t> setups) {
    const std::string count = Count(setups.size(), "stazionamento", "stazionamenti");
    std::string text = station.empty() ? "Il libretto ha " + count + ": scegli quale usare."
                                       : "La stazione " + std::string(station) + " ha " + count +
                                             " nel libretto: scegli quale usare.";
    for (const size_t i : setups) {
        text += '\n';
        text += SetupLine(book, i);
    }
    return text;
}

}  // namespace ortix
