#include "platform/json.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace platform {
namespace {

TEST(Json, NumbersInTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.55, "1.55"},
        {-30.864197530864196, "-30.864197530864196"},
        {100, "100"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        AppendJsonNumber(out, c.value);
        EXPECT_EQ(out, c.text);
    }
    // Every text reads back as the same double.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 10000; ++i) {
        const double v = any(rng);
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(StrToFloat(out), v) << out;
    }
}

// The short path for readings and lengths of a few decimals writes what std::to_chars writes:
// hand-written texts at its limits, then decimals of 0 to 6 places over the magnitudes it takes
// and beyond them.
TEST(Json, FewDecimalsAsTheShortestText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {123.45, "123.45"},
        {399.9999, "399.9999"},
        {-0.5, "-0.5"},
        {1.0001, "1.0001"},
        {0.0005, "5e-04"},
        {0.00005, "5e-05"},
        {100000, "1e+05"},
        {120000, "120000"},
        {99999999999.9999, "99999999999.9999"},
        {100000000000.5, "100000000000.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {12.30000001, "12.30000001"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        AppendJsonFewDecimals(out, c.value);
        EXPECT_EQ(out, c.text);
    }
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<long long> mantissa(-99999999999999LL, 99999999999999LL);
    std::uniform_int_distribution<int> places(0, 6);
    std::uniform_int_distribution<int> shift(0, 8);
    for (int i = 0; i < 200000; ++i) {
        // A decimal of `places` decimals and up to 14 - shift digits, the double nearest to it.
        const long long m = mantissa(rng) / static_cast<long long>(std::pow(10, shift(rng)));
        const int p = places(rng);
        const double v =
            std::strtod((std::to_string(m) + "e-" + std::to_string(p)).c_str(), nullptr);
        std::string expected;
        char buffer[32];
        expected.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
        std::string out;
        AppendJsonFewDecimals(out, v);
        ASSERT_EQ(out, expected) << m << "e-" << p;
    }
}

TEST(Json, StringsFromTheCodePageToUtf8WithEscapes) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"A1", "\"A1\""},
        {"caff\xE8", "\"caff\xC3\xA8\""},
        {"\"1\" \\ 2", "\"\\\"1\\\" \\\\ 2\""},
        {"a\tb\r\nc", "\"a\\tb\\r\\nc\""},
        {std::string("\x01\x7F", 2), "\"\\u0001\\u007f\""},
        {"\x80", "\"\xE2\x82\xAC\""},  // the euro sign
        {"\x81", "\"\\u0081\""},       // undefined in the code page: its C1 control
        {"", "\"\""},
        // Escapes and letters at either end of plain runs, and between them.
        {"\"PILASTRO 3\\", "\"\\\"PILASTRO 3\\\\\""},
        {"\xE8 spigolo\t\x80 fabbr. \xF9", "\"\xC3\xA8 spigolo\\t\xE2\x82\xAC fabbr. \xC3\xB9\""},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.json;
    }
}

TEST(Json, ObjectsNestedAndEmpty) {
    std::string out;
    JsonObject o(out, 0);
    o.Integer("setup", 2);
    o.Null("station");
    o.Bool("ok", true);
    o.Number("h", 1.5);
    o.Raw("faces", "[1, 0]");
    o.String("name", "A");
    o.Key("inner");
    JsonObject inner(out, 2);
    inner.Close();
    o.Close();
    EXPECT_EQ(out,
              "{\n"
              "  \"setup\": 2,\n"
              "  \"station\": null,\n"
              "  \"ok\": true,\n"
              "  \"h\": 1.5,\n"
              "  \"faces\": [1, 0],\n"
              "  \"name\": \"A\",\n"
              "  \"inner\": {\n"
              "  }\n"
              "}");
}

}  // namespace
}  // namespace platform
