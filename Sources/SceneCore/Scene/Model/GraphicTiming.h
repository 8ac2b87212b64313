#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The live timing that drawn graphics depend on at one moment. Not saved.
struct GraphicTiming {
  // When the countdown on air ends on the wall clock; absent when none is known.
  std::optional<Platform::Date> countdownEnd;
  // The seconds from the moment the countdown went on air to its end.
  double countdownTotal = 0;
  // When the slideshow on air started, on the host clock.
  Platform::MediaTime slideshowStart;
  // The page of the sermon slides on air, counted from 0.
  std::int64_t sermonPage = 0;

  bool operator==(const GraphicTiming&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("countdownEnd", &GraphicTiming::countdownEnd),
                                field("countdownTotal", &GraphicTiming::countdownTotal),
                                field("slideshowStart", &GraphicTiming::slideshowStart),
                                field("sermonPage", &GraphicTiming::sermonPage));
  }
};

}  // namespace SceneCore
