// Fuzzes the band's complete run worked out from the shown power against the run its text
// begins (the plain way: the power text made, read back and its bounds rounded). Wherever
// TSearchBand::CompleteRangeOf answers, for a double made of the input's first eight bytes and
// for powers whose bound lies on a half or a few doubles beside it (from the next bytes), the
// values must be the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/search_band.h"
#include "expr/conversions.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

void CheckPower(double power) {
    TSearchBand::TRange sure;
    if (!TSearchBand::CompleteRangeOf(power, sure)) return;
    TSearchBand band;
    band.Start(RealToText(power));
    const TSearchBand::TRange range = band.RangeAfter(TSearchBand::kCounterTop);
    // An empty run may be told by any first > last.
    const bool same = (sure.first > sure.last && range.first > range.last) ||
                      (sure.first == range.first && sure.last == range.last);
    FUZZ_CHECK(same, "power %a: %d..%d worked out, %d..%d from its text", power, sure.first,
               sure.last, range.first, range.last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t raw[16] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    double power = 0;
    std::memcpy(&power, raw, sizeof power);
    if (std::isfinite(power)) CheckPower(power);

    // A bound on a half: (n + 0.5) / factor, and the doubles up to eight steps either side.
    std::uint64_t r = 0;
    std::memcpy(&r, raw + 8, sizeof r);
    const double factor = (r & 1u) != 0 ? TSearchBand::kUpperFactor : TSearchBand::kLowerFactor;
    const auto n = static_cast<double>((r >> 1) % 2000000000u);
    const double scale = std::ldexp(1.0, -static_cast<int>((r >> 40) % 24));
    const double on_half = (n + 0.5) * scale / factor;
    const int steps = static_cast<int>((r >> 56) % 17) - 8;
    double beside = on_half;
    for (int i = 0; i < std::abs(steps); ++i) {
        beside = std::nextafter(beside, steps < 0 ? 0.0 : 1e300);
    }
    CheckPower(on_half);
    CheckPower(beside);
    CheckPower(-beside);
    return 0;
}
