#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// Blurs a plane of 8-bit coverage in place, as a Gaussian of the given deviation (in samples)
// would, by three passes of a running box average in each direction. Samples beyond the plane
// count as empty.
void blurCoverage(std::vector<std::uint8_t>& plane, int width, int height, double deviation);

}  // namespace Platform
