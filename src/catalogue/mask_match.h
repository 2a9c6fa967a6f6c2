// Whole-text wildcard matching of Windows-1251 texts, letter case ignored.
#pragma once

#include <string_view>

namespace varguna {

// True when the mask matches the whole text. Both are lower-cased with the Windows-1251 mapping
// first. In the mask "*" matches any run of characters (the empty one included), "?" exactly one
// character, "#" exactly one digit 0-9; every other character matches only itself.
// Runs in O(text * mask) at worst, whatever the number of stars.
bool MaskMatch(std::string_view text, std::string_view mask);

}  // namespace varguna
