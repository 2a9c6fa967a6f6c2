#include "calc/load_calculation.h"

#include <cmath>
#include <utility>

#include "calc/edit_check.h"
#include "calc/named_values.h"
#include "expr/conversions.h"
#include "expr/float_checks.h"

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
    for (int k = 1; k <= 5; ++k) Connect(k, {});
    parse_.SetResultHandler([this](const TData& result) { Route(result); });
    parse_.SetErrorHandler([this](const TData& error) {
        Advance();
        if (reporter_) reporter_(ValueAsInteger(error));
    });
}

// An argument without a source of its own answers "no value", which the evaluator reads as 0.
void TClassMultiElementEx_1BED868::Connect(int k, TMathParse::ArgumentSource source) {
    if (k < 1 || k > 5) return;
    if (!source) {
        source = [](const TData&) { return TData(); };
    } else if (k == kConsumersArgument) {
        source = [s = std::move(source)](const TData& last) { return CheckedConsumers(s(last)); };
    }
    parse_.SetArgumentSource(k, std::move(source));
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
    return kVolumeStep * static_cast<double>(RoundHalfEven(x / kVolumeStep));
}

}  // namespace varguna
