/*
 * Works out the curve's constants once, in double, so that mapping light later takes only a little
 * float arithmetic.
 */
#include "Platform/Codec/ToneMap.h"

#include <algorithm>

namespace Platform {

MobiusToneMap::MobiusToneMap(double peak, double knee) : knee_(static_cast<float>(knee)) {
  const double j = knee;
  const double a = -j * j * (peak - 1) / (j * j - 2 * j + peak);
  // The floor keeps a peak of 1 from dividing by zero.
  const double b = (j * j - 2 * j * peak + peak) / std::max(peak - 1, 1e-6);
  a_ = static_cast<float>(a);
  b_ = static_cast<float>(b);
  scale_ = static_cast<float>((b * b + 2 * b * j + j * j) / (b - a));
}

}  // namespace Platform
