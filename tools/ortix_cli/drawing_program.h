#pragma once

// ortix-cli links no Qt, so that the everyday text commands start in a few milliseconds; a
// command line that draws (adjust --pdf, plot) is handed whole to ortix-cli-qt, the same
// commands with the Qt renderer, installed beside it.

#include <span>
#include <string>
#include <string_view>

namespace ortix::cli {

inline constexpr std::string_view kDrawingProgramName = "ortix-cli-qt";
// Set in the environment of the program a command line is handed to, so that a program that
// cannot draw either never hands it on again.
inline constexpr const char* kHandedOverVariable = "ORTIX_CLI_HANDED_OVER";

// Replaces this process with ortix-cli-qt running the same arguments (the program's name left
// out): first the one in this program's own folder (/proc/self/exe), then the first on PATH.
// Returns only when none can be started (or this process was itself handed the command line),
// having printed "ortix-cli: il PDF e il grafico richiedono ortix-cli-qt, ..." on standard
// error; the caller then exits with kExitFailed.
void HandOverToDrawingProgram(std::span<const std::string> args);

}  // namespace ortix::cli
