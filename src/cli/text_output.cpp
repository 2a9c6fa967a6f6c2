/*
 * Plain-text output helpers: column alignment measured in UTF-8 characters, JSON-based quoting,
 * JSON number recognition and the final write check. AppendTable gets its widths from Utf8Length,
 * so a column holding Cyrillic lines up by characters rather than bytes.
 */
#include "cli/text_output.h"

#include <algorithm>

#include "cli/json.h"

namespace varguna::cli {

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        // Counts every byte that is not of the form 10xxxxxx, so "Дом" is six bytes but three
        // characters.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], Utf8Length(row[c]));
        }
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // The width is the column maximum, so the count never goes negative. Rows {"a","bb"}
            // and {"ccc","d"} give widths 3 and 2 and the lines "a    bb" and "ccc  d".
            if (c + 1 < row.size()) line.append(widths[c] - Utf8Length(row[c]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
}

std::string Quoted(std::string_view text) {
    return Dump(TJson(std::string(text)));
}

bool IsJsonNumber(std::string_view t) {
    std::size_t i = 0;
    const auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    if (i < t.size() && t[i] == '-') ++i;
    if (!digit(i)) return false;
    // A leading 0 takes no further digits, so "01" stops with i at 1 and is rejected. "-0.5e+3"
    // passes, while "1.", ".5", "+1" and "" fail.
    if (t[i] == '0') {
        ++i;
    } else {
        while (digit(i)) ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == t.size();
}

bool CheckWritten(std::ostream& out, std::ostream& err, const std::string& reason) {
    // A stream that has already failed is not flushed. The second test catches both a failure from
    // this flush and one left by earlier writes.
    if (out.good()) out.flush();
    if (out.good()) return true;
    err << "varguna-cli: write error: " << (reason.empty() ? "output failed" : reason) << '\n';
    return false;
}

}  // namespace varguna::cli
