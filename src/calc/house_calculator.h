// One house through the same core pieces as the window: the input edits' checks, the load
// calculation, the search band and the catalogue search of the selection window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/coefficient_list.h"
#include "calc/edit_check.h"
#include "calc/load_calculation.h"
#include "calc/named_values.h"
#include "calc/search_band.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/table_rows.h"
#include "expr/t_data.h"

namespace varguna {

// "north", "central", "south" or "0", "1", "2": the region combo box's item index.
std::optional<int> ParseRegion(std::string_view text);
// "0" to "3": the insulation combo box's item index.
std::optional<int> ParseInsulation(std::string_view text);
// "north", "central" or "south".
const char* RegionName(int region);

// The value an input edit holding `utf8_text` hands the calculation, into `value`: the number
// for a complete number of its form, no value (taken as 0) for the beginning of a number (an
// empty text, "-", "1e"). False, with `value` left as it is, for a text the edit refuses to hold.
bool ReadEditValue(NumberForm form, std::string_view utf8_text, TData& value);
// Why an edit refuses the text, for an error message ("not a whole number ...").
std::string EditFormProblem(NumberForm form);

struct THouse {
    int region = 0;
    int insulation = 0;
    TData area;       // %1
    TData extra;      // %2
    TData consumers;  // %3
};

// A catalogue row in UTF-8.
struct TBoiler {
    std::string model;
    std::string power;
    std::string address;
};

// What the selection window lists for one list of search values, with the models joined by
// "; " (the companion's one-line form).
struct TPick {
    std::vector<TBoiler> boilers;
    std::string models;
};

// The suitable boilers of a result: a read-only list shared with the calculator's cache, so that
// handing it over copies nothing.
class TBoilerList {
  public:
    TBoilerList();
    explicit TBoilerList(std::shared_ptr<const TPick> pick) : pick_(std::move(pick)) {}

    std::vector<TBoiler>::const_iterator begin() const { return pick_->boilers.begin(); }
    std::vector<TBoiler>::const_iterator end() const { return pick_->boilers.end(); }
    std::size_t size() const { return pick_->boilers.size(); }
    bool empty() const { return pick_->boilers.empty(); }
    const TBoiler& operator[](std::size_t i) const { return pick_->boilers[i]; }
    // The models joined by "; ".
    const std::string& models() const { return pick_->models; }
    const std::vector<TBoiler>& list() const { return pick_->boilers; }

  private:
    std::shared_ptr<const TPick> pick_;
};

struct THouseResult {
    std::string power;   // as the power box shows it
    std::string volume;  // as the volume box shows it
    std::vector<std::string> search_values;
    TBoilerList boilers;  // in the order the selection window lists them
};

// Reusable: one calculator serves any number of houses in turn.
class THouseCalculator {
  public:
    THouseCalculator();

    // False when the load calculation reports an error (the window's error box).
    bool Compute(const THouse& house, THouseResult& result);

    // Whether Compute writes the search values as texts (it does unless told otherwise); a
    // caller that shows only the boilers saves making them.
    void KeepSearchValues(bool keep) { keep_values_ = keep; }

    // The built-in catalogue, as the selection window's full list holds it.
    std::vector<TBoiler> Catalogue() const;
    // The column headers of the selection window's lists, in UTF-8.
    std::vector<std::string> Headers() const;

  private:
    std::shared_ptr<const TPick> Pick(TSearchBand::TRange values);
    std::shared_ptr<const TPick> Search(TSearchBand::TRange values);
    TBoiler RowOf(const TTableRows& rows, std::int32_t row) const;

    TClassMultiElementEx_1BED868 load_;
    // The shared values the load calculation writes, read back as the result boxes read them.
    TNamedValues::TSlotRef power_slot_{BoilerPowerName()};
    TNamedValues::TSlotRef volume_slot_{TankVolumeName()};
    // The region and insulation lookups, as the input panel's combo boxes select them.
    TCoefficientList region_;
    TCoefficientList insulation_;
    const THouse* current_ = nullptr;
    bool failed_ = false;
    bool keep_values_ = true;
    TSearchBand band_;
    TTableRows full_;
    TTableRows suitable_;
    TCatalogueSearch search_;
    // What the catalogue search gave for a list of search values. The search is a pure function
    // of the values over the fixed catalogue, and the values a house's band collects are always
    // the whole numbers from some first to some last one within 1..100 (or none): one slot per
    // such run, filled when first met, so memory stays flat however many houses pass.
    static constexpr int kBandTop = TSearchBand::kCounterTop;
    std::vector<std::shared_ptr<const TPick>> picks_;
    std::shared_ptr<const TPick> no_pick_;
};

}  // namespace varguna
