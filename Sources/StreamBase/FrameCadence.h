#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Time/MediaTime.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

class Decoder;

// A rate as a fraction of whole numbers: `frames` frames in `per` seconds. It is the one
// conversion between frame indices and host times, so the tickers and the compositor always
// agree on which frame a time belongs to.
struct FrameCadence {
  std::int32_t frames;
  std::int32_t per;

  // Both at least 1 (the program stops otherwise).
  FrameCadence(std::int32_t frames, std::int32_t per);

  static const FrameCadence fps30;

  // The length of one frame in seconds.
  double interval() const { return static_cast<double>(per) / static_cast<double>(frames); }

  // The index of the frame whose period contains `time`, counted from `epoch` and rounded
  // toward negative infinity: a time one tick before the epoch is frame -1. A time at another
  // timescale is first brought to the epoch's, rounding down.
  std::int64_t frame(const Platform::MediaTime& time, const Platform::MediaTime& since) const;

  // The host time at which frame `index` begins, rounded up to a whole tick of the epoch's
  // timescale, so that `frame(time(n, e), e) == n` for every n.
  Platform::MediaTime time(std::int64_t ofFrame, const Platform::MediaTime& since) const;

  bool operator==(const FrameCadence&) const = default;
  static constexpr auto description() {
    return describe(field("frames", &FrameCadence::frames), field("per", &FrameCadence::per));
  }

  static FrameCadence decode(const Decoder& decoder);
};

}  // namespace StreamBase
