#include "RenderKit/Rendering/TimeWindow.h"

#include <algorithm>
#include <vector>

namespace RenderKit {

namespace {

RenderStats::Times statistics(const std::array<float, TimeWindow::capacity>& samples, int count) {
  if (count == 0) return {};
  std::vector<float> sorted(samples.begin(), samples.begin() + count);
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  return {sorted[n / 2], sorted[std::min(n * 99 / 100, n - 1)], sorted.back()};
}

}  // namespace

void TimeWindow::add(double wallSeconds, double gpuSeconds) {
  wall_[static_cast<std::size_t>(next_)] = static_cast<float>(wallSeconds * 1000);
  gpu_[static_cast<std::size_t>(next_)] = static_cast<float>(gpuSeconds * 1000);
  next_ = (next_ + 1) % capacity;
  count_ = std::min(count_ + 1, capacity);
}

TimeWindow::Statistics TimeWindow::times() const {
  // Before the ring wraps the samples are exactly its first `count_` slots; afterwards every
  // slot is a sample.
  return {statistics(wall_, count_), statistics(gpu_, count_)};
}

}  // namespace RenderKit
