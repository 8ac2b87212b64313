#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Power/ThermalState.h"

namespace RenderKit {

// How much preview work the renderer sheds: 0 none, 1 some, 2 most. The live picture is never
// shed. The load rises when live frames come late and falls after long stretches on time; the
// computer's heat sets a floor under it that follows the thermal state at once.
struct Shedding {
  // Late frames at most this many frames apart raise the load a level.
  static constexpr std::int64_t lateSpan = 60;
  // Frames on time that lower the load by one level.
  static constexpr std::int64_t calmSpan = 300;

  int load = 0;
  // The last late frame, or the frame at which the load was last lowered.
  std::optional<std::int64_t> lastLate;
  Platform::ThermalState heat = Platform::ThermalState::nominal;

  // One step per live tick: two late frames within `lateSpan` frames raise the load to 2, a
  // late frame now and then holds it at 1, and each level down takes `calmSpan` frames on time.
  void step(std::int64_t frame, bool late);

  // The larger of the load and the heat's floor (1 when serious, 2 when critical).
  int level() const;

  bool operator==(const Shedding&) const = default;
};

}  // namespace RenderKit
