// Small helpers shared by the fuzz targets: a check that stops the run with a message (libFuzzer
// then saves the input as a crash), and a reader that takes bytes and texts from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition, ...)                                                       \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "FUZZ CHECK FAILED at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                    \
            std::fprintf(stderr, __VA_ARGS__);                                           \
            std::fprintf(stderr, "\n");                                                  \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

namespace fuzz {

// Shows a byte text with the bytes outside printable ASCII escaped, for check messages.
inline std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

class TReader {
  public:
    TReader(const std::uint8_t* data, std::size_t size)
        : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return size_ - pos_; }

    std::uint8_t Byte() { return empty() ? 0 : static_cast<std::uint8_t>(data_[pos_++]); }
    // A text of up to `max` bytes, its length taken from the next byte.
    std::string Text(std::size_t max) {
        std::size_t n = Byte() % (max + 1);
        if (n > left()) n = left();
        std::string t(data_ + pos_, n);
        pos_ += n;
        return t;
    }
    // Everything up to the next `separator` (which is consumed) or the end.
    std::string Until(char separator) {
        std::string t;
        while (!empty()) {
            const char c = data_[pos_++];
            if (c == separator) break;
            t += c;
        }
        return t;
    }
    std::string Rest() {
        std::string t(data_ + pos_, left());
        pos_ = size_;
        return t;
    }

  private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
