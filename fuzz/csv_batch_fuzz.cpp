// Fuzzes the batch command's table reader and its header handling with any bytes. The reader is
// checked against a simple reference reader that holds the whole input in memory; the caps are
// small here so that every input can pass them, and what the reader keeps must stay within them.
// The batch command then reads the same bytes: it stops (status 2, no output) exactly when the
// reference finds no usable header, and otherwise every output line is valid JSON naming the line
// of a record with the header's number of fields, with the user's own columns and the numbers as a
// plain reference reads them (digit groups, decimal commas, zero fractions, Windows-1251 text).
// Two workers write, reports and all, what one writes, as a table and as JSON; the table answer
// holds the table's fields as they were, and read again it gives itself.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/edit_check.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "expr/cp1251.h"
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
        if (!e.error) {
            FUZZ_CHECK(fields == e.fields, "record %zu: fields differ", k);
            bool ascii = true;
            for (const std::string& f : fields) {
                for (const char c : f) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            }
            FUZZ_CHECK(reader.recordAscii() == ascii, "record %zu: ASCII %d, its fields %d", k,
                       reader.recordAscii(), ascii);
        }
        if (e.error) FUZZ_CHECK(!reader.error().empty(), "an error without a reason");
    }
    FUZZ_CHECK(k == expected.size(), "%zu records, reference %zu", k, expected.size());
}

const std::array<std::string, 8> kColumns = {"region",    "insulation", "area",   "extra",
                                             "consumers", "power",      "volume", "models"};

// Whether a text is UTF-8, by decoding it: a replacement character must have been in the text.
bool ReferenceIsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        if (varguna::DecodeUtf8(text, i) == 0xFFFD && text.compare(from, 3, "\xEF\xBF\xBD") != 0) {
            return false;
        }
    }
    return true;
}

// A record's fields as the batch reads them: UTF-8 as they are, Windows-1251 converted.
std::vector<std::string> ReferenceDecode(const std::vector<std::string>& fields, bool cp1251) {
    if (!cp1251 && std::all_of(fields.begin(), fields.end(), ReferenceIsUtf8)) return fields;
    std::vector<std::string> decoded;
    for (const std::string& f : fields) decoded.push_back(varguna::Cp1251ToUtf8(f));
    return decoded;
}

// Which named column a header name is: its index in kColumns, or -1.
int ReferenceColumn(std::string name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.back())) name.pop_back();
    name.erase(0, std::find_if_not(name.begin(), name.end(), blank) - name.begin());
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const auto at = std::find(kColumns.begin(), kColumns.end(), name);
    return at == kColumns.end() ? -1 : static_cast<int>(at - kColumns.begin());
}

// Area or extra as the batch hands it to the edit: digit groups joined, one decimal comma with
// no point beside it read as the point.
std::string ReferenceReal(std::string text) {
    static const std::regex kGroups(
        "^[+-]?[0-9]{1,3}(( |\xC2\xA0|\xE2\x80\xAF)[0-9]{3})+(?![0-9])");
    static const std::regex kSeparator(" |\xC2\xA0|\xE2\x80\xAF");
    std::smatch m;
    if (std::regex_search(text, m, kGroups)) {
        text = std::regex_replace(m.str(0), kSeparator, "") + m.suffix().str();
    }
    if (std::count(text.begin(), text.end(), ',') == 1 &&
        std::count(text.begin(), text.end(), '.') == 0) {
        text[text.find(',')] = '.';
    }
    return text;
}

// Consumers or insulation: a zero fraction dropped.
std::string ReferenceWhole(const std::string& text) {
    static const std::regex kZeroFraction("([0-9]+)[.,]0+");
    std::smatch m;
    return std::regex_match(text, m, kZeroFraction) ? m.str(1) : text;
}

// Runs the batch command on `input`; with `both`, standard error goes into `out` too, so the
// order of rows and reports shows.
int RunBatch(std::vector<std::string_view> args, const std::string& input, std::string& out,
             std::string& err, bool both = false) {
    std::istringstream in(input);
    std::ostringstream o, e;
    const int rc = RunBatchCommand(args, in, o, both ? o : e);
    out = o.str();
    err = e.str();
    return rc;
}

