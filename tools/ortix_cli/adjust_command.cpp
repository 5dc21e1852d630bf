#include "tools/ortix_cli/adjust_command.h"

#include "ortix/adjustment/adjustment_texts.h"
#include "ortix/analysis/converged_adjustment.h"
#include "ortix/files/adjustment_report.h"
#include "ortix/files/formats.h"
#include "ortix/files/known_points_file.h"
#include "ortix/model/program_texts.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/ordered_jobs.h"
#include "tools/ortix_cli/renderer.h"
#include "tools/ortix_cli/writer_thread.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ortix::cli {
namespace {

constexpr std::string_view kSynopsis =
    "  adjust FILE.not [-o RAPPORTO.txt] [--pdf RAPPORTO.pdf] [--iterate]\n"
    "  adjust A.not B.not ... -d CARTELLA [--pdf] [--iterate] [-j N]\n";

constexpr std::string_view kDescription =
    "      Carica il file di punti noti, compensa il punto isolato e scrive il rapporto\n"
    "      dei calcoli, come \"Carica punti noti\", \"Calcola\" e \"Salva Risultati\".\n"
    "      Con pi\u00f9 file serve -d, e si prosegue oltre i file in errore.\n"
    "      Se le coordinate approssimate sono lontane dal risultato, la sola\n"
    "      linearizzazione lo falsa: un avviso lo dice sullo standard error.\n";

bool EndsWithPdf(std::string_view arg) {
    std::string_view ext = FileExtension(arg);
    return ext.size() == 4 && (ext == ".pdf" || ext == ".PDF" || ext == ".Pdf");
}

// The most threads -j takes.
constexpr int kMaxJobs = 1024;

// A count of threads, 1 to kMaxJobs, in plain digits.
std::optional<int> JobsOf(std::string_view text) {
    int jobs = 0;
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        jobs = jobs * 10 + (c - '0');
    }
    if (jobs < 1 || jobs > kMaxJobs) {
        return std::nullopt;
    }
    return jobs;
}

void CheckJobs(std::string_view option, std::string_view value) {
    if (!JobsOf(value)) {
        throw UsageError(std::string(option) + ": '" + std::string(value) +
                         "' non \u00e8 un numero di thread da 1 a " + std::to_string(kMaxJobs));
    }
}

constexpr platform::OptionSpec kOptions[] = {
    platform::WithValue("-o", "RAPPORTO.txt",
                        "il rapporto in RAPPORTO.txt (senza, sullo standard output)")
        .Once()
        .Missing("il nome del rapporto"),
    platform::WithValue("-d", "CARTELLA",
                        "un rapporto per file: CARTELLA/A.txt, CARTELLA/B.txt, ...\n"
                        "(la cartella si crea se manca)")
        .Once()
        .Missing("il nome della cartella"),
    // The PDF's name follows, unless the reports go to a folder.
    platform::WithOptionalValue("--pdf", "RAPPORTO.pdf",
                                "il rapporto stampato anche in RAPPORTO.pdf (senza -o, solo\n"
                                "nel PDF); con -d, senza nome, CARTELLA/A.pdf, ...",
                                EndsWithPdf)
        .Once(),
    platform::Flag("--iterate",
                   "ripete il calcolo dal punto compensato finch\u00e9 il punto si\n"
                   "sposta meno di 0.1 mm (al massimo 20 calcoli; da lontano\n"
                   "riparte dalla posizione dell'analisi); se non converge, il\n"
                   "file \u00e8 in errore e non ha rapporto"),
    platform::WithValue("-j", "N",
                        "i file, e le parti di un file grande, si calcolano su N\n"
                        "thread (per difetto uno per processore); rapporti e messaggi\n"
                        "restano nell'ordine dei file")
        .Once()
        .Missing("il numero di thread")
        .Checked(CheckJobs),
};

bool AsksForPdf(const platform::ParsedArgs& args) {
    return args.Has("--pdf");
}

struct AdjustOptions {
    std::vector<std::string> inputs;
    std::optional<std::string> output;
    std::optional<std::string> folder;
    bool pdf = false;
    std::optional<std::string> pdfPath;
    bool iterate = false;
    unsigned jobs = 1;
};

AdjustOptions ReadOptions(const platform::ParsedArgs& args) {
    AdjustOptions options;
    options.inputs = args.Positionals();
    options.output = args.Value("-o");
    options.folder = args.Value("-d");
    options.pdf = args.Has("--pdf");
    options.pdfPath = args.Value("--pdf");
    options.iterate = args.Has("--iterate");
    const std::optional<std::string> jobs = args.Value("-j");
    options.jobs = jobs ? static_cast<unsigned>(*JobsOf(*jobs)) : platform::DefaultJobs();
    if (options.inputs.empty()) {
        throw UsageError("adjust: manca il file di punti noti");
    }
    if (options.output && options.folder) {
        throw UsageError("adjust: -o e -d non si usano insieme");
    }
    // Before the count of the inputs: a PDF name without ".pdf" was taken for an input.
    if (options.pdf && !options.folder && !options.pdfPath) {
        throw UsageError("adjust: --pdf richiede il nome del file PDF (.pdf)");
    }
    if (options.inputs.size() > 1 && !options.folder) {
        throw UsageError("adjust: con pi\u00f9 file serve -d CARTELLA");
    }
    if ((options.output && options.output->empty()) ||
        (options.folder && options.folder->empty()) ||
        (options.pdfPath && options.pdfPath->empty())) {
        throw UsageError("adjust: un nome di file vuoto");
    }
    if (options.pdfPath && options.folder) {
        throw UsageError("adjust: con -d il PDF va accanto a ogni rapporto: --pdf senza nome");
    }
    return options;
}

