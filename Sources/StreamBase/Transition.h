#pragma once

#include <functional>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "StreamBase/Draw.h"
#include "StreamBase/TransitionStyle.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// A fade in progress from what a target showed before. It is live only by the clock: with
// p = (frame stamp − start) in seconds ÷ seconds, the `from` side alone shows while p ≤ 0,
// both sides dissolve by p while 0 < p < 1, and only the plan's own side shows from p ≥ 1.
struct Transition {
  // The steps of the picture that fades out, and the fallback that belongs with them.
  std::vector<Draw> from;
  std::vector<Draw> fromFallback;
  // When the fade begins, on the host clock, and how long it lasts.
  Platform::MediaTime start;
  double seconds;
  TransitionStyle style = TransitionStyle::fade;

  bool operator==(const Transition&) const = default;
  static constexpr auto description() {
    return describe(field("from", &Transition::from),
                    field("fromFallback", &Transition::fromFallback),
                    field("start", &Transition::start), field("seconds", &Transition::seconds),
                    field("style", &Transition::style));
  }
};

}  // namespace StreamBase
