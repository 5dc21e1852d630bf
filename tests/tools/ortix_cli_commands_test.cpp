// The table of ortix-cli's commands against what the help and the README say of them, and the
// checks of each command line without running it.

#include "platform/command_line.h"
#include "platform/textfile.h"
#include "tools/ortix_cli/commands.h"
#include "platform/ordered_jobs.h"
#include "tools/ortix_cli/writer_thread.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace {

using ortix::cli::Command;

// The set starts with "-h" and "--help" so that a synopsis may show the help options even though
// the command's options table does not list them. Being a set, repeated names count once.
std::set<std::string> TableNames(const Command& command) {
    std::set<std::string> names = {"-h", "--help"};
    for (const platform::OptionSpec& option : command.options) {
        names.emplace(option.name);
    }
    return names;
}

// The words of a text that look like options: "-o", "--sigma-side".
std::vector<std::string> OptionWords(const std::string& text) {
    // Group 1 needs the start of the text, whitespace, '[', '|' or '(' before the dash, so dashes
    // inside words such as "set-up" or "3+2" are not taken. Group 2 is one or two dashes, a
    // lowercase letter, then lowercase letters and dashes. For example, "[-o FILE|--json]" yields
    // "-o" and "--json", while "-1" is skipped. The regex is static, so it is built once.
    static const std::regex word(R"((^|[\s\[|(])(--?[a-z][a-z-]*))");
    std::vector<std::string> words;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), word); m != std::sregex_iterator();
         ++m) {
        // Only group 2 is kept. The delimiter that group 1 consumed is dropped.
        words.push_back((*m)[2]);
    }
    return words;
}

// The usage lines promise only options the command reads: a synopsis that drifts from the
// table would send users to an "opzione sconosciuta".
TEST(OrtixCliCommands, TheSynopsisNamesOnlyOptionsOfTheTable) {
    for (const Command* command : ortix::cli::Commands()) {
        SCOPED_TRACE(std::string(command->name));
        const std::set<std::string> names = TableNames(*command);
        const std::vector<std::string> words = OptionWords(std::string(command->synopsis));
        // A command that has options must show at least one of them in its synopsis. A command
        // without options may have a synopsis with no option words at all.
        EXPECT_FALSE(words.empty() && !command->options.empty());
        for (const std::string& word : words) {
            // Streaming the word names the option that is missing from the table.
            EXPECT_TRUE(names.contains(word)) << word;
        }
    }
}

// The README's section on the command line documents every command and every option.
TEST(OrtixCliCommands, TheReadmeDocumentsEveryOption) {
    // The macro must expand to a string literal, so that it joins "/README.md" as one adjacent
    // literal.
    const std::string readme = platform::ReadFileBytes(ORTIX_SOURCE_DIR "/README.md");
    // The leading "\n" requires the heading to start a line. "\n## " at the end of the heading
    // keeps a deeper heading such as "### Command line" from matching.
    const auto begin = readme.find("\n## Command line\n");
    ASSERT_NE(begin, std::string::npos);
    // The section ends at the next "\n## ", which a "### " subheading does not match. With no
    // later heading, find gives npos, npos - begin is huge, and substr clamps it to the rest of
    // the file.
    const std::string section = readme.substr(begin, readme.find("\n## ", begin + 1) - begin);
    for (const Command* command : ortix::cli::Commands()) {
        SCOPED_TRACE(std::string(command->name));
        // The trailing space keeps a name from being found only as the prefix of a longer word. A
        // usage line that ends right after the name would not count.
        EXPECT_NE(section.find("ortix-cli " + std::string(command->name) + " "), std::string::npos);
        for (const platform::OptionSpec& option : command->options) {
            // The option name goes into the pattern unescaped, which works for names made of
            // letters and dashes. The bounds on both sides stop "-o" from matching inside
            // "--orient", and "--k" from matching inside a longer option such as "--keep".
            const std::regex mention("(^|[\\s\\[`(|])" + std::string(option.name) +
                                     "([\\s\\]`)=,]|$)");
            EXPECT_TRUE(std::regex_search(section, mention)) << option.name;
        }
    }
}

