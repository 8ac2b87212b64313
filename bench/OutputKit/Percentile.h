#pragma once

#include <algorithm>
#include <vector>

// The 99th percentile of the repetitions' figures, shown next to the median.
inline double p99(const std::vector<double>& figures) {
  if (figures.empty()) return 0;
  std::vector<double> sorted = figures;
  std::ranges::sort(sorted);
  return sorted[std::min(sorted.size() * 99 / 100, sorted.size() - 1)];
}
