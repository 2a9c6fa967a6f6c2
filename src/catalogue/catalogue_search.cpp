/*
 * Runs a search by building the mask from the value, testing each full-list row's power cell with
 * MaskMatch, then selecting and copying the matches in order. The last value and mask are kept so
 * they can be inspected later.
 */
#include "catalogue/catalogue_search.h"

#include "catalogue/mask_match.h"

namespace varguna {

std::string SearchMask(std::string_view value) {
    std::string mask(value);
    mask += ".*";
    return mask;
}

void TCatalogueSearch::Search(std::string_view value, TTableRows& full, TTableRows& suitable) {
    AppendRows(MatchingRows(value, full), full, suitable);
}

std::vector<std::int32_t> TCatalogueSearch::MatchingRows(std::string_view value,
                                                         const TTableRows& full) {
    last_value_ = std::string(value);
    mask_ = SearchMask(value);
    std::vector<std::int32_t> rows;
    const std::int32_t count = full.RowCount();
    for (std::int32_t r = 0; r < count; ++r) {
        // A row without a power column reads as empty text. With the value "24" the mask is
        // "24.*". Only the star is a wildcard there, so "24.5" matches.
        const std::string power = full.Get(kPowerColumn, r).value_or(std::string());
        if (MaskMatch(power, mask_)) rows.push_back(r);
    }
    return rows;
}

void TCatalogueSearch::AppendRows(const std::vector<std::int32_t>& rows, TTableRows& full,
                                  TTableRows& suitable) {
    for (const std::int32_t r : rows) {
        full.SelectRow(r);
        suitable.AddRow(full.SelectedRowText());
    }
}

}  // namespace varguna
