/*
 * Checks the number conversions. StrToFloat and TryStrToFloat must accept only plain decimal texts
 * with optional blanks, sign, point and exponent, and must never give negative zero. IsNumberText,
 * PlainDecimalLength and ReadPlainDecimal must agree with that conversion. FloatFormat must round
 * a value to 15 significant digits and then half away from zero at its pattern's decimals. Fixed
 * tables cover the edges, while seeded random runs compare against std::from_chars, std::to_chars
 * and an independent string-based formatter.
 */
#include "platform/numbers.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace platform {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    double value;
};

// The blanks accepted are spaces and tabs at either end. 2^53 + 1 and 2^53 + 3 lie exactly halfway
// between two doubles and must round to the even one, so the conversion has to round correctly
// even past 17 significant digits.
TEST(StrToFloat, AcceptsPlainDecimalTextsWhateverTheLocale) {
    const ParseCase cases[] = {
        {"integer", "12", 12},
        {"decimal point", "12.5", 12.5},
        {"surrounding blanks", " 12.5 ", 12.5},
        {"tab blanks", "\t7\t", 7},
        {"negative", "-3.25", -3.25},
        {"explicit plus", "+4", 4},
        {"minus zero is zero", "-0", 0},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"exponent", "1e3", 1000},
        {"signed exponent", "2.5E-2", 0.025},
        {"many decimals", "399.51670000000001", 399.51670000000001},
        {"big", "4541881.33", 4541881.33},
        {"plus and leading point", "+.5", 0.5},
        {"minus zero with decimals is zero", "-.000", 0},
        {"leading zeros", "000012.50", 12.5},
        {"2^53 + 1 rounds to even", "9007199254740993", 9007199254740992.0},
        {"2^53 + 3 rounds to even", "9007199254740995", 9007199254740996.0},
        {"nineteen digits", "0.1234567890123456789", 0.1234567890123456789},
        {"twenty digits", "12345678901234567890", 12345678901234567890.0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToFloat(c.text), c.value);
    }
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is checked too: a zero result is positive
    // with or without decimals or an exponent.
    EXPECT_FALSE(std::signbit(StrToFloat("-0")));
    EXPECT_FALSE(std::signbit(StrToFloat("-0.0e5")));
    EXPECT_FALSE(std::signbit(StrToFloat("-.000")));
}

// Every rejected text must give a ConversionError that quotes it and keeps it in Text(). The list
// includes a comma decimal, grouped digits, an exponent too large for a double and non-ASCII
// digits.
TEST(StrToFloat, RejectsEverythingElseQuotingTheText) {
    const char* bad[] = {"",  " ", "12,5", "1 000", "abc",  "12abc", "1e",    "e5",    "--1", "+-1",
                         ".", "-", "inf",  "nan",   "0x10", "1e999", "1.2.3", "1e5.5", "١٢"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
            EXPECT_EQ(e.Text(), text);
        }
        // TryStrToFloat must report failure without writing its output, so the sentinel 42 has to
        // survive.
        double v = 42;
        EXPECT_FALSE(TryStrToFloat(text, v));
        EXPECT_EQ(v, 42);
    }
}

