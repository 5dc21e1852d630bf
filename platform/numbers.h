#pragma once

// Locale-free conversion between number texts and doubles.
//
// Texts always use '.' as the decimal separator and never group thousands, whatever the
// process locale says: files written on one machine must read back on any other.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Strict text to double.
// Accepts surrounding blanks (space, tab), an optional sign, digits with an optional '.', and an
// optional exponent: " 12.5 " -> 12.5, "-0" -> 0, "1e3" -> 1000, ".5" -> 0.5.
// Throws ConversionError ("'%s' is not a valid floating point value") for an empty or blank text,
// a decimal comma ("12,5"), any other character, or a value beyond the range of a double.
// A negative zero is returned as +0.
double StrToFloat(std::string_view text);
// The same, the conversion error naming the field the text came from.
// Example: StrToFloat("", "X PUNTO") throws "'' is not a valid floating point value (X PUNTO)".
double StrToFloat(std::string_view text, std::string_view field);

// As StrToFloat, but reports failure through the result instead of throwing.
bool TryStrToFloat(std::string_view text, double& value);
// Whether TryStrToFloat reads the text as a number, without forming the number: a check for a
// reader that keeps the text. A plain decimal of at most 300 digits, blanks around allowed, is
// decided at once; any other text as TryStrToFloat decides it.
// Example: IsNumberText(" -12.5") is true, IsNumberText("1e999") and IsNumberText("12a") false.
bool IsNumberText(std::string_view text);
// The length of the plain decimal ([+-] digits [. digits], 1 to 300 digits in all) at the start
// of [p, end), or 0 when none starts there. Such a text is certainly a number (IsNumberText),
// so a reader that finds its field ending right after it needs no further check.
// Example: for "-12.5,7" it gives 5; for "1e5" 1; for ".", "-" and "x1" 0.
// Inline: a reader calls it for every number field.
inline std::size_t PlainDecimalLength(const char* p, const char* end) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) {
        ++q;
    }
    const char* const digitsStart = q;
    while (q < end && isDigit(*q)) {
        ++q;
    }
    std::size_t digits = static_cast<std::size_t>(q - digitsStart);
    if (q < end && *q == '.') {
        const char* const fraction = ++q;
        while (q < end && isDigit(*q)) {
            ++q;
        }
        digits += static_cast<std::size_t>(q - fraction);
    }
    // Without an exponent and with at most 300 digits, the value lies between 1e-300 and 1e300
    // (or is 0): a finite double, neither overflow nor underflow.
    return digits > 0 && digits <= 300 ? static_cast<std::size_t>(q - p) : 0;
}

// A plain decimal ([+-] digits [. digits], at most 19 digits, up to 2^53 as an integer) read at
// the start of [p, end), for a reader that finds the end of a field as it reads its number:
// where the decimal ends, with `value` the number TryStrToFloat gives for the text [p, that
// end), bit for bit; or null, `value` untouched, when the text does not start so (a blank, a
// sign or point alone, more digits: TryStrToFloat then decides). The decimal may be followed by
// anything but a digit: the caller checks that its field ends there. Example: for "12.5,7" it
// returns p + 4 with value 12.5; for "1e5" p + 1 with value 1 (the field goes on: not read).
const char* ReadPlainDecimal(const char* p, const char* end, double& value);

// Fixed-point formatting by a pattern of '0' (a digit always shown), '#' (a digit shown only when
// significant) and one '.': "0.0000", "0.000000", "######0.##0".
//
// The value is first rounded to 15 significant decimal digits, then half away from zero to the
// pattern's decimals, so 1.00005 gives "1.0001" with "0.0000" although its binary value lies just
// below the tie. At least as many integer digits as the pattern has '0's before the point, no
// grouping, and no minus sign on a value that rounds to zero ("-0.00004" -> "0.0000").
// Throws ArithmeticError (invalid operation) for a NaN or an infinity: no non-finite value is
// ever shown as a number; ArithmeticError (overflow) for a value whose rounded text lies past the
// largest double (from about 1.797693134862315e308 on), which StrToFloat could not read back.
class FloatFormat {
  public:
    // Throws std::invalid_argument for a pattern with any other character.
    explicit FloatFormat(std::string_view pattern);

    std::string operator()(double value) const;
    void AppendTo(std::string& out, double value) const;

    int MinIntegerDigits() const { return minInt_; }
    int MinDecimals() const { return minDec_; }
    int MaxDecimals() const { return maxDec_; }

  private:
    int minInt_ = 0;
    int minDec_ = 0;
    int maxDec_ = 0;
};

// One-off formatting: FormatFloat("0.0000", 2.5) -> "2.5000".
std::string FormatFloat(std::string_view pattern, double value);

// Plain decimal text of an integer ("12", "-3").
std::string IntToStr(long long value);

}  // namespace platform