void CheckBatch(std::string input) {
    // One read of the reader holds the whole input, so its encoding is told from all of it.
    if (input.size() >= (1 << 16)) input.resize((1 << 16) - 1);
    const bool cp1251 = !ReferenceIsUtf8(input);
    // The batch command's caps, as its --help states them.
    const TCsvLimits limits{4096, 64, 1 << 16};
    const std::vector<TRecord> records = ReferenceRead(input, limits, 0);
    bool usable = false;
    std::size_t first_row = records.size();
    std::vector<std::string> names;
    std::array<int, 8> where;
    where.fill(-1);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const TRecord& r = records[k];
        if (!r.error && r.fields.size() == 1 && r.fields[0].empty()) continue;
        if (!r.error) {
            names = ReferenceDecode(r.fields, cp1251);
            usable = true;
            std::set<std::string> own;
            for (std::size_t f = 0; f < names.size(); ++f) {
                const int column = ReferenceColumn(names[f]);
                if (column < 0) {
                    usable = usable && own.insert(names[f]).second;
                } else {
                    usable = usable && where[static_cast<std::size_t>(column)] < 0;
                    where[static_cast<std::size_t>(column)] = static_cast<int>(f);
                }
            }
            for (std::size_t c = 0; c < 5; ++c) usable = usable && where[c] >= 0;
        }
        first_row = k + 1;
        break;
    }
    std::map<std::int64_t, std::vector<std::string>> rows;
    for (std::size_t k = first_row; k < records.size(); ++k) {
        if (!records[k].error && records[k].fields.size() == names.size()) {
            rows[records[k].line] = ReferenceDecode(records[k].fields, cp1251);
        }
    }

    std::string out, err;  // the JSON lines of one worker
    const int rc = RunBatch({"--json", "--jobs", "1"}, input, out, err);
    {
        std::string one, two, none;
        const int one_rc = RunBatch({"--json", "--jobs", "1"}, input, one, none, true);
        const int two_rc = RunBatch({"--json", "--jobs", "2"}, input, two, none, true);
        FUZZ_CHECK(two_rc == rc && one_rc == rc, "status %d with two workers, %d with one", two_rc,
                   rc);
        FUZZ_CHECK(two == one, "two workers write otherwise than one");
    }
    std::string one_out, one_err;  // the table of one worker
    {
        std::string two_out, two_err;
        const int one_rc = RunBatch({"--jobs", "1"}, input, one_out, one_err);
        const int two_rc = RunBatch({"--jobs", "2"}, input, two_out, two_err);
        FUZZ_CHECK(two_rc == one_rc && one_rc == rc,
                   "a table: status %d with two workers, %d with one", two_rc, one_rc);
        FUZZ_CHECK(two_out == one_out && two_err == one_err,
                   "a table: two workers write otherwise than one");
    }
    if (rc != 2) {
        FUZZ_CHECK(ReferenceIsUtf8(one_out), "the table answer is not UTF-8");
        // The answer read again gives itself, unless it passes a cap the input kept within (an
        // added column, a converted or quoted text).
        std::string again_out, again_err;
        const int again_rc = RunBatch({"--jobs", "1"}, one_out, again_out, again_err);
        if (again_err.empty()) {
            FUZZ_CHECK(again_rc == 0 && again_out == one_out, "the answer read again differs");
        } else {
            FUZZ_CHECK(again_err.find("more than 64 fields") != std::string::npos ||
                           again_err.find("longer than") != std::string::npos,
                       "the answer read again is refused: %s", again_err.c_str());
        }
    }
    FUZZ_CHECK(rc >= 0 && rc <= 2, "status %d", rc);
    FUZZ_CHECK((rc == 2) == !usable, "status %d, the reference finds the header %s", rc,
               usable ? "usable" : "unusable");
    if (rc == 2) {
        FUZZ_CHECK(out.empty(), "output after an unusable header");
        return;
    }
    std::vector<std::int64_t> computed;  // the lines of the computed records, in order
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        TJson row;
        try {
            row = TJson::parse(line);
        } catch (const std::exception& e) {
            FUZZ_CHECK(false, "not JSON: %s (%s)", fuzz::Printable(line).c_str(), e.what());
        }
        FUZZ_CHECK(row.is_object() && row.contains("line") && row["line"].is_number_integer(),
                   "no line member");
        const auto found = rows.find(row["line"].get<std::int64_t>());
        FUZZ_CHECK(found != rows.end(), "line %lld is no record of the header's fields",
                   row["line"].get<long long>());
        computed.push_back(found->first);
        const std::vector<std::string>& fields = found->second;
        const auto field = [&](std::size_t column) {
            return fields[static_cast<std::size_t>(where[column])];
        };
        FUZZ_CHECK(
            row["area"] == ReferenceReal(field(2)) && row["extra"] == ReferenceReal(field(3)),
            "area %s, extra %s read otherwise than the reference",
            fuzz::Printable(field(2)).c_str(), fuzz::Printable(field(3)).c_str());
        FUZZ_CHECK(row["consumers"] == ReferenceWhole(field(4)) &&
                       std::to_string(row["insulation"].get<int>()) == ReferenceWhole(field(1)),
                   "consumers %s, insulation %s read otherwise than the reference",
                   fuzz::Printable(field(4)).c_str(), fuzz::Printable(field(1)).c_str());
        TJson own = TJson::object();
        for (std::size_t f = 0; f < names.size(); ++f) {
            if (ReferenceColumn(names[f]) < 0) own[names[f]] = fields[f];
        }
        FUZZ_CHECK(own.empty() ? !row.contains("columns") : row["columns"] == own,
                   "the own columns differ");
    }
    // The table answer holds every field of the computed records as the table held them (in
    // UTF-8), in their places, and the header's names; only power, volume and models are its own.
    const std::vector<TRecord> answer = ReferenceRead(one_out, {1 << 20, 1 << 10, 1 << 26}, 0);
    FUZZ_CHECK(answer.size() == computed.size() + 1, "%zu table lines for %zu houses",
               answer.size(), computed.size());
    for (std::size_t k = 0; k < answer.size(); ++k) {
        const std::vector<std::string>& expected = k == 0 ? names : rows[computed[k - 1]];
        FUZZ_CHECK(!answer[k].error && answer[k].fields.size() >= expected.size(),
                   "table line %zu is short", k + 1);
        for (std::size_t f = 0; f < expected.size(); ++f) {
            const int column = ReferenceColumn(names[f]);
            FUZZ_CHECK((k > 0 && column > 4) || answer[k].fields[f] == expected[f],
                       "table line %zu, field %zu: %s, the table held %s", k + 1, f + 1,
                       fuzz::Printable(answer[k].fields[f]).c_str(),
                       fuzz::Printable(expected[f]).c_str());
        }
    }
    // No number is refused that the reference reads as one the edit takes.
    std::istringstream reports(err);
    for (std::string report; std::getline(reports, report);) {
        long long line = 0;
        char name[16] = {};
        if (std::sscanf(report.c_str(), "varguna-cli batch: line %lld: %15[a-z]:", &line, name) !=
            2) {
            continue;
        }
        const auto found = rows.find(line);
        const int column = ReferenceColumn(name);
        if (found == rows.end() || column < 2 || column > 4) continue;
        const std::string& text = found->second[static_cast<std::size_t>(where[column])];
        varguna::TData value;
        FUZZ_CHECK(!(column == 4 ? varguna::ReadEditValue(varguna::TNumberForm::Integer,
                                                          ReferenceWhole(text), value)
                                 : varguna::ReadEditValue(varguna::TNumberForm::Real,
                                                          ReferenceReal(text), value)),
                   "%s refused: %s", fuzz::Printable(text).c_str(), report.c_str());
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