// Where each input's report and PDF go: an empty report path is standard output (without a
// PDF) or no text at all (with one); an empty PDF path is no PDF.
struct Outputs {
    std::string report;
    std::string pdf;
};

std::vector<Outputs> OutputPaths(const AdjustOptions& options) {
    std::vector<Outputs> outputs;
    outputs.reserve(options.inputs.size());
    std::unordered_set<std::string> seen;
    for (const std::string& input : options.inputs) {
        Outputs out;
        if (options.folder) {
            out.report = OutputPathInFolder(*options.folder, input, ".txt");
            if (!seen.insert(out.report).second) {
                throw UsageError("adjust: due file danno lo stesso rapporto " + out.report);
            }
            if (options.pdf) {
                out.pdf = OutputPathInFolder(*options.folder, input, ".pdf");
            }
        } else {
            out.report = options.output.value_or(std::string());
            out.pdf = options.pdfPath.value_or(std::string());
            if (!out.report.empty() && !out.pdf.empty() &&
                (out.report == out.pdf || SameFile(out.report, out.pdf))) {
                throw UsageError("adjust: il rapporto e il PDF sarebbero lo stesso file " +
                                 out.pdf);
            }
        }
        outputs.push_back(std::move(out));
    }
    if (!options.folder) {
        return outputs;
    }
    // In a batch no output may take the place of any input, checked before anything is written:
    // the inputs by the file each names, then every output looked up among them.
    std::unordered_map<FileId, const std::string*, FileIdHash> inputs;
    for (const std::string& input : options.inputs) {
        if (const std::optional<FileId> id = FileIdOf(input)) {
            inputs.emplace(*id, &input);
        }
    }
    for (const Outputs& out : outputs) {
        for (const std::string* path : {&out.report, &out.pdf}) {
            const std::optional<FileId> id = path->empty() ? std::nullopt : FileIdOf(*path);
            const auto input = id ? inputs.find(*id) : inputs.end();
            if (input != inputs.end()) {
                throw UsageError("adjust: " + *path + " sostituirebbe il file " + *input->second);
            }
        }
    }
    return outputs;
}

// The report of one known-points file, loaded and adjusted, ready to be written: every failure
// comes before the first byte. With `iterate`, the adjustment is repeated until the point
// settles (AdjustUntilConverged), and the report is that of the last run; a point that does not
// settle is a failure of the file, with no report.
class FileReport {
  public:
    // The adjustment's work per observation and per point runs on `threads` threads (without
    // `iterate`: the repeated runs keep to one).
    FileReport(const std::string& path, bool iterate, unsigned threads) {
        // The file straight into numbers: the command line has no table to show.
        Survey survey = LoadKnownPointsSurvey(path, station_, threads);
        if (iterate) {
            ConvergedAdjustment converged = AdjustUntilConverged(survey, station_);
            adjustment_ = std::move(converged.adjustment);
            station_ = std::move(converged.station);
            runs_ = converged.runs;
        } else {
            adjustment_ = AdjustSurvey(std::move(survey), station_, threads);
        }
        WriteResultTexts(adjustment_, texts_);
        error_ = EstimateLinearisationError(adjustment_);
    }

    // The linearisation's estimated error of the run reported, and how many runs there were.
    const LinearisationError& Error() const { return error_; }
    int Runs() const { return runs_; }

    // The report's bytes, its tables formed row by row from the adjustment, a large table on
    // `threads` threads.
    void Write(const ByteSink& sink, unsigned threads = 1) const {
        const KnownPointRows points(adjustment_);
        const EquationRows equations(adjustment_);
        const AdjustedObservationRows observations(adjustment_);
        WriteAdjustmentReport(
            {kTitleText, kVersionText, station_, points, texts_, equations, observations, threads},
            sink);
    }

  private:
    StationInput station_;
    Adjustment adjustment_;
    AdjustmentTexts texts_;
    LinearisationError error_;
    int runs_ = 1;
};

