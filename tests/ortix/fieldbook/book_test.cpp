// Choosing a set-up of a field book, and the message that lists them.

#include "ortix/fieldbook/book.h"

#include "ortix/model/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ortix {
namespace {

// A book of set-ups: station, instrument height (< 0: none), sights named in order.
FieldBook BookOf(const std::vector<std::tuple<const char*, double, std::vector<const char*>>>& s) {
    // Set-ups are appended in the order given, so the set-up numbered n in choices and messages
    // sits at index n - 1. Each point becomes a sight that holds only its name.
    FieldBook book;
    for (const auto& [station, height, points] : s) {
        StationSetup setup;
        setup.station = station;
        // A negative height leaves instrumentHeight unrecorded, which the messages print as
        // 'altezza strumentale non registrata'. A height of zero is still recorded.
        if (height >= 0) {
            setup.instrumentHeight = height;
        }
        for (const char* point : points) {
            Reading r;
            r.point = point;
            setup.sights.push_back(r);
        }
        book.setups.push_back(setup);
    }
    return book;
}

TEST(ChooseSetup, ByNumberByStationOrTheOnlyOne) {
    // Indices 0 to 5 are set-ups 1 to 6. S1 appears at 0 and 3, S3 at 4 (no sights) and 5, and
    // index 2 has no station.
    const FieldBook book = BookOf({{"S1", 1.55, {"A", "B", "C"}},
                                   {"S2", -1, {"A"}},
                                   {"", -1, {"X"}},
                                   {"S1", -1, {"D"}},
                                   {"S3", 1.6, {}},
                                   {"S3", 1.6, {"E"}}});
    // The choice of a number (0: none) and a station (nullptr: none).
    const auto choice = [](int number, const char* station) {
        SetupChoice c;
        c.number = number;
        if (station != nullptr) {
            c.station = station;
        }
        return c;
    };
    // index is zero-based while number is one-based. Number 2 selects index 1, and number 4 with
    // S1 selects index 3 because set-up 4 belongs to S1.
    const struct {
        const char* name;
        int number;
        const char* station;
        size_t index;
    } cases[] = {
        {"a number alone", 2, nullptr, 1},
        {"a number with its station", 4, "S1", 3},
        {"a set-up without a station takes any name", 3, "100", 2},
        {"the station's only set-up", 0, "S2", 1},
        {"the only set-up with sights of the station", 0, "S3", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseSetup(book, choice(c.number, c.station)), c.index);
    }

    // An empty message means only the fault code is checked. The list for S1 gives each set-up's
    // one-based number, its instrument height to three decimals (1.55 as 1.550), its sight count
    // in singular or plural, and its first and last sight.
    const struct {
        const char* name;
        int number;
        const char* station;
        Fault fault;
        std::string message;
    } errors[] = {
        {"number zero is none, and the book has several", 0, nullptr, Fault::SeveralSetups, ""},
        {"a number past the last", 7, nullptr, Fault::NoSuchSetup,
         "Il libretto ha 6 stazionamenti: il numero 7 non c'\xE8!!"},
        {"a negative number", -1, nullptr, Fault::NoSuchSetup,
         "Il libretto ha 6 stazionamenti: il numero -1 non c'\xE8!!"},
        {"a number of another station", 2, "S1", Fault::NoSuchSetup,
         "Lo stazionamento 2 \xE8 della stazione S2, non di S1!!"},
        {"a station not in the book", 0, "S9", Fault::NoReadings,
         "La stazione S9 non \xE8 nel libretto!!"},
        {"a station set up twice", 0, "S1", Fault::SeveralSetups,
         "La stazione S1 ha 2 stazionamenti nel libretto: scegli quale usare.\n"
         "  1: S1, altezza strumentale 1.550, 3 letture, da A a C\n"
         "  4: S1, altezza strumentale non registrata, 1 lettura, da D a D"},
    };
    for (const auto& c : errors) {
        SCOPED_TRACE(c.name);
        try {
            ChooseSetup(book, choice(c.number, c.station));
            ADD_FAILURE() << "no error";
        } catch (const SurveyError& e) {
            EXPECT_EQ(e.Code(), c.fault);
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
    }

    // A book of one set-up needs no choice; an empty book has none to give.
    EXPECT_EQ(ChooseSetup(BookOf({{"S1", -1, {}}}), {}), 0u);
    // An empty book fails with NoReadings, not SeveralSetups, while the one-set-up book above
    // gives index 0 for an empty choice.
    try {
        ChooseSetup(FieldBook{}, {});
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::NoReadings);
    }
}

TEST(SeveralSetupsMessage, ListsEverySetupGiven) {
    // A set-up with an empty station prints as '(senza nome)', and one with no sights drops the
    // 'da ... a ...' range. The empty station argument gives the header without a station name.
    const FieldBook book = BookOf({{"", -1, {"A", "B"}}, {"S1", 1.5, {}}});
    EXPECT_EQ(SeveralSetupsMessage(book, "", std::vector<size_t>{0, 1}),
              "Il libretto ha 2 stazionamenti: scegli quale usare.\n"
              "  1: (senza nome), altezza strumentale non registrata, 2 letture, da A a B\n"
              "  2: S1, altezza strumentale 1.500, 0 letture");
}

TEST(FieldBookNumber, NamesTheLineAndTheField) {
    EXPECT_EQ(FieldBookNumber(" 12.5 ", 0, "zenit"), 12.5);
    try {
        FieldBookNumber("99,5", 11, "zenit");
        ADD_FAILURE() << "no error";
    } catch (const SurveyError& e) {
        EXPECT_EQ(e.Code(), Fault::Conversion);
        EXPECT_STREQ(e.what(), "Riga 12 del libretto, zenit: '99,5' non \xE8 un numero!!");
    }
}

}  // namespace
}  // namespace ortix
