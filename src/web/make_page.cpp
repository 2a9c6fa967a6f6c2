// Build step: writes the page's index.html from its template, putting in the program's own texts
// (labels, captions, headings, the region and insulation lists, the help and agreement texts), so
// that the page shows them before any script runs. A placeholder is {{name}}; an unknown name
// stops the build.
// Usage: make_page TEMPLATE OUTPUT HELP_BLOCK AGREEMENT_BLOCK
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "calc/calculation_texts.h"
#include "calc/house_road.h"
#include "calc/program_texts.h"
#include "calc/regions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace {

using namespace varguna;

// Reads the whole file as raw bytes, without newline translation; false only when it cannot be
// opened.
bool ReadFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Escapes the characters that matter in element text and in double-quoted attributes, which is how
// every attribute here is written; apostrophes pass unchanged. So a<b & "c" becomes a&lt;b &amp;
// &quot;c&quot;.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A stored text block as its window shows it: the text before the NUL, in UTF-8, with plain line
// breaks.
std::string ShownBlock(const std::string& stored) {
    // CR is dropped after the conversion, so CR LF leaves LF and a lone CR vanishes.
    std::string text;
    for (const char c : Cp1251ToUtf8(BlockText(stored))) {
        if (c != '\r') text += c;
    }
    return text;
}

// An insulation line as a narrow table names it: the words in its last parentheses, which say
// what kind of house it is; the whole line when it has none.
std::string ShortLine(const std::string& line) {
    // The two searches are independent, so "a) b (c", with its close before its open, stays whole,
    // as does "()". For "Brick (warm house)" open is 6 and close 17, giving the 10 characters
    // "warm house".
    const std::size_t open = line.rfind('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open + 2) return line;
    return line.substr(open + 1, close - open - 1);
}

// Only spaces go; tabs stay.
std::string TrimmedRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong argument count; 1 for an unreadable input, an unknown placeholder
    // or a failed write.
    if (argc != 5) {
        std::cerr << "usage: make_page TEMPLATE OUTPUT HELP_BLOCK AGREEMENT_BLOCK\n";
        return 2;
    }
    std::string page;
    std::string help;
    std::string agreement;
    // All inputs are read before OUTPUT is opened, so a failed read leaves it untouched.
    if (!ReadFile(argv[1], page) || !ReadFile(argv[3], help) || !ReadFile(argv[4], agreement)) {
        std::cerr << "make_page: cannot read the template or a text block\n";
        return 1;
    }

    std::string region_options;
    std::string region_heads;
    for (const TRegion& r : kRegions) {
        // The value is the region's index in kRegions, so the option values and region_heads'
        // columns both follow kRegions' order.
        region_options += "<option value=\"" + std::to_string(&r - kRegions.data()) + "\">" +
                          Escaped(r.name) + "</option>";
        region_heads += "<th scope=\"col\">" + Escaped(r.name) + "</th>";
    }
    std::string insulation_options;
    std::string what_if_rows;
    const std::vector<std::string>& lines = InsulationChoiceLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each row gets one empty cell per region, keyed by the same region and insulation indices
        // the option values carry, for the page to fill.
        const std::string line = Cp1251ToUtf8(lines[i]);
        insulation_options +=
            "<option value=\"" + std::to_string(i) + "\">" + Escaped(line) + "</option>";
        what_if_rows += "<tr><th scope=\"row\" title=\"" + Escaped(TrimmedRight(line)) + "\">" +
                        Escaped(ShortLine(line)) + "</th>";
        for (std::size_t r = 0; r < kRegions.size(); ++r) {
            what_if_rows += "<td data-region=\"" + std::to_string(r) + "\" data-insulation=\"" +
                            std::to_string(i) + "\"></td>";
        }
        what_if_rows += "</tr>";
    }
    // The margin column goes after the header at index 1: headers A, B, C give A, B, margin, C;
    // fewer than two headers give no margin column.
    const std::vector<std::string> headers = THouseRoad().Headers();
    std::string boiler_heads;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        boiler_heads += "<th scope=\"col\">" + Escaped(headers[i]) + "</th>";
        // The margin follows the power.
        if (i == 1) boiler_heads += "<th scope=\"col\">" + Escaped(text::kMarginHeading) + "</th>";
    }

    // Texts are escaped here; the built lists go in as they are, their pieces having been escaped
    // while built.
    const std::map<std::string, std::string, std::less<>> values{
        {"program_name", Escaped(text::kProgramName)},
        {"program_description", Escaped(text::kProgramDescription)},
        {"input_title", Escaped(text::kInputTitle)},
        {"region_label", Escaped(text::kRegionLabel)},
        {"insulation_label", Escaped(text::kInsulationLabel)},
        {"area_label", Escaped(text::kAreaLabel)},
        {"extra_label", Escaped(text::kExtraLabel)},
        {"consumers_label", Escaped(text::kConsumersLabel)},
        {"calculate_caption", Escaped(text::kCalculateCaption)},
        {"results_title", Escaped(text::kResultsTitle)},
        {"power_caption", Escaped(text::kPowerCaption)},
        {"volume_caption", Escaped(text::kVolumeCaption)},
        {"selection_title", Escaped(text::kSelectionTitle)},
        {"explanation_heading", Escaped(text::kExplanationHeading)},
        {"help_item", Escaped(text::kHelpItem)},
        {"agreement_item", Escaped(text::kAgreementItem)},
        {"help_text", Escaped(ShownBlock(help))},
        {"agreement_text", Escaped(ShownBlock(agreement))},
        {"site_address", Escaped(text::kSiteAddress)},
        {"calculation_date", Escaped(text::kCalculationDate)},
        {"region_options", region_options},
        {"insulation_options", insulation_options},
        {"boiler_heads", boiler_heads},
        {"what_if_caption", Escaped(text::kWhatIfCaption)},
        {"what_if_heads", region_heads},
        {"what_if_rows", what_if_rows},
    };

    std::string out;
    std::size_t at = 0;
    // at is the first template byte not yet copied. For "a{{x}}b": open is 1, close 4, the name
    // "x"; "a" and x's value go out, at becomes 6, and the line after the loop adds "b".
    for (;;) {
        const std::size_t open = page.find("{{", at);
        if (open == std::string::npos) break;
        const std::size_t close = page.find("}}", open);
        // An unclosed "{{" counts as unknown, as does "{{}}", whose empty name is not in the map.
        // Inserted values are never rescanned, since searching resumes past the closing braces.
        const auto value =
            close == std::string::npos ? values.end() : values.find(page.substr(open + 2, close - open - 2));
        if (value == values.end()) {
            std::cerr << "make_page: unknown placeholder at byte " << open << " of " << argv[1] << "\n";
            return 1;
        }
        out.append(page, at, open - at);
        out += value->second;
        at = close + 2;
    }
    out.append(page, at, std::string::npos);
    // Binary mode keeps the bytes as built; a failed open or write leaves the stream failed,
    // giving 1.
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    return file ? 0 : 1;
}
