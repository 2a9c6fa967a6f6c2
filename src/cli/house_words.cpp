/*
 * Converts the command line's region and insulation words into list indexes and back, and supplies
 * the texts that error messages use. ParseIndex accepts a single digit, ParseRegion adds the
 * region keys, and ParseRegionCell retries after trimming and lowering in Windows-1251, also
 * against the region list's displayed names. The message texts are built once and then kept.
 */
#include "cli/house_words.h"

#include <string>
#include <vector>

#include "calc/calculation_texts.h"
#include "calc/coefficient_list.h"
#include "calc/regions.h"
#include "expr/cp1251.h"

namespace varguna::cli {

namespace {

// A one-digit index below `count`.
std::optional<int> ParseIndex(std::string_view text, int count) {
    // Only a one-character text can match. With count 3, "0", "1" and "2" are accepted, while "3",
    // "01" and the empty text give nothing.
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + count) return text[0] - '0';
    return std::nullopt;
}

}  // namespace

int RegionCount() {
    return static_cast<int>(kRegions.size());
}

int InsulationCount() {
    return static_cast<int>(InsulationCoefficientItems().size());
}

std::optional<int> ParseRegion(std::string_view text) {
    // A digit is tried first, then an exact, case-sensitive match against each region key, and the
    // first match gives the index.
    if (const auto index = ParseIndex(text, RegionCount())) return index;
    for (int i = 0; i < RegionCount(); ++i) {
        if (text == kRegions[static_cast<std::size_t>(i)].key) return i;
    }
    return std::nullopt;
}

std::optional<int> ParseRegionCell(std::string_view text) {
    if (const auto region = ParseRegion(text)) return region;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The list's items are Windows-1251, where the program knows the case of Cyrillic letters.
    const std::string cell = Cp1251ToLower(Utf8ToCp1251(text));
    // The trimmed, lowered text goes through the digits and keys again before the displayed names
    // are tried.
    if (const auto region = ParseRegion(cell)) return region;
    const std::vector<std::string>& names = RegionChoiceNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Both sides are lowered, so case is ignored. The position in RegionChoiceNames is
        // returned as the region index, so those names must follow kRegions' order.
        if (cell == Cp1251ToLower(names[i])) return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string& RegionCellWords() {
    // Built on the first call and kept. The keys come first, then the fixed text "0, 1, 2", then
    // every region name, all separated by ", ".
    static const std::string kWords = [] {
        std::string words;
        for (const TRegion& region : kRegions) words += std::string(region.key) + ", ";
        words += "0, 1, 2";
        for (const TRegion& region : kRegions) words += ", " + std::string(region.name);
        return words;
    }();
    return kWords;
}

std::optional<int> ParseInsulation(std::string_view text) {
    return ParseIndex(text, InsulationCount());
}

std::string_view RegionName(int region) {
    // Returns the key, not the displayed name. A negative or too-large index gives an empty view
    // instead of reading past kRegions.
    return region >= 0 && region < RegionCount() ? kRegions[static_cast<std::size_t>(region)].key
                                                 : std::string_view();
}

std::string EditFormProblem(TNumberForm form) {
    return form == TNumberForm::Integer
               ? "not a whole number (digits 0-9 only, no sign, blank or point)"
               : "not a number (an optional sign, digits with an optional point, an optional "
                 "exponent such as e-2; no comma and no leading blank)";
}

const char* CalculationErrorMessage() {
    // Converted once into a static string, so the returned pointer stays valid for the rest of the
    // program.
    static const std::string kMessage = Cp1251ToUtf8(CalculationErrorText());
    return kMessage.c_str();
}

}  // namespace varguna::cli
