// Standard input, standard output and named files as C++ streams over plain file descriptors,
// keeping the system's reason when a read or a write fails, so that a failure is reported with
// its cause instead of passing for the end of the input or for success.
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace varguna::cli {

class TFdInput : public std::streambuf {
  public:
    // Reads `fd` (not closed here unless `owned`).
    explicit TFdInput(int fd, bool owned = false);
    ~TFdInput() override;
    TFdInput(const TFdInput&) = delete;
    TFdInput& operator=(const TFdInput&) = delete;

    // Opens a file for reading; nullptr with `error` set when it cannot be opened.
    static std::unique_ptr<TFdInput> Open(const std::string& path, std::string& error);

    // Empty, or the system's text for the read that failed.
    const std::string& error() const { return error_; }

  protected:
    int_type underflow() override;

  private:
    int fd_;
    bool owned_;
    std::vector<char> buffer_;
    std::string error_;
};

class TFdOutput : public std::streambuf {
  public:
    explicit TFdOutput(int fd, bool owned = false);
    ~TFdOutput() override;
    TFdOutput(const TFdOutput&) = delete;
    TFdOutput& operator=(const TFdOutput&) = delete;

    // Creates or truncates a file for writing; nullptr with `error` set when that fails.
    static std::unique_ptr<TFdOutput> Create(const std::string& path, std::string& error);

    // Empty, or the system's text for the write that failed. After a failure nothing more is
    // written.
    const std::string& error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    int sync() override;

  private:
    bool WriteOut(const char* data, std::size_t n);
    bool Drain();

    int fd_;
    bool owned_;
    std::vector<char> buffer_;
    std::string error_;
};

}  // namespace varguna::cli
