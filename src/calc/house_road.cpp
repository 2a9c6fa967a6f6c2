#include "calc/house_calculator.h"

#include "calc/coefficient_list.h"
#include "calc/load_arguments.h"
#include "catalogue/catalogue_text.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace varguna {

namespace {

// The band run as the window's list holds it once the run has collected everything it ever
// will: a run appends its values on ticks 1 to 100 only (after the counter wraps, every value
// lies below the lower bound), so the list after at most 100 ticks is the complete run's list. A
// run that never stops by itself (a power up to about 0.38 kW) has collected nothing by then.
constexpr std::int64_t kBandTicks = TSearchBand::kCounterTop;
constexpr std::size_t kBandWidth = TSearchBand::kCounterTop + 1;

// The key of a run first..last of search values (first <= last, both within 0..kCounterTop).
std::size_t PickKey(TSearchBand::TRange values) {
    return 1 + static_cast<std::size_t>(values.first) * kBandWidth +
           static_cast<std::size_t>(values.last);
}

}  // namespace

TBoiler BoilerOfRow(const TTableRows& rows, std::int32_t row) {
    TBoiler b;
    b.model = Cp1251ToUtf8(rows.Get(0, row).value_or(std::string()));
    b.power = Cp1251ToUtf8(rows.Get(1, row).value_or(std::string()));
    b.address = Cp1251ToUtf8(rows.Get(2, row).value_or(std::string()));
    return b;
}

THouseCalculator::THouseCalculator()
    : region_(RegionCoefficientItems()),
      insulation_(InsulationCoefficientItems()),
      full_(TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()))),
      suitable_(TTableRows::Create(CatalogueColumnDefinition(), std::string_view())),
      picks_(kPickKeyCount),
      no_pick_(std::make_shared<const TPick>()),
      matches_(kBandWidth) {
    load_.SetNamedValues(values_);
    ConnectLoadArguments(load_, TLoadArguments{
                                    [this] { return current_->area; },
                                    [this] { return current_->extra; },
                                    [this] { return current_->consumers; },
                                    [this] { return region_.SelectedValue(); },
                                    [this] { return insulation_.SelectedValue(); },
                                });
    load_.SetErrorReporter([this](int) { failed_ = true; });
}

bool THouseCalculator::Compute(const THouse& house, THouseResult& result) {
    current_ = &house;
    region_.Select(house.region);
    insulation_.Select(house.insulation);
    failed_ = false;
    load_.Run();
    current_ = nullptr;
    if (failed_) return false;

    result.power = ValueAsText(power_slot_.In(values_));
    result.volume = ValueAsText(volume_slot_.In(values_));

    band_.Start(result.power);
    if (keep_values_) {
        band_.ValuesAfter(kBandTicks, result.search_values);
    } else {
        result.search_values.clear();
    }
    result.boilers = TBoilerList(Pick(band_.RangeAfter(kBandTicks)));
    return true;
}

TBoilerList::TBoilerList() : pick_(std::make_shared<const TPick>()) {}

// The pick button: what the selection window's suitable list holds for these values. The
// search is a pure function of the values over the fixed catalogue, so each run's pick is made
// once.
std::shared_ptr<const TPick> THouseCalculator::Pick(TSearchBand::TRange values) {
    if (values.first > values.last) return no_pick_;
    std::shared_ptr<const TPick>& slot = picks_[PickKey(values)];
    if (!slot) slot = Search(values);
    return slot;
}

// The selection window's search: clear the suitable list, search each value in turn, read the
// list back.
std::shared_ptr<const TPick> THouseCalculator::Search(TSearchBand::TRange values) {
    suitable_.Clear();
    for (std::int32_t v = values.first; v <= values.last; ++v) {
        TCatalogueSearch::AppendRows(RowsMatching(v), full_, suitable_);
    }
    auto pick = std::make_shared<TPick>();
    pick->key = PickKey(values);
    for (std::int32_t r = 0; r < suitable_.RowCount(); ++r) {
        pick->boilers.push_back(BoilerOfRow(suitable_, r));
        if (!pick->models.empty()) pick->models += "; ";
        pick->models += pick->boilers.back().model;
    }
    return pick;
}

const std::vector<std::int32_t>& THouseCalculator::RowsMatching(std::int32_t value) {
    std::optional<std::vector<std::int32_t>>& rows = matches_[static_cast<std::size_t>(value)];
    if (!rows) rows = search_.MatchingRows(IntegerToText(value), full_);
    return *rows;
}

std::vector<TBoiler> THouseCalculator::Catalogue() const {
    std::vector<TBoiler> rows;
    for (std::int32_t r = 0; r < full_.RowCount(); ++r) rows.push_back(BoilerOfRow(full_, r));
    return rows;
}

std::vector<std::string> THouseCalculator::Headers() const {
    std::vector<std::string> headers;
    for (const TTableColumn& c : full_.columns()) headers.push_back(Cp1251ToUtf8(c.header));
    return headers;
}

}  // namespace varguna
