// Fuzzes the batch command's table reader and its header handling with any bytes. The reader is
// checked against a simple reference reader that holds the whole input in memory; the caps are
// small here so that every input can pass them, and what the reader keeps must stay within them.
// The batch command then reads the same bytes: it stops (status 2, no output) exactly when the
// reference finds no usable header, and otherwise every output line is valid JSON naming the line
// of a record with five fields. Two workers write, reports and all, what one writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "fuzz_support.h"

using namespace varguna::cli;

namespace {

struct TRecord {
    bool error = false;
    std::int64_t line = 0;
    std::vector<std::string> fields;
};

// The table grammar written the plain way, over the whole input.
std::vector<TRecord> ReferenceRead(const std::string& input, TCsvLimits limits, char separator) {
    std::vector<TRecord> records;
    std::size_t i = input.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::int64_t line = 1;
    const std::size_t n = input.size();
    while (i < n) {
        TRecord record;
        record.line = line;
        const std::size_t record_start = i;
        bool spoiled = false;
        const auto is_separator = [&](char c) {
            if (separator == 0 && (c == ',' || c == ';')) separator = c;
            return c == separator;
        };
        const auto line_break = [&](std::size_t& k) {  // at a CR or LF outside quotes
            if (input[k] == '\r' && k + 1 < n && input[k + 1] == '\n') ++k;
            ++k;
            ++line;
        };
        for (;;) {
            if (record.fields.size() >= limits.max_fields) spoiled = true;
            std::string field;
            bool end = false;
            if (i < n && input[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = input[i++];
                    if (c == '"') {
                        if (i < n && input[i] == '"') {
                            ++i;
                            field += '"';
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (c == '\n' || (c == '\r' && !(i < n && input[i] == '\n'))) ++line;
                    field += c;
                }
                if (!closed) {
                    record.error = true;
                    records.push_back(record);
                    return records;
                }
                if (i < n && input[i] != '\r' && input[i] != '\n' && !is_separator(input[i])) {
                    spoiled = true;
                    while (i < n && input[i] != '\r' && input[i] != '\n') ++i;
                }
            } else {
                while (i < n && input[i] != '\r' && input[i] != '\n' && !is_separator(input[i])) {
                    field += input[i++];
                }
            }
            if (field.size() > limits.max_field) spoiled = true;
            record.fields.push_back(field);
            if (i >= n) {
                if (n - record_start > limits.max_record) spoiled = true;
                end = true;
            } else if (input[i] == '\r' || input[i] == '\n') {
                // The record's bytes count its CR or LF, not the LF of a CR LF.
                if (i + 1 - record_start > limits.max_record) spoiled = true;
                line_break(i);
                end = true;
            } else {
                ++i;  // the separator
            }
            if (end) break;
        }
        record.error = spoiled;
        if (spoiled) record.fields.clear();
        records.push_back(record);
    }
    return records;
}

void CheckReader(const std::string& input, TCsvLimits limits, char separator, std::size_t buffer) {
    const std::vector<TRecord> expected = ReferenceRead(input, limits, separator);
    std::istringstream in(input);
    TCsvReader reader(in, limits, separator, buffer);
    std::vector<std::string> fields;
    std::size_t k = 0;
    for (;; ++k) {
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::End) break;
        FUZZ_CHECK(status != TCsvReader::TStatus::ReadError, "read error on a string");
        FUZZ_CHECK(k < expected.size(), "record %zu beyond the reference's %zu", k,
                   expected.size());
        FUZZ_CHECK(fields.size() <= limits.max_fields, "%zu fields kept", fields.size());
        for (const std::string& f : fields) {
            FUZZ_CHECK(f.size() <= limits.max_field, "a field of %zu bytes kept", f.size());
        }
        const TRecord& e = expected[k];
        FUZZ_CHECK(reader.recordLine() == e.line, "record %zu: line %lld, reference %lld", k,
                   static_cast<long long>(reader.recordLine()), static_cast<long long>(e.line));
        FUZZ_CHECK((status == TCsvReader::TStatus::Error) == e.error,
                   "record %zu (line %lld): error %d, reference %d (%s)", k,
                   static_cast<long long>(e.line), status == TCsvReader::TStatus::Error, e.error,
                   reader.error().c_str());
        if (!e.error) FUZZ_CHECK(fields == e.fields, "record %zu: fields differ", k);
        if (e.error) FUZZ_CHECK(!reader.error().empty(), "an error without a reason");
    }
    FUZZ_CHECK(k == expected.size(), "%zu records, reference %zu", k, expected.size());
}

const std::array<const char*, 5> kColumns = {"region", "insulation", "area", "extra", "consumers"};

void CheckBatch(const std::string& input) {
    // The batch command's caps, as its --help states them.
    const TCsvLimits limits{4096, 64, 1 << 16};
    const std::vector<TRecord> records = ReferenceRead(input, limits, 0);
    bool usable = false;
    std::size_t first_row = records.size();
    for (std::size_t k = 0; k < records.size(); ++k) {
        const TRecord& r = records[k];
        if (!r.error && r.fields.size() == 1 && r.fields[0].empty()) continue;
        if (!r.error && r.fields.size() == 5) {
            std::set<std::string> names(r.fields.begin(), r.fields.end());
            usable = names == std::set<std::string>(kColumns.begin(), kColumns.end());
        }
        first_row = k + 1;
        break;
    }
    std::set<std::int64_t> row_lines;
    for (std::size_t k = first_row; k < records.size(); ++k) {
        if (!records[k].error && records[k].fields.size() == 5) row_lines.insert(records[k].line);
    }

    std::istringstream in(input);
    std::ostringstream out, err;
    const int rc = RunBatchCommand({"--json", "--jobs", "1"}, in, out, err);
    {
        std::istringstream again(input);
        std::ostringstream both;
        const int two_rc = RunBatchCommand({"--json", "--jobs", "2"}, again, both, both);
        std::istringstream third(input);
        std::ostringstream one_both;
        RunBatchCommand({"--json", "--jobs", "1"}, third, one_both, one_both);
        FUZZ_CHECK(two_rc == rc, "two workers: status %d, one: %d", two_rc, rc);
        FUZZ_CHECK(both.str() == one_both.str(), "two workers write otherwise than one");
    }
    FUZZ_CHECK(rc >= 0 && rc <= 2, "status %d", rc);
    FUZZ_CHECK((rc == 2) == !usable, "status %d, the reference finds the header %s", rc,
               usable ? "usable" : "unusable");
    if (rc == 2) {
        FUZZ_CHECK(out.str().empty(), "output after an unusable header");
        return;
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        TJson row;
        try {
            row = TJson::parse(line);
        } catch (const std::exception& e) {
            FUZZ_CHECK(false, "not JSON: %s (%s)", fuzz::Printable(line).c_str(), e.what());
        }
        FUZZ_CHECK(row.is_object() && row.contains("line") && row["line"].is_number_integer(),
                   "no line member");
        FUZZ_CHECK(row_lines.count(row["line"].get<std::int64_t>()) == 1,
                   "line %lld is no record of five fields", row["line"].get<long long>());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TReader reader(data, size);
    const std::uint8_t shape = reader.Byte();
    const TCsvLimits limits{1 + shape % 7u, 1 + (shape >> 3) % 5u, 4 + (shape >> 5) * 5u};
    const char separators[] = {',', ';', 0, 0};
    const char separator = separators[(shape >> 6) % 4];
    const std::string input = reader.Rest();
    for (std::size_t buffer : {std::size_t{3}, std::size_t{5}, std::size_t{4096}}) {
        CheckReader(input, limits, separator, buffer);
    }
    CheckBatch(input);
    return 0;
}
