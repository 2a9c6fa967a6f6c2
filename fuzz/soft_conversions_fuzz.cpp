// Fuzzes the number <-> text conversions and the rounding computed with the software extended
// type against the same steps with the hardware one (only where both exist, on x86), bit for bit:
// - TextToReal of the whole input: the same double, or TOverflowError on both;
// - RealToText of the double read and of a double made of the input's first eight bytes;
// - RoundHalfEven, RoundToInt64Strict, TruncToInt64Strict and StoreDouble of extended values made
//   of the input's first ten bytes (every class: zero, subnormal, normal, infinity, NaN), of the
//   double, and of halves and near-halves around them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/extended.h"
#include "expr/real_text.h"
#include "expr/rounding.h"
#include "expr/store_double.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

// What a conversion gave: its result, or that it raised a TFloatError (by its message).
template <class F>
auto Outcome(F step) -> std::pair<std::optional<decltype(step())>, std::string> {
    try {
        return {step(), ""};
    } catch (const TFloatError& error) {
        return {std::nullopt, error.what()};
    }
}

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void CompareText(double x) {
    if (!std::isfinite(x)) return;  // refused alike, by the first test of both
    const std::string hard = real_text::RealToText<THardExtended>(x);
    const std::string soft = real_text::RealToText<TSoftExtended>(x);
    FUZZ_CHECK(hard == soft, "RealToText(%.17g): hardware '%s', software '%s'", x, hard.c_str(),
               soft.c_str());
}

void CompareRounding(TExtendedBits bits) {
    const THardExtended hard = THardExtended::FromBits(bits);
    const TSoftExtended soft = TSoftExtended::FromBits(bits);
    const long double shown = hard.ToLongDouble();

    const THardExtended hard_rounded = RoundHalfEven(hard);
    const TSoftExtended soft_rounded = RoundHalfEven(soft);
    if (hard.IsNan()) {  // a NaN's sign and payload are not defined
        FUZZ_CHECK(soft_rounded.IsNan(), "RoundHalfEven of a NaN is not a NaN in software");
    } else {
        FUZZ_CHECK(hard_rounded.Bits() == soft_rounded.Bits(),
                   "RoundHalfEven(%.21Lg): hardware %.21Lg, software %.21Lg", shown,
                   hard_rounded.ToLongDouble(), soft_rounded.ToLongDouble());
    }

    const auto strict_hard = Outcome([&] { return RoundToInt64Strict(hard); });
    const auto strict_soft = Outcome([&] { return RoundToInt64Strict(soft); });
    FUZZ_CHECK(strict_hard == strict_soft, "RoundToInt64Strict(%.21Lg) differs", shown);
    const auto trunc_hard = Outcome([&] { return TruncToInt64Strict(hard); });
    const auto trunc_soft = Outcome([&] { return TruncToInt64Strict(soft); });
    FUZZ_CHECK(trunc_hard == trunc_soft, "TruncToInt64Strict(%.21Lg) differs", shown);
    const auto store_hard = Outcome([&] { return DoubleBits(StoreDouble(hard)); });
    const auto store_soft = Outcome([&] { return DoubleBits(StoreDouble(soft)); });
    FUZZ_CHECK(store_hard == store_soft, "StoreDouble(%.21Lg) differs", shown);
}

// Halves and near-halves at and beyond the double's precision, around the value's magnitude.
void CompareRoundingAround(TSoftExtended x) {
    CompareRounding(x.Bits());
    if (!x.IsFinite()) return;
    const TSoftExtended half = 0.5;
    CompareRounding((x + half).Bits());
    CompareRounding((x * TSoftExtended(2048.0) + half).Bits());
    if (x.Significand() > (std::uint64_t{1} << 63)) {
        CompareRounding(
            TSoftExtended::FromParts(x.SignBit(), x.Exponent(), x.Significand() - 1).Bits());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto hard =
        Outcome([&] { return DoubleBits(real_text::TextToReal<THardExtended>(text)); });
    const auto soft =
        Outcome([&] { return DoubleBits(real_text::TextToReal<TSoftExtended>(text)); });
    FUZZ_CHECK(hard == soft, "TextToReal('%s'): hardware %s%016llx, software %s%016llx",
               fuzz::Printable(text).c_str(), hard.second.c_str(),
               static_cast<unsigned long long>(hard.first.value_or(0)), soft.second.c_str(),
               static_cast<unsigned long long>(soft.first.value_or(0)));
    if (hard.first) {
        double read = 0;
        std::memcpy(&read, &*hard.first, sizeof read);
        CompareText(read);
    }

    std::uint8_t raw[10] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    double value = 0;
    std::memcpy(&value, raw, sizeof value);
    CompareText(value);
    CompareRoundingAround(TSoftExtended(value));

    // Ten bytes as an extended value, with the integer bit as its exponent says (the encodings
    // with it wrong are not values of the type).
    TExtendedBits bits;
    std::memcpy(&bits.significand, raw, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent, raw + sizeof bits.significand, sizeof bits.sign_exponent);
    const std::uint64_t integer_bit = std::uint64_t{1} << 63;
    if ((bits.sign_exponent & 0x7FFF) == 0) {
        bits.significand &= ~integer_bit;
    } else {
        bits.significand |= integer_bit;
    }
    CompareRoundingAround(TSoftExtended::FromBits(bits));
    return 0;
}
