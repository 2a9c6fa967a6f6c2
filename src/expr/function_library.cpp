#include "expr/function_library.h"

#include <cmath>
#include <cstddef>

#include "expr/arithmetic.h"
#include "expr/float_checks.h"

namespace varguna {
namespace {

struct TFunctionName {
    std::string_view name;
    TFunction function;
};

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

constexpr long double kLog2Of10 = 3.321928094887362347870319429489390175864831393L;

// cos, sin, tg, ctg of x radians (x already times the angle factor and stored as a double).
double Trigonometric(TFunction function, long double x) {
    const bool beyond = std::fabs(x) >= kTwoTo63;
    switch (function) {
        case TFunction::Cos:
            return beyond ? 0.0 : StoreDouble(std::cos(x));
        case TFunction::Sin:
            return beyond ? 0.0 : StoreDouble(std::sin(x));
        case TFunction::Tg:
            if (beyond) throw InvalidOperationError();
            return StoreDouble(std::tan(x));
        default:  // ctg
            if (beyond) throw InvalidOperationError();
            return StoreDouble(ExtendedDivide(1.0L, std::tan(x)));
    }
}

// The functions of one argument besides the trigonometric ones; f is the angle factor.
double OfOne(TFunction function, long double x, long double f) {
    switch (function) {
        case TFunction::Arccos:
            return StoreDouble(std::atan2(ExtendedSqrt(1.0L - x * x), x) / f);
        case TFunction::Arcsin:
            return StoreDouble(std::atan2(x, ExtendedSqrt(1.0L - x * x)) / f);
        case TFunction::Arctg:
            return StoreDouble(std::atan2(x, 1.0L) / f);
        case TFunction::Arcctg:
            return StoreDouble(std::atan2(1.0L, x) / f);
        case TFunction::Ch:
        case TFunction::Sh: {
            const long double e = StoreDouble(std::exp(x));
            const long double inverse = ExtendedDivide(1.0L, e);
            return StoreDouble((function == TFunction::Ch ? e + inverse : e - inverse) / 2.0L);
        }
        case TFunction::Th:
        case TFunction::Cth: {
            const long double e = StoreDouble(std::exp(2.0L * x));
            return StoreDouble(function == TFunction::Th ? ExtendedDivide(e - 1.0L, e + 1.0L)
                                                         : ExtendedDivide(e + 1.0L, e - 1.0L));
        }
        case TFunction::Arcch:
            return StoreDouble(ExtendedLn(x + ExtendedSqrt(x * x - 1.0L)));
        case TFunction::Arcsh:
            return StoreDouble(ExtendedLn(x + ExtendedSqrt(x * x + 1.0L)));
        case TFunction::Arcth:
            return StoreDouble(ExtendedLn(ExtendedDivide(1.0L + x, 1.0L - x)) / 2.0L);
        case TFunction::Arccth:
            return StoreDouble(ExtendedLn(ExtendedDivide(x + 1.0L, x - 1.0L)) / 2.0L);
        case TFunction::Lg:
            return StoreDouble(ExtendedLog2(x) / kLog2Of10);
        case TFunction::Ln:
            return StoreDouble(ExtendedLn(x));
        case TFunction::Exp:
            return StoreDouble(std::exp(x));
        case TFunction::Sqr:
            return StoreDouble(x * x);
        case TFunction::Sqrt:
            return StoreDouble(ExtendedSqrt(x));
        case TFunction::Abs:
            return static_cast<double>(x >= 0.0L ? x : -x);
        default:  // sign
            return x < 0.0L ? -1.0 : x > 0.0L ? 1.0 : static_cast<double>(x);
    }
}

// round, trunc and frac of x in steps of `step`.
double InSteps(TFunction function, long double x, long double step) {
    const long double t = ExtendedDivide(x, step);
    switch (function) {
        case TFunction::Round:
            return StoreDouble(RoundToInt64Strict(t) * step);
        case TFunction::Trunc:
            return StoreDouble(TruncToInt64Strict(t) * step);
        default:  // frac
            return StoreDouble((t - std::trunc(t)) * step);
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
            return TArity::One;
    }
}

double CallFunction(TFunction function, std::span<const double> arguments, double angle_factor) {
    const long double x = arguments[0];
    const long double f = angle_factor;
    switch (function) {
        case TFunction::Cos:
        case TFunction::Sin:
        case TFunction::Tg:
        case TFunction::Ctg:
            return Trigonometric(function, StoreDouble(x * f));
        case TFunction::Atan:  // atan(y, x)
            return StoreDouble(std::atan2(x, static_cast<long double>(arguments[1])) / f);
        case TFunction::Log:  // log(base, x)
            return StoreDouble(ExtendedDivide(ExtendedLog2(arguments[1]), ExtendedLog2(x)));
        case TFunction::Round:
        case TFunction::Frac:
        case TFunction::Trunc:
            return InSteps(function, x, arguments.size() > 1 ? arguments[1] : 1.0);
        case TFunction::Min:
        case TFunction::Max: {
            // From the left, an argument replaces the current one only if it is smaller (larger).
            double best = arguments[0];
            for (std::size_t i = 1; i < arguments.size(); ++i) {
                const double v = arguments[i];
                if (function == TFunction::Min ? v < best : v > best) best = v;
            }
            return best;
        }
        default:
            return OfOne(function, x, f);
    }
}

}  // namespace varguna
