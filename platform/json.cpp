/*
 * Writes JSON text into a caller's std::string: numbers, strings converted from Windows-1252, and
 * objects whose members are appended one by one. JsonObject writes "{" on construction. It writes
 * each member through Key, which adds the separator, the indent and the quoted key. It writes "}"
 * only when Close is called. Nothing is buffered, so members and nested objects must be written in
 * order into the same string.
 */
#include "platform/json.h"

#include "platform/codepage.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace platform {

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendJsonFewDecimals(std::string& out, double value) {
    constexpr double kScale = 1e4;
    const double magnitude = std::fabs(value);
    // The negated test also sends NaN to the general path, where it becomes null.
    if (!(magnitude >= 1 && magnitude < 1e11)) {
        AppendJsonNumber(out, value);
        return;
    }
    // The value in ten-thousandths, exact below 1e15; the decimal it stands for must read back
    // as the value itself (n / 1e4 rounded as the reading of its text rounds).
    const auto n = static_cast<long long>(std::llround(magnitude * kScale));
    // Values that are not an exact ten-thousandth, and whole values, take the general path. Past
    // this point n % 10000 is nonzero, so the loop that strips zeros ends. For 123.45, n =
    // 1234500, the integer part is 123, and the decimals 4500 are trimmed to 45 with two digits.
    if (static_cast<double>(n) / kScale != magnitude || n % 10000 == 0) {
        AppendJsonNumber(out, value);
        return;
    }
    char buffer[32];
    char* p = buffer;
    if (value < 0) {
        *p++ = '-';
    }
    p = std::to_chars(p, buffer + sizeof buffer, n / 10000).ptr;
    *p++ = '.';
    long long decimals = n % 10000;
    int digits = 4;
    while (decimals % 10 == 0) {
        decimals /= 10;
        --digits;
    }
    // Digits are filled from the right, so trimmed decimals keep their leading zeros: 1.05 gives
    // decimals 5 with two digits and writes "05".
    for (int k = digits - 1; k >= 0; --k) {
        p[k] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    out.append(buffer, p + digits);
}

void AppendJsonString(std::string& out, std::string_view cp1252) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Runs of printable ASCII other than '"' and '\\' are the same in JSON: copied whole.
    auto plain = [](char byte) {
        const auto b = static_cast<unsigned char>(byte);
        return b >= 0x20 && b < 0x7F && b != '"' && b != '\\';
    };
    std::size_t i = 0;
    while (i < cp1252.size()) {
        std::size_t end = i;
        while (end < cp1252.size() && plain(cp1252[end])) {
            ++end;
        }
        out.append(cp1252.data() + i, end - i);
        if (end == cp1252.size()) {
            break;
        }
        i = end + 1;
        const char byte = cp1252[end];
        const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            AppendCp1252AsUtf8(out, std::string_view(&byte, 1));
        }
    }
    out += '"';
}

JsonObject::JsonObject(std::string& out, int indent) : out_(out), indent_(indent) {
    out_ += "{";
}

void JsonObject::Number(std::string_view key, double value) {
    Key(key);
    AppendJsonNumber(out_, value);
}

void JsonObject::Integer(std::string_view key, long long value) {
    Key(key);
    out_ += std::to_string(value);
}

void JsonObject::Bool(std::string_view key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
}

void JsonObject::String(std::string_view key, std::string_view cp1252) {
    Key(key);
    AppendJsonString(out_, cp1252);
}

void JsonObject::Null(std::string_view key) {
    Key(key);
    out_ += "null";
}

void JsonObject::Raw(std::string_view key, std::string_view json) {
    Key(key);
    out_ += json;
}

void JsonObject::Key(std::string_view key) {
    // first_ makes every member except the first start with ",\n"; an object closed without
    // members gives "{\n}" at indent 0.
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_.append(static_cast<std::size_t>(indent_ + 2), ' ');
    AppendJsonString(out_, key);
    out_ += ": ";
}

void JsonObject::Close() {
    out_ += "\n";
    out_.append(static_cast<std::size_t>(indent_), ' ');
    out_ += "}";
}

}  // namespace platform
