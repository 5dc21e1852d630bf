// The floor of a command-line adjustment: a minimal C++ program that reads a known-points file
// and writes a text of a report's size, and nothing else. ortix-cli adjust of a small station is
// measured against it, both as whole processes (cli_bench.cpp).
//   cli_floor INPUT OUTPUT BYTES [--sync]
// With --sync the text is saved as a report is: a temporary file beside OUTPUT, synced to disk,
// renamed over OUTPUT, the folder synced.

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines of the input's bytes, repeated up to the report's size.
    const std::size_t size = std::strtoull(argv[3], nullptr, 10);
    std::string text;
    text.reserve(size);
    while (!input.empty() && text.size() < size) {
        text.append(input, 0, size - text.size());
    }
    const bool sync = argc > 4 && std::string(argv[4]) == "--sync";
    const std::string output = argv[2];
    const std::string target = sync ? output + ".tmp" : output;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return 1;
    }
    if (sync) {
        const std::string folder = output.substr(0, output.rfind('/') + 1);
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (::fsync(fd) != 0 || ::rename(target.c_str(), output.c_str()) != 0 || dir < 0 ||
            ::fsync(dir) != 0) {
            return 1;
        }
        ::close(dir);
    }
    return ::close(fd) == 0 ? 0 : 1;
}
