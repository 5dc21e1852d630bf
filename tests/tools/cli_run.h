#pragma once

// ortix-cli run as a program from the tests: its exit code, standard output and error.

#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace testsupport {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs ortix-cli with the arguments, standard input empty, standard output and error into files
// of the folder.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args);

// The same for another program, with only the environment given ("PATH=/nowhere", ...).
CliRun RunProgram(const TempDir& dir, const std::string& program,
                  const std::vector<std::string>& args,
                  const std::vector<std::string>& environment);

// A file of tests/data.
std::string TestDataFile(const std::string& name);

}  // namespace testsupport
