// Plain-text output of the companion: aligned tables, writing to standard output.
#pragma once

#include <cstdio>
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

// Writes everything to the stream; false on a write error.
bool WriteAll(std::FILE* stream, std::string_view text);

}  // namespace varguna::cli
