#pragma once

// Splitting a fuzzer's bytes into the texts a target needs: lines one after the other, the last
// one taking the rest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next text up to a line feed (not included); the rest when there is none.
    std::string Line() {
        const std::size_t end = rest_.find('\n');
        std::string line(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return line;
    }
    // One byte as a small number, 0 when none is left.
    unsigned Byte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto b = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace fuzz
