/*
 * Checks the messages of the error types. User text is echoed cut to sixty bytes, with controls
 * and the code page's undefined bytes shown as '?'. A conversion error quotes that echo but keeps
 * the whole text, and a file error's message is a fixed text followed by the path. Each arithmetic
 * error kind has a fixed message.
 */
#include "platform/errors.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Bytes that are letters or symbols in the code page, 0x80 and 0x85 included, pass through, while
// bytes below 0x20, 0x7F and the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D become '?'.
TEST(EchoText, CutsLongTextsAndShowsControlsAsQuestionMarks) {
    struct Case {
        const char* name;
        std::string text;
        std::string echo;
    };
    // Sixty characters pass unchanged. A longer text keeps fifty-nine and ends with byte 0x85, so
    // the echo stays at sixty bytes.
    const std::string sixty(60, 's');
    const Case cases[] = {
        {"short text unchanged", "12,5", "12,5"},
        {"empty", "", ""},
        {"sixty characters unchanged", sixty, sixty},
        {"sixty-one: fifty-nine and the ellipsis", sixty + "t", std::string(59, 's') + "\x85"},
        {"NUL", std::string("1\0002", 3), "1?2"},
        {"tab, line ends, escape, delete", "a\tb\r\nc\x1b[2J\x7f", "a?b??c?[2J?"},
        {"the code page's undefined bytes", "\x81\x8d\x8f\x90\x9d", "?????"},
        {"letters of the code page stay", "citt\xe0 \x80 \x85 \xff", "citt\xe0 \x80 \x85 \xff"},
        {"controls in a cut text", std::string(100, '\n'), std::string(59, '?') + "\x85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EchoText(c.text), c.echo);
    }
}

TEST(ConversionError, AHugeBinaryFieldGivesAShortPrintableMessage) {
    // A 50 MiB field shows the message stays short however large the input. The NUL and newline
    // within the first sixty bytes appear as '?' in the echo.
    std::string field(50 << 20, 'x');
    field[3] = '\0';
    field[10] = '\n';
    try {
        StrToFloat(field);
        FAIL() << "converted a binary field";
    } catch (const ConversionError& e) {
        const std::string expected =
            "'xxx?xxxxxx?" + std::string(48, 'x') + "\x85' is not a valid floating point value";
        EXPECT_EQ(std::string(e.what()), expected);
        // Text() returns the whole field, not the cut echo, so a caller can still reach what the
        // message leaves out.
        EXPECT_EQ(e.Text(), field);  // whole, for whoever needs it
    }
}

// In every case here, what() is TextBeforePath followed by Path, so a caller can show the path
// apart from the fixed text.
TEST(FileError, MessagesAreTheTextBeforeThePathThenThePath) {
    struct Case {
        const char* name;
        FileError error;
        std::string before;
        FileError::Kind kind;
    };
    const std::string path = "/lavori/citt\xe0.not";
    // FileTooLargeError writes its limit as 1024 MB for 1ULL << 30 bytes and as 1000 byte for
    // 1000.
    const Case cases[] = {
        {"cannot open", FileError(FileError::Kind::CannotOpen, path), "Cannot open file ",
         FileError::Kind::CannotOpen},
        {"cannot create", FileError(FileError::Kind::CannotCreate, path), "Cannot create file ",
         FileError::Kind::CannotCreate},
        {"read-only", FileError(FileError::Kind::ReadOnly, path),
         "Il file \xe8 di sola lettura: ", FileError::Kind::ReadOnly},
        {"line too long", LineTooLongError(12, path), "Riga 12 troppo lunga nel file ",
         FileError::Kind::LineTooLong},
        {"file too large in MB", FileTooLargeError(1ULL << 30, path),
         "File troppo grande (oltre 1024 MB): ", FileError::Kind::TooLarge},
        {"file too large in bytes", FileTooLargeError(1000, path),
         "File troppo grande (oltre 1000 byte): ", FileError::Kind::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.TextBeforePath(), c.before);
        EXPECT_EQ(std::string(c.error.what()), c.before + path);
        EXPECT_EQ(c.error.Path(), path);
        EXPECT_EQ(c.error.FaultKind(), c.kind);
    }
    EXPECT_EQ(LineTooLongError(7, path).Line(), 7);
}

// Each kind passed to the constructor selects its own fixed what() text.
TEST(ArithmeticError, EachKindHasItsMessage) {
    EXPECT_STREQ(ArithmeticError(ArithmeticError::Kind::DivisionByZero).what(),
                 "Floating point division by zero");
    EXPECT_STREQ(ArithmeticError(ArithmeticError::Kind::InvalidOperation).what(),
                 "Invalid floating point operation");
    EXPECT_STREQ(ArithmeticError(ArithmeticError::Kind::Overflow).what(),
                 "Floating point overflow");
}

}  // namespace
}  // namespace platform
