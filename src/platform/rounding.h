// Fractions become whole numbers the way the game has always rounded them:
// to the nearest, with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

inline int32_t RoundHalfEven(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode is to nearest-even
  return static_cast<int32_t>(r);
}

}  // namespace platform
