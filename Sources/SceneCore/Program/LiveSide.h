#pragma once

#include <functional>
#include <optional>

#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "SceneCore/Program/Composition.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// One side of the program: what is on air now, or what is fading out, with the timing its
// graphics run on.
struct LiveSide {
  Composition composition;
  // When the side's countdown reaches zero; absent without a countdown or a resolvable end.
  std::optional<Platform::Date> countdownEnd;
  // The countdown's full length in seconds, from when the side was made; 0 without an end.
  double countdownTotal = 0;
  // Slideshows of the side advance from here.
  Platform::MediaTime slideshowStart;
  // The Holding slide is shown in place of the side's layers.
  bool holding = false;

  // Holding, or a visible top-level Holding slide layer (groups are not searched).
  bool showsHoldingSlide() const;

  bool operator==(const LiveSide&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("composition", &LiveSide::composition),
                                field("countdownEnd", &LiveSide::countdownEnd),
                                field("countdownTotal", &LiveSide::countdownTotal),
                                field("slideshowStart", &LiveSide::slideshowStart),
                                field("holding", &LiveSide::holding));
  }
};

}  // namespace SceneCore
