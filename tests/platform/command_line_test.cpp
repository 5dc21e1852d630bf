/*
 * Drives the command-line parser through tables. One option list is shared by two command specs
 * that differ only in whether positional words are allowed. Each good parse is reduced to an
 * Outcome and compared whole, and each bad argument list must throw a UsageError whose text names
 * the first wrong argument. It also checks that querying an undeclared option name throws
 * std::logic_error, and that the help text lines descriptions up in a second column.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Takes an argument as the optional value of --pdf only if it ends in .pdf with at least one
// character before it, so ".pdf" alone is refused.
bool EndsWithPdf(std::string_view arg) {
    return arg.size() > 4 && arg.substr(arg.size() - 4) == ".pdf";
}

// A command of each kind of option, as a report command would declare them.
const OptionSpec kOptions[] = {
    WithValue("-o", "RAPPORTO.txt", "il rapporto").Once().Missing("il nome del rapporto"),
    WithValue("--orient", "O", "un punto di orientamento"),
    WithOptionalValue("--pdf", "RAPPORTO.pdf", "anche in PDF", EndsWithPdf).Once(),
    WithValue("--north", "N", "il nord").Checked(CheckNumber),
    Flag("--update", "aggiorna il file"),
};
// The third field allows positional words. kWithoutFiles shares the same options but turns every
// non-option word into an error prefixed with the command name, even an empty word or "--".
const CommandLineSpec kWithFiles{"adjust", kOptions, true};
const CommandLineSpec kWithoutFiles{"prepare", kOptions, false};

// What a parse gave, spelled out so that a table row can state it whole.
struct Outcome {
    std::vector<std::string> positionals;
    std::optional<std::string> output;
    std::vector<std::string> orient;
    // Uses of --pdf are counted apart from its value, because the option can be given while its
    // value is refused.
    int pdfCount = 0;
    std::optional<std::string> pdf;
    int updateCount = 0;
    bool help = false;
    // The defaulted comparison lets one EXPECT_EQ compare a whole parse and print which row
    // failed.
    bool operator==(const Outcome&) const = default;
};

// The initializers follow Outcome's field order. Each name queried here is declared in kOptions,
// since querying an undeclared name throws.
Outcome OutcomeOf(const ParsedArgs& p) {
    return {p.Positionals(),  p.Value("-o"),    p.Values("--orient"),
            p.Count("--pdf"), p.Value("--pdf"), p.Count("--update"),
            p.Help()};
}

// Rows show that a value-taking option consumes the next argument even when it looks like an
// option or --help, and that an optional value is taken only when its predicate accepts it. A
// refused word stays positional, and "--" makes everything after it positional, "--help" included.
TEST(ParseArgs, ReadsWhatTheTableDeclares) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        Outcome expected;
    } rows[] = {
        // name, arguments, {positionals, -o, --orient, uses of --pdf, its value, uses of
        // --update, help}
        {"nothing", {}, {{}, {}, {}, 0, {}, 0, false}},
        {"positionals keep their order, an empty one included",
         {"B.not", "", "A.not"},
         {{"B.not", "", "A.not"}, {}, {}, 0, {}, 0, false}},
        {"a value is the next argument whatever it holds",
         {"-o", "--update", "A.not"},
         {{"A.not"}, "--update", {}, 0, {}, 0, false}},
        {"options between positionals",
         {"A.not", "-o", "r.txt", "B.not"},
         {{"A.not", "B.not"}, "r.txt", {}, 0, {}, 0, false}},
        {"after -- everything is positional",
         {"--", "-o", "--help", "-x"},
         {{"-o", "--help", "-x"}, {}, {}, 0, {}, 0, false}},
        {"a repeatable option keeps every value in order",
         {"--orient", "B", "--orient", "A"},
         {{}, {}, {"B", "A"}, 0, {}, 0, false}},
        {"a flag counts its uses", {"--update", "--update"}, {{}, {}, {}, 0, {}, 2, false}},
        {"an optional value taken",
         {"--pdf", "r.pdf", "A.not"},
         {{"A.not"}, {}, {}, 1, "r.pdf", 0, false}},
        {"an optional value refused stays positional",
         {"--pdf", "A.not"},
         {{"A.not"}, {}, {}, 1, {}, 0, false}},
        {"an optional value at the end", {"A.not", "--pdf"}, {{"A.not"}, {}, {}, 1, {}, 0, false}},
        {"--help anywhere", {"A.not", "--help"}, {{"A.not"}, {}, {}, 0, {}, 0, true}},
        {"-h", {"-h"}, {{}, {}, {}, 0, {}, 0, true}},
        {"--help as a value is a value", {"-o", "--help"}, {{}, "--help", {}, 0, {}, 0, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OutcomeOf(ParseArgs(kWithFiles, row.args)), row.expected);
    }
    // A value starting with a dash is still taken as the value, and "-0.2" passes the number check
    // of --north.
    EXPECT_EQ(ParseArgs(kWithFiles, std::vector<std::string>{"--north", "-0.2"}).Value("--north"),
              "-0.2");
}

// The rows fix the order of checks. An unknown option after --help is still reported, and a second
// use of a Once option is reported before its value is found missing. A Checked value fails as
// soon as it is read, before any later unknown option.
TEST(ParseArgs, TheFirstWrongArgumentIsNamed) {
    const struct {
        const char* name;
        // A reference, so each row names one of the two file-scope specs without copying it.
        const CommandLineSpec& spec;
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {"unknown option", kWithFiles, {"A.not", "-x", "--bogus"}, "opzione sconosciuta: -x"},
        {"a lone dash is an option", kWithFiles, {"-"}, "opzione sconosciuta: -"},
        {"--name=value is not a form options take",
         kWithFiles,
         {"-o=r.txt"},
         "opzione sconosciuta: -o=r.txt"},
        {"--update=1", kWithFiles, {"--update=1"}, "opzione sconosciuta: --update=1"},
        {"a value missing at the end",
         kWithFiles,
         {"A.not", "-o"},
         "-o richiede il nome del rapporto"},
        {"the default name of a value", kWithFiles, {"--orient"}, "--orient richiede un valore"},
        {"an option given once, twice", kWithFiles, {"-o", "a", "-o", "b"}, "-o ripetuto"},
        {"repeated before its value is missing", kWithFiles, {"-o", "a", "-o"}, "-o ripetuto"},
        {"an optional value given once, twice", kWithFiles, {"--pdf", "--pdf"}, "--pdf ripetuto"},
        {"help does not hide an error", kWithFiles, {"--help", "-x"}, "opzione sconosciuta: -x"},
        {"a value checked as it is read, before later errors",
         kWithFiles,
         {"--north", "12,5", "-x"},
         "--north: '12,5' non \xC3\xA8 un numero"},
        {"without positionals a word is an unknown argument",
         kWithoutFiles,
         {"A.not"},
         "prepare: argomento sconosciuto: A.not"},
        {"without positionals an empty word too",
         kWithoutFiles,
         {""},
         "prepare: argomento sconosciuto: "},
        {"without positionals -- is unknown",
         kWithoutFiles,
         {"--"},
         "prepare: argomento sconosciuto: --"},
        {"without positionals an option too",
         kWithoutFiles,
         {"--zenith"},
         "prepare: argomento sconosciuto: --zenith"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Returning normally is a failure, and the caught UsageError must carry exactly the row's
        // message.
        try {
            ParseArgs(row.spec, row.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// Asking the parse about a name the spec never declared is a programming error, reported as
// std::logic_error rather than as a usage message.
TEST(ParseArgs, ANameOutsideTheTableIsTheProgramsSlip) {
    const ParsedArgs parsed = ParseArgs(kWithFiles, std::vector<std::string>{});
    EXPECT_THROW(parsed.Has("--iterate"), std::logic_error);
    EXPECT_THROW(parsed.Value("-d"), std::logic_error);
}

TEST(OptionsHelp, OneLinePerOptionInTwoColumns) {
    const OptionSpec options[] = {
        WithValue("-o", "RAPPORTO.txt", "il rapporto"),
        WithOptionalValue("--pdf", "RAPPORTO.pdf", "anche in PDF,\nsenza nome con -d", EndsWithPdf),
        Flag("--update", "aggiorna"),
        WithValue("--coordinates", "COORDINATE.asp", "le coordinate"),
    };
    // The first column is padded to a fixed width and an optional value name is shown in brackets.
    // A newline in a description continues at the description column. When an option and its value
    // name are too wide, as with --coordinates, the description moves alone to the next line.
    EXPECT_EQ(OptionsHelp(options),
              "      -o RAPPORTO.txt       il rapporto\n"
              "      --pdf [RAPPORTO.pdf]  anche in PDF,\n"
              "                            senza nome con -d\n"
              "      --update              aggiorna\n"
              "      --coordinates COORDINATE.asp\n"
              "                            le coordinate\n");
}

}  // namespace
}  // namespace platform
