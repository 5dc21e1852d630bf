#pragma once

// What every subcommand of ortix-cli shares: exit codes, the command table entry, error
// printing, and reading and writing files byte for byte.
//
// Files hold Windows-1252 bytes and are moved untouched; only the texts printed on the terminal
// are converted to UTF-8. File names are printed as they were given.
//
// Adding a command takes one file, NAME_command.cpp, and one line in commands.cpp:
//   1. the table of its options (platform::OptionSpec: name, value, help line; see
//      platform/command_line.h), which both reads the arguments and writes the help;
//   2. a struct of what the command was asked, and a Read function that fills it from the
//      parsed arguments and throws UsageError for a wrong command line, touching no file;
//   3. a Run function that does the work and returns the exit code (kExitOk, kExitFailed),
//      printing each failure with PrintFileError;
//   4. `extern const Command kNameCommand;` in its header, defined as
//        const Command kNameCommand{.name = "name", .synopsis = ..., .description = ...,
//                                   .options = kOptions, .run = ReadThenRun<Read, Run>,
//                                   .check = ReadOnly<Read>};
//   5. &kNameCommand in the list of commands.cpp, in the place --help shows it.
// A command that draws (a PDF, a plot) also sets `.draws` and draws through context.renderer:
// ortix-cli itself links no Qt and hands such a command line to ortix-cli-qt.
// The dispatcher reads the arguments against the table, answers --help from it, turns every
// UsageError of the table or of Read into exit 2, and only then calls Run.

#include "platform/command_line.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ortix::cli {

class Renderer;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // at least one file failed
inline constexpr int kExitUsage = 2;   // the command line is wrong
inline constexpr std::string_view kProgramName = "ortix-cli";

// A wrong command line; the text (UTF-8, Italian) is printed with a hint to --help, exit 2.
using platform::UsageError;

// What a command's run may use beyond its arguments.
struct Context {
    // Draws PDFs and plots (renderer.h); null in ortix-cli, which has no Qt and hands a command
    // line that draws to the program that has one (RunOrtixCli).
    const Renderer* renderer = nullptr;
};

// One subcommand.
struct Command {
    std::string_view name;
    // The usage lines of --help, each "  NAME ARGUMENTS...\n".
    std::string_view synopsis;
    // What it does, lines indented by six blanks, each ended by '\n'.
    std::string_view description;
    // Its options; -h and --help are every command's and not listed.
    std::span<const platform::OptionSpec> options;
    // It takes files or names besides its options.
    bool positionals = true;
    // Reads the parsed arguments (throwing UsageError) and runs; returns the exit code.
    int (*run)(const platform::ParsedArgs& args, const Context& context) = nullptr;
    // Only reads them, with no file touched: for tests and the fuzz target.
    void (*check)(const platform::ParsedArgs& args) = nullptr;
    // Whether these arguments ask for a drawing (a PDF, a plot), which needs the Renderer; null
    // for a command that never draws.
    bool (*draws)(const platform::ParsedArgs& args) = nullptr;
};

// The bodies of Command::run and Command::check from a command's Read and Run:
//   Options Read(const platform::ParsedArgs&);  int Run(const Options&, const Context&);
template <auto Read, auto Run>
int ReadThenRun(const platform::ParsedArgs& args, const Context& context) {
    return Run(Read(args), context);
}
template <auto Read>
void ReadOnly(const platform::ParsedArgs& args) {
    (void)Read(args);
}

// The command's arguments read against its table. Throws UsageError.
// ParseCommandArgs(kAdjustCommand, {"A.not", "-o", "A.txt"}).Value("-o") = "A.txt".
platform::ParsedArgs ParseCommandArgs(const Command& command, std::span<const std::string> args);

// The command's block of --help: its synopsis, its description and its options, one a line
// ("      --update              le medie nella prima riga di FILE.not").
std::string CommandHelp(const Command& command);

// A failure of the tool itself for one file (UTF-8, Italian), such as an output that would
// replace its input.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of an error for the terminal, in UTF-8: the system's messages converted from
// Windows-1252, the path of a file error kept as it was given.
std::string ErrorTextUtf8(const std::exception& error);

// "ortix-cli: FILE: message\n", and the same printed on standard error:
// FileErrorLine("A.not", error) = "ortix-cli: A.not: Inserisci i dati per il calcolo!!\n".
std::string FileErrorLine(std::string_view fileName, const std::exception& error);
void PrintFileError(std::string_view fileName, const std::exception& error);
// "ortix-cli: text\n" (UTF-8), and the same printed on standard error.
std::string NoteLine(std::string_view utf8);
void PrintNote(std::string_view utf8);
// Lines already formed, on standard error as they are.
void PrintStderr(std::string_view lines);
// "ortix-cli: message" and the hint to --help on standard error; returns kExitUsage.
int PrintUsageError(const UsageError& error);

// Bytes of a file, and bytes written over a file atomically (a failed write leaves the old file
// and no partial one). Throw platform::FileError.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);
// Bytes to standard output, unchanged. Throws CommandError when they cannot be written.
void WriteStdout(std::string_view bytes);
// UTF-8 text to standard output (help texts).
void PrintText(std::string_view utf8);

// folder/base.extension, base being the input's file name without its folder and extension:
// OutputPathInFolder("out", "rilievi/A.not", ".txt") = "out/A.txt".
std::string OutputPathInFolder(const std::string& folder, const std::string& inputPath,
                               std::string_view extension);
// A file as the system knows it, by whatever name it is reached: its device and inode.
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId&) const = default;
};
struct FileIdHash {
    std::size_t operator()(const FileId& id) const {
        return std::hash<unsigned long long>()(id.inode * 0x9E3779B97F4A7C15ULL ^ id.device);
    }
};
// The file a path names, links followed; empty when it names none. A hard link and a symbolic
// link to "A.not" give the FileId of "A.not".
std::optional<FileId> FileIdOf(const std::string& path);
// True when both paths name one existing file (a report must never replace its input).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ortix::cli
