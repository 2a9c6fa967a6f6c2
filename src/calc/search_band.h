// The search band around a shown boiler power: the whole numbers of kilowatts from 0.9 to 1.3
// times the power (each bound rounded, halves to even), collected one per timer tick into the
// search value list that the pick button hands to the selection window. A pure state machine:
// the results panel calls Start() for every power text it shows and Tick() for every tick of its
// 10 ms timer, and applies what the tick says to the pick button and the timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varguna {

// What a tick does to the pick button.
enum class TPickChange { Unchanged, Enable, Disable };

struct TBandTick {
    TPickChange pick = TPickChange::Unchanged;
    bool stop_timer = false;  // the run is over; the band timer must stop
};

class TSearchBand {
  public:
    // The counter runs 1, 2, ..., kCounterTop, 0, 1, ... .
    static constexpr std::int32_t kCounterTop = 100;
    // The band's bounds as parts of the power.
    static constexpr double kLowerFactor = 0.9;
    static constexpr double kUpperFactor = 1.3;

    // Starts (or restarts) a band run for the power box's text: new bounds, counter 0, an empty
    // list, the remaining ticks reset to the run length. A text that does not read as a number
    // within range, or an upper bound beyond the 32-bit range, gives an unbounded run: its first
    // tick disables the pick button, collects nothing and ends the run.
    void Start(std::string_view power_text);

    // One tick of the band timer. A tick while no run is going changes nothing and asks for the
    // timer to stop.
    TBandTick Tick();

    // True from Start() until the tick that ends the run; runs with a run length of 0 or less
    // never end by themselves.
    bool running() const { return running_; }
    // False when the power or its upper bound is beyond the 32-bit range (or unreadable).
    bool bounded() const { return bounded_; }

    // The bounds of the last start. An unreadable text, or a power beyond 1e300, leaves them 0.
    double power() const { return power_; }          // P
    double upper() const { return upper_; }          // U = P * 1.3
    double lower() const { return lower_; }          // L = P * 0.9
    double upperRounded() const { return upper_r_; }  // Ur
    double lowerRounded() const { return lower_r_; }  // Lr
    // N = Ur as a 32-bit integer; empty for an unbounded run.
    std::optional<std::int32_t> runLength() const;
    // Ticks the run still has; negative means unlimited.
    std::int32_t remainingTicks() const { return remaining_; }
    std::int32_t counter() const { return counter_; }
    // The values collected so far, each a decimal integer text.
    const std::vector<std::string>& values() const { return values_; }

    // The values the run begun by the last Start() holds after `ticks` ticks (or after its last
    // tick, when it stops sooner), worked out without ticking: the counter shows 1..100 on the
    // first 100 ticks and 0..100 on every 101 ticks after them, and each count within the
    // rounded bounds is collected. Endless runs keep collecting on every wrap; an unbounded run
    // collects nothing. `out` is replaced (its strings are reused).
    void ValuesAfter(std::int64_t ticks, std::vector<std::string>& out) const;
    // The same values, for at most kCounterTop ticks, where they are always one run of whole
    // numbers: first..last, empty when first > last. No texts are made.
    struct TRange {
        std::int32_t first = 1;
        std::int32_t last = 0;
    };
    TRange RangeAfter(std::int64_t ticks) const;
    // RangeAfter(kCounterTop) of the run Start(RealToText(shown)) begins, worked out from `shown`
    // without making or reading the text, where that is sure: the text reads back within 1e-13 of
    // `shown` (it is `shown` to 15 digits), so unless a bound of `shown` lies within reach of a
    // half, the text's bounds round as `shown`'s do. False there, and for a power beyond
    // 1e-6..1e9 either way: the text then decides.
    static bool CompleteRangeOf(double shown, TRange& range);

  private:
    // RangeAfter for a bounded run with these rounded bounds, after `ticks` ticks (at most
    // kCounterTop).
    static TRange BoundedRange(double lower_rounded, double upper_rounded, std::int64_t ticks);
    // The ticks the run has taken after `ticks` ticks: it stops after its run length, if it has
    // one.
    std::int64_t TicksDone(std::int64_t ticks) const;

    double power_ = 0.0;
    double upper_ = 0.0;
    double lower_ = 0.0;
    double upper_r_ = 0.0;
    double lower_r_ = 0.0;
    std::int32_t run_length_ = 0;
    std::int32_t remaining_ = 0;
    std::int32_t counter_ = 0;
    bool bounded_ = true;
    bool running_ = false;
    std::vector<std::string> values_;
};

}  // namespace varguna
