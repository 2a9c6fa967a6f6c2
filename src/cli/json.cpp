/*
 * Serialises JSON values into one compact line, and builds objects by appending text in place so
 * that a dump made earlier can be spliced in unchanged. NumberText turns a displayed number into
 * an integer or a double JSON value when the whole text converts.
 */
#include "cli/json.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "cli/text_output.h"

namespace varguna::cli {

std::string Dump(const TJson& value) {
    // An indent of -1 writes no line breaks or spaces. The replace handler writes invalid UTF-8 as
    // U+FFFD instead of throwing.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void AppendDump(std::string& out, const TJson& value) {
    out += Dump(value);
}

TJsonObjectWriter::TJsonObjectWriter(std::string& out) : out_(out) {
    out_ += '{';
}

void TJsonObjectWriter::Name(std::string_view name) {
    // A comma goes before every member except the first. The name is written without escaping.
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

void TJsonObjectWriter::Member(std::string_view name, const TJson& value) {
    Name(name);
    AppendDump(out_, value);
}

void TJsonObjectWriter::DumpedMember(std::string_view name, std::string_view dump) {
    Name(name);
    out_ += dump;
}

void TJsonObjectWriter::End() {
    out_ += '}';
}

TJson NumberText(std::string_view text) {
    if (!IsJsonNumber(text)) return TJson(std::string(text));
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A text without a point or exponent, such as "150", becomes an int64. Too large a whole
    // number falls through to the double conversion.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t whole = 0;
        const auto [end, ec] = std::from_chars(first, last, whole);
        if (ec == std::errc() && end == last) return TJson(whole);
    }
    double real = 0.0;
    const auto [end, ec] = std::from_chars(first, last, real);
    if (ec == std::errc() && end == last) return TJson(real);
    // This is reached when neither conversion consumes the whole text.
    return TJson(std::string(text));
}

}  // namespace varguna::cli
