// The one road of a house, from its five inputs to everything a face shows: the load
// calculation with its coefficient lists, the power and volume as the result boxes show them,
// the search band's values, the suitable boilers in the selection window's order, and the steps
// that made them, recorded as they were taken for the explanation. The window's input panel
// drives the load step with its edits; the companion and the page take the whole road.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The same for the same list of search values, below THouseRoad::kPickKeyCount: a
    // caller keeps what it makes of a list (a written cell) by it, beside the calculator's own.
    std::size_t key() const { return pick_->key; }

  private:
    std::shared_ptr<const TPick> pick_;
};

// The steps a house's road took, as it took them (kept when asked for: see KeepSteps).
struct THouseSteps {
    int region = -1;
    int insulation = -1;
    // The arguments as the calculation read them: the region and insulation coefficients, the
    // area, the extra power and the consumers (no value where an edit held none).
    TData region_coefficient;
    TData insulation_coefficient;
    TData area;
    TData extra;
    TData consumers;
    // Each formula, and the same with the numbers it read put in ("0.5*0.13*120 + 1*0").
    std::string power_formula;
    std::string power_substituted;
    std::string volume_formula;
    std::string volume_substituted;
    // The band around the shown power: its bounds, before and after rounding.
    double lower = 0.0;
    double upper = 0.0;
    double lower_rounded = 0.0;
    double upper_rounded = 0.0;
    // The catalogue rows each search value found, in catalogue order.
    struct TMatch {
        std::string value;
        std::vector<TBoiler> boilers;
    };
    std::vector<TMatch> matches;
};

struct THouseResult {
    std::string power;   // as the power box shows it
    std::string volume;  // as the volume box shows it
    std::vector<std::string> search_values;
    // The same values as one run first..last of whole numbers (first > last: none), which the
    // boilers are picked for.
    TSearchBand::TRange search_range;
    TBoilerList boilers;  // in the order the selection window lists them
    // Each boiler's margin over the power, in whole percent (see PowerMargin), in the boilers'
    // order; filled unless the road is told not to (see KeepMargins).
    std::vector<std::int64_t> margins;
    THouseSteps steps;  // filled when the road keeps its steps
};

// A boiler's rated power over the computed one, (boiler - power) / power * 100, with the power as
// the power box shows it, rounded to a whole percent (halves to even); negative below the need.
// Nothing when either text is not a number or the power is not above 0.
std::optional<std::int64_t> PowerMargin(std::string_view boiler_power, std::string_view power);
// The margin as it is shown: with its sign unless it is 0 ("+5", "-3", "0").
std::string MarginText(std::int64_t margin);

// One cell of the what-if table: the house in one region with one insulation.
struct THouseGridCell {
    int region = 0;
    int insulation = 0;
    bool ok = false;  // false: the calculation failed (the window's error box)
    THouseResult result;
};

// Reusable: one calculator serves any number of houses in turn. Each calculator is a calculation
// context of its own, with its own named values: calculators side by side (one per thread, say)
// never see each other.
class THouseRoad {
  public:
    // An input read while the calculation runs (the window's edit with its check).
    using TInputSource = std::function<TData()>;

    // The keys of the boiler lists: 0 for no search values, then one per run first..last of
    // whole numbers within 1..kCounterTop.
    static constexpr std::size_t kPickKeyCount =
        1 + std::size_t{TSearchBand::kCounterTop + 1} * std::size_t{TSearchBand::kCounterTop + 1};

    THouseRoad();
    THouseRoad(const THouseRoad&) = delete;
    THouseRoad& operator=(const THouseRoad&) = delete;

    // The whole road for a house: false when the load calculation reports an error (the
    // window's error box), and then `result` is left as it was.
    bool Compute(const THouse& house, THouseResult& result);

    // Whether Compute writes the search values as texts (it does unless told otherwise); a
    // caller that shows only the boilers saves making them.
    void KeepSearchValues(bool keep) { keep_values_ = keep; }
    // Whether Compute records the steps for an explanation (it does not unless told).
    void KeepSteps(bool keep) { keep_steps_ = keep; }
    // Whether Compute works out each boiler's margin (it does unless told otherwise).
    void KeepMargins(bool keep) { keep_margins_ = keep; }
    // Whether Compute hands over the suitable boilers (it does unless told otherwise). A caller
    // that keeps what it makes of a list by the list's key asks for the list itself (Boilers)
    // only when it meets a new key; without them `boilers` is the empty list, and there are no
    // margins.
    void KeepBoilers(bool keep) { keep_boilers_ = keep; }
    // The suitable boilers for a run of search values, as Compute hands them over.
    TBoilerList Boilers(TSearchBand::TRange values) { return TBoilerList(Pick(values)); }
    // The key of the list for a run of search values: see TBoilerList::key.
    static std::size_t ListKey(TSearchBand::TRange values);

    // The same area, extra power and consumers in every region (north to south) with every
    // insulation line: what the house would need if either were not what was chosen.
    std::vector<THouseGridCell> ComputeGrid(const THouse& house);

    // The load step alone, as the window's calculate button takes it: selects the region and
    // the insulation, then calculates the power and the volume into the named values, reading
    // the area, extra power and consumers from the input sources (or the house being computed).
    // False when a calculation failed; the error reporter has heard of it.
    bool Calculate(int region, int insulation);
    // Where the window's edits are read from; an empty source reads the house being computed.
    void SetInputSources(TInputSource area, TInputSource extra, TInputSource consumers);
    // Told about a failed calculation: 0 syntax error, 1 calculation error.
    void SetErrorReporter(TLoadCalculation::TErrorReporter reporter) { reporter_ = std::move(reporter); }
    // The region and insulation lookups, selected as the window's lists are.
    void SelectRegion(int index) { region_.Select(index); }
    void SelectInsulation(int index) { insulation_.Select(index); }
    const TCoefficientList& regionCoefficients() const { return region_; }
    const TCoefficientList& insulationCoefficients() const { return insulation_; }

    // The named values the results go to: the road's own until a calculation context hands
    // over its store, which then outlives the road.
    void SetNamedValues(TNamedValues& store);
    TNamedValues& namedValues() { return load_.namedValues(); }
    TLoadCalculation& loadCalculation() { return load_; }

    // The built-in catalogue, as the selection window's full list holds it.
    std::vector<TBoiler> Catalogue() const;
    // The column headers of the selection window's lists, in UTF-8.
    std::vector<std::string> Headers() const;

  private:
    TData Read(const TInputSource& source, const TData* field, TData& kept);
    TData Keep(TData value, TData& kept) const;
    void RecordSteps(TSearchBand::TRange range, THouseSteps& steps);
    std::shared_ptr<const TPick> Pick(TSearchBand::TRange values);
    std::shared_ptr<const TPick> Search(TSearchBand::TRange values);
    const std::vector<std::int32_t>& RowsMatching(std::int32_t value);

    // This road's own store: made before the load calculation that writes into it.
    TNamedValues values_;
    TLoadCalculation load_;
    TInputSource area_source_;
    TInputSource extra_source_;
    TInputSource consumers_source_;
    TLoadCalculation::TErrorReporter reporter_;
    // The arguments as the last calculation read them (when the steps are kept).
    THouseSteps read_;
    // The region and insulation lookups, as the input panel's combo boxes select them.
    TCoefficientList region_;
    TCoefficientList insulation_;
    const THouse* current_ = nullptr;
    bool failed_ = false;
    bool keep_values_ = true;
    bool keep_steps_ = false;
    bool keep_margins_ = true;
    bool keep_boilers_ = true;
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
