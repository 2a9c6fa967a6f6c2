// Comma-separated input and output for the batch command. The reader streams: it holds one
// record and a fixed-size read buffer, whatever the length of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// Reads records of comma-separated fields. A field may be quoted with '"'; inside quotes a
// doubled quote stands for one quote, and commas and line breaks are part of the field. A
// record ends at LF, CR LF or a lone CR outside quotes. Bytes are passed through as they are
// (the input is meant to be UTF-8; the reader does not need to look inside characters).
class CsvReader {
  public:
    enum class Status { kRecord, kError, kEnd };

    // A field longer than `max_field` bytes makes its record an error (so that a stray quote
    // cannot pull the rest of a large input into memory).
    explicit CsvReader(std::istream& in, std::size_t max_field = 1 << 20,
                       std::size_t buffer_size = 1 << 16);

    // Reads the next record into `fields`. kError: the record is malformed, `error()` says why;
    // the reader has skipped to the end of that record and the next call goes on after it.
    Status Next(std::vector<std::string>& fields);

    // The line (counted from 1) on which the last record returned by Next started.
    std::int64_t recordLine() const { return record_line_; }
    const std::string& error() const { return error_; }

  private:
    bool Fill();
    int Peek();  // -1 at the end of the input
    int Get();
    void SkipRestOfRecord();
    Status TooLong(std::size_t field, std::vector<std::string>& fields);
    void TakeLineBreak(int c);

    std::istream& in_;
    std::size_t max_field_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    std::int64_t line_ = 1;
    std::int64_t record_line_ = 0;
    std::string error_;
};

// Appends one field to a CSV line, quoted when it holds a comma, a quote, a CR or an LF (or
// begins or ends with a blank, so that no reader trims it).
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace varguna::cli
