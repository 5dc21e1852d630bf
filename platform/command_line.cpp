/*
 * Reads a subcommand's arguments against its table of OptionSpec entries, and writes the help
 * lines from the same table. ParseArgs walks the arguments once and sorts each one into a
 * positional, the help request or a use of an option. It records each use in ParsedArgs::given_,
 * whose entries line up one to one with options_. The accessors find an option's index by name in
 * options_ and read given_ at that index, so the table must outlive the ParsedArgs. OptionsHelp
 * formats the table, and CheckNumber is a value check that ParseArgs calls through
 * OptionSpec::check.
 */
#include "platform/command_line.h"

#include "platform/numbers.h"

namespace platform {
namespace {

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help";
}

const OptionSpec* FindSpec(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& spec : options) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

}  // namespace

// Linear search by name; if a table holds a name twice, the first entry answers, matching
// FindSpec.
const ParsedArgs::Given& ParsedArgs::Find(std::string_view option) const {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i].name == option) {
            return given_[i];
        }
    }
    throw std::logic_error("option not in the table: " + std::string(option));
}

int ParsedArgs::Count(std::string_view option) const {
    return Find(option).count;
}

const std::vector<std::string>& ParsedArgs::Values(std::string_view option) const {
    return Find(option).values;
}

std::optional<std::string> ParsedArgs::Value(std::string_view option) const {
    const std::vector<std::string>& values = Find(option).values;
    if (values.empty()) {
        return std::nullopt;
    }
    // A later use overrides an earlier one; a use of an optional value that took no value adds
    // nothing here.
    return values.back();
}

ParsedArgs ParseArgs(const CommandLineSpec& spec, std::span<const std::string> args) {
    ParsedArgs parsed;
    parsed.options_ = spec.options;
    parsed.given_.resize(spec.options.size());
    bool onlyPositionals = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Positionals are tested before "--", so after onlyPositionals is set a second "--" is
        // kept as a positional. Without positionals, "--" reaches FindSpec and is refused as
        // unknown.
        if (spec.positionals && (onlyPositionals || arg.empty() || arg[0] != '-')) {
            parsed.positionals_.push_back(arg);
            continue;
        }
        if (spec.positionals && arg == "--") {
            onlyPositionals = true;
            continue;
        }
        if (IsHelp(arg)) {
            parsed.help_ = true;
            continue;
        }
        const OptionSpec* option = FindSpec(spec.options, arg);
        if (option == nullptr) {
            throw UsageError(spec.positionals
                                 ? "opzione sconosciuta: " + arg
                                 : std::string(spec.command) + ": argomento sconosciuto: " + arg);
        }
        ParsedArgs::Given& given =
            parsed.given_[static_cast<std::size_t>(option - spec.options.data())];
        if (option->once && given.count > 0) {
            throw UsageError(arg + " ripetuto");
        }
        ++given.count;
        const bool hasNext = i + 1 < args.size();
        switch (option->value) {
            case OptionValue::None:
                continue;
            case OptionValue::Required:
                if (!hasNext) {
                    throw UsageError(arg + " richiede " + std::string(option->valueWhat));
                }
                break;
            case OptionValue::Optional:
                // The value is taken only when takes accepts the next argument. Otherwise the use
                // counts with no value, and the next argument is read on its own in the next pass.
                if (!hasNext || option->takes == nullptr || !option->takes(args[i + 1])) {
                    continue;
                }
                break;
        }
        // The value is consumed by advancing i, so it is never read as an option or as help: "-o
        // --help" stores "--help" as the value of -o.
        const std::string& value = args[++i];
        if (option->check != nullptr) {
            option->check(arg, value);
        }
        given.values.push_back(value);
    }
    return parsed;
}

std::string OptionsHelp(std::span<const OptionSpec> options) {
    constexpr std::string_view kIndent = "      ";
    std::string out;
    for (const OptionSpec& option : options) {
        std::string head(kIndent);
        head += option.name;
        if (option.value == OptionValue::Required) {
            head.append(" ").append(option.valueName);
        } else if (option.value == OptionValue::Optional) {
            head.append(" [").append(option.valueName).append("]");
        }
        // "      -o RAPPORTO.txt" is 21 characters and is padded to 28. A head of 28 or more
        // characters ends its line instead, and the help starts under column 28.
        if (head.size() < kOptionHelpColumn) {
            head.resize(kOptionHelpColumn, ' ');
        } else {
            head.append("\n").append(kOptionHelpColumn, ' ');
        }
        out += head;
        for (const char c : option.help) {
            out += c;
            if (c == '\n') {
                out.append(kOptionHelpColumn, ' ');
            }
        }
        out += '\n';
    }
    return out;
}

void CheckNumber(std::string_view option, std::string_view value) {
    double number = 0;
    if (!TryStrToFloat(value, number)) {
        throw UsageError(std::string(option) + ": '" + std::string(value) +
                         "' non \xC3\xA8 un numero");
    }
}

}  // namespace platform
