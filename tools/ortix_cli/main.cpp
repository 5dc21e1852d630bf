// ortix-cli: the computations of Ortix from the command line, one subcommand each. It links no
// Qt: a command line that draws a PDF or a plot is handed to ortix-cli-qt.

#include "tools/ortix_cli/commands.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ortix::cli::RunOrtixCli(args, {});
}
