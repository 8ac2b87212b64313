#pragma once

namespace SceneCore {

// A movement in canvas pixels, positive to the right and downwards.
struct Delta {
  double dx = 0;
  double dy = 0;

  bool operator==(const Delta&) const = default;
};

}  // namespace SceneCore
