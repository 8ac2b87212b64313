#pragma once

#include <array>

#include "RenderKit/Rendering/RenderStats.h"

namespace RenderKit {

// The recent frame times of the renderer: a ring of the last 1800 samples (a minute at 30
// frames a second) of the tick's wall time and the drawing's processor time, in milliseconds.
// Adding a sample writes in place and allocates nothing; sorting happens only when the
// statistics are asked for.
class TimeWindow {
 public:
  static constexpr int capacity = 1800;

  struct Statistics {
    RenderStats::Times wall;
    RenderStats::Times gpu;
  };

  // Both times in seconds; the oldest sample goes once the ring is full.
  void add(double wallSeconds, double gpuSeconds);

  // The median (the upper of the two middle samples for an even count), the 99th percentile
  // and the worst of the samples held; zeros for an empty window.
  Statistics times() const;

  // Samples held, at most `capacity`.
  int count() const { return count_; }

 private:
  std::array<float, capacity> wall_{};
  std::array<float, capacity> gpu_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace RenderKit
