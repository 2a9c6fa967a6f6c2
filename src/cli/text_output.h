// Plain-text output of the companion: aligned tables, quoted texts in messages, and the check
// that standard output really took what was written.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// Number of characters of a UTF-8 text (continuation bytes not counted).
std::size_t Utf8Length(std::string_view text);

// Appends rows as a table: every column but the last padded to its widest cell, two blanks
// between columns, one line per row.
void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& rows);

// A user's text for an error message: in double quotes, with quotes, backslashes and control
// characters escaped, so that a stray line break cannot split the message.
std::string Quoted(std::string_view text);

// True when the text is a number as JSON writes one (so it can go out unquoted).
bool IsJsonNumber(std::string_view text);

// Flushes `out`; when it failed (now or before), prints "varguna-cli: write error: <reason>"
// on `err` and returns false. `reason` is what the caller knows of the failure (the system's error
// text).
bool CheckWritten(std::ostream& out, std::ostream& err, const std::string& reason);

}  // namespace varguna::cli
