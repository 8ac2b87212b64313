#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// The moment a program frame shows, on the host clock and on the wall clock. Equal when the
// stamps are equal as times and the wall dates denote the same instant.
struct FrameTime {
  Platform::MediaTime stamp;
  Platform::Date wall;

  FrameTime(Platform::MediaTime stamp, Platform::Date wall);

  // The frame time of `stamp` from one reading of both clocks taken together: the wall date is
  // `wallNow` moved by the seconds from `hostNow` to `stamp` (earlier when the stamp lies
  // before `hostNow`). The compositor builds the time of every frame this way.
  FrameTime(Platform::MediaTime stamp, Platform::MediaTime hostNow, Platform::Date wallNow);

  // The whole seconds a countdown to `end` shows at this frame: N while more than
  // N − 1 + 0.001 and at most N + 0.001 seconds are left, and 0 from 0.001 seconds before
  // `end` on. The count must fit in 64 bits (the program stops otherwise).
  std::int64_t wholeSecondsLeft(Platform::Date end) const;

  bool operator==(const FrameTime&) const = default;
  static constexpr auto description() {
    return describe(field("stamp", &FrameTime::stamp), field("wall", &FrameTime::wall));
  }
};

}  // namespace StreamBase
