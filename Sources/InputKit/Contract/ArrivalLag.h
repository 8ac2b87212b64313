#pragma once

#include <cstdint>
#include <functional>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// How late an input's pictures arrive: all 0 when nothing was noted. A value with `frames`
// below 1 is no reading at all.
struct ArrivalLag {
  double p95 = 0;           // 95th percentile of arrival host time minus picture time, seconds
  std::int64_t late = 0;    // pictures that arrived more than 0.1 s after their own time
  std::int64_t frames = 0;  // pictures noted since the input's record was made

  bool operator==(const ArrivalLag&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("p95", &ArrivalLag::p95), field("late", &ArrivalLag::late),
                                field("frames", &ArrivalLag::frames));
  }
};

}  // namespace InputKit
