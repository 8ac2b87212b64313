#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/SourceID.h"

namespace SceneCore {

// The sound setting of one source in one scene; what is absent follows the live sound page.
struct SourceSound {
  StreamBase::SourceID source;
  // Whether the source is heard while the scene is on air.
  std::optional<bool> on;
  // The source's gain as a linear factor, finite and 0 or more.
  std::optional<double> level;

  // Whether the level, when there is one, is a gain: finite and 0 or more.
  bool hasValidLevel() const;

  bool operator==(const SourceSound&) const = default;

  StreamBase::Json encode() const;
  static SourceSound decode(const StreamBase::Decoder& decoder);
};

// Puts a setting into a list that holds one setting per source, sorted by source: it replaces
// the source's setting, and a setting with neither `on` nor `level` only removes it, so that
// the source follows the defaults again.
void putSetting(std::vector<SourceSound>& settings, const SourceSound& setting);

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::SourceSound> {
  std::size_t operator()(const SceneCore::SourceSound& sound) const noexcept {
    return Platform::hashFields(sound.source, Platform::hashOptional(sound.on),
                                Platform::hashOptional(sound.level));
  }
};
