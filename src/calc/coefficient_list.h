// A lookup list that turns a chosen index into its coefficient text: the input panel keeps one for
// the region and one for the insulation. Only the selection matters; nobody sees the list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "expr/cp1251.h"
#include "expr/t_data.h"

namespace varguna {

class TCoefficientList {
  public:
    explicit TCoefficientList(std::vector<std::string> items) : items_(std::move(items)) {}

    // Selects the item at `index`; an index outside the items clears the selection.
    void Select(int index) {
        selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    }
    int selected() const { return selected_; }
    int count() const { return static_cast<int>(items_.size()); }

    // The selected item's text as a "String", or no value when nothing is selected.
    TData SelectedValue() const {
        return selected_ < 0 ? TData() : TData::String(items_[static_cast<size_t>(selected_)]);
    }

  private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

// The coefficients behind the region choices (north, central, south) and the insulation lines,
// by index; the window's lookups and the command-line companion share them.
inline const std::vector<std::string>& RegionCoefficientItems() {
    static const std::vector<std::string> items{"0.18", "0.13", "0.07"};
    return items;
}
// The region choices as the window's list shows them (Windows-1251), in the same order.
inline const std::vector<std::string>& RegionChoiceNames() {
    static const std::vector<std::string> names{Utf8ToCp1251("Северный район"),
                                                Utf8ToCp1251("Центральный район"),
                                                Utf8ToCp1251("Южный район")};
    return names;
}
// The region choices' names on the command line, in the same order.
inline const std::vector<const char*>& RegionKeys() {
    static const std::vector<const char*> keys{"north", "central", "south"};
    return keys;
}
inline const std::vector<std::string>& InsulationCoefficientItems() {
    static const std::vector<std::string> items{"0.4", "0.5", "0.67", "1.43"};
    return items;
}

}  // namespace varguna
