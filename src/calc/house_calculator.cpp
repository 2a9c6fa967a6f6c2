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
// lies below the lower bound), so the list after at most 100 ticks is the complete run's list. A
// run that never stops by itself (a power up to about 0.38 kW) has collected nothing by then.
constexpr std::int64_t kBandTicks = TSearchBand::kCounterTop;

}  // namespace

namespace {

// The region keys with their lengths, measured once: a table names a region on every row.
const std::vector<std::string_view>& RegionKeyViews() {
    static const std::vector<std::string_view> views(RegionKeys().begin(), RegionKeys().end());
    return views;
}

}  // namespace

std::optional<int> ParseRegion(std::string_view text) {
    const auto& keys = RegionKeyViews();
    const int count = static_cast<int>(keys.size());
    // The index as one digit (there are fewer than ten regions).
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + count) return text[0] - '0';
    for (int i = 0; i < count; ++i) {
        if (text == keys[static_cast<size_t>(i)]) return i;
    }
    return std::nullopt;
}

std::optional<int> ParseInsulation(std::string_view text) {
    const int count = static_cast<int>(InsulationCoefficientItems().size());
    // The index as one digit (there are fewer than ten regions).
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + count) return text[0] - '0';
    return std::nullopt;
}

const char* RegionName(int region) {
    const auto& keys = RegionKeys();
    return region >= 0 && region < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(region)]
                                                                 : "";
}

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// ReadEditValue for a text that is no number as it stands: a text that is not ASCII is converted
// and checked again, then what is still no number may be the beginning of one.
bool ReadOtherText(NumberForm form, std::string_view utf8_text, TData& value) {
    std::string converted;
    std::string_view text = utf8_text;
    if (!IsAscii(utf8_text)) {
        converted = Utf8ToCp1251(utf8_text);
        text = converted;
        if (PassesForm(form, text)) {
            value = FormValue(form, text);
            return true;
        }
    }
    if (!IsNumberBeginning(form, text)) return false;
    value = TData();
    return true;
}

}  // namespace

bool ReadEditValue(NumberForm form, std::string_view utf8_text, TData& value) {
    // A number is ASCII, which has the same bytes in both encodings, so the usual text is read
    // where it lies.
    if (!PassesForm(form, utf8_text)) return ReadOtherText(form, utf8_text, value);
    value = FormValue(form, utf8_text);
    return true;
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
      suitable_(TTableRows::Create(CatalogueColumnDefinition(), std::string_view())),
      picks_(static_cast<std::size_t>((kBandTop + 1) * (kBandTop + 1))),
      no_pick_(std::make_shared<const TPick>()) {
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
    result.power = ValueAsText(power_slot_.In(values));
    result.volume = ValueAsText(volume_slot_.In(values));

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

// The pick button: what the selection window's suitable list holds for these values.
std::shared_ptr<const TPick> THouseCalculator::Pick(TSearchBand::TRange values) {
    if (values.first > values.last) return no_pick_;
    std::shared_ptr<const TPick>& slot =
        picks_[static_cast<std::size_t>(values.first * (kBandTop + 1) + values.last)];
    if (!slot) slot = Search(values);
    return slot;
}

// The selection window's search: clear the suitable list, search each value in turn, read the
// list back.
std::shared_ptr<const TPick> THouseCalculator::Search(TSearchBand::TRange values) {
    suitable_.Clear();
    for (std::int32_t v = values.first; v <= values.last; ++v) {
        search_.Search(IntegerToText(v), full_, suitable_);
    }
    auto pick = std::make_shared<TPick>();
    for (std::int32_t r = 0; r < suitable_.RowCount(); ++r) {
        pick->boilers.push_back(RowOf(suitable_, r));
        if (!pick->models.empty()) pick->models += "; ";
        pick->models += pick->boilers.back().model;
    }
    return pick;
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
