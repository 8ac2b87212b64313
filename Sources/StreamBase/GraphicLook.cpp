#include "StreamBase/GraphicLook.h"

#include <cmath>

namespace StreamBase {

namespace {

GraphicLook slideshowLook(const GraphicContent::Slideshow& show, const FrameTime& time) {
  const auto count = static_cast<double>(show.pictures.size());
  if (show.pictures.size() < 2 || show.seconds < 1) return {0, std::nullopt};
  const auto seconds = static_cast<double>(show.seconds);
  double elapsed = time.stamp.seconds(show.start);
  if (!(elapsed >= 0)) elapsed = 0;
  // Whole turns in double precision, so that no elapsed time can overflow a conversion;
  // every remainder below is smaller than the number of pictures.
  const double turn = std::trunc(elapsed / seconds);
  const double intoTurn = elapsed - turn * seconds;
  if (show.fades && turn > 0 && intoTurn < 1) {
    return {static_cast<std::int64_t>(std::fmod(turn - 1, count)),
            GraphicLook::Over{static_cast<std::int64_t>(std::fmod(turn, count)),
                              std::floor(intoTurn * 30) / 30}};
  }
  return {static_cast<std::int64_t>(std::fmod(turn, count)), std::nullopt};
}

}  // namespace

GraphicLook GraphicLook::of(const Graphic& graphic, const FrameTime& time) {
  if (const auto* countdown = std::get_if<GraphicContent::Countdown>(&graphic.content.value)) {
    return {time.wholeSecondsLeft(countdown->end), std::nullopt};
  }
  if (const auto* show = std::get_if<GraphicContent::Slideshow>(&graphic.content.value)) {
    return slideshowLook(*show, time);
  }
  return {0, std::nullopt};
}

}  // namespace StreamBase
