// The climatic regions, north to south, as one table: the name the region list shows, the word
// the companion takes for it and the coefficient the load calculation reads.
#pragma once

#include <array>
#include <string_view>

namespace varguna {

struct TRegion {
    std::string_view name;         // the region list's item (UTF-8)
    std::string_view key;          // the companion's word
    std::string_view coefficient;  // as the region lookup holds it
};

inline constexpr std::array<TRegion, 3> kRegions{{
    {"Северный район", "north", "0.18"},
    {"Центральный район", "central", "0.13"},
    {"Южный район", "south", "0.07"},
}};

}  // namespace varguna
