// A small JSON writer for the companion's --json output: appends to a string, puts the commas,
// escapes strings. Strings go in as UTF-8; a byte that does not belong to a well-formed UTF-8
// sequence is written as U+FFFD, so the output is always valid JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// Appends `text` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the name of the next member.
    void Key(std::string_view name);
    void String(std::string_view text);
    // `literal` must already be a JSON number ("7.8", "-10", "150").
    void NumberLiteral(std::string_view literal);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void Null();

  private:
    void BeforeValue();

    std::string& out_;
    // One entry per open object or array: true until its first element is written.
    std::vector<bool> first_;
    bool after_key_ = false;
};

}  // namespace varguna::cli
