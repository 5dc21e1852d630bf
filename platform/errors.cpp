/*
 * Builds the message texts of the error hierarchy declared in errors.h. FileError keeps its kind,
 * the text before the path and the path apart, and joins the text and the path into what(). Its
 * two subclasses pass their own text before the path, which carries a line number or a size limit.
 * EchoText makes a user's text fit to quote, and ConversionError quotes through it. The list-index
 * and arithmetic errors use fixed texts with at most a number.
 */
#include "platform/errors.h"

namespace platform {

const char* FileError::Prefix(Kind kind) {
    switch (kind) {
        case Kind::CannotOpen:
            return "Cannot open file ";
        case Kind::CannotCreate:
            return "Cannot create file ";
        case Kind::ReadOnly:
            return "Il file \xe8 di sola lettura: ";
        case Kind::LineTooLong:
            return "Riga troppo lunga nel file ";
        case Kind::TooLarge:
            return "File troppo grande: ";
    }
    // Reached only for a value outside the enumerators, where the switch returns nothing.
    return "Cannot open file ";
}

// Delegates with the kind's default text, so TextBeforePath equals Prefix(kind) for this
// constructor.
FileError::FileError(Kind kind, const std::string& path) : FileError(kind, Prefix(kind), path) {}

FileError::FileError(Kind kind, std::string textBeforePath, const std::string& path)
    : PlatformError(textBeforePath + path),
      kind_(kind),
      before_(std::move(textBeforePath)),
      path_(path) {}

LineTooLongError::LineTooLongError(long long line, const std::string& path)
    : FileError(Kind::LineTooLong, "Riga " + std::to_string(line) + " troppo lunga nel file ",
                path),
      line_(line) {}

namespace {

std::string SizeText(unsigned long long bytes) {
    constexpr unsigned long long kMegabyte = 1ULL << 20;
    // Whole megabytes show in MB and any other size in bytes: 1048576 gives "1 MB" and 1572864
    // gives "1572864 byte". Zero gives "0 byte" because of the bytes > 0 test.
    return bytes % kMegabyte == 0 && bytes > 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                               : std::to_string(bytes) + " byte";
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == 0x81 || c == 0x8d || c == 0x8f || c == 0x90 || c == 0x9d;
}

}  // namespace

FileTooLargeError::FileTooLargeError(unsigned long long limitBytes, const std::string& path)
    : FileError(Kind::TooLarge, "File troppo grande (oltre " + SizeText(limitBytes) + "): ", path),
      limit_(limitBytes) {}

std::string EchoText(std::string_view text) {
    const bool cut = text.size() > kMaxEchoChars;
    // A cut text keeps kMaxEchoChars - 1 bytes, so with the ellipsis byte the echo is exactly
    // kMaxEchoChars long; a text of exactly 60 bytes stays whole.
    const std::string_view kept = cut ? text.substr(0, kMaxEchoChars - 1) : text;
    std::string echo;
    echo.reserve(kept.size() + 1);
    for (char c : kept) {
        echo += IsControl(static_cast<unsigned char>(c)) ? '?' : c;
    }
    if (cut) {
        echo += '\x85';
    }
    return echo;
}

namespace {

// Built piece by piece: the same expression in one line of operator+ trips GCC 12's -Wrestrict
// false alarm at -O3.
std::string ConversionMessage(std::string_view text) {
    std::string message = "'";
    message += EchoText(text);
    message += "' is not a valid floating point value";
    return message;
}

}  // namespace

ConversionError::ConversionError(const std::string& text)
    : PlatformError(ConversionMessage(text)), text_(text) {}

// The field follows the echoed text, but Text() still returns the whole, unechoed input.
ConversionError::ConversionError(const std::string& text, std::string_view field)
    : PlatformError(ConversionMessage(text) + " (" + std::string(field) + ")"), text_(text) {}

ListIndexError::ListIndexError(long long index)
    : PlatformError("List index out of bounds (" + std::to_string(index) + ")") {}

namespace {

const char* ArithmeticText(ArithmeticError::Kind kind) {
    switch (kind) {
        case ArithmeticError::Kind::DivisionByZero:
            return "Floating point division by zero";
        case ArithmeticError::Kind::InvalidOperation:
            return "Invalid floating point operation";
        case ArithmeticError::Kind::Overflow:
            return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

}  // namespace

ArithmeticError::ArithmeticError(Kind kind) : PlatformError(ArithmeticText(kind)), kind_(kind) {}

}  // namespace platform
