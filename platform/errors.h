#pragma once

// The error hierarchy of the whole system.
//
// A UserMessage is one of the programs' own modal messages ("Inserisci i dati per il calcolo!!"):
// the handler that raises it shows the text and stops. A PlatformError carries the text of the
// underlying facility (files, number conversion, list indices, floating-point arithmetic) and is
// shown in the standard error box. Core code throws; only the window shells and the command-line
// tools catch.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Base of every error the system raises on purpose. what() is the text shown to the user,
// in the single-byte code page of the files.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A message of the program itself. Title and icon matter only to the window that shows it;
// an empty title means the application's own title.
class UserMessage : public Error {
  public:
    enum class Icon { Information, Exclamation, Critical };

    explicit UserMessage(const std::string& text, std::string title = {},
                         Icon icon = Icon::Information)
        : Error(text), title_(std::move(title)), icon_(icon) {}

    const std::string& Title() const { return title_; }
    Icon MessageIcon() const { return icon_; }

  private:
    std::string title_;
    Icon icon_;
};

// An error of the platform: shown in the standard error box with its own text.
class PlatformError : public Error {
  public:
    using Error::Error;
};

// A file that cannot be read or saved. The message is a text, then the path: "Cannot open file
// %s", "Cannot create file %s", "Il file è di sola lettura: %s" (è is the byte 0xE8; a save refused
// because the file is read-only, which the user may confirm as an overwrite), and the two limits of
// the text readers, "Riga %d troppo lunga nel file %s" (LineTooLongError) and "File troppo grande
// (oltre %d MB): %s" (FileTooLargeError). The path is kept apart from the text so that a window can
// show a file-system name in its own encoding.
class FileError : public PlatformError {
  public:
    enum class Kind { CannotOpen, CannotCreate, ReadOnly, LineTooLong, TooLarge };
    FileError(Kind kind, const std::string& path);

    Kind FaultKind() const { return kind_; }
    const std::string& Path() const { return path_; }
    // The message without the path: "Cannot open file ", "Riga 12 troppo lunga nel file ".
    const std::string& TextBeforePath() const { return before_; }
    // The text before the path that a kind has when nothing else is known of the fault:
    // "Cannot open file ", "Cannot create file ", "Riga troppo lunga nel file ".
    static const char* Prefix(Kind kind);

  protected:
    FileError(Kind kind, std::string textBeforePath, const std::string& path);

  private:
    Kind kind_;
    std::string before_;
    std::string path_;
};

// A line of a text file longer than the reader's limit: "Riga 12 troppo lunga nel file %s".
class LineTooLongError : public FileError {
  public:
    // line: 1-based, counted as SplitLineViews counts lines.
    LineTooLongError(long long line, const std::string& path);
    long long Line() const { return line_; }

  private:
    long long line_;
};

// A text file larger than the reader's limit: "File troppo grande (oltre 1024 MB): %s"; a limit
// that is no whole number of MB is given in bytes ("oltre 100 byte").
class FileTooLargeError : public FileError {
  public:
    FileTooLargeError(unsigned long long limitBytes, const std::string& path);
    unsigned long long LimitBytes() const { return limit_; }

  private:
    unsigned long long limit_;
};

// The longest echo of a user's text inside a message, in characters.
inline constexpr size_t kMaxEchoChars = 60;

// A user's text made safe to quote in a message: every control character (the bytes below 0x20,
// 0x7F, and 0x81, 0x8D, 0x8F, 0x90, 0x9D, which the code page leaves to the C1 controls) shows as
// '?', and a text longer than kMaxEchoChars keeps its first kMaxEchoChars - 1 characters and ends
// in the ellipsis 0x85. Shorter texts without controls stay as they are.
// EchoText("12,5") -> "12,5"; EchoText("1\0") -> "1?"; 200 'x' -> 59 'x' and "\x85".
std::string EchoText(std::string_view text);

// "'%s' is not a valid floating point value", the text quoted through EchoText so that a long
// or binary field gives a short, printable message.
class ConversionError : public PlatformError {
  public:
    explicit ConversionError(const std::string& text);
    // The same message followed by the field that held the text, so the user knows where to
    // look: "'' is not a valid floating point value (X ORIENTAMENTO)".
    ConversionError(const std::string& text, std::string_view field);
    // The text that failed to convert, whole.
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// "List index out of bounds (%d)".
class ListIndexError : public PlatformError {
  public:
    explicit ListIndexError(long long index);
};

// A floating-point division by zero, an invalid operation (the root or the arcsine of a value
// out of range, 0/0, a non-finite result) or an overflow (a result beyond the largest double,
// such as a text that would round past it).
class ArithmeticError : public PlatformError {
  public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    explicit ArithmeticError(Kind kind);
    Kind FaultKind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace platform
