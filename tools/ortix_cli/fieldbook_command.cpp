/*
 * Implements ortix-cli fieldbook. ReadOptions accepts exactly one field book plus the --json flag.
 * RunFieldBook loads the book, summarises its set-ups, and writes them on standard output as JSON
 * or as a tab-separated listing.
 */
#include "tools/ortix_cli/fieldbook_command.h"

#include "ortix/fieldbook/listing.h"
#include "ortix/files/field_book.h"
#include "platform/codepage.h"

#include <optional>
#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis = "  fieldbook LIBRETTO.sdr|.dat|.gsi [--json]\n";

constexpr std::string_view kDescription =
    "      Gli stazionamenti del libretto nell'ordine del file, uno per riga, i campi\n"
    "      separati da tabulazioni: numero (da 1), stazione, altezza strumentale (m, vuota\n"
    "      se non registrata), letture, punti dopo la riduzione delle facce e dei giri,\n"
    "      prima riga nel file. Con --json un array JSON (flags: i punti segnalati).\n";

constexpr platform::OptionSpec kOptions[] = {
    platform::Flag("--json", "un array JSON al posto delle righe"),
};

struct FieldBookOptions {
    std::string file;
    bool json = false;
};

FieldBookOptions ReadOptions(const platform::ParsedArgs& args) {
    const std::vector<std::string>& positional = args.Positionals();
    if (positional.empty()) {
        throw UsageError("fieldbook: manca il libretto");
    }
    // The second book is named in the message, so the user sees which argument was extra.
    if (positional.size() > 1) {
        throw UsageError("fieldbook: un libretto alla volta (" + positional[1] + ")");
    }
    return {positional.front(), args.Has("--json")};
}

int RunFieldBook(const FieldBookOptions& options, const Context&) {
    try {
        const std::optional<FieldBookFile> file = LoadFieldBookFile(options.file);
        // Any failure in loading, summarising or writing is caught below and reported against the
        // book's name, with exit 1.
        const std::vector<SetupSummary> setups = SummariseSetups(file->Book());
        // The listing comes out in Windows-1252 and is converted for the terminal, while the JSON
        // text is written as it is with a final newline added.
        WriteStdout(options.json ? SetupListJson(setups) + "\n"
                                 : platform::Cp1252ToUtf8(SetupListing(setups)));
    } catch (const std::exception& e) {
        PrintFileError(options.file, e);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Command kFieldBookCommand{.name = "fieldbook",
                                .synopsis = kSynopsis,
                                .description = kDescription,
                                .options = kOptions,
                                .run = ReadThenRun<ReadOptions, RunFieldBook>,
                                .check = ReadOnly<ReadOptions>};

}  // namespace ortix::cli
