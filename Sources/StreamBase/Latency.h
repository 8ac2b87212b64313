#pragma once

namespace StreamBase {

// The three fixed delays of the pipeline, in seconds.
struct Latency {
  static constexpr double picture = 0.1;
  static constexpr double sound = 0.2;
  static constexpr double holdLastFrame = 3.0;
};

}  // namespace StreamBase
