/*
 * Dispatches a command line to one of the subcommands in kCommands. A leading --help, -h or help
 * prints the whole help. Otherwise the first argument picks the command, the rest is parsed
 * against its table, and then come the command's own help, a hand-over to the drawing program, or
 * its run. CheckCommandLine walks the same steps but stops after the command's check, so it
 * reports the same usage errors without running anything.
 */
#include "tools/ortix_cli/commands.h"

#include "tools/ortix_cli/adjust_command.h"
#include "tools/ortix_cli/analyse_command.h"
#include "tools/ortix_cli/drawing_program.h"
#include "tools/ortix_cli/ground_opening_command.h"
#include "tools/ortix_cli/plot_command.h"
#include "tools/ortix_cli/prepare_command.h"
#include "tools/ortix_cli/snellius_command.h"

namespace ortix::cli {
namespace {

// This order is both the order of the blocks in the global help and the order FindCommand
// searches.
constexpr const Command* kCommands[] = {
    &kAdjustCommand,   &kPrepareCommand, &kGroundOpeningCommand,
    &kSnelliusCommand, &kAnalyseCommand, &kPlotCommand,
};

constexpr std::string_view kHelpHead =
    "ortix-cli: i calcoli di Ortix da riga di comando.\n"
    "\n"
    "Uso:\n"
    "  ortix-cli COMANDO [ARGOMENTI]\n"
    "  ortix-cli COMANDO --help\n"
    "  ortix-cli --help\n"
    "\n"
    "Comandi:\n";

constexpr std::string_view kHelpTail =
    "\n"
    "I file si leggono e si scrivono byte per byte, nella codifica Windows-1252; un file in\n"
    "errore non produce nulla e il suo messaggio compare sullo standard error con il nome\n"
    "del file.\n"
    "\n"
    "Codici di uscita: 0 riuscito, 1 almeno un file o un calcolo in errore, 2 riga di\n"
    "comando errata.\n";

// Only the first argument counts: "adjust --help" is left to the command's own parser.
bool AsksForHelp(std::span<const std::string> args) {
    return !args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help");
}

const Command& CommandOf(std::span<const std::string> args) {
    if (args.empty()) {
        throw UsageError("manca il comando");
    }
    const Command* command = FindCommand(args[0]);
    if (command == nullptr) {
        throw UsageError("comando sconosciuto: " + args[0]);
    }
    return *command;
}

}  // namespace

std::span<const Command* const> Commands() {
    return kCommands;
}

const Command* FindCommand(std::string_view name) {
    for (const Command* command : kCommands) {
        if (command->name == name) {
            return command;
        }
    }
    return nullptr;
}

std::string ProgramHelp() {
    std::string help(kHelpHead);
    for (const Command* command : kCommands) {
        // A newline before every block but the first leaves one blank line between commands.
        help += (command == kCommands[0] ? "" : "\n") + CommandHelp(*command);
    }
    help += kHelpTail;
    return help;
}

const Command* CheckCommandLine(std::span<const std::string> args) {
    if (AsksForHelp(args)) {
        return nullptr;
    }
    const Command& command = CommandOf(args);
    const platform::ParsedArgs parsed = ParseCommandArgs(command, args.subspan(1));
    // A command's own --help skips its check, just as RunOrtixCli prints that help without reading
    // the options.
    if (!parsed.Help()) {
        command.check(parsed);
    }
    return &command;
}

int RunOrtixCli(std::span<const std::string> args, const Context& context) {
    if (AsksForHelp(args)) {
        PrintText(ProgramHelp());
        return kExitOk;
    }
    try {
        const Command& command = CommandOf(args);
        const platform::ParsedArgs parsed = ParseCommandArgs(command, args.subspan(1));
        if (parsed.Help()) {
            PrintText("Uso:\n");
            PrintText(CommandHelp(command));
            return kExitOk;
        }
        // The hand-over happens only in the program without a renderer; with a renderer, a drawing
        // command runs here like any other.
        if (context.renderer == nullptr && command.draws != nullptr && command.draws(parsed)) {
            // Its usage errors are told here, without starting the program that draws.
            command.check(parsed);
            HandOverToDrawingProgram(args);
            // HandOverToDrawingProgram returns only when no drawing program could be started,
            // having already printed why.
            return kExitFailed;
        }
        return command.run(parsed, context);
    } catch (const UsageError& e) {
        return PrintUsageError(e);
    }
}

}  // namespace ortix::cli