// The check without the value says what the conversion says, at the edges of the quick
// decision too: 300 digits and 301, a value that underflows without an exponent, exponents.
TEST(IsNumberText, SaysWhatTheConversionSays) {
    // With a leading 1, 299 zeros make a 300-digit integer, the value 1e299.
    const std::string zeros300(299, '0');
    const struct {
        std::string text;
        bool number;
    } cases[] = {
        {"12.5", true},
        {" -12.5\t", true},
        {"+.5", true},
        {"5.", true},
        {"0000", true},
        {"1" + zeros300, true},                       // 300 digits, 1e299
        {"1" + zeros300 + "0", true},                 // 301 digits, 1e300: still finite
        {"1" + zeros300 + zeros300 + "00", false},    // 601 digits: beyond the largest double
        {"0." + std::string(400, '0') + "1", false},  // below the smallest double
        {"1e5", true},
        {"1e999", false},
        {"", false},
        {" ", false},
        {".", false},
        {"-", false},
        {"12,5", false},
        {"12a", false},
        {"1.2.3", false},
        {"inf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        double value = 0;
        // The converting check and the text-only check must give the same answer on each row.
        EXPECT_EQ(TryStrToFloat(c.text, value), c.number);
        EXPECT_EQ(IsNumberText(c.text), c.number);
    }
}

// The plain decimal at a field's start, by hand: its length up to what is no longer part of it,
// 0 where none starts or where it has more than 300 digits.
TEST(PlainDecimalLength, MeasuresTheDecimalAtTheStart) {
    // The length stops at the first character that cannot continue the decimal. An exponent is not
    // part of it ('1e5' gives 1) and a comma ends it. A bare sign or point, a leading blank and
    // 301 nines all give 0.
    const struct {
        std::string text;
        size_t length;
    } cases[] = {
        {"-12.5,7", 5},
        {"+.5", 3},
        {"5.", 2},
        {"1e5", 1},
        {"0042 m", 4},
        {"12,5", 2},
        {".", 0},
        {"-", 0},
        {"x1", 0},
        {"", 0},
        {" 1", 0},
        {std::string(300, '9'), 300},
        {std::string(301, '9'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(platform::PlainDecimalLength(c.text.data(), c.text.data() + c.text.size()),
                  c.length);
    }
}

// A plain decimal read where a field starts: where it ends, and the number TryStrToFloat gives
// for the text up to there; null where the quick form does not apply.
TEST(ReadPlainDecimal, EndsWhereTheDecimalEndsWithTheConvertedNumber) {
    // Rows of -1 are where ReadPlainDecimal returns null: a leading blank, no digit at all, 2^53 +
    // 1, twenty integer digits and nineteen decimals. 2^53 itself, sixteen digits around a point
    // and 0.000000000000000001 are read.
    const struct {
        std::string text;
        int length;  // -1: null
    } cases[] = {
        {"12.5,7", 4},
        {"-0.125", 6},
        {"+7.", 3},
        {".5x", 2},
        {"1e5", 1},
        {"5 ", 1},
        {"0.00,1", 4},
        {"-0", 2},
        {"9007199254740992", 16},
        {"9007199254740993", -1},
        {"0.000000000000000001", 20},
        {"1234567/8", 7},
        {"1234567:8", 7},
        {"12345678\xE8", 8},
        {"12345678.12345678,", 17},
        {"12345678901234567890", -1},
        {"0.1234567890123456789", -1},
        {" 5", -1},
        {"-", -1},
        {".", -1},
        {",", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 42;
        const char* end = ReadPlainDecimal(c.text.data(), c.text.data() + c.text.size(), value);
        // A null result must leave value untouched at 42.
        if (c.length < 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(value, 42);
            continue;
        }
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end - c.text.data(), c.length);
        double expected = 0;
        ASSERT_TRUE(TryStrToFloat(c.text.substr(0, static_cast<size_t>(c.length)), expected));
        // Comparing bytes instead of using == tells -0 from 0, so the quick read must give exactly
        // the bits TryStrToFloat gives, sign of zero included.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0);
    }
}

struct FormatCase {
    const char* name;
    const char* pattern;
    double value;
    const char* text;
};

// In a pattern, 0 is a required digit and # an optional one. 1.00005 is slightly below the tie in
// binary yet rounds up, because the first rounding to 15 significant digits gives exactly
// 1.00005000000000. A negative value that rounds to zero is written without a sign.
TEST(FloatFormat, RoundsTo15DigitsThenHalfAwayFromZero) {
    const FormatCase cases[] = {
        {"whole number gets zeros", "0.0000", 12, "12.0000"},
        {"zero", "0.0000", 0, "0.0000"},
        {"negative zero", "0.0000", -0.0, "0.0000"},
        {"tie below in binary rounds up", "0.0000", 1.00005, "1.0001"},
        {"negative tie away from zero", "0.0000", -1.00005, "-1.0001"},
        {"small value rounds to zero", "0.0000", 2.5e-5, "0.0000"},
        {"negative small value has no sign", "0.0000", -0.00004, "0.0000"},
        {"half of the last place", "0.0000", 0.00005, "0.0001"},
        {"negative half of the last place", "0.0000", -0.00005, "-0.0001"},
        {"carry into a new digit", "0.0000", 9.99995, "10.0000"},
        {"carry through the point", "0.000", 999.9995, "1000.000"},
        {"leading zero", "0.0000", 0.25, "0.2500"},
        {"three decimals", "0.000", 25.5, "25.500"},
        {"five decimals", "0.00000", 292.84012345, "292.84012"},
        {"six decimals", "0.000000", 0.0000125, "0.000013"},
        {"eight decimals", "0.00000000", -0.000000012345, "-0.00000001"},
        {"no grouping", "0.0000", 4541881.33, "4541881.3300"},
        {"1e15 + 0.5 keeps 15 digits", "0.0000", 1e15 + 0.5, "1000000000000000.0000"},
        {"huge", "0.00", 1.5e20, "150000000000000000000.00"},
        {"16th digit is dropped first", "0.0000", 0.1 + 0.2, "0.3000"},
        {"exponent of a tiny value", "0.0000", 1e-300, "0.0000"},
        {"optional integer digits", "######0.##0", 6, "6.000"},
        {"optional pattern rounding", "#########0.##0", 2.4000000000000004, "2.400"},
        {"optional pattern below one", "######0.##0", 0.0005, "0.001"},
        {"trailing hashes drop zeros", "0.0###", 1.5, "1.5"},
        {"trailing hashes keep significant", "0.0###", 1.23456, "1.2346"},
        {"no decimals", "0", 2.5, "3"},
        {"no integer digit asked", "#.00", 0.25, ".25"},
        {"no integer digit asked, a whole part", "#.00", 12.345, "12.35"},
        {"no integer digit asked, zero", "#.0", 0, ".0"},
        {"two integer digits", "00.000", 5.5, "05.500"},
        {"two integer digits, a negative that rounds to zero", "00.0", -0.04, "00.0"},
        {"nine decimals", "0.000000000", -1.5, "-1.500000000"},
        {"ten decimals", "0.0000000000", 0.1, "0.1000000000"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text);
    }
}

// 123456789012345.5 has 16 significant digits, so the 15-digit step rounds it to the even
// neighbour. 99999.999949999998 becomes 99999.9999500000 at 15 digits. That is a tie at four
// decimals, giving 100000.0000, but exact at five, giving 99999.99995.
TEST(FloatFormat, FifteenDigitTiesAndDecadeEdges) {
    // The 15 significant digits are rounded ties-to-even on the exact binary value, and a rounding
    // up at 10^k moves into the next decade; the values here sit on those edges.
    const FormatCase cases[] = {
        {"tie at the 15th digit, even stays", "0.0000", 123456789012344.5, "123456789012344.0000"},
        {"tie at the 15th digit, odd goes up", "0.0000", 123456789012345.5, "123456789012346.0000"},
        {"negative tie", "0.0000", -123456789012345.5, "-123456789012346.0000"},
        {"just below 10", "0.0000", 9.9999999999999982, "10.0000"},
        {"just below 1e-4", "0.0000", 9.9999999999999991e-05, "0.0001"},
        {"1e-5 at five decimals", "0.00000", 1.0000000000000001e-05, "0.00001"},
        {"just below 1e-5 at five decimals", "0.00000", 9.9999999999999991e-06, "0.00001"},
        {"half of the fourth decimal below it in binary", "0.0000", 99999.999949999998,
         "100000.0000"},
        {"the same at five decimals", "0.00000", 99999.999949999998, "99999.99995"},
        {"four decimals half up", "0.0000", 1234.5678499999999, "1234.5679"},
        {"coordinate half up", "0.0000", 5000.0000499999996, "5000.0001"},
        {"small half up", "0.0000", 0.00014999999999999999, "0.0002"},
        {"just below 1e15", "0.0000", 999999999999999.88, "1000000000000000.0000"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text);
    }
}

TEST(FloatFormat, ReadsItsPattern) {
    // Both the minimum and the maximum decimals are 3, so the # signs before the final 0 add no
    // optional places. The one 0 before the point is the single required integer digit.
    const FloatFormat sarvo("######0.##0");
    EXPECT_EQ(sarvo.MinIntegerDigits(), 1);
    EXPECT_EQ(sarvo.MinDecimals(), 3);
    EXPECT_EQ(sarvo.MaxDecimals(), 3);
    // Patterns with grouping or an exponent are refused when the format is built.
    EXPECT_THROW(FloatFormat("0,000.00"), std::invalid_argument);
    EXPECT_THROW(FloatFormat("0.00E+00"), std::invalid_argument);
}

TEST(FloatFormat, RefusesNonFiniteValues) {
    const FloatFormat f("0.0000");
    for (double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        // NaN and both infinities throw ArithmeticError instead of producing text.
        EXPECT_THROW(f(v), ArithmeticError);
    }
}

// A value whose 15-digit rounding passes the largest double is refused with Kind::Overflow. Any
// other value's text must read back within a relative 1e-14.
TEST(FloatFormat, NextToTheLargestDoubleATextReadsBackOrIsAnOverflow) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        const char* pattern;
        double value;
        bool overflow;
    };
    // 1.7976931348623157e308 has 15 digits 1.79769313486232e308, past the largest double.
    const Case cases[] = {
        {"largest double", "0.0000", kMax, true},
        {"largest negative double", "0.0000", -kMax, true},
        {"largest double, no decimals", "0", kMax, true},
        {"15 digits that round down", "0.0000", 1.79769313486231e308, false},
        {"a plain huge value", "0.00", 1e308, false},
        {"negative huge value", "0.0000", -1.5e308, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FloatFormat format(c.pattern);
        try {
            const std::string text = format(c.value);
            EXPECT_FALSE(c.overflow) << text;
            EXPECT_NEAR(StrToFloat(text) / c.value, 1.0, 1e-14) << text;
        } catch (const ArithmeticError& e) {
            EXPECT_TRUE(c.overflow);
            EXPECT_EQ(e.FaultKind(), ArithmeticError::Kind::Overflow);
        }
    }
    // The top thousand doubles: each text reads back, or the value is refused; a few are.
    const FloatFormat format("0.0000");
    // Stepping down from kMax one double at a time, the first few round above the largest double
    // and are refused. Between 1 and 9 refusals are expected, and every other text must parse
    // back.
    int refused = 0;
    double v = kMax;
    for (int i = 0; i < 1000; ++i, v = std::nextafter(v, 0.0)) {
        std::string text;
        try {
            text = format(v);
        } catch (const ArithmeticError&) {
            ++refused;
            continue;
        }
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(text, back)) << std::hexfloat << v;
        EXPECT_NEAR(back / v, 1.0, 1e-14);
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 10);
}

// The tolerance is half of the fourth decimal plus a small margin, the most the four-decimal
// rounding may move a value.
TEST(FloatFormat, TextsReadBackToTheRoundedValue) {
    // Every text the formatter writes is one the strict conversion reads.
    const FloatFormat f("0.0000");
    // Steps of 0.37 build up binary error, so the values are not exact decimals and reach many
    // different last digits.
    for (double v = -1000.0; v < 1000.0; v += 0.37) {
        const std::string text = f(v);
        EXPECT_NEAR(StrToFloat(text), v, 0.00005 + 1e-9) << text;
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// An independent rendering of the rule: 15 significant digits from std::to_chars, then half away
// from zero at the pattern's decimals, in decimal digit strings.
std::string ReferenceFormat(double value, int decimals) {
    char sci[40];
    // Scientific notation with 14 fraction digits gives exactly 15 significant digits, rounded
    // from the exact binary value. For example, 1.00005 becomes "1.00005000000000e+00".
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    std::string text(sci, res.ptr);
    const bool negative = text[0] == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    const int exponent = std::stoi(text.substr(e + 1));
    // value = 0.digits * 10^(exponent + 1); write it as an integer of units of 10^-decimals.
    const int shift = exponent + 1 + decimals;  // digits to keep
    std::string units;
    bool up = false;
    // When more digits are kept than exist, zeros are appended and nothing rounds. When shift is
    // negative, the value is below half a unit and units stays empty, becoming "0".
    if (shift >= static_cast<int>(digits.size())) {
        units = digits + std::string(static_cast<size_t>(shift) - digits.size(), '0');
    } else if (shift >= 0) {
        units = digits.substr(0, static_cast<size_t>(shift));
        up = digits[static_cast<size_t>(shift)] >= '5';
    }
    if (units.empty()) {
        units = "0";
    }
    // The carry turns trailing 9s into 0s and grows a new leading digit when all were 9s. 9.99995
    // at four decimals gives units 99999, which becomes 100000.
    if (up) {
        int i = static_cast<int>(units.size()) - 1;
        while (i >= 0 && units[static_cast<size_t>(i)] == '9') {
            units[static_cast<size_t>(i--)] = '0';
        }
        if (i < 0) {
            units.insert(units.begin(), '1');
        } else {
            ++units[static_cast<size_t>(i)];
        }
    }
    // Padding to decimals + 1 digits leaves at least one integer digit. 0.25 at four decimals has
    // units 2500, padded to 02500 and written 0.2500.
    while (units.size() < static_cast<size_t>(decimals) + 1) {
        units.insert(units.begin(), '0');
    }
    const size_t point = units.size() - static_cast<size_t>(decimals);
    const size_t firstNonZero = units.find_first_not_of('0');
    // The minus is written only when some digit is non-zero, so -0.00004 gives 0.0000.
    std::string out = (negative && firstNonZero != std::string::npos) ? "-" : "";
    // Leading zeros are dropped, but never the digit just before the point.
    const size_t lead = std::min(units.find_first_not_of('0'), point - 1);
    out += units.substr(lead, point - lead);
    if (decimals > 0) {
        out += "." + units.substr(point);
    }
    return out;
}

// The first checks confirm the reference on known examples. Then each pattern is compared with it
// on 300000 seeded values.
TEST(FloatFormat, AgreesWithAnIndependentRenderingOnMillionsOfValues) {
    // The reference itself on the rule's own examples.
    EXPECT_EQ(ReferenceFormat(1.00005, 4), "1.0001");
    EXPECT_EQ(ReferenceFormat(-0.00004, 4), "0.0000");
    EXPECT_EQ(ReferenceFormat(9.99995, 4), "10.0000");
    EXPECT_EQ(ReferenceFormat(-1234.5, 3), "-1234.500");
    EXPECT_EQ(ReferenceFormat(0.25, 4), "0.2500");
    std::mt19937_64 rng(20261211);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Magnitudes run from 1e-9 to just under 1e17. They cover both values whose 15 digits reach
    // past the shown decimals and values where the shown decimals go beyond 15 digits.
    std::uniform_int_distribution<int> decade(-9, 16);
    std::uniform_int_distribution<int> nudge(-3, 3);
    const int patterns[] = {3, 4, 5, 6, 8};
    long checked = 0;
    for (int decimals : patterns) {
        const FloatFormat format("0." + std::string(static_cast<size_t>(decimals), '0'));
        for (int i = 0; i < 300000; ++i) {
            double v = mantissa(rng) * std::pow(10.0, decade(rng));
            // Every third value is moved onto the exact midpoint of the last shown decimal, then
            // stepped up to three doubles to either side, where the two rounding steps are hardest
            // to get right.
            if (i % 3 == 0) {
                // Onto a tie of the last shown decimal, then a few ulps either side.
                const double unit = std::pow(10.0, -decimals);
                v = (std::floor(v / unit) + 0.5) * unit;
                for (int k = nudge(rng); k != 0; k += k > 0 ? -1 : 1) {
                    v = std::nextafter(v, k > 0 ? 1e300 : -1e300);
                }
            }
            if (i % 2 == 1) {
                v = -v;
            }
            ASSERT_EQ(format(v), ReferenceFormat(v, decimals)) << std::hexfloat << v;
            ++checked;
        }
    }
    // 5 patterns of 300000 values each, so the count shows no pattern's loop was cut short.
    EXPECT_EQ(checked, 1500000);
}

// The texts have 0 to 11 integer digits and 0 to 9 decimals, a minus on every fourth and an
// exponent from -5 to 4 on every tenth. A point and at least one decimal are forced when there are
// no integer digits.
TEST(StrToFloat, AgreesWithTheGeneralConversionOnRandomDecimalTexts) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> length(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 500000; ++i) {
        std::string text = i % 4 == 0 ? "-" : "";
        const int intDigits = length(rng) % 12;
        const int decimals = length(rng) % 10;
        for (int k = 0; k < intDigits; ++k) {
            text += static_cast<char>('0' + digit(rng));
        }
        if (decimals > 0 || intDigits == 0) {
            text += '.';
            for (int k = 0; k < std::max(decimals, 1); ++k) {
                text += static_cast<char>('0' + digit(rng));
            }
        }
        if (i % 10 == 0) {
            text += "e" + std::to_string(digit(rng) - 5);
        }
        double expected = 0;
        const char* body = text.c_str();
        std::from_chars(body, body + text.size(), expected);
        // std::from_chars gives -0 for a negative zero text while StrToFloat gives +0, so a zero
        // expectation is reset to positive.
        if (expected == 0) {
            expected = 0;  // no negative zero
        }
        const double got = StrToFloat(text);
        // Comparing bit patterns demands the exact same double as the correctly rounded
        // std::from_chars, not just a close one.
        ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << text;
    }
}

}  // namespace
}  // namespace platform
