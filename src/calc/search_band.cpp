#include "calc/search_band.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/conversions.h"
#include "expr/rounding.h"

namespace varguna {

namespace {

constexpr double kLargestMultipliedPower = 1e300;

bool FitsInt32(double x) {
    // False for NaN and the infinities as well.
    return x >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
           x <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

void TSearchBand::Start(std::string_view power_text) {
    bool readable = true;
    try {
        power_ = TextToReal(power_text);
    } catch (const TFloatError&) {
        // A number beyond the double range: no band can be formed around it.
        readable = false;
        power_ = 0.0;
    }
    // The products are formed only where they cannot overflow; far beyond that limit the upper
    // bound is out of the 32-bit range anyway.
    if (readable && std::fabs(power_) <= kLargestMultipliedPower) {
        upper_ = power_ * TSearchBand::kUpperFactor;
        lower_ = power_ * TSearchBand::kLowerFactor;
        upper_r_ = static_cast<double>(RoundHalfEven(upper_));
        lower_r_ = static_cast<double>(RoundHalfEven(lower_));
        bounded_ = FitsInt32(upper_r_);
    } else {
        upper_ = lower_ = upper_r_ = lower_r_ = 0.0;
        bounded_ = false;
    }

    // An unbounded run lasts one tick, which disables the pick button.
    run_length_ = bounded_ ? static_cast<std::int32_t>(upper_r_) : 1;
    remaining_ = run_length_;
    counter_ = 0;
    values_.clear();
    running_ = true;
}

void TSearchBand::ValuesAfter(std::int64_t ticks, std::vector<std::string>& out) const {
    std::size_t count = 0;
    // Counts from 0 to 100 as decimal texts, written into the strings `out` already has.
    auto collect = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t v = from; v <= to; ++v) {
            if (count == out.size()) out.emplace_back();
            std::string& text = out[count++];
            text.clear();
            AppendDecimal(text, static_cast<std::uint64_t>(v));
        }
    };
    // Ticks 1..100: the counter shows 1..100 once each.
    const TRange first = RangeAfter(ticks);
    collect(first.first, first.last);
    const std::int64_t done = TicksDone(ticks);
    if (bounded_ && done > kCounterTop) {
        // Then 0..100 on every further 101 ticks, the last round cut short. Within the 32-bit
        // range here (the lower bound lies nearer 0 than the upper one).
        const auto low = std::max<std::int64_t>(static_cast<std::int64_t>(lower_r_), 0);
        const auto high = std::min<std::int64_t>(static_cast<std::int64_t>(upper_r_), kCounterTop);
        if (low <= high) {
            const std::int64_t rest = done - kCounterTop;
            const std::int64_t round = kCounterTop + 1;
            for (std::int64_t r = 0; r < rest / round; ++r) collect(low, high);
            collect(low, std::min<std::int64_t>(high, rest % round - 1));
        }
    }
    out.resize(count);
}

TSearchBand::TRange TSearchBand::RangeAfter(std::int64_t ticks) const {
    if (!bounded_) return {};
    return BoundedRange(lower_r_, upper_r_, std::min<std::int64_t>(ticks, kCounterTop));
}

TSearchBand::TRange TSearchBand::BoundedRange(double lower_rounded, double upper_rounded,
                                              std::int64_t ticks) {
    TRange range;
    // The run stops after its run length, Ur, if that is above 0.
    const auto run_length = static_cast<std::int32_t>(upper_rounded);
    const std::int64_t done = run_length > 0 ? std::min<std::int64_t>(ticks, run_length) : ticks;
    if (done > 0) {
        const auto low = std::max<std::int64_t>(static_cast<std::int64_t>(lower_rounded), 1);
        const auto high = std::min<std::int64_t>(static_cast<std::int64_t>(upper_rounded), done);
        if (low <= high) {
            range.first = static_cast<std::int32_t>(low);
            range.last = static_cast<std::int32_t>(high);
        }
    }
    return range;
}

bool TSearchBand::CompleteRangeOf(double shown, TRange& range) {
    // Within this range the text has at most 21 decimals and reads back within about 1e-14 of
    // `shown`; a bound is trusted only 1e-10 of itself away from a half, far beyond that.
    constexpr double kSmallest = 1e-6;
    constexpr double kLargest = 1e9;  // its upper bound is well within the 32-bit range
    constexpr double kReach = 1e-10;
    if (!(std::fabs(shown) >= kSmallest && std::fabs(shown) <= kLargest)) return false;
    const double upper = shown * kUpperFactor;
    const double lower = shown * kLowerFactor;
    const double upper_r = RoundHalfEven(upper);
    const double lower_r = RoundHalfEven(lower);
    // How far each bound lies from the half its rounding turns at (the differences are exact).
    if (0.5 - std::fabs(upper - upper_r) <= kReach * std::fabs(upper) ||
        0.5 - std::fabs(lower - lower_r) <= kReach * std::fabs(lower)) {
        return false;
    }
    range = BoundedRange(lower_r, upper_r, kCounterTop);
    return true;
}

// A run with a run length of 0 or less never stops by itself.
std::int64_t TSearchBand::TicksDone(std::int64_t ticks) const {
    return run_length_ > 0 ? std::min<std::int64_t>(ticks, run_length_) : ticks;
}

std::optional<std::int32_t> TSearchBand::runLength() const {
    if (!bounded_) return std::nullopt;
    return run_length_;
}

TBandTick TSearchBand::Tick() {
    TBandTick result;
    if (!running_) {
        result.stop_timer = true;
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
        if (c <= upper_r_ && c >= lower_r_) {
            values_.push_back(IntegerToText(counter_));
        } else if (c <= upper_r_) {
            result.pick = TPickChange::Enable;
        } else {
            result.pick = TPickChange::Disable;
        }
    }

    if (left == 0) {
        running_ = false;
        result.stop_timer = true;
    }
    return result;
}

}  // namespace varguna
