#include "cli/csv.h"

namespace varguna::cli {

CsvReader::CsvReader(std::istream& in, std::size_t max_field, std::size_t buffer_size)
    : in_(in), max_field_(max_field), buffer_(buffer_size > 0 ? buffer_size : 1) {}

bool CsvReader::Fill() {
    if (eof_) return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    end_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    if (end_ == 0) eof_ = true;
    return end_ > 0;
}

int CsvReader::Peek() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::Get() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_++]);
}

// Called with a CR or LF just read outside quotes: swallows the LF of a CR LF pair and counts
// the line.
void CsvReader::TakeLineBreak(int c) {
    if (c == '\r' && Peek() == '\n') Get();
    ++line_;
}

void CsvReader::SkipRestOfRecord() {
    for (;;) {
        int c = Get();
        if (c < 0) return;
        if (c == '\r' || c == '\n') {
            TakeLineBreak(c);
            return;
        }
    }
}

CsvReader::Status CsvReader::TooLong(std::size_t field, std::vector<std::string>& fields) {
    fields.resize(field);
    error_ = "field " + std::to_string(field) + " is longer than " + std::to_string(max_field_) +
             " bytes";
    SkipRestOfRecord();
    return Status::kError;
}

CsvReader::Status CsvReader::Next(std::vector<std::string>& fields) {
    std::size_t count = 0;
    auto next_field = [&]() -> std::string& {
        if (count < fields.size()) {
            fields[count].clear();
        } else {
            fields.emplace_back();
        }
        return fields[count++];
    };

    if (Peek() < 0) {
        fields.clear();
        return Status::kEnd;
    }
    record_line_ = line_;
    error_.clear();

    for (;;) {
        std::string& field = next_field();
        int c = Get();
        if (c == '"') {
            const std::int64_t open_line = line_;
            for (;;) {
                c = Get();
                if (c < 0) {
                    fields.resize(count);
                    error_ = "unterminated quoted field " + std::to_string(count) +
                             " (its quote opens on line " + std::to_string(open_line) + ")";
                    return Status::kError;
                }
                if (c == '"') {
                    if (Peek() == '"') {
                        Get();
                        field.push_back('"');
                        continue;
                    }
                    break;
                }
                if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
                if (field.size() >= max_field_) return TooLong(count, fields);
                field.push_back(static_cast<char>(c));
            }
            c = Get();
            if (c != ',' && c != '\r' && c != '\n' && c >= 0) {
                fields.resize(count);
                error_ = "unexpected character after the closing quote of field " +
                         std::to_string(count);
                SkipRestOfRecord();
                return Status::kError;
            }
        } else {
            while (c >= 0 && c != ',' && c != '\r' && c != '\n') {
                if (field.size() >= max_field_) return TooLong(count, fields);
                field.push_back(static_cast<char>(c));
                c = Get();
            }
        }
        if (c == ',') continue;
        if (c >= 0) TakeLineBreak(c);
        fields.resize(count);
        return Status::kRecord;
    }
}

void AppendCsvField(std::string& out, std::string_view field) {
    bool quote = !field.empty() && (field.front() == ' ' || field.back() == ' ');
    if (!quote) {
        for (char c : field) {
            if (c == ',' || c == '"' || c == '\r' || c == '\n') {
                quote = true;
                break;
            }
        }
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace varguna::cli
