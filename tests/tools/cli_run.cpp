/*
 * Runs a program as a child process and collects what it did. Run spawns it with standard input
 * from /dev/null and with standard output and error sent into two files of the temporary folder.
 * It waits for the child, then reads both files back into a CliRun. RunCli passes this process's
 * own environment and the tool path built into the tests, while RunProgram passes only the strings
 * it is given, as a null-terminated array.
 */
#include "tests/tools/cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

namespace {

CliRun Run(const TempDir& dir, const std::string& program, const std::vector<std::string>& args,
           char** environment) {
    // Both files are opened with O_TRUNC, so a later run in the same folder replaces the earlier
    // run's output instead of adding to it.
    const std::string outPath = dir.File(".stdout");
    const std::string errPath = dir.File(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv[0] is the program path itself. posix_spawn wants non-const char pointers, so the
    // arguments are copied into all, which must stay alive until the spawn returns.
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives -1. A spawn that fails skips this step and keeps the
        // default of -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

}  // namespace

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args) {
    return Run(dir, ORTIX_CLI_PATH, args, environ);
}

CliRun RunProgram(const TempDir& dir, const std::string& program,
                  const std::vector<std::string>& args,
                  const std::vector<std::string>& environment) {
    // The copies own the strings that env points into, and they live until Run has returned.
    std::vector<std::string> copies = environment;
    std::vector<char*> env;
    for (std::string& e : copies) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    return Run(dir, program, args, env.data());
}

std::string TestDataFile(const std::string& name) {
    return ORTIX_TEST_DATA_DIR "/" + name;
}

}  // namespace testsupport
