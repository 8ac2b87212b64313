#pragma once

#include <functional>

#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "SceneCore/Scene/Model/Calendar.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A point in time as the program controller's clock reports it: fades, sound ramps and
// slideshows run on the host clock; countdowns that end at a clock time are resolved from the
// wall clock in the calendar's time zone. Moments are equal when all three are.
struct Moment {
  Platform::MediaTime host;
  Platform::Date wall;
  Calendar calendar;

  bool operator==(const Moment&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("host", &Moment::host), field("wall", &Moment::wall),
                                field("calendar", &Moment::calendar));
  }
};

}  // namespace SceneCore
