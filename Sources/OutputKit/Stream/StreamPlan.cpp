/*
 * Works out reconnect waits, bit rate floors and encoded picture sizes without keeping any state.
 * Both size overloads meet in the same scaling, and each scaled side then passes through evenSide.
 */
#include "OutputKit/Stream/StreamPlan.h"

#include <algorithm>
#include <array>

#include "OutputKit/Stream/WholePart.h"

namespace OutputKit {

namespace {

constexpr std::array<double, 5> retryDelays{1, 2, 4, 8, 15};

// The side cut to an even number of pixels, 2 at least.
std::int64_t evenSide(double side) {
  const std::int64_t whole = wholePart(side);
  // A side of 405.7 is cut to 405 and then 404; one of 0 or 1 would come out as 0 and is raised to
  // 2.
  return std::max<std::int64_t>(2, whole - whole % 2);
}

}  // namespace

double StreamPlan::retryDelay(int attempt) {
  const int position = std::clamp(attempt, 1, static_cast<int>(retryDelays.size()));
  return retryDelays[static_cast<std::size_t>(position - 1)];
}

std::int64_t StreamPlan::lowestBitRate(StreamQuality quality) {
  return quality == StreamQuality::standard ? 1'000'000 : 500'000;
}

StreamBase::CanvasSize StreamPlan::size(std::int64_t width, std::int64_t height,
                                        const StreamBase::CanvasSize& within) {
  const auto pictureWidth = static_cast<double>(width);
  const auto pictureHeight = static_cast<double>(height);
  // The tighter side sets one scale for both: 1600 × 1440 in 1280 × 720 takes min(0.8, 0.5, 1.0)
  // and gives 800 × 720.
  const double scale = std::min({static_cast<double>(within.width) / pictureWidth,
                                 static_cast<double>(within.height) / pictureHeight, 1.0});
  return StreamBase::CanvasSize(evenSide(pictureWidth * scale), evenSide(pictureHeight * scale));
}

StreamBase::CanvasSize StreamPlan::size(std::int64_t width, std::int64_t height,
                                        StreamQuality quality) {
  return size(width, height, quality.maxSize());
}

}  // namespace OutputKit
