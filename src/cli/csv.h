// Separated-value input and output for the batch command. The reader streams: it holds one
// record (within fixed caps) and a fixed-size read buffer, whatever the length of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// Limits that keep the reader's memory bounded whatever one line of the input holds.
struct TCsvLimits {
    std::size_t max_field = 1 << 16;   // bytes of one field
    std::size_t max_fields = 256;      // fields of one record
    std::size_t max_record = 1 << 20;  // bytes of one record, separators and quotes included
};

// Reads records of fields separated by ',' or ';'. A field may be quoted with '"'; inside quotes
// a doubled quote stands for one quote, and separators and line breaks are part of the field. A
// record ends at LF, CR LF or a lone CR outside quotes. A UTF-8 byte-order mark at the very start
// of the input is dropped. Bytes are passed through as they are (the input is meant to be UTF-8;
// the reader does not need to look inside characters).
//
// The separator is either fixed, or (separator 0) taken from the first ',' or ';' met outside
// quotes, which is in the header line of a table.
class TCsvReader {
  public:
    enum class TStatus { Record, Error, ReadError, End };

    // `buffer_size` is the size of the reads from `in` (at least 3, so that the first read holds a
    // whole byte-order mark).
    explicit TCsvReader(std::istream& in, TCsvLimits limits = {}, char separator = ',',
                        std::size_t buffer_size = 1 << 16);

    // Reads the next record into `fields`. Error: the record is malformed or passes a cap,
    // `error()` says why; the reader has skipped the whole record (a quoted field to its closing
    // quote) and the next call goes on after it. ReadError: the input stream failed; reading
    // stops there. The views stay valid until the next call: a plain line's fields are viewed
    // where they lie in the read buffer, so the usual record is not copied at all.
    TStatus Next(std::vector<std::string_view>& fields);
    // The same, with the fields copied.
    TStatus Next(std::vector<std::string>& fields);

    // Whether every byte of the last record's fields is ASCII (found while it was read).
    bool recordAscii() const { return record_ascii_; }
    // The last record's bytes as they lie in the read buffer, separators included and its line
    // break not, when it was a plain line (no quotes, all in the buffer): its fields are views
    // into it. Empty for any other record. Valid as long as the fields are.
    std::string_view plainLine() const { return plain_line_; }
    // The line (counted from 1) on which the last record returned by Next started.
    std::int64_t recordLine() const { return record_line_; }
    const std::string& error() const { return error_; }
    // The bytes read ahead and not yet taken: before the first record, the first read of the
    // input (empty when the input is).
    std::string_view Lookahead();
    // Whether the input began with a byte-order mark (known once the first record is read).
    bool byteOrderMark() const { return byte_order_mark_; }
    // ',' or ';', or 0 while an automatic separator has not been seen yet.
    char separator() const { return separator_; }

  private:
    bool Fill();
    int Peek();  // -1 at the end of the input
    int Get();
    void TakeLineBreak(int c);
    void TakePlainSpan(std::string* field, std::size_t& record_bytes);
    bool TakePlainLine(std::vector<std::string_view>& fields);
    TStatus ReadRecord(std::vector<std::string_view>& fields);
    TStatus ReadFailed(std::vector<std::string_view>& fields);
    void MarkStops();
    // Notes the first problem of the record; the rest of the record is read but not kept.
    void Spoil(std::string message);

    std::istream& in_;
    TCsvLimits limits_;
    char separator_;
    // The read bytes, then one '\n' past them that stops the plain-line scan at their end.
    std::vector<char> buffer_;
    // The bytes a plain line's scan stops at: the separator `stops_for_`, '"', CR, LF, and the
    // bytes beyond ASCII (noted, and the scan goes on).
    bool stops_[256] = {};
    char stops_for_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool read_error_ = false;
    bool started_ = false;
    bool byte_order_mark_ = false;
    std::int64_t line_ = 1;
    std::int64_t record_line_ = 0;
    bool spoiled_ = false;
    bool record_ascii_ = true;
    std::string_view plain_line_;
    std::string error_;
    // The fields of a record the byte loop reads, which the returned views point into.
    std::vector<std::string> owned_;
    std::vector<std::string_view> views_;  // for the copying Next
};

// Whether a byte makes a field of a separated line need quotes wherever it stands in it: the
// separator, a quote, a CR or an LF.
inline bool CsvNeedsQuotesAnywhere(char c, char separator) {
    // One compare passes the usual byte: CR, LF and '"' all lie below '#'.
    if (static_cast<unsigned char>(c) > '"' && c != separator) return false;
    return c == separator || c == '"' || c == '\r' || c == '\n';
}

// Whether a field of a separated line must be quoted: a byte above needs it, or the field begins
// or ends with a blank (so that no reader trims it).
bool CsvFieldNeedsQuotes(std::string_view field, char separator);

// The most bytes a field of `size` bytes takes in a line: every byte a doubled quote, in quotes.
constexpr std::size_t CsvFieldMaxSize(std::size_t size) {
    return 2 * size + 2;
}

// The general path of WriteCsvField, for any field, every '.' written as `point`.
char* WriteCsvFieldChecked(char* out, std::string_view field, char separator, char point);

// Writes one field of a separated line at `out`, which has room for CsvFieldMaxSize bytes, quoted
// when it needs quotes, and returns the end of what it wrote. With `decimal_comma` every '.' is
// written as ',' (a number in a ';' line as a Russian-locale spreadsheet reads it).
inline char* WriteCsvField(char* out, std::string_view field, char separator,
                           bool decimal_comma = false) {
    const char point = decimal_comma ? ',' : '.';
    // The usual field, a few bytes: copied while it is checked, and written again by the checked
    // path from the start when a byte turns out to need quotes.
    if (!field.empty() && field.front() != ' ' && field.back() != ' ' && point != separator) {
        char* end = out;
        for (const char c : field) {
            if (CsvNeedsQuotesAnywhere(c, separator)) {
                return WriteCsvFieldChecked(out, field, separator, point);
            }
            *end++ = c == '.' ? point : c;
        }
        return end;
    }
    return WriteCsvFieldChecked(out, field, separator, point);
}

// Appends one field to a separated line, as WriteCsvField writes it.
void AppendCsvField(std::string& out, std::string_view field, char separator = ',',
                    bool decimal_comma = false);

// One cell of a table line: a text, quoted as it needs; a number, also written with the line's
// decimal separator; or a field already written as AppendCsvField writes it (made once, kept).
struct TCsvCell {
    enum class TKind { Text, Number, Written };
    std::string_view text;
    TKind kind = TKind::Text;

    static TCsvCell Text(std::string_view text) { return {text, TKind::Text}; }
    static TCsvCell Number(std::string_view text) { return {text, TKind::Number}; }
    static TCsvCell Written(std::string_view field) { return {field, TKind::Written}; }
};

// Appends one line of a table: the cells separated by `separator`, then a line break. The room
// the line takes is worked out here from the cells themselves, so no caller counts bytes. With
// `decimal_comma`, numbers are written with ',' for '.'.
void AppendCsvRow(std::string& out, std::span<const TCsvCell> cells, char separator,
                  bool decimal_comma = false);

}  // namespace varguna::cli
