#pragma once

// A small writer of JSON text for the command line's machine-readable output: objects whose
// members are written in the order they are added, two blanks of indent a level, numbers in
// full precision and strings converted from the code page to UTF-8.

#include <string>
#include <string_view>

namespace platform {

// The shortest decimal text that reads back as the same double (std::to_chars); "null" for a
// NaN or an infinity, which JSON cannot hold.
// AppendJsonNumber(out, 0.1) appends "0.1"; AppendJsonNumber(out, 1e21) appends "1e+21".
void AppendJsonNumber(std::string& out, double value);

// The text AppendJsonNumber appends, formed without the general shortest-text search when the
// value is a decimal of at most four decimals between 1 and 1e11 in magnitude, not a whole
// number: a reading in gon or a length in m as a file gives it. Such a decimal has at most 15
// significant digits, so no other decimal as short reads back as the same double, and its
// fixed form is shorter than its exponent form. Any other value goes to AppendJsonNumber.
// AppendJsonFewDecimals(out, 123.45) appends "123.45"; (out, 2.0) appends "2" (the general path).
void AppendJsonFewDecimals(std::string& out, double value);

// A JSON string of a Windows-1252 text, in UTF-8: '"' and '\' escaped, LF, CR and TAB as \n, \r
// and \t, other controls (C1 included) as \u00XX.
// AppendJsonString(out, "caff\xE8 \"1\"") appends "\"caffè \\\"1\\\"\"" (è in UTF-8).
void AppendJsonString(std::string& out, std::string_view cp1252);

// The members of one object, written into `out` as they are added. The object opens with "{" on
// construction; Close writes the closing "}" on a line of its own, indented by `indent`.
// JsonObject m(out, 0); m.Integer("setup", 2); m.Null("station"); m.Close();
// gives "{\n  \"setup\": 2,\n  \"station\": null\n}".
class JsonObject {
  public:
    JsonObject(std::string& out, int indent);

    void Number(std::string_view key, double value);
    void Integer(std::string_view key, long long value);
    void Bool(std::string_view key, bool value);
    void String(std::string_view key, std::string_view cp1252);
    void Null(std::string_view key);
    // A value the caller has written as JSON already: Raw("faces", "[1, 1]").
    void Raw(std::string_view key, std::string_view json);
    // The key and ": "; the caller then writes the value (an array, a nested object).
    void Key(std::string_view key);
    void Close();

  private:
    std::string& out_;
    int indent_;
    bool first_ = true;
};

}  // namespace platform
