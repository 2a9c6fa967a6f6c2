#include "calc/load_calculation.h"

#include <cmath>
#include <utility>

#include "calc/edit_check.h"
#include "calc/named_values.h"
#include "expr/conversions.h"
#include "expr/rounding.h"

namespace varguna {

namespace {

constexpr double kVolumeStep = 1.0;

// The two formulas as the values handed to the evaluator, made once.
const TData& PowerFormula() {
    static const TData kFormula = TData::String(TLoadCalculation::kPowerFormula);
    return kFormula;
}
const TData& VolumeFormula() {
    static const TData kFormula = TData::String(TLoadCalculation::VolumeFormulaText());
    return kFormula;
}

}  // namespace

const std::string& TLoadCalculation::VolumeFormulaText() {
    static const std::string kText = "%3*" + std::string(kLitresPerConsumer);
    return kText;
}

TData TLoadCalculation::CheckedConsumers(TData value) {
    if (value.kind() == TDataKind::String && PassesIntegerForm(value.text()) &&
        !FitsInteger32(value.text())) {
        throw TOverflowError();
    }
    return value;
}

TLoadCalculation::TLoadCalculation() {
    parse_.SetArgumentCount(5);
    parse_.SetResultKind(1);
    parse_.SetDefault(0.0);
    parse_.SetAngleUnit(TMathParse::TAngleUnit::Radians);
    parse_.SetFormula(PowerFormula());
    for (int k = 1; k <= 5; ++k) Connect(k, {});
    parse_.SetResultHandler([this](const TData& result) { Route(result); });
    parse_.SetErrorHandler([this](const TData& error) {
        Advance();
        if (reporter_) reporter_(ValueAsInteger(error));
    });
}

// An argument without a source of its own answers "no value", which the evaluator reads as 0.
void TLoadCalculation::Connect(int k, TMathParse::TArgumentSource source) {
    if (k < 1 || k > 5) return;
    if (!source) source = [](const TData&) { return TData(); };
    parse_.SetArgumentSource(k, std::move(source));
}

void TLoadCalculation::SetErrorReporter(TErrorReporter reporter) {
    reporter_ = std::move(reporter);
}

void TLoadCalculation::SetNamedValues(TNamedValues& store) {
    store_ = &store;
    power_slot_.Forget();
    volume_slot_.Forget();
    power_slot_.In(store);
    volume_slot_.In(store);
}

void TLoadCalculation::Run() {
    Calculate(PowerFormula());
    Calculate(VolumeFormula());
}

void TLoadCalculation::Calculate(const TData& formula) {
    parse_.SetFormula(formula);
    parse_.Calculate();
}

// Every answer of the evaluator moves the selector, a failure included, so that the power always
// lands with the selector at 1 and the volume with it at 0.
void TLoadCalculation::Advance() {
    selector_ = selector_ + 1 > 1 ? 0 : selector_ + 1;
}

void TLoadCalculation::Route(const TData& result) {
    Advance();
    if (store_ == nullptr) return;
    if (selector_ == 1) {
        power_slot_.In(*store_) = result;
    } else {
        volume_slot_.In(*store_) = TData::Real(RoundVolume(ValueAsReal(result)));
    }
}

double TLoadCalculation::RoundVolume(double x) {
    return kVolumeStep * static_cast<double>(RoundHalfEven(x / kVolumeStep));
}

}  // namespace varguna
