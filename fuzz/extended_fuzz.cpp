// Fuzzes the software extended-precision arithmetic against the x86 hardware: every operation on
// the same operands must give the same bits (any NaN matches any NaN: their payloads are not
// defined). The operands are drawn toward the hard cases: exponents at both ends of the range and
// close to each other, subnormals, short significands whose products and sums land on ties, and
// significands just around a half. The input steers the first operands; a generator seeded from it
// draws the rest: kPairsPerInput pairs per input, 16 operations compared per pair.
//
// Where the hardware format is missing (or the software is forced on x86), TExtended is the
// software type and the target checks what it can alone: the sign symmetry and exactness of the
// integer and double conversions.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "expr/extended.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

constexpr int kPairsPerInput = 256;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The input's bytes first, then a splitmix64 stream seeded from them.
class TSource {
  public:
    TSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
        state_ = 0x9E3779B97F4A7C15u ^ size;
        for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 0x100000001B3u;
    }
    std::uint64_t Next() {
        if (pos_ + 8 <= size_) {
            std::uint64_t v = 0;
            for (int i = 0; i < 8; ++i) v = (v << 8) | data_[pos_++];
            return v;
        }
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint64_t state_;
};

// A valid encoding drawn toward the hard cases; `near` is a biased exponent to stay close to.
TExtendedBits Operand(TSource& source, int near) {
    const std::uint64_t r = source.Next();
    std::uint64_t sig = source.Next();
    const auto pick = static_cast<int>(r & 7);
    const auto small = static_cast<int>((r >> 8) % 72);
    int biased = 0;
    switch (pick) {
        case 0: biased = static_cast<int>((r >> 16) % 0x7FFF); break;
        case 1: biased = small; break;  // subnormals and the smallest normals
        case 2: biased = 0x7FFE - small; break;
        case 3: biased = 16383 + small - 36; break;
        case 4:
        case 5: biased = near + ((r >> 16) & 1 ? small : -small); break;  // cancellation, ties
        case 6: biased = 16383 + small / 8 - 4; break;
        default: {  // the special values
            static constexpr TExtendedBits kSpecial[] = {
                {0, 0},      {0, 1},      {0, kTop - 1}, {1, kTop},           {0x7FFE, ~std::uint64_t{0}},
                {0x7FFF, kTop}, {0x7FFF, 0xC000000000000000u}, {16383, kTop}, {16383, kTop | 1}};
            TExtendedBits s = kSpecial[(r >> 16) % std::size(kSpecial)];
            if ((r >> 24) & 1) s.sign_exponent |= 0x8000;
            return s;
        }
    }
    if (biased < 0) biased = 0;
    if (biased > 0x7FFE) biased = 0x7FFE;
    switch ((r >> 32) & 7) {
        case 0: sig &= ~std::uint64_t{0} << ((r >> 40) % 64); break;  // short: exact products
        case 1: sig &= ~std::uint64_t{0} << (32 + (r >> 40) % 32); break;
        case 2: sig = (sig & ~std::uint64_t{0} << 12) | (std::uint64_t{1} << 11); break;  // half
        case 3: sig = ~std::uint64_t{0} << ((r >> 40) % 64); break;  // ones, then zeros
        case 4: sig = (std::uint64_t{1} << ((r >> 40) % 64)) + ((r >> 48) % 3) - 1; break;
        default: break;
    }
    if (biased == 0) {
        sig &= ~kTop;
    } else {
        sig |= kTop;
    }
    const std::uint16_t sign = (r >> 56) & 1 ? 0x8000 : 0;
    return {static_cast<std::uint16_t>(sign | biased), sig};
}

#ifdef VARGUNA_HARD_EXTENDED
bool Same(TExtendedBits a, TExtendedBits b) {
    const auto nan = [](TExtendedBits x) {
        return (x.sign_exponent & 0x7FFF) == 0x7FFF && x.significand != kTop;
    };
    return nan(a) ? nan(b) : a == b;
}

void CheckOne(const char* what, TExtendedBits a, TExtendedBits b, TSoftExtended soft,
              THardExtended hard) {
    FUZZ_CHECK(Same(soft.Bits(), hard.Bits()),
               "%s of %04x:%016llx and %04x:%016llx: software %04x:%016llx, hardware %04x:%016llx",
               what, a.sign_exponent, static_cast<unsigned long long>(a.significand),
               b.sign_exponent, static_cast<unsigned long long>(b.significand),
               soft.Bits().sign_exponent, static_cast<unsigned long long>(soft.Bits().significand),
               hard.Bits().sign_exponent, static_cast<unsigned long long>(hard.Bits().significand));
}

