// The companion's --json output, on nlohmann-json: objects keep their members in the order they
// are written, and every dump is valid JSON (a byte that does not belong to a well-formed UTF-8
// sequence is written as U+FFFD).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace varguna::cli {

using TJson = nlohmann::ordered_json;

// One line of JSON, without a line break.
std::string Dump(const TJson& value);
// Appends the dump of `value` to `out`.
void AppendDump(std::string& out, const TJson& value);

// Writes one JSON object member by member at the end of a text, byte for byte as Dump writes
// the same object: the braces and commas are the writer's, so no caller splices a dump.
class TJsonObjectWriter {
  public:
    // Opens the object.
    explicit TJsonObjectWriter(std::string& out);
    // `name` is one of the program's own member names (ASCII letters and "_": nothing to escape).
    void Member(std::string_view name, const TJson& value);
    // A member whose value is already a dump (one made once and kept).
    void DumpedMember(std::string_view name, std::string_view dump);
    // Closes the object.
    void End();

  private:
    void Name(std::string_view name);

    std::string& out_;
    bool first_ = true;
};

// A shown number ("7.8", "150", "-10") as a JSON number, a whole number as an integer; a text
// that is not a JSON number stays a string.
TJson NumberText(std::string_view text);

}  // namespace varguna::cli
