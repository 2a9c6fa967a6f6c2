// Fuzzes the companion's JSON output with any texts: every dump parses as JSON; a text that is
// valid UTF-8 comes back unchanged, any other comes back as valid UTF-8 with U+FFFD where it was
// broken; a shown number goes out as the same number, anything else (a number beyond the range
// of a double included) as the same string; and
// Quoted() (texts in error messages) is one line of JSON that parses back the same way.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "cli/json.h"
#include "cli/text_output.h"
#include "expr/cp1251.h"
#include "fuzz_support.h"

using namespace varguna::cli;

namespace {

// Valid UTF-8: every sequence decodes, and U+FFFD appears only where it is written out.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (varguna::DecodeUtf8(text, i) == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0) {
            return false;
        }
    }
    return true;
}

std::string Parsed(const std::string& dump) {
    try {
        const TJson value = TJson::parse(dump);
        FUZZ_CHECK(value.is_string(), "not a string: %s", fuzz::Printable(dump).c_str());
        return value.get<std::string>();
    } catch (const TJson::exception& e) {
        FUZZ_CHECK(false, "does not parse: %s (%s)", fuzz::Printable(dump).c_str(), e.what());
    }
    return {};
}

void CheckString(const std::string& text, const std::string& back) {
    if (IsUtf8(text)) {
        FUZZ_CHECK(back == text, "%s came back as %s", fuzz::Printable(text).c_str(),
                   fuzz::Printable(back).c_str());
    } else {
        FUZZ_CHECK(IsUtf8(back), "invalid UTF-8 came back: %s", fuzz::Printable(back).c_str());
        FUZZ_CHECK(back.find("\xEF\xBF\xBD") != std::string::npos, "no replacement in %s",
                   fuzz::Printable(back).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TReader reader(data, size);
    std::vector<std::string> texts;
    while (!reader.empty() && texts.size() < 16) texts.push_back(reader.Until('\x1f'));

    TJson object = TJson::object();
    TJson array = TJson::array();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& t = texts[k];
        object[t] = t;  // a text as a key and as a value
        array.push_back(NumberText(t));

        const std::string quoted = Quoted(t);
        FUZZ_CHECK(quoted.find('\n') == std::string::npos, "a line break in %s",
                   fuzz::Printable(quoted).c_str());
        CheckString(t, Parsed(quoted));
    }
    const std::string dump = Dump(TJson{{"object", object}, {"array", array}});
    TJson back;
    try {
        back = TJson::parse(dump);
    } catch (const TJson::exception& e) {
        FUZZ_CHECK(false, "does not parse: %s (%s)", fuzz::Printable(dump).c_str(), e.what());
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& t = texts[k];
        const TJson& number = back["array"][k];
        double expected = 0.0;
        const bool in_range =
            IsJsonNumber(t) &&
            std::from_chars(t.data(), t.data() + t.size(), expected).ec == std::errc();
        if (in_range) {
            FUZZ_CHECK(number.is_number() && number.get<double>() == expected, "%s went out as %s",
                       t.c_str(), number.dump().c_str());
        } else {
            // Not a number, or one beyond the range of a double: the text as it is.
            FUZZ_CHECK(number.is_string(), "%s went out as a number", fuzz::Printable(t).c_str());
            CheckString(t, number.get<std::string>());
        }
        if (IsUtf8(t)) {
            FUZZ_CHECK(back["object"].contains(t) && back["object"][t] == t, "member %s lost",
                       fuzz::Printable(t).c_str());
        }
    }
    return 0;
}
