// The catalogue search: copies the full list's rows whose power cell matches a search value
// followed by ".*" into the suitable list, moving the full list's selection to each match.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/table_rows.h"

namespace varguna {

// The column of the full list that holds the power.
inline constexpr std::int32_t kPowerColumn = 1;

// The mask a search value becomes: the value followed by ".*".
std::string SearchMask(std::string_view value);

class TCatalogueSearch {
  public:
    // Walks the full list's rows once, top to bottom. Each row whose power cell matches the mask
    // is selected in the full list, and the full list's selected row text is appended to the
    // suitable list. Nothing is cleared.
    void Search(std::string_view value, TTableRows& full, TTableRows& suitable);
    // The rows Search would select and append, top to bottom, without touching either list.
    std::vector<std::int32_t> MatchingRows(std::string_view value, const TTableRows& full);
    // Selects each of `rows` in the full list in turn and appends its text to the suitable list,
    // as Search does with the rows it finds.
    static void AppendRows(const std::vector<std::int32_t>& rows, TTableRows& full,
                           TTableRows& suitable);

    const std::string& lastValue() const { return last_value_; }
    const std::string& mask() const { return mask_; }

  private:
    std::string last_value_;
    std::string mask_;
};

}  // namespace varguna
