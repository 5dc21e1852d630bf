#pragma once

// The subcommands of ortix-cli and the program's whole run: the global help, the choice of the
// command, its arguments read against its table, its help, its usage errors and its run.

#include "tools/ortix_cli/cli_common.h"

#include <span>
#include <string>

namespace ortix::cli {

// Every command, in the order --help lists them.
std::span<const Command* const> Commands();

// The command of that name, or null.
const Command* FindCommand(std::string_view name);

// ortix-cli with these arguments (the program's name left out): prints the help or the usage
// error, or runs the command. Returns the exit code: kExitOk, kExitFailed, kExitUsage.
// Example: RunOrtixCli({"adjust", "100.not"}, context) writes the report on standard output.
int RunOrtixCli(std::span<const std::string> args, const Context& context);

// The arguments read and checked as RunOrtixCli reads them, with nothing run and no file
// touched. Throws UsageError where RunOrtixCli would exit 2; returns the command, or null for a
// request of the global help.
const Command* CheckCommandLine(std::span<const std::string> args);

// The whole --help text (UTF-8).
std::string ProgramHelp();

}  // namespace ortix::cli
