/*
 * Implements stream buffers over plain descriptors. TFdInput refills its buffer with read()
 * whenever the stream runs dry. TFdOutput collects bytes and passes them to write() when the
 * buffer fills, on sync and at destruction. Both retry calls interrupted by a signal and keep
 * strerror's text for the first other failure in error_, after which the buffer reads or writes
 * nothing more. Open and Create make close-on-exec descriptors that the object owns and its
 * destructor closes.
 */
#include "cli/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>

namespace varguna::cli {

namespace {

// 65536 bytes per buffer, for input and output alike.
constexpr std::size_t kBufferSize = 1 << 16;

std::string ErrnoText(int code) {
    return std::strerror(code);
}

}  // namespace

TFdInput::TFdInput(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(kBufferSize) {
    // The get area starts empty, so the first read from the stream calls underflow.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

TFdInput::~TFdInput() {
    if (owned_) ::close(fd_);
}

std::unique_ptr<TFdInput> TFdInput::Open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return nullptr;
    }
    return std::make_unique<TFdInput>(fd, true);
}

TFdInput::int_type TFdInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // After a failed read, later reads see the end of the input instead of trying the descriptor
    // again.
    if (!error_.empty()) return traits_type::eof();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            // The get area covers exactly the n bytes just read.
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        // A read that returns 0 means the end of the file.
        if (n == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = ErrnoText(errno);
        // The stream turns an exception from its buffer into its bad state: the reader sees a
        // failed read, not the end of the input.
        throw std::ios_base::failure(error_);
    }
}

TFdOutput::TFdOutput(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TFdOutput::~TFdOutput() {
    // Bytes still pending are written before the descriptor is closed. A failure here is only
    // recorded in error_.
    Drain();
    if (owned_) ::close(fd_);
}

std::unique_ptr<TFdOutput> TFdOutput::Create(const std::string& path, std::string& error) {
    // Truncates an existing file. New files get 0666 reduced by the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = ErrnoText(errno);
        return nullptr;
    }
    return std::make_unique<TFdOutput>(fd, true);
}

bool TFdOutput::WriteOut(const char* data, std::size_t n) {
    if (!error_.empty()) return false;
    // write may take only part of the data. For example, with 100 bytes, 60 written leaves the
    // next call to write the remaining 40.
    while (n > 0) {
        const ssize_t written = ::write(fd_, data, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = ErrnoText(errno);
            return false;
        }
        data += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

bool TFdOutput::Drain() {
    // The put area is reset before writing, so even after a failure the buffer is empty again and
    // its bytes are dropped.
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return WriteOut(buffer_.data(), n);
}

TFdOutput::int_type TFdOutput::overflow(int_type c) {
    // Called when the put area is full. Draining makes room, so the character c is stored in the
    // fresh buffer.
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize TFdOutput::xsputn(const char* data, std::streamsize n) {
    const std::size_t size = static_cast<std::size_t>(n);
    // Data that fits in the remaining room is copied into the buffer. Larger data, for example
    // 70000 bytes, first drains the buffer and is then written directly, keeping the byte order.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // Returning 0 shows the stream a short write, which puts it into its bad state.
    if (!Drain() || !WriteOut(data, size)) return 0;
    return n;
}

int TFdOutput::sync() {
    // flush reaches here and fails when the pending bytes cannot be written.
    return Drain() ? 0 : -1;
}

}  // namespace varguna::cli
