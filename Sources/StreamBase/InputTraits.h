#pragma once

#include <functional>
#include <optional>

#include "StreamBase/Permission.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// What an input can do. Every field may be changed on a copy.
struct InputTraits {
  bool video;                                 // delivers pictures
  bool audio;                                 // delivers sound
  bool alpha;                                 // its pictures carry transparency ('BGRA')
  bool playable;                              // can be played, paused and moved to a position
  bool pageable;                              // shows one of several pages and can turn to another
  bool browsable;                             // a web page that can be browsed
  std::optional<Permission> needsPermission;  // the system permission it needs
  std::optional<double> maxFrameInterval;     // the longest time between two pictures, seconds
  bool producesOnMain;                        // produces its pictures on the main thread

  bool operator==(const InputTraits&) const = default;
  static constexpr auto description() {
    return describe(field("video", &InputTraits::video), field("audio", &InputTraits::audio),
                    field("alpha", &InputTraits::alpha), field("playable", &InputTraits::playable),
                    field("pageable", &InputTraits::pageable),
                    field("browsable", &InputTraits::browsable),
                    field("needsPermission", &InputTraits::needsPermission),
                    field("maxFrameInterval", &InputTraits::maxFrameInterval),
                    field("producesOnMain", &InputTraits::producesOnMain));
  }
};

}  // namespace StreamBase
