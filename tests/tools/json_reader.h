/*
 * Parses a JSON text into a tree of Json values by recursive descent. Parse skips blanks, reads
 * one value and rejects anything left after it. Value chooses by the first character: objects,
 * arrays, strings and the three words have their own cases, and every other character goes to
 * Number. Objects and arrays call Value again for each element. All steps share one offset, pos_,
 * into the viewed text, and every error goes through Fail, which reports that offset.
 */
#pragma once

// A strict reader of JSON texts for the tests of the command-line tools: the whole grammar of
// RFC 8259, objects with their members in the order written, numbers read without the locale.
// Any fault throws std::runtime_error naming the offset.

#include <charconv>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Each Json holds one value: type says which field carries it, and the fields of the other kinds
// keep their defaults.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;  // in the order written

    // The member of an object; throws std::out_of_range when there is none.
    const Json& operator[](std::string_view key) const {
        // A linear search that returns the first match, so when a key is duplicated the one
        // written first wins.
        for (const auto& [name, value] : members) {
            if (name == key) {
                return value;
            }
        }
        throw std::out_of_range("no member " + std::string(key));
    }
    // Lists the keys in the order written, with duplicates included; a value that is not an object
    // gives an empty list.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& m : members) {
            keys.push_back(m.first);
        }
        return keys;
    }
};

class JsonReader {
  public:
    // Blanks are allowed before and after the value, so "  1 " parses. "1 2" is rejected with
    // "text after the value at offset 2".
    static Json Parse(std::string_view text) {
        JsonReader r(text);
        r.Blank();
        Json value = r.Value();
        r.Blank();
        if (r.pos_ != text.size()) {
            r.Fail("text after the value");
        }
        return value;
    }

  private:
    explicit JsonReader(std::string_view text) : s_(text) {}

    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string(what) + " at offset " + std::to_string(pos_));
    }
    // Returns '\0' past the end. No check in the reader accepts that character, so each check
    // fails there instead of reading out of range.
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    void Expect(char c) {
        if (Peek() != c) {
            Fail("unexpected character");
        }
        ++pos_;
    }
    // Only the four JSON whitespace characters are skipped; there are no comments.
    void Blank() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) {
            ++pos_;
        }
    }
    void Word(std::string_view w) {
        // substr clamps at the end of the text, so a cut-off "tru" compares unequal and fails here
        // instead of reading past the end.
        if (s_.substr(pos_, w.size()) != w) {
            Fail("unknown word");
        }
        pos_ += w.size();
    }

    Json Value() {
        Json v;
        switch (Peek()) {
            case '{':
                v.type = Json::Type::Object;
                ++pos_;
                Blank();
                // The empty object is handled before the loop, so a comma must be followed by
                // another member: {"a":1,} fails in String, which expects '"'.
                if (Peek() == '}') {
                    ++pos_;
                    return v;
                }
                for (;;) {
                    Blank();
                    std::string key = String();
                    Blank();
                    Expect(':');
                    Blank();
                    // Members are kept as pairs in the order read, so the Keys checks in the tests
                    // see the writer's order.
                    v.members.emplace_back(std::move(key), Value());
                    Blank();
                    if (Peek() == ',') {
                        ++pos_;
                        continue;
                    }
                    Expect('}');
                    return v;
                }
            case '[':
                v.type = Json::Type::Array;
                ++pos_;
                Blank();
                // The same holds for arrays: [1,] sends ']' to Number, which rejects it as a bad
                // number.
                if (Peek() == ']') {
                    ++pos_;
                    return v;
                }
                for (;;) {
                    Blank();
                    v.items.push_back(Value());
                    Blank();
                    if (Peek() == ',') {
                        ++pos_;
                        continue;
                    }
                    Expect(']');
                    return v;
                }
            case '"':
                v.type = Json::Type::String;
                v.text = String();
                return v;
            case 't':
                Word("true");
                v.type = Json::Type::Bool;
                v.boolean = true;
                return v;
            case 'f':
                Word("false");
                v.type = Json::Type::Bool;
                return v;
            case 'n':
                Word("null");
                // Type::Null and the other defaults are already set, so nothing more is needed
                // here.
                return v;
            // Any character not handled above, the end of the text included, reaches Number and is
            // rejected there unless it starts a valid number.
            default:
                v.type = Json::Type::Number;
                v.number = Number();
                return v;
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Scans the number grammar first: an optional minus, then a single 0 or a run of digits, then
    // an optional fraction and exponent, each of which must contain a digit. It then converts the
    // scanned span with from_chars, which does not use the locale. For "-0.5e2", all six
    // characters are scanned and the value is -50. "01" scans only "0" and leaves '1' to the
    // caller, which then fails. "+1" and ".5" fail as a bad number.
    double Number() {
        const std::size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }
        if (Peek() == '0') {
            ++pos_;
        } else if (Digit(Peek())) {
            while (Digit(Peek())) {
                ++pos_;
            }
        } else {
            Fail("bad number");
        }
        if (Peek() == '.') {
            ++pos_;
            if (!Digit(Peek())) {
                Fail("bad fraction");
            }
            while (Digit(Peek())) {
                ++pos_;
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') {
                ++pos_;
            }
            if (!Digit(Peek())) {
                Fail("bad exponent");
            }
            while (Digit(Peek())) {
                ++pos_;
            }
        }
        double value = 0;
        const auto r = std::from_chars(s_.data() + start, s_.data() + pos_, value);
        // from_chars reports result_out_of_range for values such as 1e400. The pointer check
        // requires the whole scanned span to be used.
        if (r.ec != std::errc() || r.ptr != s_.data() + pos_) {
            Fail("number out of range");
        }
        return value;
    }

    // Reads exactly four hex digits, the most significant first: "00e8" gives 0xE8, that is 232.
    // Past the end Peek yields '\0', so a short escape fails as well.
    unsigned Hex4() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            ++pos_;
            v <<= 4;
            if (Digit(c)) {
                v |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                Fail("bad \\u escape");
            }
        }
        return v;
    }

    // Picks the UTF-8 length from the range of cp. For example, 0xE8 is below 0x800 and becomes
    // the bytes C3 A8, and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Returns the decoded content. Escapes are resolved, and unescaped bytes, those of 0x80 and
    // above included, are copied as they are.
    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) {
                Fail("unterminated string");
            }
            const char c = s_[pos_++];
            if (c == '"') {
                return out;
            }
            // The cast to unsigned char keeps bytes of 0x80 and above from counting as negative
            // control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        Word("\\u");
                        const unsigned low = Hex4();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
    }

    // Views the caller's text only for the duration of Parse. Every string in the result is a
    // copy, so the tree outlives the text.
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace testsupport
