#include "calc/search_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "expr/conversions.h"

namespace varguna {
namespace {

// Ticks an endless run is watched for: three wraps of the counter.
constexpr int kWatchedTicks = 303;

// What a run did, tick by tick.
struct TRunTrace {
    // Pick changes as runs of equal letters: "E6 U4" is six ticks enabling, then four leaving
    // the button as it is ("D" disables).
    std::string picks;
    int stopped_after = 0;  // the tick that stopped the timer; 0 if it still runs
};

char Letter(TPickChange change) {
    switch (change) {
        case TPickChange::Enable:
            return 'E';
        case TPickChange::Disable:
            return 'D';
        case TPickChange::Unchanged:
            break;
    }
    return 'U';
}

TRunTrace TickRun(TSearchBand& band, int max_ticks) {
    TRunTrace trace;
    char last = 0;
    int count = 0;
    auto flush = [&] {
        if (count == 0) return;
        if (!trace.picks.empty()) trace.picks += ' ';
        trace.picks += last + std::to_string(count);
    };
    for (int tick = 1; tick <= max_ticks; ++tick) {
        const TBandTick result = band.Tick();
        const char letter = Letter(result.pick);
        if (letter != last) {
            flush();
            last = letter;
            count = 0;
        }
        ++count;
        if (result.stop_timer) {
            trace.stopped_after = tick;
            break;
        }
    }
    flush();
    return trace;
}

std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    for (int v = from; v <= to; ++v) out.push_back(std::to_string(v));
    return out;
}

struct TBandCase {
    const char* text;
    std::optional<std::int32_t> run_length;  // N; empty for an unbounded run
    double lower_rounded;                    // Lr (bounded runs)
    const char* picks;
    int stopped_after;  // 0: still running after kWatchedTicks
    std::vector<std::string> values;
};

void PrintTo(const TBandCase& c, std::ostream* os) {
    *os << "power text \"" << c.text << '"';
}

class TSearchBandRun : public ::testing::TestWithParam<TBandCase> {};

TEST_P(TSearchBandRun, CollectsTheBandAndDrivesThePickButton) {
    const TBandCase& c = GetParam();
    TSearchBand band;
    band.Start(c.text);
    ASSERT_TRUE(band.running());
    EXPECT_EQ(band.runLength(), c.run_length);
    if (c.run_length) {
        EXPECT_EQ(band.lowerRounded(), c.lower_rounded);
    }
    EXPECT_EQ(band.counter(), 0);
    EXPECT_TRUE(band.values().empty());

    const TRunTrace trace = TickRun(band, kWatchedTicks);
    EXPECT_EQ(trace.picks, c.picks);
    EXPECT_EQ(trace.stopped_after, c.stopped_after);
    EXPECT_EQ(band.running(), c.stopped_after == 0);
    EXPECT_EQ(band.values(), c.values);
}

const std::vector<std::string> kZeroPerWrap = {"0", "0", "0"};

INSTANTIATE_TEST_SUITE_P(
    Table, TSearchBandRun,
    ::testing::Values(
        // The default inputs, central region, insulation line 1: U = 10.14, L = 7.02.
        TBandCase{"7.8", 10, 7, "E6 U4", 10, Range(7, 10)},
        // Both bounds are ties: U = 32.5 -> 32, L = 22.5 -> 22.
        TBandCase{"25", 32, 22, "E21 U11", 32, Range(22, 32)},
        // U = 6.5 -> 6, L = 4.5 -> 4.
        TBandCase{"5", 6, 4, "E3 U3", 6, Range(4, 6)},
        // The insulation line 3 result: U = 29.0004, L = 20.0772.
        TBandCase{"22.308", 29, 20, "E19 U10", 29, Range(20, 29)},
        // Lr <= 1: the run never touches the button.
        TBandCase{"0.5", 1, 0, "U1", 1, {"1"}}, TBandCase{"1.5", 2, 1, "U2", 2, Range(1, 2)},
        TBandCase{"1.7", 2, 2, "E1 U1", 2, {"2"}},
        TBandCase{"77", 100, 69, "E68 U32", 100, Range(69, 100)},
        // N > 100: the counter wraps to 0 at tick 101 and only enables from then on.
        TBandCase{"100", 130, 90, "E89 U11 E30", 130, Range(90, 100)},
        TBandCase{"111.6", 145, 100, "E99 U1 E45", 145, {"100"}},
        // Lr = 101: nothing can be collected.
        TBandCase{"111.67", 145, 101, "E145", 145, {}},
        // N = 0: endless; every counter above 0 disables, every wrap to 0 appends "0".
        TBandCase{"0", 0, 0, "D100 U1 D100 U1 D100 U1", 0, kZeroPerWrap},
        TBandCase{"", 0, 0, "D100 U1 D100 U1 D100 U1", 0, kZeroPerWrap},
        TBandCase{"-0.38", 0, 0, "D100 U1 D100 U1 D100 U1", 0, kZeroPerWrap},
        // N < 0: endless, nothing collected, every tick disables.
        TBandCase{"-0.4", -1, 0, "D303", 0, {}}, TBandCase{"-50", -65, -45, "D303", 0, {}},
        // The largest run length that fits in 32 bits: U = 2147483647.4.
        TBandCase{"1651910498", 2147483647, 1486719448, "E303", 0, {}},
        TBandCase{"-1651910498", -2147483647, -1486719448, "D303", 0, {}},
        // Beyond the 32-bit range, or beyond the double range while reading: one tick that
        // disables the button and ends the run, nothing collected.
        TBandCase{"1651910499", std::nullopt, 0, "D1", 1, {}},
        TBandCase{"-1651910499", std::nullopt, 0, "D1", 1, {}},
        TBandCase{"1.7e308", std::nullopt, 0, "D1", 1, {}},
        TBandCase{"1e400", std::nullopt, 0, "D1", 1, {}},
        TBandCase{"-1e400", std::nullopt, 0, "D1", 1, {}}));

TEST(SearchBand, WorkedExampleTickByTick) {
    TSearchBand band;
    band.Start("7.8");
    EXPECT_DOUBLE_EQ(band.upper(), 10.14);
    EXPECT_DOUBLE_EQ(band.lower(), 7.02);
    EXPECT_EQ(band.remainingTicks(), 10);

    for (int tick = 1; tick <= 6; ++tick) {
        const TBandTick t = band.Tick();
        EXPECT_EQ(t.pick, TPickChange::Enable) << "tick " << tick;
        EXPECT_FALSE(t.stop_timer);
        EXPECT_EQ(band.counter(), tick);
        EXPECT_TRUE(band.values().empty());
    }
    for (int tick = 7; tick <= 10; ++tick) {
        const TBandTick t = band.Tick();
        EXPECT_EQ(t.pick, TPickChange::Unchanged);
        EXPECT_EQ(t.stop_timer, tick == 10);
        ASSERT_EQ(band.values().size(), static_cast<size_t>(tick - 6));
        EXPECT_EQ(band.values().back(), std::to_string(tick));
    }
    EXPECT_EQ(band.remainingTicks(), 0);
    EXPECT_FALSE(band.running());

    // A tick that still arrives after the stop changes nothing.
    const TBandTick late = band.Tick();
    EXPECT_EQ(late.pick, TPickChange::Unchanged);
    EXPECT_TRUE(late.stop_timer);
    EXPECT_EQ(band.counter(), 10);
    EXPECT_EQ(band.values(), Range(7, 10));
}

TEST(SearchBand, EndlessRunKeepsUnlimitedTicks) {
    TSearchBand band;
    band.Start("0");
    EXPECT_EQ(band.remainingTicks(), 0);
    band.Tick();
    EXPECT_EQ(band.remainingTicks(), -1);
    TickRun(band, 1000);
    EXPECT_EQ(band.remainingTicks(), -1);
    EXPECT_TRUE(band.running());
    EXPECT_EQ(band.values().size(), 9u);  // wraps at ticks 101, 202, ..., 909
}

TEST(SearchBand, RestartDuringARunResetsCounterListAndTicks) {
    TSearchBand band;
    band.Start("100");
    TickRun(band, 95);
    ASSERT_EQ(band.values(), Range(90, 95));
    ASSERT_EQ(band.counter(), 95);

    band.Start("7.8");
    EXPECT_TRUE(band.running());
    EXPECT_EQ(band.counter(), 0);
    EXPECT_TRUE(band.values().empty());
    EXPECT_EQ(band.remainingTicks(), 10);
    const TRunTrace trace = TickRun(band, kWatchedTicks);
    EXPECT_EQ(trace.picks, "E6 U4");
    EXPECT_EQ(trace.stopped_after, 10);
    EXPECT_EQ(band.values(), Range(7, 10));

    // The same text again, after the run ended, starts it all over.
    band.Start("7.8");
    EXPECT_TRUE(band.running());
    EXPECT_TRUE(band.values().empty());
    EXPECT_EQ(TickRun(band, kWatchedTicks).stopped_after, 10);
    EXPECT_EQ(band.values(), Range(7, 10));

    // An endless run is replaced by the next start.
    band.Start("0");
    TickRun(band, 150);
    band.Start("5");
    EXPECT_TRUE(band.values().empty());
    EXPECT_EQ(TickRun(band, kWatchedTicks).stopped_after, 6);
    EXPECT_EQ(band.values(), Range(4, 6));
}

// The values worked out without ticking equal the ticked ones: for every whole power from 0 to
// 2000 kW (runs that cross the counter's wrap among them) after the whole run and after the 100
// ticks the command-line companion looks at, and for the edge powers of the table above after
// every tick count up to 1000 (endless runs collecting on each wrap among them). Up to 100
// ticks, the run of whole numbers worked out equals them as well.
TEST(SearchBand, ValuesWorkedOutEqualTheTickedOnes) {
    auto check = [](const std::string& text, const std::vector<std::int64_t>& at, bool to_the_end) {
        TSearchBand ticked;
        TSearchBand computed;
        ticked.Start(text);
        computed.Start(text);
        std::vector<std::string> values = {"stale"};
        std::int64_t tick = 0;
        for (const std::int64_t t : at) {
            while (tick < t && ticked.running()) {
                ticked.Tick();
                ++tick;
            }
            computed.ValuesAfter(t, values);
            ASSERT_EQ(values, ticked.values()) << "power " << text << " after " << t << " ticks";
            // Within the first hundred ticks the values are one run, also worked out as such.
            if (t <= TSearchBand::kCounterTop) {
                const TSearchBand::TRange range = computed.RangeAfter(t);
                ASSERT_EQ(Range(range.first, range.last), ticked.values())
                    << "power " << text << " after " << t << " ticks, as a run";
            }
        }
        if (!to_the_end) return;
        while (ticked.running()) {
            ticked.Tick();
            ++tick;
        }
        computed.ValuesAfter(tick, values);
        ASSERT_EQ(values, ticked.values()) << "power " << text << " at its end, tick " << tick;
        computed.ValuesAfter(tick + 1000, values);
        ASSERT_EQ(values, ticked.values()) << "power " << text << " long after its end";
    };
    for (int power = 0; power <= 2000; ++power) {
        // 0 kW is an endless run: it is watched among the edge powers.
        check(std::to_string(power), {0, 1, 100}, power > 0);
    }
    std::vector<std::int64_t> every;
    for (std::int64_t t = 0; t <= 1000; ++t) every.push_back(t);
    for (const char* text :
         {"7.8",        "25",          "5",       "22.308", "0.5",        "1.5",
          "1.7",        "77",          "100",     "111.6",  "111.67",     "0",
          "",           "-0.38",       "-0.4",    "-50",    "1651910498", "-1651910498",
          "1651910499", "-1651910499", "1.7e308", "1e400",  "-1e400",     "0.3846",
          "0.3847",     "77.7",        "78",      "7,8",    "abc"}) {
        check(text, every, false);
    }
}

// The complete run's values worked out from the shown value equal those of the run its text
// begins, wherever they are given: for the edge powers, for bounds exactly on a half (5 kW: 4.5)
// and a hair either side of one, and for a sweep of powers. Where a bound lies on a half, or the
// power is out of the range trusted, the text must decide.
TEST(SearchBand, CompleteRangeOfTheShownValueIsTheTextsRange) {
    std::vector<double> powers = {7.8,  25.0, 22.308, 0.5, 1.5,   1.7, 77.0,  100.0, 111.6, 0.3846,
                                  0.3847, 77.7, 78.0, -50.0, -0.4, 1e9, -1e9, 1e-6, 8.595, 1651.9};
    // Powers whose bound lies on a half (n + 0.5) / factor, and the doubles around them.
    for (const double factor : {TSearchBand::kLowerFactor, TSearchBand::kUpperFactor}) {
        for (int n = 0; n <= 2000; n += 7) {
            const double power = (n + 0.5) / factor;
            double around = power;
            for (int i = 0; i < 3; ++i) around = std::nextafter(around, 0.0);
            for (int i = 0; i < 7; ++i, around = std::nextafter(around, 1e300)) {
                powers.push_back(around);
            }
        }
    }
    std::uint64_t state = 11;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        powers.push_back(static_cast<double>(state >> 11) * 0x1p-53 * 2500.0);
    }
    int given = 0;
    for (const double power : powers) {
        TSearchBand::TRange sure;
        if (!TSearchBand::CompleteRangeOf(power, sure)) continue;
        ++given;
        TSearchBand band;
        band.Start(RealToText(power));
        const TSearchBand::TRange range = band.RangeAfter(TSearchBand::kCounterTop);
        ASSERT_EQ(Range(sure.first, sure.last), Range(range.first, range.last))
            << "power " << std::hexfloat << power;
    }
    EXPECT_GT(given, 20000);
    // On a half the text decides; so it does out of the range.
    TSearchBand::TRange range;
    EXPECT_FALSE(TSearchBand::CompleteRangeOf(5.0, range));  // lower bound 4.5
    EXPECT_FALSE(TSearchBand::CompleteRangeOf(0.0, range));
    EXPECT_FALSE(TSearchBand::CompleteRangeOf(2e9, range));
    EXPECT_FALSE(TSearchBand::CompleteRangeOf(std::numeric_limits<double>::quiet_NaN(), range));
}

TEST(SearchBand, TextIsReadLeniently) {
    // The power box only ever shows number texts, but any text is read without failing.
    TSearchBand band;
    band.Start("7,8");                 // the comma is skipped: 78
    EXPECT_EQ(band.runLength(), 101);  // 78 * 1.3 = 101.4
    band.Start("abc");
    EXPECT_EQ(band.power(), 0.0);
    EXPECT_EQ(band.runLength(), 0);
}

}  // namespace
}  // namespace varguna
