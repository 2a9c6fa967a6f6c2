// Fuzzes the mask match and the catalogue search.
// Input: a settings byte, then a search value and up to 24 row texts separated by '\n'.
// - MaskMatch of every row text against the raw value and against the value's search mask:
//   for short texts and masks it must agree with a plain exhaustive matcher (exponential, so only
//   short inputs); for long ones it must simply finish (libFuzzer's -timeout bounds the time).
// - The search over a full list built from the row texts (or the built-in catalogue, by the
//   settings byte): the suitable list gets exactly the matching rows, in order, with their cells,
//   and the full list's selection ends on the last match or stays where it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_search.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/mask_match.h"
#include "catalogue/table_rows.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

constexpr std::size_t kShort = 10;

// Tries every split of every star; fine for a few characters.
bool ReferenceMatch(std::string_view t, std::string_view m) {
    if (m.empty()) return t.empty();
    if (m[0] == '*') {
        for (std::size_t k = 0; k <= t.size(); ++k) {
            if (ReferenceMatch(t.substr(k), m.substr(1))) return true;
        }
        return false;
    }
    if (t.empty()) return false;
    const char c = t[0];
    const bool one = m[0] == '?' || (m[0] == '#' ? (c >= '0' && c <= '9') : m[0] == c);
    return one && ReferenceMatch(t.substr(1), m.substr(1));
}

bool Reference(std::string_view text, std::string_view mask) {
    return ReferenceMatch(Cp1251ToLower(text), Cp1251ToLower(mask));
}

void CheckMatch(const std::string& text, const std::string& mask) {
    const bool got = MaskMatch(text, mask);
    if (text.size() <= kShort && mask.size() <= kShort) {
        const bool want = Reference(text, mask);
        FUZZ_CHECK(got == want, "MaskMatch('%s', '%s') = %d, expected %d",
                   fuzz::Printable(text).c_str(), fuzz::Printable(mask).c_str(), got, want);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TReader in(data, size);
    const std::uint8_t settings = in.Byte();
    const std::string value = in.Until('\n');
    std::vector<std::string> texts;
    while (!in.empty() && texts.size() < 24) texts.push_back(in.Until('\n'));

    const std::string mask = SearchMask(value);
    FUZZ_CHECK(mask == value + ".*", "search mask of '%s'", fuzz::Printable(value).c_str());
    CheckMatch(value, value);
    for (const std::string& text : texts) {
        CheckMatch(text, value);
        CheckMatch(text, mask);
    }

    TTableRows full =
        (settings & 1)
            ? TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()))
            : TTableRows(ReadColumnDefinition(CatalogueColumnDefinition()));
    if (!(settings & 1)) {
        for (const std::string& text : texts) full.AddRow(text);
    }
    TTableRows suitable(ReadColumnDefinition(CatalogueColumnDefinition()));
    const std::int32_t before_rows = (settings & 2) ? 1 : 0;
    if (before_rows) suitable.AddRow("x=1.0=y");
    const std::int32_t initial_selection = static_cast<std::int32_t>(settings >> 2) - 1;
    full.SelectRow(initial_selection);
    const std::int32_t selected_before = full.SelectedRow();

    TCatalogueSearch search;
    search.Search(value, full, suitable);
    FUZZ_CHECK(search.lastValue() == value && search.mask() == mask, "search state");

    std::vector<std::int32_t> matches;
    for (std::int32_t r = 0; r < full.RowCount(); ++r) {
        const std::string power = full.Get(kPowerColumn, r).value_or("");
        const bool match = (power.size() <= kShort && mask.size() <= kShort)
                               ? Reference(power, mask)
                               : MaskMatch(power, mask);
        if (match) matches.push_back(r);
    }
    FUZZ_CHECK(suitable.RowCount() == before_rows + static_cast<std::int32_t>(matches.size()),
               "%d rows appended for %zu matches of '%s'", suitable.RowCount() - before_rows,
               matches.size(), fuzz::Printable(mask).c_str());
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::int32_t row = before_rows + static_cast<std::int32_t>(i);
        for (std::int32_t c = 0; c < full.ColumnCount(); ++c) {
            FUZZ_CHECK(suitable.Get(c, row) == full.Get(c, matches[i]),
                       "appended row %d differs from full row %d in column %d", row, matches[i], c);
        }
    }
    const std::int32_t expected_selection = matches.empty() ? selected_before : matches.back();
    FUZZ_CHECK(full.SelectedRow() == expected_selection, "full list selection %d, expected %d",
               full.SelectedRow(), expected_selection);
    FUZZ_CHECK(suitable.SelectedRow() == -1, "the suitable list gained a selection");
    return 0;
}