void CheckPair(TExtendedBits a, TExtendedBits b) {
    const TSoftExtended sa = TSoftExtended::FromBits(a), sb = TSoftExtended::FromBits(b);
    const THardExtended ha = THardExtended::FromBits(a), hb = THardExtended::FromBits(b);
    CheckOne("sum", a, b, sa + sb, ha + hb);
    CheckOne("difference", a, b, sa - sb, ha - hb);
    CheckOne("product", a, b, sa * sb, ha * hb);
    CheckOne("quotient", a, b, sa / sb, ha / hb);
    CheckOne("square root", a, b, Sqrt(sa), Sqrt(ha));
    CheckOne("rounding to integral", a, b, sa.RoundHalfEven(), ha.RoundHalfEven());
    // The parts the fast paths read a value by (a NaN's are not defined).
    FUZZ_CHECK(sa.IsNan() || (sa.Exponent() == ha.Exponent() &&
                               sa.Significand() == ha.Significand() && sa.SignBit() == ha.SignBit()),
               "parts of %04x:%016llx: software %d %016llx, hardware %d %016llx", a.sign_exponent,
               static_cast<unsigned long long>(a.significand), sa.Exponent(),
               static_cast<unsigned long long>(sa.Significand()), ha.Exponent(),
               static_cast<unsigned long long>(ha.Significand()));
    const double sd = sa.ToDouble();
    const double hd = ha.ToDouble();
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(sd) == std::bit_cast<std::uint64_t>(hd) ||
                   (sd != sd && hd != hd),
               "to double of %04x:%016llx: %a against %a", a.sign_exponent,
               static_cast<unsigned long long>(a.significand), sd, hd);
    CheckOne("from double", a, b, TSoftExtended(hd), THardExtended(hd));
    FUZZ_CHECK((sa < sb) == (ha < hb) && (sa == sb) == (ha == hb) && (sa <= sb) == (ha <= hb) &&
                   (sa > sb) == (ha > hb),
               "comparison of %04x:%016llx and %04x:%016llx", a.sign_exponent,
               static_cast<unsigned long long>(a.significand), b.sign_exponent,
               static_cast<unsigned long long>(b.significand));
    FUZZ_CHECK(sa.ToInt64HalfEven() == ha.ToInt64HalfEven() &&
                   sa.ToInt64Truncated() == ha.ToInt64Truncated(),
               "integer of %04x:%016llx", a.sign_exponent,
               static_cast<unsigned long long>(a.significand));
    const auto whole = static_cast<std::int64_t>(b.significand ^ a.significand);
    CheckOne("from integer", a, b, TSoftExtended(whole), THardExtended(whole));
    CheckOne("from long double", a, b, TSoftExtended::FromLongDouble(ha.ToLongDouble()), ha);
}
#else
// Alone, the software can still be held to the arithmetic's symmetries and exact conversions.
void CheckPair(TExtendedBits a, TExtendedBits b) {
    const TSoftExtended sa = TSoftExtended::FromBits(a), sb = TSoftExtended::FromBits(b);
    const TSoftExtended sums[] = {sa + sb, sb + sa, -((-sa) + (-sb))};
    const TSoftExtended products[] = {sa * sb, sb * sa, -((-sa) * sb)};
    for (const auto* group : {sums, products}) {
        FUZZ_CHECK(group[0].IsNan() ||
                       (group[0].Bits() == group[1].Bits() &&
                        (group[0].IsZero() || group[0].Bits() == group[2].Bits())),
                   "asymmetric result for %04x:%016llx and %04x:%016llx", a.sign_exponent,
                   static_cast<unsigned long long>(a.significand), b.sign_exponent,
                   static_cast<unsigned long long>(b.significand));
    }
    const double d = sa.ToDouble();
    FUZZ_CHECK(d != d || TSoftExtended(d).ToDouble() == d, "double round trip %a", d);
    const auto whole = static_cast<std::int64_t>(b.significand ^ a.significand);
    FUZZ_CHECK(TSoftExtended(whole).ToInt64Truncated().value_or(whole) == whole,
               "integer round trip %lld", static_cast<long long>(whole));
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSource source(data, size);
    for (int i = 0; i < kPairsPerInput; ++i) {
        const TExtendedBits a = Operand(source, 16383);
        const TExtendedBits b = Operand(source, a.sign_exponent & 0x7FFF);
        CheckPair(a, b);
    }
    return 0;
}
