// The command line of ortix-cli as arbitrary bytes, split into arguments at NUL bytes: read
// against the command's table and checked by the command, with nothing run and no file touched.
// A wrong command line is a UsageError and nothing else. A command line that reads gives the same
// reading once written out again in a plain order (options with their values in the order of the
// table, then "--" and the positional arguments), so no argument is lost, doubled or taken for
// another's value.

#include "platform/command_line.h"
#include "tools/ortix_cli/commands.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> SplitAtNul(std::string_view bytes) {
    std::vector<std::string> args;
    for (;;) {
        const std::size_t end = bytes.find('\0');
        args.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            return args;
        }
        bytes.remove_prefix(end + 1);
    }
}

// Everything a reading holds, option by option in table order.
std::vector<std::string> Summary(const ortix::cli::Command& command,
                                 const platform::ParsedArgs& parsed) {
    std::vector<std::string> summary;
    for (const platform::OptionSpec& option : command.options) {
        summary.push_back(std::string(option.name) + "=" +
                          std::to_string(parsed.Count(option.name)));
        for (const std::string& value : parsed.Values(option.name)) {
            summary.push_back(value);
        }
    }
    summary.push_back(parsed.Help() ? "help" : "no help");
    summary.insert(summary.end(), parsed.Positionals().begin(), parsed.Positionals().end());
    return summary;
}

// The reading written out again: each option as many times as it was given, a value after each
// use that had one, then the positional arguments behind "--".
std::vector<std::string> Canonical(const ortix::cli::Command& command,
                                   const platform::ParsedArgs& parsed) {
    std::vector<std::string> args;
    for (const platform::OptionSpec& option : command.options) {
        const std::vector<std::string>& values = parsed.Values(option.name);
        const int uses = parsed.Count(option.name);
        const int bare = uses - static_cast<int>(values.size());
        if (bare < 0 || (option.once && uses > 1) ||
            (option.value == platform::OptionValue::Required && bare != 0) ||
            (option.value == platform::OptionValue::None && !values.empty())) {
            std::abort();
        }
        for (int i = 0; i < bare; ++i) {
            args.emplace_back(option.name);
        }
        for (const std::string& value : values) {
            args.emplace_back(option.name);
            args.push_back(value);
        }
    }
    if (parsed.Help()) {
        args.emplace_back("--help");
    }
    if (!parsed.Positionals().empty()) {
        if (!command.positionals) {
            std::abort();
        }
        args.emplace_back("--");
        args.insert(args.end(), parsed.Positionals().begin(), parsed.Positionals().end());
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args =
        SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        ortix::cli::CheckCommandLine(args);
    } catch (const platform::UsageError&) {
    }

    const ortix::cli::Command* command = ortix::cli::FindCommand(args[0]);
    if (command == nullptr) {
        return 0;
    }
    const std::span<const std::string> rest = std::span<const std::string>(args).subspan(1);
    std::vector<std::string> first;
    std::vector<std::string> canonical;
    try {
        const platform::ParsedArgs parsed = ortix::cli::ParseCommandArgs(*command, rest);
        first = Summary(*command, parsed);
        canonical = Canonical(*command, parsed);
    } catch (const platform::UsageError&) {
        return 0;
    }
    // An optional value written right after its option is taken as the value again; a bare use
    // is followed by another option or "--", which no optional value takes.
    if (Summary(*command, ortix::cli::ParseCommandArgs(*command, canonical)) != first) {
        std::abort();
    }
    return 0;
}
