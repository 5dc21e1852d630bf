// ortix-cli-qt: ortix-cli with the Qt renderer, for the command lines that draw (adjust --pdf,
// plot), which ortix-cli hands over; any other command line runs here as it runs there.

#include "tools/ortix_cli/commands.h"
#include "tools/ortix_cli/qt_renderer.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ortix::cli::QtRenderer renderer;
    return ortix::cli::RunOrtixCli(args, {&renderer});
}
