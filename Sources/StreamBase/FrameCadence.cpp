/*
 * Converts between host times and frame numbers in whole ticks, without floating point. Both
 * directions work on the timescale of `since`, where `frames` frames last step = per × timescale
 * ticks, and split off whole groups first to keep the products small. One rounds down and the
 * other up, so a frame's start is not counted to the frame before.
 */
#include "StreamBase/FrameCadence.h"

#include "Platform/Base/CheckedMath.h"
#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

using Platform::checkedAdd;
using Platform::checkedMultiply;
using Platform::floorDivide;
using Platform::MediaTime;

const FrameCadence FrameCadence::fps30{30, 1};

FrameCadence::FrameCadence(std::int32_t frames_, std::int32_t per_) : frames(frames_), per(per_) {
  TESSARY_PRECONDITION(frames_ >= 1 && per_ >= 1, "a cadence needs a positive rate");
}

std::int64_t FrameCadence::frame(const MediaTime& time, const MediaTime& since) const {
  const MediaTime onEpochScale =
      time.timescale == since.timescale ? time : time.convertedRoundingDown(since.timescale);
  const std::int64_t ticks = Platform::checkedSubtract(onEpochScale.value, since.value);
  const std::int64_t step = checkedMultiply(per, since.timescale);
  // floor(ticks * frames / step) without forming ticks * frames, which could overflow.
  const std::int64_t whole = floorDivide(ticks, step);
  const std::int64_t rest = ticks - whole * step;  // 0 <= rest < step
  // The rest is not negative, so plain division rounds down. At 30/1 and timescale 600, ticks = -1
  // gives whole = -1 and rest = 599: -30 + 17970 / 600 = -30 + 29 = -1.
  return checkedAdd(checkedMultiply(whole, frames), checkedMultiply(rest, frames) / step);
}

MediaTime FrameCadence::time(std::int64_t ofFrame, const MediaTime& since) const {
  const std::int64_t step = checkedMultiply(per, since.timescale);
  // ceil(n * step / frames), rounded up also for negative n.
  const std::int64_t whole = floorDivide(ofFrame, frames);
  const std::int64_t rest = ofFrame - whole * frames;  // 0 <= rest < frames
  // Adding frames - 1 rounds up: at 30/1 and timescale 1000, frame 1 gives (1000 + 29) / 30 = 34
  // ticks.
  const std::int64_t restTicks = (checkedMultiply(rest, step) + frames - 1) / frames;
  const std::int64_t value =
      checkedAdd(checkedAdd(since.value, checkedMultiply(whole, step)), restTicks);
  return MediaTime::make(value, since.timescale);
}

FrameCadence FrameCadence::decode(const Decoder& decoder) {
  const auto [frames, per] = decodeMembers<FrameCadence>(decoder);
  // Tested before construction, so bad input fails the decoding instead of stopping the program.
  decoder.require(frames > 0 && per > 0, "a cadence needs a positive rate");
  return FrameCadence(frames, per);
}

}  // namespace StreamBase
