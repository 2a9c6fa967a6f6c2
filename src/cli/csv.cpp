#include "cli/csv.h"

#include <algorithm>
#include <utility>

namespace varguna::cli {

TCsvReader::TCsvReader(std::istream& in, TCsvLimits limits, char separator, std::size_t buffer_size)
    : in_(in),
      limits_(limits),
      separator_(separator),
      buffer_((buffer_size > 3 ? buffer_size : 3) + 1, '\n') {}

bool TCsvReader::Fill() {
    if (eof_) return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size() - 1));
    end_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    buffer_[end_] = '\n';
    if (end_ == 0) {
        eof_ = true;
        read_error_ = in_.bad();
    }
    return end_ > 0;
}

int TCsvReader::Peek() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

int TCsvReader::Get() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_++]);
}

std::string_view TCsvReader::Lookahead() {
    Peek();
    return {buffer_.data() + pos_, end_ - pos_};
}

// Called with a CR or LF just read outside quotes: swallows the LF of a CR LF pair and counts
// the line.
void TCsvReader::TakeLineBreak(int c) {
    if (c == '\r' && Peek() == '\n') Get();
    ++line_;
}

// Inside a plain field, once the separator is known: the bytes already in the buffer up to the
// next separator or line break go into the field in one step, as the byte loop would keep them,
// unless they would reach a cap (the byte loop then notes which one).
void TCsvReader::TakePlainSpan(std::string* field, std::size_t& record_bytes) {
    if (separator_ == 0 || spoiled_) return;
    const char* const from = buffer_.data() + pos_;
    const char* const to = buffer_.data() + end_;
    const char* p = from;
    unsigned char bytes = 0;
    while (p != to && *p != separator_ && *p != '\r' && *p != '\n') {
        bytes |= static_cast<unsigned char>(*p++);
    }
    const auto n = static_cast<std::size_t>(p - from);
    if (n == 0 || record_bytes + n > limits_.max_record || field->size() + n > limits_.max_field) {
        return;
    }
    field->append(from, n);
    record_ascii_ = record_ascii_ && bytes < 0x80;
    pos_ += n;
    record_bytes += n;
}

void TCsvReader::MarkStops() {
    for (bool& stop : stops_) stop = false;
    for (const char c : {separator_, '"', '\r', '\n'}) stops_[static_cast<unsigned char>(c)] = true;
    for (std::size_t c = 0x80; c < std::size(stops_); ++c) stops_[c] = true;
    stops_for_ = separator_;
}

// The usual record: a whole line already in the buffer, without quotes, within every cap, once
// the separator is known. It is split where it lies and taken with its line break; anything else
// (a quote, a line that goes on past the buffer, a cap reached) is left to the byte loop, which
// reads it again from the same place and replaces whatever this put into `fields`.
bool TCsvReader::TakePlainLine(std::vector<std::string_view>& fields) {
    if (separator_ == 0) return false;
    if (stops_for_ != separator_) MarkStops();
    const char* const from = buffer_.data() + pos_;
    const char* const to = buffer_.data() + end_;  // the '\n' past the read bytes stops the scan
    fields.clear();
    for (const char* field = from;;) {
        const char* p = field;
        for (;;) {
            while (!stops_[static_cast<unsigned char>(*p)]) ++p;
            if (static_cast<unsigned char>(*p) < 0x80) break;
            record_ascii_ = false;
            ++p;
        }
        if (p == to || *p == '"') return false;
        const char c = *p;
        const auto size = static_cast<std::size_t>(p - field);
        if (fields.size() == limits_.max_fields || size > limits_.max_field) return false;
        fields.emplace_back(field, size);
        field = p + 1;
        if (c == separator_) continue;
        // A CR whose LF would lie in the next read: the byte loop pairs them.
        if (c == '\r' && p + 1 == to) return false;
        const auto length = static_cast<std::size_t>(p - from);
        if (length + 1 > limits_.max_record) return false;
        plain_line_ = {from, length};
        pos_ += length + 1;
        if (c == '\r' && p[1] == '\n') ++pos_;
        ++line_;
        return true;
    }
}

void TCsvReader::Spoil(std::string message) {
    if (spoiled_) return;
    spoiled_ = true;
    error_ = std::move(message);
}

TCsvReader::TStatus TCsvReader::Next(std::vector<std::string>& fields) {
    const TStatus status = Next(views_);
    fields.assign(views_.begin(), views_.end());
    return status;
}

TCsvReader::TStatus TCsvReader::Next(std::vector<std::string_view>& fields) {
    if (!started_) {
        started_ = true;
        // A byte-order mark, as spreadsheets write one, belongs to no field. The buffer holds at
        // least three bytes, so the first fill holds the whole mark when there is one.
        if (Peek() == 0xEF && end_ - pos_ >= 3 &&
            static_cast<unsigned char>(buffer_[pos_ + 1]) == 0xBB &&
            static_cast<unsigned char>(buffer_[pos_ + 2]) == 0xBF) {
            pos_ += 3;
            byte_order_mark_ = true;
        }
    }

    spoiled_ = false;
    error_.clear();
    if (Peek() < 0) {
        fields.clear();
        return read_error_ ? ReadFailed(fields) : TStatus::End;
    }
    record_line_ = line_;
    record_ascii_ = true;
    plain_line_ = {};
    if (TakePlainLine(fields)) return TStatus::Record;
    record_ascii_ = true;
    return ReadRecord(fields);
}

