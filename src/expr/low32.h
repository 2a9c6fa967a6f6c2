// The language's reading of a 64-bit integer as a 32-bit one.
#pragma once

#include <cstdint>

namespace varguna {

// The low 32 bits of a 64-bit integer, read as a signed number.
inline std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace varguna
