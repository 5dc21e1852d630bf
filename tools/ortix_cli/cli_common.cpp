/*
 * Shared helpers for the subcommands: arguments parsed and help built from a command's table,
 * error texts converted to UTF-8 and prefixed with the program's name on standard error, file
 * bytes read and written through the platform layer, and files compared by device and inode. None
 * of these functions keeps state between calls.
 */
#include "tools/ortix_cli/cli_common.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace ortix::cli {

platform::ParsedArgs ParseCommandArgs(const Command& command, std::span<const std::string> args) {
    return platform::ParseArgs({command.name, command.options, command.positionals}, args);
}

std::string CommandHelp(const Command& command) {
    std::string help(command.synopsis);
    help += command.description;
    help += platform::OptionsHelp(command.options);
    return help;
}

std::string ErrorTextUtf8(const std::exception& error) {
    // A file error is tested first, so only the text before its path is converted from
    // Windows-1252 and the path is appended as given.
    if (const auto* fileError = dynamic_cast<const platform::FileError*>(&error)) {
        return platform::Cp1252ToUtf8(fileError->TextBeforePath()) + fileError->Path();
    }
    if (dynamic_cast<const platform::Error*>(&error) != nullptr) {
        return platform::Cp1252ToUtf8(error.what());
    }
    // Any other exception's text is returned unconverted.
    return error.what();
}

std::string FileErrorLine(std::string_view fileName, const std::exception& error) {
    return NoteLine(std::string(fileName) + ": " + ErrorTextUtf8(error));
}

void PrintFileError(std::string_view fileName, const std::exception& error) {
    PrintStderr(FileErrorLine(fileName, error));
}

std::string NoteLine(std::string_view utf8) {
    std::string line(kProgramName);
    line.append(": ").append(utf8).append("\n");
    return line;
}

void PrintNote(std::string_view utf8) {
    PrintStderr(NoteLine(utf8));
}

void PrintStderr(std::string_view lines) {
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

int PrintUsageError(const UsageError& error) {
    const std::string line = std::string(kProgramName) + ": " + error.what() + "\nProva '" +
                             std::string(kProgramName) + " --help' per l'uso.\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kExitUsage;
}

std::string ReadFileBytes(const std::string& path) {
    return platform::ReadFileBytes(path);
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    platform::WriteFileAtomic(path, bytes);
}

void WriteStdout(std::string_view bytes) {
    // The flush makes a failed write, such as one to a closed pipe or a full disk, surface here as
    // a CommandError.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        throw CommandError("impossibile scrivere sullo standard output");
    }
}

void PrintText(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::string OutputPathInFolder(const std::string& folder, const std::string& inputPath,
                               std::string_view extension) {
    // stem() drops both the folder and the last extension: "rilievi/A.b.not" gives "A.b", so the
    // result is "out/A.b.txt".
    const std::filesystem::path stem = std::filesystem::path(inputPath).stem();
    return (std::filesystem::path(folder) / stem).string() + std::string(extension);
}

std::optional<FileId> FileIdOf(const std::string& path) {
    struct stat st {};
    // A path that stat cannot reach, whether missing or not accessible, has no FileId.
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileId{st.st_dev, st.st_ino};
}

bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<FileId> idA = FileIdOf(a);
    // A first path that names no file gives false, so two missing paths never count as the same
    // file.
    return idA && idA == FileIdOf(b);
}

}  // namespace ortix::cli
