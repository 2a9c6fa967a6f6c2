#include "calc/house_road.h"

#include "calc/coefficient_list.h"
#include "calc/load_arguments.h"
#include "catalogue/catalogue_text.h"
#include "expr/arithmetic.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"
#include "expr/rounding.h"

namespace varguna {

namespace {

// The band run as the window's list holds it once the run has collected everything it ever
// will: a run appends its values on ticks 1 to 100 only (after the counter wraps, every value
// lies below the lower bound), so the list after at most 100 ticks is the complete run's list. A
// run that never stops by itself (a power up to about 0.38 kW) has collected nothing by then.
constexpr std::int64_t kBandTicks = TSearchBand::kCounterTop;
constexpr std::size_t kBandWidth = TSearchBand::kCounterTop + 1;

// An argument as the calculation used it, for a formula with its numbers put in: no value is
// the 0 it counts as, and a negative number goes in brackets, so that "1*(-10)" reads right.
std::string Operand(const TData& value) {
    const std::string text = Cp1251ToUtf8(ValueAsText(value));
    if (text.empty()) return "0";
    return text[0] == '-' ? "(" + text + ")" : text;
}

// The formula with each %k replaced by the argument k it read.
std::string Substituted(std::string_view formula, const THouseSteps& read) {
    const TData* const arguments[] = {nullptr,         &read.area,
                                      &read.extra,     &read.consumers,
                                      &read.region_coefficient, &read.insulation_coefficient};
    std::string out;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '%' && i + 1 < formula.size() && formula[i + 1] >= '1' && formula[i + 1] <= '5') {
            out += Operand(*arguments[formula[i + 1] - '0']);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::int64_t> PowerMargin(std::string_view boiler_power, std::string_view power) {
    try {
        const double p = TextToReal(power);
        if (!(p > 0.0)) return std::nullopt;
        const double b = TextToReal(boiler_power);
        return RoundToInt64Strict(TExtended(Multiply(Divide(Subtract(b, p), p), 100.0)));
    } catch (const TFloatError&) {
        return std::nullopt;
    }
}

std::string MarginText(std::int64_t margin) {
    return (margin > 0 ? "+" : "") + std::to_string(margin);
}

// 0 for no values, else one per run first..last (both within 0..kCounterTop).
std::size_t THouseRoad::ListKey(TSearchBand::TRange values) {
    if (values.first > values.last) return 0;
    return 1 + static_cast<std::size_t>(values.first) * kBandWidth +
           static_cast<std::size_t>(values.last);
}

TBoiler BoilerOfRow(const TTableRows& rows, std::int32_t row) {
    TBoiler b;
    b.model = Cp1251ToUtf8(rows.Get(0, row).value_or(std::string()));
    b.power = Cp1251ToUtf8(rows.Get(1, row).value_or(std::string()));
    b.address = Cp1251ToUtf8(rows.Get(2, row).value_or(std::string()));
    return b;
}

THouseRoad::THouseRoad()
    : region_(RegionCoefficientItems()),
      insulation_(InsulationCoefficientItems()),
      full_(TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()))),
      suitable_(TTableRows::Create(CatalogueColumnDefinition(), std::string_view())),
      picks_(kPickKeyCount),
      no_pick_(std::make_shared<const TPick>()),
      matches_(kBandWidth) {
    load_.SetNamedValues(values_);
    ConnectLoadArguments(
        load_, TLoadArguments{
                   [this] {
                       return Read(area_source_, current_ ? &current_->area : nullptr, read_.area);
                   },
                   [this] {
                       return Read(extra_source_, current_ ? &current_->extra : nullptr, read_.extra);
                   },
                   [this] {
                       return Read(consumers_source_, current_ ? &current_->consumers : nullptr,
                                   read_.consumers);
                   },
                   [this] { return Keep(region_.SelectedValue(), read_.region_coefficient); },
                   [this] { return Keep(insulation_.SelectedValue(), read_.insulation_coefficient); },
               });
    load_.SetErrorReporter([this](int kind) {
        failed_ = true;
        if (reporter_) reporter_(kind);
    });
}

void THouseRoad::SetInputSources(TInputSource area, TInputSource extra, TInputSource consumers) {
    area_source_ = std::move(area);
    extra_source_ = std::move(extra);
    consumers_source_ = std::move(consumers);
}

void THouseRoad::SetNamedValues(TNamedValues& store) {
    load_.SetNamedValues(store);
}

TData THouseRoad::Read(const TInputSource& source, const TData* field, TData& kept) {
    TData value = source ? source() : field != nullptr ? *field : TData();
    if (keep_steps_) kept = value;
    return value;
}

TData THouseRoad::Keep(TData value, TData& kept) const {
    if (keep_steps_) kept = value;
    return value;
}

bool THouseRoad::Calculate(int region, int insulation) {
    region_.Select(region);
    insulation_.Select(insulation);
    read_.region = region;
    read_.insulation = insulation;
    failed_ = false;
    load_.Run();
    return !failed_;
}

bool THouseRoad::Compute(const THouse& house, THouseResult& result) {
    current_ = &house;
    const bool done = Calculate(house.region, house.insulation);
    current_ = nullptr;
    if (!done) return false;

    // The values the load calculation wrote, read back as the result boxes read them.
    const TData& power = load_.power();
    result.power = ValueAsText(power);
    result.volume = ValueAsText(load_.volume());

    // The band around the power as shown. A caller that keeps neither the search values nor the
    // steps needs only the run's values, which the shown value itself gives wherever that is
    // sure; otherwise the band reads the power text, as the results panel does.
    TSearchBand::TRange range;
    const bool sure = !keep_values_ && !keep_steps_ && power.kind() == TDataKind::Real &&
                      TSearchBand::CompleteRangeOf(power.real(), range);
    if (!sure) {
        band_.Start(result.power);
        range = band_.RangeAfter(kBandTicks);
    }
    if (keep_values_) {
        band_.ValuesAfter(kBandTicks, result.search_values);
    } else {
        result.search_values.clear();
    }
    result.search_range = range;
    if (keep_boilers_) {
        result.boilers = TBoilerList(Pick(range));
    } else if (result.boilers.key() != 0) {  // any list but the empty one of no values
        result.boilers = TBoilerList(no_pick_);
    }
    result.margins.clear();
    if (keep_margins_) {
        for (const TBoiler& boiler : result.boilers) {
            result.margins.push_back(PowerMargin(boiler.power, result.power).value_or(0));
        }
    }
    if (keep_steps_) RecordSteps(range, result.steps);
    return true;
}

std::vector<THouseGridCell> THouseRoad::ComputeGrid(const THouse& house) {
    std::vector<THouseGridCell> cells;
    THouse other = house;
    for (int region = 0; region < region_.count(); ++region) {
        for (int insulation = 0; insulation < insulation_.count(); ++insulation) {
            other.region = region;
            other.insulation = insulation;
            THouseGridCell cell;
            cell.region = region;
            cell.insulation = insulation;
            cell.ok = Compute(other, cell.result);
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

// What the explanation shows, taken from where the road computed it.
void THouseRoad::RecordSteps(TSearchBand::TRange range, THouseSteps& steps) {
    steps.region = read_.region;
    steps.insulation = read_.insulation;
    steps.region_coefficient = read_.region_coefficient;
    steps.insulation_coefficient = read_.insulation_coefficient;
    steps.area = read_.area;
    steps.extra = read_.extra;
    steps.consumers = read_.consumers;
    steps.power_formula = TLoadCalculation::kPowerFormula;
    steps.power_substituted = Substituted(steps.power_formula, read_);
    steps.volume_formula = TLoadCalculation::VolumeFormulaText();
    steps.volume_substituted = Substituted(steps.volume_formula, read_);
    steps.lower = band_.lower();
    steps.upper = band_.upper();
    steps.lower_rounded = band_.lowerRounded();
    steps.upper_rounded = band_.upperRounded();
    steps.matches.clear();
    for (std::int32_t v = range.first; v <= range.last; ++v) {
        THouseSteps::TMatch match{IntegerToText(v), {}};
        for (const std::int32_t row : RowsMatching(v)) match.boilers.push_back(BoilerOfRow(full_, row));
        steps.matches.push_back(std::move(match));
    }
}

TBoilerList::TBoilerList() : pick_(std::make_shared<const TPick>()) {}

// The pick button: what the selection window's suitable list holds for these values. The
// search is a pure function of the values over the fixed catalogue, so each run's pick is made
// once.
std::shared_ptr<const TPick> THouseRoad::Pick(TSearchBand::TRange values) {
    if (values.first > values.last) return no_pick_;
    std::shared_ptr<const TPick>& slot = picks_[ListKey(values)];
    if (!slot) slot = Search(values);
    return slot;
}

// The selection window's search: clear the suitable list, search each value in turn, read the
// list back.
std::shared_ptr<const TPick> THouseRoad::Search(TSearchBand::TRange values) {
    suitable_.Clear();
    for (std::int32_t v = values.first; v <= values.last; ++v) {
        TCatalogueSearch::AppendRows(RowsMatching(v), full_, suitable_);
    }
    auto pick = std::make_shared<TPick>();
    pick->key = ListKey(values);
    for (std::int32_t r = 0; r < suitable_.RowCount(); ++r) {
        pick->boilers.push_back(BoilerOfRow(suitable_, r));
        if (!pick->models.empty()) pick->models += "; ";
        pick->models += pick->boilers.back().model;
    }
    return pick;
}

const std::vector<std::int32_t>& THouseRoad::RowsMatching(std::int32_t value) {
    std::optional<std::vector<std::int32_t>>& rows = matches_[static_cast<std::size_t>(value)];
    if (!rows) rows = search_.MatchingRows(IntegerToText(value), full_);
    return *rows;
}

std::vector<TBoiler> THouseRoad::Catalogue() const {
    std::vector<TBoiler> rows;
    for (std::int32_t r = 0; r < full_.RowCount(); ++r) rows.push_back(BoilerOfRow(full_, r));
    return rows;
}

std::vector<std::string> THouseRoad::Headers() const {
    std::vector<std::string> headers;
    for (const TTableColumn& c : full_.columns()) headers.push_back(Cp1251ToUtf8(c.header));
    return headers;
}

}  // namespace varguna
