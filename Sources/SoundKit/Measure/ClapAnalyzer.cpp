/*
 * Turns a stream of sound and a list of motion scores into one sound-to-picture offset in
 * milliseconds. Sound is cut into 1 ms windows whose peaks feed a running floor, and a frame
 * rising well above that floor is noted as a clap. Nothing is paired until a result is asked for:
 * each clap is then matched against the scores gathered so far, so sound and pictures may arrive
 * in either order.
 */
#include "SoundKit/Measure/ClapAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Platform/Base/Precondition.h"

namespace SoundKit {

namespace {

constexpr float riseFactor = 3.981072f;  // 12 dB
constexpr float quietestPeak = 0.01f;    // -40 dBFS
// Offsets this close agree; the extra nanosecond keeps exactly 40 ms inside.
constexpr double clusterWidth = ClapAnalyzer::agreement + 1e-9;

// Needs a sorted, non-empty list; an even count averages the middle two, so 0.01 and 0.03 give
// 0.02.
double median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

// Window and floor state carry over between calls, so a window may begin in one block and close in
// the next.
void ClapAnalyzer::hear(std::span<const float> samples, int channels, double at) {
  TESSARY_PRECONDITION(std::isfinite(at), "a clap check's sound time is finite");
  const std::size_t width = static_cast<std::size_t>(std::max(channels, 1));
  const std::size_t frames = samples.size() / width;
  // The level a clap reaches, which changes only when a window closes; none during the
  // first 50 ms.
  const auto clapLevel = [this] {
    // A mean floor of 0.002 gives about 0.008, so 0.01 applies; a mean of 0.02 gives about 0.08.
    return floorCount_ >= windowsBeforeHearing
               ? std::max(quietestPeak, floorSum_ / float(floorCount_) * riseFactor)
               : std::numeric_limits<float>::infinity();
  };
  float level = clapLevel();
  for (std::size_t i = 0; i < frames; ++i) {
    float peak = 0;
    for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(samples[i * width + c]));
    loudest_ = std::max(loudest_, peak);

    if (peak >= level) {
      const double clap = at + double(i) / sampleRate;
      // Measured from the last clap noted, so its ringing is not counted again and the times stay
      // increasing.
      if (heard_.empty() || clap >= heard_.back() + gapSeconds) heard_.push_back(clap);
    }

    windowPeak_ = std::max(windowPeak_, peak);
    if (++windowCount_ < windowFrames) continue;
    if (floorCount_ == floorWindows) {
      // The oldest peak must leave the sum before its slot is overwritten.
      floorSum_ -= floor_[floorStart_];
      floor_[floorStart_] = windowPeak_;
      floorStart_ = (floorStart_ + 1) % floorWindows;
    } else {
      floor_[(floorStart_ + floorCount_) % floorWindows] = windowPeak_;
      ++floorCount_;
    }
    floorSum_ += windowPeak_;
    windowPeak_ = 0;
    windowCount_ = 0;
    level = clapLevel();
  }
}

void ClapAnalyzer::see(double motion, double at) {
  TESSARY_PRECONDITION(std::isfinite(motion) && std::isfinite(at),
                       "a clap check's motion score and time are finite");
  motions_.push_back({at, motion});
}

float ClapAnalyzer::takeLoudest() { return std::exchange(loudest_, 0.0f); }

double ClapAnalyzer::motionThreshold() const {
  if (motions_.empty()) return smallestMotion;
  std::vector<double> changes;
  changes.reserve(motions_.size());
  for (const Motion& m : motions_) changes.push_back(m.change);
  std::ranges::sort(changes);
  // With an even count this takes the upper middle: scores 1, 1, 2, 9 give 2 and a threshold of 6.
  return std::max(motionOverUsual * changes[changes.size() / 2], smallestMotion);
}

std::vector<double> ClapAnalyzer::offsets() const {
  const double threshold = motionThreshold();
  std::vector<double> found;
  for (const double clap : heard_) {
    const Motion* peak = nullptr;
    for (const Motion& m : motions_) {
      if (std::abs(m.at - clap) <= window && (peak == nullptr || m.change > peak->change)) {
        peak = &m;
      }
    }
    // Positive when the sound comes late: heard at 2.10 and seen at 2.04 gives 0.06.
    if (peak != nullptr && peak->change >= threshold) found.push_back(clap - peak->at);
  }
  return found;
}

ClapResult ClapAnalyzer::result() const {
  if (heard_.size() < 2) return ClapResult::notHeard();
  std::vector<double> sorted = offsets();
  if (sorted.size() < 2) return ClapResult::notSeen();
  std::ranges::sort(sorted);

  // The first longest run of offsets that lie within the agreement of each other.
  std::size_t bestStart = 0;
  std::size_t bestLength = 0;
  std::size_t start = 0;
  for (std::size_t end = 0; end < sorted.size(); ++end) {
    while (sorted[end] - sorted[start] > clusterWidth) ++start;
    // Offsets 0.050, 0.060 and 0.200 keep the first two, reported as 55 ms.
    if (end - start + 1 > bestLength) {
      bestStart = start;
      bestLength = end - start + 1;
    }
  }
  if (bestLength < 2) return ClapResult::disagreed();
  const std::vector<double> cluster(sorted.begin() + std::ptrdiff_t(bestStart),
                                    sorted.begin() + std::ptrdiff_t(bestStart + bestLength));
  return ClapResult::measured(static_cast<int>(std::lround(median(cluster) * 1000)));
}

}  // namespace SoundKit
