#include "catalogue/catalogue_search.h"

#include "catalogue/mask_match.h"

namespace varguna {

std::string SearchMask(std::string_view value) {
    std::string mask(value);
    mask += ".*";
    return mask;
}

void TCatalogueSearch::Search(std::string_view value, TTableRows& full, TTableRows& suitable) {
    last_value_ = std::string(value);
    mask_ = SearchMask(value);
    const std::int32_t rows = full.RowCount();
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::string power = full.Get(kPowerColumn, r).value_or(std::string());
        if (!MaskMatch(power, mask_)) continue;
        full.SelectRow(r);
        suitable.AddRow(full.SelectedRowText());
    }
}

}  // namespace varguna
