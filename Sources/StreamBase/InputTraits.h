#pragma once

#include <functional>
#include <optional>

#include "StreamBase/Permission.h"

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
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::InputTraits> {
  std::size_t operator()(const StreamBase::InputTraits& traits) const noexcept;
};
