#include "SoundKit/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Base/Precondition.h"

namespace SoundKit {

Filter::Filter(std::span<const Section> sections)
    : sections_(sections.begin(), sections.end()), delays_(sections.size()) {
  TESSARY_PRECONDITION(!sections_.empty(), "a filter has at least one section");
  for (const Section& section : sections_) {
    TESSARY_PRECONDITION(std::ranges::all_of(section, [](double c) { return std::isfinite(c); }),
                         "filter coefficients are finite");
  }
}

Filter::Section Filter::pass(bool high, double hertz) {
  TESSARY_PRECONDITION(hertz > 0 && hertz < 24000, "a filter corner lies between 0 and 24 kHz");
  const double w = 2 * std::numbers::pi * hertz / 48000;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double a0 = 1 + alpha;
  const double b1 = high ? -(1 + std::cos(w)) : 1 - std::cos(w);
  const double b0 = std::abs(b1) / 2;
  return {b0 / a0, b1 / a0, b0 / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

void Filter::run(std::span<const float> input, std::size_t stride, std::span<float> output) {
  TESSARY_PRECONDITION(stride >= 1, "a filter reads samples at least one apart");
  TESSARY_PRECONDITION(output.empty() || (output.size() - 1) * stride < input.size(),
                       "a filter's input holds every sample it reads");
  const std::size_t count = output.size();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto [b0, b1, b2, a1, a2] = sections_[s];
    Delays d = delays_[s];
    // The first section reads the strided input, every later one the previous one's output.
    const float* from = s == 0 ? input.data() : output.data();
    const std::size_t step = s == 0 ? stride : 1;
    for (std::size_t n = 0; n < count; ++n) {
      const double x = from[n * step];
      // Only the last term waits for the previous output, which keeps the loop short.
      const double y = (b0 * x + b1 * d.x1 + b2 * d.x2 - a2 * d.y2) - a1 * d.y1;
      d.x2 = d.x1;
      d.x1 = x;
      d.y2 = d.y1;
      d.y1 = y;
      output[n] = static_cast<float>(y);
    }
    // A sample that was not a number would otherwise stick in the delays for good; the filter
    // starts again from rest instead.
    if (!std::isfinite(d.y1 + d.y2 + d.x1 + d.x2)) d = Delays{};
    delays_[s] = d;
  }
}

}  // namespace SoundKit
