#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace RenderKit {

// Numbers the frames of one input and de-jitters their arrival times. Arrivals are stamped on
// the host clock and jitter by a few milliseconds around the source's cadence, and some frames
// are lost on the way. The fit keeps a least-squares line of arrival time against frame number
// over the last 64 arrivals, gives each arrival the number the line predicts (at least one more
// than the previous number), and starts again when the source pauses, drifts off the line or
// settles into a slower cadence. A plain value that allocates nothing.
class StampFit {
 public:
  struct Sample {
    std::int64_t index;
    double time;
    bool operator==(const Sample&) const = default;
  };

  // The fitted line: the time on the line of frame `index`, and the frame period, above 0.
  struct Line {
    std::int64_t index;
    double time;
    double period;
    bool operator==(const Line&) const = default;
  };

  static constexpr int capacity = 64;
  // Samples a line needs before its users trust it.
  static constexpr int settledCount = 8;

  // Numbers an arrival at `time` seconds on the host clock and learns from it. Numbers strictly
  // increase over the life of the value, across restarts too.
  std::int64_t add(double time);

  // Samples held since the fit last started, 0 ... 64.
  int count() const { return count_; }
  const std::optional<Line>& fitted() const { return fitted_; }
  // The first line made from 8 or more samples since the fit last started.
  const std::optional<Sample>& anchor() const { return anchor_; }
  // At least 8 samples and a line.
  bool settled() const { return count_ >= settledCount && fitted_.has_value(); }

 private:
  struct Step {
    std::int64_t size = 1;
    int count = 0;
  };

  void restart();
  std::int64_t note(std::int64_t index, double time);
  void fit();

  std::array<std::int64_t, capacity> indices_{};
  std::array<double, capacity> times_{};
  int count_ = 0;
  int next_ = 0;
  std::optional<Sample> last_;
  int misses_ = 0;
  Step step_;
  std::optional<Line> fitted_;
  std::optional<Sample> anchor_;
};

}  // namespace RenderKit
