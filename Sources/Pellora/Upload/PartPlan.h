#pragma once

#include <cstdint>

namespace Pellora {

// How a file of `byteSize` bytes is cut into parts of `partSize` bytes, numbered from 1: every
// part is `partSize` long but the last, which holds what remains.
struct PartPlan {
  // A half-open range of byte offsets in the file.
  struct Bytes {
    std::int64_t begin = 0;
    std::int64_t end = 0;

    std::int64_t length() const { return end - begin; }
    bool operator==(const Bytes&) const = default;
  };

  std::int64_t byteSize = 0;
  std::int64_t partSize = 1;  // above 0: the service never reserves less

  // The size divided by the part size, rounded up; none for a size below 1. Exact for every
  // pair of 64-bit values, with no overflow.
  std::int64_t totalParts() const;

  // From (n − 1) × partSize up to min(n × partSize, byteSize); empty for a number outside
  // 1…totalParts, which a damaged file may hold.
  Bytes range(std::int64_t n) const;

  bool operator==(const PartPlan&) const = default;
};

}  // namespace Pellora
