/*
 * Maps the formula language's function names to TFunction values, tells how many arguments each
 * takes, and computes them. CallFunction dispatches on the function. The trigonometric ones get
 * their argument scaled by the angle factor and stored as a double first, and the inverse
 * trigonometric ones divide their result by that factor. Round, trunc and frac work in steps given
 * by an optional second argument, min and max compare plain doubles, and the rest go to OfOne.
 * Intermediate values are TExtended, most results pass through StoreDouble, and failures leave as
 * exceptions rather than return codes.
 */
#include "expr/function_library.h"

#include <cmath>
#include <cstddef>

#include "expr/arithmetic.h"
#include "expr/rounding.h"
#include "expr/store_double.h"

namespace varguna {
namespace {

struct TFunctionName {
    std::string_view name;
    TFunction function;
};

// FindFunction searches this table linearly with an exact comparison, so a name must already be in
// small letters to be found.
constexpr TFunctionName kFunctionNames[] = {
    {"cos", TFunction::Cos},       {"sin", TFunction::Sin},       {"tg", TFunction::Tg},
    {"ctg", TFunction::Ctg},       {"arccos", TFunction::Arccos}, {"arcsin", TFunction::Arcsin},
    {"arctg", TFunction::Arctg},   {"arcctg", TFunction::Arcctg}, {"atan", TFunction::Atan},
    {"ch", TFunction::Ch},         {"sh", TFunction::Sh},         {"th", TFunction::Th},
    {"cth", TFunction::Cth},       {"arcch", TFunction::Arcch},   {"arcsh", TFunction::Arcsh},
    {"arcth", TFunction::Arcth},   {"arccth", TFunction::Arccth}, {"log", TFunction::Log},
    {"lg", TFunction::Lg},         {"ln", TFunction::Ln},         {"exp", TFunction::Exp},
    {"sqr", TFunction::Sqr},       {"sqrt", TFunction::Sqrt},     {"abs", TFunction::Abs},
    {"sign", TFunction::Sign},     {"round", TFunction::Round},   {"frac", TFunction::Frac},
    {"trunc", TFunction::Trunc},   {"min", TFunction::Min},       {"max", TFunction::Max},
};

// log2(10) in the extended type, nearest to the true value.
const TExtended kLog2Of10 = TExtended::FromParts(false, 1, 0xD49A784BCD1B8AFEu);

// The math library's functions of the extended type (see ByMathLibrary).
TExtended Cosine(TExtended x) {
    return ByMathLibrary([](long double v) { return std::cos(v); }, x);
}
TExtended Sine(TExtended x) {
    return ByMathLibrary([](long double v) { return std::sin(v); }, x);
}
TExtended Tangent(TExtended x) {
    return ByMathLibrary([](long double v) { return std::tan(v); }, x);
}
TExtended Exponential(TExtended x) {
    return ByMathLibrary([](long double v) { return std::exp(v); }, x);
}
TExtended ArcTangent2(TExtended y, TExtended x) {
    return TExtended::FromLongDouble(std::atan2(y.ToLongDouble(), x.ToLongDouble()));
}

// The whole part toward zero; from 2^63 on (and for the infinities and NaN) the value itself.
TExtended Truncated(TExtended x) {
    // Only values that BelowTwoTo63 accepts reach the int64 conversion; the others are returned as
    // they are.
    if (!BelowTwoTo63(x)) return x;
    const TExtended whole = *x.ToInt64Truncated();
    // The int64 whole part carries no sign for zero, so negating its magnitude for negative x
    // keeps the sign.
    return x.SignBit() ? -Abs(whole) : whole;  // -0.5 gives -0
}

// cos, sin, tg, ctg of x radians (x already times the angle factor and stored as a double).
double Trigonometric(TFunction function, TExtended x) {
    // From 2^63 on, and for the infinities and NaN, cos and sin return 0 and tg and ctg throw,
    // without calling the math library.
    const bool beyond = !BelowTwoTo63(x);
    switch (function) {
        case TFunction::Cos:
            return beyond ? 0.0 : StoreDouble(Cosine(x));
        case TFunction::Sin:
            return beyond ? 0.0 : StoreDouble(Sine(x));
        case TFunction::Tg:
            if (beyond) throw TInvalidOperationError();
            return StoreDouble(Tangent(x));
        default:  // ctg
            if (beyond) throw TInvalidOperationError();
            // ctg is the reciprocal of the extended tangent, divided in extended precision and
            // rounded to double only once.
            return StoreDouble(ExtendedDivide(1.0, Tangent(x)));
    }
}

// The functions of one argument besides the trigonometric ones; f is the angle factor.
double OfOne(TFunction function, TExtended x, TExtended f) {
    const TExtended one = 1.0;
    const TExtended two = 2.0;
    switch (function) {
        case TFunction::Arccos:
            // arccos and arcsin use atan2 of x and sqrt(1 - x*x), so the signs pick the quadrant.
            // The radian result is divided by f: arcsin(1) is atan2(1, 0) = pi/2, which over f =
            // pi/180 gives 90.
            return StoreDouble(ArcTangent2(ExtendedSqrt(one - x * x), x) / f);
        case TFunction::Arcsin:
            return StoreDouble(ArcTangent2(x, ExtendedSqrt(one - x * x)) / f);
        case TFunction::Arctg:
            return StoreDouble(ArcTangent2(x, one) / f);
        case TFunction::Arcctg:
            return StoreDouble(ArcTangent2(one, x) / f);
        case TFunction::Ch:
        case TFunction::Sh: {
            // e^x is rounded to double before e + 1/e and e - 1/e are formed, so ch and sh share
            // one stored exponential: x = 0 gives e = 1, ch = 1 and sh = 0.
            const TExtended e = StoreDouble(Exponential(x));
            const TExtended inverse = ExtendedDivide(one, e);
            return StoreDouble((function == TFunction::Ch ? e + inverse : e - inverse) / two);
        }
        case TFunction::Th:
        case TFunction::Cth: {
            // Here e = e^(2x), so th is (e - 1)/(e + 1) and cth is (e + 1)/(e - 1); for x = 0 the
            // divisor of cth is zero.
            const TExtended e = StoreDouble(Exponential(two * x));
            return StoreDouble(function == TFunction::Th ? ExtendedDivide(e - one, e + one)
                                                         : ExtendedDivide(e + one, e - one));
        }
        case TFunction::Arcch:
            return StoreDouble(ExtendedLn(x + ExtendedSqrt(x * x - one)));
        case TFunction::Arcsh:
            return StoreDouble(ExtendedLn(x + ExtendedSqrt(x * x + one)));
        case TFunction::Arcth:
            return StoreDouble(ExtendedLn(ExtendedDivide(one + x, one - x)) / two);
        case TFunction::Arccth:
            return StoreDouble(ExtendedLn(ExtendedDivide(x + one, x - one)) / two);
        case TFunction::Lg:
            // lg is log2(x) divided by the extended constant log2(10), both in extended precision.
            return StoreDouble(ExtendedLog2(x) / kLog2Of10);
        case TFunction::Ln:
            return StoreDouble(ExtendedLn(x));
        case TFunction::Exp:
            return StoreDouble(Exponential(x));
        case TFunction::Sqr:
            return StoreDouble(x * x);
        case TFunction::Sqrt:
            return StoreDouble(ExtendedSqrt(x));
        case TFunction::Abs:
            // abs skips StoreDouble because x came from a double, so its magnitude converts back
            // unchanged.
            return (x >= TExtended(0.0) ? x : -x).ToDouble();
        default:  // sign
            // When x is neither below nor above zero, sign returns x itself, so 0 and -0 keep
            // their sign and NaN passes through.
            return x < TExtended(0.0) ? -1.0 : x > TExtended(0.0) ? 1.0 : x.ToDouble();
    }
}

// round, trunc and frac of x in steps of `step`.
double InSteps(TFunction function, TExtended x, TExtended step) {
    // x is divided by the step, rounded or truncated to an int64, then multiplied back: round(7.3,
    // 0.5) gives t = 14.6, rounds to 15, and returns 7.5.
    const TExtended t = ExtendedDivide(x, step);
    switch (function) {
        case TFunction::Round:
            return StoreDouble(TExtended(RoundToInt64Strict(t)) * step);
        case TFunction::Trunc:
            return StoreDouble(TExtended(TruncToInt64Strict(t)) * step);
        default:  // frac
            // frac is the fraction of t times the step: frac(7.3, 2) gives t = 3.65, so the result
            // is about 0.65 * 2 = 1.3.
            return StoreDouble((t - Truncated(t)) * step);
    }
}

}  // namespace

std::optional<TFunction> FindFunction(std::string_view name) {
    for (const TFunctionName& entry : kFunctionNames) {
        if (entry.name == name) return entry.function;
    }
    return std::nullopt;
}

TArity ArityOf(TFunction function) {
    switch (function) {
        case TFunction::Atan:
        case TFunction::Log:
            return TArity::Two;
        case TFunction::Round:
        case TFunction::Frac:
        case TFunction::Trunc:
            return TArity::OneOrTwo;
        case TFunction::Min:
        case TFunction::Max:
            return TArity::OneOrMore;
        default:
            // Every function not listed takes exactly one argument.
            return TArity::One;
    }
}

double CallFunction(TFunction function, std::span<const double> arguments, double angle_factor) {
    // Every function reads arguments[0], so the span must hold at least one value.
    const TExtended x = arguments[0];
    const TExtended f = angle_factor;
    switch (function) {
        case TFunction::Cos:
        case TFunction::Sin:
        case TFunction::Tg:
        case TFunction::Ctg:
            // The product x * f is stored as a double before the trigonometric step, so cos(90) in
            // degrees gets the double nearest pi/2, not pi/2 itself.
            return Trigonometric(function, StoreDouble(x * f));
        case TFunction::Atan:  // atan(y, x)
            // atan takes y first, like atan2: atan(1, 1) is pi/4, or 45 with f = pi/180.
            return StoreDouble(ArcTangent2(x, arguments[1]) / f);
        case TFunction::Log:  // log(base, x)
            // log(base, x) is log2(x) / log2(base): log(2, 8) gives 3 / 1 = 3, and base 1 makes
            // the divisor zero.
            return StoreDouble(ExtendedDivide(ExtendedLog2(arguments[1]), ExtendedLog2(x)));
        case TFunction::Round:
        case TFunction::Frac:
        case TFunction::Trunc:
            // Without a second argument the step is 1, which gives plain round, trunc and frac.
            return InSteps(function, x, arguments.size() > 1 ? arguments[1] : 1.0);
        case TFunction::Min:
        case TFunction::Max: {
            // From the left, an argument replaces the current one only if it is smaller (larger).
            double best = arguments[0];
            for (std::size_t i = 1; i < arguments.size(); ++i) {
                const double v = arguments[i];
                // Strict comparisons keep the first of several equal values. A NaN is never chosen
                // later on, but a NaN in the first position stays the result.
                if (function == TFunction::Min ? v < best : v > best) best = v;
            }
            return best;
        }
        default:
            return OfOne(function, x, f);
    }
}

}  // namespace varguna