// The checks the fuzz target exercises are those the program applies: a wrong command line is
// a UsageError before any file is looked at, a right one passes.
TEST(OrtixCliCommands, CommandLinesAreCheckedWithoutRunning) {
    // Each row's args begin at the command name, with no program name before it. The row about a
    // missing file shows that the checks never open the files they name.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;  // empty: accepted
    } rows[] = {
        {"no command", {}, "manca il comando"},
        {"unknown command", {"compensa"}, "comando sconosciuto: compensa"},
        {"the global help", {"--help"}, ""},
        {"a command's help skips its checks", {"adjust", "--help"}, ""},
        {"adjust of a missing file reads fine", {"adjust", "/nessun/file.not"}, ""},
        {"adjust without a file", {"adjust"}, "adjust: manca il file di punti noti"},
        {"adjust -o and -d",
         {"adjust", "A.not", "-o", "r", "-d", "d"},
         "adjust: -o e -d non si usano insieme"},
        {"prepare without the station",
         {"prepare", "--fieldbook", "f", "--coordinates", "c"},
         "prepare: servono --fieldbook, --coordinates e --station"},
        {"prepare with a north that is no number",
         {"prepare", "--fieldbook", "f", "--coordinates", "c", "--station", "S", "--north", "x"},
         "--north: 'x' non \xC3\xA8 un numero"},
        {"prepare of set-up 0",
         {"prepare", "--fieldbook", "f", "--coordinates", "c", "--station", "S", "--setup", "0"},
         "--setup: '0' non \xC3\xA8 il numero di uno stazionamento (1, 2, ...)"},
        {"prepare of set-up 2",
         {"prepare", "--fieldbook", "f", "--coordinates", "c", "--station", "S", "--setup", "2"},
         ""},
        {"fieldbook without a book", {"fieldbook", "--json"}, "fieldbook: manca il libretto"},
        {"fieldbook of two books",
         {"fieldbook", "a.sdr", "b.sdr"},
         "fieldbook: un libretto alla volta (b.sdr)"},
        {"reduce by number and station",
         {"reduce", "f.sdr", "--setup", "1", "--station", "S"},
         "reduce: --setup e --station non si usano insieme"},
        {"reduce of set-up -1",
         {"reduce", "f.sdr", "--setup", "-1"},
         "--setup: '-1' non \xC3\xA8 il numero di uno stazionamento (1, 2, ...)"},
        {"reduce of set-up 1.5",
         {"reduce", "f.sdr", "--setup", "1.5"},
         "--setup: '1.5' non \xC3\xA8 il numero di uno stazionamento (1, 2, ...)"},
        {"reduce with a negative tolerance",
         {"reduce", "f.sdr", "--tol-c", "-1"},
         "--tol-c: la tolleranza '-1' \xC3\xA8 negativa"},
        {"reduce with a tolerance that is no number",
         {"reduce", "f.sdr", "--tol-dist", "dieci"},
         "--tol-dist: 'dieci' non \xC3\xA8 un numero"},
        {"reduce with every option",
         {"reduce", "f.sdr", "--station", "S", "--tol-c", "10", "--tol-i", "0", "--tol-dir", "5",
          "--tol-zenith", "5", "--tol-dist", "2.5", "-o", "r.txt", "--json"},
         ""},
        {"ground-opening with an orientation alone",
         {"ground-opening", "f", "--orient", "A"},
         "ground-opening: servono coppie di punti, ogni --orient con il suo --origin"},
        {"snellius with two points",
         {"snellius", "f", "A", "B"},
         "snellius: servono il file di punti noti e i tre punti A, B e C"},
        {"analyse with a confidence of 0",
         {"analyse", "f", "--confidence", "0"},
         "analyse: Il livello di confidenza deve essere compreso tra 0 e 100 %!!"},
        {"plot to a JPEG",
         {"plot", "f", "-o", "g.jpg"},
         "plot: il grafico si scrive in un file .svg, .png o .pdf"},
        {"plot to an SVG", {"plot", "f", "-o", "g.svg", "--sigma-side", "3+2"}, ""},
        {"points without the field book",
         {"points", "--coordinates", "c.asp"},
         "points: manca --fieldbook"},
        {"points to a text file",
         {"points", "--fieldbook", "f.gsi", "-o", "p.txt"},
         "points: i punti si scrivono in un file .asp, .csv o .dxf"},
        {"points with north alone",
         {"points", "--fieldbook", "f.gsi", "--north", "5"},
         "points: --north e --east vanno dati insieme"},
        {"points with k and no curvature",
         {"points", "--fieldbook", "f.gsi", "--k", "0.2", "--no-curvature"},
         "points: --k e --no-curvature non si usano insieme"},
        {"points with k beyond 1",
         {"points", "--fieldbook", "f.gsi", "--k", "2"},
         "points: Il coefficiente di rifrazione k deve essere compreso tra -1 e 1!!"},
        {"points with a zenith sigma of 0",
         {"points", "--fieldbook", "f.gsi", "--sigma-zenith", "0"},
         "points: Gli scarti quadratici medi a priori devono essere positivi!!"},
        {"points with set-up 0",
         {"points", "--fieldbook", "f.gsi", "--setup", "0"},
         "--setup: '0' non \xC3\xA8 un numero di stazionamento (1, 2, ...)"},
        {"points, an Italian CSV that is a DXF",
         {"points", "--fieldbook", "f.gsi", "-o", "p.dxf", "--csv-italian"},
         "points: --csv-italian vale solo con -o FILE.csv"},
        {"points, the listing over the points",
         {"points", "--fieldbook", "f.gsi", "-o", "p.csv", "--report", "p.csv"},
         "points: -o e --report nominano lo stesso file"},
        {"points with everything",
         {"points", "--fieldbook",    "f.gsi",    "--setup",      "2",     "--coordinates",
          "c.asp",  "--north",        "1",        "--east",       "2",     "--height",
          "3",      "--orientation",  "0",        "--k",          "0.1",   "--sigma-dir",
          "5",      "--sigma-zenith", "8",        "--sigma-side", "3+2",   "-o",
          "p.CSV",  "--csv-italian",  "--report", "r.txt",        "--json"},
         ""},
    };
    // Every row runs, even after an earlier row fails, because the expectations are non-fatal.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // If the call returns, the row must expect acceptance. A row that expects an error
            // fails here, showing the message it wanted.
            ortix::cli::CheckCommandLine(row.args);
            EXPECT_EQ(std::string(row.message), "");
        } catch (const platform::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// Jobs on threads are taken in their order, each with its own result, whatever the number of
// threads; a job that throws stops the run at its turn, after every job before it was taken.
TEST(RunInOrder, TakesTheResultsInTheOrderOfTheJobs) {
    // Thread counts of 1, 2 and 7 are crossed with 0, 1 and 300 jobs. Zero jobs checks that
    // nothing is taken, and 7 threads with 1 job checks more threads than work.
    for (const unsigned jobs : {1u, 2u, 7u}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{300}}) {
            SCOPED_TRACE(std::to_string(jobs) + " threads, " + std::to_string(count) + " jobs");
            std::vector<std::size_t> taken;
            // The first callable computes the result of job i. The second receives i with that
            // result, and the test requires it to be called for 0, 1, 2, ... in turn.
            platform::RunInOrder<std::string>(
                count, jobs,
                [](std::size_t i) {
                    // Uneven work, so that later jobs often finish first.
                    unsigned long long sum = 0;
                    // The iteration count is (i * 7919) % 20000. For example, job 2 loops 15838
                    // times but job 3 only 3757 (23757 % 20000), so job 3 usually finishes first.
                    for (std::size_t k = 0; k < (i * 7919) % 20000; ++k) {
                        sum += k * k;
                    }
                    return std::to_string(i) + ":" + std::to_string(sum);
                },
                [&](std::size_t i, std::string& result) {
                    // The text before ':' must be the job's own index, so a result handed over
                    // with the wrong index fails here.
                    EXPECT_EQ(result.substr(0, result.find(':')), std::to_string(i));
                    taken.push_back(i);
                });
            // A fatal assertion, so a wrong count ends the test before taken[i] could be read past
            // its end.
            ASSERT_EQ(taken.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(taken[i], i);
            }
        }
        // This runs once per thread count, outside the job-count loop.
        std::vector<std::size_t> taken;
        EXPECT_THROW(platform::RunInOrder<int>(
                         50, jobs,
                         [](std::size_t i) {
                             // Only job 20 throws. With several threads, later jobs may already be
                             // done by then.
                             if (i == 20) {
                                 throw std::runtime_error("lavoro 20");
                             }
                             return static_cast<int>(i);
                         },
                         [&](std::size_t i, int&) { taken.push_back(i); }),
                     std::runtime_error);
        // Exactly jobs 0 to 19 were taken: results of jobs after 20 are never delivered, even if
        // computed. EXPECT_THROW also requires the job's own runtime_error to leave RunInOrder.
        EXPECT_EQ(taken.size(), 20u);
    }
}

