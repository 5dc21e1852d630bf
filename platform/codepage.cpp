/*
 * Converts between Windows-1252 bytes and Unicode, one character at a time and over whole texts to
 * and from UTF-8. Only the bytes 0x80 to 0x9F need kHigh; every other byte is its own code point,
 * so converting one character is a range check plus at most a 32-entry scan. Cp1252ToUtf8 goes
 * through AppendCp1252AsUtf8, which copies ASCII runs whole and encodes each other byte with
 * AppendUtf8. Utf8ToCp1252 decodes each sequence and maps it back with UnicodeToCp1252.
 */
#include "platform/codepage.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Writes at most three bytes, which covers every code point Cp1252ToUnicode returns, since the
// largest in kHigh is 0x2122; 0x20AC, for example, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHigh[byte - 0x80u];
    }
    return byte;
}

char UnicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    // Scanning kHigh also returns the five undefined bytes from their C1 code points, so 0x8D maps
    // back to 0x8D; a C1 code point the table lacks, such as 0x80, gives '?'.
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A lower bound: each byte gives at least one output byte, and up to three outside ASCII.
    out.reserve(text.size());
    AppendCp1252AsUtf8(out, text);
    return out;
}

void AppendCp1252AsUtf8(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of ASCII bytes, the same in both, copied whole.
        std::size_t ascii = i;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) {
            ++ascii;
        }
        out.append(text.data() + i, ascii - i);
        if (ascii == text.size()) {
            break;
        }
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(text[ascii])));
        i = ascii + 1;
    }
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // An upper bound, since each accepted sequence or rejected byte gives exactly one output byte.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07u;
        }
        // A lead byte of no known form (a stray continuation byte, or 0xF8 and above) leaves len
        // at 0. That byte, a sequence cut short by the end, and a bad continuation byte each give
        // one '?' and a one-byte step, so the bytes after the lead are read again as leads.
        bool ok = len > 0 && i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(UnicodeToCp1252(cp));
        i += len;
    }
    return out;
}

}  // namespace platform
