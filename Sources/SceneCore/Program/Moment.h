#pragma once

#include <functional>

#include "Platform/Base/Hash.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "SceneCore/Scene/Model/Calendar.h"

namespace SceneCore {

// A point in time as the program controller's clock reports it: fades, sound ramps and
// slideshows run on the host clock; countdowns that end at a clock time are resolved from the
// wall clock in the calendar's time zone. Moments are equal when all three are.
struct Moment {
  Platform::MediaTime host;
  Platform::Date wall;
  Calendar calendar;

  bool operator==(const Moment&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Moment> {
  std::size_t operator()(const SceneCore::Moment& moment) const noexcept {
    return Platform::hashFields(moment.host, moment.wall, moment.calendar);
  }
};