// Pieces reach the writing function whole and in the order they were put, whatever their
// number; a failure of the writing comes back to the caller, and nothing after it is written.
TEST(WriterThread, WritesThePiecesInOrderAndReportsAFailure) {
    // The counts cover no piece, one piece (written by Finish itself), two pieces, and a long
    // queue of 500.
    for (const int pieces : {0, 1, 2, 500}) {
        SCOPED_TRACE(std::to_string(pieces) + " pieces");
        std::string written;
        std::string expected;
        // The caller's thread id lets the writing function tell whether it runs on another thread.
        const auto caller = std::this_thread::get_id();
        bool onAnotherThread = false;
        {
            ortix::cli::WriterThread writer([&](std::string_view bytes) {
                // Once any write runs on a thread other than the caller's, the flag stays true.
                onAnotherThread = onAnotherThread || std::this_thread::get_id() != caller;
                written.append(bytes);
            });
            for (int i = 0; i < pieces; ++i) {
                // Each piece ends in "\r\n" and differs from the others. Because the comparison is
                // byte-exact, a split, merged or reordered piece shows up.
                const std::string piece = "pezzo " + std::to_string(i) + "\r\n";
                writer.Put(piece);
                expected += piece;
            }
            // The braces around the writer destroy it right after Finish, so written and the flag
            // are read only once the writer is gone.
            writer.Finish();
        }
        // With 0 pieces both strings are empty, so this checks that nothing stray was written.
        EXPECT_EQ(written, expected);
        // A single piece is written by Finish itself.
        EXPECT_EQ(onAnotherThread, pieces > 1);
    }
    // Setting failAt to 0 fails on the first write, and 3 on the fourth.
    for (const int failAt : {0, 3}) {
        SCOPED_TRACE("failure at piece " + std::to_string(failAt));
        int calls = 0;
        ortix::cli::WriterThread writer([&](std::string_view) {
            // The post-increment counts the failing call too, which is why the check below expects
            // failAt + 1 calls when nothing is written after the failure.
            if (calls++ == failAt) {
                throw std::runtime_error("disco pieno");
            }
        });
        // The failure may come back from a later Put or from Finish. The try block covers both,
        // and either way the message must be the one thrown by the writing function.
        try {
            for (int i = 0; i < 100; ++i) {
                writer.Put("x");
            }
            writer.Finish();
            // This is reached only if neither Put nor Finish passed the failure back.
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disco pieno");
        }
        // Any write after the failing one would push calls past failAt + 1.
        EXPECT_EQ(calls, failAt + 1);
    }
    // Given up without Finish: the pieces still waiting are dropped and the thread stops.
    int calls = 0;
    {
        // Each write takes 50 ms, so when the writer is destroyed without Finish, pieces are still
        // waiting.
        ortix::cli::WriterThread writer([&](std::string_view) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++calls;
        });
        for (int i = 0; i < 4; ++i) {
            writer.Put("x");
        }
    }
    // Fewer than four calls means the pieces still waiting at destruction were never written.
    EXPECT_LT(calls, 4);
}

}  // namespace
