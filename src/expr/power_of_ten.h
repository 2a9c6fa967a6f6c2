// 10^n in the extended type, by the same square-and-multiply steps for both implementations, so
// that the scale the number texts are read and written with has the same bits everywhere.
#pragma once

#include <cstdint>

namespace varguna {

// 10^n by square-and-multiply, every product rounded. Infinity once it overflows (from about
// n = 4933).
template <class T>
T PowerOfTenBySquaring(std::uint64_t n) {
    T result = 1.0;
    T base = 10.0;
    while (n != 0) {
        if ((n & 1u) != 0) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    return result;
}

}  // namespace varguna
