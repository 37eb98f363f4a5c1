// Dot patterns shared between the two fonts.
#pragma once

#include <array>

namespace assets {

// The large font's 5x7 capital letter for 'A' to 'Z', '#' marking a lit dot.
const std::array<const char*, 7>& CapitalLetter(char c);

}  // namespace assets
