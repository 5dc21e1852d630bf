// Runs the built sarvo-cli as a user's script would.

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// status stays -1 when the program cannot be started or does not exit normally, for example when
// killed by a signal.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the program at SARVO_CLI with the arguments as given, each an argv entry, so "" is an
// empty box; stdout and stderr go to files in a temporary directory that are read back before it
// is removed. argv needs writable char pointers, hence the copies.
CliRun SarvoCli(const std::vector<std::string>& args) {
    testsupport::TempDir dir;
    const std::string outPath = dir.File("out");
    const std::string errPath = dir.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::string program = SARVO_CLI;
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    CliRun run;
    pid_t pid = 0;
    // On a failed start the test is marked failed and an empty run with status -1 is returned; the
    // file actions are destroyed on both paths.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), nullptr) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testsupport::ReadBytes(outPath);
    run.err = testsupport::ReadBytes(errPath);
    return run;
}

TEST(SarvoCli, PrintsTheBoxesThenTheResults) {
    // Sides 3 and 4 with a right angle of 100 gon: the given boxes are echoed as typed, the
    // computed ones with a leading space and full precision, then the results.
    const CliRun run = SarvoCli({"3", "4", "", "", "", "100"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "3\n4\n 5\n 40.9665529398267\n 59.0334470601733\n 100\n"
              "Area = 6.000\n"
              "Base1 = 3.000 Altezza1 = 4.000\n"
              "Base2 = 4.000 Altezza2 = 3.000\n"
              "Base3 = 5.000 Altezza3 = 2.400\n"
              "Raggio Cerchio Inscritto = 1.000\n"
              "Raggio Cerchio Circoscritto = 2.500\n");
}

// An element written with the decimal comma is the number meant, as in the window's boxes.
TEST(SarvoCli, ADecimalCommaIsTheDecimalPoint) {
    const CliRun run = SarvoCli({"4,5", "4", "5", "", "", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The typed "4,5" is echoed as "4.5", then the other two sides as given.
    EXPECT_EQ(run.out.substr(0, 8), "4.5\n4\n5\n");
    EXPECT_NE(run.out.find("Base1 = 4.500 "), std::string::npos);
}

// Two triangles fit: the first is printed with the line that names both third sides, the
// second with --soluzione 2.
TEST(SarvoCli, TwoSolutionsOneAtATime) {
    // Sides 4, 5 and 40 gon opposite side 4 give third sides of 6.759 and 1.332, the same two
    // triangles the window offers.
    const CliRun first = SarvoCli({"4", "5", "", "40", "", ""});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    EXPECT_NE(first.out.find("\nDoppia Soluzione: 1) Lato3 = 6.759  2) Lato3 = 1.332; mostrata "
                             "la 1\n"),
              std::string::npos)
        << first.out;
    const CliRun second = SarvoCli({"--soluzione", "2", "4", "5", "", "40", "", ""});
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("; mostrata la 2\n"), std::string::npos) << second.out;
    // The third side is computed, so it starts with a space.
    EXPECT_EQ(second.out.substr(0, 5), "4\n5\n ");
    EXPECT_NE(first.out, second.out);
}

// A refused triangle exits with 1 and its message alone on stderr; wrong usage exits with 2 and a
// stderr that names sarvo-cli (rows with a null err). All sides 0 stop with 1 and no message at
// all, and stdout stays empty in every row.
TEST(SarvoCli, StopsWithTheMessageOrSilentlyOrOnUsage) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    const Row rows[] = {
        {"sides that do not close",
         {"2", "3", "5", "", "", ""},
         1,
         "Un lato \xc3\xa8 Maggiore della somma degli altri 2!\n"},
        {"no triangle for the angle opposite the shorter side",
         {"4", "5", "", "60", "", ""},
         1,
         "I dati non formano un triangolo!\n"},
        {"no second solution of a triangle with one",
         {"--soluzione", "2", "3", "4", "5", "", "", ""},
         1,
         "Il triangolo ha una sola soluzione\n"},
        {"a solution that is not 1 or 2",
         {"--soluzione", "3", "4", "5", "", "40", "", ""},
         2,
         nullptr},
        {"too few elements", {"3", "4", "", "", "", ""}, 1, "Numero di elementi insufficienti!\n"},
        {"all sides 0", {"0", "0", "0", "50", "60", "90"}, 1, ""},
        {"five arguments", {"3", "4", "5", "", ""}, 2, nullptr},
        {"seven arguments", {"3", "4", "5", "", "", "", ""}, 2, nullptr},
        {"no arguments", {}, 2, nullptr},
        {"help with more arguments", {"--help", "3"}, 2, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = SarvoCli(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, "");
        if (row.err != nullptr) {
            EXPECT_EQ(run.err, row.err);
        } else {
            EXPECT_NE(run.err.find("sarvo-cli"), std::string::npos);
        }
    }
}

TEST(SarvoCli, HelpGoesToStandardOutputWithSuccess) {
    // Both spellings print the help on stdout and exit with 0; with any other argument the help
    // option is a usage error, as in the row above.
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const CliRun run = SarvoCli({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The usage line, the example and the exit codes, in Italian.
        EXPECT_NE(
            run.out.find("sarvo-cli [--soluzione 1|2] LATO1 LATO2 LATO3 ANGOLO1 ANGOLO2 ANGOLO3\n"),
            std::string::npos);
        EXPECT_NE(run.out.find("sarvo-cli 3 4 5 \"\" \"\" \"\"\n"), std::string::npos);
        EXPECT_NE(run.out.find("Codici di uscita: 0 risolto"), std::string::npos);
    }
    // The example the help gives solves.
    const CliRun example = SarvoCli({"3", "4", "5", "", "", ""});
    EXPECT_EQ(example.status, 0);
    EXPECT_NE(example.out.find("Area = 6.000\n"), std::string::npos);
}

}  // namespace