TCsvReader::TStatus TCsvReader::ReadFailed(std::vector<std::string_view>& fields) {
    fields.clear();
    error_ = "the input cannot be read";
    return TStatus::ReadError;
}

// Any record, byte by byte, from its first byte on.
TCsvReader::TStatus TCsvReader::ReadRecord(std::vector<std::string_view>& fields) {
    std::size_t count = 0;
    std::size_t record_bytes = 0;
    // The field being filled, or nullptr once the record is spoiled.
    auto next_field = [&]() -> std::string* {
        if (!spoiled_ && count >= limits_.max_fields) {
            Spoil("more than " + std::to_string(limits_.max_fields) + " fields");
        }
        ++count;
        if (spoiled_) return nullptr;
        if (count <= owned_.size()) {
            owned_[count - 1].clear();
        } else {
            owned_.emplace_back();
        }
        return &owned_[count - 1];
    };
    // Keeps a byte of the current field, within the caps.
    auto keep = [&](std::string* field, int c) {
        if (spoiled_) return;
        if (c >= 0x80) record_ascii_ = false;
        if (field->size() >= limits_.max_field) {
            Spoil("field " + std::to_string(count) + " is longer than " +
                  std::to_string(limits_.max_field) + " bytes");
            return;
        }
        field->push_back(static_cast<char>(c));
    };
    auto take = [&]() {
        const int c = Get();
        if (c >= 0 && ++record_bytes > limits_.max_record && !spoiled_) {
            Spoil("the record is longer than " + std::to_string(limits_.max_record) + " bytes");
        }
        return c;
    };
    auto is_separator = [&](int c) {
        if (separator_ == 0 && (c == ',' || c == ';')) separator_ = static_cast<char>(c);
        return c == separator_;
    };
    auto finish = [&](TStatus ok) {
        if (read_error_) return ReadFailed(fields);
        fields.assign(owned_.begin(),
                      owned_.begin() + static_cast<std::ptrdiff_t>(spoiled_ ? 0 : count));
        return spoiled_ ? TStatus::Error : ok;
    };

    for (;;) {
        std::string* field = next_field();
        int c = take();
        if (c == '"') {
            const std::int64_t open_line = line_;
            for (;;) {
                c = take();
                if (c < 0) {
                    Spoil("unterminated quoted field " + std::to_string(count) +
                          " (its quote opens on line " + std::to_string(open_line) + ")");
                    return finish(TStatus::Error);
                }
                if (c == '"') {
                    if (Peek() == '"') {
                        take();
                        keep(field, '"');
                        continue;
                    }
                    break;
                }
                if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
                keep(field, c);
            }
            c = take();
            if (c >= 0 && c != '\r' && c != '\n' && !is_separator(c)) {
                Spoil("unexpected character after the closing quote of field " +
                      std::to_string(count));
                // The rest of the record is skipped as unquoted text up to its line break.
                while (c >= 0 && c != '\r' && c != '\n') c = take();
            }
        } else {
            while (c >= 0 && c != '\r' && c != '\n' && !is_separator(c)) {
                keep(field, c);
                TakePlainSpan(field, record_bytes);
                c = take();
            }
        }
        if (c >= 0 && c != '\r' && c != '\n') continue;  // a separator: the next field
        if (c >= 0) TakeLineBreak(c);
        return finish(TStatus::Record);
    }
}

bool CsvFieldNeedsQuotes(std::string_view field, char separator) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    for (const char c : field) {
        if (CsvNeedsQuotesAnywhere(c, separator)) return true;
    }
    return false;
}

char* WriteCsvFieldChecked(char* out, std::string_view field, char separator, char point) {
    // A point written as the separator needs quotes too.
    const bool quote = CsvFieldNeedsQuotes(field, separator) ||
                       (point == separator && field.find('.') != std::string_view::npos);
    if (quote) *out++ = '"';
    for (const char c : field) {
        if (c == '"') *out++ = '"';
        *out++ = c == '.' ? point : c;
    }
    if (quote) *out++ = '"';
    return out;
}

void AppendCsvField(std::string& out, std::string_view field, char separator, bool decimal_comma) {
    const std::size_t size = out.size();
    out.resize(size + CsvFieldMaxSize(field.size()));
    char* const end = WriteCsvField(out.data() + size, field, separator, decimal_comma);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendCsvRow(std::string& out, std::span<const TCsvCell> cells, char separator,
                  bool decimal_comma) {
    // The separators and the line break, then each cell at its largest.
    std::size_t room = cells.size();
    for (const TCsvCell& cell : cells) {
        room += cell.kind == TCsvCell::TKind::Written ? cell.text.size()
                                                     : CsvFieldMaxSize(cell.text.size());
    }
    const std::size_t start = out.size();
    out.resize(start + room);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TCsvCell& cell = cells[i];
        if (i > 0) *p++ = separator;
        switch (cell.kind) {
            case TCsvCell::TKind::Text:
                p = WriteCsvField(p, cell.text, separator);
                break;
            case TCsvCell::TKind::Number:
                p = WriteCsvField(p, cell.text, separator, decimal_comma);
                break;
            case TCsvCell::TKind::Written:
                p = std::copy(cell.text.begin(), cell.text.end(), p);
                break;
        }
    }
    *p++ = '\n';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace varguna::cli
