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

// A row of a catalogue list (the full one or a search's), in UTF-8.
TBoiler BoilerOfRow(const TTableRows& rows, std::int32_t row);

// What the selection window lists for one list of search values, with the models joined by
// "; " (the companion's one-line form).
struct TPick {
    std::vector<TBoiler> boilers;
    std::string models;
    // Which list of search values this is: see TBoilerList::key.
    std::size_t key = 0;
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
    // The same for the same list of search values, below THouseCalculator::kPickKeyCount: a
    // caller keeps what it makes of a list (a written cell) by it, beside the calculator's own.
    std::size_t key() const { return pick_->key; }

  private:
    std::shared_ptr<const TPick> pick_;
};

struct THouseResult {
    std::string power;   // as the power box shows it
    std::string volume;  // as the volume box shows it
    std::vector<std::string> search_values;
    TBoilerList boilers;  // in the order the selection window lists them
};

// Reusable: one calculator serves any number of houses in turn. Each calculator is a calculation
// context of its own, with its own named values: calculators side by side (one per thread, say)
// never see each other.
class THouseCalculator {
  public:
    // The keys of the boiler lists: 0 for no search values, then one per run first..last of
    // whole numbers within 1..kCounterTop.
    static constexpr std::size_t kPickKeyCount =
        1 + std::size_t{TSearchBand::kCounterTop + 1} * std::size_t{TSearchBand::kCounterTop + 1};

    THouseCalculator();
    THouseCalculator(const THouseCalculator&) = delete;
    THouseCalculator& operator=(const THouseCalculator&) = delete;

    // False when the load calculation reports an error (the window's error box).
    bool Compute(const THouse& house, THouseResult& result);

    // Whether Compute writes the search values as texts (it does unless told otherwise); a
    // caller that shows only the boilers saves making them.
    void KeepSearchValues(bool keep) { keep_values_ = keep; }

    // This calculation's named values, as the load calculation left them.
    TNamedValues& namedValues() { return values_; }

    // The built-in catalogue, as the selection window's full list holds it.
    std::vector<TBoiler> Catalogue() const;
    // The column headers of the selection window's lists, in UTF-8.
    std::vector<std::string> Headers() const;

  private:
    std::shared_ptr<const TPick> Pick(TSearchBand::TRange values);
    std::shared_ptr<const TPick> Search(TSearchBand::TRange values);
    const std::vector<std::int32_t>& RowsMatching(std::int32_t value);

    // This context's store: made before the load calculation that writes into it.
    TNamedValues values_;
    TLoadCalculation load_;
    // The values the load calculation writes, read back as the result boxes read them.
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
    std::vector<std::shared_ptr<const TPick>> picks_;
    std::shared_ptr<const TPick> no_pick_;
    // The catalogue rows each search value 0..kCounterTop matches, found when first needed: a
    // run's pick appends the rows of its values in turn, so each value is searched once.
    std::vector<std::optional<std::vector<std::int32_t>>> matches_;
};

}  // namespace varguna
