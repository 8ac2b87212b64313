#include "Pellora/Upload/PartPlan.h"

#include <algorithm>

namespace Pellora {

std::int64_t PartPlan::totalParts() const {
  if (byteSize < 1 || partSize < 1) return 0;
  // Not (byteSize + partSize − 1) / partSize: that sum overflows near the largest sizes.
  return byteSize / partSize + (byteSize % partSize != 0 ? 1 : 0);
}

PartPlan::Bytes PartPlan::range(std::int64_t n) const {
  if (n < 1 || n > totalParts()) return {};
  const std::int64_t begin = (n - 1) * partSize;
  return {begin, begin + std::min(partSize, byteSize - begin)};
}

}  // namespace Pellora
