#include "calc/search_band.h"

#include <cmath>
#include <limits>

#include "expr/conversions.h"
#include "expr/float_checks.h"

namespace varguna {

namespace {

constexpr double kUpperFactor = 1.3;
constexpr double kLowerFactor = 0.9;
constexpr double kLargestMultipliedPower = 1e300;

bool FitsInt32(double x) {
    // False for NaN and the infinities as well.
    return x >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
           x <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

void TSearchBand::Start(std::string_view powerText) {
    bool readable = true;
    try {
        power_ = TextToReal(powerText);
    } catch (const FloatError&) {
        // A number beyond the double range: no band can be formed around it.
        readable = false;
        power_ = 0.0;
    }
    // The products are formed only where they cannot overflow; far beyond that limit the upper
    // bound is out of the 32-bit range anyway.
    if (readable && std::fabs(power_) <= kLargestMultipliedPower) {
        upper_ = power_ * kUpperFactor;
        lower_ = power_ * kLowerFactor;
        upperR_ = static_cast<double>(RoundHalfEven(upper_));
        lowerR_ = static_cast<double>(RoundHalfEven(lower_));
        bounded_ = FitsInt32(upperR_);
    } else {
        upper_ = lower_ = upperR_ = lowerR_ = 0.0;
        bounded_ = false;
    }

    // An unbounded run lasts one tick, which disables the pick button.
    runLength_ = bounded_ ? static_cast<std::int32_t>(upperR_) : 1;
    remaining_ = runLength_;
    counter_ = 0;
    values_.clear();
    running_ = true;
}

std::optional<std::int32_t> TSearchBand::runLength() const {
    if (!bounded_) return std::nullopt;
    return runLength_;
}

TBandTick TSearchBand::Tick() {
    TBandTick result;
    if (!running_) {
        result.stopTimer = true;
        return result;
    }
    if (remaining_ >= 0) --remaining_;
    const std::int32_t left = remaining_;

    counter_ = counter_ >= kCounterTop ? 0 : counter_ + 1;

    if (!bounded_) {
        result.pick = TPickChange::Disable;
    } else {
        // Ur and Lr are whole numbers within the 32-bit range here, so comparing them as doubles
        // with the counter is exact.
        const double c = counter_;
        if (c <= upperR_ && c >= lowerR_) {
            values_.push_back(IntegerToText(counter_));
        } else if (c <= upperR_) {
            result.pick = TPickChange::Enable;
        } else {
            result.pick = TPickChange::Disable;
        }
    }

    if (left == 0) {
        running_ = false;
        result.stopTimer = true;
    }
    return result;
}

}  // namespace varguna
