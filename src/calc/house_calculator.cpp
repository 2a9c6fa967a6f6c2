#include "calc/house_calculator.h"

#include "calc/coefficient_list.h"
#include "calc/named_values.h"
#include "catalogue/catalogue_text.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace varguna {

namespace {

// The band run as the window's list holds it once the run has collected everything it ever
// will: a run appends its values on ticks 1 to 100 only (after the counter wraps, every value
// lies below the lower bound), so ticking until the run stops, at most 100 times, gives the
// complete run's list. A run that never stops by itself (a power up to about 0.38 kW) has
// collected nothing by then.
void RunBand(TSearchBand& band, std::string_view power_text) {
    band.Start(power_text);
    for (int tick = 0; tick < TSearchBand::kCounterTop && band.running(); ++tick) band.Tick();
}

}  // namespace

std::optional<int> ParseRegion(std::string_view text) {
    const auto& keys = RegionKeys();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (text == keys[static_cast<size_t>(i)] || text == std::to_string(i)) return i;
    }
    return std::nullopt;
}

std::optional<int> ParseInsulation(std::string_view text) {
    const int count = static_cast<int>(InsulationCoefficientItems().size());
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + count) return text[0] - '0';
    return std::nullopt;
}

const char* RegionName(int region) {
    const auto& keys = RegionKeys();
    return region >= 0 && region < static_cast<int>(keys.size())
               ? keys[static_cast<size_t>(region)]
               : "";
}

std::optional<TData> EditValue(NumberForm form, std::string_view utf8_text) {
    const std::string text = Utf8ToCp1251(utf8_text);
    if (PassesForm(form, text)) return FormValue(form, text);
    if (IsNumberBeginning(form, text)) return TData();
    return std::nullopt;
}

std::string EditFormProblem(NumberForm form) {
    return form == NumberForm::kInteger
               ? "not a whole number (digits 0-9 only, no sign, blank or point)"
               : "not a number (an optional sign, digits with an optional point, an optional "
                 "exponent such as e-2; no comma and no leading blank)";
}

THouseCalculator::THouseCalculator()
    : region_(RegionCoefficientItems()),
      insulation_(InsulationCoefficientItems()),
      full_(TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()))),
      suitable_(TTableRows::Create(CatalogueColumnDefinition(), std::string_view())) {
    load_.SetArgumentSource(1, [this] { return current_->area; });
    load_.SetArgumentSource(2, [this] { return current_->extra; });
    load_.SetArgumentSource(3, [this] { return current_->consumers; });
    load_.SetArgumentSource(4, [this] { return region_.SelectedValue(); });
    load_.SetArgumentSource(5, [this] { return insulation_.SelectedValue(); });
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

    TNamedValues& values = TNamedValues::Shared();
    result.power = ValueAsText(values.Read(BoilerPowerName()));
    result.volume = ValueAsText(values.Read(TankVolumeName()));

    RunBand(band_, result.power);
    result.search_values = band_.values();
    Pick(result.search_values, result.boilers);
    return true;
}

// The pick button: clear the suitable list, search each value in turn, read the list back.
void THouseCalculator::Pick(const std::vector<std::string>& values, std::vector<TBoiler>& boilers) {
    key_.clear();
    for (const std::string& v : values) {
        key_ += v;
        key_ += ',';
    }
    if (const auto it = picks_.find(key_); it != picks_.end()) {
        boilers = it->second;
        return;
    }
    suitable_.Clear();
    for (const std::string& v : values) search_.Search(v, full_, suitable_);
    boilers.clear();
    for (std::int32_t r = 0; r < suitable_.RowCount(); ++r) boilers.push_back(RowOf(suitable_, r));
    if (picks_.size() >= kPickCacheLimit) picks_.clear();
    picks_.emplace(key_, boilers);
}

TBoiler THouseCalculator::RowOf(const TTableRows& rows, std::int32_t row) const {
    TBoiler b;
    b.model = Cp1251ToUtf8(rows.Get(0, row).value_or(std::string()));
    b.power = Cp1251ToUtf8(rows.Get(1, row).value_or(std::string()));
    b.address = Cp1251ToUtf8(rows.Get(2, row).value_or(std::string()));
    return b;
}

std::vector<TBoiler> THouseCalculator::Catalogue() const {
    std::vector<TBoiler> rows;
    for (std::int32_t r = 0; r < full_.RowCount(); ++r) rows.push_back(RowOf(full_, r));
    return rows;
}

std::vector<std::string> THouseCalculator::Headers() const {
    std::vector<std::string> headers;
    for (const TTableColumn& c : full_.columns()) headers.push_back(Cp1251ToUtf8(c.header));
    return headers;
}

}  // namespace varguna
