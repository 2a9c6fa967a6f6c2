// The load calculation: boiler power and tank volume from the five inputs, through the formula
// evaluator, into the named values "мощность котла" and "объем бойлера" of the store its
// calculation context hands it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "calc/named_values.h"
#include "expr/t_data.h"
#include "expr/t_math_parse.h"

namespace varguna {

class TLoadCalculation {
  public:
    // Argument sources, read while a calculation runs: %1 area, %2 extra power, %3 consumers,
    // %4 region coefficient, %5 insulation coefficient. No source, or no value, counts as 0.
    using TArgumentSource = std::function<TData()>;
    // Told about a failed calculation: 0 syntax error, 1 calculation error.
    using TErrorReporter = std::function<void(int kind)>;

    static constexpr const char* kPowerFormula = "%5*%4*%1 + 1*%2";
    // The tank's litres for each permanent hot-water consumer: the volume formula's factor.
    static constexpr std::string_view kLitresPerConsumer = "50";
    // The volume formula, "%3*" and the litres per consumer.
    static const std::string& VolumeFormulaText();

    // Sets the power formula. The results go nowhere until a store is handed over.
    TLoadCalculation();
    TLoadCalculation(const TLoadCalculation&) = delete;
    TLoadCalculation& operator=(const TLoadCalculation&) = delete;

    // k = 1..5. The source goes straight into the evaluator, wrapped once, so that a read costs
    // one call; an empty TArgumentSource disconnects argument k.
    template <class Source, std::enable_if_t<std::is_invocable_r_v<TData, Source&>, int> = 0>
    void SetArgumentSource(int k, Source source) {
        if constexpr (std::is_same_v<Source, TArgumentSource>) {
            if (!source) {
                Connect(k, {});
                return;
            }
        }
        // The consumers' check is folded into the same wrapper, so that it too costs no second
        // call.
        Connect(k, [s = std::move(source), checked = k == kConsumersArgument](
                       const TData&) mutable -> TData {
            return checked ? CheckedConsumers(s()) : s();
        });
    }
    void SetErrorReporter(TErrorReporter reporter);
    // Where the two results go: the calculation context's store, which outlives this. Creates
    // both slots there (without a value).
    void SetNamedValues(TNamedValues& store);

    // Calculates the power, then the volume; each result goes through the result selector, each
    // failure to the error reporter. Returns when both are done.
    void Run();

    // The results as the store holds them after the last run (no value before the first), and
    // the store itself; SetNamedValues comes first.
    const TData& power() { return power_slot_.In(*store_); }
    const TData& volume() { return volume_slot_.In(*store_); }
    TNamedValues& namedValues() { return *store_; }

    // The result selector: 0 or 1; 0 again after every run.
    int selector() const { return selector_; }
    const std::string& formula() const { return parse_.Formula(); }

    // d * round(x / d) with d = 1.0, a half going to the even neighbour.
    static double RoundVolume(double x);

  private:
    static constexpr int kConsumersArgument = 3;
    // The consumers are a whole number of people. The edit hands over a whole number too large
    // for a signed 32-bit integer as its text; reading it is a calculation error, not a wrapped
    // count.
    static TData CheckedConsumers(TData value);
    // Connects a wrapped source as it is, an empty one as "no value".
    void Connect(int k, TMathParse::TArgumentSource source);
    void Calculate(const TData& formula);
    void Advance();
    void Route(const TData& result);

    TMathParse parse_;
    // Where the two results go.
    TNamedValues* store_ = nullptr;
    TNamedValues::TSlotRef power_slot_{BoilerPowerName()};
    TNamedValues::TSlotRef volume_slot_{TankVolumeName()};
    TErrorReporter reporter_;
    int selector_ = 0;
};

}  // namespace varguna
