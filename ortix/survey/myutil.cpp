/*
 * Splits a line into fields at a delimiter and pads texts to a width with a repeated fill; PadLeft
 * and PadRight differ only in the side the fill goes on, and both ask FillCount how many whole
 * copies to add.
 */
#include "ortix/survey/myutil.h"

#include <stdexcept>

namespace ortix {
namespace {

// How many copies of the fill bring the text to at least width characters.
size_t FillCount(std::string_view text, int width, std::string_view fill) {
    // An empty fill could never add length, and the count below divides by its size.
    if (fill.empty()) {
        throw std::invalid_argument("PadLeft/PadRight: empty fill");
    }
    // A text already as long as the width, or a width of zero or less, gets no fill.
    if (width <= 0 || text.size() >= static_cast<size_t>(width)) {
        return 0;
    }
    const size_t missing = static_cast<size_t>(width) - text.size();
    // Rounded up, so the result may pass the width: "ab" to width 5 with fill "xy" needs 3
    // characters, (3 + 1) / 2 = 2 copies, giving "abxyxy".
    return (missing + fill.size() - 1) / fill.size();
}

}  // namespace

std::string_view TakeField(std::string_view& line, std::string_view delimiter) {
    // A one-character delimiter, the common case, by the search for a character (memchr).
    const size_t p = delimiter.empty()       ? std::string_view::npos
                     : delimiter.size() == 1 ? line.find(delimiter[0])
                                             : line.find(delimiter);
    // No delimiter, or an empty one: the whole rest is the field and `line` is not shortened.
    if (p == std::string_view::npos) {
        return line;
    }
    const std::string_view field = line.substr(0, p);
    // The delimiter goes with the field, so the next call starts at the next field: "a;b" with ";"
    // gives "a" and leaves "b".
    line.remove_prefix(p + delimiter.size());
    return field;
}

std::string TakeField(std::string& line, std::string_view delimiter) {
    // Unlike the string_view overload, a one-character delimiter is searched as a string too, with
    // the same result.
    const size_t p = delimiter.empty() ? std::string::npos : line.find(delimiter);
    if (p == std::string::npos) {
        return line;
    }
    std::string field = line.substr(0, p);
    line.erase(0, p + delimiter.size());
    return field;
}

std::string PadRight(std::string_view text, int width, std::string_view fill) {
    const size_t n = FillCount(text, width, fill);
    std::string out;
    out.reserve(text.size() + n * fill.size());
    out.append(text);
    for (size_t i = 0; i < n; ++i) {
        out.append(fill);
    }
    return out;
}

std::string PadLeft(std::string_view text, int width, std::string_view fill) {
    const size_t n = FillCount(text, width, fill);
    std::string out;
    out.reserve(text.size() + n * fill.size());
    for (size_t i = 0; i < n; ++i) {
        out.append(fill);
    }
    out.append(text);
    return out;
}

}  // namespace ortix
