#pragma once

// The arguments of a command-line tool's subcommand, read against the table of its options.
// Each option declares its name, whether it takes a value, the value's name in the help and one
// help line; the same table reads the arguments and writes the options' lines of --help, so the
// two cannot disagree.
//
// The rules every subcommand follows:
// - "-h" and "--help" ask for the help wherever they stand; the other arguments are still read,
//   and a wrong one is still an error.
// - An argument that is empty or does not start with '-' is a positional argument (a file, a
//   point name). After "--" every argument is positional, for names that start with '-'.
// - An option's value is the next argument, whatever it holds ("--east -0.2", "-o --help");
//   "--name=value" is not a form options take: it is an unknown option.
// - A command without positional arguments calls every word it does not know, "--" included,
//   an unknown argument ("prepare: argomento sconosciuto: x").
// - The first wrong argument, in the order given, is the one reported.
//
// Texts are UTF-8, as the terminal gives and shows them; the messages are Italian.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A wrong command line. The text names the argument at fault; the tool prints it with a hint to
// its --help and exits 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class OptionValue {
    None,      // a flag: --iterate
    Required,  // the next argument: -o RAPPORTO.txt
    Optional,  // the next argument when `takes` accepts it: --pdf [RAPPORTO.pdf]
};

// One option of a command's table, made with Flag, WithValue or WithOptionalValue and refined
// by the modifiers: WithValue("-o", "RAPPORTO.txt", "il rapporto").Once().Missing("il nome del
// rapporto").
struct OptionSpec {
    std::string_view name;  // "-o", "--sigma-dir"
    OptionValue value = OptionValue::None;
    std::string_view valueName;  // in the help: "RAPPORTO.txt"
    // One line of help; a '\n' continues it under itself.
    std::string_view help;
    // What a missing value is called: "-o richiede il nome del rapporto".
    std::string_view valueWhat = "un valore";
    // A second use is refused ("-o ripetuto"); otherwise every use counts and every value is
    // kept.
    bool once = false;
    // OptionValue::Optional: whether the next argument is the value.
    bool (*takes)(std::string_view argument) = nullptr;
    // Checks a value as soon as it is read (a number, say); throws UsageError naming the option.
    void (*check)(std::string_view option, std::string_view value) = nullptr;

    constexpr OptionSpec Once() const {
        OptionSpec o = *this;
        o.once = true;
        return o;
    }
    constexpr OptionSpec Missing(std::string_view what) const {
        OptionSpec o = *this;
        o.valueWhat = what;
        return o;
    }
    constexpr OptionSpec Checked(void (*valueCheck)(std::string_view, std::string_view)) const {
        OptionSpec o = *this;
        o.check = valueCheck;
        return o;
    }
};

constexpr OptionSpec Flag(std::string_view name, std::string_view help) {
    OptionSpec o;
    o.name = name;
    o.help = help;
    return o;
}
constexpr OptionSpec WithValue(std::string_view name, std::string_view valueName,
                               std::string_view help) {
    OptionSpec o = Flag(name, help);
    o.value = OptionValue::Required;
    o.valueName = valueName;
    return o;
}
constexpr OptionSpec WithOptionalValue(std::string_view name, std::string_view valueName,
                                       std::string_view help,
                                       bool (*takes)(std::string_view argument)) {
    OptionSpec o = WithValue(name, valueName, help);
    o.value = OptionValue::Optional;
    o.takes = takes;
    return o;
}

struct CommandLineSpec {
    std::string_view command;  // names the command in its messages: "prepare"
    std::span<const OptionSpec> options;
    bool positionals = true;  // takes files or names besides its options
};

// What a command line gave, by the names of its table (which must outlive it).
class ParsedArgs {
  public:
    bool Help() const { return help_; }
    const std::vector<std::string>& Positionals() const { return positionals_; }
    // How many times the option was given.
    int Count(std::string_view option) const;
    bool Has(std::string_view option) const { return Count(option) > 0; }
    // Its values in the order given (a use of an optional value without one adds none).
    const std::vector<std::string>& Values(std::string_view option) const;
    // The last value given, if any.
    std::optional<std::string> Value(std::string_view option) const;

  private:
    friend ParsedArgs ParseArgs(const CommandLineSpec& spec, std::span<const std::string> args);
    struct Given {
        int count = 0;
        std::vector<std::string> values;
    };
    // Throws std::logic_error for a name the table does not hold: a slip of the program.
    const Given& Find(std::string_view option) const;

    std::span<const OptionSpec> options_;
    std::vector<Given> given_;  // one per entry of options_
    std::vector<std::string> positionals_;
    bool help_ = false;
};

// Reads the arguments after the subcommand's name. Throws UsageError:
//   "opzione sconosciuta: -x"             an option the table lacks;
//   "prepare: argomento sconosciuto: x"   anything unknown, for a command without positionals;
//   "-o ripetuto"                         a second use of an option given once;
//   "-o richiede il nome del rapporto"    an option without its value;
//   and what an option's check throws.
// Example: with -o (Required) and --iterate, {"A.not", "-o", "r.txt", "--iterate"} gives the
// positional "A.not", Value("-o") = "r.txt", Has("--iterate").
ParsedArgs ParseArgs(const CommandLineSpec& spec, std::span<const std::string> args);

// The options' lines of a help text: six blanks, the name and its value ("[VALUE]" when
// optional) padded to kOptionHelpColumn, the help; a name too long for its column has its help
// on the next line.
// "      -o RAPPORTO.txt       il rapporto in RAPPORTO.txt\n".
inline constexpr std::size_t kOptionHelpColumn = 28;
std::string OptionsHelp(std::span<const OptionSpec> options);

// A check for OptionSpec::check: the value is a number as platform::StrToFloat reads it;
// otherwise "--north: '12,5' non è un numero".
void CheckNumber(std::string_view option, std::string_view value);

}  // namespace platform
