#include "RenderKit/Frames/StampFit.h"

#include <algorithm>
#include <cmath>

namespace RenderKit {

namespace {

// A pause this long between arrivals starts the fit again.
constexpr double longestGap = 0.5;
// An arrival further than this share of a period from the line is off it.
constexpr double missTolerance = 0.35;
// Off-line arrivals in a row that start the fit again.
constexpr int missesToRestart = 3;
// Equal skips of 2 or more in a row that start the fit again.
constexpr int skipsToRestart = 8;

}  // namespace

std::int64_t StampFit::add(double time) {
  if (!last_ || time - last_->time >= longestGap) {
    restart();
    return note(last_ ? last_->index + 1 : 0, time);
  }
  const std::int64_t following = last_->index + 1;
  if (count_ < settledCount || !fitted_) return note(following, time);

  const Line line = *fitted_;
  const auto predicted =
      line.index + static_cast<std::int64_t>(std::round((time - line.time) / line.period));
  const std::int64_t choice = std::max(predicted, following);
  const double error =
      std::abs(time - (line.time + static_cast<double>(choice - line.index) * line.period));

  if (error > missTolerance * line.period) {
    misses_ += 1;
    if (misses_ < missesToRestart) {
      // Numbered, but kept out of the line.
      last_ = Sample{following, time};
      return following;
    }
    restart();
    return note(following, time);
  }

  misses_ = 0;
  const std::int64_t skip = choice - last_->index;
  if (skip == step_.size) {
    step_.count += 1;
  } else {
    step_ = {skip, 1};
  }
  if (skip >= 2 && step_.count >= skipsToRestart) {
    // The source has settled into a slower cadence than the line: learn it afresh.
    restart();
    return note(following, time);
  }
  return note(choice, time);
}

void StampFit::restart() {
  // The rings keep their contents and `last_` stays, so numbering continues.
  count_ = 0;
  next_ = 0;
  fitted_.reset();
  misses_ = 0;
  step_ = Step{};
  anchor_.reset();
}

std::int64_t StampFit::note(std::int64_t index, double time) {
  indices_[static_cast<std::size_t>(next_)] = index;
  times_[static_cast<std::size_t>(next_)] = time;
  next_ = (next_ + 1) % capacity;
  count_ = std::min(count_ + 1, capacity);
  last_ = Sample{index, time};
  fit();
  return index;
}

void StampFit::fit() {
  if (count_ < 2 || !last_) return;
  // Relative to the newest sample the sums stay small, and the intercept is directly the
  // de-jittered time of the newest frame.
  const Sample reference = *last_;
  const double n = count_;
  double sumX = 0;
  double sumY = 0;
  double sumXX = 0;
  double sumXY = 0;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(count_); ++slot) {
    const auto x = static_cast<double>(indices_[slot] - reference.index);
    const double y = times_[slot] - reference.time;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
  }
  const double determinant = n * sumXX - sumX * sumX;
  if (!(determinant > 0)) return;
  const double slope = (n * sumXY - sumX * sumY) / determinant;
  if (!(slope > 0)) return;
  const double intercept = (sumY - sumX * slope) / n;
  fitted_ = Line{reference.index, reference.time + intercept, slope};
  if (count_ >= settledCount && !anchor_) anchor_ = Sample{fitted_->index, fitted_->time};
}

}  // namespace RenderKit
