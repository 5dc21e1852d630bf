#pragma once

// A program run as a child process for a benchmark: its wall-clock time, and from wait4 its CPU
// time and peak memory (ru_maxrss), which are the child's own, not the benchmark's.

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
    bool ok = false;  // started, and exited with status 0
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    double peakMb = 0;      // resident, MiB
};

// Runs argv[0] with the arguments, standard input and error on /dev/null, standard output into
// `output` (made or truncated; /dev/null unless given).
inline ChildRun RunChild(std::vector<std::string> argv, const std::string& output = "/dev/null") {
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 &&
        wait4(pid, &status, 0, &usage) == pid) {
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

}  // namespace bench