// A result that one linearisation makes unreliable is not an error, but it must not pass
// silently: the line for standard error, or nothing.
std::string LinearisationNote(const std::string& input, const FileReport& report, bool iterate) {
    if (!ExceedsLinearisationLimits(report.Error())) {
        return {};
    }
    const std::string estimate = platform::FormatFloat("0.0", report.Error().angleCc) + " cc, " +
                                 platform::FormatFloat("0.00", report.Error().lengthMm) + " mm";
    const std::string text =
        iterate ? "dopo " + platform::IntToStr(report.Runs()) +
                      " calcoli l'errore di linearizzazione stimato resta " + estimate
                : "attenzione: le coordinate approssimate sono lontane dal risultato; errore di "
                  "linearizzazione stimato " +
                      estimate + ". Ripeti con --iterate (o dal punto compensato)";
    return NoteLine(input + ": " + text);
}

void RequireOtherThanInput(const std::string& input, const std::string& output) {
    if (!output.empty() && SameFile(input, output)) {
        throw CommandError("il rapporto " + output + " sostituirebbe il file di punti noti");
    }
}

// What one file gave: its lines for standard error in their order, whether it failed, and its
// report when a PDF of it is still to be drawn.
struct FileOutcome {
    std::string messages;
    bool failed = false;
    std::string pdfReport;
};

// The threads that adjust one file and form its report's large tables: the threads of the
// command shared among the files that run side by side.
unsigned ReportThreads(const AdjustOptions& options) {
    const size_t files = std::min<size_t>(options.inputs.size(), options.jobs);
    return std::max(1u, options.jobs / static_cast<unsigned>(std::max<size_t>(files, 1)));
}

// Loads, adjusts and writes the report of one file; on any thread. The PDF is left to the
// thread that draws.
FileOutcome AdjustFile(const AdjustOptions& options, const std::string& input, const Outputs& out,
                       const platform::SaveOptions& save) {
    FileOutcome outcome;
    try {
        if (!options.folder) {
            RequireOtherThanInput(input, out.report);
            RequireOtherThanInput(input, out.pdf);
        }
        const FileReport report(input, options.iterate, ReportThreads(options));
        outcome.messages = LinearisationNote(input, report, options.iterate);
        if (!out.report.empty()) {
            // Streamed into the file as it is built; the old file stays until the end. With
            // several threads the large tables are formed on threads of their own and this one
            // writes the blocks as they come; on one thread the writing has a thread of its own
            // beside the forming.
            platform::AtomicFileWriter file(out.report, save);
            const unsigned threads = ReportThreads(options);
            if (threads > 1) {
                report.Write([&file](std::string_view bytes) { file.Write(bytes); }, threads);
            } else {
                WriterThread writer([&file](std::string_view bytes) { file.Write(bytes); });
                report.Write([&writer](std::string_view bytes) { writer.Put(bytes); });
                writer.Finish();
            }
            file.Commit();
        } else if (out.pdf.empty()) {
            report.Write(WriteStdout, ReportThreads(options));
        }
        if (!out.pdf.empty()) {
            report.Write([&outcome](std::string_view piece) { outcome.pdfReport.append(piece); });
        }
    } catch (const std::exception& e) {
        outcome.messages += FileErrorLine(input, e);
        outcome.failed = true;
    }
    return outcome;
}

int RunAdjust(const AdjustOptions& options, const Context& context) {
    // Outputs that would take the place of an input or of each other are a wrong command line.
    const std::vector<Outputs> outputs = OutputPaths(options);
    // The saves of a batch share their folder's cleaning and its sync; a folder that cannot be
    // made or opened shows up as a write error of each report.
    std::optional<platform::SaveBatch> batch;
    if (options.folder) {
        std::error_code ec;
        std::filesystem::create_directories(*options.folder, ec);
        try {
            batch.emplace(*options.folder);
        } catch (const platform::FileError&) {
        }
    }
    const platform::SaveOptions save = batch ? batch->Options() : platform::SaveOptions{};

    int exitCode = kExitOk;
    platform::RunInOrder<FileOutcome>(
        options.inputs.size(), options.jobs,
        [&](std::size_t i) { return AdjustFile(options, options.inputs[i], outputs[i], save); },
        [&](std::size_t i, FileOutcome& outcome) {
            // Drawing stays on this thread, in the order of the files.
            const std::string& input = options.inputs[i];
            if (!outcome.failed && !outputs[i].pdf.empty()) {
                try {
                    context.renderer->ReportPdf(outputs[i].pdf, std::string(FileName(input)),
                                                platform::SplitLines(outcome.pdfReport), save);
                } catch (const std::exception& e) {
                    outcome.messages += FileErrorLine(input, e);
                    outcome.failed = true;
                }
            }
            PrintStderr(outcome.messages);
            if (outcome.failed) {
                exitCode = kExitFailed;
            }
        });
    if (batch) {
        // The files are in place and synced; their names now survive a power cut too. A folder
        // that cannot be synced does not undo them.
        batch->Finish();
    }
    return exitCode;
}

}  // namespace

const Command kAdjustCommand{.name = "adjust",
                             .synopsis = kSynopsis,
                             .description = kDescription,
                             .options = kOptions,
                             .run = ReadThenRun<ReadOptions, RunAdjust>,
                             .check = ReadOnly<ReadOptions>,
                             .draws = AsksForPdf};

}  // namespace ortix::cli
