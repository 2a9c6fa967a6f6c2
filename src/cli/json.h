// The companion's --json output, on nlohmann-json: objects keep their members in the order they
// are written, and every dump is valid JSON (a byte that does not belong to a well-formed UTF-8
// sequence is written as U+FFFD).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace varguna::cli {

using Json = nlohmann::ordered_json;

// One line of JSON, without a line break.
std::string Dump(const Json& value);
// Appends the dump of `value` to `out`.
void AppendDump(std::string& out, const Json& value);

// A shown number ("7.8", "150", "-10") as a JSON number, a whole number as an integer; a text
// that is not a JSON number stays a string.
Json NumberText(std::string_view text);

}  // namespace varguna::cli
