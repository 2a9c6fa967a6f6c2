#include "calc/load_calculation.h"

#include <cfenv>
#include <cmath>
#include <utility>

#include "calc/edit_check.h"
#include "calc/named_values.h"
#include "expr/conversions.h"

namespace varguna {

namespace {

constexpr double kVolumeStep = 1.0;
constexpr int kConsumersArgument = 3;

// The consumers are a whole number of people. The edit hands over a whole number too large for a
// signed 32-bit integer as its text; reading it is a calculation error, not a wrapped count.
TData CheckedConsumers(TData value) {
    if (value.kind() == TDataKind::String && PassesIntegerForm(value.text()) &&
        !FitsInteger32(value.text())) {
        throw OverflowError();
    }
    return value;
}

}  // namespace

TClassMultiElementEx_1BED868::TClassMultiElementEx_1BED868() {
    TNamedValues::Shared().Touch(BoilerPowerName());
    TNamedValues::Shared().Touch(TankVolumeName());

    parse_.SetArgumentCount(5);
    parse_.SetResultKind(1);
    parse_.SetDefault(0.0);
    parse_.SetAngleUnit(TMathParse::AngleUnit::Radians);
    parse_.SetFormula(TData::String(kPowerFormula));
    for (int k = 1; k <= 5; ++k) {
        parse_.SetArgumentSource(k, [this, k](const TData&) {
            const ArgumentSource& source = sources_[static_cast<size_t>(k - 1)];
            TData value = source ? source() : TData();
            return k == kConsumersArgument ? CheckedConsumers(std::move(value)) : value;
        });
    }
    parse_.SetResultHandler([this](const TData& result) { Route(result); });
    parse_.SetErrorHandler([this](const TData& error) {
        Advance();
        if (reporter_) reporter_(ValueAsInteger(error));
    });
}

void TClassMultiElementEx_1BED868::SetArgumentSource(int k, ArgumentSource source) {
    if (k >= 1 && k <= 5) sources_[static_cast<size_t>(k - 1)] = std::move(source);
}

void TClassMultiElementEx_1BED868::SetErrorReporter(ErrorReporter reporter) {
    reporter_ = std::move(reporter);
}

void TClassMultiElementEx_1BED868::Run() {
    Calculate(kPowerFormula);
    Calculate(kVolumeFormula);
}

void TClassMultiElementEx_1BED868::Calculate(const char* formula) {
    parse_.SetFormula(TData::String(formula));
    parse_.Calculate();
}

// Every answer of the evaluator moves the selector, a failure included, so that the power always
// lands with the selector at 1 and the volume with it at 0.
void TClassMultiElementEx_1BED868::Advance() {
    selector_ = selector_ + 1 > 1 ? 0 : selector_ + 1;
}

void TClassMultiElementEx_1BED868::Route(const TData& result) {
    Advance();
    if (selector_ == 1) {
        TNamedValues::Shared().Write(BoilerPowerName(), result);
    } else {
        TNamedValues::Shared().Write(TankVolumeName(),
                                     TData::Real(RoundVolume(ValueAsReal(result))));
    }
}

double TClassMultiElementEx_1BED868::RoundVolume(double x) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = kVolumeStep * std::nearbyint(x / kVolumeStep);
    std::fesetround(mode);
    return rounded;
}

}  // namespace varguna
