// The cost of each extended-precision operation, the x86 hardware against the software
// implementation, on operands that keep every result finite and nonzero. Each iteration runs the
// operation over a small ring of values so that the compiler cannot fold it away.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "expr/extended.h"

namespace {

using varguna::TExtendedBits;

constexpr std::size_t kRing = 64;

// Operands from 0.5 to 2 with full significands, both signs.
template <class T>
std::array<T, kRing> Operands() {
    std::array<T, kRing> values{};
    std::uint64_t state = 0x243F6A8885A308D3u;
    for (std::size_t i = 0; i < kRing; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint16_t sign = (state >> 7) & 1 ? 0x8000 : 0;
        // The exponent field is 16382 or 16383, and bit 63 of the significand is always set. For
        // example, a significand in [1, 2) with exponent 16382 gives an operand in [0.5, 1), and
        // with 16383 gives one in [1, 2).
        const auto exponent = static_cast<std::uint16_t>(16382 + (state >> 3) % 2);
        values[i] = T::FromBits(TExtendedBits{static_cast<std::uint16_t>(sign | exponent),
                                              state | std::uint64_t{1} << 63});
    }
    return values;
}

template <class T, class Op>
void Run(benchmark::State& state, Op op) {
    const auto values = Operands<T>();
    std::size_t i = 0;
    for (auto _ : state) {
        // Each iteration pairs neighbouring ring entries, wrapping from entry 63 back to entry 0.
        auto r = op(values[i % kRing], values[(i + 1) % kRing]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

template <class T>
void BmAdd(benchmark::State& s) { Run<T>(s, [](T a, T b) { return a + b; }); }
template <class T>
void BmSubtract(benchmark::State& s) { Run<T>(s, [](T a, T b) { return a - b; }); }
template <class T>
void BmMultiply(benchmark::State& s) { Run<T>(s, [](T a, T b) { return a * b; }); }
template <class T>
void BmDivide(benchmark::State& s) { Run<T>(s, [](T a, T b) { return a / b; }); }
// Abs keeps the root off the negative operands.
template <class T>
void BmSqrt(benchmark::State& s) { Run<T>(s, [](T a, T) { return Sqrt(Abs(a)); }); }
template <class T>
void BmLess(benchmark::State& s) { Run<T>(s, [](T a, T b) { return a < b; }); }
template <class T>
void BmToDouble(benchmark::State& s) { Run<T>(s, [](T a, T) { return a.ToDouble(); }); }
template <class T>
void BmFromDouble(benchmark::State& s) {
    // Shifting by 11 leaves 53 bits with the top one set. That is an integer in [2^52, 2^53),
    // which a double holds exactly.
    Run<T>(s, [](T a, T) { return T(static_cast<double>(a.Bits().significand >> 11)); });
}
template <class T>
void BmRoundHalfEven(benchmark::State& s) {
    // With operands from 0.5 to 2, the product's magnitude lies between 5e8 and 2e9, well within
    // int64.
    Run<T>(s, [](T a, T) { return (a * 1e9).ToInt64HalfEven(); });
}
template <class T>
void BmPowerOfTen(benchmark::State& s) {
    // The exponent comes from the operand's bits and runs from 0 to 399.
    Run<T>(s, [](T a, T) { return T::PowerOfTen(a.Bits().significand % 400); });
}

// The software type is always registered. The hardware type is registered only when
// VARGUNA_HARD_EXTENDED is defined. VARGUNA_HARD is expanded where VARGUNA_BOTH is used, so
// defining it below is fine.
#define VARGUNA_BOTH(name)                                  \
    BENCHMARK_TEMPLATE(name, varguna::TSoftExtended);       \
    VARGUNA_HARD(name)

#ifdef VARGUNA_HARD_EXTENDED
#define VARGUNA_HARD(name) BENCHMARK_TEMPLATE(name, varguna::THardExtended);
#else
#define VARGUNA_HARD(name)
#endif

VARGUNA_BOTH(BmAdd)
VARGUNA_BOTH(BmSubtract)
VARGUNA_BOTH(BmMultiply)
VARGUNA_BOTH(BmDivide)
VARGUNA_BOTH(BmSqrt)
VARGUNA_BOTH(BmLess)
VARGUNA_BOTH(BmToDouble)
VARGUNA_BOTH(BmFromDouble)
VARGUNA_BOTH(BmRoundHalfEven)
VARGUNA_BOTH(BmPowerOfTen)

}  // namespace

BENCHMARK_MAIN();
