// A lookup list that turns a chosen index into its coefficient: the input panel keeps one for the
// region and one for the insulation. Only the selection matters; nobody sees the list.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calc/regions.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/t_data.h"

namespace varguna {

class TCoefficientList {
  public:
    // The items are coefficient texts; each is read as a number here, once, so that a
    // calculation takes the number instead of reading the text again.
    explicit TCoefficientList(std::vector<std::string> items) : items_(std::move(items)) {
        values_.reserve(items_.size());
        for (const std::string& item : items_) values_.push_back(ReadItem(item));
    }

    // Selects the item at `index`; an index outside the items clears the selection.
    void Select(int index) {
        selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    }
    int selected() const { return selected_; }
    int count() const { return static_cast<int>(items_.size()); }

    // The selected coefficient as a "Real", or no value when nothing is selected.
    TData SelectedValue() const {
        return selected_ < 0 ? TData() : values_[static_cast<std::size_t>(selected_)];
    }
    // The selected item's text, or "" when nothing is selected.
    std::string SelectedText() const {
        return selected_ < 0 ? std::string() : items_[static_cast<std::size_t>(selected_)];
    }

  private:
    // An item beyond the double range stays a text, so that reading it is the calculation's
    // error, as it would be without the list's reading.
    static TData ReadItem(const std::string& item) {
        try {
            return TData::Real(TextToReal(item));
        } catch (const TFloatError&) {
            return TData::String(item);
        }
    }

    std::vector<std::string> items_;
    std::vector<TData> values_;  // one per item
    int selected_ = -1;
};

// The coefficients behind the region choices (north, central, south) and the insulation lines,
// by index; the window's lookups and the command-line companion share them.
inline const std::vector<std::string>& RegionCoefficientItems() {
    static const std::vector<std::string> kItems = [] {
        std::vector<std::string> items;
        for (const TRegion& region : kRegions) items.emplace_back(region.coefficient);
        return items;
    }();
    return kItems;
}
// The region choices as the window's list shows them (Windows-1251), in the same order.
inline const std::vector<std::string>& RegionChoiceNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const TRegion& region : kRegions) names.push_back(Utf8ToCp1251(region.name));
        return names;
    }();
    return kNames;
}
// The region choices' names on the command line, in the same order.
inline const std::vector<const char*>& RegionKeys() {
    static const std::vector<const char*> kKeys = [] {
        std::vector<const char*> keys;
        for (const TRegion& region : kRegions) keys.push_back(region.key.data());
        return keys;
    }();
    return kKeys;
}
inline const std::vector<std::string>& InsulationCoefficientItems() {
    static const std::vector<std::string> kItems{"0.4", "0.5", "0.67", "1.43"};
    return kItems;
}

}  // namespace varguna
