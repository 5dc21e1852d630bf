/*
 * Test helpers for the file system: a temporary folder for each test that is removed with its
 * contents, exact byte reads and writes, an existence check, and the lookup of the real fixture
 * folder with its CI rule. Errors are reported through ADD_FAILURE, so the calling test fails but
 * keeps running.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace testsupport {

TempDir::TempDir() {
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the six X's in place with a
    // unique name and creates the folder for the owner only.
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/ortix-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Restoring owner permissions first lets remove_all enter the folder if a test took them away;
    // the error_code overloads keep the destructor from throwing.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    // trunc empties an existing file, and binary writes the bytes with no line-end conversion.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the iterators meet at once and the
    // result is empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat succeeds for folders as well as files.
    return ::stat(path.c_str(), &st) == 0;
}

namespace {

// The environment variable wins when set and non-empty; otherwise the folder fixed at build time
// is used.
std::string WantedRealFixturesDir() {
    const char* dir = std::getenv("ORTIX_SHARED_FIXTURES");
    if (dir != nullptr && *dir != 0) {
        return dir;
    }
    return ORTIX_REAL_FIXTURES_DIR;
}

// Only "true" or "1", in any letter case, counts; other values such as "yes" do not.
bool UnderCi() {
    const char* ci = std::getenv("CI");
    if (ci == nullptr) {
        return false;
    }
    std::string value(ci);
    for (char& c : value) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return value == "true" || value == "1";
}

}  // namespace

std::string RealFixturesDir() {
    const std::string dir = WantedRealFixturesDir();
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into "not a directory" instead of
    // an exception.
    if (std::filesystem::is_directory(dir, ec)) {
        return dir;
    }
    // Outside CI the empty result lets the test skip. Under CI the failure is recorded and the
    // empty result is still returned.
    if (UnderCi()) {
        ADD_FAILURE() << RealFixturesMissing() << "; under CI (CI=true) they must be there";
    }
    return {};
}

std::string RealFixturesMissing() {
    return "the real field books are not in '" + WantedRealFixturesDir() +
           "' (set ORTIX_SHARED_FIXTURES to their folder)";
}

}  // namespace testsupport
