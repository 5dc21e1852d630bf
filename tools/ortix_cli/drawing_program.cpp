/*
 * Replaces this process with the Qt program for a command line that draws, looking first beside
 * the executable and then on PATH. An environment variable stops a second hand-over.
 */
#include "tools/ortix_cli/drawing_program.h"

#include "tools/ortix_cli/cli_common.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace ortix::cli {
namespace {

// This program's folder, with its final '/'; empty when the system does not say.
std::string OwnFolder() {
    std::string path(4096, '\0');
    // readlink does not terminate the text, and a result that fills the whole buffer may have been
    // cut short, so it is treated as no answer.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(n));
    // "/usr/bin/ortix-cli" gives "/usr/bin/"; with no '/' at all, npos + 1 wraps to 0 and the
    // folder is empty.
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

void HandOverToDrawingProgram(std::span<const std::string> args) {
    const std::string folder = OwnFolder();
    if (std::getenv(kHandedOverVariable) == nullptr) {
        std::string name(kDrawingProgramName);
        std::vector<char*> argv = {name.data()};
        // execv takes non-const char*, so the arguments are copied into strings that stay alive
        // through the call.
        std::vector<std::string> copies(args.begin(), args.end());
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::setenv(kHandedOverVariable, "1", 1);
        // The variable is set before exec so the new program inherits it. execv returns only on
        // failure, and then execvp tries PATH.
        if (!folder.empty()) {
            const std::string beside = folder + name;
            ::execv(beside.c_str(), argv.data());
        }
        ::execvp(name.c_str(), argv.data());
    }
    PrintNote("il PDF e il grafico richiedono " + std::string(kDrawingProgramName) +
              ", che non si trova accanto a " + std::string(kProgramName) +
              (folder.empty() ? "" : " (" + folder + ")") + " n\u00e9 nel PATH");
}

}  // namespace ortix::cli
